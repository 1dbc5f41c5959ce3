// Money: a job from creation to checkout, delete and undo of its income, the monthly repeat, the chart and bad stored amounts.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const LINES = [{ key: 'general', label: 'General' }];
function seed(extra = {}) {
  const o = { 'tl:mode': 'pro', 'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: LINES }) };
  for (const k in extra) o['tl:u:dana:' + k] = JSON.stringify(extra[k]);
  return o;
}
const waitToast = (page, re) => page.waitForFunction((s) => new RegExp(s).test(document.getElementById('toastMsg').textContent), re.source);

test('a contract job from creation through a deposit, expenses, an edit of the deposit, Done and checkout books the job once', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  await page.click('[data-view="jobs"]');
  await page.click('#addJob');
  await page.click('.kind[data-kind="contract"]');
  await page.fill('#jf-client', 'Avi Levi');
  await page.fill('#jf-amount', '1000');
  await page.click('#jf-more summary');
  await page.check('#jf-excl');
  await page.fill('#jf-deposit', '200');
  await page.click('#jf-save');
  const card = page.locator('.job').first();
  await card.locator('.addexp').click();
  assert.strictEqual(await page.textContent('#m-expense h2'), 'Add expense');
  await page.click('#xCats [data-cat="Materials"]');
  await page.fill('#x-amount', '300'); await page.fill('#x-note', 'Pipes');
  await page.click('#x-add');
  assert.strictEqual(await L.toastText(page), '🧱 ₪300 added.');
  for (const [typed, msg] of [['0', 'Type how much it cost.'], ['-50', 'Enter an amount above 0 and below 100,000,000.'], ['1e300', 'Enter an amount above 0 and below 100,000,000.']]) {
    await page.fill('#x-amount', typed); await page.click('#x-add');
    assert.strictEqual(await L.toastText(page), msg, typed);
  }
  assert.deepStrictEqual(await page.locator('#xList li').allTextContents(), ['🧱 Materials · Pipes−₪300']);
  await page.click('#x-done');
  // The deposit is opened on the Money tab and saved unchanged: it stays the job's deposit.
  await page.click('[data-view="finances"]');
  await page.click('.receipt:has-text("Deposit") .edit');
  await page.click('#mf-save');
  await page.click('[data-view="jobs"]');
  assert.strictEqual(await card.locator('.checkout').count(), 0, 'no checkout before Done');
  await card.locator('.stsel').selectOption('Done');
  assert.match(await card.locator('.waiting').textContent(), /^💸 Waiting for payment$/);
  await card.locator('.checkout').click();
  assert.strictEqual(await page.textContent('#m-expense h2'), 'Close this job');
  assert.deepStrictEqual(await page.locator('#xFigures .row').allTextContents(),
    ['💼 BUDGET₪1,000', 'Reimbursed expenses+₪300', 'You spent−₪300', 'You made₪1,000', 'Deposit received−₪200', 'Left to collect₪1,100']);
  assert.strictEqual(await page.textContent('#x-close'), '✓ Close Job & Collect ₪1,100');
  await page.click('#x-close');
  assert.strictEqual(await L.toastText(page), 'Job closed — ₪1,100 added to income. 👷 Added to Crew.');
  await page.waitForSelector('#m-portpop');
  assert.strictEqual(await page.inputValue('#pp-title'), 'Work for Avi Levi');
  await page.click('#pp-save');
  assert.strictEqual(await L.toastText(page), '📸 Added to Portfolio!');
  const s = await L.stored(page);
  const job = s['u:dana:jobs'][0];
  assert.deepStrictEqual([job.amount, job.checkedOut, typeof job.closedAt], [1000, true, 'string']);
  assert.deepStrictEqual(s['u:dana:finances'].map((f) => [f.type, f.amount, f.description, f.category, f.jobId === job.id]), [
    ['income', 1100, 'Checkout — Avi Levi (incl. ₪300 reimbursed expenses) (less ₪200 deposit received)', undefined, true],
    ['expense', 300, 'Pipes — Avi Levi', 'Materials', true],
    ['income', 200, 'Deposit — Avi Levi', 'Job', true]]);
  // Booked once in all: the deposit and the rest make the price and the repaid expenses.
  assert.strictEqual(s['u:dana:finances'].filter((f) => f.type === 'income').reduce((a, f) => a + f.amount, 0), 1300);
  await page.click('.job .invbtn');
  assert.deepStrictEqual(await page.locator('#m-invoice .repsum .row').allTextContents(),
    ['📜 Contract price₪1,000', '💸 Reimbursed expenses₪300', '💳 Deposit received−₪200', 'TOTAL DUE₪1,100']);
  await page.click('#m-invoice .repclose');
  // The Money tab reads the checkout's notes in the page's language.
  await page.click('[data-view="finances"]');
  assert.strictEqual(await page.textContent('.receipt:has-text("Checkout") .rdesc'), 'Checkout — Avi Levi (incl. ₪300 reimbursed expenses) (less ₪200 deposit received)');
  await page.click('#btnLang');
  assert.strictEqual(await page.textContent('.receipt:has-text("₪1,100") .rdesc'), 'סגירה — Avi Levi (כולל ₪300 החזר הוצאות) (בניכוי מקדמה של ₪200)');
  await page.click('#btnLang'); await page.click('#btnLang'); await page.click('#btnLang');
  await page.click('[data-view="jobs"]');
  assert.deepStrictEqual(s['u:dana:crew'].map((c) => [c.type, c.name, c.rate]), [['client', 'Avi Levi', null]]);
  assert.strictEqual(s['u:dana:portfolio'][0].title, 'Work for Avi Levi');
  await page.evaluate(() => openExpenseFor(TL.state.jobs[0].id, true));
  await page.click('#x-close');
  assert.strictEqual((await L.stored(page))['u:dana:finances'].length, 3, 'a closed job is not booked twice');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('checkout figures and refusals', async () => {
  const base = { id: 'j1', client: 'Rina', status: 'Done', jobType: 'daily', amount: 1000, createdAt: '2026-03-01T00:00:00Z' };
  const exp = { id: 'e1', type: 'expense', amount: 300, category: 'Gas', jobId: 'j1', date: '2026-03-05', business: 'general', description: 'Job expense — Rina' };
  const cases = [
    { name: 'expenses excluded', job: { exclExpenses: true }, fin: [exp], income: 1300, desc: 'Checkout — Rina (incl. ₪300 reimbursed expenses)', made: '₪1,000' },
    { name: 'expenses included', job: {}, fin: [exp], income: 1000, desc: 'Checkout — Rina', made: '₪700' },
    { name: 'deposit larger than the rest', job: {}, fin: [{ id: 'd1', type: 'income', amount: 1500, category: 'Job', jobId: 'j1', date: '2026-03-01' }], income: 0, desc: 'Checkout — Rina (less ₪1,500 deposit received)', made: '₪1,000' },
    { name: 'on the clock', job: { jobType: 'hourly', clockInAt: '2026-03-10T08:00:00Z', rate: 100 }, fin: [], refuse: '⏱️ Clock out first, then close the job.' },
    { name: 'no amount', job: { amount: 0 }, fin: [], refuse: 'This job has no quote amount set — edit the job first.' }
  ];
  const { page, ctx } = await app.open({ seed: seed() });
  await page.evaluate(() => { window.openPortpop = () => {}; });
  for (const c of cases) {
    await page.evaluate(([j, f]) => { TL.state.jobs = [TL.normJob(j)]; TL.state.finances = f; TL.state.crew = [{ id: 'c1', type: 'client', name: 'rina ' }]; renderAll(); }, [Object.assign({}, base, c.job), c.fin]);
    await page.evaluate(() => openExpenseFor('j1', true));
    if (!c.refuse) assert.strictEqual(await page.locator('#xFigures .row:has-text("You made")').textContent(), 'You made' + c.made, c.name);
    await page.click('#x-close');
    const s = await page.evaluate(() => ({ fin: TL.state.finances, job: TL.state.jobs[0], open: TL.isOpen('expense') }));
    if (c.refuse) {
      assert.strictEqual(await L.toastText(page), c.refuse, c.name);
      assert.deepStrictEqual([s.fin.length, s.job.checkedOut, s.open], [c.fin.length, false, true], c.name);
      await page.keyboard.press('Escape');
    } else {
      assert.deepStrictEqual([s.fin[0].amount, s.fin[0].description, s.job.amount], [c.income, c.desc, 1000], c.name);
      assert.strictEqual(await L.toastText(page), `Job closed — ₪${c.income.toLocaleString('en')} added to income.`, c.name + ': crew client matched without case');
    }
  }
  await ctx.close();
});

test('undoing the delete of a checkout entry closes the job again; a job re-booked meanwhile is not booked twice', async () => {
  const jobs = [{ id: 'j1', client: 'Moti', status: 'Done', jobType: 'daily', amount: 800, checkedOut: true, closedAt: '2026-03-09T10:00:00Z', createdAt: '2026-03-01T00:00:00Z' }];
  const fin = [{ id: 'f0', type: 'income', amount: 50, date: '2026-03-01', description: 'Other' },
    { id: 'f1', type: 'income', amount: 800, jobId: 'j1', date: '2026-03-09', description: 'Checkout — Moti', business: 'general' },
    { id: 'f2', type: 'expense', amount: 20, date: '2026-03-08', description: 'Tape' }];
  const { page, ctx } = await app.open({ seed: seed({ jobs, finances: fin }) });
  const del = async () => { await page.click('[data-view="finances"]'); const b = page.locator('.receipt[data-id="f1"] .del'); await b.click(); assert.strictEqual(await b.textContent(), 'Sure?'); await b.click(); };
  await del();
  assert.strictEqual(await L.toastText(page), 'Finance entry deleted.');
  let s = await L.stored(page);
  assert.strictEqual(s['u:dana:jobs'][0].checkedOut, false);
  await page.click('[data-view="jobs"]');
  assert.strictEqual(await page.locator('.job .checkout').count(), 1, 'checkout offered again');
  await page.click('#toastUndo');
  s = await L.stored(page);
  assert.deepStrictEqual(s['u:dana:finances'].map((f) => f.id), ['f0', 'f1', 'f2'], 'back at its place');
  assert.deepStrictEqual([s['u:dana:jobs'][0].checkedOut, s['u:dana:jobs'][0].closedAt], [true, '2026-03-09T10:00:00Z']);
  assert.strictEqual(await page.locator('.job .checkout').count(), 0);
  // delete, check out again, then undo: the old entry stays gone
  await del();
  await page.evaluate(() => { openExpenseFor('j1', true); finalizeCheckout(); });
  await page.evaluate(() => TL.closeModal());
  s = await L.stored(page);
  assert.strictEqual(s['u:dana:finances'].filter((f) => f.jobId === 'j1').length, 1);
  await ctx.close();
});

test('undo after a second checkout restores nothing and says so', async () => {
  const jobs = [{ id: 'j1', client: 'Moti', status: 'Done', jobType: 'daily', amount: 800, checkedOut: true, createdAt: '2026-03-01T00:00:00Z' }];
  const fin = [{ id: 'f1', type: 'income', amount: 800, jobId: 'j1', date: '2026-03-09', description: 'Checkout — Moti' }];
  const { page, ctx } = await app.open({ seed: seed({ jobs, finances: fin }) });
  // keep the undo of the delete, check out again, then run it
  await page.evaluate(() => {
    const orig = window.toast;
    window.toast = (m, u) => { if (u) window.__undo = u; return orig(m, u); };
    deleteFinance('f1');
    openExpenseFor('j1', true); finalizeCheckout();
    window.__undo();
  });
  assert.strictEqual(await L.toastText(page), 'This job was checked out again — the old entry stays deleted.');
  const s = await L.stored(page);
  assert.deepStrictEqual(s['u:dana:finances'].map((f) => [f.amount, f.jobId]), [[800, 'j1']]);
  await ctx.close();
});

test('monthly repeat: next month, same day or its last day; hourly copies start at zero', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  const cases = [['2026-01-31', '2026-02-28'], ['2028-01-31', '2028-02-29'], ['2026-04-30', '2026-05-30'], ['2026-03-31', '2026-04-30'],
    ['2026-12-15', '2027-01-15'], ['2026-08-31', '2026-09-30'], ['', ''], ['junk', '']];
  const got = await page.evaluate((c) => c.map(([d]) => addMonth(d)), cases);
  assert.deepStrictEqual(got, cases.map((c) => c[1]));
  const jobs = [
    { id: 'h1', client: 'Hourly', status: 'Done', jobType: 'hourly', rate: 100, hoursWorked: 5, amount: 500, repeatMonthly: true, startDate: '2026-01-31', endDate: '2026-01-31', notes: 'Gate', createdAt: '2026-01-01T00:00:00Z' },
    { id: 'c1', client: 'Retainer', status: 'Done', jobType: 'contract', amount: 3000, repeatMonthly: true, createdAt: '2026-01-01T00:00:00Z' }];
  await page.evaluate((j) => { TL.state.jobs = j.map(TL.normJob); renderAll(); }, jobs);
  for (const id of ['h1', 'c1']) {
    await page.evaluate((id) => { openExpenseFor(id, true); finalizeCheckout(); }, id);
    assert.match(await L.toastText(page), / Next month's ticket created 🔁 👷 Added to Crew\.$/);
  }
  const s = (await L.stored(page))['u:dana:jobs'];
  const copy = (c) => s.filter((j) => j.client === c && j.id.endsWith('r'))[0];
  assert.deepStrictEqual([copy('Hourly').status, copy('Hourly').hoursWorked, copy('Hourly').amount, copy('Hourly').startDate, copy('Hourly').endDate, copy('Hourly').notes, copy('Hourly').checkedOut],
    ['Scheduled', 0, 0, '2026-02-28', '2026-02-28', 'Gate', false]);
  assert.deepStrictEqual([copy('Retainer').amount, copy('Retainer').startDate, copy('Retainer').endDate, copy('Retainer').closedAt], [3000, '', '', null]);
  assert.strictEqual(s.length, 4);
  await ctx.close();
});

test('chart: best month, empty chart and stored amounts that are not numbers', async () => {
  const e = (type, amount, date, extra) => Object.assign({ id: 'f' + Math.random(), type, amount, date, business: 'general', description: '' }, extra);
  const cases = [
    { name: 'empty', fin: [], best: '' },
    { name: 'tie goes to the earlier month', fin: [e('income', 500, '2026-01-05'), e('income', 500, '2026-03-05')], best: '🏆 Best month: Jan (₪500)' },
    { name: 'a month with only expenses wins when all others are lower', fin: [e('expense', 100, '2026-02-01'), e('expense', 300, '2026-01-01'), e('expense', 200, '2025-12-01'),
      e('expense', 150, '2025-11-01'), e('expense', 400, '2025-10-01'), e('expense', 120, '2026-03-01')], best: '🏆 Best month: Feb (₪-100)' },
    { name: 'outside the months and undated are skipped', fin: [e('income', 9000, '2025-09-30'), e('income', 9000, ''), e('income', 40, '2026-03-02')], best: '🏆 Best month: Mar (₪40)' },
    { name: 'negative amounts stored by older versions draw no bar', fin: [e('income', -30, '2026-03-01'), e('expense', 20, '2026-03-02')], best: '' },
    { name: 'bad amounts count as 0', fin: [e('income', 'abc', '2026-03-01'), e('income', null, '2026-03-01'), e('expense', 'NaN', '2026-02-01'), e('income', '70', '2026-02-01'), e('income', {}, '2026-01-01')], best: '🏆 Best month: Feb (₪70)' }
  ];
  const { page, ctx } = await app.open({ seed: seed() });
  await page.click('[data-view="finances"]');
  for (const c of cases) {
    await page.evaluate((f) => { TL.state.finances = f; renderAll(); }, c.fin);
    assert.strictEqual(await page.textContent('#bestMonth'), c.best, c.name);
    const h = await page.$$eval('#moneyChart rect', (r) => r.map((x) => +x.getAttribute('height')));
    assert.strictEqual(h.length, 12, c.name);
    assert.ok(h.every((x) => isFinite(x) && x >= 0 && x <= 136), c.name + ': ' + h);
    if (c.name === 'empty') { assert.ok(h.every((x) => x === 0)); assert.strictEqual(await page.textContent('#noMoney'), 'No money in or out yet.'); }
  }
  await page.click('#chart12');
  assert.strictEqual(await page.locator('#moneyChart rect').count(), 24);
  assert.strictEqual(await page.getAttribute('#moneyChart', 'width'), String(30 + 12 * 44 + 20));
  await page.click('[data-view="dashboard"]');
  assert.strictEqual(await page.textContent('#tileInc .amt'), '₪0');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the Money form: add, refuse empty and absurd amounts, an edit keeps what the user did not change, Travel shows the other icon', async () => {
  const fin = [{ id: 'f1', type: 'income', amount: 200, category: 'Job', date: '2026-03-02', description: 'Deposit — Avi', business: 'general' },
    { id: 'f2', type: 'expense', amount: 90, category: 'Travel', date: '2026-03-01', description: 'Train', business: 'general' }];
  const { page, ctx } = await app.open({ seed: seed({ finances: fin }) });
  await page.click('[data-view="finances"]');
  assert.deepStrictEqual(await page.locator('.receipt[data-id="f2"] .ri, .receipt[data-id="f2"] .tag').allTextContents(), ['📦', 'Travel']);
  await page.click('#moneyNew');
  const refused = [['', 'Enter an amount.'], ['0', 'Enter an amount.'], ['-30', 'Enter an amount above 0 and below 100,000,000.'],
    ['1e300', 'Enter an amount above 0 and below 100,000,000.'], ['100000000', 'Enter an amount above 0 and below 100,000,000.']];
  for (const [typed, msg] of refused) {
    await page.fill('#mf-amount', typed);
    await page.click('#mf-save');
    assert.strictEqual(await L.toastText(page), msg, typed);
  }
  assert.ok(await page.isVisible('#moneyForm'));
  assert.strictEqual((await L.stored(page))['u:dana:finances'].length, 2, 'nothing stored');
  await page.selectOption('#mf-type', 'expense');
  await page.selectOption('#mf-category', 'Tools');
  await page.fill('#mf-amount', '45.5'); await page.fill('#mf-desc', '  Drill bits ');
  await page.click('#mf-save');
  assert.strictEqual(await page.locator('#moneyForm').count(), 0);
  let s = (await L.stored(page))['u:dana:finances'];
  assert.deepStrictEqual([s[0].type, s[0].amount, s[0].category, s[0].date, s[0].description], ['expense', 45.5, 'Tools', '2026-03-10', 'Drill bits']);
  assert.deepStrictEqual(await page.locator('.receipt').first().locator('.ri, .ramt').allTextContents(), ['🔧', '−₪45.5']);
  await page.click('.receipt[data-id="f1"] .edit');
  assert.strictEqual(await page.inputValue('#mf-amount'), '200');
  await page.fill('#mf-amount', '250');
  await page.click('#mf-save');
  s = (await L.stored(page))['u:dana:finances'];
  let f1 = s.filter((f) => f.id === 'f1')[0];
  assert.deepStrictEqual([f1.amount, f1.category, s.length], [250, 'Job', 3], 'an income keeps its category');
  await page.click('.receipt[data-id="f1"] .edit');
  await page.selectOption('#mf-type', 'expense');
  await page.selectOption('#mf-category', 'Gas');
  await page.click('#mf-save');
  f1 = (await L.stored(page))['u:dana:finances'].filter((f) => f.id === 'f1')[0];
  assert.deepStrictEqual([f1.type, f1.category], ['expense', 'Gas']);
  await page.click('.receipt[data-id="f1"] .edit');
  await page.selectOption('#mf-type', 'income');
  await page.click('#mf-save');
  f1 = (await L.stored(page))['u:dana:finances'].filter((f) => f.id === 'f1')[0];
  assert.deepStrictEqual([f1.type, 'category' in f1], ['income', false], 'a change of type drops the other type\'s category');
  await page.click('.receipt[data-id="f2"] .edit');
  assert.strictEqual(await page.inputValue('#mf-category'), 'Travel');
  await page.fill('#mf-amount', '95'); await page.click('#mf-save');
  const f2 = (await L.stored(page))['u:dana:finances'].filter((f) => f.id === 'f2')[0];
  assert.deepStrictEqual([f2.amount, f2.category], [95, 'Travel']);
  await ctx.close();
});
