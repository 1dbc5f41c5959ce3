// Local launcher for the learning page's browser tests: fresh profile, fixed clock and zone, file:// page.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../../..');
const PAGE = path.join(ROOT, 'payload', 'skillwick.html');
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const NOW = new Date('2026-03-15T09:30:00Z');

// opts: locale, blockStorage, preset (object of key -> value stored before load)
async function openPage(opts = {}) {
  const appDir = fs.mkdtempSync(path.join(os.tmpdir(), 'skw-app-'));
  fs.copyFileSync(PAGE, path.join(appDir, 'skillwick.html'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skw-prof-'));
  const ctx = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args: FLAGS,
    locale: opts.locale || 'en-US', timezoneId: opts.tz || 'Asia/Jerusalem',
    viewport: { width: 1000, height: 900 }
  });
  const page = ctx.pages()[0] || await ctx.newPage();
  await page.clock.install({ time: NOW });
  await page.clock.resume();
  await page.addInitScript(({ preset, block }) => {
    window.print = () => { window.__printed = (window.__printed || 0) + 1; };
    window.__alerts = [];
    window.alert = (m) => { window.__alerts.push(String(m)); };
    if (preset && !sessionStorage.getItem('__preset')) {
      sessionStorage.setItem('__preset', '1');
      for (const [k, v] of Object.entries(preset)) localStorage.setItem(k, typeof v === 'string' ? v : JSON.stringify(v));
    }
    if (block) {
      const boom = () => { throw new DOMException('blocked', 'SecurityError'); };
      Storage.prototype.getItem = boom;
      Storage.prototype.setItem = boom;
    }
  }, { preset: opts.preset || null, block: !!opts.blockStorage });
  const url = 'file://' + path.join(appDir, 'skillwick.html');
  await page.goto(url);
  await page.waitForSelector('#levelCard');
  return {
    page, ctx, url,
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
module.exports = { openPage, stored, NOW, ROOT };
