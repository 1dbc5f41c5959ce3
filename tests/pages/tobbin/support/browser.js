// Opens the installed Tobbin page from file:// in headless Chromium with a fresh profile, fixed clock and zone.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../../../..');
const NOW = new Date('2026-12-15T08:30:00Z');
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

function appFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tobbin-app-'));
  for (const f of fs.readdirSync(path.join(root, 'payload'))) fs.copyFileSync(path.join(root, 'payload', f), path.join(dir, f));
  return dir;
}

// One browser profile per test file: pages of one profile share storage.
async function launch({ now = NOW, locale = 'en-US' } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tobbin-prof-'));
  const dir = appFolder();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args: FLAGS, timezoneId: 'Asia/Jerusalem', locale,
    viewport: { width: 460, height: 800 },
  });
  if (now) await context.clock.setFixedTime(now);
  const url = 'file://' + path.join(dir, 'tobbin.html');
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  async function open(init) {
    if (init) await page.addInitScript(init);
    await page.goto(url);
    await page.waitForSelector('body.ready');
  }
  // A further tab of the same profile with its own init script (stand-ins that differ per test).
  async function openPage(init, arg) {
    const p = await context.newPage();
    p.on('pageerror', (e) => errors.push(e.message));
    if (init) await p.addInitScript(init, arg);
    await p.goto(url);
    await p.waitForSelector('body.ready');
    return p;
  }
  async function reload() { await page.reload(); await page.waitForSelector('body.ready'); }
  async function close() {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(dir, { recursive: true, force: true });
  }
  // Stored data of the other pages, written into the same profile's storage before the page reads it.
  async function seed(entries) {
    await page.evaluate((e) => { for (const [k, v] of Object.entries(e)) localStorage.setItem(k, typeof v === 'string' ? v : JSON.stringify(v)); }, entries);
  }
  async function wipe() {
    await page.evaluate(() => localStorage.clear());
  }
  const store = (k) => page.evaluate((key) => localStorage.getItem(key), k);
  return { context, page, url, dir, errors, open, openPage, reload, close, seed, wipe, store };
}

module.exports = { launch, NOW, root };
