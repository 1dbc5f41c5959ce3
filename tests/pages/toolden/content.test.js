// Toolden's text tables: every key in English and Hebrew, every English text in the Russian and Arabic dictionaries.
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const DATA = path.resolve(__dirname, '../../../pages/toolden/data');
const read = (n) => JSON.parse(fs.readFileSync(path.join(DATA, n), 'utf8'));
const slots = (s) => (String(s).match(/\{\w+\}/g) || []).sort().join(',');

test('interface tables and dictionaries cover each other, with the same slots', () => {
  const en = read('ui-en.json'), he = read('ui-he.json'), ru = read('dict-ru.json'), ar = read('dict-ar.json');
  assert.ok(Object.keys(en).length >= 200, 'about 200 keys or more');
  const gaps = [];
  for (const k of Object.keys(en)) {
    if (typeof en[k] !== 'string' || !en[k]) gaps.push('en ' + k);
    if (typeof he[k] !== 'string' || !he[k]) gaps.push('he ' + k);
    else if (slots(he[k]) !== slots(en[k])) gaps.push('he slots ' + k);
    for (const [L, d] of [['ru', ru], ['ar', ar]]) {
      if (typeof d[en[k]] !== 'string' || !d[en[k]]) gaps.push(L + ' ' + en[k]);
      else if (slots(d[en[k]]) !== slots(en[k])) gaps.push(L + ' slots ' + en[k]);
    }
  }
  assert.deepStrictEqual(Object.keys(he).filter((k) => !(k in en)), [], 'no Hebrew key without English');
  assert.deepStrictEqual(gaps, []);
});

// Each tool carries its texts in one table: {key: {en, he, ru, ar}}.
const featureTables = () => fs.readdirSync(DATA).filter((f) => f.endsWith('-texts.json'));

test('feature tables give every text in four languages, with the same slots', () => {
  assert.ok(featureTables().length >= 7);
  // A key already taken keeps its first text, so a clash would show another tool's words.
  const taken = Object.assign(read('ui-en.json'), read('money-en.json'));
  const gaps = [];
  for (const f of featureTables()) {
    const table = read(f);
    for (const k in table) {
      if (k in taken && taken[k] !== table[k].en) gaps.push(f + ' reuses ' + k);
      taken[k] = table[k].en;
      for (const L of ['en', 'he', 'ru', 'ar']) {
        const v = table[k][L];
        if (typeof v !== 'string' || !v.trim()) gaps.push(f + ' ' + L + ' ' + k);
        else if (slots(v) !== slots(table[k].en)) gaps.push(f + ' slots ' + L + ' ' + k);
      }
    }
  }
  assert.deepStrictEqual(gaps, []);
});

test('every key the page code asks for is in the English table', () => {
  const en = Object.assign(read('ui-en.json'), read('money-en.json'));
  for (const f of featureTables()) for (const k in read(f)) en[k] = read(f)[k].en;
  for (const k in read('plural-forms.json')) en[k] = read('plural-forms.json')[k].en.other;
  const dir = path.resolve(DATA, '../blocks');
  const code = fs.readdirSync(dir).map((f) => fs.readFileSync(path.join(dir, f), 'utf8')).join('\n') +
    fs.readFileSync(path.resolve(DATA, '../toolden.html'), 'utf8');
  const asked = new Set();
  for (const m of code.matchAll(/\b(?:t|tf|TL\.tfNodes)\('([a-z0-9_]+)'/gi)) if (!m[1].endsWith('_')) asked.add(m[1]);
  for (const m of code.matchAll(/data-t[pt]?="([a-z0-9_]+)"/g)) asked.add(m[1]);
  for (const m of code.matchAll(/'([a-z]+_[a-z0-9_]+)'/g)) if (/^(mode|sort|size|pal|cat|st|b|l|no|tax|del|saved|result|cap)_/.test(m[1]) && !/^(st|b|cat|pal|size)_$/.test(m[1])) asked.add(m[1]);
  assert.deepStrictEqual([...asked].filter((k) => !(k in en)).sort(), []);
});

test('patterns compile and palettes have their four colours', () => {
  const p = read('patterns.json');
  assert.deepStrictEqual([p.he.length >= 14, p.ru.length >= 14, p.ar.length >= 14], [true, true, true]);
  for (const L of ['he', 'ru', 'ar']) for (const [re] of p[L]) new RegExp(re, 'u');
  const pal = read('palettes.json');
  assert.deepStrictEqual(Object.keys(pal), ['navy', 'forest', 'wine', 'charcoal', 'dusk', 'storm']);
  for (const k in pal) for (const c of ['skyTop', 'skyBottom', 'accent', 'star']) assert.match(pal[k][c], /^#[0-9A-F]{6}$/i, k + ' ' + c);
});

test('money tables: Hebrew has every key, Russian and Arabic every English text, with the same slots', () => {
  const en = read('money-en.json'), he = read('money-he.json'), ru = read('money-ru.json'), ar = read('money-ar.json');
  const slots = (s) => (String(s).match(/\{\w+\}/g) || []).sort().join();
  assert.deepStrictEqual(Object.keys(he).sort(), Object.keys(en).sort());
  for (const k in en) {
    for (const [name, text] of [['he', he[k]], ['ru', ru[en[k]]], ['ar', ar[en[k]]]]) {
      assert.ok(typeof text === 'string' && text.trim(), name + ' lacks ' + k);
      assert.strictEqual(slots(text), slots(en[k]), name + ' slots of ' + k);
    }
  }
});

// Counted texts: the forms each language's plural rules can pick, each with the count and the same other slots.
test('counted texts have every plural form their language picks', () => {
  const forms = read('plural-forms.json');
  const need = { en: ['one', 'other'], he: ['one', 'two', 'other'], ru: ['one', 'few', 'many', 'other'], ar: ['zero', 'one', 'two', 'few', 'many', 'other'] };
  // Russian and Arabic may keep one form for all counts where the word after the number does not change (an abbreviation).
  const gaps = [];
  for (const k in forms) {
    const bare = (t) => slots(t).split(',').filter((x) => x && x !== '{n}').join();
    const others = bare(forms[k].en.other);
    for (const L in need) {
      const f = forms[k][L];
      if (!f) { gaps.push(k + ' ' + L); continue; }
      const have = Object.keys(f);
      if (!(have.length === 1 && have[0] === 'other')) for (const c of need[L]) if (!f[c]) gaps.push(`${k} ${L}.${c}`);
      for (const c of have) if (bare(f[c]) !== others) gaps.push(`${k} ${L}.${c} slots`);
    }
  }
  assert.deepStrictEqual(gaps, []);
});
