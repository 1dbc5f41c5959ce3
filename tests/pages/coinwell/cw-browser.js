// Opens the built bookkeeping page from file:// in headless Chromium with a fixed clock and time zone.
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { launch, EXECUTABLE, FLAGS } = require('../../support/browser.js');
const { makeAppFolder } = require('../../support/appfolder.js');
const { fixTime } = require('../../support/clock.js');
const { addStandins } = require('../../support/standins.js');
const { seedAndReload } = require('../../support/seed.js');

const ROOT = path.resolve(__dirname, '../../..');
const BUILT = path.join(ROOT, 'build/pages/coinwell.html');

// One browser for pages in several time zones: each openCoinwell({ browser }) gets a context of its own on it.
function zonesBrowser() { return chromium.launch({ executablePath: EXECUTABLE, headless: true, args: FLAGS }); }

// The built page goes next to the payload files, as Toolden's folder would hold it.
async function openCoinwell({ now = '2026-10-20T09:00:00Z', tz = 'Asia/Jerusalem', browser = null } = {}) {
  const app = makeAppFolder();
  fs.copyFileSync(BUILT, path.join(app.dir, 'coinwell.html'));
  const viewport = { width: 1000, height: 800 };
  const br = browser ? null : await launch({ timezoneId: tz, viewport });
  const ctx = br ? br.context : await browser.newContext({ timezoneId: tz, locale: 'en-US', viewport, acceptDownloads: true });
  if (!br) await ctx.route(/^https?:\/\//, route => route.abort());
  await addStandins(ctx);
  const page = ctx.pages()[0] || await ctx.newPage();
  await fixTime(page, now);
  const dialogs = [];
  const errors = [];
  // A prompt takes the next queued answer (null cancels); every other dialog is accepted.
  const answers = [];
  page.on('dialog', d => {
    dialogs.push(d.message());
    if (d.type() === 'prompt' && answers.length) { const a = answers.shift(); return a === null ? d.dismiss() : d.accept(a); }
    return d.accept();
  });
  page.on('pageerror', e => errors.push(String(e)));
  const url = app.url('coinwell.html');

  // Replaces every stored key with the given ones (without the prefix) and reloads.
  async function load(keys = {}, raw = {}) {
    if (page.url() !== url) await page.goto(url);
    dialogs.length = 0;
    await seedAndReload(page, async ([keys, raw]) => {
      localStorage.clear();
      for (const k in keys) localStorage.setItem('coinwell:' + k, JSON.stringify(keys[k]));
      for (const k in raw) localStorage.setItem(k, raw[k]);
      await new Promise(r => { const q = indexedDB.deleteDatabase('tovrin-files'); q.onsuccess = q.onerror = q.onblocked = r; });
    }, [keys, raw], p => p.waitForSelector('html[data-cw-ready]'));
  }
  // Replaces the stored lists and profile without a reload, as the main app does (write, loadState, redraw), and shows the dashboard.
  async function seed(keys = {}) {
    await page.evaluate(keys => {
      for (const k of ['profile', 'income', 'recv', 'expenses', 'docs', 'trips', 'capdecl']) localStorage.removeItem('coinwell:' + k);
      for (const k in keys) localStorage.setItem('coinwell:' + k, JSON.stringify(keys[k]));
      // a fresh start: what is stored now is all there is, as on a new load
      cwRead = false;
      loadState();
      applyCountry();
      applyLangCW();
      cwShowView('dashboard');
    }, keys);
    dialogs.length = 0;
  }
  async function stored(k) {
    return page.evaluate(k => JSON.parse(localStorage.getItem('coinwell:' + k)), k);
  }
  async function tab(v) { await page.click(`#cw-tabs [data-view="${v}"]`); }
  async function text(sel) { return (await page.locator(sel).innerText()).replace(/\s+/g, ' ').trim(); }
  async function close() { try { await (br ? br.close() : ctx.close()); } finally { app.remove(); } }
  return { ctx, page, dialogs, answers, errors, url, load, seed, stored, tab, text, close };
}

const profile = (o = {}) => Object.assign({ name: 'Dana', status: 'murshe', gender: 'f', points: 2.25, pensionDeposit: 0,
  khDeposit: 0, freq: 'monthly', country: 'IL', lang: 'en', langSet: true }, o);

module.exports = { openCoinwell, zonesBrowser, profile, ROOT, BUILT };
