// Content checks of the academy's lesson tables: the lesson table, languages, counts, the facts the lessons
// teach, and the final project's answers against the bracket drawing's record.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const DATA = path.resolve(__dirname, '../../../pages/skillwick/data');
const read = (f) => JSON.parse(fs.readFileSync(path.join(DATA, f), 'utf8'));

// M, id, English title, track (position), level, sections, questions, numeric, pick, diagram
const TABLE = [
  ['blue', 'Reading drawings', 'f', 1, 1, 4, 4, 0, 2, 'types'],
  ['scale', 'Scale', 'f', 2, 1, 2, 4, 2, 0, 'scale'],
  ['tape', 'Measuring well', 'f', 3, 2, 3, 4, 2, 0, 'tape'],
  ['square', 'Square corners', 'f', 4, 2, 2, 4, 2, 0, 'tri'],
  ['math', 'Trade math', 'f', 5, 3, 4, 4, 2, 0, 'math'],
  ['safe', 'Job-site safety', 's', 1, 1, 4, 4, 1, 1, 'hier'],
  ['std', 'Standards and marks', 's', 3, 3, 2, 4, 0, 1, 'std'],
  ['jp', 'Japanese craft: 5S', 'c', 1, 1, 3, 4, 0, 1, 'five'],
  ['conc', 'Concrete types and standards', 'm', 1, 1, 4, 4, 1, 1, 'conc'],
  ['mort', 'Mortar types', 'm', 2, 2, 3, 4, 1, 1, 'mort'],
  ['plan', 'Reading a floor plan', 'd', 1, 1, 3, 4, 0, 1, 'plan'],
  ['dims', 'Dimensions and levels', 'd', 2, 2, 3, 4, 2, 0, 'dims'],
  ['sheet', 'Sheets, lines and title block', 'd', 3, 3, 3, 4, 2, 0, 'td_lines'],
  ['stonehist', 'Stone building through history', 'c', 2, 2, 5, 4, 0, 1, 'stonehist'],
  ['heat', 'Working in the heat', 's', 2, 2, 4, 4, 1, 1, 'heat'],
  ['price', 'How to price a job', 'b', 1, 1, 4, 4, 2, 0, 'price'],
  ['clients', 'How to find clients', 'b', 2, 2, 4, 4, 0, 1, 'clients'],
  ['openbiz', 'Opening a business in Israel', 'b', 3, 3, 4, 4, 1, 1, 'openbiz'],
  ['td1', 'Paper, tools and the title block', 'td', 1, 1, 3, 4, 1, 1, 'td_paper'],
  ['td2', 'Line types and line weights', 'td', 2, 1, 3, 4, 1, 1, 'td_lines'],
  ['td3', 'Scale', 'td', 3, 1, 3, 4, 2, 0, 'td_scale'],
  ['td4', 'Orthographic projection', 'td', 4, 2, 3, 4, 1, 1, 'td_ortho'],
  ['td5', 'Reading views: hidden and centre lines', 'td', 5, 2, 3, 4, 1, 1, 'td_hidden'],
  ['td6', 'Isometric sketching', 'td', 6, 2, 3, 4, 1, 0, 'td_iso'],
  ['td7', 'Dimensioning', 'td', 7, 3, 3, 4, 2, 0, 'td_dim'],
  ['td8', 'Sections', 'td', 8, 3, 3, 4, 0, 1, 'td_section'],
  ['td9', 'Tolerances, fits and surface', 'td', 9, 3, 3, 4, 1, 1, 'td_tol'],
  ['td10', 'Threads and fasteners', 'td', 10, 3, 3, 4, 2, 0, 'td_thread'],
  ['td11', 'Assembly drawings and parts list', 'td', 11, 4, 3, 4, 1, 0, 'td_asm'],
  ['td12', 'Final project: read a real drawing', 'td', 12, 4, 2, 5, 3, 0, 'td_cap']
];
const RU_INLINE = new Set(['price', 'clients', 'openbiz']);
const lessons = TABLE.map(([id]) => read(`academy-${id}.json`));
const tracks = read('academy-tracks.json');
const filled = (s) => typeof s === 'string' && s.trim() !== '';

// every LocText of a lesson, with where it sits
function texts(l) {
  const out = [];
  const add = (o, w) => out.push([o, w]);
  add(l.t, 't'); add(l.sub, 'sub'); add(l.intro, 'intro'); add(l.ex.t, 'ex.t');
  l.secs.forEach((s, i) => { add(s.h, `sec ${i}`); s.p.forEach((p, j) => add(p, `sec ${i}.${j}`)); if (s.tip) add(s.tip, `tip ${i}`); });
  l.ex.s.forEach((s, i) => add(s, `ex ${i}`));
  l.mist.forEach((s, i) => add(s, `mist ${i}`));
  l.sum.forEach((s, i) => add(s, `sum ${i}`));
  l.prac.forEach((p, i) => { add(p.q, `prac ${i}`); add(p.sol, `prac ${i}.sol`); (p.o || []).forEach((o, j) => add(o, `prac ${i}.o${j}`)); });
  l.q.forEach((q, i) => { add(q.q, `q ${i}`); q.o.forEach((o, j) => add(o, `q ${i}.o${j}`)); });
  return out;
}

test('lessons: ids, titles, tracks, sections, questions, practice items and diagrams as the table gives', () => {
  lessons.forEach((l, i) => {
    const [id, title, , , , secs, qn, num, pick, dia] = TABLE[i];
    const at = `M${String(i + 1).padStart(2, '0')} ${id}`;
    assert.deepStrictEqual([l.id, l.t.en, l.dia, l.secs.length, l.q.length], [id, title, dia, secs, qn], at);
    assert.deepStrictEqual([l.prac.filter((p) => p.t === 'num').length, l.prac.filter((p) => p.t === 'pick').length], [num, pick], at + ' practice');
    assert.strictEqual(l.prose, true, at);
    assert.ok(l.ex.s.length >= 3, at + ' worked example');
    assert.strictEqual(l.mist.length, id === 'td12' ? 2 : 3, at + ' mistakes');
    assert.strictEqual(l.sum.length, 3, at + ' key points');
    assert.ok(filled(l.src) && filled(l.ic), at);
    // only the course carries its own level; the rest get it from their place
    assert.strictEqual(typeof l.lvl === 'number', id.startsWith('td'), at + ' own level');
    if (l.lvl) assert.strictEqual(l.lvl, TABLE[i][4], at);
  });
  const all = lessons.flatMap((l) => l.q);
  assert.strictEqual(all.length, 121);
  assert.deepStrictEqual(all.map((q) => q.o.length).sort().join(''), '2' + '3'.repeat(120));
  const prac = lessons.flatMap((l) => l.prac);
  assert.deepStrictEqual([prac.length, prac.filter((p) => p.t === 'num').length], [53, 35]);
});

test('tracks: order, names and the lessons in each, with every lesson in exactly one track', () => {
  assert.deepStrictEqual(tracks.map((t) => t.k), ['f', 'td', 'd', 's', 'm', 'c', 'b']);
  assert.deepStrictEqual(tracks.map((t) => t.n.en), ['Foundations', 'Technical drawing — from zero to reading a shop drawing', 'Building plans',
    'Safety & standards', 'Materials', 'Craft & history', 'Running a business']);
  assert.deepStrictEqual(tracks.filter((t) => t.course).map((t) => t.k), ['td']);
  for (const [id, , k, pos] of TABLE) {
    const t = tracks.find((x) => x.k === k);
    assert.strictEqual(t.ids.indexOf(id) + 1, pos, `${id} in ${k}`);
  }
  assert.strictEqual(tracks.reduce((n, t) => n + t.ids.length, 0), 30);
});

test('languages: English and Hebrew everywhere, Russian in the business lessons; answers in range', () => {
  lessons.forEach((l) => {
    for (const [o, where] of texts(l)) {
      const at = `${l.id} ${where}`;
      assert.ok(o && filled(o.en) && filled(o.he), at);
      if (RU_INLINE.has(l.id)) assert.ok(filled(o.ru), at + ' ru');
      // Hebrew text is Hebrew, not a copy of the English
      if (/[a-z]{4,}/.test(o.en.replace(/\b(ISO|EN|ASTM|NIOSH|WhatsApp|gov\.il)\b/g, ''))) assert.notStrictEqual(o.he, o.en, at + ' untranslated');
    }
    l.q.forEach((q, i) => assert.ok(Number.isInteger(q.a) && q.a >= 0 && q.a < q.o.length, `${l.id} q${i}`));
    l.prac.forEach((p, i) => {
      if (p.t === 'num') assert.ok(typeof p.ans === 'number' && (p.tol === undefined || p.tol >= 0), `${l.id} prac ${i}`);
      else assert.ok(Number.isInteger(p.a) && p.a >= 0 && p.a < p.o.length, `${l.id} prac ${i}`);
    });
  });
  // the academy's screen texts reach Russian and Arabic through the dictionaries
  const tx = read('academy-texts.json'), ru = read('academy-ru.json'), ar = read('academy-arc.json');
  // counted words carry their plural forms, with the number in each, in all four languages
  for (const [k, v] of Object.entries(read('academy-counts.json'))) {
    for (const l of ['en', 'he', 'ru', 'ar']) assert.ok(filled(v[l] && v[l].other) && v[l].other.includes('{n}'), `${k} ${l}`);
    assert.ok(filled(v.ru.few) && filled(v.ru.many) && filled(v.ar.few), k);
  }
  for (const [k, v] of Object.entries(tx)) {
    assert.ok(filled(v.he), k);
    if (/[a-z]/.test(v.en)) assert.ok(filled(ru[v.en]) && filled(ar[v.en]), k);
  }
  for (const l of lessons) for (const o of [l.t, l.sub, ...l.secs.map((s) => s.h), ...l.sum]) assert.ok(filled(ar[o.en]) && (RU_INLINE.has(l.id) || filled(ru[o.en])), l.id + ' ' + o.en);
});

test('facts the lessons teach', () => {
  const all = (id) => texts(lessons.find((l) => l.id === id)).map(([o]) => o.en).join('\n');
  const cases = [
    ['sheet', /A0 is 841 × 1189 mm/], ['td1', /A0 is 841 × 1189 mm/],
    ['td4', /top view is drawn below the front view, the view from the left is drawn on the right/],
    ['td9', /over 30 up to 120 ±0\.3; over 120 up to 400 ±0\.5/], ['td9', /over 6 up to 30 ±0\.2/],
    ['td10', /M12 uses a 10\.2 mm drill/], ['td10', /M12×1\.75/],
    ['price', /2,400 \+ 3,200 \+ 400 \+ 900 = 6,900/], ['price', /1,242/], ['price', /8,142/], ['price', /18%/],
    ['openbiz', /122,833 ₪ a year in 2026/], ['openbiz', /5,000 ₪ from June 2026/], ['openbiz', /18% VAT/],
    ['heat', /101/], ['square', /3² \+ 4² = 5²/]
  ];
  for (const [id, re] of cases) assert.match(all(id), re, id + ' ' + re);
  // the worked price adds up: VAT is 18% of the sum, rounded
  const sum = 2400 + 3200 + 400 + 900;
  assert.deepStrictEqual([sum, Math.round(sum * 0.18), sum + Math.round(sum * 0.18)], [6900, 1242, 8142]);
});

test('final project: every right answer and practice solution agrees with the bracket drawing record', () => {
  const cap = read('diagram-capstone.json');
  const l = lessons.find((x) => x.id === 'td12');
  // ISO 2768-m limits for linear sizes
  const lim = (s) => [[6, 0.1], [30, 0.2], [120, 0.3], [400, 0.5], [1000, 0.8], [2000, 1.2]].find(([top]) => s <= top)[1];
  const right = l.q.map((q) => q.o[q.a].en);
  const fmt = (v) => String(Math.round(v * 10) / 10);
  assert.deepStrictEqual(right, [
    cap.material,
    `${cap.length} mm`,
    cap.projection === 'first' ? 'First-angle' : 'Third-angle',
    `${fmt(cap.height - lim(cap.height))} to ${fmt(cap.height + lim(cap.height))} mm`,
    String(cap.holes)
  ]);
  assert.deepStrictEqual(l.q.map((q) => q.q.en.match(/made of|overall length|projection|limits|How many holes/)[0]),
    ['made of', 'overall length', 'projection', 'limits', 'How many holes']);
  assert.deepStrictEqual(l.prac.map((p) => p.ans), [cap.length - cap.holeX, cap.length + lim(cap.length), cap.length / 2]);
  assert.strictEqual(cap.tolerance, 'Tol. ISO 2768-m');
  assert.deepStrictEqual([cap.scale, cap.sheet], ['SCALE 1:2', 'A4 · Rev B']);
});
