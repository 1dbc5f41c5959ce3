// Toolden with a full store against an empty one: first job list, one search keystroke, one job save; and the storage ceiling.
// Run: node bench/toolden/bench.js   (after the payload build)
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '../..');
const RUNS = +(process.env.RUNS || 5);
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const PROFILE = { name: 'Bench', niche: 'Plumbing, Tiling', palette: 'navy', lines: [{ key: 'plumbing', label: 'Plumbing' }, { key: 'tiling', label: 'Tiling' }] };
function typicalJob(i) {
  const STATUSES = ['Quoted', 'Scheduled', 'InProgress', 'Done'], KINDS = ['daily', 'hourly', 'contract'];
  const d = new Date(Date.UTC(2025, 0, 1) + i * 86400000 / 3).toISOString().slice(0, 10);
  return { id: 'j' + (1e9 + i).toString(36), createdAt: new Date(Date.UTC(2025, 0, 1) + i * 3600000).toISOString(), business: i % 3 ? 'plumbing' : 'tiling',
    client: 'Client ' + (i % 400) + ' Cohen', jobType: KINDS[i % 3], phone: '054-' + String(1000000 + i), address: (i % 90) + ' Herzl St, Haifa',
    status: STATUSES[i % 4], startDate: d, endDate: d, days: 1 + (i % 4), rate: 450, amount: 450 * (1 + (i % 4)), description: 'Bathroom tiles and a leaking tap',
    notes: 'Gate code ' + (i % 9999), exclExpenses: false, repeatMonthly: false, deposit: 0, km: 12, photo: '', assignedWorkers: [], assignedContractors: [],
    checkedOut: i % 8 === 3, doneAt: null, closedAt: null, hoursWorked: i % 3 === 1 ? 6.5 : 0, clockInAt: null };
}
function entry(i) {
  return { id: 'f' + (1e9 + i).toString(36), type: i % 3 ? 'expense' : 'income', amount: 50 + (i % 900), date: '2025-' + String(1 + (i % 12)).padStart(2, '0') + '-15',
    description: 'Materials — Client ' + (i % 400), business: 'plumbing', category: i % 3 ? 'Materials' : undefined, jobId: 'j' + (1e9 + (i % 2000)).toString(36) };
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

// A page of the app with the profile, its jobs and entries stored (and the mode, when given); the caller reloads it.
async function seededPage(browser, url, jobs, fin, mode) {
  const ctx = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  const page = await ctx.newPage();
  await page.goto(url);
  await page.evaluate(([p, j, f, m]) => {
    localStorage.clear();
    if (m) localStorage.setItem('tl:mode', m);
    localStorage.setItem('tl:profile', p); localStorage.setItem('tl:u:bench:jobs', j); localStorage.setItem('tl:u:bench:finances', f);
  }, [JSON.stringify(PROFILE), JSON.stringify(jobs), JSON.stringify(fin), mode || '']);
  return { ctx, page };
}

async function measure(browser, url, jobs, fin) {
  const { ctx, page } = await seededPage(browser, url, jobs, fin);
  await page.addInitScript(() => {
    new MutationObserver((_, o) => {
      if (document.getElementById('jobCards') || document.getElementById('todayCard')) { window.__firstList = performance.now(); o.disconnect(); }
    }).observe(document, { childList: true, subtree: true });
  });
  await page.reload();
  await page.waitForFunction(() => window.__firstList && document.documentElement.getAttribute('data-ready') === '1');
  const first = await page.evaluate(() => window.__firstList);
  const key = await page.evaluate(() => {
    const t = [];
    for (const q of ['c', 'cl', 'cli', 'client 1', 'client 12']) { const t0 = performance.now(); TL.state.search = q; renderAll(); t.push(performance.now() - t0); }
    TL.state.search = ''; renderAll();
    return t;
  });
  const save = await page.evaluate(async () => {
    const t0 = performance.now();
    TL.state.jobs.unshift(TL.normJob({ id: TL.uid('j'), client: 'New', createdAt: new Date().toISOString() }));
    await safeSet(pkey('jobs'), TL.state.jobs);
    renderAll();
    return performance.now() - t0;
  });
  await ctx.close();
  return { first, key: median(key), save };
}

async function ceiling(browser, url) {
  const ctx = await browser.newContext();
  const page = await ctx.newPage();
  await page.goto(url);
  await page.evaluate((p) => { localStorage.clear(); localStorage.setItem('tl:profile', p); }, JSON.stringify(PROFILE));
  await page.reload();
  await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
  const one = JSON.stringify(typicalJob(7)).length;
  // Largest jobs list that still saves, alone and with three auto-backup copies beside it.
  const r = await page.evaluate(async (src) => {
    const mk = new Function('i', 'return (' + src + ')(i)');
    async function fits(n, copies) {
      localStorage.removeItem('tl:u:bench:snapshots');
      const jobs = []; for (let i = 0; i < n; i++) jobs.push(mk(i));
      if (copies) {
        const snap = { at: new Date().toISOString(), jobs, finances: [], portfolio: [], notes: [], crew: [] };
        try { localStorage.setItem('tl:u:bench:snapshots', JSON.stringify([snap, snap, snap])); } catch (e) { return false; }
      }
      try { localStorage.setItem('tl:u:bench:jobs', JSON.stringify(jobs)); return true; } catch (e) { return false; } finally { localStorage.removeItem('tl:u:bench:jobs'); }
    }
    async function search(copies) { let lo = 0, hi = 40000; while (hi - lo > 10) { const m = (lo + hi) >> 1; if (await fits(m, copies)) lo = m; else hi = m; } return lo; }
    return { alone: await search(false), withBackups: await search(true) };
  }, typicalJob.toString());
  await ctx.close();
  return Object.assign(r, { bytesPerJob: one });
}

// Measures the page with an empty store and with 2,000 jobs + 5,000 entries, RUNS times each, and prints the
// median of every measure as a row; `more(browser, url)` runs after the rows, before the browser closes.
async function compareRuns(title, measure, rows, more) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tl-bench-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  const url = 'file://' + path.join(dir, 'toolden.html');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS });
  const jobs = Array.from({ length: 2000 }, (_, i) => typicalJob(i));
  const fin = Array.from({ length: 5000 }, (_, i) => entry(i));
  const full = [], empty = [];
  for (let i = 0; i < RUNS; i++) { empty.push(await measure(browser, url, [], [])); full.push(await measure(browser, url, jobs, fin)); }
  const m = (a, k) => median(a.map((x) => x[k]));
  console.log(`${title}, median of ${RUNS} runs; full = 2,000 jobs + 5,000 money entries`);
  for (const [label, k] of rows) {
    console.log(`${label.padEnd(28)} empty ${m(empty, k).toFixed(1).padStart(7)} ms   full ${m(full, k).toFixed(1).padStart(7)} ms   ratio ${(m(full, k) / m(empty, k)).toFixed(2)}`);
  }
  if (more) await more(browser, url);
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
}

if (require.main === module) {
  compareRuns('Toolden', measure, [['first rendered view', 'first'], ['one search keystroke', 'key'], ['save one job', 'save']], async (browser, url) => {
    const c = await ceiling(browser, url);
    console.log(`storage ceiling: a typical job is ${c.bytesPerJob} characters; about ${c.alone} jobs fit as the only list, about ${c.withBackups} once the three auto-backups hold copies of it`);
  });
}
module.exports = { typicalJob, entry, PROFILE, compareRuns, seededPage };
