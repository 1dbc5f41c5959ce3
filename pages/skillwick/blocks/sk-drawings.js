// sk-drawings: the small step drawings, built from the drawing table's lists of shapes and pieces
var SKDrawings = (function () {
  var D = SKDraw, n = D.n;
  var DATA = (typeof SK_ILL === 'object' && SK_ILL) ? SK_ILL : {};
  var PAL = DATA.palette || {}, MATS = DATA.materials || {}, LIST = DATA.drawings || {};
  function has(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
  // "@name" is a palette colour; anything else must look like a colour, never like markup
  function col(c) {
    if (typeof c !== 'string') return 'none';
    if (c.charAt(0) === '@') return has(PAL, c.slice(1)) ? PAL[c.slice(1)] : '#888';
    return /^(#[0-9a-fA-F]{3,8}|rgba?\([\d.,\s]+\)|none|[a-z]+)$/.test(c) ? c : '#888';
  }
  var PATHDATA = /^[MLHVCSQTAZmlhvcsqtaz0-9\s,.\-]*$/;
  var TRANSFORM = /^[a-z()0-9\s,.\-]*$/;
  function num(v, d) { var x = Number(v); return isFinite(x) ? x : (d || 0); }
  function say(k) {
    var tx = (typeof SKPX === 'object' && SKPX) ? SKPX : {};
    return has(tx, k) ? L(tx[k]) : String(k);
  }
  function stroke(s, w) { return s ? ' stroke="' + col(s) + '" stroke-width="' + n(num(w, 1)) + '"' : ''; }
  function rect(x, y, w, h, fill, s, sw, rx) {
    return '<rect x="' + n(x) + '" y="' + n(y) + '" width="' + n(Math.max(0, w)) + '" height="' + n(Math.max(0, h)) + '"' +
      (rx ? ' rx="' + n(rx) + '"' : '') + ' fill="' + col(fill) + '"' + stroke(s, sw) + '/>';
  }
  function line(x1, y1, x2, y2, s, w, dash) {
    return '<line x1="' + n(x1) + '" y1="' + n(y1) + '" x2="' + n(x2) + '" y2="' + n(y2) + '" stroke="' + col(s) + '" stroke-width="' + n(num(w, 1)) +
      '" stroke-linecap="round"' + (dash ? ' stroke-dasharray="' + esc(String(dash).replace(/[^\d. ]/g, '')) + '"' : '') + '/>';
  }
  function path(d, fill, s, w, extra) {
    d = String(d || '');
    if (!PATHDATA.test(d)) return '';
    return '<path d="' + d + '" fill="' + col(fill || 'none') + '"' + stroke(s, w) + ' stroke-linejoin="round" stroke-linecap="round"' + (extra || '') + '/>';
  }
  function circle(x, y, r, fill, s, sw) {
    return '<circle cx="' + n(x) + '" cy="' + n(y) + '" r="' + n(Math.max(0, r)) + '" fill="' + col(fill) + '"' + stroke(s, sw) + '/>';
  }

  // k pieces side by side across the width w, gap apart: [op, x, y, w, h, k, gap, colour]
  function row(piece, a, gap0) {
    var x = num(a[1]), y = num(a[2]), w = num(a[3]), h = num(a[4]), k = Math.max(1, num(a[5], 1)), gap = num(a[6], gap0), out = '';
    var pw = (w - gap * (k - 1)) / k;
    for (var i = 0; i < k; i++) out += PIECES[piece]([0, x + i * (pw + gap), y, pw, h, a[7]]);
    return out;
  }
  // pieces shared by the flat drawings; each takes its place and size from the op's numbers
  var PIECES = {
    rect: function (a) { return rect(num(a[1]), num(a[2]), num(a[3]), num(a[4]), a[5], a[6], a[7], num(a[8])); },
    line: function (a) { return line(num(a[1]), num(a[2]), num(a[3]), num(a[4]), a[5] || '@paper', a[6], a[7]); },
    path: function (a) { return path(a[1], a[2], a[3], a[4]); },
    circle: function (a) { return circle(num(a[1]), num(a[2]), num(a[3]), a[4], a[5], a[6]); },
    g: function (a, seed) {
      var tr = String(a[1] || '');
      return '<g' + (tr && TRANSFORM.test(tr) ? ' transform="' + tr + '"' : '') + (a[3] ? ' opacity="' + n(num(a[3], 1)) + '"' : '') + '>' + ops(a[2], seed * 7) + '</g>';
    },
    slab: function (a, seed) {
      var y = num(a[1], 70), h = a[2] !== undefined ? num(a[2]) : 100 - y, x = num(a[3]), w = a[4] !== undefined ? num(a[4]) : 160 - x;
      return rect(x, y, w, h, '@slab') + D.speckles(Math.round(w * h / 45), x, y, w, h, 'rgba(255,255,255,.2)', 0.7, seed) +
        line(x, y, x + w, y, '#3e4246', 1.6);
    },
    arrow: function (a) {
      var x1 = num(a[1]), y1 = num(a[2]), x2 = num(a[3]), y2 = num(a[4]), c = a[5] || '@yellow', w = a[6] || 1.6;
      var t = Math.atan2(y2 - y1, x2 - x1);
      return line(x1, y1, x2, y2, c, w) + line(x2, y2, x2 - 6 * Math.cos(t - 0.5), y2 - 6 * Math.sin(t - 0.5), c, w) +
        line(x2, y2, x2 - 6 * Math.cos(t + 0.5), y2 - 6 * Math.sin(t + 0.5), c, w);
    },
    tile: function (a) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3]), h = num(a[4]);
      return rect(x, y, w, h, a[5] || '@tile', '@tileEdge', 0.8) + rect(x + 1, y + 0.8, w - 2, Math.min(1.8, h / 4), 'rgba(255,255,255,.5)');
    },
    tiles: function (a) { return row('tile', a, 1.5); },
    ridges: function (a) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3]), h = num(a[4]), step = num(a[5], 4);
      var d = 'M' + n(x) + ' ' + n(y + h);
      for (var px = x; px < x + w - 0.01; px += step) d += 'L' + n(px + step / 2) + ' ' + n(y) + 'L' + n(Math.min(x + w, px + step)) + ' ' + n(y + h * 0.45);
      d += 'L' + n(x + w) + ' ' + n(y + h) + 'Z';
      return path(d, '@adh', '@adhEdge', 0.6);
    },
    level: function (a) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3], 50), off = num(a[4]);
      return rect(x, y, w, 6, '@yellow', '#8a6a14', 0.6, 1) + rect(x + w / 2 - 7, y + 1.2, 14, 3.6, '#bfe3c0', '#2e5b33', 0.4, 1.8) +
        circle(x + w / 2 + off, y + 3, 1.3, '#ffffff') + line(x + w / 2 - 2.5, y + 1.2, x + w / 2 - 2.5, y + 4.8, '#2e5b33', 0.4) +
        line(x + w / 2 + 2.5, y + 1.2, x + w / 2 + 2.5, y + 4.8, '#2e5b33', 0.4);
    },
    mallet: function (a) {
      var x = num(a[1]), y = num(a[2]), r = num(a[3]);
      return '<g transform="rotate(' + n(r) + ' ' + n(x) + ' ' + n(y) + ')">' + rect(x - 1.6, y - 26, 3.2, 24, '@wood', '#5e4128', 0.5, 1) +
        rect(x - 10, y - 5, 20, 10, '#2b2b2b', '#111', 0.6, 2.5) + rect(x - 9, y - 4, 18, 2, 'rgba(255,255,255,.18)') + '</g>';
    },
    clock: function (a) {
      var x = num(a[1]), y = num(a[2]), r = num(a[3], 9), out = circle(x, y, r, '@paper', '@navy', 1.4);
      for (var i = 0; i < 12; i += 3) {
        var t = i / 12 * Math.PI * 2;
        out += line(x + Math.sin(t) * r * 0.72, y - Math.cos(t) * r * 0.72, x + Math.sin(t) * r * 0.9, y - Math.cos(t) * r * 0.9, '@navy', 0.8);
      }
      return out + line(x, y, x, y - r * 0.65, '@navy', 1.2) + line(x, y, x + r * 0.45, y + r * 0.2, '@navy', 1.2) + circle(x, y, 1, '@red');
    },
    drops: function (a) {
      var x = num(a[1]), y = num(a[2]), k = Math.max(1, num(a[3], 3)), dx = num(a[4], 5), dy = num(a[5], 6), out = '';
      for (var i = 0; i < k; i++) {
        var px = x + i * dx, py = y + i * dy;
        out += path('M' + n(px) + ' ' + n(py - 3.2) + 'Q' + n(px + 2.4) + ' ' + n(py) + ' ' + n(px) + ' ' + n(py + 1.6) + 'Q' + n(px - 2.4) + ' ' + n(py) + ' ' + n(px) + ' ' + n(py - 3.2) + 'Z', '#8fd0f0', '#5aa7cf', 0.4);
      }
      return out;
    },
    roller: function (a) {
      var x = num(a[1]), y = num(a[2]), r = num(a[3]), c = a[4] || '@paint';
      return '<g transform="rotate(' + n(r) + ' ' + n(x) + ' ' + n(y) + ')">' + path('M' + n(x + 11) + ' ' + n(y) + 'L' + n(x + 13) + ' ' + n(y) + 'L' + n(x + 13) + ' ' + n(y + 9) + 'L' + n(x + 2) + ' ' + n(y + 12) + 'L' + n(x + 2) + ' ' + n(y + 30), 'none', '#c9c9c9', 1.4) +
        rect(x + 0.4, y + 24, 3.2, 14, '#c0504d', '#7a2a28', 0.4, 1.4) + rect(x - 11, y - 4, 22, 8, c, '#9d9a8c', 0.6, 3.5) +
        rect(x - 10, y - 3, 20, 1.6, 'rgba(255,255,255,.45)') + '</g>';
    },
    brush: function (a) {
      var x = num(a[1]), y = num(a[2]), r = num(a[3]), c = a[4] || '@paint';
      return '<g transform="rotate(' + n(r) + ' ' + n(x) + ' ' + n(y) + ')">' + path('M' + n(x - 5) + ' ' + n(y) + 'L' + n(x + 5) + ' ' + n(y) + 'L' + n(x + 4) + ' ' + n(y + 9) + 'L' + n(x - 4) + ' ' + n(y + 9) + 'Z', c, '#8a7f62', 0.4) +
        rect(x - 4.5, y - 6, 9, 6, '#c9ccd1', '#7c8187', 0.4) + rect(x - 2.5, y - 22, 5, 16, '@wood', '#5e4128', 0.4, 2) + '</g>';
    },
    trowel: function (a) {
      var x = num(a[1]), y = num(a[2]), r = num(a[3]), notched = !!a[4], w = 26, d = 'M' + n(x - w / 2) + ' ' + n(y);
      if (notched) { for (var i = 0; i < 8; i++) d += 'L' + n(x - w / 2 + i * w / 8) + ' ' + n(y + 8) + 'L' + n(x - w / 2 + i * w / 8 + w / 16) + ' ' + n(y + 8) + 'L' + n(x - w / 2 + i * w / 8 + w / 16) + ' ' + n(y + 6.5) + 'L' + n(x - w / 2 + (i + 1) * w / 8) + ' ' + n(y + 6.5); }
      else d += 'L' + n(x - w / 2) + ' ' + n(y + 8);
      d += 'L' + n(x + w / 2) + ' ' + n(y + 8) + 'L' + n(x + w / 2) + ' ' + n(y) + 'Z';
      return '<g transform="rotate(' + n(r) + ' ' + n(x) + ' ' + n(y) + ')">' + path(d, '#c9ccd1', '#6c7177', 0.6) +
        path('M' + n(x - 2) + ' ' + n(y) + 'L' + n(x - 2) + ' ' + n(y - 5) + 'L' + n(x + 2) + ' ' + n(y - 5) + 'L' + n(x + 2) + ' ' + n(y), 'none', '#6c7177', 1) +
        rect(x - 9, y - 9, 18, 4.5, '@wood', '#5e4128', 0.5, 2) + '</g>';
    },
    board: function (a) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3], 60), h = num(a[4], 4);
      return rect(x, y, w, h, '@wood', '#5e4128', 0.6, 0.6) + line(x + 2, y + h * 0.45, x + w - 2, y + h * 0.45, 'rgba(0,0,0,.22)', 0.5);
    },
    bucket: function (a) {
      var x = num(a[1]), y = num(a[2]), s = num(a[4], 1), c = a[5] || '@paint', w = 20 * s, h = 22 * s;
      return path('M' + n(x - w / 2 - 2 * s) + ' ' + n(y - h / 2 + 2 * s) + 'Q' + n(x) + ' ' + n(y - h / 2 - 12 * s) + ' ' + n(x + w / 2 + 2 * s) + ' ' + n(y - h / 2 + 2 * s), 'none', '#7c8187', 1.1) +
        path('M' + n(x - w / 2 - 1.5 * s) + ' ' + n(y - h / 2) + 'L' + n(x + w / 2 + 1.5 * s) + ' ' + n(y - h / 2) + 'L' + n(x + w / 2 - 2 * s) + ' ' + n(y + h / 2) + 'L' + n(x - w / 2 + 2 * s) + ' ' + n(y + h / 2) + 'Z', c, '#8a8577', 0.7) +
        rect(x - w / 2 - 2 * s, y - h / 2 - 1.5 * s, w + 4 * s, 3 * s, '#d6d1c2', '#8a8577', 0.5, 1) +
        (a[3] !== undefined && a[3] !== '' ? '<text x="' + n(x) + '" y="' + n(y + 4 * s) + '" font-size="' + n(11 * s) + '" font-weight="700" fill="' + col('@navy') + '" text-anchor="middle" font-family="' + esc(D.family(false)) + '">' + esc(a[3]) + '</text>' : '');
    },
    paver: function (a) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3], 14), h = num(a[4], 7), c = a[5] || '#a9604a';
      return rect(x, y, w, h, c, '#5a2e22', 0.7, 0.8) + rect(x + 1, y + 0.8, w - 2, 1.4, 'rgba(255,255,255,.25)');
    },
    pavers: function (a) { return row('paver', a, 1); },
    block: function (a) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3], 30), h = num(a[4], 14);
      return rect(x, y, w, h, '@block', '@blockEdge', 0.8, 0.4) + rect(x + 1, y + 0.8, w - 2, 1.2, 'rgba(255,255,255,.5)');
    },
    peg: function (a) {
      var x = num(a[1]), y = num(a[2]), h = num(a[3], 18);
      return path('M' + n(x - 1.6) + ' ' + n(y) + 'L' + n(x + 1.6) + ' ' + n(y) + 'L' + n(x + 1.6) + ' ' + n(y + h - 3) + 'L' + n(x) + ' ' + n(y + h) + 'L' + n(x - 1.6) + ' ' + n(y + h - 3) + 'Z', '@wood', '#5e4128', 0.5);
    },
    string: function (a) { return line(num(a[1]), num(a[2]), num(a[3]), num(a[4]), '#f7f3e8', 0.7); },
    label: function (a) {
      var grow = a[4] === 'left' ? 'left' : (a[4] === 'middle' ? 'middle' : 'right');
      return D.text(num(a[1]), num(a[2]), say(a[3]), { size: num(a[5], 7), fill: col(a[6] || '@cyan'), mono: true, grow: grow, room: num(a[7]) });
    },
    // isometric boxes and shapes (the tiling scenes): x, y, z in scene units, drawn back to front
    box: function (a) {
      var x = num(a[1]), y = num(a[2]), z = num(a[3]), w = num(a[4]), dd = num(a[5]), h = num(a[6]);
      var m = has(MATS, a[7]) ? MATS[a[7]] : ['#999', '#777', '#555'], o = a[8] || {};
      var edge = o.plain ? '' : ' stroke="rgba(0,0,0,.38)" stroke-width=".6"';
      var left = [iso(x, y + dd, z), iso(x + w, y + dd, z), iso(x + w, y + dd, z + h), iso(x, y + dd, z + h)];
      var right = [iso(x + w, y, z), iso(x + w, y + dd, z), iso(x + w, y + dd, z + h), iso(x + w, y, z + h)];
      var top = [iso(x, y, z + h), iso(x + w, y, z + h), iso(x + w, y + dd, z + h), iso(x, y + dd, z + h)];
      return '<path d="' + D.poly(left) + '" fill="' + col(m[1]) + '"' + edge + '/><path d="' + D.poly(right) + '" fill="' + col(m[2]) + '"' + edge + '/>' +
        '<path d="' + D.poly(top) + '" fill="' + col(m[0]) + '"' + edge + '/>' + (o.gloss ? '<path d="' + D.poly(top) + '" fill="#fff" opacity=".22"/>' : '');
    },
    isoline: function (a) {
      var p = iso(num(a[1]), num(a[2]), num(a[3])), q = iso(num(a[4]), num(a[5]), num(a[6]));
      return line(p[0], p[1], q[0], q[1], a[7] || '@paper', a[8] || 0.8, a[9]);
    },
    isopoly: function (a) {
      var list = Array.isArray(a[1]) ? a[1] : [], ps = [];
      for (var i = 0; i < list.length; i++) ps.push(iso(num(list[i][0]), num(list[i][1]), num(list[i][2])));
      return ps.length ? path(D.poly(ps), a[2] || 'none', a[3], a[4]) : '';
    },
    // speckles over an area of the top of an isometric box
    isodots: function (a, seed) {
      var x = num(a[1]), y = num(a[2]), z = num(a[3]), w = num(a[4]), dd = num(a[5]), k = Math.round(num(a[6], 20)), v = seed + 11, d = '';
      for (var i = 0; i < k; i++) {
        v = (v * 9301 + 49297) % 233280; var px = x + v / 233280 * w;
        v = (v * 9301 + 49297) % 233280; var p = iso(px, y + v / 233280 * dd, z);
        d += 'M' + n(p[0]) + ' ' + n(p[1]) + 'h0';
      }
      return k > 0 ? D.dotPath(d, col(a[7] || 'rgba(0,0,0,.25)'), num(a[8], 0.6)) : '';
    }
  };
  // speckled bands: a fill, then speckle layers whose counts follow the area (w·h ÷ per)
  var BANDS = {
    wall: { fill: '@wall', dots: [[40, 'rgba(0,0,0,.2)', 0.8, 0]] },
    gravel: { fill: '@gravel', dots: [[40, '#c9bc9f', 1.3, 0], [60, '#4e473b', 1.1, 5]] },
    soil: { fill: '@soil', dots: [[50, 'rgba(0,0,0,.3)', 1, 0]] },
    sand: { fill: '@sand', dots: [[12, 'rgba(0,0,0,.18)', 0.5, 0]], edge: '@sandEdge' }
  };
  Object.keys(BANDS).forEach(function (k) {
    var b = BANDS[k];
    PIECES[k] = function (a, seed) {
      var x = num(a[1]), y = num(a[2]), w = num(a[3]), h = num(a[4]), out = rect(x, y, w, h, b.fill);
      for (var i = 0; i < b.dots.length; i++) {
        var dt = b.dots[i];
        out += D.speckles(Math.round(w * h / dt[0]), x, y, w, h, dt[1], dt[2], seed + dt[3]);
      }
      return out + (b.edge ? line(x, y, x + w, y, b.edge, 1) : '');
    };
  });
  function iso(x, y, z) { return [82 + (x - y) * 0.866 * 0.8, 24 + (x + y) * 0.5 * 0.8 - z * 0.8]; }
  function ops(list, seed) {
    var out = '';
    if (!Array.isArray(list)) return out;
    for (var i = 0; i < list.length; i++) {
      var a = list[i];
      if (!Array.isArray(a) || !has(PIECES, a[0])) continue;
      try { out += PIECES[a[0]](a, seed + i); } catch (e) {}
    }
    return out;
  }
  function background(scene, id) {
    if (!scene) return '<rect width="160" height="100" fill="' + col('@navy') + '"/>';
    var g = '<rect width="160" height="100" fill="url(#' + id + 'b)"/><g stroke="#1f4a6b" stroke-width=".5">';
    for (var x = 14; x < 160; x += 14) g += '<line x1="' + x + '" y1="0" x2="' + x + '" y2="100"/>';
    for (var y = 14; y < 100; y += 14) g += '<line x1="0" y1="' + y + '" x2="160" y2="' + y + '"/>';
    return g + '</g>';
  }
  var ILL = {};
  Object.keys(LIST).forEach(function (k) {
    var d = LIST[k];
    if (d && Array.isArray(d.ops)) ILL[k] = function () { return ops(d.ops, 3); };
  });
  function svg(id) {
    if (typeof id !== 'string' || !has(ILL, id)) return '';
    var scene = LIST[id].kind === 'iso', g = D.uid('ill'), inner = ILL[id]();
    return '<svg class="sk-ill" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 160 100" width="160" height="100" aria-hidden="true" data-ill="' + esc(id) + '"><defs>' +
      (scene ? '<linearGradient id="' + g + 'b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#16405e"/><stop offset="1" stop-color="#091c2e"/></linearGradient>' : '') +
      '<radialGradient id="' + g + 'v" cx="50%" cy="50%" r="60%"><stop offset=".65" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity=".35"/></radialGradient></defs>' +
      background(scene, g) + inner + '<rect width="160" height="100" fill="url(#' + g + 'v)"/>' +
      '<rect x="1" y="1" width="158" height="98" fill="none" stroke="#1f4a6b" stroke-width="2"/></svg>';
  }
  return { svg: svg, ill: ILL };
})();
var C = (typeof SK_ILL === 'object' && SK_ILL && SK_ILL.palette) || {};
var ILL = SKDrawings.ill;
// the complete drawing of a step picture, or '' when the table has none under this id
function illSVG(id) { try { return SKDrawings.svg(id); } catch (e) { return ''; } }
