// AI-helper inbox: commands from the queue key and from the inbox file become jobs and money entries once each.
const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert');
const C = require('./cwlib');

let app;
before(async () => { app = await C.start(); });
after(async () => { await app.close(); });
// A failed test must not leave a page running that would take the next test's commands.
afterEach(async () => { for (const p of app.b.context.pages()) await p.close(); });

const TODAY = '2026-03-10';
// A signed-in Toolden page on fresh storage.
async function signedIn(extra = {}) {
  await app.seed(Object.assign({ 'tl:profile': { name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'plumbing', label: 'Plumbing' }] }, 'tl:mode': 'pro' }, extra));
  return app.open();
}
const jobs = (page) => C.read(page, 'tl:u:dana:jobs');
const money = (page) => C.read(page, 'tl:u:dana:finances');

test('the helper page queues a job and an income; they appear with their defaults and a toast, once', async () => {
  const tl = await signedIn();
  const tb = await app.open('tobbin.html');
  await tb.waitForFunction(() => typeof TBB === 'object');
  await tb.evaluate(() => {
    TBB.enqueue(TBB.jobCommand({ client: 'Avi', description: 'Fix the boiler', startDate: '2026-03-11', amount: 900, phone: '050-1234567' }));
    TBB.enqueue(TBB.moneyCommand({ type: 'income', amount: 250, description: 'Cash tip' }));
  });
  await tl.waitForFunction(() => TL.state.jobs.length === 1 && TL.state.finances.length === 1);
  await tl.waitForFunction(() => /^🐻 Tobbin added: 1 (job|money entry)$/.test(document.getElementById('toastMsg').textContent));
  const j = (await jobs(tl))[0], f = (await money(tl))[0];
  assert.deepStrictEqual({ client: j.client, description: j.description, phone: j.phone, status: j.status, amount: j.amount, jobType: j.jobType,
    startDate: j.startDate, endDate: j.endDate, days: j.days, rate: j.rate, deposit: j.deposit, km: j.km, photo: j.photo,
    repeatMonthly: j.repeatMonthly, exclExpenses: j.exclExpenses, notes: j.notes, checkedOut: j.checkedOut, business: j.business },
  { client: 'Avi', description: 'Fix the boiler', phone: '050-1234567', status: 'Quoted', amount: 900, jobType: 'contract',
    startDate: '2026-03-11', endDate: '2026-03-11', days: 1, rate: 0, deposit: 0, km: 0, photo: '', repeatMonthly: false,
    exclExpenses: false, notes: '🐻 Tobbin', checkedOut: false, business: 'plumbing' });
  assert.deepStrictEqual({ type: f.type, amount: f.amount, description: f.description, category: f.category, business: f.business, date: f.date },
    { type: 'income', amount: 250, description: 'Cash tip', category: 'Job', business: 'plumbing', date: TODAY });
  const queue = await C.read(tl, 'tl:tobbin:inbox');
  assert.strictEqual(queue.length, 2, 'the queue is read, never emptied');
  assert.deepStrictEqual(await C.read(tl, 'tl:tobbin:done'), queue.map((c) => c.id));

  await tl.reload(); await C.ready(tl);
  await tl.evaluate(() => TLIN.pollQueue());
  assert.strictEqual((await jobs(tl)).length, 1, 'nothing applied again after reload');
  assert.strictEqual((await money(tl)).length, 1);
  await tb.close(); await tl.close();
});

test('outside commands are checked, cut and defaulted; bad ones are skipped and none is applied twice', async () => {
  const tl = await signedIn();
  const long = (c, n) => c.repeat(n);
  const cmds = [
    'not an object', null, [1, 2], 42,
    { type: 'job', client: 'no id' },
    { id: 'u1', type: 'boat', client: 'unknown type' },
    { id: 'a1', type: 'job', client: '<img src=x onerror="window.__hit=1">' + long('c', 100), phone: long('p', 40), address: long('a', 200),
      description: long('d', 400), status: 'Finished', startDate: '11/03/2026', amount: 'NaN' },
    { id: 'a1', type: 'job', client: 'same id again' },
    { id: 'j2', type: 'job', client: '   ', status: 'Done', startDate: '2026-03-12', amount: -5 },
    { id: 'm1', type: 'expense', amount: -50 },
    { id: 'm2', type: 'expense', amount: 0 },
    { id: 'm3', type: 'income', amount: '300' },
    { id: 'm4', type: 'expense', amount: 75.5, category: long('k', 40), description: long('e', 200), date: 'yesterday' }
  ];
  const tb = await app.open('tobbin.html');
  await tb.evaluate((q) => localStorage.setItem('tl:tobbin:inbox', JSON.stringify(q)), cmds);
  await tl.waitForFunction(() => TL.state.jobs.length === 2);
  assert.strictEqual(await C.toastText(tl), '🐻 Tobbin added: 2 jobs, 1 money entry');
  const js = await jobs(tl), fs = await money(tl);
  assert.strictEqual(js.length, 2); assert.strictEqual(fs.length, 1);
  const a = js.find((x) => x.client.startsWith('<img'));
  assert.deepStrictEqual([a.client.length, a.phone.length, a.address.length, a.description.length, a.status, a.startDate, a.amount],
    [80, 30, 120, 300, 'Quoted', TODAY, 0]);
  const b = js.find((x) => x !== a);
  assert.deepStrictEqual([b.client, b.status, b.startDate, b.amount], ['New client', 'Done', '2026-03-12', 0]);
  assert.deepStrictEqual([fs[0].type, fs[0].amount, fs[0].category, fs[0].description.length, fs[0].date], ['expense', 75.5, long('k', 30), 120, TODAY]);
  assert.deepStrictEqual((await C.read(tl, 'tl:tobbin:done')).sort(), ['a1', 'j2', 'm1', 'm2', 'm3', 'm4', 'u1']);

  // Markup in a client name is shown as text.
  await tl.click('#tabs [data-view="jobs"]');
  const card = tl.locator('article.card.job', { hasText: '<img src=x' });
  assert.strictEqual(await card.count(), 1);
  assert.strictEqual(await card.locator('img').count(), 0);
  assert.strictEqual(await tl.evaluate(() => window.__hit), undefined);

  // Read again (storage event, poll, reload): nothing new. Direct calls with junk never throw.
  await tl.evaluate(() => { TLIN.pollQueue(); __tobbin('x'); __tobbin(null); __tobbin([undefined, { id: {} }, { id: 'a1', type: 'job' }]); });
  await tl.reload(); await C.ready(tl);
  await tl.evaluate(() => TLIN.pollQueue());
  assert.strictEqual((await jobs(tl)).length, 2);
  assert.strictEqual((await money(tl)).length, 1);

  // The done list keeps the last 300 ids.
  await tl.evaluate(() => {
    localStorage.setItem('tl:tobbin:done', JSON.stringify(Array.from({ length: 300 }, (_, i) => 'd' + i)));
    __tobbin([{ id: 'new', type: 'income', amount: 0 }]);
  });
  const done = await C.read(tl, 'tl:tobbin:done');
  assert.deepStrictEqual([done.length, done[0], done[299]], [300, 'd1', 'new']);
  await tb.close(); await tl.close();
});

test('commands wait in the queue until someone signs in', async () => {
  await app.seed({ 'tl:tobbin:inbox': [{ id: 'w1', type: 'job', client: 'Waiting' }] });
  const tl = await app.open();
  assert.strictEqual(await C.read(tl, 'tl:tobbin:done'), null);
  await C.createProfile(tl, 'Dana');
  await tl.waitForFunction(() => TL.state.jobs.length === 1);
  assert.strictEqual((await jobs(tl))[0].client, 'Waiting');
  await tl.close();
});

test('the inbox file next to the page delivers commands once, and a broken file changes nothing', async () => {
  const file = (cmds) => '/* Tobbin -> Toolden */\nwindow.__tobbin&&__tobbin(' + JSON.stringify(cmds) + ');\n';
  // An update left the user's filled inbox file in place.
  app.folder.write('tobbin-inbox.js', file([{ id: 'f1', type: 'job', client: 'From file', amount: 300 }, { id: 'f2', type: 'expense', amount: 40 }]));
  const tl = await signedIn();
  await tl.waitForFunction(() => TL.state.jobs.length === 1 && TL.state.finances.length === 1);
  assert.strictEqual((await jobs(tl))[0].client, 'From file');
  assert.strictEqual((await money(tl))[0].category, 'Other');
  // The file is read again every few seconds: still once.
  const loads = await tl.evaluate(() => TLIN.fileLoads);
  await tl.waitForFunction((n) => TLIN.fileLoads > n, loads, { timeout: 15000 });
  await tl.reload(); await C.ready(tl);
  await tl.waitForFunction(() => TLIN.fileLoads >= 1, null, { timeout: 15000 });
  assert.strictEqual((await jobs(tl)).length, 1);
  assert.strictEqual((await money(tl)).length, 1);

  for (const bad of ['throw new Error("broken inbox");\n', 'window.__tobbin&&__tobbin([{"id":"x1","type":"job"\n', 'window.__tobbin&&__tobbin({"id":"x2","type":"job"});\n']) {
    app.folder.write('tobbin-inbox.js', bad);
    await tl.evaluate(() => { document.getElementById('toast').hidden = true; TLIN.loadFile(); });
    await tl.waitForTimeout(300);
    assert.strictEqual((await jobs(tl)).length, 1, bad);
    assert.strictEqual(await tl.locator('#toast').isHidden(), true, 'no error toast for ' + bad);
  }
  // A missing file costs nothing.
  app.folder.write('tobbin-inbox.js', file([]));
  await tl.close();
});
