// Content checks of the learning page's data tables: counts, shapes, ids and language coverage.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const DATA = path.resolve(__dirname, '../../../pages/skillwick/data');
const SHELL = path.resolve(__dirname, '../../../pages/skillwick/skillwick.html');
const read = (f) => JSON.parse(fs.readFileSync(path.join(DATA, f), 'utf8'));
const exists = (f) => fs.existsSync(path.join(DATA, f));

// id, emoji, English name, tools, principles, methods: [id, English name, steps, quiz, layers or 'rope']
const CATALOGUE = [
  ['tiling', '🧱', 'Ceramic Tiling', 9, 6, [['thinset', 'Thin-set adhesive', 6, 3, 4], ['mortar', 'Mortar bed', 6, 2, 3], ['screed', 'Screed', 6, 2, 5], ['gravel', 'Gravel / sum-sum base', 6, 2, 4], ['dry', 'Dry installation', 6, 2, 5]]],
  ['painting', '🎨', 'Interior Painting', 6, 5, [['roller', 'Brush & roller (walls)', 6, 2, 5], ['spray', 'Spraying', 6, 2, 4], ['trim', 'Wood & metal trim', 6, 2, 4]]],
  ['drywall', '🧰', 'Drywall & Plaster', 6, 5, [['dwboards', 'Hanging boards', 6, 4, 4], ['dwfinish', 'Taping & finishing joints', 6, 3, 4]]],
  ['flooring', '🪵', 'Wood & Laminate Flooring', 6, 5, [['flfloat', 'Floating click-lock', 6, 4, 4], ['flglue', 'Glue-down engineered wood', 6, 3, 4]]],
  ['paving', '🪨', 'Stone Paving (Interlocking Pavers)', 8, 6, [['pvsand', 'Pavers on base and sand bed', 8, 4, 5], ['pvfix', 'Fixing a sunken area', 5, 2, 4]]],
  ['concrete', '🪣', 'Concrete, Mortar & Blockwork', 8, 6, [['cmix', 'Mixing concrete and mortar', 8, 5, 4], ['cblock', 'Laying blocks with thin-bed adhesive', 7, 4, 5]]],
  ['stone', '🪨', 'Stone Masonry', 8, 6, [['sdry', 'Dry stone wall (no mortar)', 6, 3, 4], ['smort', 'Mortared stone wall', 7, 3, 4], ['sclad', 'Stone cladding', 6, 3, 4]]],
  ['rope', '🪢', 'Rope Access & Facade Work', 8, 6, [['raSystem', 'The two-rope system', 7, 3, 'rope'], ['raGear', 'Gear and daily checks', 6, 3, 0], ['raRescue', 'Rescue plan and certification', 5, 3, 0]]],
  ['plumbing', '🚰', 'Plumbing Basics', 8, 6, [['plFaucet', 'Replace a tap', 6, 3, 0], ['plTrap', 'Clean a sink trap', 6, 3, 0], ['plLeak', 'Find and stop small leaks', 6, 3, 0]]],
  ['carpentry', '🪚', 'Carpentry Basics', 8, 6, [['cpCut', 'Measure, mark and cut', 5, 3, 0], ['cpJoin', 'Drill, screw and glue', 5, 3, 0], ['cpHang', 'Hang a shelf or cabinet', 5, 3, 0]]],
  ['waterproof', '💦', 'Waterproofing', 8, 6, [['wpShower', 'Shower and wet room', 6, 3, 0], ['wpRoof', 'Flat roof (overview)', 6, 3, 0], ['wpSeal', 'Sealant joints', 6, 3, 0]]],
  ['garden', '🌱', 'Gardening & Landscaping', 8, 6, [['gdDrip', 'Drip irrigation', 6, 3, 0], ['gdPlant', 'Plant a tree or shrub', 5, 3, 0], ['gdCare', 'Mowing, trimming and pruning', 5, 3, 0]]],
  ['aircon', '❄️', 'Air Conditioning Basics', 8, 6, [['acParts', 'Know the parts', 5, 3, 0], ['acClean', 'Clean filters and drain', 6, 3, 0], ['acPrep', 'Before an installation', 5, 3, 0]]],
  ['glass', '🪟', 'Glass & Glazing', 8, 6, [['glMeasure', 'Measure and order glass', 4, 3, 0], ['glReplace', 'Replace a pane in a frame', 5, 3, 0]]]
];
const RU_INLINE = new Set(['plumbing', 'carpentry', 'waterproof', 'garden', 'aircon', 'glass']);
const KINDS = new Set(['tile', 'adh', 'prime', 'slab', 'mortar', 'gravel', 'soil', 'membrane', 'paint', 'panelb', 'paint2', 'foam', 'fill', 'wall', 'wood', 'board', 'plank', 'sand', 'ped']);
const UI_KEYS = ['tagline', 'langbtn', 'levelNames', 'levelLine', 'progress', 'trades', 'tradesSub', 'methods', 'back', 'soon', 'overview', 'layers', 'optional', 'bestFor', 'steps', 'stepsHint', 'tools', 'mistakes', 'quiz', 'check', 'retry', 'scoreTxt', 'passed', 'notYet', 'best', 'principles', 'safetyT', 'disclaimer', 'tileTypes', 'colType', 'colUse', 'colMethod', 'of', 'manualT', 'manualSub', 'manualSearch', 'manualAll', 'manualNone', 'manualItems', 'manualBrand', 'manualTip', 'manualSrc', 'manualBack', 'acadT', 'acadSub', 'acadSrc', 'acadSrcL', 'acadQuiz', 'acadScore', 'acadRetry', 'acadAll', 'acadNext', 'mastery'];

const present = CATALOGUE.filter(([id]) => exists(`trade-${id}.json`));
const missing = CATALOGUE.filter(([id]) => !exists(`trade-${id}.json`)).map(([id]) => id);
const RU = read('ru.json');
const ARC_SK = read('arc-sk.json');
const SHARED_ARC = path.resolve(__dirname, '../../../pages/shared/data/arc.json');
const ARC = Object.assign({}, fs.existsSync(SHARED_ARC) ? JSON.parse(fs.readFileSync(SHARED_ARC, 'utf8')) : {}, ARC_SK);

// every LocText of a trade, with where it sits
function texts(t) {
  const out = [];
  const add = (o, where) => out.push([o, where]);
  ['name', 'desc', 'safety'].forEach((k) => add(t[k], k));
  t.principles.forEach((p, i) => add(p, 'principle ' + i));
  t.tools.forEach((x, i) => add(x.n, 'tool ' + i));
  (t.tileTypes || []).forEach((r, i) => ['t', 'u', 'm'].forEach((k) => add(r[k], `tileType ${i}.${k}`)));
  t.methods.forEach((m) => {
    ['name', 'intro', 'bestFor'].forEach((k) => add(m[k], `${m.id}.${k}`));
    (m.layers || []).forEach((l, i) => { add(l.n, `${m.id} layer ${i}`); if (l.d) add(l.d, `${m.id} layer ${i} d`); });
    m.steps.forEach((s, i) => ['t', 'd', 'tip'].forEach((k) => { if (s[k]) add(s[k], `${m.id} step ${i}.${k}`); }));
    m.mistakes.forEach((x, i) => add(x, `${m.id} mistake ${i}`));
    m.quiz.forEach((q, i) => { add(q.q, `${m.id} q${i}`); add(q.e, `${m.id} q${i}.e`); q.o.forEach((o, j) => add(o, `${m.id} q${i} o${j}`)); });
  });
  return out;
}
const filled = (s) => typeof s === 'string' && s.trim() !== '';

test('catalogue: trades present and missing', (t) => {
  t.diagnostic('trades present: ' + present.map((c) => c[0]).join(', '));
  t.diagnostic('trades missing: ' + (missing.join(', ') || 'none'));
  assert.ok(present.length >= 3);
  // the shell inlines exactly the trade files present, in catalogue order
  const shell = fs.readFileSync(SHELL, 'utf8');
  const listed = [...shell.matchAll(/@data SKT_(\w+) skillwick\/data\/trade-(\w+)\.json/g)].map((m) => { assert.strictEqual(m[1], m[2]); return m[1]; });
  assert.deepStrictEqual(listed, present.map((c) => c[0]));
});

test('catalogue: counts and shapes per trade', () => {
  for (const [id, emoji, name, tools, principles, methods] of present) {
    const t = read(`trade-${id}.json`);
    const at = `trade ${id}`;
    assert.strictEqual(t.id, id, at);
    assert.strictEqual(t.emoji, emoji, at);
    assert.strictEqual(t.name.en, name, at);
    assert.strictEqual(t.tools.length, tools, at + ' tools');
    assert.strictEqual(t.principles.length, principles, at + ' principles');
    t.tools.forEach((x) => assert.ok(filled(x.i), at + ' tool emoji'));
    assert.strictEqual(!!t.tileTypes, id === 'tiling', at + ' tile types');
    if (t.tileTypes) assert.strictEqual(t.tileTypes.length, 5);
    assert.deepStrictEqual(t.methods.map((m) => m.id), methods.map((m) => m[0]), at + ' method ids');
    t.methods.forEach((m, i) => {
      const [mid, mname, steps, quiz, layers] = methods[i];
      const am = `${id}/${mid}`;
      assert.strictEqual(m.name.en, mname, am);
      assert.strictEqual(m.steps.length, steps, am + ' steps');
      assert.strictEqual(m.quiz.length, quiz, am + ' quiz');
      assert.match(m.color, /^#[0-9a-f]{6}$/i, am + ' colour');
      if (layers === 'rope') { assert.strictEqual(m.diagram, 'rope', am); assert.ok(!m.layers, am); }
      else assert.strictEqual((m.layers || []).length, layers, am + ' layers');
      (m.layers || []).forEach((l) => { assert.ok(KINDS.has(l.k), am + ' layer kind ' + l.k); assert.ok(typeof l.h === 'number' && l.h > 0, am); });
      assert.ok(m.mistakes.length >= 3 && m.mistakes.length <= 5, am + ' mistakes');
      m.steps.forEach((s) => assert.ok(filled(s.ic), am + ' step emoji'));
      m.quiz.forEach((q, qi) => {
        assert.strictEqual(q.o.length, 3, `${am} q${qi} options`);
        assert.strictEqual(q.a, 0, `${am} q${qi} right option is stored first`);
        assert.strictEqual(new Set(q.o.map((o) => o.en)).size, 3, `${am} q${qi} options differ`);
      });
    });
  }
});

test('catalogue: ids unique and free of "/"', () => {
  const seen = new Set();
  for (const [id] of present) {
    const t = read(`trade-${id}.json`);
    for (const x of [t.id, ...t.methods.map((m) => m.id)]) {
      assert.ok(!x.includes('/'), x);
      assert.ok(!seen.has(x), 'duplicate id ' + x);
      seen.add(x);
    }
  }
});

test('catalogue: totals of the whole catalogue', (t) => {
  let methods = 0, steps = 0, tips = 0, quiz = 0;
  for (const [id] of present) {
    const tr = read(`trade-${id}.json`);
    methods += tr.methods.length;
    tr.methods.forEach((m) => { steps += m.steps.length; quiz += m.quiz.length; tips += m.steps.filter((s) => s.tip).length; });
  }
  const want = present.reduce((a, c) => { c[5].forEach((m) => { a.m++; a.s += m[2]; a.q += m[3]; }); return a; }, { m: 0, s: 0, q: 0 });
  assert.deepStrictEqual([methods, steps, quiz], [want.m, want.s, want.q]);
  assert.strictEqual(steps + methods, want.s + want.m, 'progress items');
  t.diagnostic(`methods ${methods}, steps ${steps} (${tips} with a tip), questions ${quiz}, items ${steps + methods}`);
  if (missing.length === 0) {
    assert.deepStrictEqual([methods, steps, tips, quiz, steps + methods], [39, 229, 30, 115, 268]);
  } else {
    assert.ok(tips <= 30);
  }
});

test('languages: English and Hebrew everywhere, Russian inline or from the dictionary', () => {
  for (const [id] of present) {
    const t = read(`trade-${id}.json`);
    for (const [o, where] of texts(t)) {
      const at = `${id} ${where}`;
      assert.ok(filled(o.en), at + ' en');
      assert.ok(filled(o.he), at + ' he');
      assert.ok(!('ar' in o), at + ' carries no Arabic');
      if (RU_INLINE.has(id)) assert.ok(filled(o.ru), at + ' ru');
      else {
        assert.ok(!('ru' in o), at + ' Russian belongs in the dictionary');
        assert.ok(filled(RU[o.en]), at + ' has no RU entry: ' + o.en);
      }
    }
  }
});

test('interface table: 53 keys, level names, Russian and Arabic coverage', () => {
  const ui = read('ui.json');
  const more = read('ui-more.json');
  assert.deepStrictEqual(Object.keys(ui).sort(), [...UI_KEYS].sort());
  for (const l of ['en', 'he', 'ru', 'ar']) assert.strictEqual(ui.levelNames[l].length, 3, l);
  assert.deepStrictEqual(ui.levelNames.en, ['Skillwick', 'Journeyman', 'Master']);
  const fixed = { tagline: 'learn the trade, step by step', stepsHint: 'Tap a step when you finish it.', check: 'Check my answers', retry: 'Try again', passed: 'Passed! 🎉', notYet: 'Almost — read the tips and try again.', soon: 'Coming soon', back: '← All trades', manualBack: '← Home' };
  for (const [k, v] of Object.entries(fixed)) assert.strictEqual(ui[k].en, v, k);
  for (const [k, v] of Object.entries({ ...ui, ...more })) {
    if (k === 'levelNames') continue;
    assert.deepStrictEqual(Object.keys(v).sort(), ['en', 'he'], k);
    assert.ok(filled(v.en) && filled(v.he), k);
    assert.ok(filled(RU[v.en]), 'RU lacks ' + k);
    assert.ok(filled(ARC[v.en]), 'ARC lacks ' + k);
  }
});

test('Arabic coverage: every catalogue text shown in Arabic has an ARC entry', () => {
  for (const [id] of present) {
    const t = read(`trade-${id}.json`);
    for (const [o, where] of texts(t)) assert.ok(filled(ARC[o.en]), `${id} ${where}: ARC lacks "${o.en}"`);
  }
});

// two options that read the same in one language leave that learner no real choice
test('quiz options stay distinct in every language', () => {
  const shown = (o, l) => (filled(o[l]) ? o[l] : l === 'ru' ? RU[o.en] : l === 'ar' ? ARC[o.en] : o.en);
  for (const [id] of present) {
    for (const m of read(`trade-${id}.json`).methods) {
      m.quiz.forEach((q, qi) => {
        for (const l of ['he', 'ru', 'ar']) {
          const texts = q.o.map((o) => shown(o, l));
          assert.strictEqual(new Set(texts).size, texts.length, `${id}/${m.id} q${qi} ${l}: ${texts.join(' | ')}`);
        }
      });
    }
  }
});

test('dictionaries hold the right scripts', () => {
  for (const [en, ru] of Object.entries(RU)) assert.match(ru, /[\u0400-\u04FF]/, 'RU entry without Cyrillic: ' + en);
  for (const [en, ar] of Object.entries(ARC_SK)) assert.match(ar, /[\u0600-\u06FF]/, 'ARC entry without Arabic: ' + en);
});
