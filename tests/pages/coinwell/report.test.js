// The year report for the accountant, its print and its CSV, and the CSV for bookkeeping in Settings.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const Papa = require('papaparse');
const { openCoinwell, profile } = require('./cw-browser.js');
const { fixTime } = require('../../support/clock.js');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-report-'));
test.after(() => fs.rmSync(tmp, { recursive: true, force: true }));

const HOSTILE = '<img src=x onerror="window.__pwned=1">';
const fixture = (p = {}) => ({
  profile: profile(Object.assign({ lang: 'en', name: 'Dana Levi' }, p)),
  income: [{ id: 'i1', date: '2026-02-10', amount: 11800, source: 'Cohen, "Big" job' }, { id: 'i2', date: '2026-03-01', amount: 500, source: '' },
    { id: 'i3', date: '2024-12-31', amount: 1, source: 'old' }, { id: 'i4', date: '2026-04-01', amount: 250.5, source: 'שיפוץ מטבח' }],
  expenses: [{ id: 'e1', date: '2026-02-11', amount: 300, category: 'ציוד', desc: 'Drill =SUM(1+1)', rcpt: 'cw-rcpt-e1' },
    { id: 'e2', date: '2026-02-12', amount: 40, category: 'אחר', desc: 'line one\nline two' }],
  trips: [{ id: 't1', date: '2026-02-13', dist: 12.5, why: 'Haifa, supplier', unit: 'km' }]
});

async function openReport(b) {
  if (await b.page.isVisible('#cw-year-report')) await b.page.click('#cw-year-report [data-rep="back"]');
  await b.tab('docs');
  await b.page.click('#cw-report-panel [data-rep="open"]');
  await b.page.waitForSelector('#cw-year-report .cw-report-page');
}
async function download(page, click) {
  const [dl] = await Promise.all([page.waitForEvent('download'), click()]);
  return { name: dl.suggestedFilename(), bytes: fs.readFileSync(await dl.path()) };
}
// Checks the bytes every CSV of the page shares, and gives the text after the byte-order mark.
function csvText(bytes) {
  assert.deepStrictEqual([...bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  const text = bytes.subarray(3).toString('utf8');
  assert.ok(!text.includes('\r\n') && !text.endsWith('\n'), 'LF between lines, none after the last');
  return text;
}
const rows = text => Papa.parse(text, { header: false, newline: '\n', skipEmptyLines: false }).data;

test('year report', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const { page } = b;
  try {
    await b.load(fixture());

    await t.test('each country: status, tax lines, driving per unit, the US mileage across 1 July', async () => {
      const trips = [{ id: 't1', date: '2026-06-30', dist: 100, why: 'a', unit: 'mi' }, { id: 't2', date: '2026-07-01', dist: 100, why: 'b', unit: 'mi' },
        { id: 't3', date: '2026-05-01', dist: 50, why: 'c', unit: 'km' }];
      const cases = [
        [{ country: 'IL', status: 'murshe' }, null, 'Dana Levi · Israel · Licensed dealer (osek murshe)',
          ['VAT (estimate)', 'Income tax (estimate)', 'National Insurance and health tax (estimate)'], 'Number of trips: 1 13 km'],
        [{ country: 'IL', status: 'patur' }, null, 'Dana Levi · Israel · Exempt dealer (osek patur)', ['VAT (estimate) ₪0'], 'Number of trips: 1 13 km'],
        [{ country: 'RU', ruRegime: 'usn6' }, null, 'Dana Levi · Russia · IP, USN 6%', ['USN 6% tax (estimate)', 'Insurance contributions (estimate) ₽57,390'],
          'Number of trips: 1 13 km'],
        [{ country: 'RU', ruRegime: 'npd' }, [], 'Dana Levi · Russia · Self-employed (NPD)', ['NPD tax (estimate) ₽377'], null],
        [{ country: 'US', usFiling: 'mfj' }, trips, 'Dana Levi · United States · Sole proprietor · married filing jointly',
          ['Self-employment tax (estimate)', 'Federal income tax (estimate)'], 'Number of trips: 3 50 km · 200 mi Standard mileage (IRS 2026) $148.50'],
        [{ country: 'US' }, [trips[2]], 'Dana Levi · United States · Sole proprietor · single', [], 'Number of trips: 1 50 km Standard mileage (IRS 2026) $0.00']
      ];
      for (const [p, tr, who, lines, driving] of cases) {
        await b.seed(Object.assign(fixture(p), tr ? { trips: tr } : {}));
        await openReport(b);
        const r = await b.text('#cw-year-report .cw-report-page');
        const what = JSON.stringify(p);
        assert.ok(r.startsWith(`Year report for your accountant — 2026 ${who} Made 20.10.2026 · Coinwell Summary`), `${what}\n${r}`);
        for (const l of lines) assert.ok(r.includes(l), `${what}: ${l}\n${r}`);
        const work = await page.$$eval('#cw-year-report h2', hs => {
          const h = hs.find(x => x.textContent === 'Work driving');
          return h ? h.nextElementSibling.innerText.replace(/\s+/g, ' ').trim() : null;
        });
        assert.strictEqual(work, driving, what);
        await page.click('#cw-year-report [data-rep="back"]');
        assert.strictEqual(await page.isHidden('#cw-year-report'), true);
      }
    });

    await t.test('its sections, the year select, and outside text shown as text', async () => {
      await b.seed(Object.assign(fixture(), { income: fixture().income.concat([{ id: 'ih', date: '2026-05-05', amount: 7, source: HOSTILE }]) }));
      await openReport(b);
      const r = await b.text('#cw-year-report .cw-report-page');
      for (const s of ['Summary Income ₪12,558 Expenses ₪340 Profit ₪12,218', 'Estimated tax total',
        'Expenses by category Equipment ₪300 Other ₪40 Work driving',
        'All income (4) Date From Amount 10.02.2026 Cohen, "Big" job ₪11,800 01.03.2026 — ₪500 01.04.2026 שיפוץ מטבח ₪251 05.05.2026 ' + HOSTILE + ' ₪7',
        'All expenses (2) Date Details Amount 11.02.2026 Equipment — Drill =SUM(1+1) 🧾 ₪300 12.02.2026 Other — line one line two ₪40',
        'Estimate made in the Coinwell app. This is not an official return or tax advice. 🧾 = a receipt photo is saved in the app.'])
        assert.ok(r.includes(s), s + '\n' + r);
      assert.strictEqual(await page.evaluate(() => [document.querySelectorAll('#cw-year-report img').length, window.__pwned].join()), '0,');
      assert.deepStrictEqual(await page.$$eval('#cw-year-report select option', o => o.map(x => x.value)), ['2026', '2024']);
      await page.selectOption('#cw-year-report select', '2024');
      const old = await b.text('#cw-year-report .cw-report-page');
      assert.ok(old.startsWith('Year report for your accountant — 2024'), old);
      assert.ok(old.includes('All income (1) Date From Amount 31.12.2024 old ₪1') && old.includes('Expenses by category — All income'), old);
      assert.ok(!old.includes('Work driving'));
      // The year chosen stays while the page is open.
      await page.click('#cw-year-report [data-rep="back"]');
      await openReport(b);
      assert.strictEqual(await page.inputValue('#cw-year-report select'), '2024');
      await page.selectOption('#cw-year-report select', '2026');
    });

    await t.test('printing gives the report alone; right to left in Hebrew', async () => {
      for (const [lang, label, amount, rtl] of [['en', 'Estimated tax total', '₪', false], ['he', 'סה״כ מס משוער', '₪', true]]) {
        await b.seed(fixture({ lang }));
        await openReport(b);
        const before = await page.evaluate(() => window.__hbStand.printed.length);
        await page.click('#cw-year-report [data-rep="print"]');
        assert.strictEqual(await page.evaluate(() => window.__hbStand.printed.length), before + 1);
        const file = path.join(tmp, `report-${lang}.pdf`);
        await page.pdf({ path: file, format: 'A4' });
        const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).replace(/[\u200e\u200f]/g, '');
        const total = await page.$eval('#cw-year-report .cw-rep-bold:last-child td', td => td.textContent.replace(/\u200e/g, ''));
        const line = text.split('\n').find(s => s.includes(label));
        assert.ok(line && line.includes(total), `${lang}: ${line}`);
        // pdftotext writes words where they stand: on a right-to-left page the amount is left of its label.
        assert.strictEqual(line.indexOf(total) < line.indexOf(label), rtl, `${lang}: ${line}`);
        for (const s of lang === 'en' ? ['Dashboard', 'Settings', 'Back', 'Print / PDF', 'Open report', 'Documents'] : ['לוח בקרה', 'הגדרות', 'חזרה', 'פתיחת הדוח'])
          assert.ok(!text.includes(s), `${lang}: ${s} printed`);
        assert.ok(text.includes(lang === 'en' ? 'Cohen, "Big" job' : 'שיפוץ מטבח'));
        await page.click('#cw-year-report [data-rep="back"]');
      }
      assert.strictEqual(await page.evaluate(() => document.body.classList.contains('cw-report-open')), false);
    });

    await t.test('a long year opens with its first rows, fills in the rest, and the browser\'s own print prints them all', async () => {
      const many = Array.from({ length: 150 }, (_, i) => ({ id: 'm' + i, date: '2026-01-01', amount: 1, source: 'row ' + i }));
      await b.seed(Object.assign(fixture(), { income: many }));
      await openReport(b);
      const file = path.join(tmp, 'long.pdf');
      await page.pdf({ path: file, format: 'A4' });
      const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
      assert.ok(text.includes('row 149') && text.includes('line one'), 'every row printed');
      assert.strictEqual(await page.locator('#cw-year-report tbody tr', { hasText: /^\S+\s*row \d+/ }).count(), 150);
      await page.click('#cw-year-report [data-rep="back"]');
    });

    await t.test('year CSV: the bytes, then every field as a spreadsheet reads it', async () => {
      await b.seed(fixture());
      await openReport(b);
      const { name, bytes } = await download(page, () => page.click('#cw-year-report [data-rep="csv"]'));
      assert.strictEqual(name, 'coinwell-2026.csv');
      const text = csvText(bytes);
      assert.strictEqual(text, ['type,date,category,details,amount,receipt',
        'income,2026-02-10,,"Cohen, ""Big"" job",11800,', 'income,2026-03-01,,"",500,', 'income,2026-04-01,,"שיפוץ מטבח",250.5,',
        'expense,2026-02-11,"Equipment","Drill =SUM(1+1)",300,yes', 'expense,2026-02-12,"Other","line one\nline two",40,',
        'trip,2026-02-13,,"Haifa, supplier",12.5 km,'].join('\n'));
      assert.deepStrictEqual(rows(text).slice(1), [['income', '2026-02-10', '', 'Cohen, "Big" job', '11800', ''],
        ['income', '2026-03-01', '', '', '500', ''], ['income', '2026-04-01', '', 'שיפוץ מטבח', '250.5', ''],
        ['expense', '2026-02-11', 'Equipment', 'Drill =SUM(1+1)', '300', 'yes'], ['expense', '2026-02-12', 'Other', 'line one\nline two', '40', ''],
        ['trip', '2026-02-13', '', 'Haifa, supplier', '12.5 km', '']]);
      await page.click('#cw-year-report [data-rep="back"]');
    });

    await t.test('CSV cells that would run as formulas, and malformed bare fields, in both files', async () => {
      const texts = ['=HYPERLINK("http://x","y")', '+972501234567', '-ATM', '@x', '\tTab', '\rCR', 'Drill =SUM(1+1)'];
      const made = ["'=HYPERLINK(\"http://x\",\"y\")", "'+972501234567", "'-ATM", "'@x", "'\tTab", "'\rCR", 'Drill =SUM(1+1)'];
      await b.seed({ profile: profile({ lang: 'en' }),
        income: texts.map((s, i) => ({ id: 'f' + i, date: '2026-01-0' + (i + 1), amount: 1, source: s })).concat([
          { id: 'm1', date: '2026-02,01', amount: -5, source: 'x' }, { id: 'm2', date: '2026-02-02', amount: '1"2', source: 'y' },
          { id: 'm3', date: '2026-=1+1', amount: '3\n4', source: 'z' }]),
        trips: [{ id: 't', date: '2026-03-01', dist: '3,5', why: '@home', unit: 'km' }] });
      await openReport(b);
      const year = csvText((await download(page, () => page.click('#cw-year-report [data-rep="csv"]'))).bytes);
      const lines = year.split('\n');
      assert.deepStrictEqual(lines.slice(8, 10), ['income,"2026-02,01",,"x",-5,', 'income,2026-02-02,,"y","1""2",']);
      assert.strictEqual(lines[1], 'income,2026-01-01,,"\'=HYPERLINK(""http://x"",""y"")",1,');
      const parsed = rows(year);
      assert.deepStrictEqual(parsed.slice(1, 8).map(r => r[3]), made);
      assert.deepStrictEqual(parsed.slice(8).map(r => [r[1], r[3], r[4]]), [['2026-02,01', 'x', '-5'], ['2026-02-02', 'y', '1"2'],
        ['2026-=1+1', 'z', '3\n4'], ['2026-03-01', "'@home", '3,5 km']]);
      await page.click('#cw-year-report [data-rep="back"]');
      await b.tab('settings');
      const money = rows(csvText((await download(page, () => page.click('#bk-csv'))).bytes));
      assert.deepStrictEqual(money.slice(1, 8).map(r => r[3]), made);
      assert.deepStrictEqual(money.slice(8).map(r => r[2]), ['-5', '1"2', '3\n4']);
    });

    await t.test('CSV for bookkeeping: Hebrew headers, every field quoted, all years by date, stored categories', async () => {
      await b.seed(fixture({ lang: 'ru' }));
      await b.tab('settings');
      const { name, bytes } = await download(page, () => page.click('#bk-csv'));
      assert.strictEqual(name, 'coinwell-income-expenses-2026-10-20.csv');
      const text = csvText(bytes);
      assert.strictEqual(text, ['"סוג","תאריך","סכום","קטגוריה / מקור","תיאור"', '"הכנסה","2024-12-31","1","old",""',
        '"הכנסה","2026-02-10","11800","Cohen, ""Big"" job",""', '"הכנסה","2026-03-01","500","",""', '"הכנסה","2026-04-01","250.5","שיפוץ מטבח",""',
        '"הוצאה","2026-02-11","300","ציוד","Drill =SUM(1+1)"', '"הוצאה","2026-02-12","40","אחר","line one\nline two"'].join('\n'));
      assert.deepStrictEqual(rows(text)[6], ['הוצאה', '2026-02-12', '40', 'אחר', 'line one\nline two']);
      assert.deepStrictEqual(b.errors, []);
    });

    await t.test('the report kept between openings is right after every kind of change', async () => {
      const income = (id, amount, source, date = '2026-05-01') => ({ id, date, amount, source });
      await b.load({ profile: profile({ lang: 'en', name: 'Dana Levi' }),
        income: [income('a', 1000, 'Alpha'), income('b', 2000, 'Beta'), income('o', 500, 'Older', '2025-06-01')],
        expenses: [{ id: 'e', date: '2026-05-02', amount: 100, category: 'ציוד', desc: 'Drill' }] });
      // What the report says: its income, the tax total, the income list and the expense list.
      const report = async () => {
        const r = await b.text('#cw-year-report .cw-report-page');
        const m = /Summary Income (\S+) .*Estimated tax total (\S+) .*(All income \(\d+\) .*) (All expenses .*) Estimate made/.exec(r);
        assert.ok(m, r);
        return { income: m[1], tax: m[2], list: m[3], expenses: m[4] };
      };
      const reopen = async () => { await openReport(b); return report(); };
      const first = await reopen();
      assert.deepStrictEqual([first.income, first.list], ['₪3,000', 'All income (2) Date From Amount 01.05.2026 Alpha ₪1,000 01.05.2026 Beta ₪2,000']);

      // Another window of the page, sharing the storage: its saves reach this one through the storage event.
      // The window the user works in is the one in front (a window behind draws no frames).
      const other = await b.ctx.newPage();
      await fixTime(other, '2026-10-20T09:00:00Z');
      await other.goto(b.url);
      await other.waitForSelector('html[data-cw-ready]');
      await page.bringToFront();
      const inOther = async (steps) => { await other.bringToFront(); await steps(); await page.bringToFront(); };
      const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');
      const backup = { profile: { name: 'Dana Levi' }, income: [income('a', 1100, 'Alpha'), income('b', 2000, 'Beta'), income('o', 600, 'Older', '2025-06-01')],
        expenses: [], trips: [] };

      // [change, what the user does, the report after it]
      const CASES = [
        ['income added', async () => {
          await b.tab('income');
          await page.fill('#in-amount', '300');
          await page.fill('#in-source', 'Gamma');
          await page.click('#in-add');
        }, (r) => r.income === '₪3,300' && r.list.includes('Gamma ₪300')],
        ['income deleted', async () => {
          await b.tab('income');
          await page.click('#cw-inc-list [data-id="a"] [data-act="del-income"]');
        }, (r) => r.income === '₪2,300' && !r.list.includes('Alpha')],
        ['a receipt put on an expense: one record changed in place', async () => {
          await b.tab('expenses');
          const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cw-exp-list [data-id="e"] [data-act="rcpt-add"]')]);
          await chooser.setFiles({ name: 'r.png', mimeType: 'image/png', buffer: png });
          await page.waitForSelector('#cw-exp-list [data-id="e"] [data-act="rcpt-view"]');
        }, (r) => r.expenses.includes('Drill 🧾')],
        ['another window changes an amount, the number of records the same', async () => {
          await inOther(() => other.evaluate(() => {
            const list = JSON.parse(localStorage.getItem('coinwell:income'));
            list.find((x) => x.id === 'b').amount = 2500;
            localStorage.setItem('coinwell:income', JSON.stringify(list));
          }));
          await page.waitForFunction(() => state.income.some((x) => x.id === 'b' && x.amount === 2500));
        }, (r) => r.income === '₪2,800' && r.list.includes('Beta ₪2,500')],
        ['another window adds income through its form', async () => {
          await inOther(async () => {
            await other.click('#cw-tabs [data-view="income"]');
            await other.fill('#in-amount', '1000');
            await other.fill('#in-source', 'Delta');
            await other.click('#in-add');
          });
          await page.waitForFunction(() => state.income.some((x) => x.source === 'Delta'));
        }, (r) => r.income === '₪3,800' && r.list.includes('Delta ₪1,000')],
        ['a backup restored with as many records as before', async () => {
          await b.tab('settings');
          const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#bk-import-btn')]);
          await chooser.setFiles({ name: 'backup.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup)) });
          await page.waitForFunction(() => state.income.length === 3 && state.income[0].amount === 1100);
        }, (r) => r.income === '₪3,100' && r.list.includes('Alpha ₪1,100') && !r.list.includes('Delta') && r.expenses.startsWith('All expenses (0)')],
        ['the dealer status changed in Settings: no VAT', async () => {
          await b.tab('settings');
          await page.selectOption('#st-status', 'patur');
          await page.click('#st-save');
        }, (r) => r.income === '₪3,100' && r.tax !== before.tax],
      ];
      let before = await reopen();
      for (const [name, act, right] of CASES) {
        await page.click('#cw-year-report [data-rep="back"]');
        await act();
        const after = await reopen();
        assert.ok(right(after), `${name}: ${JSON.stringify(after)}`);
        before = after;
      }

      // While the report is open, another window's save redraws it; the year select shows that year's figures.
      await openReport(b);
      await inOther(async () => {
        await other.reload();
        await other.waitForSelector('html[data-cw-ready]');
        await other.click('#cw-tabs [data-view="income"]');
        await other.fill('#in-amount', '50');
        await other.fill('#in-source', 'Epsilon');
        await other.click('#in-add');
      });
      await page.waitForFunction(() => document.querySelector('#cw-year-report').textContent.includes('Epsilon'));
      assert.strictEqual((await report()).income, '₪3,150');
      await page.selectOption('#cw-year-report select', '2025');
      assert.ok((await b.text('#cw-year-report .cw-report-page')).includes('All income (1) Date From Amount 01.06.2025 Older ₪600'), 'the restored 2025 income');
      await page.selectOption('#cw-year-report select', '2026');
      assert.strictEqual((await report()).income, '₪3,150');
      await other.close();
      assert.deepStrictEqual(b.errors, []);
    });
  } finally { await b.close(); }
});
