// Two windows of one installed page in one browser: they share storage and hear each other's storage events,
// as when a user clicks the desktop shortcut twice.
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./browser');
const { makeAppFolder, ROOT } = require('./appfolder');
const { fixTime } = require('./clock');
const { until } = require('./shared-layer');

const READY = {
  'toolden.html': (p) => p.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1'),
  'coinwell.html': (p) => p.waitForSelector('html[data-cw-ready]'),
  'skillwick.html': (p) => p.waitForSelector('#levelCard'),
  'tobbin.html': (p) => p.waitForSelector('body.ready'),
};

async function openWindows(name, { now = '2026-03-15T09:30:00Z', viewport = { width: 1000, height: 800 }, init } = {}) {
  const folder = makeAppFolder();
  // Coinwell by itself, as the bookkeeping page also runs outside Toolden.
  fs.copyFileSync(path.join(ROOT, 'build/pages/coinwell.html'), path.join(folder.dir, 'coinwell.html'));
  folder.write('blank.html', '<!DOCTYPE html><title>blank</title>');
  const b = await launch({ viewport });
  await fixTime(b.context, now);
  const ready = READY[name];
  const pages = [];
  async function tab() {
    const page = await b.context.newPage();
    page.alerts = [];
    page.on('dialog', (d) => { page.alerts.push(d.message()); d.accept(); });
    if (init) await page.addInitScript(init);
    // The user turns to a window before working in it; a window left behind the other draws its frames late,
    // and every action in it would wait on them.
    for (const m of ['click', 'dblclick', 'fill', 'press', 'type', 'check', 'uncheck', 'selectOption', 'setInputFiles']) {
      const act = page[m].bind(page);
      page[m] = async (...args) => { await page.bringToFront(); return act(...args); };
    }
    await page.goto(folder.url(name));
    await ready(page);
    pages.push(page);
    return page;
  }
  return {
    browser: b,
    errors: b.errors,
    // Both windows over the given stored values (JSON unless a string); every earlier window is closed.
    async fresh(values = {}) {
      while (pages.length) await pages.pop().close();
      const blank = await b.context.newPage();
      await blank.goto(folder.url('blank.html'));
      await blank.evaluate((v) => {
        localStorage.clear();
        for (const k in v) localStorage.setItem(k, typeof v[k] === 'string' ? v[k] : JSON.stringify(v[k]));
      }, values);
      await blank.close();
      const a = await tab();
      const c = await tab();
      return [a, c];
    },
    async reload(page) { await page.reload(); await ready(page); },
    async close() { await b.close(); folder.remove(); },
  };
}

const stored = (page, key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);
// Until `to` holds what `from` stored under the key: the browser hands a write to the other windows a moment
// later, and a user turning to the other window is never quicker than that.
async function handed(from, to, key) {
  const want = await from.evaluate((k) => localStorage.getItem(k), key);
  await until(async () => (await to.evaluate((k) => localStorage.getItem(k), key)) === want, 'the other window has the write');
}

module.exports = { openWindows, stored, handed, until };
