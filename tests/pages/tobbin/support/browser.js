// Opens the installed Tobbin page from file:// through the shared harness: fresh profile, app folder, fixed clock and zone.
const path = require('node:path');
const shared = require('../../../support/browser');
const { makeAppFolder } = require('../../../support/appfolder');
const { fixTime } = require('../../../support/clock');

const root = path.resolve(__dirname, '../../../..');
const NOW = new Date('2026-12-15T08:30:00Z');

// One browser profile per test file: pages of one profile share storage.
async function launch({ now = NOW, locale = 'en-US' } = {}) {
  const br = await shared.launch({ locale, viewport: { width: 460, height: 800 } });
  const app = makeAppFolder();
  const context = br.context;
  if (now) await fixTime(context, now);
  const url = app.url('tobbin.html');
  const page = await br.open();
  async function open(init, arg) {
    if (init) await page.addInitScript(init, arg);
    await page.goto(url);
    await page.waitForSelector('body.ready');
  }
  // A further tab of the same profile with its own init script (stand-ins that differ per test).
  async function openPage(init, arg) {
    const p = await br.open();
    if (init) await p.addInitScript(init, arg);
    await p.goto(url);
    await p.waitForSelector('body.ready');
    return p;
  }
  async function reload() { await page.reload(); await page.waitForSelector('body.ready'); }
  async function close() { await br.close(); }
  // Stored data of the other pages, written into the same profile's storage before the page reads it.
  // Strings are written as they are (to show unreadable JSON); anything else as JSON.
  async function seed(entries) {
    await page.evaluate((e) => { for (const [k, v] of Object.entries(e)) localStorage.setItem(k, typeof v === 'string' ? v : JSON.stringify(v)); }, entries);
  }
  async function wipe() { await page.evaluate(() => localStorage.clear()); }
  const store = (k) => page.evaluate((key) => localStorage.getItem(key), k);
  return { context, page, url, errors: br.errors, outside: br.outside, open, openPage, reload, close, seed, wipe, store };
}

// The page in its own browser with the AI service answered by the local mock (b.mock); `prepare(b)` runs before
// the page opens, and b.close() stops the mock too.
async function launchMocked(prepare) {
  const { MockApi } = require('./mock-api');
  const mock = await new MockApi().start();
  const b = await launch();
  await mock.attach(b.context);
  if (prepare) await prepare(b);
  await b.open();
  const closeBrowser = b.close;
  return Object.assign(b, { mock, async close() { try { await closeBrowser(); } finally { await mock.stop(); } } });
}

module.exports = { launch, launchMocked, NOW, root };
