// Shared steps of the bookkeeping-tab and inbox tests: one browser profile per file, the installed app folder, a fixed clock.
const { launch } = require('../../support/browser');
const { makeAppFolder } = require('../../support/appfolder');
const { fixTime } = require('../../support/clock');

const NOW = '2026-03-10T09:30:00Z';

async function start() {
  const folder = makeAppFolder();
  const b = await launch({ viewport: { width: 1200, height: 900 } });
  return {
    folder, b,
    async open(name = 'toolden.html') {
      const page = await b.context.newPage();
      await fixTime(page, NOW);
      await page.goto(folder.url(name));
      if (name === 'toolden.html') await ready(page);
      return page;
    },
    // Storage cleared and seeded from a plain page of the same folder, while no app page is open to write behind it.
    async seed(values = {}) {
      folder.write('blank.html', '<!DOCTYPE html><title>blank</title>');
      const page = await b.context.newPage();
      await page.goto(folder.url('blank.html'));
      await page.evaluate((v) => { localStorage.clear(); for (const k in v) localStorage.setItem(k, typeof v[k] === 'string' ? v[k] : JSON.stringify(v[k])); }, values);
      await page.close();
    },
    async close() { await b.close(); folder.remove(); }
  };
}
async function ready(page) { await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1'); }
async function createProfile(page, name) {
  await page.fill('#psName', name);
  await page.click('#psEnter');
  await page.waitForSelector('#app:not([hidden])');
}
function read(page, key) {
  return page.evaluate((k) => { try { return JSON.parse(localStorage.getItem(k)); } catch (e) { return 'unreadable'; } }, key);
}
async function openTab(page) {
  await page.click('#tabs [data-view="coinwell"]');
  await page.waitForFunction(() => {
    const f = document.getElementById('cwFrame');
    return f && f.contentDocument && f.contentDocument.documentElement.getAttribute('data-cw-ready') === '1';
  });
}
// Text the user sees in the framed page.
function frameText(page, sel = 'body') {
  return page.evaluate((s) => { const d = document.getElementById('cwFrame').contentDocument; const e = d.querySelector(s); return e ? e.textContent : ''; }, sel);
}
async function toastText(page) { return (await page.locator('#toastMsg').textContent()) || ''; }
module.exports = { start, ready, createProfile, read, openTab, frameText, toastText, NOW };
