// Languages: start-up choice, cycling and its stored choice, fallbacks, the Arabic layer; storage that fails.
const test = require('node:test');
const assert = require('node:assert');
const { openPage, stored } = require('./launch.js');

test('language cycling: en → he → ru → ar → en, direction, labels and the stored choice', async () => {
  const s = await openPage();
  const { page } = s;
  try {
    const state = () => page.evaluate(() => [document.documentElement.lang, document.documentElement.dir, document.getElementById('langBtn').textContent, document.title]);
    assert.deepStrictEqual(await state(), ['en', 'ltr', '🌐 EN', 'Skillwick — learn the trade']);
    const want = [['he', 'rtl', '🌐 עב', 'מקצועות'], ['ru', 'ltr', '🌐 RU', 'Ремёсла'], ['ar', 'rtl', '🌐 عر', 'الحِرف'], ['en', 'ltr', '🌐 EN', 'Trades']];
    for (const [l, dir, label, heading] of want) {
      await page.click('#langBtn');
      const [gotL, gotDir, gotLabel, title] = await state();
      assert.deepStrictEqual([gotL, gotDir, gotLabel], [l, dir, label]);
      assert.ok(title.length > 0 && (l === 'en') === (title === 'Skillwick — learn the trade'), title);
      assert.strictEqual(await page.locator('#app h2').last().innerText(), heading);
      assert.strictEqual(await stored(page, 'lang'), l);
    }
    // the name begins with the shown language, then the word for language in all four
    assert.strictEqual(await page.getAttribute('#langBtn', 'aria-label'), 'EN · Language · שפה · Язык · اللغة');
    // the choice survives a reload
    await page.click('#langBtn');
    await page.click('#langBtn');
    await page.reload();
    await page.waitForSelector('#levelCard');
    assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'ru');
    assert.match(await page.locator('#levelCard').innerText(), /Ваш уровень/);
    // Russian catalogue texts of the first trades come from the dictionary
    assert.match(await page.locator('#app [data-act=trade][data-id=tiling]').innerText(), /Укладка керамической плитки/);
  } finally { await s.close(); }
});

test('text lookup falls back per language; unknown interface keys show the key', async () => {
  const s = await openPage();
  const { page } = s;
  try {
    const look = () => page.evaluate(() => [L({ en: 'Try again' }), L({ en: 'No such text anywhere' }), T('noSuchKey'), L('plain'), L(7)]);
    assert.deepStrictEqual(await look(), ['Try again', 'No such text anywhere', 'noSuchKey', 'plain', 7]);
    await page.click('#langBtn');
    assert.deepStrictEqual(await look(), ['Try again', 'No such text anywhere', 'noSuchKey', 'plain', 7]);
    await page.click('#langBtn');
    assert.deepStrictEqual(await look(), ['Попробовать снова', 'No such text anywhere', 'noSuchKey', 'plain', 7]);
    await page.click('#langBtn');
    assert.deepStrictEqual(await look(), ['حاول مرة أخرى', 'No such text anywhere', 'noSuchKey', 'plain', 7]);
  } finally { await s.close(); }
});

test('browser language at first visit: Hebrew opens right to left, Russian opens in English', async () => {
  for (const [locale, lang, dir, heading] of [['he-IL', 'he', 'rtl', 'מקצועות'], ['ru-RU', 'en', 'ltr', 'Trades'], ['ar-EG', 'en', 'ltr', 'Trades']]) {
    const s = await openPage({ locale });
    try {
      assert.deepStrictEqual(await s.page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), [lang, dir], locale);
      assert.strictEqual(await s.page.locator('#app h2').last().innerText(), heading);
    } finally { await s.close(); }
  }
});

test('Arabic layer: whole texts, number and rest, untouched texts and skipped places', async () => {
  const s = await openPage({ preset: { 'skillwick:lang': '"ar"' } });
  const { page } = s;
  try {
    await page.evaluate(() => {
      const box = document.createElement('div');
      box.id = 'probe';
      box.innerHTML = '<p id="a">  Practice test  </p><p id="b">12 Practice test</p><p id="c">12 Nothing known</p><p id="d">١٢ اختبار</p>' +
        '<p id="e" data-noar>Practice test</p><code id="f">Practice test</code><p id="g" title="Certificate">x</p><p id="h">12Practice test</p>';
      document.getElementById('app').appendChild(box);
    });
    await page.waitForFunction(() => document.getElementById('b').textContent !== '12 Practice test');
    const got = await page.evaluate(() => Object.fromEntries(['a', 'b', 'c', 'd', 'e', 'f', 'h'].map((id) => [id, document.getElementById(id).textContent]).concat([['g', document.getElementById('g').title]])));
    assert.deepStrictEqual(got, {
      a: '  اختبار تدريبي  ', b: '12 اختبار تدريبي', c: '12 Nothing known', d: '١٢ اختبار',
      e: 'Practice test', f: 'Practice test', g: 'شهادة', h: '12Practice test'
    });
    // switching away from Arabic leaves new English text alone
    await page.click('#langBtn');
    await page.evaluate(() => { const p = document.createElement('p'); p.id = 'i'; p.textContent = '3 Practice test'; document.getElementById('app').appendChild(p); });
    await page.waitForTimeout(100);
    assert.strictEqual(await page.locator('#i').textContent(), '3 Practice test');
    assert.strictEqual(await page.evaluate(() => typeof ARDOM.walk), 'function');
  } finally { await s.close(); }
});

test('storage blocked or full: the visit goes on from memory, without any error', async () => {
  for (const mode of ['blocked', 'full']) {
    const s = await openPage({ storage: mode });
    const { page } = s;
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    try {
      await page.click('#app [data-act=trade][data-id=tiling]');
      await page.locator('#app .step').first().click();
      assert.strictEqual(await page.locator('#app .step.done').count(), 1, mode);
      await page.click('#langBtn');
      assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'he');
      await page.click('header [data-act=home]');
      assert.match(await page.locator('#levelCard').innerText(), /1 מתוך/);
      await page.reload();
      await page.waitForSelector('#levelCard');
      assert.match(await page.locator('#levelCard').innerText(), /Skillwick · 0%/, mode + ': nothing kept after reload');
      assert.deepStrictEqual(errors, []);
      assert.deepStrictEqual(await page.evaluate(() => window.__alerts), []);
    } finally { await s.close(); }
  }
});
