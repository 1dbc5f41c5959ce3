// Every Toolden view and dialog as a "scene" a look tool can open on a page seeded with a day's worth of work.
// Used by shots.js (screenshots) and unstyled.js (class names no style rule mentions).
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const NOW = Date.parse('2026-03-10T09:30:00Z');
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const LANGS = ['en', 'he', 'ru', 'ar'];

const LONG = 'Tiles'.repeat(60);
const LINES = [{ key: 'plumbing', label: 'Plumbing' }, { key: 'tiling', label: 'Tiling' }];
const job = (o) => Object.assign({ createdAt: '2026-03-01T08:00:00Z', business: 'plumbing', jobType: 'daily', status: 'Scheduled', amount: 500,
  phone: '', address: '', description: '', notes: '' }, o);
const JOBS = [
  job({ id: 'jc', client: 'Moshe Levi', jobType: 'contract', status: 'InProgress', amount: 6000, deposit: 2000, exclExpenses: true, business: 'tiling',
    startDate: '2026-03-02', endDate: '2026-03-16', description: 'Bathroom tiles, floor and walls', phone: '054-1234567', address: '12 Herzl St, Haifa',
    assignedWorkers: ['cw1'], mats: [{ id: 'm1', n: 'Tile glue', q: '4 bags', done: false }, { id: 'm2', n: 'Grout', q: '', done: true }] }),
  job({ id: 'jd', client: 'Rina Cohen', status: 'Done', amount: 8219.5, days: 3, rate: 2739.83, startDate: '2026-03-03', endDate: '2026-03-06',
    doneAt: '2026-03-01T10:00:00Z', description: 'Kitchen sink and pipes', phone: '050-7654321', address: '4 Hanassi Ave, Haifa' }),
  job({ id: 'jh', client: 'Avi', jobType: 'hourly', status: 'InProgress', rate: 180, hoursWorked: 3.5, clockInAt: '2026-03-10T07:00:00Z',
    startDate: '2026-03-10', description: 'Leaking tap', address: '7 Ben Gurion, Haifa' }),
  job({ id: 'jx', client: 'Dana Katz', status: 'Done', checkedOut: true, amount: 1200, closedAt: '2026-03-09T12:00:00Z', doneAt: '2026-03-09T10:00:00Z',
    startDate: '2026-03-08', endDate: '2026-03-09', days: 1, rate: 1200, description: 'Boiler check', invoiceNumber: 3 }),
  job({ id: 'jq', client: 'Yossi Mizrahi', status: 'Quoted', amount: 3400, startDate: '2026-03-18', endDate: '2026-03-20', days: 2, rate: 1700, business: 'tiling',
    description: LONG, notes: LONG }),
  job({ id: 'jw', client: 'Noa Peretz', jobType: 'contract', status: 'Done', amount: 6000, deposit: 2000, exclExpenses: true, business: 'tiling',
    startDate: '2026-02-20', endDate: '2026-03-05', doneAt: '2026-03-06T10:00:00Z', description: 'Balcony floor' }),
  job({ id: 'jr', client: 'Sara', status: 'Scheduled', amount: 900, repeatMonthly: true, jobType: 'contract', startDate: '2026-03-12', business: 'plumbing',
    description: 'Monthly boiler service' })
];
const FIN = [
  { id: 'f1', type: 'income', amount: 2000, category: 'Job', jobId: 'jc', business: 'tiling', date: '2026-03-02', description: 'Deposit — Moshe Levi' },
  { id: 'f2', type: 'expense', amount: 200, category: 'Materials', jobId: 'jc', business: 'tiling', date: '2026-03-04', description: 'Tile glue — Moshe Levi' },
  { id: 'f7', type: 'income', kind: 'deposit', amount: 2000, category: 'Job', jobId: 'jw', business: 'tiling', date: '2026-02-20', description: 'Deposit — Noa Peretz' },
  { id: 'f8', type: 'expense', amount: 200, category: 'Materials', jobId: 'jw', business: 'tiling', date: '2026-02-25', description: 'Job expense — Noa Peretz' },
  { id: 'f3', type: 'income', amount: 1200, jobId: 'jx', business: 'plumbing', date: '2026-03-09', description: 'Checkout — Dana Katz (incl. ₪120 reimbursed expenses)' },
  { id: 'f4', type: 'expense', amount: 80, category: 'Gas', business: 'plumbing', date: '2026-03-08', description: 'Fuel' },
  { id: 'f5', type: 'income', amount: 650, business: 'plumbing', date: '2026-02-14', description: 'Cash job' },
  { id: 'f6', type: 'expense', amount: 1500, category: 'Tools', business: 'tiling', date: '2026-01-20', description: 'Tile cutter' }
];
const CREW = [
  { id: 'cw1', type: 'worker', name: 'Eli Ben David', role: 'Tiler', phone: '052-1111111', rate: 600, createdAt: '2026-01-01T00:00:00Z', avatar: '', notes: 'Mornings only' },
  { id: 'cc1', type: 'contractor', name: 'Oren', role: 'Electrician', phone: '', rate: null, createdAt: '2026-01-01T00:00:00Z', avatar: '', notes: '' },
  { id: 'cl1', type: 'client', name: 'Rina Cohen', role: '', phone: '050-7654321', rate: null, createdAt: '2026-01-01T00:00:00Z', avatar: '', notes: '' }
];
const PORT = [{ id: 'p1', business: 'tiling', title: 'Blue bathroom', description: 'Client: Moshe Levi · 2026-02-01', tags: ['tiles', 'bathroom'], link: 'https://example.com/work', image: '', createdAt: '2026-02-10T00:00:00Z' }];
const NOTES = [{ id: 'n1', text: 'Buy grout\nCall Oren about the panel', createdAt: '2026-03-09T18:00:00Z' }];

function seed({ lang = 'en', light = false, mode = 'pro' } = {}) {
  const o = { 'tl:mode': mode, 'tl:lang': JSON.stringify(lang), 'tl:profile': JSON.stringify({ name: 'Dana Katz', niche: 'Plumbing & Tiling', palette: 'navy', lines: LINES }),
    'tl:profiles': JSON.stringify([{ name: 'Dana Katz', niche: 'Plumbing & Tiling', palette: 'navy', lines: LINES }, { name: 'Noa', niche: 'Painter', palette: 'forest', lines: [] }]),
    hbacc: JSON.stringify({ light }) };
  const lists = { jobs: JOBS, finances: FIN, crew: CREW, portfolio: PORT, notes: NOTES, favitems: [{ category: 'Gas', amount: 120, desc: 'Fuel' }] };
  for (const k in lists) o['tl:u:dana-katz:' + k] = JSON.stringify(lists[k]);
  return o;
}

const closeAll = (page) => page.evaluate(() => { while (TL.closeModal(undefined, true)); if (window.docClose) docClose(); });
const view = (id) => async (page) => { await page.click(`#tabs [data-view="${id}"]`); };
const jobs = (v) => async (page) => { await page.click('#tabs [data-view="jobs"]'); await page.click(`[data-jv="${v}"]`); };
const card = (id) => `.job[data-id="${id}"]`;

// name, whether it is a dialog, and how a user gets there from Home.
const SCENES = [
  { name: 'profiles', open: async (page) => { await page.evaluate(() => TL.switchProfile()); await page.waitForSelector('#psEnter'); } },
  { name: 'home', open: view('dashboard') },
  { name: 'jobs-list', open: jobs('list') },
  { name: 'jobs-board', open: jobs('board') },
  { name: 'jobs-calendar', open: jobs('calendar') },
  { name: 'money', open: async (page) => { await page.click('#tabs [data-view="finances"]'); await page.click('#moneyNew'); } },
  { name: 'coinwell', open: async (page) => { await page.click('#tabs [data-view="coinwell"]'); await page.waitForFunction(() => { const f = document.getElementById('cwFrame'); return f && f.contentDocument && f.contentDocument.documentElement.getAttribute('data-cw-ready') === '1'; }); } },
  { name: 'portfolio', open: async (page) => { await page.click('#tabs [data-view="portfolio"]'); await page.click('#addPiece'); } },
  { name: 'notes', open: async (page) => { await page.click('#tabs [data-view="notes"]'); await page.click('#addNote'); } },
  { name: 'crew', open: async (page) => { await page.evaluate(() => openCrewForm()); } },
  { name: 'job-form-new', dialog: true, open: async (page) => { await jobs('list')(page); await page.click('#addJob'); } },
  { name: 'job-form-edit', dialog: true, open: async (page) => { await jobs('list')(page); await page.click(`${card('jc')} .row.top .btn:nth-child(2)`); } },
  { name: 'expense', dialog: true, open: async (page) => { await jobs('list')(page); await page.click(`${card('jc')} .addexp`); await page.click('#xCats [data-cat="Workers"]'); } },
  { name: 'checkout', dialog: true, open: async (page) => { await jobs('list')(page); await page.click(`${card('jw')} .checkout`); } },
  { name: 'portpop', dialog: true, open: async (page) => { await jobs('list')(page); await page.evaluate(() => openPortpop('jx')); } },
  { name: 'invoice', dialog: true, open: async (page) => { await jobs('list')(page); await page.click(`${card('jx')} .invbtn`); await page.waitForSelector('#m-invoice'); } },
  { name: 'checklist', dialog: true, open: async (page) => { await jobs('list')(page); await page.click(`${card('jc')} .chkbtn`); } },
  { name: 'tools-photos', dialog: true, open: async (page) => { await jobs('list')(page); await page.evaluate(() => openTools('jc', 'photos')); } },
  { name: 'tools-sign', dialog: true, open: async (page) => { await jobs('list')(page); await page.evaluate(() => openTools('jc', 'sign')); } },
  { name: 'tools-materials', dialog: true, open: async (page) => { await jobs('list')(page); await page.click(`${card('jc')} .matbtn`); } },
  { name: 'tools-paper', dialog: true, open: async (page) => { await jobs('list')(page); await page.evaluate(() => openTools('jq', 'paper')); await page.waitForSelector('#m-tools [data-tab="paper"].on'); } },
  { name: 'paper-page', dialog: true, open: async (page) => { await jobs('list')(page); await page.evaluate(() => openTools('jq', 'paper')); await page.click('#papOpen'); await page.waitForSelector('#papBack'); } },
  { name: 'shopping', dialog: true, open: async (page) => { await page.click('#btnSettings'); await page.click('#setShop'); } },
  { name: 'client-summary', dialog: true, open: async (page) => { await view('dashboard')(page); await page.click('#recentClients .linkish >> nth=0'); } },
  { name: 'settings', dialog: true, open: async (page) => { await page.click('#btnSettings'); } },
  { name: 'edit-profile', dialog: true, open: async (page) => { await page.click('#badge'); } },
  { name: 'delete-profile', dialog: true, open: async (page) => { await page.click('#btnSettings'); await page.click('#setDelete'); } },
  { name: 'restore', dialog: true, open: async (page) => {
    await page.evaluate(() => TL.takeSnapshot());
    await page.click('#btnSettings'); await page.click('#setRestore'); await page.waitForSelector('#m-restore');
  } },
  { name: 'import-check', dialog: true, optional: true, open: async (page) => {
    await page.click('#btnSettings');
    const file = { name: 'backup.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify({ app: 'toolden', version: 1, jobs: JOBS.slice(0, 2), finances: FIN.slice(0, 1) })) };
    await page.setInputFiles('#importFile', file);
    await page.waitForSelector('#m-importCheck', { timeout: 3000 });
  } }
];

async function start({ width = 1280, height = 900 } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tl-look-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  const url = 'file://' + path.join(dir, 'toolden.html');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS });
  return {
    browser,
    // A page signed in on the seeded data, on Home, in the given language and view.
    async page(opts = {}) {
      const ctx = await browser.newContext({ viewport: { width: opts.width || width, height: opts.height || height }, timezoneId: 'Asia/Jerusalem', locale: 'en-US' });
      const page = await ctx.newPage();
      page.errors = [];
      page.opts = opts;
      page.on('pageerror', (e) => page.errors.push(String(e)));
      await page.clock.install({ time: NOW });
      await page.goto(url);
      await this.reset(page);
      return page;
    },
    // Back to Home on the seeded data, with nothing open.
    async reset(page) {
      await page.evaluate((s) => { localStorage.clear(); for (const k in s) localStorage.setItem(k, s[k]); }, seed(page.opts));
      await page.reload();
      await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
    },
    // Before each scene: nothing open, and signed in (the profile screen scene signs out).
    async ready(page) {
      if (!(await page.isVisible('#app'))) await this.reset(page);
      else await closeAll(page);
    },
    closeAll,
    async close() { await browser.close(); fs.rmSync(dir, { recursive: true, force: true }); }
  };
}

module.exports = { SCENES, LANGS, start, seed, closeAll, NOW };
