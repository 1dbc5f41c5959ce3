// Dictionaries: the same Hebrew keys in every language, placeholders kept, the fixed labels present.
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');

const dir = path.join(__dirname, '../../../pages/coinwell/data');
const dicts = Object.fromEntries(['en', 'ru', 'ar'].map(l => [l, require(path.join(dir, `cw-${l}.json`))]));
const holes = s => (s.match(/\{#\}/g) || []).length;

test('bookkeeping dictionaries', () => {
  const keys = Object.keys(dicts.en).sort();
  assert.ok(keys.length >= 200, String(keys.length));
  for (const l of ['ru', 'ar']) assert.deepStrictEqual(Object.keys(dicts[l]).sort(), keys, l);
  for (const k of keys) {
    assert.match(k, /[\u0590-\u05FF]/, k);
    assert.strictEqual(k, k.trim(), k);
    for (const l of ['en', 'ru', 'ar']) {
      const v = dicts[l][k];
      assert.ok(typeof v === 'string' && v.trim() !== '', `${l}: ${k}`);
      assert.strictEqual(holes(v), holes(k), `${l}: ${k}`);
      assert.doesNotMatch(v, /[\u0590-\u05FF]/, `${l}: ${k}`);
    }
  }
  const cats = ['ציוד', 'חומרים', 'רכב ודלק', 'תוכנה ומנויים', 'שכירות', 'אחר'];
  assert.deepStrictEqual(cats.map(c => dicts.en[c]), ['Equipment', 'Materials', 'Vehicle & fuel', 'Software & subscriptions', 'Rent', 'Other']);
  const months = ['ינואר', 'פברואר', 'מרץ', 'אפריל', 'מאי', 'יוני', 'יולי', 'אוגוסט', 'ספטמבר', 'אוקטובר', 'נובמבר', 'דצמבר'];
  for (let i = 0; i < 12; i++) for (const l of ['en', 'ru', 'ar']) {
    assert.ok(dicts[l][months[i] + ' {#}'], months[i]);
    if (i % 2 === 0) assert.ok(dicts[l][months[i] + '–' + months[i + 1] + ' {#}'], months[i]);
  }
});

// Texts built in all four languages at once (counted texts hold plural forms, each with "other").
test('four-language text tables', () => {
  const fs = require('fs');
  const files = fs.readdirSync(dir).filter(f => f === 'cw-counts.json' || /-texts\.json$/.test(f));
  assert.ok(files.length >= 1);
  const seen = {};
  for (const f of files) {
    const t = require(path.join(dir, f));
    for (const [k, o] of Object.entries(t)) {
      assert.ok(!seen[k], `${k} in ${f} and ${seen[k]}`);
      seen[k] = f;
      const forms = v => typeof v === 'string' ? { other: v } : v;
      const want = holes(forms(o.en).other);
      for (const l of ['en', 'he', 'ru', 'ar']) {
        const v = forms(o[l]);
        assert.ok(v && typeof v.other === 'string' && v.other.trim(), `${f} ${k} ${l}`);
        for (const [cat, text] of Object.entries(v)) {
          assert.ok(['zero', 'one', 'two', 'few', 'many', 'other'].includes(cat), `${f} ${k} ${l} ${cat}`);
          // A plural form may write its count in words, and so hold one place fewer.
          const h = holes(text);
          assert.ok(h === want || (typeof o[l] === 'object' && h === want - 1), `${f} ${k} ${l} ${cat}: ${text}`);
          if (l !== 'he') assert.doesNotMatch(text, /[\u0590-\u05FF]/, `${f} ${k} ${l}`);
        }
      }
    }
  }
});

// "122,833" reads as a fraction in Russian: figures in Russian texts are grouped with a no-break space.
test('Russian texts group figures the Russian way', () => {
  const fs = require('fs');
  const values = Object.values(dicts.ru);
  for (const f of fs.readdirSync(dir).filter(f => f === 'cw-counts.json' || /-texts\.json$/.test(f))) {
    for (const o of Object.values(require(path.join(dir, f)))) values.push(...(typeof o.ru === 'string' ? [o.ru] : Object.values(o.ru)));
  }
  const bad = values.filter(v => /\d,\d{3}(?!\d)|\d\.\d/.test(v.replace(/Rev\. Proc\. 2025-32|1040-ES/g, '')));
  assert.deepStrictEqual(bad, []);
});
