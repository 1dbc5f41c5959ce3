// The materials estimator per trade (defaults, edited inputs, hidden rows, cost, copy text, the expense and its
// refusals) and the calculator's key sequences, on the panel at the side of the screen.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const { siteJob: job } = L;
// The clipboard is replaced so the copied text can be read; the old copy command is refused.
const CLIP = () => {
  window.__copied = [];
  document.execCommand = () => false;
  Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: (t) => (window.__copied.push(t), Promise.resolve()) } });
};
const rows = (page) => page.locator('#estRows .estrow').evaluateAll((rs) => rs.filter((r) => !r.hidden).map((r) => r.querySelector('.estname').textContent + ': ' + r.querySelector('.estqty').textContent));
const field = (page, id) => page.locator(`#estInputs [data-in="${id}"]`);
const price = (page, row) => page.locator(`#estRows [data-row="${row}"] .estprice`);

test('each trade: defaults, edited inputs as typed, rows with no finite quantity above 0 hidden, negatives as 0', async () => {
  const { page, ctx } = await app.open({ seed: L.jobsSeed([]) });
  await page.click('#btnEst');
  assert.strictEqual(await page.textContent('#m-est h2'), '🧱 Materials estimator');
  assert.deepStrictEqual(await page.locator('#estTrades button').allTextContents(), ['🧱 Tiling', '🎨 Painting', '🧰 Drywall', '🪵 Flooring']);
  const CASES = [
    { trade: 'tiling', set: {}, want: ['Tiles: 62 pcs', 'Adhesive: 100 kg', 'Grout: 3.2 kg'] },
    { trade: 'tiling', set: { perbox: '8' }, want: ['Tiles: 62 pcs', 'Boxes: 8 boxes', 'Adhesive: 100 kg', 'Grout: 3.2 kg'] },
    { trade: 'tiling', set: { perbox: '62' }, want: ['Tiles: 62 pcs', 'Boxes: 1 box', 'Adhesive: 100 kg', 'Grout: 3.2 kg'] },
    { trade: 'tiling', set: { area: '0.1', glue: '3', perbox: '0' }, want: ['Tiles: 1 pcs', 'Adhesive: 0.3 kg', 'Grout: 0.1 kg'] },
    // a tile side of 0 would divide by zero: the grout row goes, nothing shows infinity
    { trade: 'tiling', set: { area: '20', glue: '5', tw: '0' }, want: ['Tiles: 220,000 pcs', 'Adhesive: 100 kg'] },
    { trade: 'tiling', set: { tw: '60', area: '-20' }, want: [] },
    { trade: 'tiling', set: { area: '' }, want: [] },
    { trade: 'painting', set: {}, want: ['Paint: 8.5 litres'] },
    { trade: 'painting', set: { wall: '4', coats: '1', cover: '0', waste: '0' }, want: ['Paint: 40 litres'] },
    { trade: 'painting', set: { wall: '1', cover: '10' }, want: ['Paint: 0.5 litres'] },
    { trade: 'drywall', set: {}, want: ['Boards: 12 pcs', 'Screws (about): 480 pcs'] },
    { trade: 'drywall', set: { wall: '28.8' }, want: ['Boards: 11 pcs', 'Screws (about): 440 pcs'] },
    { trade: 'drywall', set: { len: '3.6' }, want: ['Boards: 11 pcs', 'Screws (about): 440 pcs', 'Studs: 10 pcs', 'Track: 7.2 m'] },
    { trade: 'flooring', set: {}, want: ['Packs of flooring: 10 packs', 'Underlay rolls: 3 rolls'] },
    { trade: 'flooring', set: { per: '6' }, want: ['Packs of flooring: 10 packs', 'Underlay rolls: 3 rolls', 'Skirting: 6.3 m', 'Spacers (about): 15 pcs'] },
    { trade: 'flooring', set: { area: '2.2', waste: '0', roll: '0.5' }, want: ['Packs of flooring: 1 pack', 'Underlay rolls: 3 rolls', 'Skirting: 6.3 m', 'Spacers (about): 15 pcs'] }
  ];
  for (const c of CASES) {
    await page.click(`#estTrades [data-trade="${c.trade}"]`);
    for (const [id, v] of Object.entries(c.set)) {
      await field(page, id).fill(v);
      assert.strictEqual(await page.evaluate(() => document.activeElement.dataset.in), id, 'the caret stays in the field typed in');
    }
    assert.deepStrictEqual(await rows(page), c.want, c.trade + ' ' + JSON.stringify(c.set));
  }
  // typed values stay with their trade
  await page.click('#estTrades [data-trade="drywall"]');
  assert.deepStrictEqual([await field(page, 'wall').inputValue(), await field(page, 'len').inputValue()], ['28.8', '3.6']);
  assert.strictEqual(await page.getAttribute('#estTrades [data-trade="drywall"]', 'aria-pressed'), 'true');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('cost on every key, prices cleared with the trade, the copy text, and the expense with its refusals', async () => {
  const jobs = [job({ id: 'a', client: 'Avi', business: 'general' }), job({ id: 'b', client: '' }), job({ id: 'done', client: 'Old', status: 'Done' })];
  const { page, ctx } = await app.open({ seed: L.jobsSeed(jobs), init: CLIP });
  await page.click('#btnEst');
  assert.deepStrictEqual(await page.locator('#estJob option').allTextContents(), ['— choose a job —', 'Avi', '—'], 'jobs not Done');
  assert.strictEqual(await page.textContent('#estCost'), '₪0');
  await price(page, 'tiles').fill('2.5');
  assert.strictEqual(await page.textContent('#estCost'), '₪155');
  await price(page, 'glue').fill('1.2');
  await price(page, 'grout').fill('-9');
  assert.strictEqual(await page.textContent('#estCost'), '₪275', 'a negative price counts 0');
  await field(page, 'area').fill('10');
  assert.strictEqual(await page.textContent('#estCost'), '₪138', 'measures change the cost too: 31 × 2.5 + 50 × 1.2');
  await field(page, 'area').fill('20');

  await page.click('#estCopy');
  assert.strictEqual(await L.toastText(page), 'List copied.');
  assert.deepStrictEqual(await page.evaluate(() => window.__copied), ['Tiling:\n• Tiles: 62 pcs\n• Adhesive: 100 kg\n• Grout: 3.2 kg']);

  await page.click('#estAdd');
  assert.strictEqual(await L.toastText(page), 'Choose a job first.');
  await page.selectOption('#estJob', 'a');
  await page.click('#estAdd');
  assert.strictEqual(await L.toastText(page), '🧱 Materials expense added. ₪275');
  const f = (await L.stored(page))['u:dana:finances'][0];
  assert.deepStrictEqual([f.type, f.amount, f.category, f.jobId, f.business, f.date, f.description],
    ['expense', 275, 'Materials', 'a', 'general', '2026-03-10', 'Tiling — Materials estimator — Avi']);

  // only the grout has a price, then its tile side goes to 0: nothing to book, never an infinite expense
  await page.click('#estTrades [data-trade="painting"]');
  await page.click('#estTrades [data-trade="tiling"]');
  assert.deepStrictEqual(await page.locator('#estRows .estprice').evaluateAll((fs) => fs.map((x) => x.value)), ['', '', '', ''], 'prices cleared with the trade');
  await price(page, 'grout').fill('30');
  await field(page, 'th').fill('0');
  assert.strictEqual(await page.textContent('#estCost'), '₪0');
  await page.selectOption('#estJob', 'b');
  await page.click('#estAdd');
  assert.strictEqual(await L.toastText(page), 'Type at least one price.');
  assert.strictEqual((await L.stored(page))['u:dana:finances'].length, 1);
  await field(page, 'th').fill('60');
  await page.click('#estAdd');
  assert.strictEqual((await L.stored(page))['u:dana:finances'][0].description, 'Tiling — Materials estimator — job');
  assert.strictEqual((await L.stored(page))['u:dana:finances'][0].amount, 96, 'round(3.2 × 30)');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the calculator: key sequences, precedence, refusals, Error, results that read back in; the panel opens, closes and changes sides', async () => {
  const { page, ctx } = await app.open({ seed: L.jobsSeed([]), view: 'home' });
  await page.click('#calcTab');
  assert.strictEqual(await page.isVisible('#calcPanel'), true);
  const press = async (keys) => { await page.click('#calcPanel [data-key="C"]'); for (const k of keys) await page.click(`#calcPanel [data-key="${k}"]`); return page.textContent('#calcScreen'); };
  const nines = Array(15).fill('9');
  const CASES = [
    [[], '0'], [['7', '/', '='], '7'], [['1', '/', '0', '='], 'Error'], [['1', '/', '0', '=', '7'], '7'],
    [['0', '.', '1', '+', '0', '.', '2', '='], '0.3'], [['2', '+', '3', '*', '4', '='], '14'], [['8', '-', '2', '/', '4', '='], '7.5'],
    [['.', '.', '5'], '0.5'], [['1', '.', '2', '.', '3'], '1.23'], [['5', '+', '*', '2', '='], '10'], [['*', '/', '+'], '0'],
    [['-', '3', '*', '2', '='], '-6'], [['-', '*'], '-'], [['5', '0', '%'], '0.5'], [['2', '0', '0', '+', '5', '0', '%'], '2.5'],
    [['1', '2', '3', '⌫'], '12'], [['9', '=', '5'], '5'], [['9', '=', '+', '1', '='], '10'], [['1', '/', '3', '='], '0.333333'],
    [['8', '/', '2', '*'], '8÷2×'], [['2', '/', '3', '*', '3', '='], '2'],
    [[...nines, '*', ...nines, '*', ...nines, '='], '999999999999999000000000000000000000000000000'],
    [[...nines, '*', ...nines, '*', ...nines, '=', '*', '1', '='], '999999999999999000000000000000000000000000000']
  ];
  for (const [keys, want] of CASES) {
    const shown = await press(keys);
    if (want.length > 30) assert.match(shown, /^\d{40,}$/, keys.join(' ') + ': digits only, no exponent');
    else assert.strictEqual(shown, want, keys.join(' '));
  }
  await page.click('#calcTab');
  assert.strictEqual(await page.isVisible('#calcPanel'), false, 'the tab toggles');
  await page.click('#calcTab');
  await page.click('#firstRun h3');
  assert.strictEqual(await page.isVisible('#calcPanel'), false, 'a tap outside closes');
  await page.click('#calcTab');
  await page.keyboard.type('12*3');
  await page.keyboard.press('Enter');
  assert.strictEqual(await page.textContent('#calcScreen'), '36', 'keys work while it is open');
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.isVisible('#calcPanel'), false);
  await page.click('#calcTab');
  await page.click('#calcEst');
  assert.deepStrictEqual([await page.isVisible('#calcPanel'), await page.isVisible('#m-est')], [false, true]);
  await page.keyboard.press('Escape');
  const side = () => page.locator('#calcTab').evaluate((e) => e.getBoundingClientRect().left < innerWidth / 2 ? 'left' : 'right');
  assert.strictEqual(await side(), 'right');
  await page.click('#btnLang');
  assert.strictEqual(await side(), 'left', 'right to left moves it to the other side');
  await page.click('#modeSwitch [data-mode="simple"]');
  assert.strictEqual(await page.isVisible('#calcTab'), false, 'Simple mode hides the calculator');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
