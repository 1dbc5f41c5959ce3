// The documents tab: deadline lists and their calendar file, the document form with its allocation
// warning, the archive and its CSV, and the allocation hint on the income and expense forms.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const ICAL = require('ical.js');
const Papa = require('papaparse');
const { openCoinwell, profile } = require('./cw-browser.js');
const { refuseWrites } = require('../../support/storage.js');
const { fixTime } = require('../../support/clock.js');

const MARKS = /[\u200e\u200f\u2066-\u2069]/g;

test('documents and deadlines', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const { page } = b;
  async function at(now, keys) {
    await fixTime(page, now);
    await b.load(keys);
    await b.tab('docs');
  }
  async function download(click) {
    const [dl] = await Promise.all([page.waitForEvent('download'), click()]);
    return { name: dl.suggestedFilename(), bytes: fs.readFileSync(await dl.path()) };
  }
  const said = async step => (await Promise.all([page.waitForEvent('dialog'), step()]))[0].message();
  const calButton = '#v-docs [data-doc="cal"]:visible';

  try {
    await t.test('needsAllocation at each threshold edge and start date', async () => {
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'en' }) });
      const inv = (date, amount, o = {}) => Object.assign({ type: 'invoice', dir: 'issued', bizcust: true, date, amount }, o);
      const cases = [
        [inv('2026-06-01', 5900), false], [inv('2026-06-01', 5901), true], [inv('2026-05-31', 5901), false],
        [inv('2026-05-31', 11800), false], [inv('2026-05-31', 11801), true], [inv('2026-01-01', 11801), true],
        [inv('2025-12-31', 11801), false], [inv('2025-12-31', 23600), false], [inv('2025-01-01', 23601), true],
        [inv('2024-12-31', 1e6), false], [inv('', 1e6), false],
        [inv('2026-06-01', 5901, { dir: 'received' }), false], [inv('2026-06-01', 5901, { bizcust: false }), false],
        [inv('2026-06-01', 5901, { type: 'receipt' }), false], [inv('2026-06-01', '5901'), true]
      ];
      assert.deepStrictEqual(await page.evaluate(c => c.map(([d]) => needsAllocation(d)), cases), cases.map(c => c[1]));
      assert.strictEqual(await page.evaluate(d => { state.country = 'US'; const r = needsAllocation(d); state.country = 'IL'; return r; }, inv('2026-06-01', 5901)), false);
    });

    await t.test('the form warns while typing; a saved document lands in the archive with its retention and warning', async () => {
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'en' }), docs: [{ id: 'd0', date: '2024-05-01', type: 'receipt', dir: 'received', amount: 50, party: '' }] });
      const warn = () => page.isVisible('#dc-alloc-warn');
      assert.strictEqual(await page.inputValue('#dc-date'), '2026-10-20');
      await page.fill('#dc-date', '2026-06-01');
      await page.check('#dc-biz');
      await page.fill('#dc-amount', '5900');
      assert.strictEqual(await warn(), false, '5,000.00 before VAT is not above 5,000');
      await page.fill('#dc-amount', '5901');
      assert.strictEqual(await warn(), true);
      await page.fill('#dc-date', '2026-05-31');
      assert.strictEqual(await warn(), false, 'before June the threshold is 10,000');
      await page.fill('#dc-date', '2026-06-01');
      await page.fill('#dc-alloc', '123456789');
      assert.strictEqual(await warn(), false, 'a number is given');
      await page.fill('#dc-alloc', '');
      await page.selectOption('#dc-dir', 'received');
      assert.ok(await page.isHidden('#dc-alloc-block'), 'only issued invoices ask for a number');
      await page.selectOption('#dc-dir', 'issued');
      assert.strictEqual(await warn(), true);

      // Saved with the date cleared: today, never a year no select offers.
      await page.fill('#dc-date', '');
      await page.fill('#dc-party', '  <b>Cohen</b>  ');
      await page.fill('#dc-note', 'kitchen');
      await page.click('#dc-save');
      const docs = await b.stored('docs');
      assert.strictEqual(docs.length, 2);
      assert.deepStrictEqual(Object.assign({}, docs[0], { id: 'x' }),
        { id: 'x', date: '2026-10-20', type: 'invoice', dir: 'issued', amount: 5901, party: '<b>Cohen</b>', note: 'kitchen', bizcust: true, alloc: '' });
      assert.deepStrictEqual(await Promise.all(['#dc-amount', '#dc-party', '#dc-note', '#dc-alloc'].map(s => page.inputValue(s))), ['', '', '', '']);
      assert.strictEqual(await page.isChecked('#dc-biz'), false);
      const row = (await b.text('#cw-archive .cw-doc')).replace(MARKS, '');
      assert.match(row, /^Tax invoice · I issued · <b>Cohen<\/b>/);
      assert.match(row, /20\.10\.2026 · keep until end of 2033 · kitchen/);
      assert.match(row, /⚠️ Missing allocation number/);
      assert.deepStrictEqual(await page.$$eval('#cw-archive [data-doc-year] option', o => o.map(x => x.value)), ['2026', '2024']);

      await page.click('#dc-save');
      assert.deepStrictEqual(b.dialogs, ['Please enter an amount']);
      await page.selectOption('#cw-archive [data-doc-year]', '2024');
      assert.match(await b.text('#cw-archive .cw-doc'), /Receipt · I received · —/);
      await page.click('#cw-archive [data-doc="del"]');
      assert.deepStrictEqual(await page.$$eval('#cw-archive [data-doc-year] option', o => o.map(x => x.value)), ['2026'], 'a year without documents goes');
      assert.strictEqual(await page.inputValue('#cw-archive [data-doc-year]'), '2026');
      assert.deepStrictEqual((await b.stored('docs')).map(d => d.party), ['<b>Cohen</b>']);
    });

    await t.test('a refused save keeps the archive as stored and the form as typed', async () => {
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'en' }) });
      await page.fill('#dc-amount', '300');
      await page.fill('#dc-party', 'Levi');
      await refuseWrites(page, true);
      await Promise.all([page.waitForEvent('dialog', { predicate: d => /Not saved: the document/.test(d.message()) }), page.click('#dc-save')]);
      await refuseWrites(page, false);
      assert.strictEqual(await b.stored('docs'), null);
      assert.deepStrictEqual([await page.inputValue('#dc-amount'), await page.inputValue('#dc-party')], ['300', 'Levi']);
      assert.match(await b.text('#cw-archive'), /No documents for this year/);
      assert.deepStrictEqual(await page.$$eval('#cw-archive [data-doc-year] option', o => o.map(x => x.value)), ['2026'], 'this year is always offered');
    });

    await t.test('the archive CSV: byte-order mark, LF, Hebrew header and names, formula prefix, unknown type empty', async () => {
      const docs = [
        { id: 'd1', date: '2026-10-05', type: 'invoice', dir: 'issued', amount: 5901, party: '=HYPERLINK("x")', note: 'line "one"\nline two', bizcust: true, alloc: '+123' },
        { id: 'd2', date: '2025-02-01', type: 'mystery', dir: 'sideways', amount: 10, party: 'Levi, Dan', note: '', alloc: '' },
        { id: 'd3', date: 'bad', type: 'cert', dir: 'received', amount: 'x', party: '@home', note: '-1+cmd', alloc: '-5' }
      ];
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'ru' }), docs });
      const f = await download(() => page.click('#cw-archive [data-doc="csv"]'));
      assert.strictEqual(f.name, 'coinwell-documents-2026-10-20.csv');
      assert.deepStrictEqual([...f.bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
      const text = f.bytes.subarray(3).toString('utf8');
      assert.ok(!text.includes('\r'), 'LF only');
      assert.ok(text.startsWith('"תאריך","סוג","כיוון","צד","סכום","מספר הקצאה","הערה","לשמור עד"\n"2026-10-05","'), 'every field quoted');
      const rows = Papa.parse(text, { newline: '\n' }).data;
      assert.deepStrictEqual(rows, [
        ['תאריך', 'סוג', 'כיוון', 'צד', 'סכום', 'מספר הקצאה', 'הערה', 'לשמור עד'],
        ['2026-10-05', 'חשבונית מס', 'הוצאתי', '\'=HYPERLINK("x")', '5901', '\'+123', 'line "one"\nline two', '2033'],
        ['2025-02-01', '', '', 'Levi, Dan', '10', '', '', '2032'],
        ['bad', 'אישור', 'קיבלתי', '\'@home', 'x', '-5', '\'-1+cmd', '']
      ]);
    });

    await t.test('the calendar file: the VAT dates still due, read back by a calendar reader', async () => {
      await at('2026-10-19T09:00:00Z', { profile: profile({ lang: 'en', freq: 'monthly' }) });
      const list = (await b.text('#cw-deadlines .cw-dl-rows')).replace(MARKS, '');
      assert.match(list, /September 2026 19\.10\.2026 today!/);
      assert.match(list, /August 2026 24\.09\.2026 past/);
      assert.match(list, /December 2026 \(estimated\) 15\.01\.2027 in 88 days/);
      const f = await download(() => page.click(calButton));
      assert.strictEqual(f.name, 'coinwell-tax-dates.ics');
      const raw = f.bytes.toString('utf8');
      assert.ok(!/\r(?!\n)|(?<!\r)\n/.test(raw), 'CR LF throughout');
      const lines = raw.split('\r\n');
      assert.deepStrictEqual(lines.filter(l => l.startsWith('DTSTART')).map(l => /^DTSTART;VALUE=DATE:\d{8}$/.test(l)), [true, true, true, true]);
      assert.ok(lines.filter(l => l.startsWith('DTSTAMP')).every(l => /^DTSTAMP:\d{8}T\d{6}Z$/.test(l)));
      const ev = new ICAL.Component(ICAL.parse(raw)).getAllSubcomponents('vevent').map(v => {
        const e = new ICAL.Event(v);
        return [e.uid, e.startDate.toString(), e.startDate.isDate, e.endDate.toString(), e.summary, v.getFirstSubcomponent('valarm').getFirstPropertyValue('trigger').toString()];
      });
      assert.deepStrictEqual(ev, [
        ['cw-vat-2026-10-19@dizuriraru', '2026-10-19', true, '2026-10-20', '🧾 VAT report and payment — ספטמבר 2026', '-PT15H'],
        ['cw-vat-2026-11-16@dizuriraru', '2026-11-16', true, '2026-11-17', '🧾 VAT report and payment — אוקטובר 2026', '-PT15H'],
        ['cw-vat-2026-12-15@dizuriraru', '2026-12-15', true, '2026-12-16', '🧾 VAT report and payment — נובמבר 2026', '-PT15H'],
        ['cw-vat-2027-01-15@dizuriraru', '2027-01-15', true, '2027-01-16', '🧾 VAT report and payment — דצמבר 2026', '-PT15H']
      ]);

      // Bi-monthly is stored at once and redraws the list.
      await page.selectOption('#cw-deadlines [data-doc-freq]', 'bimonthly');
      assert.strictEqual((await b.stored('profile')).freq, 'bimonthly');
      assert.strictEqual(await page.locator('#cw-deadlines .cw-date-row').count(), 3);
    });

    await t.test('calendar in the other countries, for an exempt dealer, and with nothing left', async () => {
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'ru', country: 'US' }) });
      const us = await download(() => page.click(calButton));
      const read = f => new ICAL.Component(ICAL.parse(f.bytes.toString('utf8'))).getAllSubcomponents('vevent').map(v => [v.getFirstPropertyValue('uid'), v.getFirstPropertyValue('summary')]);
      const usEv = read(us);
      assert.deepStrictEqual(usEv.map(e => e[0]), ['cw-2027-01-15@dizuriraru', 'cw-2027-04-15@dizuriraru']);
      assert.strictEqual(usEv[1][1], '🧾 Декларация за 2026 год (форма 1040 + приложения C, SE)', 'a comma comes back from the reader, in the language shown');
      assert.ok(us.bytes.toString('utf8').includes('C\\, SE'), 'and is escaped in the file');

      // The NPD dates run across the year end.
      await at('2026-12-20T09:00:00Z', { profile: profile({ lang: 'en', country: 'RU', ruRegime: 'npd' }) });
      const npd = read(await download(() => page.click(calButton)));
      assert.deepStrictEqual(npd, [['cw-2026-12-28@dizuriraru', '🧾 NPD tax for November 2026'], ['cw-2027-01-28@dizuriraru', '🧾 NPD tax for December 2026'],
        ['cw-2027-02-28@dizuriraru', '🧾 NPD tax for January 2027'], ['cw-2027-03-28@dizuriraru', '🧾 NPD tax for February 2027']]);

      for (const [now, p] of [['2027-01-16T09:00:00Z', {}], ['2026-10-20T09:00:00Z', { status: 'patur' }]]) {
        await at(now, { profile: profile(Object.assign({ lang: 'en' }, p)) });
        if (p.status) assert.match(await b.text('#cw-deadlines'), /Osek patur — no regular VAT reports/);
        else assert.deepStrictEqual(await page.$$eval('#cw-deadlines .cw-when', e => [...new Set(e.map(x => x.textContent))]), ['past']);
        let downloaded = false;
        page.once('download', () => { downloaded = true; });
        assert.strictEqual(await said(() => page.click(calButton)), 'No upcoming dates to add.');
        assert.strictEqual(downloaded, false);
      }
    });

    await t.test('the allocation hint under the income and expense amounts', async () => {
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'en' }) });
      await b.tab('income');
      await page.fill('#in-amount', '5901');
      assert.match((await b.text('#in-amount-hint')).replace(MARKS, ''), /^🧾 ₪5,001 before VAT — over ₪5,000\. If the client is a business/);
      await page.fill('#in-amount', '5900');
      assert.ok(await page.isHidden('#in-amount-hint'));
      await b.tab('expenses');
      await page.fill('#ex-amount', '11800');
      assert.match((await b.text('#ex-amount-hint')).replace(MARKS, ''), /^🔎 ₪10,000 before VAT — over ₪5,000\. Check the supplier's invoice/);
      await at('2026-10-20T09:00:00Z', { profile: profile({ lang: 'en', status: 'patur' }) });
      await b.tab('income');
      await page.fill('#in-amount', '50000');
      assert.ok(await page.isHidden('#in-amount-hint'), 'an exempt dealer never sees it');
      assert.deepStrictEqual(b.errors, []);
    });
  } finally {
    await b.close();
  }
});
