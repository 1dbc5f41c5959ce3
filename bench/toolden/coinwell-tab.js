// Bookkeeping tab: opening it until the framed page first draws, against opening the page on its own; the job sync with 2,000 jobs.
// Run: node bench/toolden/coinwell-tab.js   (after the payload build)
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '../..');
const RUNS = +(process.env.RUNS || 5);
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const PROFILE = { name: 'Bench', niche: '', palette: 'navy', lines: [] };
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

function job(i) {
  const d = new Date(Date.UTC(2025, 0, 1) + i * 86400000 / 3).toISOString().slice(0, 10);
  return { id: 'j' + (1e9 + i).toString(36), createdAt: d + 'T08:00:00.000Z', business: 'general', client: 'Client ' + (i % 400), jobType: 'contract',
    status: i % 4 ? 'Done' : 'Scheduled', startDate: d, endDate: d, days: 1, rate: 0, amount: 400 + (i % 9) * 100, exclExpenses: i % 2 === 0,
    repeatMonthly: i % 10 === 0, checkedOut: i % 3 === 0, doneAt: d + 'T15:00:00.000Z', closedAt: i % 3 === 0 ? d + 'T18:00:00.000Z' : null };
}
function entry(i) {
  return { id: 'f' + (1e9 + i).toString(36), type: 'expense', amount: 20 + (i % 300), date: '2025-06-15', description: 'Materials', business: 'general',
    category: 'Materials', jobId: 'j' + (1e9 + (i % 2000)).toString(36) };
}
// The framed page and the page on its own note when their first drawing is done, in wall-clock ms.
function watchReady() {
  const mark = () => { try { if (!window.top.__cwReadyAt) window.top.__cwReadyAt = performance.timeOrigin + performance.now(); } catch (e) { /* other origin */ } };
  new MutationObserver(() => { if (document.documentElement && document.documentElement.getAttribute('data-cw-ready') === '1') mark(); })
    .observe(document, { attributes: true, subtree: true, attributeFilter: ['data-cw-ready'] });
}

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-bench-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  fs.copyFileSync(path.join(ROOT, 'build', 'pages', 'coinwell.html'), path.join(dir, 'coinwell.html'));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS, headless: true });
  const tab = [], alone = [];
  try {
    for (let r = 0; r < RUNS; r++) {
      const ctx = await browser.newContext({ viewport: { width: 1200, height: 900 } });
      const page = await ctx.newPage();
      await page.addInitScript(watchReady);
      await page.goto('file://' + path.join(dir, 'coinwell.html'));
      await page.evaluate(() => { localStorage.clear(); localStorage.setItem('coinwell:profile', JSON.stringify({ name: 'Bench', lang: 'en', langSet: true })); });
      await page.reload();
      await page.waitForFunction(() => window.__cwReadyAt);
      alone.push(await page.evaluate(() => window.__cwReadyAt - performance.timeOrigin));

      await page.goto('file://' + path.join(dir, 'toolden.html'));
      await page.evaluate((p) => localStorage.setItem('tl:profile', p), JSON.stringify(PROFILE));
      await page.reload();
      await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
      await page.waitForTimeout(200);
      // The frame is watched from the main page every few ms (a tight loop would steal the frame's own time).
      tab.push(await page.evaluate(() => new Promise((done) => {
        const t0 = performance.now(), ch = new MessageChannel();
        ch.port1.onmessage = () => {
          const f = document.getElementById('cwFrame'), d = f && f.contentDocument;
          if (d && d.documentElement && d.documentElement.getAttribute('data-cw-ready') === '1') done(performance.now() - t0);
          else setTimeout(() => ch.port2.postMessage(0), 2);
        };
        TL.showView('coinwell');
        ch.port2.postMessage(0);
      })));
      await ctx.close();
    }
    const ctx = await browser.newContext();
    const page = await ctx.newPage();
    await page.goto('file://' + path.join(dir, 'toolden.html'));
    await page.evaluate(([p, j, f]) => {
      localStorage.clear();
      localStorage.setItem('tl:profile', p); localStorage.setItem('tl:u:bench:jobs', j); localStorage.setItem('tl:u:bench:finances', f);
    }, [JSON.stringify(PROFILE), JSON.stringify(Array.from({ length: 2000 }, (_, i) => job(i))), JSON.stringify(Array.from({ length: 3000 }, (_, i) => entry(i)))]);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
    const sync = await page.evaluate(() => {
      localStorage.removeItem('coinwell:income'); localStorage.removeItem('coinwell:recv');
      let t0 = performance.now(); const n = v6SyncCoinwell(); const first = performance.now() - t0;
      const again = [];
      for (let i = 0; i < 5; i++) { t0 = performance.now(); v6SyncCoinwell(); again.push(performance.now() - t0); }
      again.sort((a, b) => a - b);
      return { n, first, again: again[2], income: JSON.parse(localStorage.getItem('coinwell:income')).length, recv: JSON.parse(localStorage.getItem('coinwell:recv')).length };
    });
    await ctx.close();
    const a = median(alone), t = median(tab);
    console.log(`Coinwell on its own, first drawing: ${a.toFixed(0)} ms (median of ${RUNS})`);
    console.log(`Coinwell tab, open to first drawing: ${t.toFixed(0)} ms; ratio ${(t / a).toFixed(2)} (goal under 1.3)`);
    console.log(`Job sync, 2,000 jobs / 3,000 expenses: first run ${sync.first.toFixed(1)} ms (${sync.n} changes: ${sync.income} income, ${sync.recv} waiting), no-change run ${sync.again.toFixed(1)} ms`);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
})();
