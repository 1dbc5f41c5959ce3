// sk-drawkit: what every picture shares: one-decimal numbers, reproducible speckles, ids unique
// across the page, label texts, and squeezing a label that would run out of its drawing
var SKDraw = (function () {
  // one decimal, and never "-0" or "NaN" in markup
  function n(v) {
    var r = Math.round((+v || 0) * 10) / 10;
    return String(r === 0 ? 0 : r);
  }
  function pts(list) {
    var s = '';
    for (var i = 0; i < list.length; i++) s += (i ? ' ' : '') + n(list[i][0]) + ',' + n(list[i][1]);
    return s;
  }
  // a closed outline as path data
  function poly(list) {
    var s = '';
    for (var i = 0; i < list.length; i++) s += (i ? 'L' : 'M') + n(list[i][0]) + ' ' + n(list[i][1]);
    return s + 'Z';
  }
  // Gradients and clip regions are looked up by id across the whole document, so every drawing
  // takes fresh ones: a repeated id would paint a later drawing with an earlier one's fill.
  var serial = 0;
  function uid(kind) { serial += 1; return 'sk' + kind + serial; }

  // Speckles are one path of round dots (zero-length strokes with round ends) rather than one
  // circle element each: a trade screen carries thousands of them, and that many elements or arcs
  // made every redraw slow.
  var M = 233280;
  function speckles(count, x0, y0, w, h, fill, r, seed) {
    var k = Math.max(0, Math.floor(+count || 0));
    if (!k) return '';
    var rad = Math.abs(r === undefined ? 1.4 : +r || 0);
    var v = Math.floor(+(seed === undefined ? 3 : seed) || 0) % M;
    if (v < 0) v += M;
    var out = '';
    for (var i = 0; i < k; i++) {
      v = (v * 9301 + 49297) % M;
      var x = x0 + v / M * w;
      v = (v * 9301 + 49297) % M;
      out += 'M' + n(x) + ' ' + n(y0 + v / M * h) + 'h0';
    }
    return dotPath(out, fill, rad);
  }
  function dotPath(d, color, rad) {
    return '<path class="dots" d="' + d + '" fill="none" stroke="' + esc(color) + '" stroke-width="' + n(2 * rad) + '" stroke-linecap="round"/>';
  }
  function rtl() { return typeof isRTL === 'function' && isRTL(); }
  var MONO = "ui-monospace, Consolas, 'DejaVu Sans Mono', 'Liberation Mono', 'Courier New', monospace";
  var SANS = "Arial, 'Noto Sans Hebrew', 'Noto Sans Arabic', 'DejaVu Sans', sans-serif";
  // Hebrew and Arabic need a font that has their letters; monospace ones rarely do.
  function family(mono) { return mono && !rtl() ? MONO : SANS; }
  // A label at (x, y) that grows to the right of x, to its left, or both ways ('middle').
  // Right-to-left texts get their own direction with the anchor flipped to match, so a label
  // covers the same place whatever the page's direction. `room` is the width it may take before
  // it is squeezed to fit.
  function text(x, y, s, o) {
    o = o || {};
    var r = rtl(), grow = o.grow || 'right', size = o.size || 8;
    var anchor = grow === 'middle' ? 'middle' : ((grow === 'right') !== r ? 'start' : 'end');
    // only a label that might not fit is measured once drawn (measuring forces a layout)
    var mono = o.mono && !r, wide = Array.from(String(s)).length * size * (mono ? 0.62 : 0.7);
    return '<text x="' + n(x) + '" y="' + n(y) + '" font-size="' + n(size) + '" fill="' + esc(o.fill || '#1a2230') + '"' +
      ' font-family="' + esc(family(o.mono)) + '"' + (o.bold ? ' font-weight="700"' : '') +
      ' text-anchor="' + anchor + '" direction="' + (r ? 'rtl' : 'ltr') + '"' +
      (o.room > 0 && wide > o.room ? ' data-fit="' + n(o.room) + '"' : '') + (o.cls ? ' class="' + esc(o.cls) + '"' : '') + '>' + esc(s) + '</text>';
  }
  // Label widths depend on the fonts the machine has, so they are measured once drawn.
  function fit(root) {
    if (!root || !root.querySelectorAll) return;
    var list = root.querySelectorAll('text[data-fit]:not([textLength])'), over = [];
    for (var i = 0; i < list.length; i++) {
      try {
        var room = +list[i].getAttribute('data-fit');
        if (room > 0 && list[i].getComputedTextLength() > room) over.push([list[i], room]);
      } catch (e) {}
    }
    for (var j = 0; j < over.length; j++) {
      over[j][0].setAttribute('textLength', n(over[j][1]));
      over[j][0].setAttribute('lengthAdjust', 'spacingAndGlyphs');
    }
  }
  function watch() {
    var app = document.getElementById('app');
    if (!app || typeof MutationObserver !== 'function') return;
    new MutationObserver(function () { try { fit(app); } catch (e) {} }).observe(app, { childList: true });
  }
  try { watch(); } catch (e) {}

  // text cut to `max` characters with an ellipsis, counted in characters, not code units
  function cut(s, max, keep) {
    var a = Array.from(String(s));
    if (a.length <= max) return a.join('');
    return a.slice(0, keep).join('').replace(/\s+$/, '') + '…';
  }
  return { n: n, pts: pts, poly: poly, uid: uid, speckles: speckles, dotPath: dotPath, text: text, fit: fit, cut: cut, rtl: rtl, family: family };
})();
// reproducible speckles (small circles) for textures: the same arguments always give the same markup
function dots(count, x, y, w, h, fill, r, seed) { return SKDraw.speckles(count, x, y, w, h, fill, r, seed); }
