// Launches Chromium on the installed Toolden page from file://, with a fixed clock and time zone.
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = path.resolve(__dirname, '../../..');
const NOW = Date.parse('2026-03-10T09:30:00Z');
const { FLAGS, EXECUTABLE } = require('../../support/browser.js');
const { seedAndReload } = require('../../support/seed.js');
const { fillStorage, freeStorage } = require('../../support/storage.js');

// One app folder per test file, made from the built payload.
function appFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'toolden-app-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  return dir;
}

async function launch() {
  const dir = appFolder();
  const browser = await chromium.launch({ executablePath: EXECUTABLE, args: FLAGS, headless: true });
  const url = 'file://' + path.join(dir, 'toolden.html');
  return {
    browser, url,
    // A fresh storage area per context; `seed` is written into localStorage before the page's scripts run.
    async open(opts = {}) {
      const ctx = await browser.newContext({ timezoneId: opts.timezoneId || 'Asia/Jerusalem', locale: 'en-US', acceptDownloads: true,
        viewport: opts.viewport || { width: 1200, height: 900 } });
      const page = await ctx.newPage();
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(String(e)));
      await page.clock.install({ time: opts.now || NOW });
      if (opts.init) await page.addInitScript(opts.init);
      await page.goto(url);
      if (opts.seed) await seedAndReload(page, (seed) => { localStorage.clear(); for (const k in seed) localStorage.setItem(k, seed[k]); }, opts.seed, ready);
      else await ready(page);
      // The app opens on Home; most tests start from the Jobs tab as a user would reach it (view: 'home' stays).
      if (opts.view !== 'home' && await page.isVisible('#app')) await page.click('[data-view="jobs"]');
      return { ctx, page };
    },
    async close() { await browser.close(); fs.rmSync(dir, { recursive: true, force: true }); }
  };
}
async function ready(page) { await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1'); }

// Stored values, parsed, under "tl:".
async function stored(page) {
  return page.evaluate(() => {
    const o = {};
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i);
      if (k.startsWith('tl:')) { try { o[k.slice(3)] = JSON.parse(localStorage.getItem(k)); } catch (e) { o[k.slice(3)] = localStorage.getItem(k); } }
    }
    return o;
  });
}
async function toastText(page) { return (await page.locator('#toastMsg').textContent()) || ''; }
async function createProfile(page, name, niche = '') {
  await page.fill('#psName', name);
  await page.fill('#psNiche', niche);
  await page.click('#psEnter');
  await page.waitForSelector('#app:not([hidden])');
  await page.click('[data-view="jobs"]');
}
// Brand, service and format names stay as they are in every language; YES is the word the user types to confirm.
const NAMES = /\b(Toolden|Coinwell|Waze|Google Maps|YES|WhatsApp|PDF|CSV)\b/g;
// Visible text, labels and options with Latin letters under the given roots, outside user data and names.
async function untranslated(page, roots = 'body') {
  return page.evaluate(([sel, namesSrc]) => {
    const names = new RegExp(namesSrc, 'g');
    const latin = (s) => /[A-Za-z]/.test(String(s || '').replace(names, ''));
    const skip = (el) => el.closest('script,style,textarea,pre,code,bdi,[data-noi18n],.hb-verse');
    const out = [];
    document.querySelectorAll(sel).forEach((root) => {
      const tw = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      let n;
      while ((n = tw.nextNode())) {
        const el = n.parentElement;
        if (!el || skip(el) || !el.checkVisibility()) continue;
        if (latin(n.nodeValue)) out.push(n.nodeValue.trim());
      }
      root.querySelectorAll('[placeholder],[title],[aria-label]').forEach((el) => {
        if (skip(el) || !el.checkVisibility()) return;
        ['placeholder', 'title', 'aria-label'].forEach((a) => { if (latin(el.getAttribute(a))) out.push(a + ': ' + el.getAttribute(a)); });
      });
      root.querySelectorAll('option').forEach((o) => {
        if (!skip(o) && o.parentElement.checkVisibility() && latin(o.textContent)) out.push('option: ' + o.textContent);
      });
    });
    return out;
  }, [roots, NAMES.source]);
}
// One signed-in profile "Dana" with one business line and the given jobs.
function jobsSeed(jobs, lang = 'en', mode = 'pro') {
  return { 'tl:mode': mode, 'tl:lang': JSON.stringify(lang),
    'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'general', label: 'General' }] }),
    'tl:u:dana:jobs': JSON.stringify(jobs) };
}
const siteJob = (o) => Object.assign({ createdAt: '2026-03-01T08:00:00Z', business: 'general', jobType: 'daily', status: 'Scheduled', amount: 500 }, o);
// The file a user action downloads: its suggested name and bytes.
async function downloaded(page, action) {
  const [dl] = await Promise.all([page.waitForEvent('download'), action()]);
  return { name: dl.suggestedFilename(), bytes: fs.readFileSync(await dl.path()) };
}
const storedJob = async (page, id) => (await stored(page))['u:dana:jobs'].filter((j) => j.id === id)[0];
module.exports = { downloaded, jobsSeed, siteJob, storedJob, untranslated, NAMES, launch, ready, stored, toastText, createProfile, fillStorage, freeStorage, NOW, ROOT };
