// Russia and the United States: the 2026 estimates, the country choice, the live calculator, payment dates, guide.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { openCoinwell, profile } = require('./cw-browser.js');

const ctx = vm.createContext({ CW_TEXTS: require('../../../pages/coinwell/data/cw-intl-texts.json') });
vm.runInContext(fs.readFileSync(path.join(__dirname, '../../../pages/coinwell/blocks/cw-intl-tax.js'), 'utf8'), ctx);
const run = src => JSON.parse(JSON.stringify(vm.runInContext(src, ctx)));
const near = (got, want, what) => {
  for (const k in want) assert.ok(Math.abs(got[k] - want[k]) < 1e-6, `${what} ${k}: ${got[k]} ≠ ${want[k]}`);
};

test('estimates of the 2026 rules', async t => {
  await t.test('United States: worked examples, the wage base cap, Additional Medicare by filing status', () => {
    const cases = [
      ['usCalc(100000)', { seEarnings: 92350, socialSecurity: 11451.40, medicare: 2678.15, addlMedicare: 0, seTax: 14129.55,
        seHalf: 7064.775, taxable: 76835.225, federal: 11615.7495, total: 25745.2995 }],
      ['usCalc(300000, "single")', { seEarnings: 277050, socialSecurity: 22878, addlMedicare: 693.45, taxable: 268443.775, federal: 62724.57125 }],
      ['usCalc(300000, "mfj")', { socialSecurity: 22878, addlMedicare: 243.45, standardDeduction: 32200, federal: 45758.506 }],
      // Exactly the wage base of SE earnings, and one dollar over it.
      [`usCalc(${184500 / 0.9235})`, { socialSecurity: 22878 }],
      [`usCalc(${185500 / 0.9235})`, { socialSecurity: 22878, addlMedicare: 0 }],
      // Below the standard deduction no federal tax, SE tax all the same; a loss is nothing.
      ['usCalc(16000)', { federal: 0, taxable: 0, seTax: 16000 * 0.9235 * 0.153 }],
      ['usCalc(-5000)', { net: 0, seTax: 0, federal: 0, total: 0 }],
      ['usCalc("abc", "anything")', { total: 0, standardDeduction: 16100 }]
    ];
    for (const [src, want] of cases) near(run(src), want, src);
  });

  await t.test('Russia: NPD by client kind and its limit, USN contributions and their cap, the VAT line', () => {
    const cases = [
      ['ruCalc(1500000, 0, "npd", "ind")', { gross: 60000, deduction: 10000, tax: 50000, total: 50000, contributions: 0 }, { overLimit: false }],
      ['ruCalc(500000, 0, "npd", "ind")', { gross: 20000, deduction: 5000, tax: 15000 }, {}],
      ['ruCalc(200000, 999999, "npd", "org")', { gross: 12000, deduction: 4000, tax: 8000 }, {}],
      ['ruCalc(2400000, 0, "npd", "ind")', { tax: 86000 }, { overLimit: false }],
      ['ruCalc(3000000, 0, "npd", "ind")', { tax: 110000 }, { overLimit: true }],
      ['ruCalc(1000000, 0, "usn6")', { extra: 7000, contributions: 64390, gross: 60000, tax: 0, total: 64390 }, { vat: false }],
      ['ruCalc(300000, 0, "usn6")', { extra: 0, contributions: 57390, tax: 0, total: 57390 }, {}],
      ['ruCalc(32481800, 0, "usn6")', { extra: 321818 }, {}],
      ['ruCalc(40000000, 0, "usn6")', { extra: 321818, contributions: 379208, tax: 2020792, total: 2400000 }, { vat: true }],
      ['ruCalc(20000000, 0, "usn6")', {}, { vat: false }],
      ['ruCalc(-1, 0, "npd")', { income: 0, tax: 0 }, {}]
    ];
    for (const [src, nums, flags] of cases) {
      const r = run(src);
      near(r, nums, src);
      for (const k in flags) assert.strictEqual(r[k], flags[k], `${src} ${k}`);
    }
  });

  await t.test('payment dates: NPD across a year end, the next one from a day', () => {
    const dates = (country, regime, today) => run(`intlDeadlines('${country}', '${regime}', '${today}').map(r => [r.due, r.label.en, r.label.ru])`);
    assert.deepStrictEqual(dates('RU', 'npd', '2026-03-10'), [['2026-03-28', 'NPD tax for February 2026', 'Налог НПД за февраль 2026 г.'],
      ['2026-04-28', 'NPD tax for March 2026', 'Налог НПД за март 2026 г.'], ['2026-05-28', 'NPD tax for April 2026', 'Налог НПД за апрель 2026 г.'],
      ['2026-06-28', 'NPD tax for May 2026', 'Налог НПД за май 2026 г.']]);
    assert.deepStrictEqual(dates('RU', 'npd', '2026-12-10').map(r => r.slice(0, 2)), [['2026-12-28', 'NPD tax for November 2026'],
      ['2027-01-28', 'NPD tax for December 2026'], ['2027-02-28', 'NPD tax for January 2027'], ['2027-03-28', 'NPD tax for February 2027']]);
    assert.deepStrictEqual(dates('RU', 'npd', '2026-01-05')[0].slice(0, 2), ['2026-01-28', 'NPD tax for December 2025']);
    assert.deepStrictEqual(dates('RU', 'usn6', '2026-01-01').map(r => r[0]), ['2026-04-28', '2026-07-28', '2026-10-28', '2026-12-28', '2027-04-28', '2027-07-01']);
    assert.deepStrictEqual(dates('RU', 'usn6', '2026-01-01')[3].slice(1), ['Fixed IP contributions for 2026 (₽57,390)', 'Фиксированные взносы ИП за 2026 год (₽57\u00A0390)']);
    assert.deepStrictEqual(dates('IL', 'npd', '2026-01-01'), []);
    const next = [['US', 'npd', '2026-04-15', '2026-04-15'], ['US', 'npd', '2026-04-16', '2026-06-15'], ['US', 'npd', '2027-04-16', null],
      ['RU', 'npd', '2026-12-29', '2027-01-28'], ['RU', 'usn6', '2027-04-29', '2027-07-01']];
    for (const [c, r, today, want] of next) {
      const n = run(`nextIntlDeadline('${c}', '${r}', '${today}')`);
      assert.strictEqual(n && n.due, want, `${c} ${r} ${today}`);
    }
  });
});

const inc = (amount, date = '2026-03-01') => ({ id: 'in' + amount + date, date, amount, source: '' });

test('the countries on screen', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z', tz: 'UTC' });
  const { page } = b;
  try {
    await b.load({ profile: profile() });
    await t.test('each country\'s cards, calculator rows and year estimate agree', async () => {
      const cases = [
        { p: { country: 'US' }, income: 100000, cards: ['Self-employment tax $14,130 15.3% on 92.35% of net profit (Social Security up to $184,500 + Medicare)',
          'Federal income tax $11,616 On $76,835 after half SE tax and standard deduction $16,100', 'Quarterly estimate $6,436 Estimated tax ÷ 4 (Form 1040-ES)',
          'Total to set aside $25,745 Federal only — add your state tax'],
          rows: ['Net profit $100,000', 'Self-employment tax $14,130', 'Taxable income $76,835', 'Federal income tax $11,616', 'Total federal $25,745',
            'Left after federal tax $74,255'], lines: [['tl_se', 14129.55], ['tl_fed', 11615.7495]], total: 25745.2995 },
        { p: { country: 'RU', ruRegime: 'npd', ruClient: 'ind' }, income: 1500000, cards: ['NPD tax ₽50,000 4% of income ₽1,500,000, minus deduction ₽10,000',
          'Per month (about) ₽5,000 Pay by the 28th of the next month', 'NPD income limit ₽2,400,000 Used 63%', 'Total to set aside ₽50,000 Insurance contributions are not required'],
          rows: ['Income ₽1,500,000', 'NPD tax ₽50,000', 'Left ₽1,450,000'], lines: [['tl_npd', 50000]], total: 50000 },
        { p: { country: 'RU', ruRegime: 'npd', ruClient: 'org' }, income: 200000, cards: ['NPD tax ₽8,000 6% of income ₽200,000, minus deduction ₽4,000'],
          rows: ['Income ₽200,000', 'NPD tax ₽8,000', 'Left ₽192,000'], lines: [['tl_npd', 8000]], total: 8000 },
        { p: { country: 'RU', ruRegime: 'usn6' }, income: 1000000, cards: ['USN 6% tax ₽0 6% of income (₽60,000) minus contributions',
          'IP insurance contributions ₽64,390 Fixed ₽57,390 + 1% over ₽300,000 (₽7,000)', 'Total to set aside ₽64,390 Tax + contributions'],
          rows: ['Income ₽1,000,000', 'IP contributions ₽64,390', 'USN 6% tax ₽0', 'Left (after expenses) ₽935,610'],
          lines: [['tl_usn', 0], ['tl_contrib', 64390]], total: 64390 }
      ];
      for (const c of cases) {
        await b.seed({ profile: profile(Object.assign({ lang: 'en' }, c.p)), income: [inc(c.income), inc(999, '2025-05-05')] });
        const dash = await b.text('#v-dashboard');
        for (const s of c.cards) assert.ok(dash.includes(s), `${JSON.stringify(c.p)}: ${s}\n${dash}`);
        assert.ok(!/Pension|pension|Free of income tax|National Insurance/.test(dash), dash);
        const est = await page.evaluate(() => taxEst());
        assert.deepStrictEqual(est.lines.map(l => [l.key, +l.amount.toFixed(4)]), c.lines);
        assert.strictEqual(+est.total.toFixed(4), c.total);
        assert.strictEqual((await page.evaluate(() => taxEst('2025'))).income, 999);
        await b.tab('calc');
        await page.fill('#ci-income', String(c.income));
        const rows = await page.$$eval('#ci-out .cw-calc-row', rs => rs.map(r => r.innerText.replace(/\s+/g, ' ').trim()));
        assert.deepStrictEqual(rows, c.rows);
        assert.strictEqual(await page.getAttribute('#ci-out .cw-calc-row:last-child', 'class'), 'cw-calc-row cw-calc-last');
      }
    });

    await t.test('the NPD limit and the USN VAT line turn red past their thresholds', async () => {
      await b.seed({ profile: profile({ lang: 'en', country: 'RU' }), income: [inc(3000000)] });
      const limit = page.locator('#cw-dash .cw-card', { hasText: 'NPD income limit' });
      assert.strictEqual(await limit.getAttribute('class'), 'cw-card cw-red');
      // (The icon set redraws emoji a moment after a change, so the texts are matched from after them.)
      assert.ok((await limit.innerText()).includes('Over the limit — you need another regime'));
      await b.seed({ profile: profile({ lang: 'en', country: 'RU', ruRegime: 'usn6' }), income: [inc(25000000)] });
      const vat = await b.text('#v-dashboard');
      assert.ok(/VAT 22% \S* ?Income over ₽20,000,000 — VAT applies on USN/.test(vat), vat);
    });

    await t.test('calculator: empty and non-numeric fields count as 0, a loss pays nothing and leaves less than nothing', async () => {
      await b.seed({ profile: profile({ lang: 'en', country: 'US' }) });
      await b.tab('calc');
      const rows = () => page.$$eval('#ci-out .cw-calc-row b', bs => bs.map(x => x.textContent));
      await page.fill('#ci-income', '');
      await page.fill('#ci-exp', '');
      assert.deepStrictEqual(await rows(), ['$0', '$0', '$0', '$0', '$0', '$0']);
      await page.fill('#ci-income', '1000');
      await page.fill('#ci-exp', '5000');
      assert.deepStrictEqual(await rows(), ['-$4,000', '$0', '$0', '$0', '$0', '-$4,000']);
      // The form is kept across redraws, so what was typed stays.
      await b.tab('dashboard'); await b.tab('calc');
      assert.deepStrictEqual([await page.inputValue('#ci-income'), await page.inputValue('#ci-exp')], ['1000', '5000']);
      assert.strictEqual((await page.textContent('#cw-intl-calc label')).trim(), 'Yearly income ($)');
    });

    await t.test('payment dates on the documents tab: past, today, days left and the next one marked', async () => {
      await page.clock.setFixedTime(new Date('2026-06-15T12:00:00Z'));
      await b.seed({ profile: profile({ lang: 'en', country: 'US' }) });
      await b.tab('docs');
      assert.strictEqual(await page.isHidden('#cw-deadlines'), true);
      const rows = await page.$$eval('#cw-intl-dates .cw-row', rs => rs.map(r => [r.className, r.innerText.replace(/\s+/g, ' ').trim()]));
      assert.deepStrictEqual(rows, [
        ['cw-row cw-date-row cw-past', 'Q1 estimated tax (Form 1040-ES) 15.04.2026 past'],
        ['cw-row cw-date-row cw-red cw-next', 'Q2 estimated tax 15.06.2026 today!'],
        ['cw-row cw-date-row cw-green', 'Q3 estimated tax 15.09.2026 in 92 days'],
        ['cw-row cw-date-row cw-green', 'Q4 estimated tax 15.01.2027 in 214 days'],
        ['cw-row cw-date-row cw-green', '2026 tax return (Form 1040 + Schedule C, SE) 15.04.2027 in 304 days']]);
      const note = await b.text('#cw-intl-dates .cw-note');
      assert.strictEqual(note, '📌 IRS dates for tax year 2026. When a date falls on a weekend or holiday it moves to the next business day. More at irs.gov');
      await page.clock.setFixedTime(new Date('2026-12-27T12:00:00Z'));
      await b.seed({ profile: profile({ lang: 'ru', country: 'RU' }) });
      await b.tab('docs');
      const ru = await page.$$eval('#cw-intl-dates .cw-row', rs => rs.map(r => [r.className.replace('cw-row cw-date-row ', ''), r.innerText.replace(/\s+/g, ' ').trim()]));
      assert.deepStrictEqual(ru, [['cw-red cw-next', 'Налог НПД за ноябрь 2026 г. 28.12.2026 через 1 день'],
        ['cw-green', 'Налог НПД за декабрь 2026 г. 28.01.2027 через 32 дня'], ['cw-green', 'Налог НПД за январь 2027 г. 28.02.2027 через 63 дня'],
        ['cw-green', 'Налог НПД за февраль 2027 г. 28.03.2027 через 91 день']]);
    });

    await t.test('the first-run card asks only what the country needs, and the country brings its language until one is picked', async () => {
      await page.clock.setFixedTime(new Date('2026-10-20T09:00:00Z'));
      await b.load({});
      await page.selectOption('#fr-country', 'US');
      assert.deepStrictEqual(await page.evaluate(() => [state.lang, state.langSet]), ['en', false]);
      for (const id of ['#fr-status', '#fr-gender', '#fr-points']) assert.strictEqual(await page.isHidden(id), true, id);
      assert.strictEqual(await b.text('#cw-first h2'), '📒 Welcome to Coinwell');
      await page.selectOption('#fr-usFiling', 'mfj');
      await page.selectOption('#fr-country', 'RU');
      assert.strictEqual(await page.evaluate(() => state.lang), 'ru');
      await page.selectOption('#fr-ruRegime', 'usn6');
      await page.selectOption('#fr-lang', 'en');
      await page.selectOption('#fr-country', 'US');
      assert.deepStrictEqual(await page.evaluate(() => [state.lang, state.langSet]), ['en', true]);
      await page.selectOption('#fr-country', 'RU');
      assert.deepStrictEqual(await page.evaluate(() => [state.lang, document.documentElement.dir]), ['en', 'ltr']);
      await page.fill('#fr-name', 'Olga');
      await page.click('#fr-go');
      const p = await b.stored('profile');
      assert.deepStrictEqual([p.name, p.country, p.lang, p.langSet, p.ruRegime, p.usFiling], ['Olga', 'RU', 'en', true, 'usn6', 'mfj']);
      await b.tab('settings');
      await page.selectOption('#st-ruClient', 'org');
      await page.selectOption('#st-ruRegime', 'npd');
      assert.deepStrictEqual(await b.stored('profile').then(x => [x.ruRegime, x.ruClient]), ['npd', 'org']);
      assert.strictEqual(await page.isHidden('#st-gender'), true);
      await page.evaluate(() => setCountry('XX'));
      assert.strictEqual((await b.stored('profile')).country, 'RU');
    });

    await t.test('the guide of each country opens on tap and stays open across redraws', async () => {
      for (const [country, lang, first] of [['US', 'en', 'Do I pay self-employment tax?'], ['RU', 'ru', 'Самозанятый (НПД) или ИП?'], ['US', 'ar', 'هل أدفع ضريبة العمل الحر؟']]) {
        await b.seed({ profile: profile({ lang, country }) });
        await b.tab('guide');
        assert.strictEqual(await page.isHidden('#cw-guide'), true);
        const q = page.locator('#cw-intl-guide summary');
        assert.strictEqual(await q.count(), 4);
        assert.strictEqual(await q.first().textContent(), first);
        await q.first().click();
        await b.tab('dashboard'); await b.tab('guide');
        assert.strictEqual(await page.locator('#cw-intl-guide details[open]').count(), 1, country + lang);
      }
      assert.deepStrictEqual(b.errors, []);
    });
  } finally { await b.close(); }
});
