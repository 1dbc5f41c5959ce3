// Job tickets: the form's automatic days and amount, deposits, status moves, clock, duplicate, list, board, calendar, search.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const LINES = [{ key: 'plumbing', label: 'Plumbing' }, { key: 'tiling', label: 'Tiling' }];
function seed(jobs, extra = {}) {
  const s = { 'tl:profile': JSON.stringify({ name: 'Dana', niche: 'Plumbing, Tiling', palette: 'navy', lines: LINES }),
    'tl:mode': 'pro', 'tl:u:dana:jobs': JSON.stringify(jobs) };
  for (const k in extra) s['tl:u:dana:' + k] = JSON.stringify(extra[k]);
  return s;
}
function job(o) {
  return Object.assign({ id: 'j' + Math.random().toString(36).slice(2, 8), createdAt: '2026-03-01T08:00:00.000Z', business: 'plumbing',
    client: 'Client', jobType: 'daily', status: 'Quoted', startDate: '', endDate: '', days: 0, rate: 0, amount: 0 }, o);
}
async function jobs(page) { return (await L.stored(page))['u:dana:jobs']; }
async function fillForm(page, f) {
  if (f.kind) await page.click(`.kind[data-kind="${f.kind}"]`);
  for (const k of ['client', 'startDate', 'endDate', 'days', 'rate', 'amount', 'deposit']) {
    if (f[k] === undefined) continue;
    if (k === 'deposit' && !(await page.isVisible('#jf-deposit'))) await page.click('#jf-more summary');
    await page.fill('#jf-' + k, String(f[k]));
  }
  if (f.kindAfter) await page.click(`.kind[data-kind="${f.kindAfter}"]`);
}

test('the form works out days and amount from the dates and rate', async () => {
  const cases = [
    { name: '1st to 4th is 3 days', f: { client: 'A', startDate: '2026-03-01', endDate: '2026-03-04', rate: 500 }, days: 3, amount: 1500 },
    { name: 'same day is 0 days, amount as typed', f: { client: 'B', startDate: '2026-03-05', endDate: '2026-03-05', rate: 400, amount: 900 }, days: 0, amount: 900 },
    { name: 'days typed by hand', f: { client: 'C', days: 2, rate: 350 }, days: 2, amount: 700 },
    { name: 'new hourly starts at 0 whatever the amount', f: { client: 'D', rate: 120, amount: 999, kindAfter: 'hourly' }, days: 0, amount: 0, hours: 0 }
  ];
  const { page, ctx } = await app.open({ seed: seed([]) });
  for (const c of cases) {
    await page.click('#addJob');
    await fillForm(page, c.f);
    await page.click('#jf-save');
    const j = (await jobs(page))[0];
    assert.strictEqual(j.client, c.f.client, c.name);
    assert.strictEqual(j.days, c.days, c.name + ': days');
    assert.strictEqual(j.amount, c.amount, c.name + ': amount');
    if (c.hours !== undefined) assert.strictEqual(j.hoursWorked, c.hours);
    assert.strictEqual(j.status, 'Quoted');
    assert.strictEqual(j.checkedOut, false);
    assert.match(j.id, /^j[0-9a-z]+$/);
  }
  // client is required
  await page.click('#addJob');
  await page.click('#jf-save');
  assert.strictEqual(await L.toastText(page), 'Enter a client name.');
  assert.ok(await page.isVisible('#jf-save'), 'form stays open');
  await ctx.close();
});

test('editing: hourly rate change recalculates from stored hours; deposits record only raises', async () => {
  const h = job({ id: 'jh', jobType: 'hourly', client: 'Hours', rate: 100, hoursWorked: 2.5, amount: 250 });
  const c = job({ id: 'jc', jobType: 'contract', client: 'Build', amount: 20000, deposit: 0 });
  const { page, ctx } = await app.open({ seed: seed([h, c]) });
  await page.click('.job[data-id="jh"] >> text=Edit');
  await page.fill('#jf-rate', '150');
  await page.click('#jf-save');
  assert.strictEqual((await jobs(page)).find((j) => j.id === 'jh').amount, 375);

  for (const [dep, entries] of [[500, [500]], [800, [300, 500]], [600, [300, 500]]]) {
    await page.click('.job[data-id="jc"] >> text=Edit');
    await fillForm(page, { deposit: dep });
    await page.click('#jf-save');
    const fin = (await L.stored(page))['u:dana:finances'] || [];
    assert.deepStrictEqual(fin.map((f) => f.amount), entries, 'deposit ' + dep);
    assert.deepStrictEqual([fin[0].type, fin[0].category, fin[0].description, fin[0].date, fin[0].business], ['income', 'Job', 'Deposit — Build', '2026-03-10', 'plumbing']);
  }
  await ctx.close();
});

test('status moves: doneAt, checked-out mark, step buttons stop at the ends', async () => {
  const d = job({ id: 'jd', status: 'Done', checkedOut: true, client: 'Closed', amount: 1000 });
  const q = job({ id: 'jq', client: 'Fresh', amount: 300 });
  const fin = [{ id: 'f1', type: 'income', amount: 1000, jobId: 'jd', date: '2026-03-01', description: 'Checkout — Closed', business: 'plumbing' }];
  const { page, ctx } = await app.open({ seed: seed([d, q], { finances: fin }) });
  await page.click('[data-jv="board"]');
  const col = async (id) => page.locator(`.col:has(.bcard[data-id="${id}"])`).getAttribute('data-st');
  assert.strictEqual(await col('jd'), 'Done');
  assert.strictEqual(await col('jq'), 'Quoted');
  assert.match(await page.locator('.col[data-st="Done"] h3').textContent(), /✅ DONE · 1/);
  assert.ok(await page.locator('.bcard[data-id="jd"] button:has-text("▶")').isDisabled());
  assert.ok(await page.locator('.bcard[data-id="jq"] button:has-text("◀")').isDisabled());
  await page.click('.bcard[data-id="jq"] button:has-text("▶")');
  assert.strictEqual(await col('jq'), 'Scheduled');
  await page.locator('.bcard[data-id="jq"]').dragTo(page.locator('.col[data-st="Done"]'));
  let all = await jobs(page);
  assert.strictEqual(all.find((j) => j.id === 'jq').status, 'Done');
  assert.strictEqual(all.find((j) => j.id === 'jq').doneAt.slice(0, 10), '2026-03-10');
  // back from checked-out Done: mark cleared, checkout income stays
  await page.click('[data-jv="list"]');
  await page.selectOption('.job[data-id="jd"] .stsel', 'InProgress');
  all = await jobs(page);
  assert.strictEqual(all.find((j) => j.id === 'jd').checkedOut, false);
  assert.strictEqual((await L.stored(page))['u:dana:finances'].length, 1);
  await ctx.close();
});

test('clock in and out, and duplicate', async () => {
  const h = job({ id: 'jh', jobType: 'hourly', client: 'Clocky', rate: 80, hoursWorked: 1, status: 'Scheduled' });
  const { page, ctx } = await app.open({ seed: seed([h]) });
  await page.click('.job[data-id="jh"] .clockin');
  assert.strictEqual(await L.toastText(page), '🟢 Clocked in — go get it!');
  let j = (await jobs(page))[0];
  assert.strictEqual(j.status, 'InProgress');
  assert.ok(j.clockInAt);
  await page.clock.fastForward(90 * 60 * 1000);
  await page.click('.job[data-id="jh"] .clockout');
  j = (await jobs(page))[0];
  assert.strictEqual(j.clockInAt, null);
  assert.ok(Math.abs(j.hoursWorked - 2.5) < 0.011, 'hours ' + j.hoursWorked);
  assert.strictEqual(j.amount, Math.round(j.hoursWorked * 80));
  assert.match(await L.toastText(page), /^🔴 Clocked out — \+1\.5\dh · total 2\.5h$/);

  await page.click('.job[data-id="jh"] button[title="Duplicate this ticket"]');
  assert.strictEqual(await L.toastText(page), '⧉ Ticket copied — same job, fresh start.');
  const [copy, orig] = await jobs(page);
  assert.notStrictEqual(copy.id, orig.id);
  assert.deepStrictEqual([copy.status, copy.hoursWorked, copy.amount, copy.clockInAt, copy.checkedOut, copy.client, copy.rate],
    ['Quoted', 0, 0, null, false, 'Clocky', 80]);
  await ctx.close();
});

test('delete needs a second tap and can be undone', async () => {
  const { page, ctx } = await app.open({ seed: seed([job({ id: 'jx', client: 'Gone' })]) });
  await page.click('.job[data-id="jx"] >> text=Edit');
  await page.click('#jf-delete');
  assert.strictEqual(await page.textContent('#jf-delete'), 'Tap again to delete');
  assert.strictEqual((await jobs(page)).length, 1);
  await page.click('#jf-delete');
  assert.strictEqual((await jobs(page)).length, 0);
  assert.strictEqual(await L.toastText(page), 'Job ticket deleted.');
  await page.click('#toastUndo');
  assert.strictEqual((await jobs(page))[0].id, 'jx');
  await ctx.close();
});

test('calendar places jobs on their days; an empty day opens a new ticket there', async () => {
  const list = [
    job({ id: 'a', client: 'Span', startDate: '2026-03-03', endDate: '2026-03-05' }),
    job({ id: 'b', client: 'Single', startDate: '2026-03-05' }),
    job({ id: 'c', client: 'Third', startDate: '2026-03-05' }),
    job({ id: 'd', client: 'NoDate' })
  ];
  const { page, ctx } = await app.open({ seed: seed(list) });
  await page.click('[data-jv="calendar"]');
  assert.strictEqual(await page.textContent('#calTitle'), 'March 2026');
  const day = (d) => page.locator(`.day[data-date="2026-03-${d}"]`);
  const names = async (d) => (await day(d).locator('.cj').allTextContents());
  assert.deepStrictEqual(await names('02'), []);
  assert.deepStrictEqual(await names('03'), ['Span']);
  assert.deepStrictEqual(await names('04'), ['Span']);
  assert.strictEqual((await names('05')).length, 2);
  assert.match(await day('05').textContent(), /\+1 more/);
  assert.strictEqual(await page.locator('.cal').textContent().then((t) => t.includes('NoDate')), false);
  assert.ok(await page.locator('.day.today[data-date="2026-03-10"]').count());
  // Sunday start: 1 March 2026 is a Sunday, so no blank before it
  assert.strictEqual(await page.locator('.cal .day.blank').count(), 0);
  await day('12').click();
  assert.strictEqual(await page.inputValue('#jf-startDate'), '2026-03-12');
  await page.keyboard.press('Escape');
  await page.click('#calNext');
  assert.strictEqual(await page.textContent('#calTitle'), 'April 2026');
  await ctx.close();
});

test('list: 60 cards at most, status pills, old jobs hidden, search and business filter', async () => {
  const many = [];
  for (let i = 0; i < 61; i++) many.push(job({ id: 'm' + i, client: 'Bulk ' + i, createdAt: new Date(Date.UTC(2026, 0, 1, 0, i)).toISOString() }));
  many.push(job({ id: 'old', client: 'Ancient', status: 'Done', checkedOut: true, closedAt: '2025-12-01T10:00:00Z' }));
  many.push(job({ id: 'tile', client: 'Tiler Tom', business: 'tiling', phone: '054-7771234', status: 'Scheduled' }));
  const { page, ctx } = await app.open({ seed: seed(many, { crew: [{ id: 'cr1', type: 'client', name: 'Phone Pal', phone: '054-7779999' }] }) });
  // The cards past the first screen are drawn just after it.
  const sixty = () => page.waitForFunction(() => document.querySelectorAll('#jobCards .job').length >= 60)
    .then(() => page.locator('#jobCards .job').count());
  assert.strictEqual(await sixty(), 60);
  assert.strictEqual(await page.textContent('#moreNote'), 'Showing 60 of 62 — use search to narrow down.');
  assert.strictEqual(await page.textContent('#oldToggle'), 'Show old jobs (1)');
  assert.strictEqual(await page.locator('.job[data-id="old"]').count(), 0);
  assert.deepStrictEqual(await page.locator('.pill[data-st]').allTextContents(), ['All', 'Quoted · 61', 'Scheduled · 1', 'In Progress', 'Done · 1']);
  await page.click('.pill[data-st="Scheduled"]');
  assert.deepStrictEqual(await page.locator('#jobCards .job h3').allTextContents(), ['Tiler Tom']);
  await page.click('.pill[data-st="all"]');

  await page.fill('#search', '054-777');
  await page.waitForFunction(() => document.getElementById('searchCount').textContent !== '');
  assert.strictEqual(await page.textContent('#searchCount'), '2 results'); // the job and the crew client
  assert.deepStrictEqual(await page.locator('#jobCards .job h3').allTextContents(), ['Tiler Tom']);
  await page.fill('#search', '');
  await page.waitForFunction(() => document.getElementById('searchCount').textContent === '');
  await page.click('#pills .pill:has-text("Tiling")');
  assert.deepStrictEqual(await page.locator('#jobCards .job h3').allTextContents(), ['Tiler Tom']);
  await page.click('#pills .pill:has-text("All")');
  assert.strictEqual(await sixty(), 60);
  await ctx.close();
});

test('the new-ticket form never pulls the caret out of a field the user already went to', async () => {
  const { ctx, page } = await app.open({ seed: seed([]) });
  await page.click('#addJob');
  await page.focus('#jf-amount');
  await page.keyboard.type('12');
  // The form's own first focus comes later; typing must stay where the user put it.
  await page.clock.runFor(600);
  await page.keyboard.type('50');
  assert.strictEqual(await page.inputValue('#jf-amount'), '1250');
  assert.strictEqual(await page.inputValue('#jf-client'), '');
  await ctx.close();
});

test('the form keeps what was typed: a tap beside it or Esc asks once more, its own buttons close at once', async () => {
  const { page, ctx } = await app.open({ seed: seed([job({ id: 'h', client: 'Hours', jobType: 'hourly', status: 'Done', checkedOut: true, rate: 100, hoursWorked: 2 })]) });
  const dim = () => page.mouse.click(5, 5); // the dim area around the form
  const cases = [
    { name: 'nothing typed: a tap beside it closes', type: false, close: dim, taps: 1 },
    { name: 'nothing typed: Esc closes', type: false, close: () => page.keyboard.press('Escape'), taps: 1 },
    { name: 'typed: a tap beside it asks first', type: true, close: dim, taps: 2 },
    { name: 'typed: Esc asks first', type: true, close: () => page.keyboard.press('Escape'), taps: 2 },
    { name: 'typed: Cancel closes at once', type: true, close: () => page.click('#jf-cancel'), taps: 1 }
  ];
  for (const c of cases) {
    await page.click('#addJob');
    if (c.type) await page.fill('#jf-client', 'Half typed');
    await c.close();
    if (c.taps === 2) {
      assert.strictEqual(await page.locator('#m-jobForm').count(), 1, c.name + ': still open');
      assert.strictEqual(await page.inputValue('#jf-client'), 'Half typed', c.name + ': nothing lost');
      assert.strictEqual(await L.toastText(page), 'Your changes are not saved — tap again to close anyway.', c.name);
      await c.close();
    }
    assert.strictEqual(await page.locator('#m-jobForm').count(), 0, c.name + ': closed');
  }
  assert.strictEqual((await jobs(page)).length, 1, 'nothing saved on the way');
  // A checked-out hourly job offers no clock to start.
  assert.strictEqual(await page.locator('.job[data-id="h"] .clockin').count(), 0);
  await page.evaluate(() => clockIn('h'));
  assert.ok(!(await jobs(page))[0].clockInAt, 'no clock started');
  await ctx.close();
});

test('a save redraws only its own card while the list keeps its order, and the whole list when the order moves', async () => {
  const list = [job({ id: 'a', client: 'Alpha', amount: 300, createdAt: '2026-03-03T08:00:00Z' }), job({ id: 'b', client: 'Beta', amount: 200, createdAt: '2026-03-02T08:00:00Z' }),
    job({ id: 'c', client: 'Gamma', amount: 100, createdAt: '2026-03-01T08:00:00Z' })];
  const { page, ctx } = await app.open({ seed: seed(list) });
  const mark = () => page.evaluate(() => document.querySelectorAll('#jobCards .job').forEach((c) => { c.__seen = true; }));
  const kept = () => page.evaluate(() => [...document.querySelectorAll('#jobCards .job')].map((c) => c.getAttribute('data-id') + (c.__seen ? '=' : '*')));
  const edit = async (id, field, value) => {
    await page.click(`.job[data-id="${id}"] .row.top .btn:nth-child(2)`);
    await page.fill('#jf-' + field, value);
    await page.click('#jf-save');
  };
  await mark();
  await edit('b', 'client', 'Beta Two');
  assert.deepStrictEqual(await kept(), ['a=', 'b*', 'c='], 'only the saved card is new');
  assert.strictEqual(await page.textContent('.job[data-id="b"] h3'), 'Beta Two');
  await page.locator('.job[data-id="c"] .stsel').selectOption('Done');
  assert.deepStrictEqual(await page.locator('.pill[data-st]').allTextContents(), ['All', 'Quoted · 2', 'Scheduled', 'In Progress', 'Done · 1'], 'the status counts follow');
  assert.strictEqual(await page.locator('.job[data-id="c"] .checkout').count(), 1);
  // Biggest first: a new amount moves the card, so the list is drawn again in its new order.
  await page.selectOption('#jobSort', 'big');
  await mark();
  await edit('c', 'amount', '999');
  assert.deepStrictEqual(await kept(), ['c*', 'a*', 'b*']);
  await ctx.close();
});
