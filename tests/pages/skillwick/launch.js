// Local launcher for the learning page's browser tests: fresh profile, fixed clock and zone, file:// page.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../../..');
const PAGE = path.join(ROOT, 'payload', 'skillwick.html');
const { FLAGS, EXECUTABLE } = require('../../support/browser.js');
const { seedAndReload } = require('../../support/seed.js');
const NOW = new Date('2026-03-15T09:30:00Z');

// opts: locale, blockStorage, preset (object of key -> value stored before load)
async function openPage(opts = {}) {
  const appDir = fs.mkdtempSync(path.join(os.tmpdir(), 'skw-app-'));
  fs.copyFileSync(PAGE, path.join(appDir, 'skillwick.html'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skw-prof-'));
  const ctx = await chromium.launchPersistentContext(profile, {
    executablePath: EXECUTABLE, headless: true, args: FLAGS,
    locale: opts.locale || 'en-US', timezoneId: opts.tz || 'Asia/Jerusalem',
    viewport: { width: 1000, height: 900 }
  });
  const page = ctx.pages()[0] || await ctx.newPage();
  await page.clock.install({ time: opts.now || NOW });
  await page.clock.resume();
  await page.addInitScript(({ preset, block }) => {
    window.print = () => { window.__printed = (window.__printed || 0) + 1; };
    window.__alerts = [];
    window.alert = (m) => { window.__alerts.push(String(m)); };
    if (preset && !sessionStorage.getItem('__preset')) {
      sessionStorage.setItem('__preset', '1');
      for (const [k, v] of Object.entries(preset)) localStorage.setItem(k, typeof v === 'string' ? v : JSON.stringify(v));
    }
    if (block === 'blocked') {
      const boom = () => { throw new DOMException('blocked', 'SecurityError'); };
      Storage.prototype.getItem = boom;
      Storage.prototype.setItem = boom;
    } else if (block === 'full') {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    }
  }, { preset: opts.preset || null, block: opts.storage || null });
  const url = 'file://' + path.join(appDir, 'skillwick.html');
  await page.goto(url);
  await page.waitForSelector('#levelCard');
  return {
    page, ctx, url,
    // a clean store with only the given keys, then a fresh load of the page
    async load(preset = {}) {
      await seedAndReload(page, (p) => {
        localStorage.clear();
        for (const [k, v] of Object.entries(p)) localStorage.setItem(k, typeof v === 'string' ? v : JSON.stringify(v));
      }, preset, (pg) => pg.waitForSelector('#levelCard'));
    },
    async close() {
      await ctx.close();
      fs.rmSync(appDir, { recursive: true, force: true });
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
}
async function stored(page, k) {
  return page.evaluate((k) => { const s = localStorage.getItem('skillwick:' + k); return s === null ? null : JSON.parse(s); }, k);
}
// the catalogue as shipped, to pick right or wrong answers by their English text
const DATA = path.join(ROOT, 'pages', 'skillwick', 'data');
function trade(id) { return JSON.parse(fs.readFileSync(path.join(DATA, `trade-${id}.json`), 'utf8')); }
function presentTrades() {
  return fs.readdirSync(DATA).filter((f) => /^trade-.*\.json$/.test(f)).map((f) => trade(f.slice(6, -5)));
}
// answers the questions on screen: right for the first `nRight` shown, wrong for the rest
async function answer(page, t, nRight) {
  const byQ = new Map();
  t.methods.forEach((m) => m.quiz.forEach((q) => byQ.set(q.q.en, q)));
  const qs = page.locator('#app .q');
  const n = await qs.count();
  for (let i = 0; i < n; i++) {
    const text = (await qs.nth(i).locator('.qt').innerText()).replace(/^\d+\.\s*/, '');
    const q = byQ.get(text);
    if (!q) throw new Error('unknown question ' + text);
    const want = i < nRight ? q.o[q.a].en : q.o[(q.a + 1) % q.o.length].en;
    await qs.nth(i).getByRole('button', { name: want, exact: true }).click();
  }
  return n;
}
module.exports = { openPage, stored, NOW, ROOT, trade, presentTrades, answer };
