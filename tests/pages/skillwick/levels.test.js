// Home screen: the level rule at its edges, damaged progress records, trade card tags and the resume card.
const test = require('node:test');
const assert = require('node:assert');
const { openPage, presentTrades } = require('./launch.js');

const trades = presentTrades();
// progress items in catalogue order: each step, then the method's quiz
function items() {
  const out = [];
  const order = ['tiling', 'painting', 'drywall', 'flooring', 'paving', 'concrete', 'stone', 'rope', 'plumbing', 'carpentry', 'waterproof', 'garden', 'aircon', 'glass'];
  for (const id of order) {
    const t = trades.find((x) => x.id === id);
    if (!t) continue;
    for (const m of t.methods) {
      m.steps.forEach((s, i) => out.push({ step: `${t.id}/${m.id}/${i}` }));
      out.push({ quiz: `${t.id}/${m.id}`, n: m.quiz.length });
    }
  }
  return out;
}
function progressWith(n) {
  const p = { steps: {}, quiz: {} };
  items().slice(0, n).forEach((it) => { if (it.step) p.steps[it.step] = true; else p.quiz[it.quiz] = it.n; });
  return p;
}
const TOTAL = items().length;
// the smallest done count whose rounded percent reaches p
const atPct = (p) => { for (let d = 0; d <= TOTAL; d++) if (Math.round(100 * d / TOTAL) >= p) return d; return TOTAL; };

test('level rule at its edges', async (t) => {
  const cases = TOTAL === 268
    ? [[0, 'Skillwick', 0], [79, 'Skillwick', 29], [80, 'Journeyman', 30], [213, 'Journeyman', 79], [214, 'Master', 80], [268, 'Master', 100]]
    : [[0, 'Skillwick', 0], [atPct(30) - 1, 'Skillwick', null], [atPct(30), 'Journeyman', null], [atPct(80) - 1, 'Journeyman', null], [atPct(80), 'Master', null], [TOTAL, 'Master', 100]];
  t.diagnostic('catalogue items: ' + TOTAL);
  const s = await openPage();
  try {
    for (const [done, level, pct] of cases) {
      await s.load({ 'skillwick:progress': progressWith(done) });
      const card = await s.page.locator('#levelCard').innerText();
      const want = pct === null ? Math.round(100 * done / TOTAL) : pct;
      assert.ok(card.includes(`${level} · ${want}%`), `${done} items: ${card}`);
      assert.ok(card.includes(`${done} of ${TOTAL} steps done & quizzes passed`), card);
    }
  } finally { await s.close(); }
});

test('a damaged progress record reads as empty and the home screen still draws', async () => {
  // a quiz best that is not a number and entries for unknown ids are ignored; a true step counts
  const cases = [['{not json', 0], ['[1,2,3]', 0], ['"text"', 0], ['{"steps":[true],"quiz":"x"}', 0],
    ['{"steps":{"tiling/thinset/0":true,"tiling/gone/0":true},"quiz":{"tiling/thinset":"3","x/y":9}}', 1]];
  const s = await openPage();
  try {
    for (const [bad, done] of cases) {
      await s.load({ 'skillwick:progress': bad });
      const card = await s.page.locator('#levelCard').innerText();
      assert.ok(card.includes(`${done} of ${TOTAL} `) && card.includes('Skillwick · '), bad + ' → ' + card);
      assert.strictEqual(await s.page.locator('#app [data-act=trade]').count(), trades.length, bad);
    }
  } finally { await s.close(); }
});

test('trade card tags: ✓ at 100% and 🏆 for a passed test even below 100%', async () => {
  const tl = trades.find((x) => x.id === 'tiling');
  const p = { steps: {}, quiz: {} };
  tl.methods.forEach((m) => { m.steps.forEach((_, i) => { p.steps[`tiling/${m.id}/${i}`] = true; }); p.quiz[`tiling/${m.id}`] = m.quiz.length; });
  const s = await openPage({ preset: { 'skillwick:progress': p, 'skillwick:tests': { painting: { best: 5, total: 6, pass: true, date: '2026-03-01' } } } });
  try {
    const card = (id) => s.page.locator(`#app [data-act=trade][data-id=${id}]`).innerText();
    assert.match(await card('tiling'), /✓/);
    assert.doesNotMatch(await card('tiling'), /🏆/);
    assert.match(await card('painting'), /🏆/);
    assert.doesNotMatch(await card('painting'), /✓/);
  } finally { await s.close(); }
});

test('method tab ✓ needs every step ticked and the quiz passed', async () => {
  const s = await openPage();
  const { page } = s;
  try {
    await page.click('#app [data-act=trade][data-id=painting]');
    const steps = page.locator('#app .step');
    for (let i = 0; i < await steps.count(); i++) await steps.nth(i).click();
    assert.strictEqual(await page.locator('#app .step.done').count(), 6);
    assert.doesNotMatch(await page.locator('#app .tab.cur').innerText(), /✓/);
    const { answer, trade } = require('./launch.js');
    await answer(page, trade('painting'), 2);
    await page.click('#app [data-act=checkQuiz]');
    assert.match(await page.locator('#app .tab.cur').innerText(), /✓/);
    // unticking a step takes the mark away again and deletes the entry
    await steps.nth(2).click();
    assert.doesNotMatch(await page.locator('#app .tab.cur').innerText(), /✓/);
    const st = await page.evaluate(() => JSON.parse(localStorage.getItem('skillwick:progress')).steps);
    assert.ok(!('painting/roller/2' in st));
  } finally { await s.close(); }
});

test('resume card reopens the last method and survives reopening the trade', async () => {
  const s = await openPage();
  const { page } = s;
  try {
    assert.strictEqual(await page.locator('#resumeCard').count(), 0);
    await page.click('#app [data-act=trade][data-id=tiling]');
    await page.click('#app [data-act=method][data-id=screed]');
    await page.click('header [data-act=home]');
    const card = page.locator('#resumeCard');
    await card.waitFor();
    assert.strictEqual(await card.textContent().then((x) => x.replace(/\s+/g, ' ').trim()), '▶Continue where you left offCeramic Tiling · Screed');
    // the card sits right after the level card
    assert.strictEqual(await page.evaluate(() => document.getElementById('levelCard').nextElementSibling.id), 'resumeCard');
    await card.click();
    await page.locator('#app .tab.cur', { hasText: 'Screed' }).waitFor();
    // opening the same trade from its card keeps the recorded method
    await page.click('header [data-act=home]');
    await page.click('#app [data-act=trade][data-id=tiling]');
    assert.match(await page.locator('#app .tab.cur').innerText(), /Thin-set/);
    await page.click('header [data-act=home]');
    await page.locator('#resumeCard', { hasText: 'Ceramic Tiling · Screed' }).waitFor();
  } finally { await s.close(); }
});

test('a resume record naming a trade that is gone shows no card', async () => {
  const s = await openPage({ preset: { 'skillwick:last': { k: 'trade', id: 'nosuch', m: null } } });
  try {
    await s.page.waitForTimeout(600);
    assert.strictEqual(await s.page.locator('#resumeCard').count(), 0);
  } finally { await s.close(); }
});
