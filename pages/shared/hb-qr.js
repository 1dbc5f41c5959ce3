/* QR code encoder (byte mode, levels L and M, versions 1 to 40) and its drawing on a canvas; encode is pure (texts go in as UTF-8 through HBBYTES) */
var HBQR = (function () {
  'use strict';

  // Per version 1..40: error-correction bytes per block and number of blocks, for L then M.
  var ECC = [
    [7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28, 28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30],
    [10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26, 26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28]
  ];
  var BLOCKS = [
    [1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8, 8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25],
    [1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49]
  ];
  // The two format bits of each level as the standard numbers them: L is 01, M is 00.
  var LEVEL_BITS = [1, 0];

  /* ---------- GF(256) over 0x11D and Reed-Solomon ---------- */
  var EXP = new Uint8Array(512), LOG = new Uint8Array(256);
  (function () {
    var x = 1;
    for (var i = 0; i < 255; i++) { EXP[i] = x; LOG[x] = i; x <<= 1; if (x & 0x100) x ^= 0x11D; }
    for (var j = 255; j < 512; j++) EXP[j] = EXP[j - 255];
  })();
  function mul(a, b) { return a && b ? EXP[LOG[a] + LOG[b]] : 0; }

  var generators = {};
  // Coefficients of (x - a^0)(x - a^1)...(x - a^(n-1)), highest power first, the leading 1 left out.
  function generator(n) {
    if (generators[n]) return generators[n];
    var g = [1];
    for (var i = 0; i < n; i++) {
      var next = new Array(g.length + 1).fill(0);
      for (var j = 0; j < g.length; j++) { next[j] ^= g[j]; next[j + 1] ^= mul(g[j], EXP[i]); }
      g = next;
    }
    return (generators[n] = g.slice(1));
  }
  function remainder(data, n) {
    var g = generator(n), r = new Array(n).fill(0);
    for (var i = 0; i < data.length; i++) {
      var f = data[i] ^ r[0];
      r.shift(); r.push(0);
      if (f) for (var j = 0; j < n; j++) r[j] ^= mul(g[j], f);
    }
    return r;
  }

  /* ---------- sizes ---------- */
  function size(v) { return v * 4 + 17; }
  function rawModules(v) {
    var r = (16 * v + 128) * v + 64;
    if (v >= 2) { var a = Math.floor(v / 7) + 2; r -= (25 * a - 10) * a - 55; if (v >= 7) r -= 36; }
    return r;
  }
  function dataBytes(v, level) {
    return Math.floor(rawModules(v) / 8) - ECC[level][v - 1] * BLOCKS[level][v - 1];
  }
  function countBits(v) { return v < 10 ? 8 : 16; }
  // Bytes a version holds at a level in byte mode.
  function capacity(v, level) { return Math.floor((dataBytes(v, level) * 8 - 4 - countBits(v)) / 8); }
  function alignments(v) {
    if (v === 1) return [];
    var n = Math.floor(v / 7) + 2, s = size(v);
    var step = v === 32 ? 26 : Math.ceil((s - 13) / (n * 2 - 2)) * 2;
    var out = [6];
    for (var i = 0; i < n - 1; i++) out.splice(1, 0, s - 7 - i * step);
    return out;
  }

  /* ---------- bits ---------- */
  function codewords(bytes, v, level) {
    var cap = dataBytes(v, level), bits = [];
    function put(val, len) { for (var i = len - 1; i >= 0; i--) bits.push((val >>> i) & 1); }
    put(4, 4);
    put(bytes.length, countBits(v));
    for (var i = 0; i < bytes.length; i++) put(bytes[i], 8);
    put(0, Math.min(4, cap * 8 - bits.length));
    put(0, (8 - bits.length % 8) % 8);
    var out = [];
    for (var k = 0; k < bits.length; k += 8) {
      var b = 0;
      for (var m = 0; m < 8; m++) b = (b << 1) | bits[k + m];
      out.push(b);
    }
    for (var p = 0; out.length < cap; p++) out.push(p % 2 ? 0x11 : 0xEC);
    return out;
  }
  // Shorter blocks first, each with its error-correction bytes; then read column by column.
  function interleave(data, v, level) {
    var nb = BLOCKS[level][v - 1], ne = ECC[level][v - 1];
    var total = Math.floor(rawModules(v) / 8), shortLen = Math.floor(total / nb) - ne;
    var longFrom = nb - total % nb, blocks = [], eccs = [], at = 0;
    for (var i = 0; i < nb; i++) {
      var len = shortLen + (i >= longFrom ? 1 : 0);
      var d = data.slice(at, at + len);
      at += len;
      blocks.push(d);
      eccs.push(remainder(d, ne));
    }
    var out = [];
    for (var c = 0; c <= shortLen; c++) for (var b = 0; b < nb; b++) if (c < blocks[b].length) out.push(blocks[b][c]);
    for (var e = 0; e < ne; e++) for (var q = 0; q < nb; q++) out.push(eccs[q][e]);
    return out;
  }

  function bch(data, gen, genBits) {
    var r = data << (genBits - 1);
    for (var i = 31 - Math.clz32(r); i >= genBits - 1; i--) if ((r >>> i) & 1) r ^= gen << (i - genBits + 1);
    return (data << (genBits - 1)) | r;
  }
  function formatBits(level, mask) { return bch((LEVEL_BITS[level] << 3) | mask, 0x537, 11) ^ 0x5412; }
  function versionBits(v) { return bch(v, 0x1F25, 13); }

  /* ---------- the matrix ---------- */
  function Grid(v) {
    var n = size(v);
    this.n = n;
    this.dark = new Uint8Array(n * n);
    this.fixed = new Uint8Array(n * n);
  }
  Grid.prototype.set = function (x, y, on) { var i = y * this.n + x; this.dark[i] = on ? 1 : 0; this.fixed[i] = 1; };

  function functionPatterns(g, v) {
    var n = g.n, i, j;
    for (i = 0; i < n; i++) { g.set(6, i, i % 2 === 0); g.set(i, 6, i % 2 === 0); }
    [[3, 3], [n - 4, 3], [3, n - 4]].forEach(function (c) {
      for (var dy = -4; dy <= 4; dy++) for (var dx = -4; dx <= 4; dx++) {
        var x = c[0] + dx, y = c[1] + dy;
        if (x < 0 || y < 0 || x >= n || y >= n) continue;
        var d = Math.max(Math.abs(dx), Math.abs(dy));
        g.set(x, y, d !== 2 && d !== 4);
      }
    });
    var al = alignments(v), last = al.length - 1;
    for (i = 0; i <= last; i++) for (j = 0; j <= last; j++) {
      if ((i === 0 && j === 0) || (i === 0 && j === last) || (i === last && j === 0)) continue;
      for (var ay = -2; ay <= 2; ay++) for (var ax = -2; ax <= 2; ax++) {
        g.set(al[i] + ax, al[j] + ay, Math.max(Math.abs(ax), Math.abs(ay)) !== 1);
      }
    }
    drawFormat(g, 0);
    if (v >= 7) {
      var vb = versionBits(v);
      for (i = 0; i < 18; i++) {
        var on = (vb >>> i) & 1, a = n - 11 + i % 3, b = Math.floor(i / 3);
        g.set(a, b, on); g.set(b, a, on);
      }
    }
  }
  // Both copies of the 15 format bits, and the dark module beside the lower copy.
  function drawFormat(g, bits) {
    var n = g.n, i;
    for (i = 0; i <= 5; i++) g.set(8, i, (bits >>> i) & 1);
    g.set(8, 7, (bits >>> 6) & 1);
    g.set(8, 8, (bits >>> 7) & 1);
    g.set(7, 8, (bits >>> 8) & 1);
    for (i = 9; i < 15; i++) g.set(14 - i, 8, (bits >>> i) & 1);
    for (i = 0; i < 8; i++) g.set(n - 1 - i, 8, (bits >>> i) & 1);
    for (i = 8; i < 15; i++) g.set(8, n - 15 + i, (bits >>> i) & 1);
    g.set(8, n - 8, 1);
  }
  // Two-module columns from the right, upwards then downwards, stepping over the vertical timing line.
  function placeData(g, words) {
    var n = g.n, bit = 0, total = words.length * 8;
    for (var right = n - 1; right >= 1; right -= 2) {
      if (right === 6) right = 5;
      var up = ((right + 1) & 2) === 0;
      for (var k = 0; k < n; k++) {
        var y = up ? n - 1 - k : k;
        for (var j = 0; j < 2; j++) {
          var i = y * n + right - j;
          if (g.fixed[i]) continue;
          g.dark[i] = bit < total ? (words[bit >>> 3] >>> (7 - (bit & 7))) & 1 : 0;
          bit++;
        }
      }
    }
  }
  var MASKS = [
    function (r, c) { return (r + c) % 2 === 0; },
    function (r) { return r % 2 === 0; },
    function (r, c) { return c % 3 === 0; },
    function (r, c) { return (r + c) % 3 === 0; },
    function (r, c) { return (Math.floor(r / 2) + Math.floor(c / 3)) % 2 === 0; },
    function (r, c) { return (r * c) % 2 + (r * c) % 3 === 0; },
    function (r, c) { return ((r * c) % 2 + (r * c) % 3) % 2 === 0; },
    function (r, c) { return ((r + c) % 2 + (r * c) % 3) % 2 === 0; }
  ];
  // Mask patterns and function patterns depend on the size alone; a moving code draws the same size
  // many times, so both are kept once made.
  var maskCache = {}, templates = {};
  function maskBits(n, m) {
    var per = maskCache[n] || (maskCache[n] = []);
    if (per[m]) return per[m];
    var out = new Uint8Array(n * n), f = MASKS[m];
    for (var r = 0; r < n; r++) for (var c = 0; c < n; c++) if (f(r, c)) out[r * n + c] = 1;
    return (per[m] = out);
  }
  function template(v) {
    if (!templates[v]) { var t = new Grid(v); functionPatterns(t, v); templates[v] = t; }
    var g = new Grid(v);
    g.dark.set(templates[v].dark);
    g.fixed.set(templates[v].fixed);
    return g;
  }
  function masked(g, m, level) {
    var n = g.n, out = { n: n, dark: new Uint8Array(g.dark), fixed: g.fixed, set: Grid.prototype.set };
    var bits = maskBits(n, m), d = out.dark, fx = g.fixed;
    for (var i = 0; i < d.length; i++) if (bits[i] && !fx[i]) d[i] ^= 1;
    drawFormat(out, formatBits(level, m));
    return out;
  }
  // Runs of five or more, 2 x 2 blocks and the dark balance; the finder-like rule is left out.
  function penalty(g) {
    var n = g.n, d = g.dark, p = 0, dark = 0, r, c;
    for (var pass = 0; pass < 2; pass++) {
      for (r = 0; r < n; r++) {
        var run = 0, prev = -1;
        for (c = 0; c < n; c++) {
          var v = pass ? d[c * n + r] : d[r * n + c];
          if (v === prev) run++;
          else { if (run >= 5) p += run - 2; run = 1; prev = v; }
        }
        if (run >= 5) p += run - 2;
      }
    }
    for (r = 0; r < n - 1; r++) for (c = 0; c < n - 1; c++) {
      var a = d[r * n + c];
      if (a === d[r * n + c + 1] && a === d[(r + 1) * n + c] && a === d[(r + 1) * n + c + 1]) p += 3;
    }
    for (var i = 0; i < d.length; i++) dark += d[i];
    p += Math.floor(Math.abs(dark * 20 - d.length * 10) / d.length) * 10;
    return p;
  }

  function toBytes(bytes) {
    if (typeof bytes === 'string') return HBBYTES.utf8(bytes);
    var out = [];
    for (var i = 0; i < (bytes ? bytes.length : 0); i++) out.push(bytes[i] & 255);
    return out;
  }

  // bytes: an array of byte values (or a text, taken as UTF-8); level 0 is L, 1 is M.
  // Gives {version, level, mask, size, dark}: dark holds size x size values, 1 for a dark module, row by row.
  function encode(bytes, level) {
    level = level === 1 ? 1 : 0;
    var data = toBytes(bytes), v = 1;
    while (v <= 40 && capacity(v, level) < data.length) v++;
    if (v > 40) throw new Error('too long');
    var g = template(v);
    placeData(g, interleave(codewords(data, v, level), v, level));
    var best = null, bestMask = 0, bestScore = Infinity;
    for (var m = 0; m < 8; m++) {
      var cand = masked(g, m, level), s = penalty(cand);
      if (s < bestScore) { best = cand; bestMask = m; bestScore = s; }
    }
    return { version: v, level: level, mask: bestMask, size: g.n, dark: best.dark };
  }

  // White square with a four-module quiet zone, dark modules in black; gives the code drawn.
  function draw(canvas, text, level) {
    var q = encode(text, level), n = q.size, scale = Math.max(2, Math.floor(330 / (n + 8)));
    var side = (n + 8) * scale;
    canvas.width = side;
    canvas.height = side;
    var g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, side, side);
    g.fillStyle = '#000';
    for (var r = 0; r < n; r++) {
      for (var c = 0; c < n; c++) {
        if (!q.dark[r * n + c]) continue;
        var start = c;
        while (c + 1 < n && q.dark[r * n + c + 1]) c++;
        g.fillRect((start + 4) * scale, (r + 4) * scale, (c - start + 1) * scale, scale);
      }
    }
    return q;
  }

  return { encode: encode, draw: draw, capacity: capacity };
})();
