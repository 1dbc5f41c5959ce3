// The page's own backup file: export, import, and files that must change nothing.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { openCoinwell, profile } = require('./cw-browser.js');

const FIELDS = ['goal', 'name', 'status', 'gender', 'points', 'pensionDeposit', 'khDeposit', 'freq', 'country', 'lang', 'langSet',
  'ruRegime', 'ruClient', 'usFiling'];
const seed = () => ({
  profile: profile({ points: 3 }),
  income: [{ id: 'in1', date: '2026-05-01', amount: 1000, source: 'a' }],
  recv: [{ id: 'rv1', who: 'b', amount: 300, date: '2026-10-01', due: '2026-10-31' }],
  expenses: [{ id: 'ex1', date: '2026-05-02', amount: 50, category: 'ציוד', desc: '' }],
  trips: [{ id: 'tr1', date: '2026-05-03', dist: 4, why: '', unit: 'km' }]
});

test('backup file', async t => {
  const b = await openCoinwell();
  const { page } = b;
  const importFile = async obj => {
    const text = typeof obj === 'string' ? obj : JSON.stringify(obj);
    await Promise.all([page.waitForEvent('dialog'),
      page.setInputFiles('#bk-import', { name: 'b.json', mimeType: 'application/json', buffer: Buffer.from(text) })]);
    await page.waitForFunction(() => document.querySelector('#bk-import').value === '');
  };
  const all = () => page.evaluate(() => Object.keys(localStorage).sort().map(k => [k, localStorage.getItem(k)]));
  try {
    await t.test('export writes the profile fields, the lists and an empty capital declaration', async () => {
      await b.load(Object.assign(seed(), { trips: undefined }));
      await b.tab('settings');
      const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#bk-export')]);
      assert.strictEqual(dl.suggestedFilename(), 'coinwell-backup-2026-10-20.json');
      const text = fs.readFileSync(await dl.path(), 'utf8');
      const d = JSON.parse(text);
      assert.strictEqual(text, JSON.stringify(d, null, 2));
      assert.deepStrictEqual(Object.keys(d), ['profile', 'income', 'expenses', 'docs', 'recv', 'trips', 'capdecl']);
      assert.deepStrictEqual(Object.keys(d.profile), FIELDS);
      assert.deepStrictEqual([d.trips, d.capdecl, d.docs, d.profile.points], [[], null, [], 3]);
      assert.deepStrictEqual(d.income, seed().income);
    });

    await t.test('import replaces lists, keeps receivables when absent, applies the language', async () => {
      await b.load(seed());
      await b.tab('settings');
      await importFile({ profile: { name: 'New', lang: 'ru', langSet: true, status: 'patur' }, expenses: [seed().expenses[0], null, 7, 'x'],
        capdecl: { rows: 'bad', year: 2026 } });
      assert.deepStrictEqual(b.dialogs, ['Импорт выполнен ✅']);
      assert.deepStrictEqual(await b.stored('income'), []);
      assert.deepStrictEqual((await b.stored('recv')).map(r => r.id), ['rv1']);
      assert.deepStrictEqual((await b.stored('trips')).map(r => r.id), ['tr1']);
      assert.deepStrictEqual((await b.stored('expenses')).map(r => r.id), ['ex1']);
      assert.deepStrictEqual(await b.stored('capdecl'), { rows: [], year: 2026 });
      const p = await b.stored('profile');
      assert.deepStrictEqual([p.name, p.lang, p.status, p.points], ['New', 'ru', 'patur', 3]);
      assert.strictEqual(await page.textContent('#cw-tabs [data-view="settings"]'), 'Настройки');
    });

    await t.test('unknown country, bad credit points and extra fields go through the load rules', async () => {
      await b.load(seed());
      await b.tab('settings');
      await importFile({ profile: { name: 'X', country: 'FR', points: 'lots', pensionDeposit: '<b>', freq: 'weekly', lang: 'de',
        evil: '<img src=x onerror=alert(1)>', __proto__x: 1 }, income: [] });
      const p = await b.stored('profile');
      assert.deepStrictEqual(Object.keys(p), FIELDS);
      assert.deepStrictEqual([p.country, p.points, p.pensionDeposit, p.freq, p.lang], ['IL', 2.25, 0, 'monthly', 'he']);
      const mem = await page.evaluate(() => [state.evil, state.points, state.country]);
      assert.deepStrictEqual(mem, [undefined, 2.25, 'IL']);
      await importFile({ profile: { points: '2.75' } });
      assert.strictEqual((await b.stored('profile')).points, 2.75);
    });

    await t.test('a file that is not a backup changes nothing', async () => {
      await b.load(seed());
      await b.tab('settings');
      const before = await all();
      for (const f of ['{not json', '[1,2]', '"text"', '{}', '{"foo":1}', '{"income":"x"}', '{"profile":[1],"income":[]}', 'null']) {
        b.dialogs.length = 0;
        await importFile(f);
        assert.deepStrictEqual(b.dialogs, ['This file is not valid'], f);
        assert.deepStrictEqual(await all(), before, f);
      }
      assert.deepStrictEqual(await page.evaluate(() => [state.income.length, state.recv.length, state.points]), [1, 1, 3]);
    });
  } finally { await b.close(); }
});
