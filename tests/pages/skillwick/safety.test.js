// Safety check: ticks that belong to one UTC day, the log of checked days, the emergency numbers,
// and stored records of the wrong shape; once in Jerusalem, once in New York.
const test = require('node:test');
const assert = require('node:assert');
const { openPractice } = require('./practice-page.js');

const days = (from, n) => Array.from({ length: n }, (_, i) => new Date(Date.parse(from) - i * 86400000).toISOString().slice(0, 10));
const line = (s, i) => s.page.locator('#safeList [data-act=safeTog]').nth(i);
const ticked = (s) => s.page.locator('#safeList [data-act=safeTog][aria-pressed=true]').count();
async function tickAll(s) { for (let i = 0; i < 9; i++) if (await line(s, i).getAttribute('aria-pressed') !== 'true') await line(s, i).click(); }

test('Jerusalem: ticks per UTC day, one log entry a day, newest first, at most 30; Start again', async () => {
  const s = await openPractice({ now: '2026-06-01T07:00:00Z' });
  try {
    await s.openCard('Safety check');
    for (const i of [0, 4, 8]) await line(s, i).click();
    assert.strictEqual(await s.text('#safeList .sdone'), '3 / 9');
    assert.deepStrictEqual(await s.stored('safe'), { date: '2026-06-01', ok: { 0: true, 4: true, 8: true }, log: [] });
    // 00:30 in Jerusalem is still 2026-06-01 in UTC: the same list; at 03:30 it is a new UTC day
    for (const [now, count] of [['2026-06-01T21:30:00Z', 3], ['2026-06-02T00:30:00Z', 0]]) {
      await s.at(now);
      await s.openCard('Safety check');
      assert.strictEqual(await ticked(s), count, now);
    }
    // a full log of 30 days: today goes first, the oldest drops, and ticking all twice logs today once
    const old = days('2026-06-01', 30);
    await s.put({ safe: { date: '2026-06-02', ok: {}, log: old } });
    await s.openCard('Safety check');
    await tickAll(s);
    assert.strictEqual(await s.text('#safeList .sdone'), '✅ All checked. Work safe!');
    await line(s, 2).click();
    assert.strictEqual(await s.text('#safeList .sdone'), '8 / 9');
    await line(s, 2).click();
    const log = (await s.stored('safe')).log;
    assert.deepStrictEqual(log, ['2026-06-02'].concat(old.slice(0, 29)));
    assert.match(await s.text('#app'), /Checks done: 30 · last 2026-06-02/);
    await s.page.locator('#safeList [data-act=safeReset]').click();
    assert.strictEqual(await ticked(s), 0);
    assert.deepStrictEqual((await s.stored('safe')).ok, {});
    assert.strictEqual(await s.page.locator('#safeList [data-act=safeReset]').count(), 0);
    // emergency numbers: Israel's in Hebrew, also the US and the EU / Russia numbers otherwise
    const numbers = () => s.page.locator('#app .emerg a.tel').allInnerTexts().then((a) => a.map((t) => t.replace(/\D/g, '')));
    assert.deepStrictEqual(await numbers(), ['101', '102', '100', '911', '112']);
    assert.deepStrictEqual(await s.page.locator('#app .emerg a.tel').evaluateAll((a) => a.map((x) => x.getAttribute('href'))), ['tel:101', 'tel:102', 'tel:100', 'tel:911', 'tel:112']);
    await s.load({}, 'he');
    await s.openCard('בדיקת בטיחות');
    assert.deepStrictEqual(await numbers(), ['101', '102', '100']);
    assert.deepStrictEqual(s.errors, []);
  } finally { await s.close(); }
});

test('New York: 21:30 is the next UTC day and starts a fresh list; records of the wrong shape', async () => {
  const s = await openPractice({ tz: 'America/New_York', now: '2026-06-01T14:00:00Z' });
  try {
    await s.put({ safe: { date: '2026-06-01', ok: { 0: true, 1: true }, log: ['2026-05-31'] } });
    await s.openCard('Safety check');
    assert.strictEqual(await ticked(s), 2);
    await s.at('2026-06-02T01:30:00Z');
    await s.openCard('Safety check');
    assert.strictEqual(await ticked(s), 0, '21:30 in New York');
    await line(s, 5).click();
    assert.deepStrictEqual(await s.stored('safe'), { date: '2026-06-02', ok: { 5: true }, log: ['2026-05-31'] });
    // [stored text, ticks shown, log length]: a log of 40 days keeps its newest 30
    const forty = days('2026-06-01', 40);
    const cases = [['"text"', 0, 0], ['-1', 0, 0], ['{"date":"2026-06-02","ok":[true,true],"log":"2026-06-01"}', 0, 0],
      [JSON.stringify({ date: '2026-06-02', ok: { 0: true, 12: true, 3: 'yes' }, log: forty }), 1, 30],
      [JSON.stringify({ date: 5, ok: { 1: true }, log: ['bad', '2026-05-01', '2026-05-01'] }), 0, 1]];
    for (const [v, ticks, logged] of cases) {
      // as an older version left it, read at the next load (a live window keeps its own record over a bad one)
      await s.put({ safe: v });
      await s.reload();
      await s.openCard('Safety check');
      assert.strictEqual(await ticked(s), ticks, v);
      if (logged) assert.match(await s.text('#app'), new RegExp(`Checks done: ${logged} ·`), v);
      else assert.doesNotMatch(await s.text('#app'), /Checks done/, v);
    }
    await line(s, 0).click();
    assert.strictEqual((await s.stored('safe')).log.length, 1);
    assert.deepStrictEqual(s.errors, []);
  } finally { await s.close(); }
});
