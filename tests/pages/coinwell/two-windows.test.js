// Coinwell open by itself in two windows: income of both kept, a delete stays a delete, a form being filled in
// keeps what was typed while the other window saves, and another window's unreadable list changes nothing.
const test = require('node:test');
const assert = require('node:assert');
const { openWindows, stored, until } = require('../../support/two-windows');

let w;
test.before(async () => { w = await openWindows('coinwell.html'); });
test.after(async () => { await w.close(); });

const PROFILE = { 'coinwell:profile': { name: 'Dana', lang: 'en', langSet: true, country: 'IL' } };
const income = (id, source, amount = 100) => ({ id, date: '2026-03-01', amount, source });
const sources = async (p) => (await stored(p, 'coinwell:income')).map((r) => r.source).sort();
const listed = (p) => p.$$eval('#cw-inc-list [data-id]', (els) => els.map((e) => e.getAttribute('data-id')).sort());
async function add(p, amount, source) {
  await p.fill('#in-amount', String(amount));
  await p.fill('#in-source', source);
  await p.click('#in-add');
}
const del = (p, id) => p.click(`#cw-inc-list [data-id="${id}"] [data-act="del-income"]`);

test('income in two windows: adds and deletes of both kept, a half-filled form keeps its text', async () => {
  const [a, b] = await w.fresh({ ...PROFILE, 'coinwell:income': [income('in1', 'Old one'), income('in2', 'Old two')] });
  for (const p of [a, b]) await p.click('#cw-tabs [data-view="income"]');
  // [case, moves, stored sources after]
  const CASES = [
    ['add/add, with A\'s form half filled while B saves', async () => {
      await a.fill('#in-amount', '777');
      await a.fill('#in-source', 'Typed in A');
      await add(b, 300, 'From B');
      await until(async () => (await listed(a)).length === 3, 'A lists B\'s income');
      assert.deepStrictEqual([await a.inputValue('#in-amount'), await a.inputValue('#in-source')], ['777', 'Typed in A']);
      await a.click('#in-add');
    }, ['From B', 'Old one', 'Old two', 'Typed in A']],
    ['add/delete', async () => { await del(a, 'in1'); await add(b, 50, 'Second from B'); }, ['From B', 'Old two', 'Second from B', 'Typed in A']],
  ];
  for (const [name, moves, want] of CASES) {
    await moves();
    // A has B's last write a moment after B made it
    await until(async () => JSON.stringify(await sources(a)) === JSON.stringify(want), `${name}: stored`).catch(() => {});
    assert.deepStrictEqual(await sources(a), want, name);
    const ids = (await stored(a, 'coinwell:income')).map((r) => r.id).sort();
    for (const p of [a, b]) await until(async () => JSON.stringify(await listed(p)) === JSON.stringify(ids), `${name}: both windows list the income`);
  }
  for (const p of [a, b]) { await w.reload(p); await p.click('#cw-tabs [data-view="income"]'); }
  assert.deepStrictEqual(await listed(a), await listed(b));
  assert.strictEqual((await listed(a)).length, 4);
});

test('another window\'s list that does not parse or is not a list of records changes nothing and is not written back', async () => {
  const [a, b] = await w.fresh({ ...PROFILE, 'coinwell:income': [income('k1', 'Kept')] });
  await a.click('#cw-tabs [data-view="income"]');
  for (const bad of ['[{"id":', '{"id":"k1"}', '[1,2]']) {
    await b.evaluate((v) => localStorage.setItem('coinwell:income', v), bad);
    await until(() => a.evaluate((v) => localStorage.getItem('coinwell:income') === v, bad), 'A has the value');
    await a.evaluate(() => new Promise((r) => setTimeout(r, 20)));
    assert.deepStrictEqual(await listed(a), ['k1'], bad);
    assert.strictEqual(await a.evaluate(() => localStorage.getItem('coinwell:income')), bad, 'not written back');
  }
  await add(a, 20, 'After');
  assert.deepStrictEqual(await sources(a), ['After', 'Kept']);
  assert.deepStrictEqual(w.errors, []);
});
