// How the learning page reads: every text keeps its contrast in the dark and the light view, and counted texts
// take the plural form of their number in each language.
const test = require('node:test');
const assert = require('node:assert');
const { openPage, presentTrades } = require('./launch.js');
const { lowContrast } = require('./contrast.js');

let s;
test.before(async () => { s = await openPage(); });
test.after(async () => { if (s) await s.close(); });

async function colours(light) {
  const { page } = s;
  await page.click('#aaBtn');
  await page.getByRole('dialog').getByRole('button', { name: light ? '☀ Light' : '🌙 Dark' }).click();
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.evaluate(() => document.documentElement.classList.contains('hb-light')), light);
}
const low = () => s.page.evaluate(`(${lowContrast})(4.5)`);

// Trades whose screens hold every kind of panel: layers and the tile table, plain steps, the rope picture, no layers.
const SCREENS = ['tiling', 'painting', 'rope', 'plumbing'];

test('every text on the home and trade screens keeps a contrast of 4.5:1 in both views', async () => {
  await s.load();
  const { page } = s;
  const trades = presentTrades().filter((t) => SCREENS.includes(t.id));
  assert.ok(trades.length, 'the catalogue has those trades');
  for (const light of [false, true]) {
    await colours(light);
    const view = light ? 'light' : 'dark';
    await page.click('header [data-act=home]');
    assert.deepStrictEqual(await low(), [], `${view} home`);
    for (const t of trades) {
      await page.click('header [data-act=home]');
      await page.click(`#app [data-act=trade][data-id=${t.id}]`);
      assert.deepStrictEqual(await low(), [], `${view} ${t.id}`);
    }
    // a ticked step, a picked and a checked quiz, a ticked tool: the marked states read too
    await page.click('header [data-act=home]');
    await page.click('#app [data-act=trade][data-id=tiling]');
    await page.locator('#app .step').first().click();
    await page.locator('#app [data-act=bringTog]').first().click();
    await page.locator('#app .quiz .q').first().locator('button.opt').first().click();
    assert.deepStrictEqual(await low(), [], `${view} picked`);
    for (const q of await page.locator('#app .quiz .q').all()) await q.locator('button.opt').last().click();
    await page.click('#app [data-act=checkQuiz]');
    assert.deepStrictEqual(await low(), [], `${view} checked`);
    await page.click('#app [data-act=retryQuiz]');
  }
  await colours(false);
});

// [count, en, he, ru, ar]: 3 is on the cards as well
const METHODS = [
  [0, '0 methods', '0 שיטות', '0 методов', 'لا طرق'],
  [1, '1 method', 'שיטה אחת', '1 метод', 'طريقة واحدة'],
  [2, '2 methods', 'שתי שיטות', '2 метода', 'طريقتان'],
  [3, '3 methods', '3 שיטות', '3 метода', '3 طرق'],
  [5, '5 methods', '5 שיטות', '5 методов', '5 طرق'],
  [21, '21 methods', '21 שיטות', '21 метод', '21 طريقةً'],
];
const LANGS = ['en', 'he', 'ru', 'ar'];
const form = (n, lang) => METHODS.find((r) => r[0] === n)[1 + LANGS.indexOf(lang)];

test('method counts: the plural form of 0, 1, 2, 5 and 21 in each language, and on every trade card', async () => {
  await s.load();
  const { page } = s;
  const trades = presentTrades();
  for (const lang of LANGS) {
    while (await page.evaluate(() => document.documentElement.lang) !== lang) await page.click('#langBtn');
    const counts = [0, 1, 2, 5, 21];
    assert.deepStrictEqual(await page.evaluate((ns) => ns.map((n) => TN('methods', n)), counts), counts.map((n) => form(n, lang)), lang);
    const cards = await page.$$eval('#app .tc[data-id]', (t) => t.map((e) => [e.getAttribute('data-id'), e.querySelector('.tag').textContent]));
    assert.strictEqual(cards.length, trades.length);
    assert.deepStrictEqual(cards, cards.map(([id]) => [id, form(trades.find((t) => t.id === id).methods.length, lang)]), lang);
  }
  await page.click('#langBtn');
});
