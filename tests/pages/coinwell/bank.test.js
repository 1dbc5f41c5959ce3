// The bank file import on the income tab: files picked through the page's own file input, read, guessed,
// shown line by line, and added as income and expenses.
const test = require('node:test');
const fs = require('fs');
const os = require('os');
const path = require('path');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser.js');
const { refuseWrites } = require('../../support/storage.js');
const { utf8, HEBREW, US, RUSSIAN } = require('./bank-files.js');

const MARKS = /[\u200e\u200f\u2066-\u2069]/g;

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-bank-'));
test.after(() => fs.rmSync(tmp, { recursive: true, force: true }));

test('bank file import', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const { page } = b;

  // Picks the file the way a user does: the button opens the file chooser.
  async function pick(name, buffer) {
    if (await page.isVisible('#cw-bank-win')) await page.click('#cw-bank-win [data-bank="cancel"]');
    b.dialogs.length = 0;
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cw-bank-pick')]);
    // A big file goes by its path, as a user's file does; small ones as bytes.
    if (buffer.length < 1 << 20) return chooser.setFiles({ name, mimeType: 'text/csv', buffer });
    const file = path.join(tmp, name);
    fs.writeFileSync(file, buffer);
    await chooser.setFiles(file);
  }
  // A file that is refused says why.
  const pickRefused = (name, buffer) => said(() => pick(name, buffer));
  async function opened() { await page.waitForSelector('#cw-bank-win:not([hidden]) .cw-bank-box'); }
  const lines = () => page.$$eval('#cw-bank-win .cw-bank-line', els => els.map(e => ({
    desc: e.querySelector('.cw-bank-desc').textContent, date: e.querySelector('.cw-date').textContent,
    dup: !!e.querySelector('.cw-bank-dup'), amt: e.querySelector('.cw-num').textContent.replace(/[\u200e\u200f\u2066-\u2069]/g, ''),
    sign: e.querySelector('.cw-num').classList.contains('cw-green') ? '+' : '-', act: e.querySelector('select').value
  })));
  const columns = () => page.$$eval('#cw-bank-win [data-bank-col]', els => Object.fromEntries(els.map(s =>
    [s.getAttribute('data-bank-col'), s.value === '-1' ? null : s.selectedOptions[0].textContent])));
  const addText = async () => (await b.text('#cw-bank-win [data-bank="add"]')).replace(MARKS, '');
  // The message a step shows (the page's own dialog handler accepts it).
  async function said(step) {
    const [d] = await Promise.all([page.waitForEvent('dialog'), step()]);
    return d.message();
  }
  async function openIncome(p = {}, keys = {}) {
    await b.load(Object.assign({ profile: profile(Object.assign({ lang: 'en' }, p)) }, keys));
    await b.tab('income');
  }

  try {
    await t.test('toNum and toDate read what banks write, and nothing else', async () => {
      await openIncome();
      const nums = [
        ['₪ 1,200', 1200], ['(120.50)', -120.5], ['120.50-', -120.5], ['-3500,00', -3500], ['1234,56', 1234.56], ['1,234.56', 1234.56],
        ['1.234,56', 1234.56], ['1.234.567,89', 1234567.89], ['1,234,567.89', 1234567.89], ['12 000,50', 12000.5], ['\u200f-80\u200e', -80],
        ['$ 45', 45], ['€3,5', 3.5], ['1.234', 1.234], ['', null], ['abc', null], ['1e3', null], ['0x10', null], ['Infinity', null],
        ['1,2.3,4', null], ['--5', null], ['.5', 0.5]
      ];
      const got = await page.evaluate(c => c.map(([s]) => toNum(s)), nums);
      assert.deepStrictEqual(got, nums.map(c => c[1]));

      const dates = [
        ['03/04/2026', '2026-04-03', '2026-03-04'], ['25/12/26', '2026-12-25', '2026-12-25'], ['12/25/2026', '2026-12-25', '2026-12-25'],
        ['2026-3-5', '2026-03-05', '2026-03-05'], ['2026.03.05 10:22', '2026-03-05', '2026-03-05'], ['5.3.2026', '2026-03-05', '2026-05-03'],
        ['13/13/2026', null, null], ['00/03/2026', null, null], ['03/00/2026', null, null], ['2026-13-01', null, null], ['2026-01-00', null, null],
        ['32/01/2026', null, null], ['03-04/2026', null, null], ['3 March 2026', null, null], ['', null, null]
      ];
      const il = await page.evaluate(c => c.map(([s]) => toDate(s, 'IL')), dates);
      const us = await page.evaluate(c => c.map(([s]) => toDate(s, 'US')), dates);
      assert.deepStrictEqual(il, dates.map(c => c[1]), 'Israel: day first');
      assert.deepStrictEqual(us, dates.map(c => c[2]), 'United States: month first when it can be');
    });

    await t.test('a Hebrew bank file in windows-1255: title line, CR LF, debit and credit, already added within 0.01', async () => {
      await openIncome({}, {
        income: [{ id: 'i1', date: '2026-03-01', amount: 4999.995, source: 'x' }],
        expenses: [{ id: 'e1', date: '2026-04-03', amount: 1234.48, category: 'אחר', desc: 'y' },
          { id: 'e2', date: '2026-04-05', amount: 80.005, category: 'אחר', desc: 'z' }]
      });
      await pick('osh.csv', HEBREW);
      await opened();
      assert.deepStrictEqual(await columns(), { date: 'תאריך', desc: 'תיאור הפעולה', amt: null, cr: 'זכות', dr: 'חובה' });
      assert.deepStrictEqual(await lines(), [
        { desc: 'משכורת לקוח', date: '01.03.2026', dup: true, amt: '₪5,000.00', sign: '+', act: 'skip' },
        { desc: 'סופר', date: '03.04.2026', dup: false, amt: '-₪1,234.50', sign: '-', act: 'skip' },
        { desc: 'העברה', date: '05.04.2026', dup: true, amt: '-₪80.00', sign: '-', act: 'skip' }
      ], 'the credit of 0.00 is no line; 0.005 apart is already added, 0.02 apart is not');
      assert.strictEqual(await addText(), '✔ Add: 0 income, 0 expenses');
      assert.ok(await page.isDisabled('#cw-bank-win [data-bank="add"]'));
    });

    await t.test('a US file in UTF-8 with a byte-order mark: quoted comma and line break, parentheses, a day above 12', async () => {
      await openIncome({ country: 'US' });
      await pick('activity.csv', US);
      await opened();
      assert.deepStrictEqual(await columns(), { date: 'Date', desc: 'Description', amt: 'Amount', cr: null, dr: null });
      assert.deepStrictEqual(await lines(), [
        { desc: 'Smith, John\nkitchen job', date: '04.03.2026', dup: false, amt: '$1,200.00', sign: '+', act: 'in' },
        { desc: 'Hardware store', date: '05.03.2026', dup: false, amt: '-$120.50', sign: '-', act: 'skip' },
        { desc: 'Paint "Pro" shop', date: '13.05.2026', dup: false, amt: '-$45.10', sign: '-', act: 'skip' }
      ]);
      // Without the mark the file reads the same.
      const plain = await lines();
      await pick('activity.csv', US.subarray(3));
      await opened();
      assert.deepStrictEqual(await lines(), plain);
    });

    await t.test('a Russian file in windows-1251 with semicolons and decimal commas; under Israel the other code page is offered', async () => {
      const expected = [
        { desc: 'Аренда мастерской', date: '05.03.2026', dup: false, amt: '-₽3,500.00', sign: '-', act: 'skip' },
        { desc: 'Поступление от клиента', date: '06.03.2026', dup: false, amt: '₽12,000.50', sign: '+', act: 'in' }
      ];
      await openIncome({ country: 'RU', ruRegime: 'usn6' });
      await pick('vypiska.csv', RUSSIAN);
      await opened();
      assert.deepStrictEqual(await columns(), { date: 'Дата операции', desc: 'Описание операции', amt: 'Сумма операции', cr: null, dr: null });
      assert.deepStrictEqual((await lines()).map(l => l.desc + ' ' + l.amt.replace('₽', '')), expected.map(l => l.desc + ' ' + l.amt.replace('₽', '')));

      await openIncome();
      await pick('vypiska.csv', RUSSIAN);
      await opened();
      assert.match(await b.text('#cw-bank-win .cw-bank-warn'), /No column names were recognised/);
      await page.click('#cw-bank-win .cw-bank-warn [data-bank="code"]');
      assert.deepStrictEqual(await columns(), { date: 'Дата операции', desc: 'Описание операции', amt: 'Сумма операции', cr: null, dr: null });
      assert.strictEqual(await page.locator('#cw-bank-win .cw-bank-warn').count(), 0);
      assert.deepStrictEqual((await lines()).map(l => l.desc), expected.map(l => l.desc));
    });

    await t.test('header cells take one role each, a title line does not choose the delimiter, a file without a header keeps its first line', async () => {
      await openIncome();
      const cases = [
        ['combined credit/debit in Hebrew', 'תאריך,תיאור,₪ זכות/חובה\n01/03/2026,לקוח,500\n02/03/2026,ספק,-80',
          { date: 'תאריך', desc: 'תיאור', amt: null, cr: '₪ זכות/חובה', dr: null }, ['+500', '-80']],
        ['Debit/Credit', 'Date,Details,Debit/Credit\n01/03/2026,client,500\n02/03/2026,shop,-80',
          { date: 'Date', desc: 'Details', amt: null, cr: 'Debit/Credit', dr: null }, ['+500', '-80']],
        ['amount-debit and amount-credit', 'תאריך,פרטים,סכום חובה,סכום זכות\n01/03/2026,לקוח,,500\n02/03/2026,ספק,80,\n03/03/2026,ספק,-80,',
          { date: 'תאריך', desc: 'פרטים', amt: null, cr: 'סכום זכות', dr: 'סכום חובה' }, ['+500', '-80', '-80']],
        ['a date named after the action', 'תאריך הפעולה,הפעולה,סכום\n01/03/2026,לקוח,500',
          { date: 'תאריך הפעולה', desc: 'הפעולה', amt: 'סכום', cr: null, dr: null }, ['+500']],
        ['semicolons under a title line', 'Account statement March 2026\nDate;Description;Amount\n05.03.2026;Rent;-3,500.50\n06.03.2026;Client;200',
          { date: 'Date', desc: 'Description', amt: 'Amount', cr: null, dr: null }, ['-3500.5', '+200']],
        ['no header row', '2026-03-01;-250;Store\n2026-03-02;1200;Client',
          { date: '#1', desc: '#3', amt: '#2', cr: null, dr: null }, ['-250', '+1200']]
      ];
      for (const [name, text, cols, amounts] of cases) {
        await pick('f.csv', utf8(text));
        await opened();
        assert.deepStrictEqual(await columns(), cols, name);
        const got = await page.$$eval('#cw-bank-win .cw-bank-line', els => els.map(e => e.getAttribute('data-i')));
        assert.strictEqual(got.length, amounts.length, name + ': every body row is a line');
        const signed = (await lines()).map(l => l.sign + String(+l.amt.replace(/[^\d.]/g, '')).replace(/^-/, ''));
        assert.deepStrictEqual(signed, amounts, name);
      }
    });

    await t.test('fixing the columns: one column picked for credit and for debit reads as signed; a change rebuilds the choices', async () => {
      await openIncome();
      await pick('f.csv', utf8('Date,Memo,Value\n01/03/2026,client,500\n02/03/2026,shop,-80\n03/03/2026,note,'));
      await opened();
      assert.deepStrictEqual(await columns(), { date: 'Date', desc: 'Memo', amt: 'Value', cr: null, dr: null }, 'the amount by content');
      await page.selectOption('#cw-bank-win [data-bank-act="1"]', 'ex:ציוד');
      assert.strictEqual(await addText(), '✔ Add: 1 income, 1 expense');
      await page.click('#cw-bank-win .cw-bank-cols summary').catch(() => {});
      await page.selectOption('#cw-bank-win [data-bank-col="amt"]', '-1');
      assert.strictEqual(await page.locator('#cw-bank-win .cw-bank-line').count(), 0);
      assert.match(await b.text('#cw-bank-win .cw-bank-lines'), /No lines with a date and an amount/);
      await page.selectOption('#cw-bank-win [data-bank-col="cr"]', '2');
      await page.selectOption('#cw-bank-win [data-bank-col="dr"]', '2');
      assert.deepStrictEqual((await lines()).map(l => l.sign + l.amt + ' ' + l.act), ['+₪500.00 in', '-₪80.00 skip'].map(x => x.replace(/^-/, '--')), 'signed, and the choice is gone');
      assert.ok(await page.isVisible('#cw-bank-win [data-bank-col="dr"]'), 'the column section stays open');
    });

    await t.test('adding: both lists saved newest first, the count said after; Cancel discards', async () => {
      const old = { id: 'i0', date: '2026-03-02', amount: 10, source: 'old' };
      await openIncome({}, { income: [old] });
      const long = 'A'.repeat(90);
      await pick('f.csv', utf8(`Date,Description,Amount\n01/03/2026,${long},500\n05/03/2026,<img src=x onerror=window.__pwned=1>,700\n` +
        '04/03/2026,Tiles,-120.40\n06/03/2026,Fuel,-50'));
      await opened();
      assert.strictEqual((await lines())[0].desc, 'A'.repeat(80));
      assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
      await page.selectOption('#cw-bank-win [data-bank-act="2"]', 'ex:ציוד');
      await page.selectOption('#cw-bank-win [data-bank-act="3"]', 'ex:רכב ודלק');
      assert.strictEqual(await addText(), '✔ Add: 2 income, 2 expenses');
      assert.strictEqual(await said(() => page.click('#cw-bank-win [data-bank="add"]')), 'Added 2 income and 2 expenses.');
      assert.ok(await page.isHidden('#cw-bank-win'));
      const inc = await b.stored('income'), exp = await b.stored('expenses');
      assert.deepStrictEqual(inc.map(r => [r.date, r.amount, r.source]),
        [['2026-03-05', 700, '<img src=x onerror=window.__pwned=1>'], ['2026-03-02', 10, 'old'], ['2026-03-01', 500, 'A'.repeat(80)]]);
      assert.deepStrictEqual(exp.map(r => [r.date, r.amount, r.category, r.desc]),
        [['2026-03-06', 50, 'רכב ודלק', 'Fuel'], ['2026-03-04', 120.4, 'ציוד', 'Tiles']]);
      assert.ok(inc.every(r => typeof r.id === 'string' && r.id) && new Set(inc.concat(exp).map(r => r.id)).size === 5);

      await pick('f.csv', utf8('Date,Description,Amount\n07/03/2026,New,900'));
      await opened();
      await page.click('#cw-bank-win [data-bank="cancel"]');
      assert.ok(await page.isHidden('#cw-bank-win'));
      assert.strictEqual((await b.stored('income')).length, 3);
    });

    await t.test('a full storage: nothing added, the lists as stored, and the user told', async () => {
      const inc = [{ id: 'i0', date: '2026-03-02', amount: 10, source: 'old' }];
      await openIncome({}, { income: inc });
      await pick('f.csv', utf8('Date,Description,Amount\n01/03/2026,client,500\n02/03/2026,shop,-80'));
      await opened();
      await page.selectOption('#cw-bank-win [data-bank-act="1"]', 'ex:ציוד');
      await refuseWrites(page, true);
      b.dialogs.length = 0;
      await Promise.all([page.waitForEvent('dialog', { predicate: d => /Nothing was added/.test(d.message()) }),
        page.click('#cw-bank-win [data-bank="add"]')]);
      assert.ok(!b.dialogs.some(d => /^Added/.test(d)));
      await refuseWrites(page, false);
      assert.deepStrictEqual(await b.stored('income'), inc);
      assert.strictEqual(await b.stored('expenses'), null);
      assert.deepStrictEqual(await page.evaluate(() => [state.income.length, state.expenses.length]), [1, 0]);
    });

    await t.test('files that are not bank files get a clear message and no window', async () => {
      await openIncome();
      const pdf = Buffer.concat([Buffer.from('%PDF-1.7\n'), Buffer.alloc(2000, 7)]);
      const xlsx = Buffer.concat([Buffer.from([0x50, 0x4B, 0x03, 0x04]), Buffer.alloc(500, 1)]);
      const cases = [
        ['empty', Buffer.alloc(0), /empty or not CSV/],
        ['one line', utf8('Date,Description,Amount\n'), /empty or not CSV/],
        ['a PDF', pdf, /not a CSV file/],
        ['an Excel sheet', xlsx, /not a CSV file/],
        ['tens of megabytes', Buffer.alloc(24 * 1024 * 1024, 0x41), /too big/]
      ];
      for (const [name, bytes, why] of cases) {
        assert.match(await pickRefused('x.csv', bytes), why, name);
        assert.ok(await page.isHidden('#cw-bank-win'), name);
      }
      assert.deepStrictEqual(b.errors, []);
    });
  } finally {
    await b.close();
  }
});
