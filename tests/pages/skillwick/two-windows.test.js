// The course open in two windows: ticks and quiz results of both are kept, each window follows the other,
// a field being typed in keeps its text, and another window's unreadable value changes nothing.
const test = require('node:test');
const assert = require('node:assert');
const { openWindows, stored, handed, until } = require('../../support/two-windows');
const { trade, answer } = require('./launch.js');

let w;
test.before(async () => { w = await openWindows('skillwick.html'); });
test.after(async () => { await w.close(); });

const LANG = { 'skillwick:lang': '"en"' };
const step = (i, m = 'thinset') => `tiling/${m}/${i}`;
async function toTiling(p) {
  await p.click('header [data-act=home]');
  await p.click('#app [data-act=trade][data-id=tiling]');
}
const tick = (p, k) => p.click(`#app .step[data-k="${k}"]`);
const ticked = (p) => p.$$eval('#app .step.done', (els) => els.map((e) => e.getAttribute('data-k')).sort());
async function quiz(p, mid, right) {
  await p.click(`#app [data-act=method][data-id=${mid}]`);
  await answer(p, trade('tiling'), right);
  await p.click('#app [data-act=checkQuiz]');
}

// [case, steps in order (window, step toggled), steps ticked after]; the windows start with step 2 and 4 ticked
const TICKS = [
  ['add/add', [[0, step(0)], [1, step(1)]], [step(0), step(1), step(2), step(4)]],
  ['add/delete', [[0, step(3)], [1, step(2)]], [step(0), step(1), step(3), step(4)]],
  ['delete/add', [[0, step(4)], [1, step(5)]], [step(0), step(1), step(3), step(5)]],
  ['both at once, nothing heard between', [[0, step(0, 'mortar')], [1, step(1, 'mortar')]], [step(0), step(1), step(3), step(5), step(0, 'mortar'), step(1, 'mortar')], true],
];

test('ticks made in two windows are all kept, and each window shows the other\'s', async () => {
  const [a, b] = await w.fresh({ ...LANG, 'skillwick:progress': { steps: { [step(2)]: true, [step(4)]: true }, quiz: {} } });
  const wins = [a, b];
  const all = async (p) => { const out = []; for (const m of ['thinset', 'mortar']) { await p.click(`#app [data-act=method][data-id=${m}]`); out.push(...await ticked(p)); } return out.sort(); };
  for (const p of wins) await toTiling(p);
  for (const [name, moves, want, blind] of TICKS) {
    // neither window hears the other before it writes: the write itself must merge
    if (blind) for (const p of wins) await p.evaluate(() => window.addEventListener('storage', (e) => e.stopImmediatePropagation(), true));
    for (const [i, k] of moves) {
      await wins[i].click(`#app [data-act=method][data-id=${k.split('/')[1]}]`);
      await tick(wins[i], k);
      await handed(wins[i], wins[1 - i], 'skillwick:progress');
    }
    assert.deepStrictEqual(Object.keys((await stored(a, 'skillwick:progress')).steps).sort(), want.slice().sort(), name);
    if (!blind) for (const p of wins) await until(async () => JSON.stringify(await all(p)) === JSON.stringify(want.slice().sort()), `${name}: both windows show the ticks`);
  }
  const last = TICKS[TICKS.length - 1][2].slice().sort();
  for (const p of wins) { await w.reload(p); await toTiling(p); assert.deepStrictEqual(await all(p), last, 'after a reload'); }
});

test('quiz results: different quizzes both kept, the same quiz takes the later result', async () => {
  const [a, b] = await w.fresh(LANG);
  await toTiling(a); await toTiling(b);
  await quiz(a, 'thinset', 3);
  await handed(a, b, 'skillwick:progress');
  await quiz(b, 'mortar', 1);
  await tick(b, step(0, 'mortar'));
  const p = await stored(a, 'skillwick:progress');
  assert.deepStrictEqual(p.quiz, { 'tiling/thinset': 3, 'tiling/mortar': 1 });
  assert.deepStrictEqual(p.steps, { [step(0, 'mortar')]: true });
  // A, which has not changed the mortar result, shows B's without a reload
  await a.click('#app [data-act=method][data-id=mortar]');
  await until(async () => (await a.locator('#app .bestl').innerText()).includes('Best: 1/2'), 'the other window\'s best');
  await quiz(a, 'mortar', 2);
  assert.deepStrictEqual((await stored(b, 'skillwick:progress')).quiz, { 'tiling/thinset': 3, 'tiling/mortar': 2 });
  for (const pg of [a, b]) await w.reload(pg);
  assert.deepStrictEqual(await a.evaluate(() => progress), await b.evaluate(() => progress));
  assert.deepStrictEqual(await a.evaluate(() => progress.quiz), { 'tiling/thinset': 3, 'tiling/mortar': 2 });
});

test('a practice answer being typed keeps its text and caret while the other window saves', async () => {
  const [a, b] = await w.fresh(LANG);
  await a.evaluate(() => aOpen('conc'));
  const field = a.locator('input[id^="apr-conc-"]').first();
  await field.click();
  await field.type('12,5');
  await toTiling(b);
  await tick(b, step(0));
  // the home card counts of A come from the new progress; its lesson field is what the learner typed
  await until(() => a.evaluate(() => progress.steps['tiling/thinset/0'] === true), 'A took in the tick');
  await a.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  assert.strictEqual(await field.inputValue(), '12,5');
  assert.ok(await field.evaluate((el) => el === document.activeElement));
  await a.keyboard.type('0');
  assert.strictEqual(await field.inputValue(), '12,50');
});

test('another window\'s value that does not parse or has the wrong shape changes nothing and is not written back', async () => {
  const [a, b] = await w.fresh({ ...LANG, 'skillwick:progress': { steps: { [step(0)]: true }, quiz: {} } });
  await toTiling(a);
  for (const bad of ['{"steps":', '[1,2]', '{"steps":[true]}', '"text"']) {
    await b.evaluate((v) => localStorage.setItem('skillwick:progress', v), bad);
    await a.evaluate(() => new Promise((r) => setTimeout(r, 20)));
    assert.deepStrictEqual(await ticked(a), [step(0)], bad);
  }
  // A's next tick writes its own sound record over the bad one
  await tick(a, step(1));
  assert.deepStrictEqual((await stored(a, 'skillwick:progress')).steps, { [step(0)]: true, [step(1)]: true });
  assert.deepStrictEqual(w.errors, []);
});
