// cw-alloc-hint: under the income and expense amounts, a licensed dealer in Israel is told when an
// amount is large enough to need an allocation number on its tax invoice.
var CWALLOCHINT = (function () {
  if (typeof CW_ALLOC_HINT_T !== 'undefined') cwAddTexts(CW_ALLOC_HINT_T);
  var LIMIT = 5000;
  var FORMS = { 'in-amount': 'ah_income', 'ex-amount': 'ah_expense' };

  // The hint stands right after the form's first row.
  function hintFor(id) {
    var hid = id + '-hint', el = document.getElementById(hid);
    if (el) return el;
    var input = document.getElementById(id), form = input && input.closest('.cw-form');
    if (!form) return null;
    el = document.createElement('div');
    el.id = hid;
    el.className = 'cw-alloc-hint';
    el.setAttribute('data-notr', '');
    el.setAttribute('role', 'status');
    el.hidden = true;
    form.parentNode.insertBefore(el, form.nextSibling);
    return el;
  }

  function update(id) {
    var el = hintFor(id);
    if (!el) return;
    var net = Math.round(cwAmount(id) / (1 + VAT_RATE));
    var show = (state.country === 'IL' || !state.country) && state.status === 'murshe' && net > LIMIT;
    el.hidden = !show;
    el.textContent = show ? cwT(FORMS[id], fmt(net), fmt(LIMIT)) : '';
  }
  function all() { Object.keys(FORMS).forEach(update); }

  ['input', 'change'].forEach(function (type) {
    document.addEventListener(type, function (ev) {
      var id = ev.target && ev.target.id;
      if (FORMS.hasOwnProperty(id)) try { update(id); } catch (e) { console.error('allocation hint', e); }
    });
  });
  // A redraw follows every save, which clears the amount, and every change of country or dealer status.
  CW_RENDER_HOOKS.push(all);
  return { update: update };
})();
