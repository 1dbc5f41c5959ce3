// The dashboard around the tax cards: totals, safe to spend, the goal, waiting money, the month chart,
// this year against last year, categories; and records from outside that are not what they should be.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, zonesBrowser, profile } = require('./cw-browser.js');

const inc = (amount, date, source = '') => ({ id: `in${date}${amount}`, date, amount, source });
const exp = (amount, date, category = 'ציוד', desc = '') => ({ id: `ex${date}${amount}${category}`, date, amount, category, desc });
const US = (o = {}) => profile(Object.assign({ country: 'US', lang: 'en' }, o));

test('dashboard', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z', tz: 'UTC' });
  const { page } = b;
  try {
    await b.load({ profile: US() });

    await t.test('totals and safe to spend, with its monthly share; a loss in red; nothing recorded hides it', async () => {
      await b.seed({ profile: US(), income: [inc(100000, '2026-02-01'), inc(7000, '2025-02-01')] });
      assert.strictEqual(await b.text('#cw-year-totals'), 'Dashboard 2026 Total income $100,000 Total expenses $0 Net profit $100,000');
      // 100,000 less the 25,745.30 estimate, over the ten months to October.
      assert.strictEqual(await b.text('#cw-safe'), '💚 Safe to spend $74,255 Profit $100,000 minus $25,745 to set aside for tax · about $7,425 a month Estimate for this year only.');
      assert.strictEqual(await page.getAttribute('#cw-safe .cw-card', 'class'), 'cw-card cw-wide cw-green');
      await b.seed({ profile: US(), income: [inc(1000, '2026-02-01')], expenses: [exp(6000, '2026-03-01')] });
      assert.ok((await b.text('#cw-safe')).includes('-$5,000 Profit -$5,000 minus $0 to set aside for tax · about -$500 a month'));
      assert.strictEqual(await page.getAttribute('#cw-safe .cw-card', 'class'), 'cw-card cw-wide cw-red');
      await b.seed({ profile: US(), income: [inc(7000, '2025-02-01')] });
      assert.strictEqual(await page.innerHTML('#cw-safe'), '');
    });

    await t.test('monthly goal: set, under, reached, edit cancelled, typed with separators or as text', async () => {
      await b.seed({ profile: US(), income: [inc(6000, '2026-10-02'), inc(50000, '2026-09-30')] });
      await page.click('#cw-goal [data-act="goal-save"]');
      assert.deepStrictEqual(b.dialogs, ['Please enter an amount']);
      await page.fill('#cw-goal-in', '15000');
      await page.click('#cw-goal [data-act="goal-save"]');
      assert.strictEqual((await b.stored('profile')).goal, 15000);
      assert.strictEqual(await b.text('#cw-goal'), 'Goal for October ✏ $6,000 of $15,000 · 40% $9,000 to go · 11 days left');
      assert.strictEqual(await page.getAttribute('#cw-goal .cw-bar i', 'style'), 'width:40%');
      const edits = [[null, 15000], ['15,000', 15000], ['12 000', 12000], ['5\u00A0000', 5000], ['soon', 0]];
      for (const [answer, want] of edits) {
        if (answer === 'soon') await b.seed({ profile: US({ goal: 15000 }), income: [inc(16000, '2026-10-02')] });
        if (answer === 'soon') assert.ok((await b.text('#cw-goal')).endsWith('$16,000 of $15,000 · 100% 🎉 Goal reached!'));
        b.answers.push(answer);
        await page.click('#cw-goal [data-act="goal-edit"]');
        assert.strictEqual((await b.stored('profile')).goal, want, String(answer));
      }
      assert.strictEqual(b.dialogs[b.dialogs.length - 1], 'New monthly goal (0 = no goal)');
      assert.ok((await b.text('#cw-goal')).startsWith('🎯 Monthly goal How much do you want to earn this month?'));
    });

    await t.test('money waiting for payment: its card opens the income tab', async () => {
      await b.seed({ profile: US(), recv: [{ id: 'r1', who: 'A', amount: 500, date: '2026-09-01', due: '2026-10-01' },
        { id: 'r2', who: 'B', amount: 700, date: '2026-10-01', due: '2026-10-31' }] });
      assert.strictEqual(await b.text('#cw-dash-recv'), '⏳ Waiting for payment (2) $1,200 $500 overdue');
      await page.click('#cw-dash-recv button');
      assert.strictEqual(await page.isVisible('#v-income'), true);
      await b.seed({ profile: US(), recv: [{ id: 'r2', who: 'B', amount: 700, date: '2026-10-01', due: '2026-10-31' }] });
      assert.strictEqual(await b.text('#cw-dash-recv'), '⏳ Waiting for payment (1) $700 Nothing overdue');
    });

    await t.test('month chart: scale tops and grid labels, the table view and back, the tip, hidden with no records', async () => {
      const scale = await page.evaluate(() => [12300, 5000, 23600, 0, -5, 1, 999, 1000].map(v => niceMax(v)));
      assert.deepStrictEqual(scale, [20000, 5000, 50000, 1000, 1000, 1, 1000, 1000]);
      const labels = () => page.$$eval('#cw-chart-box svg text[text-anchor="end"]', ts => ts.map(x => x.textContent));
      for (const [top, want] of [[12300, ['0', '5K', '10K', '15K', '20K']], [5000, ['0', '1K', '3K', '4K', '5K']],
        [23600, ['0', '13K', '25K', '38K', '50K']], [800, ['0', '250', '500', '750', '1K']]]) {
        await b.seed({ profile: US(), income: [inc(top, '2026-03-05')], expenses: [exp(100, '2026-03-06')] });
        assert.deepStrictEqual(await labels(), want, String(top));
      }
      assert.strictEqual(await page.locator('#cw-chart-box svg.cw-chart path').count(), 2);
      await page.hover('#cw-chart-box .cw-hit[data-m="2"]');
      assert.strictEqual(await b.text('#cw-chart-box .cw-tip'), 'March Income: $800 Expenses: $100 Net: $700');
      await page.mouse.move(1, 1);
      assert.strictEqual(await page.isHidden('#cw-chart-box .cw-tip'), true);
      await page.click('#cw-chart-box [data-act="chart-toggle"]');
      const rows = await page.$$eval('#cw-chart-box tbody tr', rs => rs.map(r => r.innerText.replace(/\s+/g, ' ').trim()));
      assert.strictEqual(rows.length, 12);
      assert.strictEqual(rows[2], 'March $800 $100 $700');
      // The choice lasts while the page is open.
      await b.tab('income'); await b.tab('dashboard');
      assert.strictEqual(await page.locator('#cw-chart-box table').count(), 1);
      await page.click('#cw-chart-box [data-act="chart-toggle"]');
      assert.strictEqual(await page.locator('#cw-chart-box svg.cw-chart').count(), 1);
      // A narrower window redraws the chart to the width of its box, and a wider one back.
      const width = () => page.evaluate(() => {
        const box = document.getElementById('cw-chart-box'), w = +box.querySelector('svg.cw-chart').getAttribute('width');
        return w <= box.clientWidth ? w : -w;
      });
      const wide = await width();
      assert.ok(wide > 500, String(wide));
      await page.setViewportSize({ width: 390, height: 800 });
      await page.waitForFunction(() => +document.querySelector('#cw-chart-box svg.cw-chart').getAttribute('width') < 400);
      assert.ok((await width()) > 0);
      await page.setViewportSize({ width: 1000, height: 800 });
      await page.waitForFunction(w => +document.querySelector('#cw-chart-box svg.cw-chart').getAttribute('width') === w, wide);
      await b.seed({ profile: US(), income: [inc(800, '2025-03-05')] });
      assert.strictEqual(await page.innerHTML('#cw-chart-box'), '');
    });

    await t.test('this year against last year: a fall good for expenses and bad for income, a zero and a negative base', async () => {
      await b.seed({ profile: US(), income: [inc(8000, '2026-02-01'), inc(10000, '2025-02-01'), inc(99999, '2025-12-01')],
        expenses: [exp(8000, '2026-02-02'), exp(10000, '2025-02-02'), exp(500, '2026-11-01')] });
      const rows = async () => page.$$eval('#cw-yoy tbody tr', rs => rs.map(r => [...r.children].map(c => [c.textContent, c.className.replace('cw-num', '').trim()])));
      assert.deepStrictEqual(await rows(), [
        [['Income', ''], ['$8,000', ''], ['$10,000', ''], ['▼ 20%', 'cw-red']],
        [['Expenses', ''], ['$8,000', ''], ['$10,000', ''], ['▼ 20%', 'cw-green']],
        [['Profit', ''], ['$0', ''], ['$0', ''], ['—', '']]]);
      assert.strictEqual(await b.text('#cw-yoy p:last-child'), 'All of 2025: profit $99,999');
      await b.seed({ profile: US(), income: [inc(5000, '2026-01-10'), inc(1000, '2025-01-10')], expenses: [exp(6000, '2025-01-11')] });
      assert.deepStrictEqual((await rows()).map(r => r[3]), [['▲ 400%', 'cw-green'], ['▼ 100%', 'cw-green'], ['▲ 200%', 'cw-green']]);
      await b.seed({ profile: US(), income: [inc(5000, '2026-01-10')] });
      assert.strictEqual(await page.innerHTML('#cw-yoy'), '');
    });

    await t.test('expenses by category: shares, largest first, outside categories as stored, none this year', async () => {
      await b.seed({ profile: US(), expenses: [exp(300, '2026-01-01', 'ציוד'), exp(100, '2026-01-02', 'שכירות'), exp(50, '2026-01-03', 'הגדרות'),
        exp(50, '2026-01-04', ''), exp(9999, '2025-01-04', 'חומרים')] });
      const rows = await page.$$eval('#cw-cats .cw-cat-row', rs => rs.map(r => [r.querySelector('.cw-cat-name').textContent,
        r.querySelector('b').textContent, r.querySelector('.cw-cat-share').textContent, r.querySelector('.cw-cat-bar i').style.width]));
      assert.deepStrictEqual(rows, [['Equipment', '$300', '60%', '100%'], ['Rent', '$100', '20%', '33.3%'], ['הגדרות', '$50', '10%', '16.7%'],
        ['Other', '$50', '10%', '16.7%']]);
      await b.seed({ profile: US(), expenses: [exp(9999, '2025-01-04', 'חומרים')] });
      assert.strictEqual(await b.text('#cw-cats'), 'Where the money went — expenses by category No expenses yet this year.');
    });

    await t.test('records from outside with odd amounts, dates and categories: every card still draws', async () => {
      await b.seed({ profile: US({ goal: 1000 }),
        income: [{ id: 'a', date: '2026-10-01', amount: 'abc' }, { id: 'b', date: '2026-10-02' }, { id: 'c', date: '2026/10/03', amount: 50 },
          { id: 'd', date: 20261004, amount: 60 }, { id: 'e', date: '2026-10-05', amount: '70' }, { id: 'f', date: '2025-13-99', amount: 5 }],
        expenses: [{ id: 'x', date: '2026-10-01', amount: null, category: { he: 1 } }, { id: 'y', date: '2026-10-02', amount: 10, category: 'כלי עבודה' }],
        recv: [{ id: 'r', amount: 'x', due: 'soon' }], trips: [{ id: 't', date: '2026-10-01', dist: 'far' }] });
      for (const v of ['dashboard', 'expenses', 'docs']) await b.tab(v);
      await b.tab('dashboard');
      assert.deepStrictEqual(b.errors, []);
      // "2026/10/03" counts for 2026 (its first four characters) but for no month; text amounts are read as numbers.
      assert.strictEqual(await b.text('#cw-year-totals'), 'Dashboard 2026 Total income $120 Total expenses $10 Net profit $110');
      assert.ok((await b.text('#cw-goal')).includes('$70 of $1,000 · 7%'));
      assert.deepStrictEqual(await page.$$eval('#cw-cats .cw-cat-name', x => x.map(e => e.textContent)), ['כלי עבודה', 'Other']);
      assert.ok(await page.locator('#cw-chart-box svg.cw-chart').count());
    });

  } finally { await b.close(); }
});


// "Today" is the UTC date and the goal's month name and days left are local: the two disagree far from UTC.
test('dates far from UTC', async t => {
  const browser = await zonesBrowser();
  try {
    for (const [tz, now, want] of [
      // 10:30 UTC on 31 December is already 1 January 00:30 in Kiritimati (UTC+14): this year is 2027, today still 2026-12-31.
      ['Pacific/Kiritimati', '2026-12-31T10:30:00Z', { title: 'Dashboard 2027', goal: 'Goal for January ✏ $700 of $1,000 · 70% $300 to go · 30 days left', yoy: 'All of 2026: profit $1,200' }],
      // 05:00 UTC on 1 March is still 28 February 18:00 in Pago Pago (UTC−11): the goal counts March's income, named February.
      ['Pacific/Pago_Pago', '2026-03-01T05:00:00Z', { title: 'Dashboard 2026', goal: 'Goal for February ✏ $300 of $1,000 · 30% $700 to go · 0 days left', yoy: 'All of 2025: profit $0' }]
    ]) {
      await t.test(tz, async () => {
        const b = await openCoinwell({ now, tz, browser });
        try {
          await b.load({ profile: US({ goal: 1000 }), income: [inc(700, '2026-12-31'), inc(200, '2026-01-15'), inc(300, '2026-03-01'),
            inc(5, '2025-03-01')], expenses: [exp(5, '2025-03-02')] });
          assert.strictEqual(await b.page.evaluate(() => cwToday()), now.slice(0, 10));
          assert.strictEqual((await b.text('#cw-year-totals')).slice(0, 14), want.title);
          assert.strictEqual(await b.text('#cw-goal'), want.goal);
          assert.strictEqual(await b.text('#cw-yoy p:last-child'), want.yoy);
        } finally { await b.close(); }
      });
    }
  } finally { await browser.close(); }
});
