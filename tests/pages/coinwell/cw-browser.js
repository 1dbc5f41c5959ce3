// Opens the built bookkeeping page from file:// in headless Chromium with a fixed clock and time zone.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../../..');
const BUILT = path.join(ROOT, 'build/pages/coinwell.html');
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function openCoinwell({ now = '2026-10-20T09:00:00Z', tz = 'Asia/Jerusalem' } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-app-'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-prof-'));
  fs.copyFileSync(BUILT, path.join(dir, 'coinwell.html'));
  const ctx = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args: FLAGS, timezoneId: tz,
    acceptDownloads: true, viewport: { width: 1000, height: 800 }
  });
  const page = ctx.pages()[0] || await ctx.newPage();
  await page.clock.setFixedTime(new Date(now));
  await page.addInitScript(() => { window.print = () => {}; });
  const dialogs = [];
  const errors = [];
  page.on('dialog', d => { dialogs.push(d.message()); d.accept(); });
  page.on('pageerror', e => errors.push(String(e)));
  const url = 'file://' + path.join(dir, 'coinwell.html');

  // Replaces every stored key with the given ones (without the prefix) and reloads.
  async function load(keys = {}, raw = {}) {
    if (page.url() !== url) await page.goto(url);
    await page.evaluate(async ([keys, raw]) => {
      localStorage.clear();
      for (const k in keys) localStorage.setItem('coinwell:' + k, JSON.stringify(keys[k]));
      for (const k in raw) localStorage.setItem(k, raw[k]);
      await new Promise(r => { const q = indexedDB.deleteDatabase('tovrin-files'); q.onsuccess = q.onerror = q.onblocked = r; });
    }, [keys, raw]);
    dialogs.length = 0;
    await page.reload();
    await page.waitForSelector('html[data-cw-ready]');
  }
  async function stored(k) {
    return page.evaluate(k => JSON.parse(localStorage.getItem('coinwell:' + k)), k);
  }
  async function tab(v) { await page.click(`#cw-tabs [data-view="${v}"]`); }
  async function text(sel) { return (await page.locator(sel).innerText()).replace(/\s+/g, ' ').trim(); }
  async function close() { await ctx.close(); fs.rmSync(dir, { recursive: true, force: true }); fs.rmSync(profile, { recursive: true, force: true }); }
  return { ctx, page, dialogs, errors, url, dir, load, stored, tab, text, close };
}

const profile = (o = {}) => Object.assign({ name: 'Dana', status: 'murshe', gender: 'f', points: 2.25, pensionDeposit: 0,
  khDeposit: 0, freq: 'monthly', country: 'IL', lang: 'en', langSet: true }, o);

module.exports = { openCoinwell, profile, ROOT, BUILT };
