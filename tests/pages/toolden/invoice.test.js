// Invoice: numbers per profile, the copy-paste text, Copy, the printed sheet read back from the PDF in four languages.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const L = require('./lib');

let app, tmp;
before(async () => { app = await L.launch(); tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'toolden-invoice-')); });
after(async () => { await app.close(); if (!process.env.KEEP_INVOICE_PNG) fs.rmSync(tmp, { recursive: true, force: true }); });

const LINES = [{ key: 'general', label: 'General' }];
const R = '═'.repeat(30), r = '─'.repeat(30);
function profile(name, niche = 'Plumbing') { return { name, niche, palette: 'navy', lines: LINES }; }
function seed(data = {}, opts = {}) {
  const who = opts.profiles || [profile('Dana')];
  const o = { 'tl:mode': 'pro', 'tl:lang': JSON.stringify(opts.lang || 'en'), 'tl:profile': JSON.stringify(who[0]), 'tl:profiles': JSON.stringify(who) };
  for (const k in data) o['tl:' + k] = JSON.stringify(data[k]);
  return o;
}
function job(id, extra = {}) {
  return Object.assign({ id, client: 'Client ' + id, business: 'general', jobType: 'daily', status: 'Done', checkedOut: true, amount: 500, createdAt: '2026-03-01T08:00:00Z' }, extra);
}
const card = (page, id) => page.locator(`.job[data-id="${id}"]`);
const jobsOf = async (page, slug) => (await L.stored(page))[`u:${slug}:jobs`];
async function invoice(page, id) {
  await card(page, id).locator('.invbtn').click();
  await page.waitForSelector('#m-invoice');
  await page.click('#m-invoice .repclose');
}
async function numberOf(page, slug, id) { return (await jobsOf(page, slug)).find((j) => j.id === id).invoiceNumber; }
// The printed sheet as the PDF reader sees it.
async function printed(page, name) {
  const file = path.join(tmp, name + '.pdf');
  await page.pdf({ path: file, format: 'A4' });
  execFileSync('pdftoppm', ['-png', '-r', '50', '-singlefile', file, path.join(tmp, name)]);
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).replace(/[\u200e\u200f\u202a-\u202e\u2066-\u2069]/g, '');
}

test('invoice numbers: per profile, kept over reload, never reused after a delete, not carried by Duplicate', async () => {
  const data = {
    'u:dana:jobs': [job('a'), job('b'), job('c'), job('e'), job('q', { status: 'Quoted', checkedOut: false })],
    'u:eli:jobs': [job('x')]
  };
  const { page, ctx } = await app.open({ seed: seed(data, { profiles: [profile('Dana'), profile('Eli')] }) });
  assert.strictEqual(await card(page, 'q').locator('.invbtn').count(), 0, 'only checked-out jobs have the button');
  assert.strictEqual(await card(page, 'a').locator('.row.tools .invbtn').textContent(), '📄 Invoice');

  // a double tap, then the same job again
  assert.deepStrictEqual(await page.evaluate(() => Promise.all([showInvoice('a'), showInvoice('a')])), [true, true]);
  await page.click('#m-invoice .repclose');
  await invoice(page, 'a');
  assert.deepStrictEqual([await numberOf(page, 'dana', 'a'), (await L.stored(page))['u:dana:invnum']], [1, 1], 'same job twice keeps its number');
  await invoice(page, 'b');
  assert.strictEqual(await numberOf(page, 'dana', 'b'), 2);
  await card(page, 'b').getByRole('button', { name: 'Edit', exact: true }).click();
  await page.click('#jf-delete'); await page.click('#jf-delete');
  assert.strictEqual((await jobsOf(page, 'dana')).some((j) => j.id === 'b'), false);
  await page.reload(); await L.ready(page); await page.click('[data-view="jobs"]');
  await invoice(page, 'c');
  assert.strictEqual(await numberOf(page, 'dana', 'c'), 3, 'the deleted job\'s number is not handed out again');

  const switchTo = async (name) => {
    await page.click('#btnSettings'); await page.click('#setSwitch');
    await page.locator(".pcard", { hasText: name }).click();
    await page.waitForSelector('#app:not([hidden])');
    await page.click('[data-view="jobs"]');
  };
  await switchTo('Eli');
  await invoice(page, 'x');
  assert.deepStrictEqual([await numberOf(page, 'eli', 'x'), (await L.stored(page))['u:eli:invnum']], [1, 1], 'another profile starts at 1');
  await switchTo('Dana');
  await invoice(page, 'e');
  assert.strictEqual(await numberOf(page, 'dana', 'e'), 4);

  // A duplicate is its own job: no number until its own invoice.
  await page.evaluate(() => { window.openPortpop = () => {}; });
  await card(page, 'a').locator('.btn.mini[title]').click();
  const copy = (await jobsOf(page, 'dana'))[0];
  assert.notStrictEqual(copy.id, 'a');
  assert.strictEqual('invoiceNumber' in copy, false);
  await card(page, copy.id).locator('.stsel').selectOption('Done');
  await card(page, copy.id).locator('.checkout').click();
  await page.click('#x-close');
  await invoice(page, copy.id);
  assert.deepStrictEqual([await numberOf(page, 'dana', copy.id), await numberOf(page, 'dana', 'a')], [5, 1]);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the monthly repeat does not carry the number; numbers on restored jobs are not handed out again', async () => {
  // As after restoring a backup: jobs carry numbers, the counter itself is absent.
  const m = job('m', { checkedOut: false, repeatMonthly: true, invoiceNumber: 4, docNo: { quote: 2, receipt: 3 }, amount: 800, startDate: '2026-03-02' });
  const { page, ctx } = await app.open({ seed: seed({ 'u:dana:jobs': [m] }) });
  await page.evaluate(() => { window.openPortpop = () => {}; });
  await card(page, 'm').locator('.checkout').click();
  await page.click('#x-close');
  const jobs = await jobsOf(page, 'dana');
  const copy = jobs.find((j) => j.id !== 'm');
  assert.deepStrictEqual([copy.startDate, 'invoiceNumber' in copy, 'docNo' in copy], ['2026-04-02', false, false]);
  assert.strictEqual(await card(page, copy.id).locator('.invbtn').count(), 0, 'the new month is not checked out yet');
  await invoice(page, 'm');
  assert.strictEqual(await numberOf(page, 'dana', 'm'), 4);
  assert.strictEqual(await page.evaluate((id) => showInvoice(id), copy.id), true);
  assert.deepStrictEqual([await numberOf(page, 'dana', copy.id), (await L.stored(page))['u:dana:invnum']], [5, 5]);
  await ctx.close();
});

test('the copy-paste text and summary, line by line, for contract, hourly and daily jobs', async () => {
  const cases = [
    { name: 'contract with tax 17%', vat: [true, 17],
      job: { jobType: 'contract', client: 'Avi Levi', amount: 1000, startDate: '2026-03-02', endDate: '2026-03-04', description: 'Kitchen sink' },
      fin: [{ type: 'income', amount: 1000 }, { type: 'expense', amount: 300, category: 'Materials', description: 'Pipes — Avi Levi' }],
      sub: 'Avi Levi · 📜 Contract',
      rows: ['📜 Contract price₪1,000', '🧾 Tax (17%)₪170', 'TOTAL DUE₪1,170'],
      text: [R, '  INVOICE', '  Dana · Plumbing', R, '', 'Client:  Avi Levi', 'Dates:   2 Mar → 4 Mar', 'Work:    Kitchen sink', '',
        'Contract price:  ₪1,000', '', r, 'Subtotal:   ₪1,000', 'Tax (17%):  ₪170', 'TOTAL DUE:  ₪1,170', R] },
    { name: 'hourly without tax, no income entry', vat: [false, 17],
      job: { jobType: 'hourly', client: 'Noa', hoursWorked: 2.5, rate: 120, amount: 300 }, fin: [],
      sub: 'Noa', rows: ['💰 Agreed price₪300', 'TOTAL DUE₪300'],
      text: [R, '  INVOICE', '  Dana · Plumbing', R, '', 'Client:  Noa', '', '2.5 hours × ₪120/hour = ₪300', '', r, 'TOTAL DUE:  ₪300', R] },
    { name: 'daily with reimbursed expenses and rounded tax', vat: [true, 17],
      job: { client: 'Moti', days: 2, rate: 500, amount: 1000, exclExpenses: true, startDate: '2026-03-02' },
      fin: [{ type: 'income', amount: 1370 }, { type: 'expense', amount: 300, category: 'Materials', description: 'Pipes — Moti' },
        { type: 'expense', amount: 50, description: 'Job expense — Moti' }, { type: 'expense', amount: 20, category: 'Gas' }],
      sub: 'Moti', rows: ['💰 Agreed price₪1,000', '💸 Reimbursed expenses₪370', '🧾 Tax (17%)₪233', 'TOTAL DUE₪1,603'],
      text: [R, '  INVOICE', '  Dana · Plumbing', R, '', 'Client:  Moti', 'Dates:   2 Mar', '', '2 days × ₪500/day = ₪1,000',
        'Expenses (reimbursed):', '  · Materials — Pipes:  ₪300', '  · Other — Job expense:  ₪50', '  · Gas:  ₪20',
        '', r, 'Subtotal:   ₪1,370', 'Tax (17%):  ₪233', 'TOTAL DUE:  ₪1,603', R] },
    { name: 'daily without days: agreed price, less the deposit; another job\'s income does not count', vat: [false, 17],
      job: { client: '', amount: 700, exclExpenses: true },
      fin: [{ type: 'income', amount: 999, jobId: 'other', category: 'Job', kind: 'deposit' }, { type: 'income', amount: 500 }, { type: 'income', amount: 200, category: 'Job' }],
      sub: '—', rows: ['💰 Agreed price₪700', '💳 Deposit received−₪200', 'TOTAL DUE₪500'],
      text: [R, '  INVOICE', '  Dana · Plumbing', R, '', 'Client:  ', '', 'Agreed price:  ₪700', '', r, 'Deposit received:  −₪200', 'TOTAL DUE:  ₪500', R] },
    // Tax on the whole job; the deposits (one marked, one only worded as a deposit after an older edit) come off after it.
    { name: 'contract with deposits and repaid expenses, tax on', vat: [true, 17],
      job: { jobType: 'contract', client: 'Rina', amount: 11000, exclExpenses: true },
      fin: [{ type: 'income', amount: 8780.5, kind: 'checkout' }, { type: 'expense', amount: 780.5, category: 'Materials', description: 'Job expense — Rina' },
        { type: 'income', amount: 2000, category: 'Job', kind: 'deposit', description: 'Deposit — Rina' }, { type: 'income', amount: 1000, description: 'Deposit — Rina' }],
      sub: 'Rina · 📜 Contract', rows: ['📜 Contract price₪11,000', '💸 Reimbursed expenses₪780.5', '🧾 Tax (17%)₪2,003', '💳 Deposit received−₪3,000', 'TOTAL DUE₪10,783.5'],
      text: [R, '  INVOICE', '  Dana · Plumbing', R, '', 'Client:  Rina', '', 'Contract price:  ₪11,000', 'Expenses (reimbursed):', '  · Materials — Job expense:  ₪780.5', '', r,
        'Subtotal:   ₪11,780.5', 'Tax (17%):  ₪2,003', 'Deposit received:  −₪3,000', 'TOTAL DUE:  ₪10,783.5', R] }
  ];
  const { page, ctx } = await app.open({ seed: seed() });
  // The tax is switched in Settings as a user does.
  const setTax = async (on, rate) => {
    await page.click('#btnSettings');
    await page.fill('#vatRate', String(rate)); await page.dispatchEvent('#vatRate', 'change');
    if (await page.isChecked('#vatOn') !== on) await page.click('#vatOn');
    await page.click('#setDone');
  };
  for (const c of cases) {
    await setTax(...c.vat);
    await page.evaluate(([j, fin]) => {
      TL.state.jobs = [TL.normJob(j)];
      TL.state.finances = fin.map((f, i) => Object.assign({ id: 'f' + i, jobId: 'j1', date: '2026-03-05' }, f));
      renderAll();
    }, [Object.assign(job('j1'), c.job), c.fin]);
    await card(page, 'j1').locator('.invbtn').click();
    assert.strictEqual(await page.textContent('#m-invoice h2'), '📄 Invoice', c.name);
    assert.strictEqual(await page.textContent('#m-invoice .repsub'), c.sub, c.name);
    assert.deepStrictEqual(await page.locator('#m-invoice .repsum .row').allTextContents(), c.rows, c.name);
    assert.strictEqual(await page.locator('#m-invoice .repsum .row.due.pos').count(), 1, c.name + ': total in green');
    assert.strictEqual(await page.inputValue('#m-invoice textarea'), c.text.join('\n'), c.name);
    assert.deepStrictEqual(await page.locator('#m-invoice .repbar button').allTextContents(), ['📋 Copy', '🖨️ Print / Save PDF', 'Close']);
    await page.keyboard.press('Escape');
  }
  const s = await L.stored(page);
  assert.deepStrictEqual([s['u:dana:vat'], s['u:dana:vatrate']], [true, 17]);
  await ctx.close();
});

test('Copy: the old copy command, else the clipboard interface, else the hint to copy by hand', async () => {
  const { page, ctx } = await app.open({ seed: seed({ 'u:dana:jobs': [job('j1', { client: 'Rina' })] }) });
  const cases = [
    { name: 'copy command works', legacy: true, toast: 'Report copied.' },
    { name: 'refused, clipboard writes', legacy: false, clip: 'ok', toast: 'Report copied.' },
    { name: 'refused, clipboard refuses', legacy: false, clip: 'fail', toast: 'Select the text and copy manually.' },
    { name: 'refused, no clipboard', legacy: false, clip: 'none', toast: 'Select the text and copy manually.' }
  ];
  await card(page, 'j1').locator('.invbtn').click();
  const text = await page.inputValue('#m-invoice textarea');
  for (const c of cases) {
    await page.evaluate((c) => {
      window.__copied = []; window.__copyEvents = 0;
      document.addEventListener('copy', () => { window.__copyEvents++; }, { once: true });
      if (!c.legacy) document.execCommand = () => false;
      const clip = c.clip === 'none' ? undefined : { writeText: (s) => { window.__copied.push(s); return c.clip === 'ok' ? Promise.resolve() : Promise.reject(new Error('denied')); } };
      if (c.clip) Object.defineProperty(navigator, 'clipboard', { value: clip, configurable: true });
    }, c);
    await page.click('#m-invoice .repcopy');
    await page.waitForFunction((s) => document.getElementById('toastMsg').textContent === s, c.toast);
    const seen = await page.evaluate(() => {
      const box = document.querySelector('#m-invoice textarea');
      return { events: window.__copyEvents, copied: window.__copied, sel: [box.selectionStart, box.selectionEnd] };
    });
    assert.deepStrictEqual(seen.sel, [0, text.length], c.name + ': the whole text is selected');
    if (c.legacy) assert.strictEqual(seen.events, 1, c.name);
    else assert.deepStrictEqual(seen.copied, c.clip === 'none' ? [] : [text], c.name);
  }
  await ctx.close();
});

const PRINT_JOB = job('j1', { client: 'Avi Levi', address: '12 Herzl St', description: 'Kitchen sink', days: 2, rate: 500, amount: 1000,
  exclExpenses: true, startDate: '2026-03-02', endDate: '2026-03-04' });
const PRINT_FIN = [{ id: 'f1', type: 'income', amount: 1300, jobId: 'j1', date: '2026-03-05', description: 'Checkout — Avi Levi' },
  { id: 'f2', type: 'expense', amount: 300, category: 'Materials', jobId: 'j1', date: '2026-03-04', description: 'Pipes — Avi Levi' }];
async function openPrinted(lang, jobs = [PRINT_JOB]) {
  const { page, ctx } = await app.open({ seed: seed({ 'u:dana:jobs': jobs, 'u:dana:finances': PRINT_FIN, 'u:dana:vat': true, 'u:dana:vatrate': 17 }, { lang }) });
  await page.evaluate(() => { window.__prints = 0; window.print = () => { window.__prints++; }; });
  await card(page, 'j1').locator('.invbtn').click();
  await page.click('#m-invoice .repprint');
  return { page, ctx };
}

test('the printed invoice: only the sheet prints, with number, client, rows, tax, total and thanks', async () => {
  const { page, ctx } = await openPrinted('en');
  const where = await page.evaluate(() => {
    const s = document.getElementById('invSheet');
    return { prints: window.__prints, parent: s.parentElement === document.body, shown: s.checkVisibility() };
  });
  assert.deepStrictEqual(where, { prints: 1, parent: true, shown: false }, 'a body-level sheet, hidden on screen');
  const lines = (await printed(page, 'invoice-en')).split('\n').map((s) => s.trim().replace(/\s{2,}/g, ' | ')).filter(Boolean);
  assert.deepStrictEqual(lines, ['INVOICE #1', 'Dana | 10 March 2026', 'Plumbing · General', 'BILL TO', 'Avi Levi', '12 Herzl St', 'WORK',
    'Kitchen sink — 2 Mar to 4 Mar | ₪1,000', 'Expense — Materials | ₪300', 'Tax (17%) | ₪221', 'TOTAL DUE | ₪1,521', 'Thank you for your business.']);
  const brass = await page.evaluate(() => getComputedStyle(document.querySelector('#invSheet .inv-head')).borderBottomColor);
  assert.strictEqual(brass, 'rgb(192, 138, 46)');
  // Printing again prints the same number, on one sheet.
  await page.click('#m-invoice .repprint');
  assert.deepStrictEqual(await page.evaluate(() => [document.querySelectorAll('#invSheet').length, document.querySelector('#invSheet .inv-no').textContent]), [1, 'INVOICE #1']);
  // The browser's own print command while the dialog is open gives the invoice; once it is shut, the app again.
  await page.keyboard.press('Escape');
  assert.deepStrictEqual(await page.evaluate(() => [!!document.getElementById('invSheet'), document.body.classList.contains('has-print-sheet')]), [false, false]);
  await card(page, 'j1').locator('.invbtn').click();
  assert.match(await printed(page, 'invoice-own'), /INVOICE #1[\s\S]*TOTAL DUE/);
  assert.doesNotMatch(await printed(page, 'invoice-own'), /Copy-paste version/);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the printed invoice in Hebrew, Russian and Arabic: translated, and right to left where the language is', async () => {
  const want = {
    he: { due: 'סה״כ לתשלום', thanks: 'תודה שבחרתם בנו.', no: 'חשבון עסקה מס׳ 1', rtl: true },
    ru: { due: 'ИТОГО К ОПЛАТЕ', thanks: 'Спасибо за сотрудничество.', no: 'СЧЁТ № 1', rtl: false },
    ar: { due: 'المبلغ المستحق', thanks: 'شكرًا لتعاملكم معنا.', no: 'فاتورة رقم 1', rtl: true }
  };
  const { page, ctx } = await openPrinted('he');
  for (const lang of Object.keys(want)) {
    const w = want[lang];
    if (lang !== 'he') {
      // The language button goes he → ru → ar.
      await page.keyboard.press('Escape');
      await page.click('#btnLang');
      await card(page, 'j1').locator('.invbtn').click();
      await page.click('#m-invoice .repprint');
    }
    assert.strictEqual(await page.textContent('#invSheet .inv-no'), w.no, lang);
    assert.strictEqual(await page.textContent('#invSheet .inv-foot'), w.thanks, lang);
    const text = await printed(page, 'invoice-' + lang);
    const due = text.split('\n').find((s) => s.includes('₪1,521'));
    assert.ok(due, lang + ': total line printed');
    // pdftotext writes words where they stand on the page: on a right-to-left sheet the amount is left of its label.
    const a = due.indexOf('₪1,521'), lbl = due.indexOf(w.due);
    assert.ok(lbl >= 0 && (w.rtl ? a < lbl : lbl < a), lang + ': ' + due);
    const name = text.split('\n').find((s) => /Dana/.test(s));
    assert.strictEqual(/^\s{20,}/.test(name), w.rtl, lang + ': the business name sits ' + (w.rtl ? 'right' : 'left'));
    assert.ok(!/[A-Za-z]/.test(text.replace(/Dana|Plumbing|Avi Levi|12 Herzl St|Kitchen sink/g, '')), lang + ': no English left on the sheet');
  }
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('markup typed in the job shows as text in the dialog and on paper', async () => {
  const evil = '<img src=x onerror="window.__hit=1">', bold = '<b>bold</b>';
  const { page, ctx } = await openPrinted('en', [Object.assign({}, PRINT_JOB, { client: evil, description: bold, address: '<i>street</i>' })]);
  const seen = await page.evaluate(() => ({
    sub: document.querySelector('#m-invoice .repsub').textContent,
    tags: document.querySelectorAll('#m-invoice img, #m-invoice b, #invSheet img, #invSheet b, #invSheet i').length,
    client: document.querySelector('#invSheet .inv-client').textContent,
    hit: window.__hit
  }));
  assert.deepStrictEqual(seen, { sub: evil, tags: 0, client: evil, hit: undefined });
  const box = await page.inputValue('#m-invoice textarea');
  assert.ok(box.includes('Client:  ' + evil) && box.includes('Work:    ' + bold));
  const text = await printed(page, 'invoice-markup');
  for (const s of [evil, bold + ' — 2 Mar to 4 Mar', '<i>street</i>']) assert.ok(text.includes(s), s);
  await ctx.close();
});

test('an invoice for a deleted job does nothing', async () => {
  const { page, ctx } = await app.open({ seed: seed({ 'u:dana:jobs': [job('j1')] }) });
  const r = await page.evaluate(async () => {
    const gone = await showInvoice('nope');
    // deleted while its number is being given
    const p = showInvoice('j1');
    TL.state.jobs = [];
    return [gone, await p, TL.isOpen('invoice'), !!document.getElementById('invSheet')];
  });
  assert.deepStrictEqual(r, [false, false, false, false]);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
