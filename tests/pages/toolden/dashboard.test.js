// Home view with a fixed clock (Tuesday 10 March 2026, 11:30 in Jerusalem): today, the week, tiles, upcoming, clients and activity.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const LINES = [{ key: 'plumbing', label: 'Plumbing' }, { key: 'general', label: 'General' }];
function seed(data, mode = 'pro') {
  const o = { 'tl:mode': mode, 'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: LINES }) };
  for (const k in data) o['tl:u:dana:' + k] = JSON.stringify(data[k]);
  return o;
}
const job = (id, x) => Object.assign({ id, client: 'C ' + id, status: 'Scheduled', jobType: 'daily', amount: 100, business: 'general', createdAt: '2026-02-01T08:00:00Z' }, x);
const JOBS = [
  job('a', { client: 'Span', startDate: '2026-03-09', endDate: '2026-03-11', status: 'InProgress', address: 'Span St 1', description: 'Tiles' }),
  job('b', { client: 'noa', startDate: '2026-03-09', endDate: '2026-03-12', status: 'Done', amount: 500, exclExpenses: true, doneAt: '2026-03-09T10:00:00Z', business: 'plumbing', phone: '050-1' }),
  job('h', { client: 'Noa', jobType: 'hourly', status: 'Done', amount: 300, doneAt: '2026-03-01T10:00:00Z', startDate: '2026-02-20', phone: '050-2' }),
  job('q', { status: 'Quoted', business: 'plumbing', createdAt: '2026-03-09T12:00:00Z' })
];
for (let i = 0; i < 11; i++) JOBS.push(job('r' + i, { startDate: '2026-03-10', address: 'Stop ' + i, createdAt: '2026-01-0' + (1 + (i % 9)) + 'T08:00:00Z' }));
const FIN = [
  { id: 'e1', type: 'expense', amount: 100, jobId: 'b', date: '2026-03-09', business: 'plumbing', description: 'Job expense — noa', category: 'Food' },
  { id: 'i1', type: 'income', amount: 400, date: '2026-03-08', business: 'plumbing', description: 'Cash' },
  { id: 'i2', type: 'income', amount: 50, date: '2026-03-07', business: 'general', description: 'Tip' },
  { id: 'i3', type: 'income', amount: 'oops', date: '2026-03-06', business: 'general', description: 'Broken' },
  { id: 'x1', type: 'expense', amount: 1000, date: '2026-02-10', business: 'general', description: 'Van' }
];

test('Home sections with a handful of jobs', async () => {
  const { page, ctx } = await app.open({ seed: seed({ jobs: JOBS, finances: FIN }), view: 'home' });
  assert.strictEqual(await page.getAttribute('[data-view="dashboard"]', 'aria-selected'), 'true');
  const rows = await page.locator('#todayRows .trow').evaluateAll((r) => r.map((x) => x.className.split(' ')[1] + ':' + x.textContent));
  assert.deepStrictEqual(rows.slice(0, 4), ['tjob:📜Span — Tiles · 📍 Span St 1'.replace('📜', '🎫'), 'tjob:🎫C r0 — Scheduled · 📍 Stop 0', 'tjob:🎫C r1 — Scheduled · 📍 Stop 1', 'tjob:🎫C r2 — Scheduled · 📍 Stop 2']);
  assert.strictEqual(rows[4], 'owed:💸₪900 owed to you — tap to see who');
  assert.strictEqual(rows[5], "route:🗺️Today's route10 stops · Google Maps");
  const route = new URL(await page.getAttribute('#todayRoute', 'href'));
  assert.strictEqual(route.searchParams.get('destination'), 'Stop 8');
  assert.deepStrictEqual(route.searchParams.get('waypoints').split('|'), ['Span St 1'].concat([0, 1, 2, 3, 4, 5, 6, 7].map((i) => 'Stop ' + i)));
  assert.match(await page.textContent('#todayCard h3'), /Today Tuesday 10 March/);
  assert.strictEqual(await page.textContent('#weekCard .row'), '✅ 1 job done↑ ₪400 in↓ ₪100 out⏳ ₪600 waiting');
  const tiles = async () => page.locator('#dOverview .tile').allTextContents();
  assert.deepStrictEqual(await tiles(), ['Active Jobs13', 'Income This Month₪450', 'Expenses This Month₪100', '💸 Waiting for Payment (2)₪900']);
  assert.deepStrictEqual(await page.locator('#dHealth .tile').allTextContents(),
    ['PLUMBINGNet this month+₪300All-time net: +₪300', 'GENERALNet this month+₪50All-time net: −₪950']);
  assert.strictEqual(await page.locator('#upcoming .trow').count(), 5);
  assert.deepStrictEqual(await page.locator('#recentClients .crow').evaluateAll((r) => r.slice(0, 2).map((x) => x.textContent)),
    ['noa ›2 jobs · last: 12 Mar050-1', 'Span ›1 job · last: 11 Mar']);
  assert.strictEqual(await page.locator('#activity .arow').count(), 8);
  assert.match(await page.locator('#activity .arow').first().textContent(), /^PLUMBINGJob — C q \(Quoted\)/);
  // a filter: Open Quotes would follow it, Waiting for Payment still counts all jobs
  await page.click('#pills .pill:nth-child(2)');
  assert.deepStrictEqual(await tiles(), ['Active Jobs1', 'Income This Month₪400', 'Expenses This Month₪100', '💸 Waiting for Payment (2)₪900']);
  await page.evaluate(() => { TL.state.jobs.forEach((j) => { if (j.status === 'Done') j.checkedOut = true; }); renderAll(); });
  assert.strictEqual((await tiles())[3], 'Open Quotes1');
  // the client summary
  await page.click('#pills .pill:first-child');
  await page.click('#recentClients .linkish >> nth=0');
  assert.deepStrictEqual(await page.locator('#csTiles .tile').allTextContents(), ['Jobs2', 'Earned from client+₪0', 'Spent on their jobs−₪100', 'Profit−₪100']);
  await page.click('#csClose');
  await page.click('#dNewMoney');
  assert.ok(await page.isVisible('#moneyForm'));
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('today card rules, the week from Sunday midnight, empty sections', async () => {
  const { page, ctx } = await app.open({ seed: seed({}, 'simple'), view: 'home', now: Date.parse('2026-03-08T05:00:00Z') });
  assert.strictEqual(await page.textContent('#todayEmpty'), 'Nothing scheduled today — enjoy it 😎');
  assert.strictEqual(await page.locator('#weekCard').count(), 0);
  assert.strictEqual(await page.isVisible('#dHealth'), false, 'Pro only');
  const cases = [
    { name: 'closed just before Sunday midnight', jobs: [job('a', { status: 'Done', checkedOut: true, closedAt: '2026-03-07T21:00:00Z' })], fin: [], week: { doneJobs: 0, inc: 0, out: 0, wait: 0 } },
    { name: 'closed just after', jobs: [job('a', { status: 'Done', checkedOut: true, closedAt: '2026-03-07T23:00:00Z' })], fin: [], week: { doneJobs: 1, inc: 0, out: 0, wait: 0 } },
    { name: 'entries by day', jobs: [], fin: [{ type: 'income', amount: 70, date: '2026-03-08' }, { type: 'income', amount: 5, date: '2026-03-07' }, { type: 'expense', amount: null, date: '2026-03-08' }], week: { doneJobs: 0, inc: 70, out: 0, wait: 0 } },
    { name: 'hourly unpaid is not waiting', jobs: [job('h', { jobType: 'hourly', status: 'Done', amount: 90 }), job('d', { status: 'Done', amount: 40, exclExpenses: true })], fin: [], week: { doneJobs: 0, inc: 0, out: 0, wait: 40 } }
  ];
  for (const c of cases) {
    const w = await page.evaluate(([j, f]) => weekStats(j, f, new Date()), [c.jobs, c.fin]);
    assert.deepStrictEqual(w, c.week, c.name);
  }
  // a running job shows once, on the clock
  await page.evaluate((jobs) => { TL.state.jobs = jobs.map(TL.normJob); renderAll(); }, [
    job('c', { client: 'Clocked', jobType: 'hourly', status: 'InProgress', startDate: '2026-03-08', clockInAt: '2026-03-08T04:00:00Z', hoursWorked: 0.5 }),
    job('x', { client: 'Done today', status: 'Done', startDate: '2026-03-07', endDate: '2026-03-09', checkedOut: true })]);
  assert.deepStrictEqual(await page.locator('#todayRows .trow').allTextContents(), ['🟢Clocked On the clock right now · 1.5h']);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('what is owed takes off the deposits: the today row, the week card and the waiting tile agree', async () => {
  const { page, ctx } = await app.open({ seed: seed({}), view: 'home' });
  const j = job('w', { client: 'Moshe', jobType: 'contract', status: 'Done', amount: 6000, exclExpenses: true, doneAt: '2026-03-09T10:00:00Z' });
  const spent = { id: 'e', type: 'expense', amount: 200, jobId: 'w', date: '2026-03-05', business: 'general', category: 'Materials', description: 'Job expense — Moshe' };
  const dep = (o) => Object.assign({ id: 'd', type: 'income', amount: 2000, jobId: 'w', date: '2026-03-02', business: 'general', description: 'Deposit — Moshe', category: 'Job', kind: 'deposit' }, o);
  const cases = [
    { name: 'price + repaid expenses − deposit', fin: [spent, dep()], owed: '₪4,200' },
    { name: 'a deposit edited by an older version, its category gone', fin: [spent, dep({ category: undefined, kind: undefined })], owed: '₪4,200' },
    { name: 'helper income marked "Job" but linked to no job is no deposit', fin: [spent, dep({ jobId: undefined, kind: undefined })], owed: '₪6,200' },
    { name: 'deposits cover it all', fin: [dep({ amount: 7000 })], owed: null }
  ];
  for (const c of cases) {
    await page.evaluate(([jobs, fin]) => { TL.state.jobs = jobs.map(TL.normJob); TL.state.finances = fin; renderAll(); }, [[j], c.fin]);
    const owedRow = await page.locator('#todayRows .owed .amt').allTextContents();
    assert.deepStrictEqual(owedRow, c.owed ? [c.owed] : [], c.name + ': today');
    assert.strictEqual(await page.textContent('#tileWait .amt'), c.owed || '₪0', c.name + ': tile');
    const week = await page.locator('#weekCard').textContent();
    if (c.owed) assert.match(week, new RegExp('⏳ ' + c.owed + ' waiting'), c.name + ': week');
    else assert.doesNotMatch(week, /waiting/, c.name + ': week');
  }
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the backup reminder: more than 5 records and no export for a week; ✕ hides it; an export ends it', async () => {
  const many = Array.from({ length: 6 }, (_, i) => job('n' + i));
  const DAYms = 86400000, now = Date.parse('2026-03-10T09:30:00Z');
  const cases = [
    { name: 'never exported, 6 records', jobs: many, last: 0, shown: true },
    { name: 'never exported, 5 records', jobs: many.slice(0, 5), last: 0, shown: false },
    { name: 'exported 8 days ago', jobs: many, last: now - 8 * DAYms, shown: true },
    { name: 'exported 6 days ago', jobs: many, last: now - 6 * DAYms, shown: false }
  ];
  const { page, ctx } = await app.open({ seed: seed({ jobs: many }), view: 'home' });
  for (const c of cases) {
    await page.evaluate(([j, last]) => { TL.state.jobs = j.map(TL.normJob); TL.state.lastExportAt = last; renderAll(); }, [c.jobs, c.last]);
    assert.strictEqual(await page.locator('#backupNag').count(), c.shown ? 1 : 0, c.name);
  }
  await page.evaluate((j) => { TL.state.jobs = j.map(TL.normJob); TL.state.lastExportAt = 0; renderAll(); }, many);
  assert.strictEqual(await page.textContent('#backupNag .nagtext'), '💾 You have not saved a backup for a while. Settings → Export Data.');
  await page.click('#btnSettings');
  await Promise.all([page.waitForEvent('download'), page.click('#setExport')]);
  await page.click('#setDone');
  assert.strictEqual(await page.locator('#backupNag').count(), 0, 'gone after an export');
  await page.evaluate(() => { TL.state.lastExportAt = 0; renderAll(); });
  await page.click('#backupNagClose');
  assert.strictEqual(await page.locator('#backupNag').count(), 0, 'hidden by ✕');
  await ctx.close();
});

test('between local midnight and the UTC date change the Today card, its jobs and the calendar keep one day', async () => {
  // 00:30 on Wednesday 11 March in Jerusalem is still 10 March in UTC.
  const jobs = [job('t', { client: 'Wednesday job', startDate: '2026-03-11' }), job('y', { client: 'Tuesday job', startDate: '2026-03-10' })];
  const { page, ctx } = await app.open({ seed: seed({ jobs }), view: 'home', now: Date.parse('2026-03-10T22:30:00Z') });
  assert.match(await page.textContent('#todayCard h3'), /Wednesday 11 March/);
  assert.deepStrictEqual(await page.locator('#todayRows .tjob .tt bdi').allTextContents(), ['Wednesday job']);
  await page.click('[data-view="jobs"]'); await page.click('[data-jv="calendar"]');
  assert.deepStrictEqual(await page.locator('.day.today').evaluateAll((d) => d.map((x) => x.getAttribute('data-date'))), ['2026-03-11']);
  await ctx.close();
});

// The look is checked through computed styles: what a missing rule would break for the user.
test('Home looks finished: tiles put the label over the figure, rows read as rows, links take the page colours', async () => {
  const jobs = [job('a', { client: 'Rina', status: 'Done', amount: 8219.5, startDate: '2026-03-10', address: 'Herzl 1', phone: '050-1', doneAt: '2026-03-09T10:00:00Z' }),
    job('b', { client: 'Moshe Levi', startDate: '2026-03-10', address: 'Hanassi 4', description: 'Tiles'.repeat(400) })];
  for (const [width, light] of [[1280, false], [390, true]]) {
    {
      const { page, ctx } = await app.open({ seed: Object.assign(seed({ jobs }), { hbacc: JSON.stringify({ light }) }), view: 'home', viewport: { width, height: 900 } });
      const look = await page.evaluate(() => {
        const box = (e) => e.getBoundingClientRect();
        const tiles = [...document.querySelectorAll('#dOverview .tile')].map((t) => {
          const [label, figure] = [t.children[0], t.children[1]];
          return box(label).bottom <= box(figure).top + 1 && getComputedStyle(t).borderStyle !== 'none';
        });
        const rows = [...document.querySelectorAll('#todayRows .trow')].map((r) => {
          const cs = getComputedStyle(r);
          return cs.display === 'flex' && box(r).width >= box(r.parentElement).width - 1 && cs.borderTopStyle !== 'none';
        });
        const links = [...document.querySelectorAll('#app a')].filter((a) => a.checkVisibility()).map((a) => getComputedStyle(a).color);
        const body = getComputedStyle(document.body).color;
        return { tiles, rows, links, blue: links.filter((c) => c === 'rgb(0, 0, 238)' || c === 'rgb(85, 26, 139)'), wide: document.documentElement.scrollWidth <= innerWidth, body };
      });
      const where = `${width} ${light ? 'light' : 'dark'}`;
      assert.ok(look.tiles.length === 4 && look.tiles.every(Boolean), where + ': tiles ' + look.tiles);
      assert.ok(look.rows.length >= 3 && look.rows.every(Boolean), where + ': rows ' + look.rows);
      assert.ok(look.links.length >= 1, where + ': links on Home');
      assert.deepStrictEqual(look.blue, [], where + ': no browser link colour');
      assert.ok(look.wide, where + ': a long text stays inside its card, no page-wide scroll');
      await ctx.close();
    }
  }
});
