// Question of the day: which question a date shows, its option order, the streak across days and clock
// changes, one answer a day, and stored records of the wrong shape.
const test = require('node:test');
const assert = require('node:assert');
const { openPractice, tradeQuestions } = require('./practice-page.js');

const en = (o) => (typeof o === 'string' ? o : o.en);
const dayNumber = (iso) => Date.UTC(+iso.slice(0, 4), +iso.slice(5, 7) - 1, +iso.slice(8, 10)) / 86400000;

let s, pool;
test.before(async () => {
  s = await openPractice({ now: '2026-04-01T09:00:00Z' });
  // trade questions from the files, then the academy's as the page holds them: their options are reshuffled
  // on every load, but the right option's text stays the right one
  const acad = await s.page.evaluate(() => (typeof ACAD !== 'undefined' ? ACAD : [])
    .flatMap((l) => l.q.map((q) => ({ q: q.q.en, right: q.o[q.a].en, o: q.o.map((x) => x.en), acad: true }))));
  pool = tradeQuestions().map((q) => ({ q: q.q.en, right: q.o[q.a].en, o: q.o.map(en) })).concat(acad);
});
test.after(async () => { if (s) await s.close(); });

const card = () => s.page.locator('#qodCard');
async function shown() {
  return { q: await card().locator('.qt').innerText(), opts: await card().locator('[data-act=qod]').allInnerTexts() };
}
const expected = (iso) => pool[(dayNumber(iso) * 7919) % pool.length];
// a new day on an open page: the clock moves on and the learner comes back to the home screen
async function day(now) { await s.at(now); await s.home(); }
async function answer(right) {
  const { q } = await shown();
  const it = pool.find((p) => p.q === q);
  assert.ok(it, 'question in the pool: ' + q);
  await card().getByRole('button', { name: right ? it.right : it.o.find((o) => o !== it.right), exact: true }).click();
  return it;
}

test('the whole pool: 115 trade and 121 academy questions, and 2026-01-01 shows number 166', async () => {
  // needs the academy lessons on the page
  assert.strictEqual(pool.length, 236);
  await day('2026-01-01T10:00:00Z');
  assert.strictEqual((await shown()).q, pool[166].q);
});

test('a date shows the question (day × 7919) mod pool size; the day turns at local midnight', async () => {
  await s.load();
  // [clock, the local date it counts as]: 00:30 in Jerusalem is still the day before in UTC
  const cases = [['2026-01-01T10:00:00Z', '2026-01-01'], ['2026-03-15T09:30:00Z', '2026-03-15'], ['2026-07-04T12:00:00Z', '2026-07-04'],
    ['2026-05-09T20:30:00Z', '2026-05-09'], ['2026-05-09T21:30:00Z', '2026-05-10']];
  for (const [now, local] of cases) {
    await day(now);
    assert.strictEqual((await shown()).q, expected(local).q, now);
  }
  // answered at 23:30; at 00:30 the new day is answerable although UTC is still on the day before
  await day('2026-05-09T20:30:00Z');
  await answer(true);
  await day('2026-05-09T21:30:00Z');
  assert.strictEqual(await card().locator('[data-act=qod]:disabled').count(), 0);
  await answer(true);
  const r = await s.stored('qod');
  assert.deepStrictEqual([r.streak, r.last, r.day, r.ok], [2, '2026-05-10', '2026-05-10', true]);
});

test('streak: right, right, a skipped day, right, wrong, right', async () => {
  await s.load();
  const road = [['2026-04-01', true, 1], ['2026-04-02', true, 2], ['2026-04-04', true, 1], ['2026-04-05', false, 0], ['2026-04-06', true, 1]];
  const trade = new Set(tradeQuestions().map((q) => q.q.en));
  for (const [date, right, streak] of road) {
    await day(date + 'T09:00:00Z');
    const it = await answer(right);
    assert.strictEqual(await s.text('#qodCard .streak'), `🔥 ${streak} day streak`, date);
    assert.strictEqual(await s.text('#qodCard .qodres'), right ? 'Correct! Come back tomorrow for a new one.' : 'Not this time. A new question tomorrow.', date);
    const r = await s.stored('qod');
    assert.deepStrictEqual([r.streak, r.day, r.ok, r.last], [streak, date, right, right ? date : '2026-04-04'], date);
    // trade questions explain the answer; academy questions have no explanation
    assert.strictEqual(await card().locator('.expl').count(), trade.has(it.q) ? 1 : 0, date);
  }
});

test('one answer a day; after a reload the marks and the line are the ones answered', async () => {
  await s.at('2026-06-10T08:00:00Z');
  await s.load();
  const before = await shown();
  const it = await answer(false);
  const wrong = it.o.find((o) => o !== it.right);
  for (const later of ['2026-06-10T08:00:00Z', '2026-06-10T18:00:00Z']) {
    await s.at(later);
    await s.reload();
    assert.strictEqual(await card().locator('[data-act=qod]:disabled').count(), before.opts.length, later);
    assert.deepStrictEqual([await card().locator('.opt.right').innerText(), await card().locator('.opt.wrong').innerText()], [it.right, wrong]);
    assert.deepStrictEqual((await shown()).opts, before.opts, 'the same order');
    assert.strictEqual(await s.text('#qodCard .qodres'), 'Not this time. A new question tomorrow.');
  }
  assert.strictEqual((await s.stored('qod')).streak, 0);
});

test('options are ordered by the day: the same after a reload, not always the right one first', async () => {
  await s.load();
  let rightFirst = 0;
  const days = ['2026-02-01', '2026-02-02', '2026-02-03', '2026-02-04', '2026-02-05', '2026-02-06', '2026-02-07', '2026-02-08'];
  for (const date of days) {
    await day(date + 'T09:00:00Z');
    const a = await shown(), it = pool.find((p) => p.q === a.q);
    assert.deepStrictEqual([...a.opts].sort(), [...it.o].sort(), date);
    if (a.opts[0] === it.right) rightFirst++;
    if (date === days[0]) { await s.reload(); assert.deepStrictEqual(await shown(), a, 'after a reload'); }
  }
  assert.ok(rightFirst < days.length, 'the right option first on every day');
});

test('the streak survives the clock changes: 23:30 on 2026-10-25 and 00:30 on 2026-03-28 in Jerusalem', async () => {
  // [now, yesterday's date]
  const cases = [['2026-10-25T21:30:00Z', '2026-10-24'], ['2026-03-27T21:30:00Z', '2026-03-27']];
  for (const [now, yesterday] of cases) {
    await s.put({ qod: { streak: 4, last: yesterday, ans: 0, day: yesterday } });
    await day(now);
    await answer(true);
    assert.strictEqual((await s.stored('qod')).streak, 5, now);
    assert.strictEqual(await s.text('#qodCard .streak'), '🔥 5 day streak');
  }
});

test('a stored record of the wrong shape reads as no streak and leaves today answerable', async () => {
  const bad = ['"text"', '-3', '[1,2]', '{not json', '{"streak":-2,"last":"yesterday","ans":"1","day":5}', '{"streak":2.5,"last":null,"ans":null,"day":"2026-13-45"}'];
  for (const v of bad) {
    // as an older version left it, read at the next load (a live window keeps its own record over a bad one)
    await s.put({ qod: v });
    await s.reload();
    await day('2026-08-01T09:00:00Z');
    assert.strictEqual(await s.text('#qodCard .streak'), '🔥 0 day streak', v);
    assert.strictEqual(await card().locator('[data-act=qod]:disabled').count(), 0, v);
  }
  await answer(true);
  assert.strictEqual((await s.stored('qod')).streak, 1);
  assert.deepStrictEqual(s.errors, []);
});
