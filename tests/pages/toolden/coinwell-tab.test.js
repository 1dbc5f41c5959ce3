// Bookkeeping tab: finished jobs reach the carried bookkeeping page's lists once, the frame shows them and follows the language.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const C = require('./cwlib');

let app;
before(async () => { app = await C.start(); });
after(async () => { await app.close(); });

// The user's own road: the card's expense dialog and its checkout. A missing button fails the test.
async function addExpense(page, amount) {
  await page.click('.job .addexp');
  await page.fill('#x-amount', String(amount));
  await page.click('#x-add');
  await page.click('#x-done');
}
async function checkOut(page) {
  await page.click('#tabs [data-view="jobs"]');
  await page.click('.job .checkout');
  await page.click('#x-close');
  // The portfolio prompt follows every checkout; the user skips it.
  await page.click('#pp-skip');
}
async function frameView(page, view) {
  await page.frameLocator('#cwFrame').locator(`#cw-tabs [data-view="${view}"]`).click();
}
// The sync runs after each save of the jobs; tests wait for the bookkeeping list it writes.
const recvAmounts = (page, want) => page.waitForFunction((w) => {
  let r; try { r = JSON.parse(localStorage.getItem('coinwell:recv')) || []; } catch (e) { r = []; }
  return JSON.stringify(r.map((x) => x.amount)) === JSON.stringify(w);
}, want);

test('one job from ticket to bookkeeping: waiting for payment, then income, never twice', async () => {
  const page = await app.open();
  await C.createProfile(page, 'Dana');
  await page.click('#tabs [data-view="jobs"]');
  await page.click('#addJob');
  await page.click('.kind[data-kind="contract"]');
  await page.fill('#jf-client', 'Yossi <b>Levi</b>');
  await page.fill('#jf-amount', '1000');
  await page.click('#jf-more summary');
  await page.check('#jf-excl');
  await page.click('#jf-save');
  const id = await page.evaluate(() => TL.state.jobs[0].id);
  await addExpense(page, 200);
  await page.selectOption('.stsel', 'Done');
  await recvAmounts(page, [1200]);
  await C.openTab(page);

  let recv = await C.read(page, 'coinwell:recv');
  assert.strictEqual(recv.length, 1);
  assert.deepStrictEqual({ who: recv[0].who, amount: recv[0].amount, date: recv[0].date, due: recv[0].due, src: recv[0].src },
    { who: 'Yossi <b>Levi</b>', amount: 1200, date: '2026-03-10', due: '2026-04-09', src: 'td:' + id });
  assert.match(recv[0].id, /^rv[0-9a-z]+$/);
  assert.deepStrictEqual(await C.read(page, 'coinwell:income'), []);
  // The first-run card of the bookkeeping page comes with the profile name filled in.
  assert.strictEqual(await page.frameLocator('#cwFrame').locator('#fr-name').inputValue(), 'Dana');
  await page.frameLocator('#cwFrame').locator('#fr-go').click();
  await frameView(page, 'income');
  assert.match(await C.frameText(page, '#cw-recv-list'), /Yossi <b>Levi<\/b>/, 'the client shows as typed, markup and all');

  // A new price and a deposit update the waiting record, nothing more: it waits for price + repaid expenses − deposit.
  await page.click('#tabs [data-view="jobs"]');
  await page.click('.card .btn.mini:text("Edit")');
  await page.fill('#jf-amount', '1500');
  await page.fill('#jf-deposit', '300');
  await page.click('#jf-save');
  await recvAmounts(page, [1400]);
  assert.strictEqual((await C.read(page, 'coinwell:recv'))[0].src, 'td:' + id);

  // The income booked at checkout is the whole job, the deposit included.
  await checkOut(page);
  await recvAmounts(page, []);
  const income = await C.read(page, 'coinwell:income');
  assert.deepStrictEqual(await C.read(page, 'coinwell:recv'), []);
  assert.strictEqual(income.length, 1);
  assert.deepStrictEqual({ amount: income[0].amount, src: income[0].src, source: income[0].source, date: income[0].date },
    { amount: 1700, src: 'td:' + id, source: 'Yossi <b>Levi</b> (Toolden)', date: '2026-03-10' });
  assert.match(income[0].id, /^in[0-9a-z]+$/);
  await page.waitForFunction(() => /Yossi <b>Levi<\/b> \(Toolden\)/.test(document.getElementById('cwFrame').contentDocument.getElementById('cw-inc-list').textContent));

  await page.reload(); await C.ready(page);
  await C.openTab(page);
  await page.waitForFunction(() => TLCW.syncs > 0);
  assert.strictEqual((await C.read(page, 'coinwell:income')).length, 1, 'still one income after reload');
  assert.deepStrictEqual(await C.read(page, 'coinwell:recv'), []);
  assert.deepStrictEqual(app.b.errors, []);
  await page.close();
});

test('which jobs are booked, and the bookkeeping records are never lost or doubled', async () => {
  const page = await app.open();
  await page.evaluate(() => localStorage.clear());
  const base = { business: 'general', jobType: 'contract', startDate: '2026-02-01', endDate: '2026-02-03', client: 'C', createdAt: '2026-02-01T00:00:00Z' };
  const jobs = [
    Object.assign({}, base, { id: 'jmonth', status: 'Done', amount: 800, repeatMonthly: true, doneAt: '2026-03-01T10:00:00Z', client: 'Retainer' }),
    Object.assign({}, base, { id: 'jdemo', status: 'Done', amount: 500, demo: true }),
    Object.assign({}, base, { id: 'jopen', status: 'InProgress', amount: 900 }),
    Object.assign({}, base, { id: 'jzero', status: 'Done', amount: 0 }),
    Object.assign({}, base, { id: 'jend', status: 'Done', amount: 99.999 }),
    Object.assign({}, base, { id: 'jpaid', status: 'Done', amount: 300, checkedOut: true, closedAt: '2026-03-05T08:00:00Z', doneAt: '2026-03-01T08:00:00Z' })
  ];
  await page.evaluate((j) => {
    localStorage.setItem('tl:profile', JSON.stringify({ name: 'Rina', niche: '', palette: 'navy', lines: [] }));
    localStorage.setItem('tl:u:rina:jobs', JSON.stringify(j));
    // Unreadable bookkeeping lists count as empty; what the user had booked by hand stays.
    localStorage.setItem('coinwell:income', JSON.stringify([{ id: 'inhand', date: '2026-01-02', amount: 50, source: 'cash' }]));
    localStorage.setItem('coinwell:recv', '{broken');
    localStorage.setItem('coinwell:profile', JSON.stringify({ name: 'Rina', lang: 'en', langSet: true }));
  }, jobs);
  await page.reload(); await C.ready(page);
  await page.waitForFunction(() => TLCW.syncs > 0);
  const recv = await C.read(page, 'coinwell:recv'), income = await C.read(page, 'coinwell:income');
  assert.deepStrictEqual(recv.map((r) => [r.src, r.amount, r.date, r.due]).sort(),
    [['td:jend', 100, '2026-02-03', '2026-03-05'], ['td:jmonth', 800, '2026-03-01', '2026-03-31']], 'monthly jobs are booked; sample, open and free ones are not');
  assert.deepStrictEqual(income.map((r) => [r.src || r.id, r.amount, r.date]), [['td:jpaid', 300, '2026-03-05'], ['inhand', 50, '2026-01-02']]);

  // Income already booked is never changed or removed, whatever happens to the job later.
  await page.evaluate(() => { const j = TL.state.jobs.find((x) => x.id === 'jpaid'); j.amount = 999; j.status = 'Quoted'; j.checkedOut = false; return TL.saveJobs(); });
  assert.deepStrictEqual((await C.read(page, 'coinwell:income')).map((r) => r.amount), [300, 50]);
  assert.strictEqual(await page.evaluate(() => v6SyncCoinwell()), 0, 'a second run changes nothing');

  // Opening the tab twice decodes the carried page once.
  await C.openTab(page);
  await page.click('#tabs [data-view="jobs"]');
  await C.openTab(page);
  assert.strictEqual(await page.evaluate(() => TLCW.decoded), 1);
  await frameView(page, 'income');
  assert.match(await C.frameText(page, '#cw-recv-list'), /Retainer/);
  await page.close();
});

test('the frame speaks the main page language, switched before or after opening', async () => {
  const page = await app.open();
  await page.evaluate(() => { localStorage.clear(); localStorage.setItem('tl:profile', JSON.stringify({ name: 'Ola', niche: '', palette: 'navy', lines: [] })); });
  await page.reload(); await C.ready(page);
  await page.evaluate(() => TL.switchLanguage('ru'));
  await C.openTab(page);
  const frameLang = () => page.evaluate(() => document.getElementById('cwFrame').contentWindow.state.lang);
  await page.waitForFunction(() => document.getElementById('cwFrame').contentWindow.state.lang === 'ru');
  assert.match(await C.frameText(page, '#cw-tabs'), /Доходы/);
  assert.strictEqual(await page.locator('#tabs [data-view="coinwell"]').textContent(), '📒Счета');
  await page.evaluate(() => TL.switchLanguage('en'));
  assert.strictEqual(await frameLang(), 'en');
  await page.click('#btnLang'); await page.click('#btnLang'); // en -> he -> ru
  assert.strictEqual(await frameLang(), 'ru');
  assert.match(await C.frameText(page, '#cw-tabs'), /Доходы/);
  assert.strictEqual(await page.evaluate(() => document.getElementById('cwFrame').contentWindow.document.getElementById('fr-name').value), 'Ola');
  await page.close();
});
