// The Israeli aids of the documents tab: the capital declaration (guide, worksheet, wealth gap) and the
// late fines with their calculator, on screen and on paper.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { openCoinwell, profile } = require('./cw-browser.js');
const { refuseWrites } = require('../../support/storage.js');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-capdecl-'));
test.after(() => fs.rmSync(tmp, { recursive: true, force: true }));
const MARKS = /[\u200e\u200f\u2066-\u2069]/g;

test('capital declaration and late fines', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const { page } = b;
  const sheet = '#cw-aid-overlay';
  async function openAid(keys, button) {
    await b.load(keys);
    await b.tab('docs');
    await page.click(button);
    await page.waitForSelector(sheet + ' .cw-sheet');
  }
  const body = async () => (await b.text(sheet + ' .cw-sheet')).replace(MARKS, '');
  async function field(key, value) {
    await page.fill(`${sheet} [data-cd-field="${key}"]`, value);
    await page.dispatchEvent(`${sheet} [data-cd-field="${key}"]`, 'change');
  }
  async function printed(name) {
    const file = path.join(tmp, name + '.pdf');
    await page.pdf({ path: file, format: 'A4' });
    return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).replace(MARKS, '');
  }
  const IL = lang => ({ profile: profile({ lang }) });

  try {
    await t.test('the panels show in Israel only', async () => {
      await b.load({ profile: profile({ lang: 'en', country: 'RU', ruRegime: 'npd' }) });
      await b.tab('docs');
      assert.ok(await page.isHidden('#cw-capdecl-box') && await page.isHidden('#cw-fines-box'));
      await b.load(IL('en'));
      await b.tab('docs');
      assert.match(await b.text('#cw-capdecl-box'), /Got a demand from the tax officer\?/);
      assert.match(await b.text('#cw-fines-box'), /What being late costs/);
    });

    await t.test('worksheet: rows by section, unknown categories and non-numbers counted nowhere, a typed 1,200,000', async () => {
      const stored = { rows: [{ id: 'cd1', cat: 'yacht', own: 'me', desc: 'boat', val: 999999 }, { id: 'cd2', cat: 'cash', own: 'me', desc: 'safe', val: 'abc' },
        { id: 'cd3', cat: 'car', own: 'sp', desc: '2019 Mazda', val: '50,000', doc: 'licence' }] };
      await openAid(Object.assign(IL('en'), { capdecl: stored }), '[data-cd-open="sheet"]');
      assert.strictEqual(await page.inputValue('#cd-date'), '2025-12-31', 'a record without a date opens at the end of last year');
      await page.click('[data-cd="add"]');
      assert.deepStrictEqual(b.dialogs, ['Please enter an amount']);
      await page.selectOption('#cd-cat', 're');
      // The field takes 80 characters; the two leading spaces are trimmed.
      await page.fill('#cd-desc', '  Flat in Haifa ' + 'x'.repeat(100));
      await page.fill('#cd-val', '1,200,000');
      await page.click('[data-cd="add"]');
      await page.selectOption('#cd-cat', 'mortgage');
      await page.fill('#cd-val', '500000');
      await page.fill('#cd-doc', 'Bank letter');
      await page.click('[data-cd="add"]');
      const rec = await b.stored('capdecl');
      assert.strictEqual(rec.rows.length, 5);
      assert.deepStrictEqual(rec.rows.slice(3).map(r => [r.cat, r.own, r.desc.length, r.val, r.doc]), [['re', 'me', 78, 1200000, ''], ['mortgage', 'me', 0, 500000, 'Bank letter']]);
      assert.match(rec.rows[3].id, /^cd/);
      const text = await body();
      assert.match(text, /Business assets ₪0 No lines yet\./);
      assert.match(text, /Private assets ₪1,250,000/, 'a stored "50,000" is 50000 and "abc" is 0');
      assert.match(text, /Liabilities ₪500,000/);
      assert.match(text, /Total assets ₪1,250,000 Total liabilities ₪500,000 Net worth ₪750,000/);
      assert.ok(!text.includes('boat'), 'a row of an unknown category is shown nowhere');
      assert.match(text, /📎 licence/);

      await page.click(`${sheet} [data-cd-row="cd3"] [data-cd="del"]`);
      assert.match(await body(), /Net worth ₪700,000/);
      await page.fill('#cd-date', '2026-06-30');
      await page.dispatchEvent('#cd-date', 'change');
      assert.strictEqual((await b.stored('capdecl')).date, '2026-06-30');

      // A refused save keeps the sheet as stored and the line as typed.
      await page.fill('#cd-val', '777');
      await refuseWrites(page, true);
      await Promise.all([page.waitForEvent('dialog', { predicate: d => /Not saved: the line/.test(d.message()) }), page.click('[data-cd="add"]')]);
      await refuseWrites(page, false);
      assert.strictEqual(await page.inputValue('#cd-val'), '777');
      assert.strictEqual((await b.stored('capdecl')).rows.length, 4);
      assert.match(await body(), /Net worth ₪700,000/);
    });

    await t.test('after a backup import the worksheet edits the restored record', async () => {
      await b.load(IL('en'));
      await b.tab('settings');
      const backup = { profile: { country: 'IL' }, income: [], expenses: [], docs: [], capdecl: { date: '2024-12-31', rows: [{ id: 'cdB', cat: 'bank', own: 'me', desc: 'from backup', val: 1000 }] } };
      await Promise.all([page.waitForEvent('dialog'), page.setInputFiles('#bk-import', { name: 'b.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup)) })]);
      await b.tab('docs');
      await page.click('[data-cd-open="sheet"]');
      assert.strictEqual(await page.inputValue('#cd-date'), '2024-12-31');
      await page.fill('#cd-val', '250');
      await page.click('[data-cd="add"]');
      assert.deepStrictEqual((await b.stored('capdecl')).rows.map(r => r.val), [1000, 250]);
      assert.match(await body(), /Net worth ₪1,250/);
    });

    await t.test('wealth gap: the example, both limits, a negative gap, no comparison, and the suggestion between the dates', async () => {
      const rows = [{ id: 'a', cat: 're', own: 'me', desc: '', val: 1200000 }, { id: 'b', cat: 'mortgage', own: 'me', desc: '', val: 500000 }];
      const keys = Object.assign(IL('en'), {
        capdecl: { date: '2026-06-30', rows },
        income: [{ id: 'i1', date: '2025-12-31', amount: 99999, source: '' }, { id: 'i2', date: '2026-01-05', amount: 10000, source: '' },
          { id: 'i3', date: '2026-06-30', amount: 500.4, source: '' }, { id: 'i4', date: '2026-07-01', amount: 7777, source: '' }],
        expenses: [{ id: 'e1', date: '2026-03-01', amount: 2000, category: 'אחר', desc: '' }]
      });
      await openAid(keys, '[data-cd-open="guide"]');
      await page.click(`${sheet} [data-cd-tab="gap"]`);
      let text = await body();
      assert.match(text, /Expected wealth ₪0 Real wealth \(from the worksheet\) ₪700,000 Gap ₪700,000/, 'figures show without a comparison');
      assert.match(text, /Is this your first declaration\?/);
      assert.strictEqual(await page.locator(`${sheet} .cw-cd-big`).count(), 0);
      assert.strictEqual(await page.locator(`${sheet} [data-cd="suggest"]`).count(), 0, 'no suggestion without a previous date');

      await field('prevDate', '2025-12-31');
      assert.match(await b.text(`${sheet} [data-cd="suggest"]`), /₪8,500/, 'income after the previous date, up to the declaration date, minus expenses');
      await field('prevNet', '600,000');
      await field('inc', '200000');
      await field('living', '150000');
      text = await body();
      assert.match(text, /Expected wealth ₪650,000 Real wealth \(from the worksheet\) ₪700,000 Gap ₪50,000/);
      assert.match(text, /✅ The gap is fairly small/, '50,000 is within 10% of 650,000');

      await field('inc', '');
      await page.click(`${sheet} [data-cd="suggest"]`);
      assert.strictEqual(await page.inputValue(`${sheet} [data-cd-field="inc"]`), '8500');
      assert.strictEqual((await b.stored('capdecl')).inc, 8500);
      await page.click(`${sheet} [data-sheet="back"]`);

      // The limit is the larger of 20,000 and 10% of the expected wealth; above it, either way, the gap is big.
      const row = (cat, val) => ({ id: cat, cat, own: 'me', desc: '', val });
      const cases = [
        [[row('re', 1215000), row('mortgage', 500000)], '600000', '150000', 'Gap ₪65,000', /small/],
        [[row('re', 1215000), row('mortgage', 500000)], '600000', '150001', 'Gap ₪65,001', /Big gap/],
        [[row('bank', 100000)], '80000', '200000', 'Gap ₪20,000', /small/],
        [[row('bank', 100000)], '79999', '200000', 'Gap ₪20,001', /Big gap/],
        [[row('bank', 100000)], '120000', '200000', 'Gap -₪20,000', /small/],
        [[row('bank', 100000)], '120001', '200000', 'Gap -₪20,001', /Big gap/],
        [[row('bank', 100000)], '', '200000', 'Gap ₪100,000', /first declaration/]
      ];
      for (const [rows, prevNet, living, gap, verdict] of cases) {
        await b.seed(Object.assign(IL('en'), { capdecl: { date: '2026-06-30', prevDate: '2020-12-31', prevNet, inc: '200000', living, rows } }));
        await b.tab('docs');
        await page.click('[data-cd-open="sheet"]');
        await page.click(`${sheet} [data-cd-tab="gap"]`);
        const what = `${prevNet} ${living}`;
        assert.ok((await body()).includes(gap), what);
        assert.match(await b.text(`${sheet} .cw-cd-verdict`), verdict, what);
        assert.strictEqual(await page.locator(`${sheet} .cw-cd-big`).count(), /Big/.test(String(verdict)) ? 2 : 0, what);
        await page.click(`${sheet} [data-sheet="back"]`);
      }
    });

    await t.test('late fines: the calculator on every keystroke', async () => {
      await openAid(IL('en'), '[data-lf-open]');
      const out = async () => (await b.text('#lf-out')).replace(MARKS, '');
      assert.strictEqual(await out(), 'Enter an amount and a number of days.');
      const cases = [
        ['tax', '10000', '7', '3', 'Linkage (estimate) ₪0 4% interest ₪0 Fine ₪0 Extra, about ₪0'],
        ['tax', '10000', '30', '3', 'Linkage (estimate) ₪25 4% interest ₪33 Fine ₪0 Extra, about ₪58'],
        ['vat', '10000', '7', '3', 'Linkage (estimate) ₪6 4% interest ₪8 Fine ₪0 Extra, about ₪13'],
        ['bl', '10000', '30', '3', 'Linkage (estimate) ₪12 4% interest ₪0 Fine ₪165 Extra, about ₪177'],
        ['bl', '10000', '0', '3', 'Enter an amount and a number of days.'],
        ['tax', 'abc', '30', '3', 'Enter an amount and a number of days.']
      ];
      for (const [kind, amount, days, infl, want] of cases) {
        await page.selectOption(`${sheet} [data-lf="kind"]`, kind);
        await page.fill(`${sheet} [data-lf="amount"]`, amount);
        await page.fill(`${sheet} [data-lf="infl"]`, infl);
        await page.locator(`${sheet} [data-lf="days"]`).fill('');
        await page.locator(`${sheet} [data-lf="days"]`).pressSequentially(days);
        assert.strictEqual(await out(), want, `${kind} ${amount} for ${days} days`);
      }
      const exact = await page.evaluate(() => [['tax', 30], ['vat', 7], ['bl', 30]].map(([k, d]) => {
        const r = CWFINES.cost(k, 10000, d, 3);
        return [k, +r.linkage.toFixed(2), +r.interest.toFixed(k === 'vat' ? 4 : 2), +r.fine.toFixed(2), +r.total.toFixed(2)];
      }));
      assert.deepStrictEqual(exact, [['tax', 24.66, 32.96, 0, 57.62], ['vat', 5.75, 7.6756, 0, 13.43], ['bl', 12.33, 0, 165, 177.33]]);
    });

    await t.test('on paper: each sheet alone, figures and dates without inputs or buttons; right to left in Hebrew and Arabic', async () => {
      const capdecl = { date: '2026-03-31', prevDate: '2022-12-31', prevNet: '600000', inc: '200000', living: '150000',
        rows: [{ id: 'a', cat: 're', own: 'me', desc: 'Flat', val: 1200000 }, { id: 'b', cat: 'mortgage', own: 'me', desc: '', val: 500000 }] };
      const words = {
        en: ['Net worth', 'Declaration date:', 'Late annual report', ['+ Add', 'Back', 'Print / PDF', 'Category', 'Type of debt', 'Dashboard']],
        he: ['הון נקי', 'תאריך ההצהרה', null, ['+ הוספה', 'חזרה', 'לוח בקרה']],
        ar: ['صافي الثروة', null, null, ['+ إضافة']]
      };
      for (const lang of ['en', 'he', 'ar']) {
        const [net, date, fine, absent] = words[lang];
        await openAid(Object.assign(IL(lang), { capdecl }), '[data-cd-open="sheet"]');
        assert.strictEqual(await page.getAttribute(`${sheet} .cw-sheet`, 'dir'), lang === 'en' ? 'ltr' : 'rtl');
        const before = await page.evaluate(() => window.__hbStand.printed.length);
        await page.click(`${sheet} [data-sheet="print"]`);
        assert.strictEqual(await page.evaluate(() => window.__hbStand.printed.length), before + 1);
        let text = await printed('cd-' + lang);
        // pdftotext writes words where they stand: on a right-to-left page the date is left of its label.
        assert.ok(text.split('\n').some(l => l.includes('31.03.2026') && (!date || l.includes(date))), `${lang}: the declaration date`);
        assert.ok(text.includes('700,000') && text.includes('1,200,000'), `${lang}: totals`);
        if (net) assert.ok(text.includes(net), `${lang}: ${net}`);
        for (const s of absent) assert.ok(!text.includes(s), `${lang}: ${s} printed`);

        await page.click(`${sheet} [data-cd-tab="gap"]`);
        text = await printed('gap-' + lang);
        assert.ok(text.includes('650,000') && text.includes('50,000') && text.includes('31.12.2022'), `${lang}: the gap figures and the previous date`);

        await page.click(`${sheet} [data-sheet="back"]`);
        await page.click('[data-lf-open]');
        await page.fill(`${sheet} [data-lf="amount"]`, '10000');
        await page.fill(`${sheet} [data-lf="days"]`, '30');
        assert.strictEqual(await page.getAttribute(`${sheet} .cw-sheet`, 'dir'), lang === 'en' ? 'ltr' : 'rtl');
        text = await printed('lf-' + lang);
        if (fine) assert.ok(text.includes(fine));
        assert.ok(text.includes('600') && text.includes('239') && text.includes('58'), `${lang}: the fines and the estimate`);
        for (const s of absent) assert.ok(!text.includes(s), `${lang}: ${s} printed`);
        await page.click(`${sheet} [data-sheet="back"]`);
        assert.ok(await page.isHidden(sheet));
      }
      assert.strictEqual(await page.evaluate(() => document.body.classList.contains('cw-sheet-open')), false);
      assert.deepStrictEqual(b.errors, []);
    });
  } finally {
    await b.close();
  }
});
