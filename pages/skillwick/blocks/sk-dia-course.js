// sk-dia-course: the twelve drawings of the technical-drawing course
(function () {
  var C = SKP.C;
  // the first-angle symbol: a cone seen from the front, its end view to the right
  function angleSymbol(d, x, y, third) {
    var cx = third ? x + 12 : x + 40;
    var tx = third ? x + 28 : x;
    d.path('M' + tx + ' ' + (y - 5) + 'L' + (tx + 24) + ' ' + (y - 10) + 'L' + (tx + 24) + ' ' + (y + 10) + 'L' + tx + ' ' + (y + 5) + 'Z', 'narrow');
    d.circle(cx, y, 10, 'narrow').circle(cx, y, 5, 'narrow');
    d.line(tx - 3, y, cx + 13, y, 'centre');
    d.line(cx, y - 13, cx, y + 13, 'centre');
  }

  DIA.td_paper = function () {
    var d = SKP.sheet(340, 170, 'ISO 5457 · ISO 7200');
    // A1 split in halves: A2 | A3 over (A4 | A5 over A5)
    var x = 12, y = 22, w = 168, h = 119;
    d.rect(x, y, w, h, 'wide', '#ffffff');
    d.line(x + w / 2, y, x + w / 2, y + h, 'narrow');
    d.line(x + w / 2, y + h / 2, x + w, y + h / 2, 'narrow');
    d.line(x + w * 3 / 4, y + h / 2, x + w * 3 / 4, y + h, 'narrow');
    d.line(x + w * 3 / 4, y + h * 3 / 4, x + w, y + h * 3 / 4, 'narrow');
    d.text(x, y - 6, 'A1 = 594×841', { anchor: 'start', bold: true, size: 9 });
    d.text(x + w / 4, y + h / 2 - 2, 'A2', { bold: true, size: 14 }).text(x + w / 4, y + h / 2 + 12, '420×594', { size: 8, color: C.mut });
    d.text(x + w * 3 / 4, y + h / 4 - 1, 'A3', { bold: true, size: 12 }).text(x + w * 3 / 4, y + h / 4 + 11, '297×420', { size: 8, color: C.mut });
    d.text(x + w * 5 / 8, y + h * 3 / 4 - 1, 'A4', { bold: true, size: 11 }).text(x + w * 5 / 8, y + h * 3 / 4 + 10, '210×297', { size: 7, color: C.mut });
    d.text(x + w * 7 / 8, y + h * 5 / 8 + 3, 'A5', { bold: true, size: 9 });
    d.text(x + w * 7 / 8, y + h * 7 / 8 + 3, 'A5', { bold: true, size: 9 });
    d.text(x, 154, 'A0 = 841×1189 · each size is half the one before', { anchor: 'start', size: 8.5, color: C.mut });
    // a sheet with its borders and title block
    var sx = 200, sy = 22, sw = 128, sh = 90, bl = 9, bo = 4.5;
    d.rect(sx, sy, sw, sh, 'narrow', '#ffffff');
    d.rect(sx + bl, sy + bo, sw - bl - bo, sh - 2 * bo, 'wide');
    d.rect(sx + sw - bo - 72, sy + sh - bo - 20, 72, 20, 'wide', C.pale);
    d.line(sx + sw - bo - 72, sy + sh - bo - 10, sx + sw - bo, sy + sh - bo - 10, 'narrow');
    d.line(sx + sw - bo - 36, sy + sh - bo - 10, sx + sw - bo - 36, sy + sh - bo, 'narrow');
    d.text(sx + sw - bo - 36, sy + sh - bo - 12.5, 'Title block', { size: 7, bold: true, room: 70 });
    d.dimH(sx, sx + bl, sy + 40, '20');
    d.dimV(sy, sy + bo, sx + 64, '10');
    d.text(sx, sy + sh + 13, 'Binding edge: 20 mm border', { anchor: 'start', size: 8 });
    d.text(sx, sy + sh + 24, 'Other edges: 10 mm', { anchor: 'start', size: 8 });
    d.text(sx, sy + sh + 35, 'Title block: bottom right', { anchor: 'start', size: 8, color: C.mut });
    return d.done();
  };

  DIA.td_lines = function () {
    var d = SKP.sheet(420, 178, '');
    var rows = [
      ['Wide continuous', 'Visible edges and outlines'],
      ['Narrow continuous', 'Dimensions, extension lines, hatching'],
      ['Narrow dashed', 'Hidden edges'],
      ['Narrow long-dash dot', 'Centre lines and lines of symmetry'],
      ['Cutting plane', 'Where a section is cut'],
      ['Zigzag break', 'A part shown broken off']
    ];
    for (var i = 0; i < rows.length; i++) {
      var y = 22 + i * 27, x1 = 150, x2 = 238;
      d.text(10, y + 4, rows[i][0], { anchor: 'start', bold: true, size: 10 });
      d.text(250, y + 4, rows[i][1], { anchor: 'start', size: 9, color: C.mut });
      if (i === 0) d.line(x1, y, x2, y, 'wide');
      else if (i === 1) d.line(x1, y, x2, y, 'narrow');
      else if (i === 2) d.line(x1, y, x2, y, 'hidden');
      else if (i === 3) d.line(x1, y, x2, y, 'centre');
      else if (i === 4) {
        d.line(x1 + 10, y, x2 - 10, y, 'centre', C.ink);
        d.line(x1, y, x1 + 10, y, 'wide').line(x2 - 10, y, x2, y, 'wide');
        d.leader(x1, y, x1, y - 10, C.ink).leader(x2, y, x2, y - 10, C.ink);
      } else {
        var m = (x1 + x2) / 2;
        d.path('M' + x1 + ' ' + y + 'H' + (m - 6) + 'L' + (m - 3) + ' ' + (y - 6) + 'L' + (m + 3) + ' ' + (y + 6) + 'L' + (m + 6) + ' ' + y + 'H' + x2, 'narrow');
      }
      if (i < rows.length - 1) d.line(10, y + 13.5, 410, y + 13.5, 'narrow', C.grid);
    }
    return d.done();
  };

  DIA.td_scale = function () {
    var d = SKP.sheet(360, 150, 'ISO 5455 · the number is ALWAYS the real size');
    // one part, 60 long and 30 high, drawn at three scales
    var parts = [[24, 0.5, '1:2', 'half size'], [86, 1, '1:1', 'real size'], [178, 2, '2:1', 'twice the size']];
    var base = 104;
    parts.forEach(function (p) {
      var x = p[0], k = p[1], w = 60 * k, h = 30 * k;
      d.rect(x, base - h, w, h, 'wide', '#ffffff');
      d.circle(x + w * 0.7, base - h / 2, 6 * k, 'wide');
      d.line(x + w * 0.7 - 9 * k, base - h / 2, x + w * 0.7 + 9 * k, base - h / 2, 'centre');
      d.dimH(x, x + w, base - h - 10, '60', base - h);
      d.text(x + w / 2, base + 14, p[2], { bold: true, size: 11 });
      d.text(x + w / 2, base + 26, p[3], { size: 8.5, color: C.mut });
    });
    return d.done();
  };

  DIA.td_ortho = function () {
    var d = SKP.sheet(360, 210, 'ISO 5456-2');
    // an L-shaped block: front view, the top view below it, the left view to its right
    var fx = 34, fy = 34, W = 84, H = 50, D = 40, step = 42, low = 24;
    d.path('M' + fx + ' ' + (fy + H) + 'H' + (fx + W) + 'V' + (fy + H - low) + 'H' + (fx + step) + 'V' + fy + 'H' + fx + 'Z', 'wide', '#ffffff');
    var ty = fy + H + 24;
    d.rect(fx, ty, W, D, 'wide', '#ffffff');
    d.line(fx + step, ty, fx + step, ty + D, 'wide');
    var lx = fx + W + 30;
    d.rect(lx, fy, D, H, 'wide', '#ffffff');
    // projection lines tie the views together
    [fx, fx + step, fx + W].forEach(function (x) { d.line(x, fy + H + 3, x, ty - 3, 'narrow', C.grid); });
    [fy, fy + H].forEach(function (y) { d.line(fx + W + 3, y, lx - 3, y, 'narrow', C.grid); });
    d.text(fx + W / 2, fy - 8, 'Front view', { bold: true, size: 9 });
    d.text(fx + W / 2, ty + D + 13, 'Top view (below)', { bold: true, size: 9 });
    d.text(lx + D / 2, fy - 8, 'Left view', { bold: true, size: 9 });
    d.text(lx + D / 2, fy + H + 12, '(on the right)', { size: 8, color: C.mut });
    angleSymbol(d, 226, 44);
    d.text(226, 72, 'First-angle projection', { anchor: 'start', bold: true, size: 9 });
    d.text(226, 84, 'ISO, Europe, Israel', { anchor: 'start', size: 8, color: C.mut });
    angleSymbol(d, 226, 116, true);
    d.text(226, 144, 'Third-angle projection', { anchor: 'start', bold: true, size: 9 });
    d.text(226, 156, 'USA: top view above,', { anchor: 'start', size: 8, color: C.mut });
    d.text(226, 167, 'left view on the left', { anchor: 'start', size: 8, color: C.mut });
    return d.done();
  };

  DIA.td_hidden = function () {
    var d = SKP.sheet(360, 170, 'ISO 128-2 · ISO 128-3');
    // a block with a hole through it and a step hidden at the back
    var fx = 30, fy = 24, W = 130, H = 40, ty = 86, D = 50, hx = fx + 80, r = 11;
    d.rect(fx, fy, W, H, 'wide', '#ffffff');
    d.line(hx - r, fy, hx - r, fy + H, 'hidden').line(hx + r, fy, hx + r, fy + H, 'hidden');
    d.line(hx, fy - 8, hx, fy + H + 8, 'centre');
    d.rect(fx, ty, W, D, 'wide', '#ffffff');
    d.circle(hx, ty + D / 2, r, 'wide');
    d.line(hx - r - 8, ty + D / 2, hx + r + 8, ty + D / 2, 'centre');
    d.line(hx, ty - 8, hx, ty + D + 8, 'centre');
    // a slot in the bottom face, hidden from the front
    d.path('M' + (fx + 18) + ' ' + (fy + H) + 'V' + (fy + H - 14) + 'H' + (fx + 42) + 'V' + (fy + H), 'hidden');
    d.line(fx + 18, ty, fx + 18, ty + D, 'hidden').line(fx + 42, ty, fx + 42, ty + D, 'hidden');
    d.text(fx - 6, fy + H / 2, 'Front', { size: 8, color: C.mut, rot: -90 });
    d.text(fx - 6, ty + D / 2, 'Top', { size: 8, color: C.mut, rot: -90 });
    var lx = 200;
    d.leader(lx - 4, 36, hx + r + 2, 36);
    d.text(lx, 34, 'Hidden edge: narrow dashes', { anchor: 'start', size: 9 });
    d.text(lx, 45, 'an edge you cannot see', { anchor: 'start', size: 8, color: C.mut });
    d.leader(lx - 4, 80, hx + 2, fy + H + 5);
    d.text(lx, 78, 'Centre line: long dash, dot', { anchor: 'start', size: 9 });
    d.text(lx, 89, 'the axis of a hole', { anchor: 'start', size: 8, color: C.mut });
    d.leader(lx - 4, 120, hx + r * 0.75, ty + D / 2 + r * 0.66);
    d.text(lx, 118, 'Visible edge: wide line', { anchor: 'start', size: 9 });
    d.text(lx, 129, 'the hole seen from above', { anchor: 'start', size: 8, color: C.mut });
    return d.done();
  };

  DIA.td_iso = function () {
    var d = SKP.sheet(360, 190, 'ISO 5456-3');
    var ox = 96, oy = 158, c = 0.866, s = 0.5;
    function p(a, b, h) { return [ox + (a - b) * c, oy - (a + b) * s - h]; }
    function P(a, b, h) { var q = p(a, b, h); return q[0].toFixed(1) + ' ' + q[1].toFixed(1); }
    var L = 96, W = 52, H = 50;
    // the block: three visible faces
    d.path('M' + P(0, 0, 0) + 'L' + P(L, 0, 0) + 'L' + P(L, 0, H) + 'L' + P(0, 0, H) + 'Z', 'wide', '#ffffff');
    d.path('M' + P(0, 0, 0) + 'L' + P(0, W, 0) + 'L' + P(0, W, H) + 'L' + P(0, 0, H) + 'Z', 'wide', C.pale);
    d.path('M' + P(0, 0, H) + 'L' + P(L, 0, H) + 'L' + P(L, W, H) + 'L' + P(0, W, H) + 'Z', 'wide', '#eef3f8');
    // the three axes and the 30° angles
    var a = p(L + 22, 0, 0), b = p(0, W + 22, 0);
    d.line(ox, oy, a[0], a[1], 'centre').line(ox, oy, b[0], b[1], 'centre').line(ox, oy, ox, oy - H - 30, 'centre');
    d.line(ox - 50, oy, ox + 60, oy, 'narrow', C.mut);
    d.path('M' + (ox + 34) + ' ' + oy + 'A34 34 0 0 0 ' + (ox + 34 * c).toFixed(1) + ' ' + (oy - 34 * s).toFixed(1), 'narrow', 'none', C.dim);
    d.path('M' + (ox - 34) + ' ' + oy + 'A34 34 0 0 1 ' + (ox - 34 * c).toFixed(1) + ' ' + (oy - 34 * s).toFixed(1), 'narrow', 'none', C.dim);
    d.text(ox + 42, oy - 6, '30°', { anchor: 'start', size: 9, color: C.dim });
    d.text(ox - 42, oy - 6, '30°', { anchor: 'end', size: 9, color: C.dim });
    var rx = 206;
    d.text(rx, 30, 'Isometric sketching', { anchor: 'start', bold: true, size: 10 });
    ['1. Vertical edges stay vertical', '2. Length and depth run at 30°', '3. Measure along the axes only', '4. Parallel edges stay parallel', '5. Leave hidden edges out'].forEach(function (t, i) {
      d.text(rx, 50 + i * 16, t, { anchor: 'start', size: 8.5 });
    });
    return d.done();
  };

  DIA.td_dim = function () {
    var d = SKP.sheet(380, 210, 'ISO 129-1 · units mm');
    // a 200 × 100 plate drawn at 0.9, sizes taken from the left and bottom edges
    var k = 0.9, x0 = 56, y0 = 176, W = 200 * k, H = 100 * k;
    d.rect(x0, y0 - H, W, H, 'wide', '#ffffff');
    [50, 140].forEach(function (hx) {
      var cx = x0 + hx * k, cy = y0 - 50 * k;
      d.circle(cx, cy, 15 * k, 'wide');
      d.line(cx - 20, cy, cx + 20, cy, 'centre').line(cx, cy - 20, cx, cy + 20, 'centre');
    });
    d.dimH(x0, x0 + 50 * k, y0 - H - 12, '50', y0 - H);
    d.dimH(x0, x0 + 140 * k, y0 - H - 28, '140', y0 - H);
    d.dimH(x0, x0 + W, y0 - H - 44, '200', y0 - H);
    d.dimV(y0 - 50 * k, y0, x0 - 12, '50', x0);
    d.dimV(y0 - H, y0, x0 - 28, '100', x0);
    var hx2 = x0 + 140 * k + 15 * k * 0.7, hy2 = y0 - 50 * k + 15 * k * 0.7;
    d.leader(hx2 + 26, hy2 + 20, hx2, hy2);
    d.text(hx2 + 28, hy2 + 24, '2× ⌀30', { anchor: 'start', size: 10, color: C.dim });
    var nx = 262;
    d.text(nx, 90, 'Baseline dimensions:', { anchor: 'start', bold: true, size: 9 });
    d.text(nx, 102, 'every size starts at', { anchor: 'start', size: 8.5 });
    d.text(nx, 113, 'the same datum edge', { anchor: 'start', size: 8.5 });
    d.text(nx, 131, 'Each size shown once', { anchor: 'start', size: 8.5 });
    d.text(nx, 149, 'Sizes in mm, no unit', { anchor: 'start', size: 8.5, color: C.mut });
    d.text(x0 + 2, y0 + 14, 'Datum edges: left and bottom', { anchor: 'start', size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.td_section = function () {
    var d = SKP.sheet(380, 200, 'ISO 128-3 · ISO 128-50');
    // a block with a counterbored hole, seen from above, cut along A–A
    var x = 26, y = 40, W = 130, D = 80, cx = x + W / 2, cy = y + D / 2;
    d.rect(x, y, W, D, 'wide', '#ffffff');
    d.circle(cx, cy, 20, 'wide').circle(cx, cy, 10, 'wide');
    d.line(x - 10, cy, x + W + 10, cy, 'centre', C.ink);
    d.line(x - 14, cy, x - 4, cy, 'wide').line(x + W + 4, cy, x + W + 14, cy, 'wide');
    d.leader(x - 9, cy, x - 9, cy - 16, C.ink).leader(x + W + 9, cy, x + W + 9, cy - 16, C.ink);
    d.text(x - 9, cy - 20, 'A', { bold: true, size: 11 }).text(x + W + 9, cy - 20, 'A', { bold: true, size: 11 });
    d.text(cx, y + D + 16, 'Cutting plane A–A', { size: 9 });
    // the section: hatched where solid, white where the hole runs
    var sx = 214, sy = 66, sh = 50;
    var solid = 'M' + sx + ' ' + sy + 'H' + (cx - 20 - x + sx) + 'V' + (sy + 16) + 'H' + (cx - 10 - x + sx) + 'V' + (sy + sh) + 'H' + sx + 'Z' +
      'M' + (sx + W) + ' ' + sy + 'H' + (cx + 20 - x + sx) + 'V' + (sy + 16) + 'H' + (cx + 10 - x + sx) + 'V' + (sy + sh) + 'H' + (sx + W) + 'Z';
    d.path(solid, 'wide', d.hatch);
    // the far edge of the counterbore's floor, seen through the cut hole
    d.line(cx - 10 - x + sx, sy + 16, cx + 10 - x + sx, sy + 16, 'wide');
    d.line(sx + W / 2, sy - 8, sx + W / 2, sy + sh + 8, 'centre');
    d.text(sx + W / 2, sy - 16, 'Section A–A', { bold: true, size: 11 });
    d.text(sx + W / 2, sy + sh + 20, 'Cut faces: hatching at 45°', { size: 8.5 });
    d.text(sx + W / 2, sy + sh + 32, 'The hole stays white', { size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.td_tol = function () {
    var d = SKP.sheet(380, 190, 'ISO 2768-1 · ISO 286 · ISO 21920-1');
    // the general-tolerance table for class m
    var tx = 12, ty = 22, rows = [['0.5 – 6', '± 0.1'], ['6 – 30', '± 0.2'], ['30 – 120', '± 0.3'], ['120 – 400', '± 0.5'], ['400 – 1000', '± 0.8']];
    d.text(tx, ty, 'ISO 2768-m (medium)', { anchor: 'start', bold: true, size: 9 });
    d.rect(tx, ty + 6, 130, 16 * (rows.length + 1), 'narrow', '#ffffff');
    d.line(tx + 74, ty + 6, tx + 74, ty + 6 + 16 * (rows.length + 1), 'narrow');
    d.text(tx + 37, ty + 18, 'Size (mm)', { size: 8, bold: true }).text(tx + 102, ty + 18, 'Limit', { size: 8, bold: true });
    rows.forEach(function (r, i) {
      var y = ty + 6 + 16 * (i + 1);
      d.line(tx, y, tx + 130, y, 'narrow');
      d.text(tx + 37, y + 11.5, r[0], { size: 8.5 }).text(tx + 102, y + 11.5, r[1], { size: 8.5 });
    });
    d.text(tx, 150, 'Over 6 up to 30: a 20 mm size', { anchor: 'start', size: 8, color: C.mut });
    d.text(tx, 161, 'may be 19.8 to 20.2', { anchor: 'start', size: 8, color: C.mut });
    // a hole and shaft fit
    var fx = 176;
    d.text(fx, 22, 'Fit ⌀20 H7/g6', { anchor: 'start', bold: true, size: 9 });
    d.rect(fx, 34, 80, 44, 'wide', d.hatch);
    d.rect(fx + 10, 46, 60, 20, 'wide', '#ffffff');
    d.line(fx - 4, 56, fx + 84, 56, 'centre');
    d.text(fx, 92, 'Hole H7: 20.000 to 20.021', { anchor: 'start', size: 8 });
    d.text(fx, 103, 'Shaft g6: 19.980 to 19.993', { anchor: 'start', size: 8 });
    d.text(fx, 114, 'Always a small gap: clearance fit', { anchor: 'start', size: 8, color: C.mut });
    // a size with its own limits and the surface-texture mark
    d.text(fx, 136, '40 ±0.05 → 39.95 to 40.05', { anchor: 'start', size: 8.5, color: C.dim });
    // surface texture: the tick stands on the surface; the bar says material is removed
    var sx = 300, sy = 166;
    d.line(sx - 34, sy, sx + 26, sy, 'wide');
    d.path('M' + (sx - 6) + ' ' + (sy - 10.4) + 'L' + sx + ' ' + sy + 'L' + (sx + 12) + ' ' + (sy - 20.8) + 'H' + (sx + 46), 'narrow');
    d.line(sx - 6, sy - 10.4, sx + 6, sy - 10.4, 'narrow');
    d.text(sx + 15, sy - 11, 'Ra 3.2', { anchor: 'start', size: 8.5 });
    d.text(sx - 36, sy + 3, 'Surface', { anchor: 'end', size: 8, color: C.mut });
    return d.done();
  };

  DIA.td_thread = function () {
    var d = SKP.sheet(380, 170, 'ISO 6410-1');
    // a hexagon head bolt M12 × 1.75, 50 long, with 30 of thread, drawn at 3:1
    var k = 3, x0 = 40, cy = 72, r = 6 * k, rm = 5.05 * k, head = 8 * k, len = 50 * k, thr = 30 * k;
    d.rect(x0, cy - 10 * k, head, 20 * k, 'wide', '#ffffff');
    d.line(x0, cy - 5 * k, x0 + head, cy - 5 * k, 'narrow').line(x0, cy + 5 * k, x0 + head, cy + 5 * k, 'narrow');
    var sx = x0 + head, ex = sx + len, ts = ex - thr;
    d.path('M' + sx + ' ' + (cy - r) + 'H' + (ex - 3) + 'L' + ex + ' ' + (cy - r + 3) + 'V' + (cy + r - 3) + 'L' + (ex - 3) + ' ' + (cy + r) + 'H' + sx, 'wide', '#ffffff');
    d.line(ts, cy - rm, ex, cy - rm, 'narrow').line(ts, cy + rm, ex, cy + rm, 'narrow');
    d.line(ts, cy - r, ts, cy + r, 'wide');
    d.line(x0 - 8, cy, ex + 10, cy, 'centre');
    d.dimH(sx, ex, cy - r - 18, '50', cy - r);
    d.dimH(ts, ex, cy + r + 14, '30', cy + r);
    // the end view: wide circle for the outside, three quarters of a narrow one for the root
    var vx = 318;
    d.circle(vx, cy, r, 'wide', '#ffffff');
    d.path('M' + (vx + rm) + ' ' + cy + 'A' + rm + ' ' + rm + ' 0 1 1 ' + vx + ' ' + (cy - rm), 'narrow');
    d.line(vx - r - 6, cy, vx + r + 6, cy, 'centre').line(vx, cy - r - 6, vx, cy + r + 6, 'centre');
    d.text(x0, 134, 'M12×1.75 — 50', { anchor: 'start', bold: true, size: 11, color: C.dim });
    d.text(x0, 148, 'M12: outside ⌀ 12 mm · 1.75: pitch · 50: length', { anchor: 'start', size: 8, color: C.mut });
    d.text(ts - 4, cy - r - 30, 'Thread end: wide line', { anchor: 'end', size: 8 });
    d.leader(ts - 3, cy - r - 27, ts, cy - r + 2);
    d.text(ex + 12, cy + r + 30, 'Root ⌀: narrow line', { anchor: 'start', size: 8 });
    d.leader(ex + 10, cy + r + 27, ex - 8, cy + rm + 1);
    d.text(vx, cy - r - 12, 'End view: ¾ circle', { size: 8 });
    return d.done();
  };

  DIA.td_asm = function () {
    var d = SKP.sheet(380, 190, 'ISO 6433 balloons · ISO 7573 parts list');
    // two plates clamped by a bolt, washer and nut, cut through the middle
    var x = 30, y = 60, W = 150;
    d.rect(x, y, W, 22, 'wide', d.hatch);
    d.rect(x + 20, y + 22, W - 40, 18, 'wide', d.hatch2);
    var bx = x + W / 2, bw = 10;
    d.rect(bx - bw, y - 12, 2 * bw, 74, 'wide', '#ffffff');
    d.rect(bx - 16, y - 22, 32, 10, 'wide', '#ffffff');
    d.rect(bx - 15, y + 40, 30, 4, 'wide', '#ffffff');
    d.rect(bx - 15, y + 44, 30, 10, 'wide', '#ffffff');
    d.line(bx, y - 28, bx, y + 68, 'centre');
    // balloons: circle, number, leader ending in a dot on the part
    [[1, x + 12, y + 11, 16, 30], [2, x + 34, y + 33, 16, 130], [3, bx - 10, y - 17, 104, 20], [4, bx + 12, y + 42, 176, 120], [5, bx + 12, y + 49, 176, 146]].forEach(function (b) {
      d.line(b[3], b[4], b[1], b[2], 'narrow');
      d.circle(b[1], b[2], 1.6, 'narrow', C.ink);
      d.circle(b[3], b[4], 8, 'narrow', '#ffffff');
      d.text(b[3], b[4] + 3.5, String(b[0]), { bold: true, size: 9 });
    });
    // the parts list reads upwards from its header row
    var px = 208, pw = [22, 20, 72, 50], rows = [['5', '1', 'Hex nut M10', 'Steel 8'], ['4', '1', 'Washer 10', 'Steel'], ['3', '1', 'Hex bolt M10×50', 'Steel 8.8'],
      ['2', '1', 'Clamp plate', 'S235'], ['1', '1', 'Base plate', 'S235'], ['Item', 'Qty', 'Name', 'Material']];
    var rh = 14, py = 28;
    rows.forEach(function (r, i) {
      var yy = py + i * rh, xx = px, head = i === rows.length - 1;
      d.rect(px, yy, pw[0] + pw[1] + pw[2] + pw[3], rh, head ? 'wide' : 'narrow', head ? C.pale : '#ffffff');
      for (var c = 0; c < 4; c++) {
        if (c) d.line(xx, yy, xx, yy + rh, 'narrow');
        d.text(c < 2 ? xx + pw[c] / 2 : xx + 3, yy + 10, r[c], { anchor: c < 2 ? 'middle' : 'start', size: 7.5, bold: head });
        xx += pw[c];
      }
    });
    d.text(px, py + rows.length * rh + 14, 'Item 1 sits next to the header;', { anchor: 'start', size: 8, color: C.mut });
    d.text(px, py + rows.length * rh + 25, 'the list grows upwards', { anchor: 'start', size: 8, color: C.mut });
    return d.done();
  };

  DIA.td_cap = function () {
    var r = (typeof TD_CAP === 'object' && TD_CAP) ? TD_CAP : null;
    if (!r) return '';
    var d = SKP.sheet(420, 250, '');
    // the bracket at 1.1 drawing units per millimetre: front view on top, top view below it
    var k = 1.1, x0 = 42, fy = 34, L = r.length * k, H = r.height * k, T = r.thick * k, D = r.width * k;
    var hx = x0 + r.holeX * k, hr = r.hole / 2 * k;
    d.path('M' + x0 + ' ' + (fy + H) + 'H' + (x0 + L) + 'V' + (fy + H - T) + 'H' + (x0 + T) + 'V' + fy + 'H' + x0 + 'Z', 'wide', '#ffffff');
    d.line(hx - hr, fy + H - T, hx - hr, fy + H, 'hidden').line(hx + hr, fy + H - T, hx + hr, fy + H, 'hidden');
    d.line(hx, fy + H - T - 8, hx, fy + H + 8, 'centre');
    var ty = fy + H + 30;
    d.rect(x0, ty, L, D, 'wide', '#ffffff');
    d.line(x0 + T, ty, x0 + T, ty + D, 'wide');
    d.circle(hx, ty + D / 2, hr, 'wide');
    d.line(hx - hr - 7, ty + D / 2, hx + hr + 7, ty + D / 2, 'centre').line(hx, ty - 7, hx, ty + D + 7, 'centre');
    d.dimH(x0, x0 + L, fy - 12, String(r.length), fy + H - T);
    d.dimV(fy, fy + H, x0 - 12, String(r.height), x0);
    d.dimV(fy + H - T, fy + H, x0 + L + 12, String(r.thick), x0 + L);
    d.dimH(x0, hx, ty + D + 14, String(r.holeX), ty + D);
    d.dimV(ty, ty + D, x0 - 12, String(r.width), x0);
    d.leader(hx + 34, ty - 12, hx + hr * 0.72, ty + D / 2 - hr * 0.72);
    d.text(hx + 36, ty - 14, r.holeLabel, { anchor: 'start', size: 9, color: C.dim });
    // the title block: part, material, scale and sheet beside the projection symbol, tolerance, number
    var bx = 246, by = 160, bw = 168, rh = 16, cw = 54;
    d.rect(bx, by, bw, rh * 5, 'wide', '#ffffff');
    for (var i = 1; i < 5; i++) d.line(bx, by + i * rh, i === 2 ? bx + 2 * cw : bx + bw, by + i * rh, 'narrow');
    d.line(bx + 2 * cw, by + rh, bx + 2 * cw, by + 3 * rh, 'narrow');
    d.line(bx + cw, by + 2 * rh, bx + cw, by + 3 * rh, 'narrow');
    d.text(bx + 5, by + 11.5, r.part, { anchor: 'start', size: 9.5, bold: true });
    d.text(bx + 5, by + rh + 11.5, r.material, { anchor: 'start', size: 8.5 });
    d.text(bx + 4, by + 2 * rh + 11.5, r.scale, { anchor: 'start', size: 8 });
    d.text(bx + cw + 4, by + 2 * rh + 11.5, r.sheet, { anchor: 'start', size: 8 });
    d.text(bx + 5, by + 3 * rh + 11.5, r.tolerance, { anchor: 'start', size: 8.5 });
    d.text(bx + 5, by + 4 * rh + 11.5, r.number, { anchor: 'start', size: 8.5 });
    angleSymbol(d, bx + 2 * cw + 3, by + 2 * rh);
    return d.done();
  };
})();
