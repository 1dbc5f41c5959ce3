// Keyboard focus for the pages' dialogs: while one is held, Tab and Shift+Tab go round inside it,
// and letting it go gives the focus back to what had it before (the button that opened it).
var HBDLG = (function () {
  var held = [];
  var CAN_FOCUS = 'a[href], button, input, select, textarea, [tabindex]';

  function focusables(box) {
    return Array.prototype.filter.call(box.querySelectorAll(CAN_FOCUS), function (e) {
      return !e.disabled && e.tabIndex >= 0 && !e.closest('[hidden]') && e.getClientRects().length > 0;
    });
  }
  function entry(box) {
    for (var i = 0; i < held.length; i++) if (held[i].box === box) return i;
    return -1;
  }

  // Starts holding the focus in `box`; `opener` (default: what has the focus now) gets it back later.
  function hold(box, opener) {
    var i = entry(box);
    if (i >= 0) held.splice(i, 1);
    var from = opener || document.activeElement;
    held.push({ box: box, opener: from && from !== document.body ? from : null });
  }

  // Stops holding; the opener gets the focus back while it is still on the page.
  function release(box) {
    var i = entry(box);
    if (i < 0) return;
    var opener = held[i].opener;
    held.splice(i, 1);
    if (opener && opener.isConnected && typeof opener.focus === 'function') {
      try { opener.focus(); } catch (e) { /* gone meanwhile */ }
    }
  }

  function top() {
    while (held.length && !held[held.length - 1].box.isConnected) held.pop();
    return held.length ? held[held.length - 1].box : null;
  }

  document.addEventListener('keydown', function (ev) {
    if (ev.key !== 'Tab') return;
    var box = top();
    if (!box || box.closest('[hidden]')) return;
    var list = focusables(box), here = document.activeElement;
    if (!list.length) { ev.preventDefault(); box.focus(); return; }
    var first = list[0], last = list[list.length - 1];
    if (!box.contains(here)) { ev.preventDefault(); (ev.shiftKey ? last : first).focus(); }
    else if (ev.shiftKey && (here === first || here === box)) { ev.preventDefault(); last.focus(); }
    else if (!ev.shiftKey && here === last) { ev.preventDefault(); first.focus(); }
  }, true);

  return { hold: hold, release: release, top: top };
})();
