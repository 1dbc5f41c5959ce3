// Opens the installed learning page for the practice-tool suites: one browser per suite, a fixed zone,
// a clock the test moves, optional stand-ins, and helpers to reach the home cards and read the catalogue.
const fs = require('fs');
const path = require('path');
const { launch } = require('../../support/browser.js');
const { makeAppFolder } = require('../../support/appfolder.js');
const { addStandins } = require('../../support/standins.js');
const { seedAndReload } = require('../../support/seed.js');

const DATA = path.resolve(__dirname, '../../../pages/skillwick/data');
const readData = (f) => JSON.parse(fs.readFileSync(path.join(DATA, f), 'utf8'));
const TRADE_ORDER = ['tiling', 'painting', 'drywall', 'flooring', 'paving', 'concrete', 'stone', 'rope', 'plumbing', 'carpentry',
  'waterproof', 'garden', 'aircon', 'glass'];

// opts: tz, now (the clock, fixed until moved), lang, standins (options for the stand-ins, or false), init (a page script)
async function openPractice(opts = {}) {
  const app = makeAppFolder();
  const br = await launch({ timezoneId: opts.tz || 'Asia/Jerusalem', viewport: opts.viewport || { width: 1000, height: 900 } });
  if (opts.standins !== false) await addStandins(br.context, opts.standins || {});
  if (opts.init) await br.context.addInitScript(opts.init.fn, opts.init.arg);
  const page = br.context.pages()[0] || await br.context.newPage();
  if (opts.now) await page.clock.setFixedTime(new Date(opts.now));
  const alerts = [];
  page.on('dialog', (d) => { alerts.push(d.message()); d.accept(); });
  const url = app.url('skillwick.html');
  await page.goto(url);
  await page.waitForSelector('#levelCard');
  const s = {
    page, alerts, errors: br.errors,
    // a clean store with the language and the given keys (names without the prefix; texts are stored as given)
    async load(keys = {}, lang = opts.lang || 'en') {
      await seedAndReload(page, ([keys, lang]) => {
        localStorage.clear();
        localStorage.setItem('skillwick:lang', JSON.stringify(lang));
        for (const [k, v] of Object.entries(keys)) localStorage.setItem('skillwick:' + k, typeof v === 'string' ? v : JSON.stringify(v));
      }, [keys, lang], (p) => p.waitForSelector('#levelCard'));
    },
    async at(when) { await page.clock.setFixedTime(new Date(when)); },
    // stored values written as another page or an older version would leave them; read at the next redraw
    async put(keys) {
      await page.evaluate((keys) => {
        for (const [k, v] of Object.entries(keys)) {
          if (v === null) localStorage.removeItem('skillwick:' + k);
          else localStorage.setItem('skillwick:' + k, typeof v === 'string' ? v : JSON.stringify(v));
        }
      }, keys);
    },
    async home() { await page.click('header [data-act=home]'); await page.waitForSelector('#levelCard'); },
    async reload() { await page.reload(); await page.waitForSelector('#levelCard'); },
    async stored(k) { return page.evaluate((k) => { const v = localStorage.getItem('skillwick:' + k); return v === null ? null : JSON.parse(v); }, k); },
    // the home screen's card with this title, clicked as the learner does
    async openCard(title) {
      await s.home();
      await page.locator('#app [data-act=card]', { hasText: title }).click();
    },
    async text(sel) { return (await page.locator(sel).innerText()).replace(/\s+/g, ' ').trim(); },
    async close() { try { await br.close(); } finally { app.remove(); } }
  };
  if (opts.lang) await s.load({}, opts.lang);
  return s;
}
// every trade quiz question in catalogue order, as the files hold them
function tradeQuestions() {
  const out = [];
  for (const id of TRADE_ORDER) {
    const f = path.join(DATA, `trade-${id}.json`);
    if (!fs.existsSync(f)) continue;
    JSON.parse(fs.readFileSync(f, 'utf8')).methods.forEach((m) => m.quiz.forEach((q) => out.push(q)));
  }
  return out;
}
module.exports = { openPractice, readData, tradeQuestions };
