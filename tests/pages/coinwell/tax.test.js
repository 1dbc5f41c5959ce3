// Israeli 2026 estimates: the pure functions from the block source, then the cards the user reads.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { openCoinwell, profile } = require('./cw-browser.js');

const ctx = vm.createContext({});
vm.runInContext(fs.readFileSync(path.join(__dirname, '../../../pages/coinwell/blocks/cw-tax.js'), 'utf8'), ctx);
const run = src => JSON.parse(JSON.stringify(vm.runInContext(src, ctx)));

test('pure tax functions', async t => {
  await t.test('worked examples of the year estimate', () => {
    const cases = [
      [100000, { bl: 8479, blDed: 4409, taxable: 95591, tax: { owed: 3484, gross: 10018, credit: 6534 } }],
      [200000, { bl: 26479, blDed: 13769, taxable: 186231, tax: { owed: 20104, gross: 26638, credit: 6534 } }]
    ];
    for (const [profit, want] of cases) {
      const r = run(`ilEstimate(${profit}, 0, { status: 'murshe', points: 2.25 })`);
      assert.deepStrictEqual({ bl: r.bl, blDed: r.blDed, taxable: r.taxable, tax: r.tax }, want, String(profit));
    }
    assert.strictEqual(run('calcMandatoryPension(200000)'), 14044);
  });

  await t.test('income tax at the bracket edges, the surtax and credit points', () => {
    const cases = [
      ['calcIncomeTax(0, 2.25)', { owed: 0, gross: 0, credit: 6534 }],
      ['calcIncomeTax(-5, 1)', { owed: 0, gross: 0, credit: 2904 }],
      ['calcIncomeTax(84120, 0)', { owed: 0 + 8412, gross: 8412, credit: 0 }],
      ['calcIncomeTax(84121, 0)', { owed: 8412, gross: 8412, credit: 0 }],
      ['calcIncomeTax(120720, 0)', { owed: 13536, gross: 13536, credit: 0 }],
      ['calcIncomeTax(228000, 0)', { owed: 34992, gross: 34992, credit: 0 }],
      ['calcIncomeTax(301200, 0)', { owed: 57684, gross: 57684, credit: 0 }],
      ['calcIncomeTax(560280, 0)', { owed: 148362, gross: 148362, credit: 0 }],
      ['calcIncomeTax(721560, 0)', { owed: 224164, gross: 224164, credit: 0 }],
      // 800,000: the top bracket plus 3% on the 78,440 above the surtax line.
      ['calcIncomeTax(800000, 0)', { owed: 263384, gross: 263384, credit: 0 }],
      ['calcIncomeTax(50000, 2.25)', { owed: 0, gross: 5000, credit: 6534 }],
      ['calcIncomeTax(100000, 2.75)', { owed: 2649, gross: 10635, credit: 7986 }]
    ];
    for (const [src, want] of cases) assert.deepStrictEqual(run(src), want, src);
    assert.strictEqual(run('calcIncomeTax(800000, 0).gross - calcIncomeTax(721560, 0).gross'), Math.round(78440 * 0.47 + 78440 * 0.03));
  });

  await t.test('National Insurance bands and ceiling', () => {
    const cases = [[0, 0], [-100, 0], [7703 * 12, Math.round(7703 * 0.077 * 12)],
      [51910 * 12, Math.round((7703 * 0.077 + (51910 - 7703) * 0.18) * 12)],
      [80000 * 12, Math.round((7703 * 0.077 + (51910 - 7703) * 0.18) * 12)]];
    for (const [inc, want] of cases) assert.strictEqual(run(`calcBituachLeumi(${inc})`), want, String(inc));
  });

  await t.test('VAT, pension and study-fund deductions', () => {
    assert.deepStrictEqual(run('calcVAT(118000, 59000, "murshe")'), { owed: 9000, output: 18000, input: 9000 });
    assert.deepStrictEqual(run('calcVAT(118000, 59000, "patur")'), { owed: 0, output: 0, input: 0 });
    assert.deepStrictEqual(run('calcVAT(11800, 23600, "murshe")'), { owed: 0, output: 1800, input: 3600 });
    const ded = [['calcPensionTaxDeduction(50000, 100000)', 16500], ['calcPensionTaxDeduction(10000, 100000)', 10000],
      ['calcPensionTaxDeduction(60000, 400000)', 38412], ['calcPensionTaxDeduction(-5, 100000)', 0],
      ['calcKerenHishtalmutDeduction(20000, 100000)', 4500], ['calcKerenHishtalmutDeduction(20000, 400000)', 13203],
      ['calcMandatoryPension(-1000)', 0], ['calcMandatoryPension(6884.5 * 12)', Math.round(6884.5 * 0.0445 * 12)]];
    for (const [src, want] of ded) assert.strictEqual(run(src), want, src);
  });

  await t.test('tax-free search', () => {
    assert.strictEqual(run('taxFreeNet(2.25, 0, 0)'), 68069);
    assert.strictEqual(run('taxFreeNet(2.75, 0, 0)'), 83195);
    assert.strictEqual(run('taxFreeNet(1000, 0, 0)'), 600000);
    // The limit is the last profit with no tax: one shekel more is taxed.
    assert.strictEqual(run('ilIncomeSide(68069, 2.25, 0, 0).tax.owed'), 0);
    assert.ok(run('ilIncomeSide(68071, 2.25, 0, 0).tax.owed') > 0);
    assert.ok(run('taxFreeNet(2.25, 10000, 2000)') > 68069);
  });

  await t.test('next VAT dates and periods', () => {
    const cases = [
      ['monthly', '2026-10-20', 'אוקטובר 2026', '2026-11-16', '2026-10-01', '2026-10-31'],
      ['bimonthly', '2026-10-20', 'ספטמבר–אוקטובר 2026', '2026-11-16', '2026-09-01', '2026-10-31'],
      ['monthly', '2026-11-16', 'אוקטובר 2026', '2026-11-16', '2026-10-01', '2026-10-31'],
      ['monthly', '2027-01-15', 'דצמבר 2026', '2027-01-15', '2026-12-01', '2026-12-31']
    ];
    for (const [freq, today, label, due, start, end] of cases) {
      const d = run(`nextDeadline('${freq}', '${today}')`);
      assert.deepStrictEqual([d.label, d.due], [label, due]);
      assert.deepStrictEqual(run(`vatPeriod('${due}', '${freq}')`), { start, end });
    }
    assert.strictEqual(run("nextDeadline('monthly', '2027-01-16')"), null);
    assert.strictEqual(run("daysUntil('2026-11-16', '2026-10-20')"), 27);
  });
});

test('dashboard figures in English', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const inc = (amount, date = '2026-03-01') => ({ id: 'in' + amount + date, date, amount, source: '' });
  try {
    await t.test('licensed dealer with a profit of 100,000', async () => {
      await b.load({ profile: profile({ status: 'murshe' }), income: [inc(100000), inc(5000, '2025-12-31')] });
      const d = await b.text('#v-dashboard');
      for (const s of ['VAT ₪15,254 VAT on sales ₪15,254 minus VAT on expenses ₪0',
        'Income tax ₪3,484 On ₪95,591 (after deducting ₪4,409 National Insurance + pension + study fund) · gross tax ₪10,018 minus credit ₪6,534',
        'Monthly advance ₪2,268 Estimate — ₪27,217 a year divided by 12', 'National Insurance ₪8,479 Yearly estimate',
        'Total to set aside ₪27,217', 'Mandatory pension minimum ₪5,858 Based on net income of ₪100,000 this year',
        'You actually deposited ₪0 ⚠️ ₪5,858 short of the minimum', 'Free of income tax ₪68,069',
        'Over the limit — income tax now applies'])
        assert.ok(d.includes(s), s + '\n' + d);
      assert.strictEqual(await b.page.getAttribute('.cw-bar i', 'class'), 'cw-bar-red');
    });

    await t.test('exempt dealer near the ceiling, points cover the tax', async () => {
      await b.load({ profile: profile({ status: 'patur', pensionDeposit: 9000, khDeposit: 9000 }), income: [inc(104409)],
        expenses: [{ id: 'ex1', date: '2026-02-01', amount: 104409, category: 'ציוד', desc: '' }] });
      const d = await b.text('#v-dashboard');
      for (const s of ['VAT Exempt Osek patur — no VAT charged', 'You meet the minimum',
        '2.25 credit points (₪6,534) cover the tax on this income', 'Income so far this year ₪104,409 of the ₪122,833 ceiling',
        'You actually deposited ₪9,000', 'Tax benefit from study fund ₪0', '₪81,254 left (0% of the limit used)'])
        assert.ok(d.includes(s), s + '\n' + d);
      assert.strictEqual(await b.page.isHidden('#cw-nextvat'), true);
      await b.load({ profile: profile({ status: 'patur' }), income: [inc(104408)] });
      assert.ok(!(await b.text('#v-dashboard')).includes('Income so far'));
    });

    await t.test('next-VAT card: refund when expenses are larger, VAT owed stays 0', async () => {
      await b.load({ profile: profile({ status: 'murshe', freq: 'bimonthly' }), income: [inc(11800, '2026-09-05'), inc(1180, '2026-08-31')],
        expenses: [{ id: 'ex1', date: '2026-10-31', amount: 23600, category: 'ציוד', desc: '' }] });
      const v = await b.text('#cw-nextvat');
      assert.strictEqual(v, 'Next VAT report — September–October 2026 ₪1,800 VAT on income (₪11,800) -₪3,600 VAT on expenses (₪23,600) ' +
        '₪1,800 Estimated refund Due by 16.11.2026 · in 27 days The estimate assumes every expense carries deductible VAT. Some expenses (a car, for example) allow only part.');
      assert.ok((await b.text('#v-dashboard')).includes('VAT ₪0'));
    });

    await t.test('yearly calculator', async () => {
      await b.load({ profile: profile() });
      await b.tab('calc');
      await b.page.click('#ca-go');
      assert.deepStrictEqual(b.dialogs, ['Please enter your income']);
      assert.strictEqual(await b.text('#cw-calc-out'), '');
      await b.page.fill('#ca-income', '200000');
      await b.page.fill('#ca-points', '');
      await b.page.click('#ca-go');
      const out = await b.text('#cw-calc-out');
      // Empty points count as 0: the full gross tax is owed; VAT 30,508, National Insurance 26,479, tax 26,638.
      for (const s of ['Net in your pocket after everything · 2026 ₪116,375 out of ₪200,000 gross income',
        'Income tax ₪26,638 On ₪186,231 · gross ₪26,638 minus credit ₪0', 'National Insurance ₪26,479 ₪13,769 deductible from taxable income',
        'Mandatory pension minimum ₪14,044 Based on net income of ₪200,000',
        'Summary: from ₪200,000 gross, after ₪83,625 in taxes and National Insurance, you keep about ₪116,375 — about 58% of income.'])
        assert.ok(out.includes(s), s + '\n' + out);
    });
  } finally { await b.close(); }
});
