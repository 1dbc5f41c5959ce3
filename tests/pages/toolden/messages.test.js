// Client messages: WhatsApp links for a table of phones, the ready-made messages in four languages, the quote,
// follow-up and payment lines on the cards, and the price list with its quick quote and the job form.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const { siteJob: job, storedJob } = L;
const link = (href) => { const u = new URL(href); return [u.origin + u.pathname, u.searchParams.get('text')]; };
const DAY = 86400000;
const created = (days) => new Date(L.NOW - days * DAY).toISOString();

test('waLink: digits only, a single leading 0 becomes 972, a leading 00 is dropped, Arabic-Indic digits count; the text comes back whole', async () => {
  const { page, ctx } = await app.open({ seed: L.jobsSeed([]) });
  const TEXT = 'Hi, it\'s 50% & more?\nLine 2 😀 שלום #1 +2';
  const CASES = [['050-123-4567', '972501234567'], ['050 1234567', '972501234567'], ['(050) 123.4567', '972501234567'],
    ['+972 50 123 4567', '972501234567'], ['972501234567', '972501234567'], ['00972501234567', '972501234567'],
    ['0044 20 7946 0000', '442079460000'], ['+44 20 7946 0000', '442079460000'], ['٠٥٠١٢٣٤٥٦٧', '972501234567'],
    ['۰۵۲-۷۶۵-۴۳۲۱', '972527654321'], ['', ''], ['call me', ''], [null, '']];
  const got = await page.evaluate(([cases, text]) => cases.map((c) => waLink(c[0], text)), [CASES, TEXT]);
  got.forEach((href, i) => assert.deepStrictEqual(link(href), ['https://wa.me/' + CASES[i][1], TEXT], String(CASES[i][0])));
  await ctx.close();
});

// A job repaid for its expenses less a deposit: the client pays 1,000 + 300 − 200.
const JOB = job({ id: 'm', client: 'Avi', phone: '050-1112222', jobType: 'contract', amount: 1000, exclExpenses: true, startDate: '2026-03-20', status: 'InProgress' });
const MONEY = [{ id: 'e', type: 'expense', amount: 300, jobId: 'm', business: 'general', date: '2026-03-09', category: 'Materials', description: 'Tiles — Avi' },
  { id: 'd', type: 'income', amount: 200, jobId: 'm', business: 'general', date: '2026-03-08', category: 'Job', description: 'Deposit — Avi' }];
const TEMPLATES = {
  en: [['🚗 On my way', 'Hi Avi, this is Dana. I am on my way to you. See you soon!'],
    ['⏰ Running late', 'Hi Avi, this is Dana. I am running a little late. Sorry, I will be there soon.'],
    ['📅 Reminder: visit', 'Hi Avi, a reminder from Dana: I am coming on 20 Mar. Please let me know if anything changes.'],
    ['✅ Job done + total', 'Hi Avi, the job is done. The total is ₪1,100. Thank you!'],
    ['⭐ Thank you + review', 'Thank you for choosing me, Avi! If you were happy, a short review or a recommendation to a friend would mean a lot. — Dana']],
  he: [['🚗 בדרך אליך', 'שלום Avi, כאן Dana. אני בדרך אליך. נתראה בקרוב!'], null,
    ['📅 תזכורת: ביקור', 'שלום Avi, תזכורת מאת Dana: מועד הביקור שלי אצלך: 20.03.2026. עדכנו אותי אם משהו משתנה.'],
    ['✅ העבודה הסתיימה + הסכום', 'שלום Avi, העבודה הסתיימה. הסכום לתשלום הוא ₪1,100. תודה!'], null],
  ru: [null, null, ['📅 Напоминание о визите', 'Здравствуйте, Avi, напоминание от Dana: я приеду 20.03.2026. Сообщите, пожалуйста, если что-то изменится.'],
    ['✅ Работа готова + сумма', 'Здравствуйте, Avi, работа готова. Итого к оплате ₪1,100. Спасибо!'], null],
  ar: [null, null, ['📅 تذكير: الزيارة', 'مرحباً Avi، تذكير من Dana: موعد زيارتي: 20 مارس. أخبرني من فضلك إن تغيّر شيء.'], null, null]
};

test('the client-message dialog in four languages: every template filled, the checkout amount, the visit date per language', async () => {
  for (const lang of ['en', 'he', 'ru', 'ar']) {
    const s = L.jobsSeed([JOB, job({ id: 'x', client: '', phone: '03-5556666' }), job({ id: 'np', client: 'No phone' })], lang);
    s['tl:u:dana:finances'] = JSON.stringify(MONEY);
    const { page, ctx } = await app.open({ seed: s });
    await page.click('.job[data-id="m"] .msgbtn');
    const items = await page.locator('#msgList .msgitem').evaluateAll((as) => as.map((a) => [a.querySelector('b').textContent, a.querySelector('.msgtext').textContent, a.href]));
    assert.strictEqual(items.length, 5, lang);
    items.forEach((it, i) => {
      const want = TEMPLATES[lang][i];
      if (want) assert.deepStrictEqual(it.slice(0, 2), want, lang + ' ' + i);
      assert.deepStrictEqual(link(it[2]), ['https://wa.me/972501112222', it[1]], lang + ' link ' + i);
    });
    if (lang === 'en') {
      assert.strictEqual(await page.locator('#msgList a[target="_blank"][rel="noopener"]').count(), 5);
      await page.mouse.click(5, 5);
      assert.strictEqual(await page.isVisible('#m-msgs'), false, 'a tap outside closes');
      // no client and no start date: no space before the comma, and "tomorrow"
      await page.click('.job[data-id="x"] .msgbtn');
      assert.deepStrictEqual(await page.locator('#msgList .msgtext').allTextContents(), ['Hi, this is Dana. I am on my way to you. See you soon!',
        'Hi, this is Dana. I am running a little late. Sorry, I will be there soon.', 'Hi, a reminder from Dana: I am coming on tomorrow. Please let me know if anything changes.',
        'Hi, the job is done. The total is ₪500. Thank you!', 'Thank you for choosing me, ! If you were happy, a short review or a recommendation to a friend would mean a lot. — Dana']);
      assert.strictEqual(link(await page.getAttribute('#msgList .msgitem', 'href'))[0], 'https://wa.me/97235556666');
      await page.click('#msgClose');
      assert.strictEqual(await page.locator('.job[data-id="np"] .msgbtn').count(), 0, 'no phone, no Message button');
    }
    assert.deepStrictEqual(await L.untranslated(page, '#m-msgs h2, #m-msgs .msgitem b, #msgClose'), [], lang);
    assert.deepStrictEqual(page.errors, [], lang);
    await ctx.close();
  }
});

test('card lines: the quote per kind under 5 days, the follow-up from 5 days, only the line without a phone; the payment reminder', async () => {
  const q = (o) => job(Object.assign({ status: 'Quoted', phone: '050-1112222', client: 'Avi' }, o));
  const jobs = [
    q({ id: 'daily5', createdAt: created(5), jobType: 'daily', days: 3, rate: 500, amount: 1500, description: 'Painting' }),
    q({ id: 'daily1', createdAt: created(4), jobType: 'daily', days: 1, rate: 800, amount: 800 }),
    q({ id: 'contract', createdAt: created(0), jobType: 'contract', amount: 12000, exclExpenses: true, description: 'Kitchen' }),
    q({ id: 'hourly', createdAt: created(2), jobType: 'hourly', rate: 150 }),
    q({ id: 'plain', createdAt: created(1), jobType: 'daily', amount: 900 }),
    q({ id: 'nophone5', createdAt: created(7), phone: '' }),
    q({ id: 'nophone1', createdAt: created(1), phone: '' }),
    job({ id: 'owed', client: 'Beni', phone: '052-1', status: 'Done', amount: 1000, exclExpenses: true, jobType: 'contract', description: 'Roof' }),
    job({ id: 'owednp', client: 'Chen', status: 'Done', amount: 300 })
  ];
  const s = L.jobsSeed(jobs);
  s['tl:u:dana:finances'] = JSON.stringify([{ id: 'e', type: 'expense', amount: 250, jobId: 'owed', business: 'general', date: '2026-03-01', category: 'Tools' },
    { id: 'd', type: 'income', amount: 400, jobId: 'owed', business: 'general', date: '2026-03-01', category: 'Job', description: 'Deposit — Beni' }]);
  const { page, ctx } = await app.open({ seed: s });
  const lines = (id) => page.locator(`.job[data-id="${id}"] .msgrow > *`).evaluateAll((ns) => ns.map((n) => [n.className.replace(/\s+/g, ' ').trim(), n.textContent, n.href || null]));
  const quote = (line, what = 'the work', extra = '') => 'Hi Avi! 👋 Here\'s my quote for ' + what + ':\n\n' + line + extra + '\n\nLet me know! 🙏 — Dana';
  const CASES = [
    ['daily5', [['followup small', '⏰ Follow up · 5 days', null], ['btn mini wa followbtn', '💬 Follow up on WhatsApp', quote('3 days × ₪500/day = ₪1,500', 'Painting')]]],
    ['daily1', [['btn mini wa quotebtn', '📤 Send Quote to Avi', quote('1 day × ₪800/day = ₪800')]]],
    ['contract', [['btn mini wa quotebtn', '📤 Send Quote to Avi', quote('📜 Total price: ₪12,000', 'Kitchen', '\n(+ materials & expenses)')]]],
    ['hourly', [['btn mini wa quotebtn', '📤 Send Quote to Avi', quote('⏱️ Rate: ₪150 per hour')]]],
    ['plain', [['btn mini wa quotebtn', '📤 Send Quote to Avi', quote('💰 Price: ₪900')]]],
    ['nophone5', [['followup small', '⏰ Follow up · 7 days', null]]],
    ['nophone1', []],
    ['owed', [['btn mini wa paybtn', '💬 Remind Beni', 'Hi Beni! 👋 Just a friendly reminder about the payment for Roof — ₪850. Thanks! 🙏']]],
    ['owednp', []]
  ];
  for (const [id, want] of CASES) {
    const got = await lines(id);
    assert.deepStrictEqual(got.map((g) => [g[0], g[1], g[2] && link(g[2])[1]]), want, id);
    got.filter((g) => g[2]).forEach((g) => assert.strictEqual(link(g[2])[0], id === 'owed' ? 'https://wa.me/972521' : 'https://wa.me/972501112222', id));
  }
  assert.strictEqual(await page.locator('.job[data-id="daily5"] .followup').evaluate((e) => getComputedStyle(e).color), 'rgb(192, 138, 46)', 'brass');
  // the reminder sits under the waiting line
  assert.strictEqual(await page.locator('.job[data-id="owed"] .waiting + .msgrow').count(), 1);
  await ctx.close();
});

test('the price list: loading drops broken rows, add and its refusals, 2 decimals as typed, live total without float noise, delete, copy', async () => {
  const init = () => {
    window.__copied = [];
    document.execCommand = () => false;
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: (t) => window.__refuse ? Promise.reject(new Error('no')) : (window.__copied.push(t), Promise.resolve()) } });
  };
  const s = L.jobsSeed([]);
  s['tl:u:dana:prices'] = JSON.stringify([{ id: 'pl1', name: 'Tiling (labour)', unit: 'm²', price: 120 }, { id: 'pl2', name: 'Grout', unit: 'bucket', price: '0.1' },
    { id: 'b1', name: '', unit: 'm', price: 5 }, { id: 'b2', name: 'Free', unit: 'm', price: 0 }, { id: 'b3', name: 'Minus', unit: 'm', price: -3 },
    { id: 'b4', name: 'Text', unit: 'm', price: 'abc' }, { id: 'b5', name: 'Nothing', unit: 'm' }, 'junk']);
  const { page, ctx } = await app.open({ seed: s, init });
  await page.click('#btnPrices');
  assert.strictEqual(await page.textContent('#m-prices h2'), '💲 Price List');
  const rows = () => page.locator('#plList .plrow').evaluateAll((rs) => rs.map((r) => [r.querySelector('.plname').textContent, r.querySelector('.plprice').textContent]));
  assert.deepStrictEqual(await rows(), [['Tiling (labour)', '₪120 / m²'], ['Grout', '₪0.1 / unit']]);
  assert.strictEqual(await page.getAttribute('#plName', 'placeholder'), 'e.g. Tiling (labour)');
  assert.deepStrictEqual(await page.locator('#plUnit option').allTextContents(), ['m²', 'm', 'unit', 'hour', 'day', 'job']);

  for (const [name, price] of [['', '50'], ['Paint', ''], ['Paint', '0'], ['Paint', '-4'], ['   ', '10']]) {
    await page.fill('#plName', name); await page.fill('#plPrice', price);
    await page.click('#plAdd');
    assert.strictEqual(await L.toastText(page), 'Enter a name and a price.', name + '/' + price);
  }
  for (const [name, unit, price, stored] of [['Paint', 'hour', '1.005', 1.01], ['Skirting', 'm', '12.345', 12.35], ['Visit', 'job', '250', 250]]) {
    await page.fill('#plName', name); await page.selectOption('#plUnit', unit); await page.fill('#plPrice', price);
    await page.press('#plPrice', 'Enter');
    const last = (await L.stored(page))['u:dana:prices'].slice(-1)[0];
    assert.deepStrictEqual([last.name, last.unit, last.price], [name, unit, stored], name);
    assert.match(last.id, /^pl[0-9a-z]+$/);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'plName');
  }
  assert.deepStrictEqual((await L.stored(page))['u:dana:prices'].map((r) => r.name), ['Tiling (labour)', 'Grout', 'Paint', 'Skirting', 'Visit'], 'broken rows are gone from storage once it is written');

  const qty = (i) => page.locator('#plList .plqty').nth(i);
  await qty(1).fill('3');
  assert.strictEqual(await page.textContent('#plTotal'), '₪0.3', '3 × 0.1 without float noise');
  await qty(0).fill('2.5'); await qty(2).fill(''); await qty(3).fill('2');
  assert.strictEqual(await page.textContent('#plTotal'), '₪325');
  await page.click('#plCopy');
  assert.strictEqual(await L.toastText(page), 'Quote copied.');
  assert.deepStrictEqual(await page.evaluate(() => window.__copied), ['Quote — Dana\n• Tiling (labour) — 2.5 m² × ₪120 = ₪300\n• Grout — 3 unit × ₪0.1 = ₪0.3\n• Skirting — 2 m × ₪12.35 = ₪24.7\nQuote total: ₪325']);
  await page.evaluate(() => { window.__refuse = true; });
  await page.click('#plCopy');
  assert.strictEqual(await L.toastText(page), 'Quote — Dana\n• Tiling (labour) — 2.5 m² × ₪120 = ₪300\n• Grout — 3 unit × ₪0.1 = ₪0.3\n• Skirting — 2 m × ₪12.35 = ₪24.7\nQuote total: ₪325'.slice(0, 140));

  await page.locator('#plList .plrow').nth(0).locator('.pldel').click();
  assert.deepStrictEqual((await rows()).map((r) => r[0]), ['Grout', 'Paint', 'Skirting', 'Visit']);
  assert.strictEqual(await page.textContent('#plTotal'), '₪25', 'the deleted row\'s quantity is forgotten');
  await page.click('#plClose');
  await page.click('#btnPrices');
  assert.deepStrictEqual(await page.locator('#plList .plqty').evaluateAll((fs) => fs.map((f) => f.value)), ['', '', '', ''], 'quantities start empty again');
  assert.strictEqual(await page.textContent('#plTotal'), '₪0');
  await page.click('#plClose');
  await page.click('#modeSwitch [data-mode="simple"]');
  assert.strictEqual(await page.isVisible('#btnPrices'), false, 'Simple mode hides the price list');
  await ctx.close();
});

test('Use in job form: refused without a form; from inside the form it sets the rounded amount and fills only an empty description', async () => {
  const s = L.jobsSeed([]);
  s['tl:u:dana:prices'] = JSON.stringify([{ id: 'a', name: 'Tiling', unit: 'm²', price: 99.99 }, { id: 'b', name: 'Visit', unit: 'job', price: 150 }]);
  const { page, ctx } = await app.open({ seed: s, view: 'home' });
  await page.click('#btnPrices');
  await page.click('#plUse');
  assert.strictEqual(await L.toastText(page), 'Open a job form first (+ New Job), then tap this again.');
  await page.click('#plClose');
  for (const [desc, want] of [['', 'Tiling 4.5 m², Visit 1 job'], ['Bathroom floor', 'Bathroom floor']]) {
    await page.click('[data-view="jobs"]');
    await page.click('#addJob');
    await page.fill('#jf-client', 'Avi');
    await page.fill('#jf-description', desc);
    await page.click('#jf-prices');
    await page.locator('#plList .plqty').nth(0).fill('4.5');
    await page.locator('#plList .plqty').nth(1).fill('1');
    await page.click('#plUse');
    assert.strictEqual(await page.isVisible('#m-prices'), false);
    assert.strictEqual(await L.toastText(page), 'Total put in the job form.');
    assert.deepStrictEqual([await page.inputValue('#jf-amount'), await page.inputValue('#jf-description')], ['600', want], desc);
    await page.click('#jf-save');
    const j = (await L.stored(page))['u:dana:jobs'][0];
    assert.deepStrictEqual([j.amount, j.description], [600, want]);
  }
  await ctx.close();
});
