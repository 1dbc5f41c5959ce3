// cw-overlay: every window the page lays over itself (the year report, the aid sheets, the bank import, a
// receipt, the first-run card) opens and closes here: a named dialog that takes the keyboard focus and keeps
// it, Esc closes the one on top, and closing hands the focus back to what opened it.
var CWOVERLAY = (function () {
  var shown = [];

  function at(box) {
    for (var i = 0; i < shown.length; i++) if (shown[i].box === box) return i;
    return -1;
  }

  // o.name: the dialog's name, or o.nameFrom: the id of the element whose text names it (its heading);
  // o.close: what Esc does (none: Esc leaves it open); o.focus === false leaves the focus where it is
  // until the first Tab brings it in.
  function show(box, o) {
    o = o || {};
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    if (o.nameFrom) { box.setAttribute('aria-labelledby', o.nameFrom); box.removeAttribute('aria-label'); }
    else if (o.name) { box.setAttribute('aria-label', o.name); box.removeAttribute('aria-labelledby'); }
    if (!box.hasAttribute('tabindex')) box.tabIndex = -1;
    var i = at(box), opener = document.activeElement;
    box.hidden = false;
    if (i >= 0) { shown[i].close = o.close || null; return; }
    shown.push({ box: box, close: o.close || null });
    HBDLG.hold(box, opener && !box.contains(opener) ? opener : null);
    if (o.focus !== false) focusIn(box);
  }

  // The first control that is drawn (one inside a closed details part is not), else the window itself.
  function focusIn(box) {
    var all = box.querySelectorAll('button, [href], select, input, textarea, summary'), first = null;
    for (var i = 0; i < all.length && !first; i++) if (!all[i].disabled && all[i].getClientRects().length) first = all[i];
    try { (first || box).focus({ preventScroll: true }); } catch (e) { /* gone meanwhile */ }
  }

  // A window drawn again while it is open keeps the focus on the same control (known by its id or by all
  // its data- attributes), or on the window itself when that control is gone, never on the page behind it.
  function redraw(box, draw) {
    var had = document.activeElement, inside = !!had && had !== box && box.contains(had), how = null;
    if (inside) {
      if (had.id) how = '#' + CSS.escape(had.id);
      else {
        var marks = Array.prototype.filter.call(had.attributes, function (a) { return a.name.indexOf('data-') === 0; });
        if (marks.length) how = had.tagName.toLowerCase() + marks.map(function (a) { return '[' + a.name + '="' + CSS.escape(a.value) + '"]'; }).join('');
      }
    }
    draw();
    if (!inside || had.isConnected) return;
    var again = how ? box.querySelector(how) : null;
    try { (again || box).focus({ preventScroll: true }); } catch (e) { /* gone meanwhile */ }
  }

  function hide(box) {
    if (!box) return;
    box.hidden = true;
    var i = at(box);
    if (i < 0) return;
    shown.splice(i, 1);
    HBDLG.release(box);
  }

  function top() {
    for (var i = shown.length - 1; i >= 0; i--) {
      var s = shown[i];
      if (!s.box.isConnected || s.box.hidden) { shown.splice(i, 1); continue; }
      return s;
    }
    return null;
  }

  document.addEventListener('keydown', function (ev) {
    if (ev.key !== 'Escape' && ev.key !== 'Esc') return;
    var s = top();
    if (!s || !s.close) return;
    ev.preventDefault();
    try { s.close(); } catch (e) { console.error('overlay', e); }
  });

  return { show: show, hide: hide, redraw: redraw };
})();
