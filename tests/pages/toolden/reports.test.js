// Reports and exports: the monthly report compared whole (full and empty month, tax on and off, a key that is no
// longer a business line, two time zones), the money CSV as downloaded and read back by papaparse, and the P&L CSV.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const Papa = require('papaparse');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const R = '═'.repeat(30);
const LINES = [{ key: 'plumbing', label: 'Plumbing' }, { key: 'tiling', label: 'Tiling' }];
const entry = (id, type, amount, business, date, o = {}) => Object.assign({ id, type, amount, business, date, description: '' }, o);
// Newest first, as the page keeps them. Two entries belong to a key that is no longer a line.
const FIN = [
  entry('f8', 'expense', 40, 'plumbing', '2026-03-04', { category: 'Travel', description: 'Bus' }),
  entry('f2', 'expense', 200, 'plumbing', '2026-03-06', { category: 'Materials', description: 'Pipes' }),
  entry('f4', 'expense', 50, 'tiling', '2026-03-09', { category: 'Gas', description: 'Fuel' }),
  entry('f1', 'income', 1000, 'plumbing', '2026-03-05', { description: 'Checkout — Avi' }),
  entry('f3', 'income', 100, 'tiling', '2026-03-08', { description: 'Grout job' }),
  entry('f6', 'expense', 30, 'old-line', '2026-03-03', { category: 'Tools', description: 'Old drill' }),
  entry('f5', 'income', 80, 'old-line', '2026-03-02', { description: 'Old work' }),
  entry('f7', 'income', 500, 'plumbing', '2026-02-27', { description: 'February' })
];
// The third was closed at 01:30 on 1 March in Jerusalem, still February in UTC.
const JOBS = [
  L.siteJob({ id: 'j1', client: 'Avi', status: 'Done', checkedOut: true, closedAt: '2026-03-05T10:00:00Z', km: 25 }),
  L.siteJob({ id: 'j2', client: 'Beni', status: 'Done', checkedOut: true, closedAt: '2026-03-09T12:00:00Z', km: 15.5 }),
  L.siteJob({ id: 'j3', client: 'Chen', status: 'Done', checkedOut: true, closedAt: '2026-02-28T23:30:00Z', km: 4 }),
  L.siteJob({ id: 'j4', client: 'Dov', status: 'Done', checkedOut: true, closedAt: '2026-02-10T12:00:00Z', km: 99 })
];
function seed({ fin = FIN, jobs = JOBS, vat = true, rate = 18, niche = 'Plumbing & Tiling' } = {}) {
  const o = { 'tl:mode': 'pro', 'tl:lang': '"en"',
    'tl:profile': JSON.stringify({ name: 'Dana', niche, palette: 'navy', lines: LINES }),
    'tl:u:dana:finances': JSON.stringify(fin), 'tl:u:dana:jobs': JSON.stringify(jobs), 'tl:u:dana:vat': JSON.stringify(vat), 'tl:u:dana:vatrate': JSON.stringify(rate) };
  return o;
}
function report({ jobs, km, tax, blocks, cats, I, E }) {
  const out = [R, '  TOOLDEN — MONTHLY REPORT', '  Dana · March 2026', R, '', 'Jobs completed this month: ' + jobs, ''];
  for (const [label, inc, exp, profit] of blocks) out.push(label, '  Income:   ' + inc, '  Expenses: ' + exp, '  Profit:   ' + profit, '');
  out.push('EXPENSES BY CATEGORY', ...cats.map((c) => '  ' + c), '', R);
  if (km) out.push('  Kilometres this month: ' + km + ' km');
  if (tax) out.push('  Tax portion (18% of income): ' + tax);
  out.push('  TOTAL INCOME:   ' + I, '  TOTAL EXPENSES: ' + E, '  TOTAL PROFIT:   ' + (I === E ? '₪0' : '₪860'), R);
  return out.join('\n');
}
const FULL = { blocks: [['PLUMBING', '₪1,000', '₪240', '₪760'], ['TILING', '₪100', '₪50', '₪50'], ['OLD LINE', '₪80', '₪30', '₪50']],
  cats: ['Gas: ₪50', 'Materials: ₪200', 'Tools: ₪30'], I: '₪1,180', E: '₪320' };
const reportText = (page) => page.inputValue('#m-report .reptext');
const summary = (page) => page.locator('#m-report .repsum .row').evaluateAll((rows) => rows.map((r) => [...r.children].map((c) => c.textContent.trim()).join(' | ')));

test('the monthly report compared whole: old keys get their own block, tax on and off, empty month, and the month of the local clock', async () => {
  const cases = [
    { name: 'Jerusalem, tax on: the job closed at 01:30 on 1 March counts', tz: 'Asia/Jerusalem', seed: seed(), open: 'money',
      want: report(Object.assign({ jobs: 3, km: 44.5, tax: '₪180' }, FULL)) },
    { name: 'UTC, tax off, from Settings', tz: 'UTC', seed: seed({ vat: false }), open: 'settings',
      want: report(Object.assign({ jobs: 2, km: 40.5, tax: null }, FULL)) },
    { name: 'an empty month still has every line, with zeros', tz: 'UTC', seed: seed({ fin: [FIN[7]], jobs: [JOBS[3]] }), open: 'money',
      want: report({ jobs: 0, km: 0, tax: '₪0', blocks: [['PLUMBING', '₪0', '₪0', '₪0'], ['TILING', '₪0', '₪0', '₪0']], cats: [], I: '₪0', E: '₪0' }) }
  ];
  for (const c of cases) {
    const { page, ctx } = await app.open({ seed: c.seed, timezoneId: c.tz });
    if (c.open === 'money') { await page.click('[data-view="finances"]'); await page.click('#moneyReport'); }
    else { await page.click('#btnSettings'); await page.click('#setReport'); }
    assert.strictEqual(await reportText(page), c.want, c.name);
    assert.strictEqual(await page.textContent('#m-report h2'), '📊 Monthly Report');
    assert.strictEqual(await page.textContent('#m-report .repsub'), 'March 2026');
    if (c.name.startsWith('Jerusalem')) {
      assert.deepStrictEqual(await summary(page), ['✅ Jobs completed | 3', 'Plumbing | ₪760 (+₪1,000 / −₪240)', 'Tiling | ₪50 (+₪100 / −₪50)',
        'Old Line | ₪50 (+₪80 / −₪30)', '💰 Total profit | ₪860']);
      await page.click('#m-report .repclose');
      assert.strictEqual(await page.isVisible('#m-report'), false);
    }
    assert.deepStrictEqual(page.errors, []);
    await ctx.close();
  }
});

test('a loss reads with a minus in front of the shekel sign, and Hebrew labels keep the report aligned', async () => {
  const s = seed({ fin: [entry('x', 'expense', 700, 'tiling', '2026-03-02', { category: 'Food' })], jobs: [] });
  s['tl:lang'] = '"he"';
  const { page, ctx } = await app.open({ seed: s });
  await page.click('[data-view="finances"]');
  await page.click('#moneyReport');
  const text = await reportText(page);
  assert.ok(text.includes('\n  רווח:   −₪700\n'), text);
  assert.ok(text.includes('\n  Dana · March 2026\n'), 'the month name stays in English');
  const three = text.split('\n').filter((l) => /^ {2}(הכנסות|הוצאות|רווח):/.test(l)).slice(0, 3).map((l) => l.indexOf('₪'));
  assert.strictEqual(new Set(three).size, 1, 'figures start in one column');
  await ctx.close();
});

const TRICKY = [
  entry('c1', 'expense', 12.5, 'plumbing', '2026-03-02', { category: 'Materials', description: 'He said "hi", then left' }),
  entry('c2', 'income', 300, 'tiling', '2026-03-01', { description: 'line one\nline two' }),
  entry('c3', 'income', 90, 'plumbing', '2026-03-01', { description: 'שלום, עולם — לקוח' }),
  entry('c4', 'expense', 5, 'plumbing', '2026-02-20', { category: '=cmd|calc', description: '=HYPERLINK("http://x","y")' }),
  entry('c5', 'income', -5, 'plumbing', '2026-02-21', { description: '+972 call' }),
  entry('c6', 'income', 7, 'plumbing', '2026-02-22', { description: '-5 off' }),
  entry('c7', 'income', '=1+2', 'plumbing', '2026-02-23', { description: '@SUM(A1)' }),
  entry('c8', 'expense', 3, 'plumbing', '2026-02-24', { category: 'Other', description: '\tTabbed' }),
  entry('c9', 'expense', 4, 'plumbing', '2026-02-25', { category: 'Other', description: '\rReturn' })
];

test('the money CSV as downloaded: byte-order mark, LF lines, oldest first, quotes, commas, line breaks and Hebrew; formulas defused', async () => {
  const { page, ctx } = await app.open({ seed: seed({ fin: TRICKY }) });
  await page.click('#btnSettings');
  const file = await L.downloaded(page, () => page.click('#setCsv'));
  assert.strictEqual(file.name, 'toolden-finances-2026-03-10.csv');
  assert.deepStrictEqual([...file.bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  const text = file.bytes.toString('utf8').slice(1);
  const outside = text.replace(/"(?:[^"]|"")*"/g, '');
  assert.strictEqual(outside.includes('\r'), false, 'no CR outside quoted values');
  assert.strictEqual(outside.split('\n').length, TRICKY.length + 1, 'one LF per line');
  assert.strictEqual(text.split('\n')[0], 'Date,Type,Category,Business,Description,Amount', 'the header is not quoted');
  const rows = Papa.parse(text).data;
  assert.deepStrictEqual(rows, [['Date', 'Type', 'Category', 'Business', 'Description', 'Amount'],
    ['2026-02-20', 'expense', "'=cmd|calc", 'plumbing', '\'=HYPERLINK("http://x","y")', '5'],
    ['2026-02-21', 'income', '', 'plumbing', "'+972 call", '-5'],
    ['2026-02-22', 'income', '', 'plumbing', "'-5 off", '7'],
    ['2026-02-23', 'income', '', 'plumbing', "'@SUM(A1)", "'=1+2"],
    ['2026-02-24', 'expense', 'Other', 'plumbing', "'\tTabbed", '3'],
    ['2026-02-25', 'expense', 'Other', 'plumbing', "'\rReturn", '4'],
    // of one day, the entry added first (further back in the list) comes first
    ['2026-03-01', 'income', '', 'plumbing', 'שלום, עולם — לקוח', '90'],
    ['2026-03-01', 'income', '', 'tiling', 'line one\nline two', '300'],
    ['2026-03-02', 'expense', 'Materials', 'plumbing', 'He said "hi", then left', '12.5']]);
  assert.strictEqual(await L.toastText(page), '📊 CSV saved — send it to your accountant.');
  await ctx.close();
});

test('P&L: the dialog\'s defaults, refusals without a file, a one-day range, the whole statement and its file name', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  let files = 0;
  page.on('download', () => { files++; });
  await page.click('#btnSettings');
  await page.click('#setPnl');
  assert.strictEqual(await page.isVisible('#m-settings'), false, 'Settings close');
  assert.strictEqual(await page.textContent('#m-pnl h2'), '🧮 Export P&L');
  assert.deepStrictEqual([await page.inputValue('#pnlFrom'), await page.inputValue('#pnlTo')], ['2026-03-01', '2026-03-10']);
  for (const [from, to, msg] of [['', '2026-03-10', 'Pick both dates.'], ['2026-03-01', '', 'Pick both dates.'],
    ['2026-03-11', '2026-03-10', 'The From date is after the To date — swap them.']]) {
    await page.fill('#pnlFrom', from); await page.fill('#pnlTo', to);
    await page.click('#pnlGo');
    assert.strictEqual(await L.toastText(page), msg, from + '..' + to);
    assert.strictEqual(await page.isVisible('#m-pnl'), true);
  }
  assert.strictEqual(files, 0, 'no file for a refused range');

  const lines = (file) => file.bytes.toString('utf8').slice(1).split('\n');
  await page.fill('#pnlFrom', '2026-03-05'); await page.fill('#pnlTo', '2026-03-05');
  const day = await L.downloaded(page, () => page.click('#pnlGo'));
  assert.strictEqual(day.name, 'toolden-pnl-dana-2026-03-05-to-2026-03-05.csv');
  assert.deepStrictEqual(lines(day).slice(5, 6), ['"2026-03-05","income","","plumbing","Checkout — Avi","1000"'], 'the day\'s own entry is in');
  assert.strictEqual(await page.isVisible('#m-pnl'), false, 'the dialog closes');
  assert.strictEqual(await L.toastText(page), '📊 P&L exported — ready for your accountant.');

  await page.click('#btnSettings'); await page.click('#setPnl');
  const month = await L.downloaded(page, () => page.click('#pnlGo'));
  assert.deepStrictEqual([...month.bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  assert.deepStrictEqual(lines(month), ['"Profit & Loss Statement"', '"Dana","Plumbing & Tiling"', '"Period: 2026-03-01 to 2026-03-10"', '',
    '"Date","Type","Category","Business","Description","Amount"',
    '"2026-03-02","income","","old-line","Old work","80"', '"2026-03-03","expense","Tools","old-line","Old drill","30"',
    '"2026-03-04","expense","Travel","plumbing","Bus","40"', '"2026-03-05","income","","plumbing","Checkout — Avi","1000"',
    '"2026-03-06","expense","Materials","plumbing","Pipes","200"', '"2026-03-08","income","","tiling","Grout job","100"',
    '"2026-03-09","expense","Gas","tiling","Fuel","50"', '',
    '"SUMMARY"', '"Total Income","1180"', '"Total Expenses","320"',
    // categories in the order they first occur in the list, newest entry first
    '"  — Travel","40"', '"  — Materials","200"', '"  — Gas","50"', '"  — Tools","30"',
    '"Tax collected (18%, est.)","180"', '"NET PROFIT","860"']);
  assert.strictEqual(Papa.parse(month.bytes.toString('utf8').slice(1)).errors.length, 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('P&L without tax or income has no tax line; sums of decimals carry no float noise', async () => {
  const fin = [entry('a', 'expense', 0.1, 'plumbing', '2026-03-02', { category: 'Food' }), entry('b', 'expense', 0.2, 'plumbing', '2026-03-03')];
  const { page, ctx } = await app.open({ seed: seed({ fin, jobs: [] }) });
  await page.click('#btnSettings'); await page.click('#setPnl');
  const file = await L.downloaded(page, () => page.click('#pnlGo'));
  const text = file.bytes.toString('utf8');
  assert.match(text, /"Total Expenses","0.3"\n"  — Food","0.1"\n"  — Other","0.2"\n"NET PROFIT","-0.3"$/);
  assert.doesNotMatch(text, /Tax collected/);
  await ctx.close();
});
