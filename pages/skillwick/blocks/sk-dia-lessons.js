// sk-dia-lessons: the drawings of the academy lessons outside the drawing course
(function () {
  var C = SKP.C;
  // a row of flow boxes joined by arrows; each item is [title, line, fill]
  function flow(d, items, x, y, bw, bh, gap) {
    items.forEach(function (it, i) {
      var bx = x + i * (bw + gap);
      d.box(bx, y, bw, bh, it[2] || '#ffffff');
      d.text(bx + bw / 2, y + bh / 2 - (it[1] ? 2 : -3), it[0], { bold: true, size: 9, room: bw - 6 });
      if (it[1]) d.text(bx + bw / 2, y + bh / 2 + 10, it[1], { size: 7.5, color: C.mut, room: bw - 6 });
      if (i < items.length - 1) d.arrow(bx + bw + 1, y + bh / 2, bx + bw + gap - 1, y + bh / 2);
    });
  }
  function money(v) {
    var s;
    try { s = Number(v).toLocaleString(); } catch (e) { s = String(v); }
    return s + ' ₪';
  }

  DIA.types = function () {
    var d = SKP.sheet(420, 175, 'Plan · Elevation · Section');
    // plan: walls seen from above, a door swing and a window
    var px = 20, py = 26, pw = 110, ph = 90;
    d.rect(px, py, pw, ph, 'wide', '#ffffff').rect(px + 5, py + 5, pw - 10, ph - 10, 'narrow');
    d.rect(px + 60, py + ph - 5, 26, 5, 'narrow', C.paper);
    d.path('M' + (px + 60) + ' ' + (py + ph - 5) + 'V' + (py + ph - 31) + 'A26 26 0 0 1 ' + (px + 86) + ' ' + (py + ph - 5), 'narrow');
    d.rect(px, py + 30, 5, 30, 'narrow', '#ffffff').line(px + 2.5, py + 30, px + 2.5, py + 60, 'narrow');
    d.text(px + pw / 2, py + ph + 24, 'Plan', { bold: true });
    d.text(px + pw / 2, py + ph + 36, 'seen from above', { size: 8, color: C.mut });
    // elevation: the outside of a wall with its roof, door and window
    var ex = 155, ey = 56, ew = 110, eh = 60;
    d.path('M' + ex + ' ' + ey + 'L' + (ex + ew / 2) + ' ' + (ey - 30) + 'L' + (ex + ew) + ' ' + ey, 'wide');
    d.rect(ex, ey, ew, eh, 'wide', '#ffffff');
    d.rect(ex + 18, ey + 24, 22, 36, 'wide', C.pale).rect(ex + 62, ey + 16, 30, 22, 'wide', C.pale);
    d.line(ex + 77, ey + 16, ex + 77, ey + 38, 'narrow');
    d.text(ex + ew / 2, py + ph + 24, 'Elevation', { bold: true });
    d.text(ex + ew / 2, py + ph + 36, 'seen from the side', { size: 8, color: C.mut });
    // section: the building cut through, cut walls and slab hatched
    var sx = 290, sy = 56, sw = 110, sh = 60;
    d.path('M' + (sx - 6) + ' ' + (sy + 2) + 'L' + (sx + sw / 2) + ' ' + (sy - 30) + 'L' + (sx + sw + 6) + ' ' + (sy + 2), 'wide');
    d.rect(sx, sy, 8, sh, 'wide', d.hatch).rect(sx + sw - 8, sy, 8, sh, 'wide', d.hatch);
    d.rect(sx - 6, sy + sh, sw + 12, 8, 'wide', d.hatch);
    d.dimV(sy, sy + sh, sx + 22, '2.70', sx + 8);
    d.text(sx + sw / 2, py + ph + 24, 'Section', { bold: true });
    d.text(sx + sw / 2, py + ph + 36, 'cut straight through', { size: 8, color: C.mut });
    return d.done();
  };

  DIA.scale = function () {
    var d = SKP.sheet(380, 150, 'ISO 5455');
    // a 1:50 scale bar: 1 m real is 20 mm on paper, drawn here 40 units per metre
    var x0 = 30, y = 50, u = 40;
    for (var m = 0; m < 5; m++) d.rect(x0 + m * u, y, u, 8, 'narrow', m % 2 ? '#ffffff' : C.ink);
    for (var t = 0; t <= 5; t++) d.text(x0 + t * u, y - 6, t ? t + ' m' : '0', { size: 9 });
    d.text(x0, y + 24, 'Scale 1:50', { anchor: 'start', bold: true, size: 10 });
    d.text(x0, y + 37, '1 cm on paper = 50 cm on site', { anchor: 'start', size: 9 });
    d.text(x0, y + 50, '1 m on site = 2 cm on paper', { anchor: 'start', size: 9, color: C.mut });
    // a worked reading: a wall measured on the print
    var wx = 260, wy = 46;
    d.rect(wx, wy, 72, 10, 'wide', d.hatch);
    d.dimH(wx, wx + 72, wy + 26, '7.2 cm', wy + 10);
    d.text(wx + 36, wy + 50, '7.2 × 50 = 360 cm', { bold: true, size: 9 });
    d.text(wx + 36, wy + 63, '= 3.60 m on site', { size: 9, color: C.dim });
    return d.done();
  };

  DIA.tape = function () {
    var d = SKP.sheet(380, 150, 'Metric tape');
    // the blade from its hook to 7 cm, 45 units per centimetre
    var x0 = 36, y = 36, u = 45, bh = 30;
    d.rect(x0, y, 7.4 * u, bh, 'narrow', '#f4d35e');
    d.path('M' + x0 + ' ' + (y - 8) + 'V' + (y + bh + 2) + 'H' + (x0 + 4), 'wide');
    for (var mm = 1; mm <= 73; mm++) {
      var x = x0 + mm * u / 10, len = mm % 10 === 0 ? 14 : mm % 5 === 0 ? 9 : 5;
      d.line(x, y, x, y + len, 'narrow');
      if (mm % 10 === 0) d.text(x, y + bh - 3, String(mm / 10), { size: 9, bold: true });
    }
    var rx = x0 + 5.3 * u;
    d.line(rx, y - 10, rx, y + bh + 8, 'narrow', C.red);
    d.text(rx, y - 13, '53 mm = 5.3 cm', { size: 9, bold: true, color: C.red });
    d.text(x0 + 2, y + bh + 20, 'Each small mark is 1 mm; the long ones are centimetres', { anchor: 'start', size: 8.5 });
    d.text(x0 + 2, y + bh + 38, 'Bent-hook rule: the hook slides by its own thickness.', { anchor: 'start', size: 8.5, bold: true });
    d.text(x0 + 2, y + bh + 50, 'Hooked on an edge it pulls out; pushed on a wall it goes in.', { anchor: 'start', size: 8.5 });
    d.text(x0 + 2, y + bh + 62, 'Never bend it back: every reading would be wrong.', { anchor: 'start', size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.tri = function () {
    var d = SKP.sheet(360, 200, '3-4-5 rule');
    // legs of 80 and 60 cm and the 100 cm diagonal, 1.5 units per centimetre
    var x0 = 40, y0 = 160, a = 120, b = 90;
    d.path('M' + x0 + ' ' + y0 + 'H' + (x0 + a) + 'L' + x0 + ' ' + (y0 - b) + 'Z', 'wide', '#ffffff');
    d.path('M' + (x0 + 12) + ' ' + y0 + 'V' + (y0 - 12) + 'H' + x0, 'narrow');
    d.dimH(x0, x0 + a, y0 + 14, '80 cm', y0);
    d.dimV(y0 - b, y0, x0 - 14, '60 cm', x0);
    d.text(x0 + a / 2 + 18, y0 - b / 2 - 12, '100 cm', { bold: true, size: 10, color: C.dim, rot: -36.87 });
    d.text(x0 + 16, y0 - 16, '90°', { anchor: 'start', size: 9 });
    var rx = 200;
    d.text(rx, 46, '3² + 4² = 5²', { anchor: 'start', bold: true, size: 13 });
    d.text(rx, 64, '9 + 16 = 25', { anchor: 'start', size: 10 });
    d.text(rx, 88, 'Mark 80 on one line, 60 on the other:', { anchor: 'start', size: 8.5 });
    d.text(rx, 100, 'the corner is square when', { anchor: 'start', size: 8.5 });
    d.text(rx, 112, 'the diagonal reads 100', { anchor: 'start', size: 8.5 });
    d.text(rx, 132, 'Bigger: 0.9 – 1.2 – 1.5 m', { anchor: 'start', size: 8.5, color: C.mut });
    d.text(rx, 144, 'or 1.8 – 2.4 – 3.0 m', { anchor: 'start', size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.hier = function () {
    var d = SKP.sheet(380, 190, 'NIOSH hierarchy of controls');
    var bars = [['Remove the hazard', '#2f9e6b', 300], ['Swap for something safer', '#7cb342', 260], ['Engineering: guards, extraction', '#e0b000', 220],
      ['Rules, training, signs', '#ef8a17', 180], ['PPE (gear)', '#c0392b', 140]];
    var cx = 214, y = 14, bh = 28;
    bars.forEach(function (b, i) {
      var yy = y + i * (bh + 4);
      d.raw('<rect x="' + (cx - b[2] / 2) + '" y="' + yy + '" width="' + b[2] + '" height="' + bh + '" rx="3" fill="' + b[1] + '"/>');
      d.text(cx, yy + bh / 2 + 3.5, b[0], { bold: true, size: 9.5, color: i === 2 ? C.ink : '#ffffff' });
    });
    d.text(30, 30, 'BEST', { bold: true, size: 10, color: '#2f9e6b' });
    d.text(30, 150, 'LAST', { bold: true, size: 10, color: C.red });
    d.arrow(30, 38, 30, 138);
    return d.done();
  };

  DIA.five = function () {
    var d = SKP.sheet(380, 120, '5S');
    var steps = [['Sort', 'Seiri'], ['Set in order', 'Seiton'], ['Shine', 'Seiso'], ['Standardize', 'Seiketsu'], ['Sustain', 'Shitsuke']];
    steps.forEach(function (s, i) {
      var x = 42 + i * 74, y = 36;
      d.circle(x, y, 16, 'wide', i % 2 ? C.pale : '#ffffff');
      d.text(x, y + 5, String(i + 1), { bold: true, size: 14 });
      d.text(x, y + 33, s[0], { bold: true, size: 9 });
      d.text(x, y + 45, s[1], { italic: true, size: 8.5, color: C.mut });
      if (i < steps.length - 1) d.arrow(x + 18, y, x + 56, y);
    });
    return d.done();
  };

  DIA.math = function () {
    var d = SKP.sheet(400, 170, 'Area · Volume · Waste');
    // area: a 4 × 3 m floor drawn 20 units per metre
    var x = 20, y = 34;
    d.rect(x, y, 80, 60, 'wide', '#ffffff');
    d.dimH(x, x + 80, y - 10, '4 m', y);
    d.dimV(y, y + 60, x + 92, '3 m', x + 80);
    d.text(x + 40, y + 34, '12 m²', { bold: true, size: 11 });
    d.text(x, 118, 'Area = 4 × 3 = 12 m²', { anchor: 'start', size: 9 });
    // volume: the same floor as a 10 cm slab
    var vx = 156, vy = 62, sl = 'M' + vx + ' ' + vy + 'H' + (vx + 80) + 'L' + (vx + 116) + ' ' + (vy - 30) + 'H' + (vx + 36) + 'Z';
    d.path('M' + vx + ' ' + vy + 'V' + (vy + 10) + 'H' + (vx + 80) + 'L' + (vx + 116) + ' ' + (vy - 20) + 'V' + (vy - 30), 'wide', C.pale);
    d.path(sl, 'wide', '#eef3f8');
    d.line(vx + 80, vy, vx + 80, vy + 10, 'wide');
    d.dimV(vy, vy + 10, vx - 8, '10 cm', vx);
    d.text(vx, 104, 'Volume = 12 m² × 0.10 m', { anchor: 'start', size: 9 });
    d.text(vx, 118, '= 1.2 m³ of concrete', { anchor: 'start', size: 9, bold: true });
    // waste on top of the net amount
    var wx = 296;
    d.rect(wx, 40, 60, 40, 'wide', '#ffffff').rect(wx + 60, 40, 6, 40, 'narrow', '#f4c7c3');
    d.text(wx + 30, 64, '12 m²', { size: 9 });
    d.text(wx + 72, 36, '+10%', { anchor: 'start', size: 8.5, color: C.red });
    d.text(wx, 104, '12 + 10% =', { anchor: 'start', size: 9 });
    d.text(wx, 118, '13.2 m² to order', { anchor: 'start', size: 9, bold: true });
    d.text(20, 146, 'Cut tiles, breakage and offcuts: order 10% more', { anchor: 'start', size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.plan = function () {
    var d = SKP.sheet(420, 210, 'Floor plan');
    // two rooms, outer walls thick, one inner wall, a door each and windows
    var x = 20, y = 24, W = 240, H = 150, t = 8;
    d.raw('<path d="M' + x + ' ' + y + 'h' + W + 'v' + H + 'h-' + W + 'z M' + (x + t) + ' ' + (y + t) + 'v' + (H - 2 * t) + 'h' + (W - 2 * t) + 'v-' + (H - 2 * t) + 'z" fill="' + C.ink + '" fill-rule="evenodd"/>');
    d.rect(x + 140, y + t, 4, H - 2 * t, 'narrow', C.ink);
    // windows: a gap in the wall with two thin lines
    [[x + 40, y, 50, t], [x + 170, y, 44, t], [x + 40, y + H - t, 50, t]].forEach(function (w) {
      d.rect(w[0], w[1], w[2], w[3], 'narrow', '#ffffff').line(w[0], w[1] + w[3] / 2, w[0] + w[2], w[1] + w[3] / 2, 'narrow');
    });
    // doors: an opening and its swing
    d.rect(x + 180, y + H - t, 30, t, 'narrow', C.paper);
    d.path('M' + (x + 180) + ' ' + (y + H - t) + 'V' + (y + H - t - 30) + 'A30 30 0 0 1 ' + (x + 210) + ' ' + (y + H - t), 'narrow');
    d.rect(x + 140, y + 90, 4, 26, 'narrow', '#ffffff');
    d.path('M' + (x + 144) + ' ' + (y + 90) + 'H' + (x + 170) + 'A26 26 0 0 1 ' + (x + 144) + ' ' + (y + 116), 'narrow');
    // a socket and a ceiling light in each room
    d.circle(x + 20, y + 110, 4, 'narrow', '#ffffff').line(x + 16, y + 110, x + 24, y + 110, 'narrow');
    d.circle(x + 70, y + 60, 5, 'narrow', '#ffffff').line(x + 66.5, y + 56.5, x + 73.5, y + 63.5, 'narrow').line(x + 73.5, y + 56.5, x + 66.5, y + 63.5, 'narrow');
    d.circle(x + 192, y + 60, 5, 'narrow', '#ffffff').line(x + 188.5, y + 56.5, x + 195.5, y + 63.5, 'narrow').line(x + 195.5, y + 56.5, x + 188.5, y + 63.5, 'narrow');
    d.text(x + 70, y + 88, 'Living room', { size: 9, bold: true }).text(x + 70, y + 100, '4.0 × 3.5 m', { size: 8, color: C.mut });
    d.text(x + 192, y + 88, 'Bedroom', { size: 9, bold: true }).text(x + 192, y + 100, '3.0 × 3.5 m', { size: 8, color: C.mut });
    d.dimH(x, x + W, y + H + 14, '7.00 m', y + H);
    // north arrow
    d.path('M' + (x + W - 18) + ' ' + (y + 46) + 'L' + (x + W - 24) + ' ' + (y + 60) + 'L' + (x + W - 18) + ' ' + (y + 56) + 'L' + (x + W - 12) + ' ' + (y + 60) + 'Z', 'narrow', C.ink);
    d.text(x + W - 18, y + 42, 'N', { bold: true, size: 9 });
    // the legend
    var lx = 290, ly = 30, rows = ['Wall', 'Window', 'Door and its swing', 'Socket', 'Ceiling light', 'North arrow'];
    d.text(lx, ly - 6, 'Legend', { anchor: 'start', bold: true, size: 10 });
    rows.forEach(function (r, i) {
      var yy = ly + 8 + i * 24;
      if (i === 0) d.rect(lx, yy - 4, 24, 8, 'narrow', C.ink);
      else if (i === 1) d.rect(lx, yy - 4, 24, 8, 'narrow', '#ffffff').line(lx, yy, lx + 24, yy, 'narrow');
      else if (i === 2) d.path('M' + lx + ' ' + (yy + 6) + 'V' + (yy - 10) + 'A16 16 0 0 1 ' + (lx + 16) + ' ' + (yy + 6), 'narrow');
      else if (i === 3) d.circle(lx + 12, yy, 4, 'narrow', '#ffffff').line(lx + 8, yy, lx + 16, yy, 'narrow');
      else if (i === 4) d.circle(lx + 12, yy, 5, 'narrow', '#ffffff').line(lx + 8.5, yy - 3.5, lx + 15.5, yy + 3.5, 'narrow').line(lx + 15.5, yy - 3.5, lx + 8.5, yy + 3.5, 'narrow');
      else d.path('M' + (lx + 12) + ' ' + (yy - 8) + 'L' + (lx + 6) + ' ' + (yy + 6) + 'L' + (lx + 12) + ' ' + (yy + 2) + 'L' + (lx + 18) + ' ' + (yy + 6) + 'Z', 'narrow', C.ink);
      d.text(lx + 32, yy + 3.5, r, { anchor: 'start', size: 9 });
    });
    return d.done();
  };

  DIA.dims = function () {
    var d = SKP.sheet(400, 190, 'Chain dimensions · levels (mm / m)');
    // a wall in plan with two openings: chained sizes add up to the overall one
    var x0 = 30, y = 40, k = 0.06, segs = [1200, 900, 2400];
    d.rect(x0, y, 4500 * k, 10, 'wide', d.hatch);
    var x = x0;
    segs.forEach(function (s, i) {
      d.dimH(x, x + s * k, y + 26, String(s), y + 10);
      x += s * k;
      if (i === 0) d.rect(x0 + 1200 * k, y, 900 * k, 10, 'wide', '#ffffff');
    });
    d.dimH(x0, x0 + 4500 * k, y + 48, '4500', y + 10);
    d.text(x0, y + 68, '1200 + 900 + 2400 = 4500 mm', { anchor: 'start', size: 9, bold: true });
    // level marks in metres from the ground floor
    var lx = 40, levels = [['+2.90', 'First floor', 120], ['±0.00', 'Ground floor', 142], ['−0.45', 'Garden', 162]];
    levels.forEach(function (l) {
      d.line(lx, l[2], lx + 150, l[2], 'narrow');
      d.path('M' + (lx + 160) + ' ' + l[2] + 'l-5 -8h10z', 'narrow', C.ink);
      d.text(lx + 170, l[2] + 3.5, l[0], { anchor: 'start', bold: true, size: 9, color: C.dim });
      d.text(lx + 208, l[2] + 3.5, l[1], { anchor: 'start', size: 8.5, color: C.mut });
    });
    d.text(318, 22, 'Plans: mm', { anchor: 'start', size: 9 });
    d.text(318, 34, 'Levels: m', { anchor: 'start', size: 9 });
    return d.done();
  };

  DIA.conc = function () {
    var d = SKP.sheet(400, 190, 'EN 206 · ASTM C143');
    // the slump cone (300 mm) and what each class looks like after lifting it; 0.35 units per mm
    var k = 0.35, base = 146;
    function cone(x, h, top, bot, kind, fill) {
      d.path('M' + (x - bot / 2) + ' ' + base + 'L' + (x - top / 2) + ' ' + (base - h) + 'H' + (x + top / 2) + 'L' + (x + bot / 2) + ' ' + base + 'Z', kind, fill);
    }
    cone(44, 300 * k, 100 * k, 200 * k, 'hidden', 'none');
    d.text(44, base + 14, 'Cone', { bold: true, size: 8.5 }).text(44, base + 25, '300 mm', { size: 8, color: C.mut });
    var cls = [['S1', 'stiff', '10–40 mm', 25], ['S2', 'plastic', '50–90 mm', 70], ['S3', 'soft', '100–150 mm', 125], ['S4', 'very soft', '160–210 mm', 185], ['S5', 'very fluid', '≥ 220 mm', 235]];
    cls.forEach(function (c, i) {
      var x = 112 + i * 62, h = (300 - c[3]) * k, spread = 70 + c[3] * 0.22;
      cone(x, h, Math.max(12, 34 - c[3] * 0.1), Math.min(60, spread * k * 2.2), 'wide', '#d9d4c7');
      d.text(x, base - h - 8, c[0], { bold: true, size: 10 });
      d.text(x, base + 14, c[1], { size: 8.5 }).text(x, base + 25, c[2], { size: 8, color: C.mut });
    });
    d.line(12, base, 392, base, 'narrow');
    return d.done();
  };

  DIA.mort = function () {
    var d = SKP.sheet(400, 170, 'ASTM C270 · EN 998-2');
    // strength at 28 days as bar heights, with the mix by volume (cement : lime : sand)
    var types = [['Type M', 17.2, '1 : ¼ : 3¾', '≈ M20'], ['Type S', 12.4, '1 : ½ : 4½', '≈ M10'], ['Type N', 5.2, '1 : 1 : 6', '≈ M5'], ['Type O', 2.4, '1 : 2 : 9', '≈ M2.5']];
    var base = 112, k = 4.4, x0 = 40;
    d.line(x0 - 10, base, 380, base, 'narrow');
    types.forEach(function (t, i) {
      var x = x0 + i * 86, h = t[1] * k;
      d.rect(x, base - h, 44, h, 'wide', i < 2 ? '#9aa0a6' : '#c9c4b8');
      d.text(x + 22, base - h - 5, t[1] + ' MPa', { size: 8.5, bold: true, color: C.dim });
      d.text(x + 22, base + 13, t[0], { bold: true, size: 9 });
      d.text(x + 22, base + 25, t[2], { size: 8.5 });
      d.text(x + 22, base + 37, t[3], { size: 8, color: C.mut });
    });
    d.text(378, 20, 'Stronger is not always better:', { anchor: 'end', size: 8.5 });
    d.text(378, 31, 'mortar should be weaker than the units', { anchor: 'end', size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.heat = function () {
    var d = SKP.sheet(420, 200, 'NIOSH heat guidance');
    flow(d, [['Heat cramps', 'painful muscles', '#fff4d6'], ['Heat exhaustion', 'heavy sweat, dizzy, weak', '#ffe0b8'], ['Heat stroke', 'confused, hot skin, collapse', '#f8c4bd']], 14, 24, 112, 40, 22);
    d.box(14, 82, 380, 30, '#c0392b', '#c0392b');
    d.text(204, 101, 'Heat stroke: call 101 now and cool the person with water', { bold: true, size: 9.5, color: '#ffffff' });
    d.arrow(338, 65, 338, 81);
    var rules = ['Drink a cup of water every 15–20 minutes, before you feel thirsty', 'New to the heat? Build up over 1–2 weeks (acclimatise)',
      'Rest in the shade; do the heavy work early in the morning', 'Watch your partner: people with heat stroke do not notice it'];
    rules.forEach(function (r, i) { d.text(20, 132 + i * 14, '• ' + r, { anchor: 'start', size: 8.5 }); });
    return d.done();
  };

  DIA.price = function () {
    var d = SKP.sheet(420, 170, 'Example numbers');
    var parts = [['Materials', 2400, '#9aa0a6'], ['Labour', 3200, '#2563a8'], ['Travel & tools', 400, '#7cb342'], ['Profit', 900, '#c9a227']];
    var net = parts.reduce(function (s, p) { return s + p[1]; }, 0), vat = Math.round(net * 0.18), total = net + vat;
    parts.push(['VAT 18%', vat, '#c0392b']);
    var x0 = 16, y = 58, W = 388, x = x0;
    parts.forEach(function (p, i) {
      var w = p[1] / total * W, mid = x + w / 2, up = i % 2 === 0;
      d.raw('<rect x="' + x.toFixed(2) + '" y="' + y + '" width="' + w.toFixed(2) + '" height="26" fill="' + p[2] + '" stroke="#ffffff" stroke-width="1"/>');
      d.line(mid, up ? y - 2 : y + 28, mid, up ? y - 10 : y + 36, 'narrow');
      d.text(mid, up ? y - 24 : y + 47, p[0], { size: 8.5, bold: true });
      d.text(mid, up ? y - 13 : y + 58, money(p[1]), { size: 8.5, color: C.mut });
      x += w;
    });
    // amounts stand apart from the words, so the words translate whatever the number grouping
    d.text(x0, 128, 'Total for the client', { anchor: 'start', size: 9 });
    d.text(x0, 146, money(total), { anchor: 'start', bold: true, size: 14 });
    d.text(404, 128, 'Price before VAT', { anchor: 'end', size: 8.5, color: C.mut });
    d.text(404, 142, money(net), { anchor: 'end', size: 9, bold: true, color: C.mut });
    return d.done();
  };

  DIA.openbiz = function () {
    var d = SKP.sheet(420, 150, 'gov.il');
    var boxes = [['VAT office', 'exempt or licensed dealer'], ['Income tax', 'open a tax file'], ['National Insurance', 'register as self-employed']];
    boxes.forEach(function (b, i) {
      var x = 14 + i * 134;
      d.box(x, 40, 122, 52, i === 0 ? '#eef3f8' : '#ffffff');
      d.text(x + 61, 60, b[0], { bold: true, size: 10 });
      d.text(x + 61, 76, b[1], { size: 8, color: C.mut });
    });
    d.text(210, 24, 'Three separate registrations: do all three', { bold: true, size: 10 });
    d.text(14, 114, 'Exempt dealer ceiling 2026: 122,833 ₪ a year', { anchor: 'start', size: 8.5 });
    d.text(14, 128, 'Invoices over 5,000 ₪ before VAT to businesses: allocation number (from June 2026)', { anchor: 'start', size: 8.5, color: C.mut });
    return d.done();
  };

  DIA.clients = function () {
    var d = SKP.sheet(420, 140, 'Trade marketing basics');
    flow(d, [['Be found', 'maps, WhatsApp'], ['Answer fast', 'same day'], ['Clear quote', 'in writing'], ['Great job', 'clean, on time'], ['Review', 'ask for it']], 10, 36, 70, 46, 12.5);
    d.text(210, 110, 'Every happy client brings the next one', { size: 9, color: C.mut });
    return d.done();
  };

  DIA.stonehist = function () {
    var d = SKP.sheet(400, 170, 'Ashlar bonding');
    // alternate courses: stretchers along the face, headers end-on into the wall
    var x0 = 20, y0 = 24, cw = 240, ch = 20, rows = 5;
    for (var r = 0; r < rows; r++) {
      var y = y0 + r * ch, header = r % 2 === 1, unit = header ? 24 : 48, off = header ? 12 : (r % 4 === 0 ? 0 : 24);
      d.rect(x0, y, cw, ch, 'wide', header ? '#e6dccb' : '#d9cdb6');
      for (var x = x0 - off + unit; x < x0 + cw; x += unit) if (x > x0) d.line(x, y, x, y + ch, 'wide');
    }
    d.leader(292, 44, 262, 34, C.ink);
    d.text(296, 47, 'Stretcher: long face out', { anchor: 'start', size: 8.5 });
    d.leader(292, 64, 262, 54, C.ink);
    d.text(296, 67, 'Header: end out, ties', { anchor: 'start', size: 8.5 });
    d.text(296, 78, 'the wall through', { anchor: 'start', size: 8.5 });
    d.text(296, 100, 'One row = one course', { anchor: 'start', size: 8.5 });
    d.text(20, 142, 'No joint runs straight up through two courses', { anchor: 'start', size: 9, bold: true });
    return d.done();
  };

  DIA.std = function () {
    var d = SKP.sheet(420, 130, 'Standards');
    var boxes = [['World', 'ISO · IEC'], ['Europe', 'EN · CE mark'], ['USA', 'ASTM · ANSI · UL'], ['Israel', 'SI · Standard Mark']];
    boxes.forEach(function (b, i) {
      var x = 12 + i * 101;
      d.box(x, 30, 92, 50, i === 3 ? '#eef3f8' : '#ffffff');
      d.text(x + 46, 50, b[0], { bold: true, size: 10 });
      d.text(x + 46, 66, b[1], { size: 8.5, color: C.dim });
    });
    d.text(12, 104, 'Check the mark and the standard number on the product', { anchor: 'start', size: 8.5, color: C.mut });
    return d.done();
  };
})();
