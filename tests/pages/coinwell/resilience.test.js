// Records from outside: odd stored values, hostile text, a failing card, and the host writing income itself.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser.js');

const VIEWS = ['dashboard', 'income', 'expenses', 'calc', 'docs', 'guide', 'settings'];
const HOSTILE = '<img src=x onerror="window.__pwned=1">';

test('outside records', async t => {
  const b = await openCoinwell();
  const { page } = b;
  try {
    await t.test('stored values that are not lists or not records still draw every tab', async () => {
      const raw = { 'coinwell:profile': '{"name":"A","points":"many","country":{},"lang":["en"]}', 'coinwell:income': '{"a":1}',
        'coinwell:expenses': '"text"', 'coinwell:recv': '5', 'coinwell:trips': 'not json', 'coinwell:docs': 'null',
        'coinwell:capdecl': '[]' };
      await b.load({}, raw);
      for (const v of VIEWS) await b.tab(v);
      assert.deepStrictEqual(b.errors, []);
      assert.deepStrictEqual(await page.evaluate(() => [state.income, state.expenses, state.recv, state.trips, state.points, state.country, state.lang]),
        [[], [], [], [], 2.25, 'IL', 'he']);
      await b.load({ profile: profile(),
        income: [null, 3, 'x', { id: 'in1', date: 20260101, amount: 'abc' }, { amount: 1180, date: '2026-02-01' }],
        recv: [{ id: 'rv1', amount: null, due: null }, [1]],
        expenses: [{ id: 'ex1', category: { he: 1 }, amount: '59', date: '2026-03-01' }, { id: 'ex2', monthly: 'yes', date: 'soon' }],
        trips: [{ id: 't', dist: 'far', date: null }] });
      for (const v of VIEWS) await b.tab(v);
      assert.deepStrictEqual(b.errors, []);
      await b.tab('dashboard');
      assert.ok((await b.text('#v-dashboard')).includes('VAT ₪171'));
    });

    await t.test('outside text is shown as text, never as markup', async () => {
      await b.load({ profile: profile({ name: HOSTILE }),
        income: [{ id: HOSTILE, date: '2026-01-01', amount: 5, source: HOSTILE }],
        recv: [{ id: 'r"1', who: HOSTILE, amount: 5, date: HOSTILE, due: HOSTILE }],
        expenses: [{ id: 'e1', date: HOSTILE, amount: 5, category: HOSTILE, desc: HOSTILE, rcpt: HOSTILE }],
        trips: [{ id: 't1', date: '2026-01-01', dist: 1, why: HOSTILE, unit: HOSTILE }] });
      for (const v of VIEWS) await b.tab(v);
      await b.tab('income');
      assert.ok((await b.text('#cw-inc-list')).includes(HOSTILE));
      await b.tab('expenses');
      assert.ok((await b.text('#cw-exp-list')).includes(HOSTILE));
      assert.ok((await b.text('#cw-trips')).includes(HOSTILE));
      assert.strictEqual(await page.evaluate(() => [document.querySelectorAll('main img').length, window.__pwned]).then(r => r.join()), '0,');
      await page.click('#cw-exp-list [data-act="rcpt-view"]').catch(() => {});
      assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
    });

    await t.test('one failing card or list leaves the rest on screen', async () => {
      await b.load({ profile: profile(), income: [{ id: 'in1', date: '2026-02-01', amount: 100000, source: '' }] });
      await page.evaluate(() => { window.cwPensionIL = () => { throw new Error('card'); }; window.renderDeadlines = () => { throw new Error('list'); }; renderAll(); });
      const d = await b.text('#v-dashboard');
      assert.ok(d.includes('Total to set aside ₪27,217') && d.includes('Free of income tax') && !d.includes('Pension and savings'), d);
      assert.ok((await b.text('#cw-nextvat')).includes('Next VAT report'));
    });

    await t.test('the host writes income itself, then calls loadState and renderAll without waiting', async () => {
      await b.load({ profile: profile() });
      await page.evaluate(() => {
        localStorage.setItem('coinwell:income', JSON.stringify([{ id: 'inJ', date: '2026-03-01', amount: 100000, source: 'job', src: 'td:j1' }]));
        loadState();
        renderAll();
      });
      assert.ok((await b.text('#v-dashboard')).includes('Total to set aside ₪27,217'));
    });
  } finally { await b.close(); }
});
