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
  assert.strictEqual(dicts.en['באיחור {#} ימים'], '{#} days late');
});
