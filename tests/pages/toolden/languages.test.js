// Languages: the switch cycle, direction and stored choice; every view read in each language for English left behind.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const { untranslated } = L;

const LINES = [{ key: 'plumbing', label: 'Plumbing' }, { key: 'general', label: 'General' }];
const JOBS = [
  { id: 'j1', createdAt: '2026-03-09T08:00:00Z', business: 'plumbing', client: 'Done', jobType: 'daily', status: 'Done', checkedOut: true, startDate: '2026-03-02', endDate: '2026-03-04', days: 2, rate: 400, amount: 800, exclExpenses: true, repeatMonthly: true, phone: '050-1234567', address: '12 Herzl St', description: 'Kitchen sink', notes: 'Gate code 1234' },
  { id: 'j2', createdAt: '2026-03-08T08:00:00Z', business: 'general', client: 'Hour client', jobType: 'hourly', status: 'InProgress', rate: 100, hoursWorked: 1.5, clockInAt: '2026-03-10T08:00:00Z', startDate: '2026-03-10' },
  { id: 'j3', createdAt: '2026-03-07T08:00:00Z', business: 'plumbing', client: 'Contract client', jobType: 'contract', status: 'Scheduled', amount: 20000, deposit: 500, startDate: '2026-03-01', endDate: '2026-03-20', repeatMonthly: true },
  { id: 'j4', createdAt: '2026-03-06T08:00:00Z', business: 'plumbing', client: 'Quote client', jobType: 'daily', status: 'Quoted', amount: 1200 }
];
const FIN = [{ id: 'f1', type: 'expense', amount: 300, category: 'Materials', jobId: 'j3', date: '2026-03-05', business: 'plumbing', description: 'Pipes' },
  { id: 'f2', type: 'expense', amount: 50, category: 'Food', jobId: 'j1', date: '2026-03-05', business: 'plumbing', description: 'Lunch' }];
const CREW = [{ id: 'cr1', type: 'worker', name: 'Moshe', role: 'Helper' }, { id: 'cr2', type: 'contractor', name: 'Sparky', role: 'Electrician' }];
function seed(lang, mode) {
  return { 'tl:lang': JSON.stringify(lang), 'tl:mode': mode, 'tl:profiles': JSON.stringify([{ name: 'Dana', niche: 'Plumbing', palette: 'navy', lines: LINES }]),
    'tl:profile': JSON.stringify({ name: 'Dana', niche: 'Plumbing', palette: 'navy', lines: LINES }),
    'tl:u:dana:jobs': JSON.stringify(JOBS), 'tl:u:dana:finances': JSON.stringify(FIN), 'tl:u:dana:crew': JSON.stringify(CREW),
    'tl:u:dana:snapshots': JSON.stringify([{ at: '2026-03-09T10:00:00Z', jobs: JOBS, finances: [], portfolio: [], notes: [], crew: [] }]) };
}

test('every view shows no English in Russian and Arabic (and Hebrew)', async () => {
  const report = [];
  for (const lang of ['ru', 'ar', 'he']) {
    for (const mode of ['pro', 'simple']) {
      const { page, ctx } = await app.open({ seed: seed(lang, mode) });
      const look = async (where) => {
        await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
        for (const s of await untranslated(page)) report.push(`${lang}/${mode}/${where}: ${s}`);
      };
      await look('jobs list');
      if (mode === 'pro') { await page.click('[data-jv="board"]'); await look('board'); }
      await page.click('[data-jv="calendar"]'); await look('calendar');
      await page.click('[data-jv="list"]');
      await page.fill('#search', 'client');
      await page.waitForFunction(() => document.getElementById('searchCount').textContent !== '');
      await look('search');
      await page.fill('#search', '');
      await page.click('#addJob'); await page.click('#jf-more summary'); await look('new job form');
      for (const k of ['hourly', 'contract']) { await page.click(`.kind[data-kind="${k}"]`); await look('form ' + k); }
      await page.click('#jf-save'); await look('toast: no client');
      // The kind was changed, so Esc asks once more before the form goes; the second comes at once, as the
      // question holds only a few seconds, and the toast that asked is still up to be read.
      await page.keyboard.press('Escape'); await page.keyboard.press('Escape'); await look('toast: not saved');
      await page.click('.job[data-id="j3"] .btn.mini:not([title])'); await look('edit form');
      await page.click('#jf-delete'); await look('armed delete');
      await page.keyboard.press('Escape');
      await page.click('#btnSettings'); await look('settings');
      await page.click('#setRestore'); await look('restore list'); await page.keyboard.press('Escape');
      await page.click('#setReset'); await look('reset box');
      await page.click('#resetAllGo'); await look('toast: type yes');
      await page.keyboard.press('Escape');
      if (mode === 'pro') {
        await page.click('#setDelete'); await look('delete box'); await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await page.click('#badge'); await look('edit profile'); await page.keyboard.press('Escape');
        await page.click('.mode-pro #modeSwitch [data-mode="simple"]'); await look('toast: mode');
      } else {
        await page.keyboard.press('Escape');
        await page.click('#modeSwitch [data-mode="pro"]'); await look('toast: mode');
      }
      await page.evaluate(() => duplicateJob('j4')); await look('toast: duplicate');
      await page.evaluate(() => TL.switchProfile());
      await page.waitForSelector('#profileScreen:not([hidden])');
      await look('profile screen');
      await ctx.close();
    }
  }
  assert.deepStrictEqual(report, []);
});

test('language cycle sets dir, lang and the stored choice, on the profile screen and in the app', async () => {
  const { page, ctx } = await app.open();
  const seen = [];
  for (let i = 0; i < 4; i++) {
    await page.click('#psLang');
    const s = await L.stored(page);
    seen.push([await page.getAttribute('html', 'lang'), await page.getAttribute('html', 'dir'), s.lang, await page.textContent('#psLang')]);
  }
  assert.deepStrictEqual(seen, [['he', 'rtl', 'he', '🌐 עברית'], ['ru', 'ltr', 'ru', '🌐 Русский'], ['ar', 'rtl', 'ar', '🌐 العربية'], ['en', 'ltr', 'en', '🌐 English']]);
  await L.createProfile(page, 'Lang');
  const labels = [];
  for (let i = 0; i < 4; i++) {
    await page.click('#btnLang');
    labels.push([await page.textContent('#langLabel'), await page.textContent('[data-view="jobs"] .tl')]);
  }
  assert.deepStrictEqual(labels, [['🌐 עב', 'עבודות'], ['🌐 RU', 'Заказы'], ['🌐 عر', 'الأعمال'], ['🌐 EN', 'Jobs']]);
  await page.click('#btnLang');
  await page.reload(); await L.ready(page);
  assert.deepStrictEqual([await page.getAttribute('html', 'lang'), await page.getAttribute('html', 'dir')], ['he', 'rtl']);
  await ctx.close();
});

test('display layer: translates loose English, restores it on the way back, leaves names alone', async () => {
  const { page, ctx } = await app.open({ seed: seed('en', 'pro') });
  await page.evaluate(() => {
    const d = document.createElement('div');
    d.id = 'loose';
    d.innerHTML = '<span id="a">Money</span><input id="b" placeholder="Settings" title="Cancel"><span id="c">✅ DONE</span><span id="d">Income — Pipes</span><span id="e" data-noi18n>Money</span>';
    document.getElementById('views').appendChild(d);
  });
  const read = () => page.evaluate(() => [a.textContent, b.placeholder, b.title, c.textContent, d.textContent, e.textContent]);
  await page.click('#btnLang');
  assert.deepStrictEqual(await read(), ['כסף', 'הגדרות', 'ביטול', '✅ הושלמו', 'הכנסה — Pipes', 'Money']);
  await page.click('#btnLang');
  assert.deepStrictEqual(await read(), ['Деньги', 'Настройки', 'Отмена', '✅ ГОТОВО', 'Доход — Pipes', 'Money']);
  await page.click('#btnLang'); await page.click('#btnLang');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  assert.deepStrictEqual(await read(), ['Money', 'Settings', 'Cancel', '✅ DONE', 'Income — Pipes', 'Money']);
  // client named like a dictionary word stays as typed in every language
  await page.click('#btnLang');
  assert.strictEqual(await page.textContent('.job[data-id="j1"] h3'), 'Done');
  assert.strictEqual(await page.evaluate(() => t('no_such_key')), 'no_such_key');
  await ctx.close();
});

test('dates follow the language; Arabic keeps Latin digits', async () => {
  const rows = [];
  for (const lang of ['en', 'he', 'ru', 'ar']) {
    const { page, ctx } = await app.open({ seed: seed(lang, 'pro') });
    rows.push([lang, (await page.textContent('.job[data-id="j1"] .dates')).split(' · ')[0], await page.evaluate(() => new Date(Date.UTC(2026, 2, 2, 12)).toLocaleDateString())]);
    await ctx.close();
  }
  for (const [lang, card, plain] of rows) {
    assert.ok(!/[٠-٩]/.test(card + plain), lang + ' has Latin digits: ' + card + ' / ' + plain);
  }
  assert.strictEqual(rows[0][1], '2 Mar → 4 Mar');
  assert.strictEqual(rows[0][2], '02/03/2026');
  assert.match(rows[2][1], /^2 мар\.? → 4 мар\.?$/);
  assert.match(rows[3][1], /^2 .+ ← 4 .+$/);
});

test('Home, Money, the expense dialog, Crew, Portfolio and Notes show no English in Russian, Arabic and Hebrew', async () => {
  const jobs = JOBS.concat([{ id: 'j5', createdAt: '2026-03-09T09:00:00Z', business: 'general', client: 'Waiting', jobType: 'daily', status: 'Done', amount: 700, doneAt: '2026-03-01T10:00:00Z', startDate: '2026-03-10', address: '1 Main St', phone: '050-9' }]);
  const fin = FIN.concat([{ id: 'f3', type: 'income', amount: 800, jobId: 'j1', date: '2026-03-04', business: 'plumbing', description: 'Checkout — Done' },
    { id: 'f4', type: 'expense', amount: 40, category: 'Travel', date: '2026-03-06', business: 'general', description: '' },
    { id: 'f5', type: 'income', amount: 200, category: 'Job', jobId: 'j3', date: '2026-03-06', business: 'plumbing', description: 'Deposit — Contract client' }]);
  const extra = { 'tl:u:dana:jobs': JSON.stringify(jobs), 'tl:u:dana:finances': JSON.stringify(fin),
    'tl:u:dana:portfolio': JSON.stringify([{ id: 'p1', business: 'plumbing', title: 'Sink', description: 'Shiny', tags: ['kitchen'], link: 'https://example.com/a', createdAt: '2026-03-01T00:00:00Z' }]),
    'tl:u:dana:notes': JSON.stringify([{ id: 'n1', text: 'Buy tape', createdAt: '2026-03-01T10:00:00Z', editedAt: '2026-03-02T10:00:00Z' }]),
    'tl:u:dana:favitems': JSON.stringify([{ category: 'Gas', amount: 60, desc: '' }]) };
  const report = [];
  for (const lang of ['ru', 'ar', 'he']) {
    const { page, ctx } = await app.open({ seed: Object.assign(seed(lang, 'pro'), extra) });
    const look = async (where) => {
      await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
      for (const s of await untranslated(page)) report.push(`${lang}/${where}: ${s}`);
    };
    await page.click('[data-view="dashboard"]'); await look('home');
    await page.click('#recentClients .linkish >> nth=0'); await look('client summary'); await page.keyboard.press('Escape');
    await page.click('[data-view="finances"]'); await page.click('#moneyNew'); await look('money form');
    await page.selectOption('#mf-type', 'expense'); await page.click('#chart12'); await look('money expense form, year');
    await page.click('#mf-save'); await look('toast: amount');
    await page.click('.receipt[data-id="f4"] .del'); await look('armed');
    await page.click('.receipt[data-id="f4"] .del'); await look('toast: deleted');
    await page.click('[data-view="jobs"]'); await look('cards');
    await page.click('.job[data-id="j5"] .checkout'); await page.click('#xCats [data-cat="Workers"]'); await look('checkout dialog');
    await page.click('#x-add'); await look('toast: cost'); await page.click('#x-fav'); await look('toast: fav');
    await page.click('#x-close'); await look('toast: closed');
    await page.waitForSelector('#m-portpop'); await look('portfolio prompt'); await page.click('#pp-skip');
    await page.click('[data-view="crew"]'); await page.click('#addCrew'); await look('crew form');
    await page.click('#cf-save'); await look('toast: name');
    await page.click('[data-view="portfolio"]'); await page.click('#addPiece'); await look('portfolio form');
    await page.click('#pf-save'); await look('toast: title');
    await page.click('[data-view="notes"]'); await page.click('#addNote'); await look('note form');
    await page.click('#nf-save'); await look('toast: note');
    await ctx.close();
  }
  assert.deepStrictEqual(report, []);
});

test('counted texts take the plural form of their language for 0, 1, 2, 5 and 21', async () => {
  const N = [0, 1, 2, 5, 21];
  const want = {
    en: { jobs: ['0 jobs', '1 job', '2 jobs', '5 jobs', '21 jobs'], days: ['0 days', '1 day', '2 days', '5 days', '21 days'] },
    he: { jobs: ['0 עבודות', 'עבודה אחת', 'שתי עבודות', '5 עבודות', '21 עבודות'], days: ['0 ימים', 'יום אחד', 'יומיים', '5 ימים', '21 ימים'] },
    ru: { jobs: ['0 заказов', '1 заказ', '2 заказа', '5 заказов', '21 заказ'], days: ['0 дней', '1 день', '2 дня', '5 дней', '21 день'] },
    ar: { jobs: ['لا أعمال', 'عمل واحد', 'عملان', '5 أعمال', '21 عملًا'], days: ['0 أيام', 'يوم واحد', 'يومان', '5 أيام', '21 يومًا'] }
  };
  const { page, ctx } = await app.open({ seed: seed('en', 'pro') });
  for (const lang of Object.keys(want)) {
    await page.evaluate((l) => TL.switchLanguage(l), lang);
    const got = await page.evaluate((n) => ({ jobs: n.map((x) => TL.plural('jobs', x)), days: n.map((x) => TL.plural('days', x)) }), N);
    assert.deepStrictEqual(got, want[lang], lang);
  }
  // On screen: the week card and the route in Russian, as the editor saw them.
  await page.evaluate(() => TL.switchLanguage('ru'));
  await page.evaluate(() => {
    const done = (id) => ({ id, client: id, status: 'Done', checkedOut: true, closedAt: new Date().toISOString(), createdAt: '2026-03-01T00:00:00Z', amount: 10 });
    TL.state.jobs = [done('a'), done('b'), { id: 'c', client: 'c', status: 'Scheduled', startDate: '2026-03-10', address: 'A 1' }, { id: 'd', client: 'd', status: 'Scheduled', startDate: '2026-03-10', address: 'B 2' }].map(TL.normJob);
    renderAll();
  });
  await page.click('[data-view="dashboard"]');
  assert.match(await page.textContent('#weekCard'), /✅ 2 заказа выполнено/);
  assert.match(await page.textContent('#todayRoute'), /2 остановки/);
  await ctx.close();
});

test('right to left: the board and calendar arrows point the way they move, the quote page goes back to the right', async () => {
  for (const [lang, back, fwd] of [['en', '◀', '▶'], ['he', '▶', '◀'], ['ar', '▶', '◀']]) {
    const { page, ctx } = await app.open({ seed: seed(lang, 'pro') });
    await page.click('[data-jv="board"]');
    const step = (s) => page.textContent(`.bcard[data-id="j3"] [data-step="${s}"]`);
    assert.deepStrictEqual([await step(-1), await step(1)], [back, fwd], lang + ' board');
    // One step back from Scheduled lands in Quoted, whichever way the arrow points.
    await page.click('.bcard[data-id="j3"] [data-step="-1"]');
    assert.strictEqual(await page.locator('.col[data-st="Quoted"] .bcard[data-id="j3"]').count(), 1, lang + ' moved back');
    await page.click('[data-jv="calendar"]');
    assert.deepStrictEqual([await page.textContent('#calPrev'), await page.textContent('#calNext')], [back, fwd], lang + ' calendar');
    await page.evaluate(() => { openTools('j4', 'paper'); });
    await page.click('#papOpen');
    assert.strictEqual((await page.textContent('#papBack'))[0], lang === 'en' ? '←' : '→', lang + ' back');
    await ctx.close();
  }
});
