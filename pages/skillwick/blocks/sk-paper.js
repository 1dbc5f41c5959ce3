// sk-paper: drawing paper for the lesson diagrams: frame, grid, line types, dimensions, labels and flow pieces
var DIA = {};
var SKP = (function () {
  var C = { paper: '#fbf8f1', grid: '#ebe4d3', ink: '#1d2733', dim: '#1f5fa8', red: '#c0392b', pale: '#dfe7ef', mut: '#6b6355', cap: '#8a8170' };
  // line types after the drawing standard's conventions
  var LINE = {
    wide: 'stroke-width="2" stroke-linejoin="round" stroke-linecap="round"',
    narrow: 'stroke-width="0.8"',
    hidden: 'stroke-width="0.9" stroke-dasharray="5 2.5"',
    centre: 'stroke-width="0.8" stroke-dasharray="14 3 2 3"'
  };
  var seq = 0, SMALL = 16;
  function has(label) { return label !== null && label !== undefined && label !== ''; }
  function n(v) { return String(Math.round(v * 100) / 100); }
  function attr(o) {
    var s = '';
    for (var k in o) if (Object.prototype.hasOwnProperty.call(o, k) && o[k] !== undefined && o[k] !== null) s += ' ' + k + '="' + esc(o[k]) + '"';
    return s;
  }
  function stroke(kind, col) {
    var k = LINE[kind] ? kind : 'narrow';
    return 'stroke="' + (col || (k === 'centre' ? C.red : C.ink)) + '" ' + LINE[k];
  }
  // one sheet of paper; drawing calls append to it and done() returns the SVG text
  function sheet(w, h, caption) {
    var id = 'tdp' + (++seq), out = [];
    var grid = '';
    for (var x = 10; x < w; x += 10) grid += 'M' + x + ' 0V' + h;
    for (var y = 10; y < h; y += 10) grid += 'M0 ' + y + 'H' + w;
    out.push('<defs>' +
      '<marker id="' + id + '-a" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" markerUnits="userSpaceOnUse" orient="auto-start-reverse"><path d="M0 0L10 5L0 10z" fill="' + C.dim + '"/></marker>' +
      '<marker id="' + id + '-k" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" markerUnits="userSpaceOnUse" orient="auto-start-reverse"><path d="M0 0L10 5L0 10z" fill="' + C.ink + '"/></marker>' +
      '<pattern id="' + id + '-h" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)"><line x1="0" y1="0" x2="0" y2="6" stroke="' + C.ink + '" stroke-width="0.6"/></pattern>' +
      '<pattern id="' + id + '-g" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(-45)"><line x1="0" y1="0" x2="0" y2="6" stroke="' + C.ink + '" stroke-width="0.6"/></pattern>' +
      '</defs><rect width="' + w + '" height="' + h + '" fill="' + C.paper + '"/><path d="' + grid + '" stroke="' + C.grid + '" stroke-width="0.5" fill="none"/>');
    var d = {
      hatch: 'url(#' + id + '-h)',
      // the neighbouring part of a section is hatched the other way
      hatch2: 'url(#' + id + '-g)',
      raw: function (s) { out.push(s); return d; },
      line: function (x1, y1, x2, y2, kind, col) {
        out.push('<line x1="' + n(x1) + '" y1="' + n(y1) + '" x2="' + n(x2) + '" y2="' + n(y2) + '" ' + stroke(kind || 'wide', col) + '/>');
        return d;
      },
      path: function (dd, kind, fill, col) {
        out.push('<path d="' + esc(dd) + '" ' + stroke(kind || 'wide', col) + ' fill="' + (fill || 'none') + '"/>');
        return d;
      },
      rect: function (x, y, rw, rh, kind, fill, col) {
        out.push('<rect x="' + n(x) + '" y="' + n(y) + '" width="' + n(rw) + '" height="' + n(rh) + '" ' + stroke(kind || 'wide', col) + ' fill="' + (fill || 'none') + '"/>');
        return d;
      },
      circle: function (cx, cy, r, kind, fill, col) {
        out.push('<circle cx="' + n(cx) + '" cy="' + n(cy) + '" r="' + n(r) + '" ' + stroke(kind || 'wide', col) + ' fill="' + (fill || 'none') + '"/>');
        return d;
      },
      // o: size, anchor (start | middle | end), bold, italic, color, rot (degrees about its own anchor),
      // room (the width of the box the label sits in, kept when a translation is longer)
      text: function (x, y, s, o) {
        o = o || {};
        var a = { x: n(x), y: n(y), 'font-size': o.size || 10, 'text-anchor': o.anchor || 'middle', fill: o.color || C.ink };
        if (o.bold) a['font-weight'] = 'bold';
        if (o.italic) a['font-style'] = 'italic';
        if (o.rot) a.transform = 'rotate(' + o.rot + ' ' + n(x) + ' ' + n(y) + ')';
        if (o.room) a['data-room'] = n(o.room);
        out.push('<text' + attr(a) + '>' + esc(s) + '</text>');
        return d;
      },
      // a horizontal size between x1 and x2 on the line y; from: the feature's y for the extension lines
      dimH: function (x1, x2, y, label, from) {
        if (typeof from === 'number') {
          var s = from < y ? 1 : -1;
          d.line(x1, from + 2 * s, x1, y + 3 * s, 'narrow');
          d.line(x2, from + 2 * s, x2, y + 3 * s, 'narrow');
        }
        if (Math.abs(x2 - x1) < SMALL) {
          // too short for arrows inside: they point in from outside and the value sits beyond
          var lo = Math.min(x1, x2), hi = Math.max(x1, x2);
          d.line(lo, y, hi, y, 'narrow', C.dim);
          d.leader(lo - 10, y, lo, y).leader(hi + 10, y, hi, y);
          if (has(label)) d.text(hi + 12, y + 3.5, label, { color: C.dim, anchor: 'start' });
          return d;
        }
        out.push('<line x1="' + n(x1) + '" y1="' + n(y) + '" x2="' + n(x2) + '" y2="' + n(y) + '" stroke="' + C.dim + '" stroke-width="0.8" marker-start="url(#' + id + '-a)" marker-end="url(#' + id + '-a)"/>');
        if (has(label)) d.text((x1 + x2) / 2, y - 3, label, { color: C.dim });
        return d;
      },
      // a vertical size between y1 and y2 on the line x; the value reads upwards beside it
      dimV: function (y1, y2, x, label, from) {
        if (typeof from === 'number') {
          var s = from < x ? 1 : -1;
          d.line(from + 2 * s, y1, x + 3 * s, y1, 'narrow');
          d.line(from + 2 * s, y2, x + 3 * s, y2, 'narrow');
        }
        if (Math.abs(y2 - y1) < SMALL) {
          var top = Math.min(y1, y2), bot = Math.max(y1, y2);
          d.line(x, top, x, bot, 'narrow', C.dim);
          d.leader(x, top - 10, x, top).leader(x, bot + 10, x, bot);
          // the value goes on the side away from the feature
          var right = !(typeof from === 'number' && from > x);
          if (has(label)) d.text(right ? x + 4 : x - 4, (top + bot) / 2 + 3.5, label, { color: C.dim, anchor: right ? 'start' : 'end' });
          return d;
        }
        out.push('<line x1="' + n(x) + '" y1="' + n(y1) + '" x2="' + n(x) + '" y2="' + n(y2) + '" stroke="' + C.dim + '" stroke-width="0.8" marker-start="url(#' + id + '-a)" marker-end="url(#' + id + '-a)"/>');
        if (has(label)) d.text(x - 3, (y1 + y2) / 2, label, { color: C.dim, rot: -90 });
        return d;
      },
      // a thin leader from a label to a feature, ending in an arrowhead
      leader: function (x1, y1, x2, y2, col) {
        out.push('<line x1="' + n(x1) + '" y1="' + n(y1) + '" x2="' + n(x2) + '" y2="' + n(y2) + '" stroke="' + (col || C.dim) + '" stroke-width="0.8" marker-end="url(#' + id + (col === C.ink ? '-k' : '-a') + ')"/>');
        return d;
      },
      // flow-chart pieces: a rounded box and an ink arrow
      box: function (x, y, bw, bh, fill, col) {
        out.push('<rect x="' + n(x) + '" y="' + n(y) + '" width="' + n(bw) + '" height="' + n(bh) + '" rx="3" stroke="' + (col || C.ink) + '" stroke-width="1.2" fill="' + (fill || '#ffffff') + '"/>');
        return d;
      },
      arrow: function (x1, y1, x2, y2) {
        out.push('<line x1="' + n(x1) + '" y1="' + n(y1) + '" x2="' + n(x2) + '" y2="' + n(y2) + '" stroke="' + C.ink + '" stroke-width="1.2" marker-end="url(#' + id + '-k)"/>');
        return d;
      },
      done: function () {
        if (caption) out.push('<text x="' + (w - 6) + '" y="' + (h - 6) + '" font-size="9" text-anchor="end" fill="' + C.cap + '">' + esc(caption) + '</text>');
        return '<svg xmlns="http://www.w3.org/2000/svg" class="tdsvg" viewBox="0 0 ' + w + ' ' + h + '" width="' + w + '" height="' + h +
          '" font-family="Arial, Helvetica, sans-serif" style="direction:ltr" role="img">' + out.join('') + '</svg>';
      }
    };
    return d;
  }
  return { sheet: sheet, C: C };
})();
