// Content of the practice tools: the manual and its line icons, phrases, safety lines, plan spots,
// the screens' text tables, and a Russian and Arabic text for everything that reaches them through the dictionaries.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { readData } = require('./practice-page.js');

const MANUAL = readData('manual.json');
const CATS = readData('manual-cats.json');
const ICONS = readData('manual-icons.json');
const ICONMAP = readData('manual-iconmap.json');
const PHR = readData('phrases.json');
const SAFE = readData('safety.json');
const SPOTS = readData('plan-spots.json');
const TL = readData('pocket-texts.json');
// the page's dictionaries as merged at load: the course's own entries win, the practice files fill gaps
const RU = Object.assign({}, readData('practice-ru.json'), readData('ru.json'));
const ARC = Object.assign({}, readData('practice-ar.json'),
  JSON.parse(fs.readFileSync(path.resolve(__dirname, '../../../pages/shared/data/arc.json'), 'utf8')), readData('arc-sk.json'));
const HEB = /[\u0590-\u05FF]/, CYR = /[\u0400-\u04FF]/, ARB = /[\u0600-\u06FF]/;
const filled = (v) => typeof v === 'string' && v.trim() !== '';
const f = (r, i) => r[i] || '';

test('manual: 190 rows in sixteen categories, names and descriptions in English and Hebrew, 56 tips, 10 brand notes', () => {
  const want = [['rope', '🪢', 'Rope access', 10], ['stone', '🪨', 'Stone masonry', 8], ['meas', '📏', 'Measuring & marking', 10], ['cut', '🔪', 'Cutting', 16],
    ['fix', '🔧', 'Drilling & fastening tools', 15], ['tile', '🧱', 'Tiling', 13], ['paint', '🎨', 'Painting', 18], ['dry', '🧰', 'Drywall', 17],
    ['floor', '🪵', 'Flooring', 11], ['pave', '🪨', 'Stone paving', 12], ['conc', '🪣', 'Concrete & blocks', 9], ['plumb', '🚰', 'Plumbing parts & tools', 16],
    ['elec', '⚡', 'Electrical (names only)', 10], ['anchor', '🔩', 'Screws, nails & anchors', 10], ['mat', '🧴', 'Materials', 6], ['ppe', '🦺', 'Safety & access', 9]];
  assert.deepStrictEqual(CATS.map((c) => [c.k, c.ic, c.n.en, MANUAL.filter((r) => r[0] === c.k).length]), want);
  CATS.forEach((c) => assert.ok(HEB.test(c.n.he), c.k));
  assert.strictEqual(MANUAL.length, 190);
  const bad = [];
  MANUAL.forEach((r, i) => {
    if (![2, 4].every((k) => filled(r[k])) || !HEB.test(f(r, 3)) || !HEB.test(f(r, 5)) || !filled(r[1])) bad.push(i + ' ' + r[2]);
    if (filled(f(r, 6)) !== HEB.test(f(r, 7))) bad.push(i + ' tip without its Hebrew');
    if (filled(f(r, 8)) && !/^[^|]+\|[^|]+$/.test(r[8])) bad.push(i + ' brand note not "English|Hebrew"');
  });
  assert.deepStrictEqual(bad, []);
  assert.strictEqual(MANUAL.filter((r) => filled(f(r, 6))).length, 56);
  assert.strictEqual(MANUAL.filter((r) => filled(f(r, 8))).length, 10);
  // the word trainer tells rows apart by their names
  assert.strictEqual(new Set(MANUAL.map((r) => r[2])).size, 190);
  assert.strictEqual(new Set(MANUAL.map((r) => r[3])).size, 190);
});

test('manual: electrical rows are names and what a thing is for, never how to wire it', () => {
  const elec = MANUAL.filter((r) => r[0] === 'elec');
  const steps = /\b(connect|wire (it|the)|terminal|neutral|phase|live to|strip the|twist the|screw the wire|replace the)\b/i;
  assert.deepStrictEqual(elec.filter((r) => steps.test([r[4], f(r, 6)].join(' '))).map((r) => r[2]), []);
});

test('manual icons: 161 drawings, 172 names mapped to them, each drawing used', () => {
  assert.strictEqual(Object.keys(ICONS).length, 161);
  assert.strictEqual(Object.keys(ICONMAP).length, 172);
  const names = new Set(MANUAL.map((r) => r[2]));
  assert.deepStrictEqual(Object.keys(ICONMAP).filter((n) => !names.has(n)), [], 'mapped names that are no row');
  assert.deepStrictEqual(Object.values(ICONMAP).filter((id) => !ICONS[id]), [], 'ids without a drawing');
  assert.deepStrictEqual(Object.keys(ICONS).filter((id) => !Object.values(ICONMAP).includes(id)), [], 'drawings no name uses');
});

test('Russian and Arabic for every manual text and pocket-tool label, and Arabic for the safety lines', () => {
  const texts = [];
  MANUAL.forEach((r) => { texts.push(r[2], r[4]); if (filled(f(r, 6))) texts.push(r[6]); if (filled(f(r, 8))) texts.push(r[8].split('|')[0].trim()); });
  Object.values(TL).forEach((t) => { assert.ok(HEB.test(t.he), t.en); texts.push(t.en); });
  assert.deepStrictEqual(texts.filter((t) => !CYR.test(RU[t] || '')), [], 'missing in Russian');
  assert.deepStrictEqual(texts.concat(SAFE.map((l) => l.t.en)).filter((t) => !ARB.test(ARC[t] || '')), [], 'missing in Arabic');
});

test('pocket-tool labels: the 37 keys', () => {
  assert.deepStrictEqual(Object.keys(TL), ['title', 'sub', 'conv', 'val', 'res', 'area', 'len', 'wid', 'waste', 'need', 'buy', 'sq', 'd1', 'd2', 'diag', 'diffl',
    'ok', 'near', 'bad', 'scale', 'paper', 'real', 'slope', 'rise', 'run', 'deg', 'pct', 'back', 'cb', 'cbt', 'cbm', 'cbv', 'cbc', 'cbs', 'cbg', 'cbn', 'slopeNote']);
});

test('phrasebook: 76 phrases in five categories, each in all four languages', () => {
  assert.deepStrictEqual(PHR.map((c) => [c.k, c.ic, c.n.en, c.items.length]),
    [['site', '👷', 'On site', 18], ['tools', '🧰', 'Tools', 16], ['mat', '🧱', 'Materials', 15], ['meas', '📏', 'Measuring', 14], ['safe', '⛑', 'Safety', 13]]);
  const bad = [];
  PHR.forEach((c) => {
    if (!(HEB.test(c.n.he) && CYR.test(c.n.ru) && ARB.test(c.n.ar))) bad.push(c.k);
    c.items.forEach((p) => { if (!(filled(p.en) && HEB.test(p.he) && CYR.test(p.ru) && ARB.test(p.ar))) bad.push(p.en); });
  });
  assert.deepStrictEqual(bad, []);
});

test('safety lines and plan spots', () => {
  assert.strictEqual(SAFE.length, 9);
  SAFE.forEach((l) => assert.ok(filled(l.ic) && filled(l.t.en) && HEB.test(l.t.he) && CYR.test(l.t.ru), l.t.en));
  assert.deepStrictEqual(SPOTS.map((p) => [p.id, p.x, p.y, p.r, p.n.en]), [
    ['north', 540, 55, 26, 'North arrow'], ['outer', 60, 200, 20, 'Outside wall'], ['inner', 300, 290, 20, 'Inside wall'], ['door', 300, 160, 24, 'Door and swing'],
    ['window', 180, 60, 24, 'Window'], ['dim', 180, 370, 24, 'Dimension line'], ['toilet', 470, 300, 22, 'Toilet symbol'], ['sink', 470, 130, 22, 'Sink symbol'],
    ['room', 150, 200, 30, 'Room name'], ['level', 380, 210, 22, 'Level mark'], ['scale', 80, 395, 20, 'Scale bar']]);
  SPOTS.forEach((p) => assert.ok(filled(p.d.en) && HEB.test(p.n.he) && HEB.test(p.d.he), p.id));
  const numbers = readData('emergency.json').map((e) => [e.n, e.where]);
  assert.deepStrictEqual(numbers, [['101', 'il'], ['102', 'il'], ['100', 'il'], ['911', 'us'], ['112', 'eu']]);
});

test('the screens\' text tables carry all four languages', () => {
  const tables = ['daily-texts.json', 'words-texts.json', 'plan-texts.json', 'manual-texts.json', 'phrase-texts.json', 'speech-texts.json', 'safety-texts.json', 'pocket-more-texts.json'];
  const bad = [];
  for (const file of tables) {
    for (const [k, v] of Object.entries(readData(file))) {
      if (/^name_/.test(k)) { if (!filled(v.en)) bad.push(`${file} ${k}`); continue; }
      // counted texts hold a text per plural category
      const forms = (x) => (typeof x === 'object' ? Object.values(x) : [x]);
      if (k === 'lines') { for (const [lk, lv] of Object.entries(v)) if (!['en', 'he', 'ru'].every((l) => forms(lv[l]).every(filled))) bad.push(`${file} lines.${lk}`); continue; }
      for (const l of ['en', 'he', 'ru', 'ar']) if (!v[l] || !forms(v[l]).every(filled)) bad.push(`${file} ${k}.${l}`);
    }
  }
  assert.deepStrictEqual(bad, []);
});
