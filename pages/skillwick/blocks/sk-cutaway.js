// sk-cutaway: the layered block that shows what a method's finished work is made of, with labels
var ISO = (typeof SK_ISO === 'object' && SK_ISO) ? SK_ISO : {};
var SKCut = (function () {
  var D = SKDraw, n = D.n;
  var WIDTH = 440, SIDE = 96, NARROW = 560;
  var INK = '#1a2230', BRASS = '#C08A2E', DETAIL = '#5a6573';
  function has(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
  function kind(k) { return has(ISO, k) ? k : 'slab'; }
  // towards white by 38%, so the dark layer colours read on a white card
  function light(hex) {
    var m = /^#([0-9a-f]{6})$/i.exec(String(hex || ''));
    if (!m) return '#cccccc';
    var out = '#';
    for (var i = 0; i < 3; i++) {
      var v = parseInt(m[1].substr(i * 2, 2), 16);
      out += ('0' + Math.round(v + (255 - v) * 0.38).toString(16)).slice(-2);
    }
    return out;
  }
  // a nominal height that is missing, negative or not a number still draws a visible layer
  function drawnHeight(h) {
    var v = Number(h);
    return isFinite(v) ? Math.max(8, Math.round(v * 1.15)) : 8;
  }
  function narrow() { return (window.innerWidth || 1024) < NARROW; }
  function layout() {
    return narrow() ? { wrap: 19, font: 15, small: 12, x: 236, max: 22, keep: 21 }
      : { wrap: 26, font: 12, small: 10, x: 262, max: 30, keep: 29 };
  }
  // greedy by words; a word longer than the line is broken; more than `most` lines end in "…"
  function wrap(s, width, most) {
    var words = String(s).split(/\s+/).filter(Boolean), lines = [], cur = '';
    for (var i = 0; i < words.length; i++) {
      var w = Array.from(words[i]);
      while (w.length > width) { if (cur) { lines.push(cur); cur = ''; } lines.push(w.slice(0, width).join('')); w = w.slice(width); }
      if (!w.length) continue;
      var word = w.join('');
      if (!cur) cur = word;
      else if (Array.from(cur).length + 1 + w.length <= width) cur += ' ' + word;
      else { lines.push(cur); cur = word; }
    }
    if (cur) lines.push(cur);
    if (lines.length > most) {
      lines = lines.slice(0, most);
      var last = Array.from(lines[most - 1]);
      lines[most - 1] = (last.length < width ? last.join('') : last.slice(0, width - 1).join('').replace(/\s+$/, '')) + '…';
    }
    return lines;
  }

  function build(layers) {
    var list = [];
    for (var i = 0; i < (Array.isArray(layers) ? layers.length : 0); i++) {
      var ly = layers[i];
      if (ly && typeof ly === 'object') list.push(ly);
    }
    var hs = list.map(function (ly) { return drawnHeight(ly.h); });
    var total = hs.reduce(function (a, b) { return a + b; }, 0);
    var baseY = 30 + total + 6;
    function P(x, y, z) { return [130 + (x - y) * 0.866, baseY + (x + y) * 0.5 - z]; }
    function box(x0, y0, w, z0, z1) {
      var x1 = x0 + w, y1 = y0 + w;
      return {
        left: [P(x0, y1, z0), P(x1, y1, z0), P(x1, y1, z1), P(x0, y1, z1)],
        right: [P(x1, y0, z0), P(x1, y1, z0), P(x1, y1, z1), P(x1, y0, z1)],
        top: [P(x0, y0, z1), P(x1, y0, z1), P(x1, y1, z1), P(x0, y1, z1)]
      };
    }
    function line(a, b, stroke, width) {
      return '<line x1="' + n(a[0]) + '" y1="' + n(a[1]) + '" x2="' + n(b[0]) + '" y2="' + n(b[1]) + '" stroke="' + stroke + '" stroke-width="' + width + '"/>';
    }
    function outline(f, dashed) {
      return '<path d="' + D.poly(f.left) + D.poly(f.right) + '" fill="none" stroke="' + INK + '" stroke-width="1.8" stroke-linejoin="round"/>' +
        '<path d="' + D.poly(f.top) + '" fill="none" stroke="' + INK + '" stroke-width="1.8" stroke-linejoin="round"' +
        (dashed ? ' stroke-dasharray="4 3" class="opt"' : '') + '/>';
    }
    function faces(f, pal, topFill) {
      return '<path class="fl" d="' + D.poly(f.left) + '" fill="' + light(pal.left) + '"/>' +
        '<path class="fr" d="' + D.poly(f.right) + '" fill="' + light(pal.right) + '"/>' +
        '<path class="ft" d="' + D.poly(f.top) + '" fill="' + light(topFill || pal.top) + '"/>';
    }
    function texture(pal, f, idx, z0, z1) {
      var t = pal.tex, out = '';
      var bx = P(0, SIDE, 0)[0], by = baseY - z1, bw = P(SIDE, 0, 0)[0] - bx, bh = SIDE + (z1 - z0);
      var count = Math.round(bw * bh / 70);
      if (t === 'speckle') out += D.speckles(count, bx, by, bw, bh, pal.sp, 1.1, idx + 3);
      if (t === 'gravel') {
        out += D.speckles(count, bx, by, bw, bh, pal.sp, 2.4, idx + 3) +
          D.speckles(Math.round(count * 0.7), bx, by, bw, bh, pal.sp2, 2, idx + 9);
      }
      if (t === 'ridges') {
        for (var r = 6; r < SIDE; r += 10) {
          out += line(P(r, SIDE, z0), P(r, SIDE, z1), 'rgba(0,0,0,.2)', 1.2) + line(P(SIDE, r, z0), P(SIDE, r, z1), 'rgba(0,0,0,.2)', 1.2) +
            line(P(r, 0, z1), P(r, SIDE, z1), 'rgba(0,0,0,.16)', 1.2);
        }
      }
      if (t === 'grain') {
        for (var g = z0 + 3; g < z1; g += 4) out += line(P(0, SIDE, g), P(SIDE, SIDE, g), 'rgba(60,30,0,.3)', 0.9);
      }
      return out;
    }
    function tileMarks(f, z0, z1, gloss) {
      return line(P(SIDE / 2, 0, z1), P(SIDE / 2, SIDE, z1), '#7d7f7a', 3) + line(P(0, SIDE / 2, z1), P(SIDE, SIDE / 2, z1), '#7d7f7a', 3) +
        '<path class="gloss" d="' + D.poly(f.top) + '" fill="url(#' + gloss + ')" opacity=".5"/>' +
        line(P(SIDE / 2, SIDE, z0), P(SIDE / 2, SIDE, z1), '#6e716c', 2);
    }

    var defs = '', body = '', z = 0;
    for (var j = list.length - 1; j >= 0; j--) {
      var k = kind(list[j].k), pal = ISO[k], z0 = z, z1 = z + hs[j];
      z = z1;
      if (pal.tex === 'ped') {
        var feet = [[8, 8], [76, 8], [8, 76], [76, 76]].sort(function (a, b) { return (a[0] + a[1]) - (b[0] + b[1]); });
        body += '<g class="layer ly-ped">';
        for (var p = 0; p < feet.length; p++) {
          var fp = box(feet[p][0], feet[p][1], 12, z0, z1);
          body += '<g class="ped" data-at="' + feet[p][0] + ',' + feet[p][1] + '">' + faces(fp, pal, '#5b6068') + outline(fp, false) + '</g>';
        }
        body += '</g>';
        continue;
      }
      var f = box(0, 0, SIDE, z0, z1), clip = D.uid('cut');
      defs += '<clipPath id="' + clip + '"><path d="' + D.poly(f.left) + D.poly(f.right) + D.poly(f.top) + '"/></clipPath>';
      var tex = texture(pal, f, j, z0, z1);
      if (pal.tex === 'tile') {
        var gloss = D.uid('gloss'), t0 = P(0, 0, z1), t1 = P(SIDE, SIDE, z1);
        defs += '<linearGradient id="' + gloss + '" gradientUnits="userSpaceOnUse" x1="' + n(t0[0]) + '" y1="' + n(t0[1]) + '" x2="' + n(t1[0]) + '" y2="' + n(t1[1]) + '">' +
          '<stop offset="0" stop-color="#fff" stop-opacity=".95"/><stop offset=".55" stop-color="#fff" stop-opacity=".15"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>';
        tex += tileMarks(f, z0, z1, gloss);
      }
      body += '<g class="layer ly-' + k + '">' + faces(f, pal) + (tex ? '<g clip-path="url(#' + clip + ')">' + tex + '</g>' : '') +
        outline(f, list[j].opt === true) + '</g>';
    }

    // labels, from the top layer down, each pushed below the one before it
    var lo = layout(), lh = lo.font + 2, r = D.rtl(), labels = '', y = -Infinity, bottom = 0, names = [];
    var lx = r ? WIDTH - lo.x : lo.x, room = r ? lx - 3 : WIDTH - lx - 3, grow = r ? 'left' : 'right';
    var zTop = total;
    for (var i2 = 0; i2 < list.length; i2++) {
      var ly2 = list[i2], zMid = zTop - hs[i2] / 2;
      zTop -= hs[i2];
      var a = P(SIDE, SIDE / 2, zMid), ax = r ? WIDTH - a[0] : a[0];
      var name = String(L(ly2.n) || '') + (ly2.opt === true ? ' (' + T('optional') + ')' : '');
      var lines = wrap(name, lo.wrap, 3), det = ly2.d ? String(L(ly2.d) || '') : '';
      names.push(name);
      var ty = Math.max(a[1], y), h = lines.length * lh + (det ? lh : 0) + 8;
      var bend = r ? lx + 8 : lx - 8, end = r ? lx + 2 : lx - 2;
      labels += '<g class="lbl"><polyline points="' + D.pts([[ax, a[1]], [bend, ty], [end, ty]]) + '" fill="none" stroke="' + BRASS + '" stroke-width="1.4"/>' +
        '<circle cx="' + n(ax) + '" cy="' + n(a[1]) + '" r="2.6" fill="' + BRASS + '"/>';
      for (var q = 0; q < lines.length; q++) {
        labels += D.text(lx, ty + 4 + q * lh, lines[q], { size: lo.font, fill: INK, bold: true, mono: true, room: room, grow: grow, cls: 'nm' });
      }
      if (det) labels += D.text(lx, ty + 4 + lines.length * lh, D.cut(det, lo.max, lo.keep), { size: lo.small, fill: DETAIL, mono: true, room: room, grow: grow, cls: 'dt' });
      labels += '</g>';
      y = ty + h;
      bottom = y;
    }
    var height = Math.max(baseY + SIDE + 14, bottom + 14);
    // Hebrew and Arabic read from the right: the block turns round and the labels sit on its left
    var block = r ? '<g class="block" transform="matrix(-1 0 0 1 ' + WIDTH + ' 0)">' + body + '</g>' : '<g class="block">' + body + '</g>';
    return '<svg class="sk-cut" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + WIDTH + ' ' + n(height) + '" width="' + WIDTH + '" height="' + n(height) +
      '" role="img" aria-label="' + esc(names.join(', ')) + '">' + (defs ? '<defs>' + defs + '</defs>' : '') + block + labels + '</svg>';
  }
  return { diagram: build };
})();
// the complete drawing of a method's layers, top layer first in the list
function isoDiagram(layers) { try { return SKCut.diagram(layers); } catch (e) { return ''; } }
