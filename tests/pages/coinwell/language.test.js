// Language layer: every tab in English, Russian and Arabic, switching back and forth, following the host.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile, BUILT } = require('./cw-browser.js');
const { busy } = require('./cw-fixtures.js');

const VIEWS = ['dashboard', 'income', 'expenses', 'calc', 'docs', 'guide', 'settings'];

// Hebrew text nodes and attributes left on screen, outside stored data and self-translating regions.
function hebrewLeft(page) {
  return page.evaluate(() => {
    const out = [], heb = /[\u0590-\u05FF]/;
    const skip = 'script,style,[data-notr],.cw-data,[hidden]';
    const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    let n;
    while ((n = w.nextNode())) {
      const el = n.parentElement;
      if (!heb.test(n.data) || el.closest(skip) || !el.getClientRects().length) continue;
      out.push(n.data.trim());
    }
    document.querySelectorAll('[placeholder],[title],[aria-label]').forEach(el => {
      if (el.closest(skip)) return;
      for (const a of ['placeholder', 'title', 'aria-label']) if (heb.test(el.getAttribute(a) || '')) out.push(a + ':' + el.getAttribute(a));
    });
    if (heb.test(document.title)) out.push('title:' + document.title);
    return out;
  });
}

test('language layer', async t => {
  const b = await openCoinwell();
  try {
    for (const lang of ['en', 'ru', 'ar']) {
      await t.test(`no Hebrew left on any tab in ${lang}`, async () => {
        await b.load(busy(lang));
        await b.page.evaluate(() => { document.querySelectorAll('details').forEach(d => { d.open = true; }); });
        const left = {};
        for (const v of VIEWS) {
          await b.tab(v);
          if (v === 'calc') { await b.page.fill('#ca-income', '150000'); await b.page.click('#ca-go'); }
          const h = await hebrewLeft(b.page);
          if (h.length) left[v] = h;
        }
        assert.deepStrictEqual(left, {});
        assert.strictEqual(await b.page.getAttribute('html', 'dir'), lang === 'ar' ? 'rtl' : 'ltr');
      });
    }

    await t.test('English texts reach the screen word for word', async () => {
      await b.load(busy('en'));
      const dash = await b.text('#v-dashboard');
      for (const s of ['How much to set aside', 'VAT on sales', 'minus VAT on expenses', 'Monthly advance', 'Yearly estimate',
        'Total to set aside', 'VAT + income tax + National Insurance', 'Pension and savings', 'Mandatory pension minimum',
        'You actually deposited', 'Tax benefit from pension', 'Deductible from taxable income', 'Tax benefit from study fund',
        'Recognised as an expense, up to 4.5% of income', 'How much you can earn without income tax', 'Free of income tax',
        'Yearly net profit you can earn without paying income tax (with 2.25 credit points)',
        'National Insurance and VAT (if osek murshe) still apply.', 'Next VAT report — October 2026', 'Estimated payment',
        '⚠️ Estimate only, based on the 2026 tax and National Insurance brackets. Assumes all expenses include deductible VAT. Not a substitute for professional advice.',
        'Waiting for payment (3)', '₪500 overdue']) assert.ok(dash.includes(s), s);
      await b.tab('income');
      const inc = await b.text('#v-income');
      for (const s of ['⏳ Waiting for payment', '+ Add to waiting', 'Open (3 invoices)', 'Overdue (1)', 'Reminder', 'Paid', 'Income received', '+ Add income',
        '19 days late', 'Due today', 'in 20 days']) assert.ok(inc.includes(s), s);
      await b.tab('expenses');
      const ex = await b.text('#v-expenses');
      for (const s of ['Fixed monthly expense (added automatically every month)', '📷 Receipt photo (optional)', '+ Add expense',
        '🔁 fixed', 'Stop', 'Equipment', 'Software & subscriptions', 'Other', 'Where and why', 'km',
        'A trip log helps your accountant decide how much of your car costs count. In Israel only part of private car costs is recognised — ask your accountant.'])
        assert.ok(ex.includes(s), s);
      await b.tab('guide');
      const g = await b.text('#v-guide');
      assert.ok(g.includes('Guide — how it works, in short'));
      assert.ok(g.includes('Tap a question to open the answer. No hard words, no bookkeeping jargon.'));
      await b.tab('settings');
      const st = await b.text('#v-settings');
      for (const s of ['Save settings', 'Backup and restore', 'Export backup', 'Import backup']) assert.ok(st.includes(s), s);
      assert.strictEqual(await b.page.title(), 'Coinwell — income, expenses and taxes');
      await b.page.click('#st-save');
      await b.page.evaluate(() => alert('נא להזין סכום'));
      assert.deepStrictEqual(b.dialogs, ['Saved ✅', 'Please enter an amount']);
    });

    await t.test('English → Hebrew → English gives the same screen, nothing translated twice', async () => {
      await b.load(busy('en'));
      // The icon set redraws emoji a moment after each change; wait for the screen to settle before reading it.
      const settled = async () => {
        let last = null, cur = await b.page.evaluate(() => document.body.innerText);
        while (cur !== last) { last = cur; await b.page.evaluate(() => new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))); cur = await b.page.evaluate(() => document.body.innerText); }
        return cur;
      };
      const en1 = await settled();
      await b.page.evaluate(() => setLang('he'));
      const he = await settled();
      assert.ok(he.includes('כמה לשים בצד') && !he.includes('How much to set aside'));
      await b.page.evaluate(() => setLang('en'));
      assert.strictEqual(await settled(), en1);
      assert.strictEqual(await b.page.getAttribute('html', 'lang'), 'en');
    });

    await t.test('number placeholders, emoji, unknown texts and the currency swap', async () => {
      await b.load(busy('en'));
      const r = await b.page.evaluate(() => [cwTr('מע״מ תשומות (-₪3,600)'), cwTr('  הכנסה חייבת ₪1,000 · מס לפני זיכויים ₪200 פחות נקודות זיכוי ₪6,534 '),
        cwTr('⏳ ממתין לתשלום'), cwTr('טקסט בלי תרגום'), cwTr('מע״מ — אוקטובר 2026'), cwTr('להגיש עד 16.11.2026')]);
      assert.deepStrictEqual(r, ['VAT on expenses (-₪3,600)', '  On ₪1,000 · gross ₪200 minus credit ₪6,534 ', '⏳ Waiting for payment',
        'טקסט בלי תרגום', 'VAT — October 2026', 'Due by 16.11.2026']);
      // Russian figures (grouped with no-break spaces) and a figure before a colon are one token each.
      await b.page.evaluate(() => setLang('ru'));
      const ru = await b.page.evaluate(() => [cwTr('הכנסה חייבת ₪1\u00A0000 (אחרי ניכויים של ₪3\u00A0870: ביטוח לאומי, פנסיה, קרן השתלמות) · מס לפני זיכויים ₪200 פחות נקודות זיכוי ₪6\u00A0534')]);
      assert.deepStrictEqual(ru, ['Облагаемый доход ₪1\u00A0000 (после вычетов на ₪3\u00A0870: Битуах Леуми, пенсия, фонд повышения квалификации) · налог до скидок ₪200 минус налоговые баллы ₪6\u00A0534']);
      await b.load({ profile: profile({ lang: 'he', country: 'US', langSet: true }) });
      await b.tab('calc');
      const lbl = await b.page.evaluate(() => [cwTr('הכנסה שנתית ברוטו (₪)'), document.documentElement.lang]);
      assert.deepStrictEqual(lbl, ['הכנסה שנתית ברוטו ($)', 'he']);
    });

    await t.test('a country change brings its language until one is chosen by hand', async () => {
      await b.load({ profile: profile({ lang: 'he', langSet: false }), income: [{ id: 'i', date: '2026-02-01', amount: 1234, source: '' }] });
      await b.page.evaluate(() => setCountry('US'));
      const r = await b.page.evaluate(() => [state.lang, state.langSet, document.documentElement.dir, document.body.className, fmt(-1234)]);
      assert.deepStrictEqual(r, ['en', false, 'ltr', 'c-US', '-$1,234']);
      assert.strictEqual(await b.page.isHidden('#cw-guide'), true);
      await b.page.evaluate(() => { setLang('he'); setCountry('RU'); setCountry('XX'); });
      assert.deepStrictEqual(await b.page.evaluate(() => [state.lang, state.langSet, state.country]), ['he', true, 'RU']);
      const p = await b.stored('profile');
      assert.deepStrictEqual([p.lang, p.country], ['he', 'RU']);
    });

    await t.test('what the user typed is shown as typed, in every language and country', async () => {
      // Hebrew words that are also dictionary keys, and a ₪ inside the user's own text.
      const typed = { source: 'שכירות', who: 'הגדרות', desc: '₪500 מקדחה', why: 'לקוח ₪500 — הגדרות', cat: 'נעליים' };
      const seed = (lang, country) => ({ profile: profile({ lang, country }),
        income: [{ id: 'in1', date: '2026-10-01', amount: 5, source: typed.source }],
        recv: [{ id: 'rv1', who: typed.who, amount: 5, date: '2026-10-01', due: '2026-10-30' }],
        expenses: [{ id: 'ex1', date: '2026-10-01', amount: 5, category: typed.cat, desc: typed.desc }],
        trips: [{ id: 'tr1', date: '2026-10-01', dist: 3, why: typed.why, unit: 'km' }] });
      for (const [lang, country] of [['en', 'IL'], ['ru', 'IL'], ['ar', 'IL'], ['en', 'US'], ['ru', 'US'], ['ar', 'US'], ['he', 'US']]) {
        await b.load(seed(lang, country));
        await b.tab('income');
        const inc = await b.text('#cw-inc-list'), recv = await b.text('#cw-recv-list');
        await b.tab('expenses');
        const exp = await b.text('#cw-exp-list'), trips = await b.text('#cw-trips');
        const where = `${lang}/${country}`;
        assert.ok(inc.includes(typed.source), `${where}: ${inc}`);
        assert.ok(recv.startsWith(typed.who), `${where}: ${recv}`);
        assert.ok(exp.startsWith(`${typed.cat} — ${typed.desc}`), `${where}: ${exp}`);
        assert.ok(trips.includes(typed.why), `${where}: ${trips}`);
      }
    });

    await t.test('counted texts take the plural form of their number in each language', async () => {
      const N = [0, 1, 2, 5, 21];
      const cases = {
        he: { in_days: ['בעוד 0 ימים', 'מחר', 'בעוד יומיים', 'בעוד 5 ימים', 'בעוד 21 ימים'],
          days_late: ['באיחור של 0 ימים', 'באיחור של יום', 'באיחור של יומיים', 'באיחור של 5 ימים', 'באיחור של 21 ימים'],
          open_invoices: ['חשבוניות פתוחות (0)', 'חשבוניות פתוחות (1)', 'חשבוניות פתוחות (2)', 'חשבוניות פתוחות (5)', 'חשבוניות פתוחות (21)'] },
        en: { in_days: ['in 0 days', 'in 1 day', 'in 2 days', 'in 5 days', 'in 21 days'],
          days_late: ['0 days late', '1 day late', '2 days late', '5 days late', '21 days late'],
          open_invoices: ['Open (0 invoices)', 'Open (1 invoice)', 'Open (2 invoices)', 'Open (5 invoices)', 'Open (21 invoices)'] },
        ru: { in_days: ['через 0 дней', 'через 1 день', 'через 2 дня', 'через 5 дней', 'через 21 день'],
          days_late: ['просрочено на 0 дней', 'просрочено на 1 день', 'просрочено на 2 дня', 'просрочено на 5 дней', 'просрочено на 21 день'],
          dist_mi: ['0 миль', '1 миля', '2 мили', '5 миль', '21 миля'] },
        ar: { in_days: ['بعد 0 يوم', 'بعد يوم واحد', 'بعد يومين', 'بعد 5 أيام', 'بعد 21 يومًا'],
          days_late: ['متأخرة 0 يوم', 'متأخرة يومًا واحدًا', 'متأخرة يومين', 'متأخرة 5 أيام', 'متأخرة 21 يومًا'] }
      };
      await b.load(busy('en'));
      for (const lang of Object.keys(cases)) {
        const got = await b.page.evaluate(([lang, keys, N]) => { setLang(lang); return Object.fromEntries(keys.map(k => [k, N.map(n => cwT(k, n))])); },
          [lang, Object.keys(cases[lang]), N]);
        assert.deepStrictEqual(got, cases[lang], lang);
      }
      // On screen: one invoice a day late, one due tomorrow, and credit points in the singular.
      await b.load({ profile: profile({ points: 1 }), recv: [{ id: 'a', who: '', amount: 5, date: '2026-10-01', due: '2026-10-19' },
        { id: 'b', who: '', amount: 5, date: '2026-10-01', due: '2026-10-21' }] });
      const dash = await b.text('#v-dashboard');
      assert.ok(dash.includes('1 credit point (₪2,904) covers the tax on this income') && dash.includes('(with 1 credit point)'), dash);
      await b.tab('income');
      const rows = await b.text('#v-income');
      assert.ok(rows.includes('1 day late') && rows.includes('in 1 day') && rows.includes('Open (2 invoices)'), rows);
    });

    await t.test('one money form: the minus before the currency, Russian groups, and the order kept right to left', async () => {
      await b.load(busy('en'));
      const forms = await b.page.evaluate(() => [['en', 'IL'], ['ru', 'IL'], ['ru', 'RU'], ['he', 'IL'], ['ar', 'US']].map(([l, c]) => {
        state.lang = l; state.country = c; return [fmt(-9000.4), fmt(122833), cwNumText(2.25)];
      }));
      assert.deepStrictEqual(forms, [['-₪9,000', '₪122,833', '2.25'], ['-₪9\u00A0000', '₪122\u00A0833', '2,25'],
        ['-₽9\u00A0000', '₽122\u00A0833', '2,25'], ['\u200E-₪9,000', '\u200E₪122,833', '2.25'], ['\u200E-$9,000', '\u200E$122,833', '2.25']]);
      // Hebrew dashboard: the refund line prints the input VAT as a negative figure; the minus must be seen before the ₪.
      await b.load({ profile: profile({ lang: 'he', freq: 'bimonthly' }), expenses: [{ id: 'e', date: '2026-10-01', amount: 23600, category: 'ציוד', desc: '' }] });
      const order = await b.page.evaluate(() => {
        const el = [...document.querySelectorAll('#cw-nextvat b')].find(x => x.textContent.includes('3,600'));
        const n = el.firstChild, r = document.createRange(), x = i => { r.setStart(n, i); r.setEnd(n, i + 1); return r.getBoundingClientRect().left; };
        const t = n.data;
        return [x(t.indexOf('-')) < x(t.indexOf('₪')), x(t.indexOf('₪')) < x(t.indexOf('3'))];
      });
      assert.deepStrictEqual(order, [true, true]);
      const vat = await b.text('#v-dashboard');
      // The input line says "minus" in words, so its figure has no minus sign.
      assert.ok(vat.includes('פחות מע״מ תשומות \u200E₪3,600'), vat);
      await b.page.evaluate(() => setLang('ru'));
      await b.tab('calc');
      assert.ok((await b.page.textContent('#v-calc .cw-note')).includes('₪122\u00A0833 в 2026'));
    });

    await t.test('the host follows its own language with setLang inside the frame', async () => {
      await b.load(busy('he'));
      const html = require('fs').readFileSync(BUILT, 'utf8');
      // Playwright waits on the frame, so nothing hangs on the page's own timers.
      await b.page.evaluate(html => {
        const f = document.createElement('iframe');
        f.id = 'cw-frame';
        f.srcdoc = html;
        document.body.appendChild(f);
      }, html);
      const frame = await (await b.page.waitForSelector('#cw-frame')).contentFrame();
      await frame.waitForSelector('html[data-cw-ready]');
      const before = await frame.evaluate(() => state.lang);
      await frame.evaluate(() => { if (state.lang !== 'ru') setLang('ru'); });
      await frame.waitForFunction(() => document.documentElement.dir === 'ltr' && document.title.includes('доходы'));
      const res = [before, ...await frame.evaluate(() => [state.lang, state.langSet, document.documentElement.dir,
        document.querySelector('#cw-tabs [data-view="dashboard"]').textContent, document.title])];
      assert.deepStrictEqual(res, ['he', 'ru', true, 'ltr', 'Сводка', 'Coinwell — доходы, расходы и налоги']);
      const p = await b.stored('profile');
      assert.strictEqual(p.lang, 'ru');
    });
  } finally { await b.close(); }
});
