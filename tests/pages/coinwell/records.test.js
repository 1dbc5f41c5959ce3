// Income, invoices waiting for payment, expenses, first run and settings, as the user works them.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser.js');

test('records', async t => {
  const b = await openCoinwell({ now: '2026-01-01T10:00:00Z' });
  const { page } = b;
  try {
    await t.test('first-run card: name required, points by gender, then the dashboard', async () => {
      await b.load({});
      assert.strictEqual(await page.isVisible('#cw-first'), true);
      await page.click('#fr-go');
      assert.deepStrictEqual(b.dialogs, ['נא להזין שם']);
      await page.fill('#fr-name', '  Yossi ');
      await page.selectOption('#fr-gender', 'f');
      assert.strictEqual(await page.inputValue('#fr-points'), '2.75');
      await page.selectOption('#fr-gender', 'm');
      await page.fill('#fr-points', '0');
      await page.click('#fr-go');
      assert.strictEqual(await page.isHidden('#cw-first'), true);
      const p = await b.stored('profile');
      assert.deepStrictEqual([p.name, p.gender, p.points, p.lang, p.country], ['Yossi', 'm', 2.25, 'he', 'IL']);
      assert.deepStrictEqual(Object.keys(p).sort(), ['country', 'freq', 'gender', 'goal', 'khDeposit', 'lang', 'langSet', 'name',
        'pensionDeposit', 'points', 'ruClient', 'ruRegime', 'status', 'usFiling']);
    });

    await t.test('amounts of 0, below 0 or empty are refused', async () => {
      await b.load({ profile: profile() });
      await b.tab('income');
      for (const v of ['0', '-5', '']) {
        await page.fill('#in-amount', v);
        await page.click('#in-add');
        await page.fill('#rv-amount', v);
        await page.click('#rv-add');
      }
      assert.deepStrictEqual(b.dialogs, Array(6).fill('Please enter an amount'));
      assert.strictEqual(await b.stored('income'), null);
      assert.strictEqual(await b.stored('recv'), null);
    });

    await t.test('income: newest first, fields cleared but the date stays, delete', async () => {
      await b.load({ profile: profile() });
      await b.tab('income');
      for (const [amt, src] of [['100', ' first '], ['250.5', 'second']]) {
        await page.fill('#in-amount', amt);
        await page.fill('#in-source', src);
        await page.click('#in-add');
      }
      const inc = await b.stored('income');
      assert.deepStrictEqual(inc.map(e => [e.date, e.amount, e.source]), [['2026-01-01', 250.5, 'second'], ['2026-01-01', 100, 'first']]);
      assert.match(inc[0].id, /^in[0-9a-z]+$/);
      assert.deepStrictEqual([await page.inputValue('#in-amount'), await page.inputValue('#in-source'), await page.inputValue('#in-date')], ['', '', '2026-01-01']);
      await page.click(`#cw-inc-list [data-id="${inc[0].id}"] [data-act="del-income"]`);
      assert.deepStrictEqual((await b.stored('income')).map(e => e.amount), [100]);
    });

    await t.test('receivable: due date defaults to 30 days, paid keeps the job marker, reminder text', async () => {
      await b.load({ profile: profile(), recv: [{ id: 'rvjob', who: '', amount: 800, date: '2025-11-20', due: '2025-12-20', src: 'td:job7' }] });
      await b.tab('income');
      await page.fill('#rv-who', ' Avi ');
      await page.fill('#rv-amount', '1200');
      await page.click('#rv-add');
      const rv = await b.stored('recv');
      assert.deepStrictEqual([rv[0].who, rv[0].date, rv[0].due], ['Avi', '2026-01-01', '2026-01-31']);
      const links = await page.$$eval('#cw-recv-list a', as => as.map(a => [a.target, decodeURIComponent(a.href.split('text=')[1])]));
      assert.deepStrictEqual(links, [
        ['_blank', 'Hello, a friendly reminder: the invoice from 20.11.2025 for ₪800 was due on 20.12.2025. Please let me know. Thank you!'],
        ['_blank', 'Hello Avi, a friendly reminder: the invoice from 01.01.2026 for ₪1,200 is due on 31.01.2026. Please let me know. Thank you!']]);
      assert.ok((await b.text('#v-income')).includes('12 days late'));
      await page.click('#cw-recv-list [data-id="rvjob"] [data-act="paid"]');
      const inc = await b.stored('income');
      assert.deepStrictEqual([inc[0].date, inc[0].amount, inc[0].source, inc[0].src], ['2026-01-01', 800, 'Client (invoice of 20.11.2025)', 'td:job7']);
      assert.deepStrictEqual((await b.stored('recv')).map(r => r.id), [rv[0].id]);
      await page.evaluate(() => setLang('ru'));
      const ru = await page.$eval('#cw-recv-list a', a => decodeURIComponent(a.href.split('text=')[1]));
      assert.ok(ru.startsWith('Здравствуйте Avi, дружеское напоминание'), ru);
      await page.evaluate(() => setLang('ar'));
      const ar = await page.$eval('#cw-recv-list a', a => decodeURIComponent(a.href.split('text=')[1]));
      assert.ok(ar.startsWith('שלום Avi, תזכורת ידידותית'), ar);
      await page.click('#cw-recv-list [data-act="del-recv"]');
      assert.ok((await b.text('#v-income')).includes('لا فواتير مفتوحة'));
    });

    await t.test('rows without an id, or sharing one, delete exactly the row tapped', async () => {
      const lists = [['income', 'income', 'del-income', '#cw-inc-list', r => ({ date: '2026-01-01', amount: 1, source: r })],
        ['recv', 'income', 'del-recv', '#cw-recv-list', r => ({ who: r, amount: 1, date: '2026-01-01', due: '2026-01-01' })],
        ['expenses', 'expenses', 'del-exp', '#cw-exp-list', r => ({ date: '2026-01-01', amount: 1, category: 'אחר', desc: r })],
        ['trips', 'expenses', 'del-trip', '#cw-trips', r => ({ date: '2026-01-01', dist: 1, why: r, unit: 'km' })]];
      for (const [list, view, act, box, make] of lists) {
        // No id, an id shared by two rows, a number for an id, and an ordinary one.
        const rows = [make('none'), Object.assign(make('twin-1'), { id: 'x1' }), Object.assign(make('twin-2'), { id: 'x1' }),
          Object.assign(make('number'), { id: 7 }), Object.assign(make('plain'), { id: 'ok1' })];
        await b.load({ profile: profile(), [list]: rows });
        await b.tab(view);
        const label = r => r.source || r.who || r.desc || r.why;
        for (const gone of ['twin-2', 'none', 'number']) {
          await page.locator(`${box} .cw-row`, { hasText: gone }).locator(`[data-act="${act}"]`).click();
          const left = (await b.stored(list)).map(label);
          assert.ok(!left.includes(gone), `${list}: ${gone} still there`);
          assert.ok(left.includes('twin-1') && left.includes('plain'), `${list}: ${left}`);
        }
        const left = await b.stored(list);
        assert.deepStrictEqual(left.map(label), ['twin-1', 'plain'], list);
        assert.deepStrictEqual(left.map(r => r.id), ['x1', 'ok1'], list);
      }
    });

    await t.test('a trip that rounds to 0 and a negative yearly income are refused', async () => {
      await b.load({ profile: profile() });
      await b.tab('expenses');
      for (const d of ['0.04', '0.05']) { await page.fill('#tr-dist', d); await page.click('#tr-add'); }
      assert.deepStrictEqual(b.dialogs, ['Please enter the distance']);
      assert.deepStrictEqual((await b.stored('trips')).map(x => x.dist), [0.1]);
      await b.tab('calc');
      await page.fill('#ca-income', '-50000');
      await page.click('#ca-go');
      assert.deepStrictEqual(b.dialogs, ['Please enter the distance', 'Please enter your income']);
      assert.strictEqual(await b.text('#cw-calc-out'), '');
    });

    await t.test('a long income list draws in pages of 300', async () => {
      const income = Array.from({ length: 305 }, (_, i) => ({ id: 'in' + i, date: '2026-01-01', amount: 1, source: '' }));
      await b.load({ profile: profile(), income });
      await b.tab('income');
      assert.strictEqual(await page.locator('#cw-inc-list .cw-row').count(), 300);
      assert.strictEqual(await b.text('#cw-inc-list .cw-more'), 'Showing 300 of 305 Show more');
      await page.click('#cw-inc-list [data-act="more-income"]');
      assert.strictEqual(await page.locator('#cw-inc-list .cw-row').count(), 305);
      assert.strictEqual(await page.locator('#cw-inc-list .cw-more').count(), 0);
    });

    await t.test('settings: blank name kept, 0 points stored as 2.25, empty deposits 0', async () => {
      await b.load({ profile: profile({ points: 0, pensionDeposit: 5000 }) });
      await b.tab('settings');
      assert.deepStrictEqual([await page.inputValue('#st-points'), await page.inputValue('#st-pension'), await page.inputValue('#st-kh')], ['0', '5000', '']);
      await page.fill('#st-name', '   ');
      await page.fill('#st-pension', '');
      await page.click('#st-save');
      const p = await b.stored('profile');
      assert.deepStrictEqual([p.name, p.points, p.pensionDeposit, p.khDeposit], ['Dana', 2.25, 0, 0]);
      assert.deepStrictEqual(b.dialogs, ['Saved ✅']);
    });

    await t.test('expense: category kept in Hebrew, shown translated, delete', async () => {
      await b.load({ profile: profile() });
      await b.tab('expenses');
      await page.selectOption('#ex-cat', 'רכב ודלק');
      await page.fill('#ex-amount', '300');
      await page.fill('#ex-desc', 'fuel');
      await page.click('#ex-add');
      const ex = await b.stored('expenses');
      assert.deepStrictEqual([ex[0].category, ex[0].desc, ex[0].monthly], ['רכב ודלק', 'fuel', undefined]);
      assert.ok((await b.text('#cw-exp-list')).startsWith('Vehicle & fuel — fuel'));
      await page.click('#cw-exp-list [data-act="del-exp"]');
      assert.deepStrictEqual(await b.stored('expenses'), []);
    });
  } finally { await b.close(); }
});
