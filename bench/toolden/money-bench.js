// Toolden's Home view and Money tab with 5,000 money entries and 2,000 jobs against an empty store.
// Run: node bench/toolden/money-bench.js   (after the payload build). Goal: full under 2x empty.
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { typicalJob, entry, PROFILE } = require('./bench');

const ROOT = path.resolve(__dirname, '../..');
const RUNS = +(process.env.RUNS || 5);
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

async function measure(browser, url, jobs, fin) {
  const ctx = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  const page = await ctx.newPage();
  await page.goto(url);
  await page.evaluate(([p, j, f]) => {
    localStorage.clear();
    localStorage.setItem('tl:mode', 'pro');
    localStorage.setItem('tl:profile', p); localStorage.setItem('tl:u:bench:jobs', j); localStorage.setItem('tl:u:bench:finances', f);
  }, [JSON.stringify(PROFILE), JSON.stringify(jobs), JSON.stringify(fin)]);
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

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tl-mbench-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  const url = 'file://' + path.join(dir, 'toolden.html');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS });
  const jobs = Array.from({ length: 2000 }, (_, i) => typicalJob(i));
  const fin = Array.from({ length: 5000 }, (_, i) => entry(i));
  const full = [], empty = [];
  for (let i = 0; i < RUNS; i++) { empty.push(await measure(browser, url, [], [])); full.push(await measure(browser, url, jobs, fin)); }
  const m = (a, k) => median(a.map((x) => x[k]));
  const row = (label, k) => console.log(`${label.padEnd(28)} empty ${m(empty, k).toFixed(1).padStart(7)} ms   full ${m(full, k).toFixed(1).padStart(7)} ms   ratio ${(m(full, k) / m(empty, k)).toFixed(2)}`);
  console.log(`Toolden Home and Money, median of ${RUNS} runs; full = 2,000 jobs + 5,000 money entries`);
  row('first Home view (page load)', 'first');
  row('Home redraw', 'home');
  row('Money tab redraw', 'money');
  row('save one money entry', 'add');
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
})();
