// cw-aid-sheet: the full-screen printable sheet the Israeli aids open in: Back and Print above it, right
// to left in Hebrew and Arabic, and on paper the sheet alone, without what is marked cw-noprint.
var CWSHEET = (function () {
  var open = null;

  function overlay() {
    var o = document.getElementById('cw-aid-overlay');
    if (!o) {
      o = document.createElement('div');
      o.id = 'cw-aid-overlay';
      o.className = 'cw-overlay cw-report-overlay cw-sheet-overlay';
      o.setAttribute('data-notr', '');
      o.hidden = true;
      document.body.appendChild(o);
    }
    return o;
  }

  // draw gives the sheet's inner markup; it is called again on every redraw while the sheet is open.
  function show(name, draw) {
    open = { name: name, draw: draw };
    redraw();
    var o = overlay();
    CWOVERLAY.show(o, { nameFrom: 'cw-aid-title', close: close });
    o.scrollTop = 0;
    document.body.classList.add('cw-sheet-open');
  }

  function redraw() {
    if (!open) return;
    var o = overlay(), top = o.scrollTop, rtl = cwRtl();
    // The bar's two texts are the year report's own.
    var html = '<div class="cw-report-bar cw-noprint"><button type="button" class="cw-btn" data-sheet="back">' + esc(cwT('rep_back')) +
      '</button><button type="button" class="cw-btn" data-sheet="print">' + esc(cwT('rep_print')) + '</button></div>' +
      '<article class="cw-report-page cw-sheet" data-no-icon data-sheet-name="' + esc(open.name) + '" dir="' + (rtl ? 'rtl' : 'ltr') +
      '" lang="' + esc(state.lang) + '">' + open.draw() + '</article>';
    CWOVERLAY.redraw(o, function () { o.innerHTML = html; });
    // The sheet's first heading names the dialog.
    var h = o.querySelector('.cw-sheet h1, .cw-sheet h2');
    if (h) h.id = 'cw-aid-title';
    o.scrollTop = top;
  }

  function close() {
    var o = overlay();
    open = null;
    CWOVERLAY.hide(o);
    o.innerHTML = '';
    document.body.classList.remove('cw-sheet-open');
  }

  function isOpen(name) { return !!open && (name === undefined || open.name === name); }

  document.addEventListener('click', function (ev) {
    var b = ev.target.closest && ev.target.closest('#cw-aid-overlay [data-sheet]');
    if (!b) return;
    try {
      if (b.getAttribute('data-sheet') === 'back') close(); else window.print();
    } catch (e) { console.error('aid sheet', e); }
  });

  // An open sheet follows the language and new records.
  CW_RENDER_HOOKS.push(function () { if (open) redraw(); });
  return { show: show, redraw: redraw, isOpen: isOpen };
})();
