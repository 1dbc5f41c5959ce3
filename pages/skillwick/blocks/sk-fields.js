// sk-fields: one delegated handler for the typed fields of the screens (markup names them with data-input)
(function () {
  try {
    SK.inputs = SK.inputs || {};
    function onInput(ev) {
      try {
        var el = ev.target;
        var name = el && el.getAttribute ? el.getAttribute('data-input') : null;
        if (name && SK.inputs[name]) SK.inputs[name](el.value, el);
      } catch (e) {}
    }
    document.addEventListener('input', onInput);
    // a select fires change where some browsers fire no input
    document.addEventListener('change', function (ev) { if (ev.target && ev.target.tagName === 'SELECT') onInput(ev); });
  } catch (e) {}
})();
