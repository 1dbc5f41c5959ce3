// Toolden's Home view and Money tab with 5,000 money entries and 2,000 jobs against an empty store.
// Run: node bench/toolden/money-bench.js   (after the payload build). Goal: full under 2x empty.
const { compareRuns, seededPage } = require('./bench');

async function measure(browser, url, jobs, fin) {
  const { ctx, page } = await seededPage(browser, url, jobs, fin, 'pro');
  await page.addInitScript(() => {
    new MutationObserver((_, o) => {
      if (document.getElementById('todayCard')) { window.__firstHome = performance.now(); o.disconnect(); }
    }).observe(document, { childList: true, subtree: true });
  });
  await page.reload();
  await page.waitForFunction(() => window.__firstHome && document.documentElement.getAttribute('data-ready') === '1');
  const r = await page.evaluate(async () => {
    const time = (fn) => { const t0 = performance.now(); fn(); return performance.now() - t0; };
    const home = [], money = [], add = [];
    for (let i = 0; i < 5; i++) home.push(time(() => renderView('dashboard')));
    TL.showView('finances');
    for (let i = 0; i < 5; i++) money.push(time(() => renderView('finances')));
    for (let i = 0; i < 3; i++) {
      TL.openMoneyForm();
      document.getElementById('mf-amount').value = '12'; document.getElementById('mf-amount').dispatchEvent(new Event('input'));
      add.push(time(() => addFinance()));
    }
    const med = (a) => a.sort((x, y) => x - y)[Math.floor(a.length / 2)];
    return { home: med(home), money: med(money), add: med(add) };
  });
  r.first = await page.evaluate(() => window.__firstHome);
  await ctx.close();
  return r;
}

compareRuns('Toolden Home and Money', measure, [['first Home view (page load)', 'first'], ['Home redraw', 'home'],
  ['Money tab redraw', 'money'], ['save one money entry', 'add']]);
