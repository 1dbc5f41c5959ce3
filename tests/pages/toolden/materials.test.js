// Materials: the job's list (add, tick, delete, items left), the WhatsApp text, the shopping list over open jobs,
// the Simple mode and the views in Russian, Arabic and Hebrew with markup typed into item names.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const MARKUP = '<img src=x onerror="window.__pwned=1">';
const { jobsSeed: seed, siteJob: job, storedJob } = L;
const mat = (id, n, q = '', done = false) => ({ id, n, q, done });
const listButton = (page, id) => page.locator(`.job[data-id="${id}"] .matbtn`);
// window.open is replaced so that nothing leaves the page; the calls are kept.
const STUB = () => { window.__opened = []; window.open = (...a) => { window.__opened.push(a); return null; }; };
const opened = (page) => page.evaluate(() => window.__opened);
const WA = 'https://wa.me/?text=';

const { untranslated } = L;

test('a job\'s list: adding by button or Enter, cuts, empty names, ticking, deleting, the count left; hidden in Simple mode', async () => {
  const jobs = [job({ id: 'j1', client: 'Avi' }), job({ id: 'j2', client: 'Beni', mats: [mat('m1', 'Grout'), mat('m2', 'Tape', '', true)] }),
    job({ id: 'j3', client: 'Chen', mats: [mat('m3', 'Sand', '', true)] })];
  const { page, ctx } = await app.open({ seed: seed(jobs) });
  assert.deepStrictEqual(await page.locator('.job .matbtn').allTextContents(), ['🛒 List', '🛒 List · 1', '🛒 List · 0']);
  await listButton(page, 'j1').click();
  assert.strictEqual(await page.getAttribute('#toolPane', 'data-tab'), 'materials');
  assert.strictEqual(await page.textContent('#m-tools .tooltabs .on'), '🛒 Materials');
  assert.strictEqual(await page.textContent('#matLeft'), 'No materials yet. Add what you need to buy for this job.');
  assert.deepStrictEqual([await page.getAttribute('#matName', 'placeholder'), await page.getAttribute('#matQty', 'placeholder'), await page.textContent('#matAdd')],
    ['Item, e.g. tile glue', 'Qty', '＋']);
  assert.strictEqual(await page.isDisabled('#matSend'), true, 'nothing to send yet');
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);

  // an empty or blank name only focuses the name field, by button or by Enter in the quantity
  for (const [how, name] of [['button', ''], ['Enter', '   ']]) {
    await page.fill('#matName', name);
    await page.fill('#matQty', '3');
    if (how === 'button') await page.click('#matAdd'); else await page.press('#matQty', 'Enter');
    assert.strictEqual(await focused(), 'matName', how);
    assert.strictEqual(await page.inputValue('#matQty'), '3', how + ': the quantity stays');
    assert.strictEqual((await storedJob(page, 'j1')).mats, undefined, how);
  }

  const adds = [
    { how: 'Enter in Qty', name: 'Tile glue', qty: '3 bags', n: 'Tile glue', q: '3 bags' },
    { how: 'Enter in Item', name: '  ' + 'x'.repeat(100), qty: 'y'.repeat(30), n: 'x'.repeat(80), q: 'y'.repeat(20) },
    { how: 'button', name: 'Screws', qty: '', n: 'Screws', q: '' },
    // an emoji at the edge is kept whole, not split into half a character
    { how: 'button', name: 'z'.repeat(79) + '🧱🧱', qty: '1'.repeat(19) + '🧱', n: 'z'.repeat(79) + '🧱', q: '1'.repeat(19) + '🧱' }
  ];
  for (const a of adds) {
    await page.fill('#matName', a.name);
    await page.fill('#matQty', a.qty);
    if (a.how === 'button') await page.click('#matAdd');
    else await page.press(a.how === 'Enter in Qty' ? '#matQty' : '#matName', 'Enter');
    assert.strictEqual(await focused(), 'matName', a.how + ': focus back on Item');
    assert.deepStrictEqual([await page.inputValue('#matName'), await page.inputValue('#matQty')], ['', ''], a.how);
    const last = (await storedJob(page, 'j1')).mats.slice(-1)[0];
    assert.deepStrictEqual([last.n, last.q, last.done], [a.n, a.q, false], a.how);
    assert.match(last.id, /^m[0-9a-z]+$/);
  }
  assert.deepStrictEqual(await page.locator('#matList .mattext').allTextContents(),
    ['Tile glue × 3 bags', 'x'.repeat(80) + ' × ' + 'y'.repeat(20), 'Screws', 'z'.repeat(79) + '🧱 × ' + '1'.repeat(19) + '🧱']);
  assert.strictEqual(await page.textContent('#matLeft'), '4 left to buy');
  assert.strictEqual(await listButton(page, 'j1').textContent(), '🛒 List · 4', 'the card behind follows');
  await page.locator('#matList li').nth(3).locator('.matdel').click();

  const row = (i) => page.locator('#matList li').nth(i);
  await row(0).locator('.matdone').check();
  assert.deepStrictEqual((await storedJob(page, 'j1')).mats.map((m) => m.done), [true, false, false]);
  assert.strictEqual(await page.textContent('#matLeft'), '2 left to buy');
  assert.strictEqual(await row(0).locator('.mattext').evaluate((e) => getComputedStyle(e).textDecorationLine), 'line-through');
  assert.strictEqual(await row(1).locator('.mattext').evaluate((e) => getComputedStyle(e).textDecorationLine), 'none');
  await row(0).locator('.matdone').uncheck();
  await row(2).locator('.matdone').check();
  assert.deepStrictEqual((await storedJob(page, 'j1')).mats.map((m) => m.done), [false, false, true]);

  await row(1).locator('.matdel').click();
  assert.deepStrictEqual((await storedJob(page, 'j1')).mats.map((m) => m.n), ['Tile glue', 'Screws']);
  await row(0).locator('.matdel').click();
  assert.strictEqual(await page.textContent('#matLeft'), '0 left to buy', 'a list with everything bought is not empty');
  assert.strictEqual(await page.isDisabled('#matSend'), true);
  await row(0).locator('.matdel').click();
  assert.strictEqual(await page.textContent('#matLeft'), 'No materials yet. Add what you need to buy for this job.');
  assert.deepStrictEqual((await storedJob(page, 'j1')).mats, []);
  await page.click('#toolsClose');
  assert.strictEqual(await listButton(page, 'j1').textContent(), '🛒 List');
  assert.deepStrictEqual((await storedJob(page, 'j2')).mats, jobs[1].mats, 'other jobs untouched');

  // Simple mode hides the List button and the checklist, both Pro's
  const card = page.locator('.job[data-id="j2"]');
  await page.click('#modeSwitch [data-mode="simple"]');
  assert.deepStrictEqual([await card.locator('.matbtn').isVisible(), await card.locator('.chkbtn').isVisible()], [false, false]);
  await page.click('#modeSwitch [data-mode="pro"]');
  assert.strictEqual(await card.locator('.matbtn').isVisible(), true);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the WhatsApp text and the shopping list over open jobs; ticking there buys the job\'s item at once', async () => {
  const jobs = [
    job({ id: 'a', client: 'Avi', mats: [mat('a1', 'Glue', '2 bags'), mat('a2', 'Old nails', '', true), mat('a3', 'Grout & sealer')] }),
    job({ id: 'b', client: '', mats: [mat('b1', 'Screws', '100')] }),
    job({ id: 'c', client: 'Closed', status: 'Done', checkedOut: true, mats: [mat('c1', 'Paint', '5 L')] }),
    job({ id: 'd', client: 'Dalia', status: 'Done', mats: [mat('d1', 'Bought', '', true)] }),
    job({ id: 'e', client: 'Empty' })];
  const { page, ctx } = await app.open({ seed: seed(jobs), init: STUB });
  const sent = async () => { const o = await opened(page); const last = o[o.length - 1]; return [last[0].startsWith(WA), decodeURIComponent(last[0].slice(WA.length)), last[1]]; };

  // the job's own list, even checked out
  for (const [id, text] of [['c', '*Closed*\n☐ Paint × 5 L'], ['a', '*Avi*\n☐ Glue × 2 bags\n☐ Grout & sealer']]) {
    await page.evaluate((id) => openTools(id, 'materials'), id);
    await page.click('#matSend');
    assert.deepStrictEqual(await sent(), [true, '🛒 Shopping list\n\n' + text, '_blank'], id);
  }
  assert.strictEqual((await opened(page))[1][0], WA + encodeURIComponent('🛒 Shopping list\n\n*Avi*\n☐ Glue × 2 bags\n☐ Grout & sealer'), 'encoded as one query value');

  // all jobs not checked out, with items left, from the materials tab
  await page.click('#matAll');
  const shop = page.locator('#m-shop');
  assert.strictEqual(await shop.locator('h2').textContent(), '🛒 Shopping list');
  assert.strictEqual(await shop.locator('p.dim').textContent(), 'Everything not bought yet, from all open jobs. Tick it when it is in the car.');
  const sections = () => shop.locator('.shopjob').evaluateAll((ss) => ss.map((s) => [s.querySelector('h3').textContent, ...Array.from(s.querySelectorAll('.mattext')).map((x) => x.textContent)]));
  assert.deepStrictEqual(await sections(), [['Avi', 'Glue × 2 bags', 'Grout & sealer'], ['Job', 'Screws × 100']]);
  await shop.locator('#shopSend').click();
  assert.deepStrictEqual(await sent(), [true, '🛒 Shopping list\n\n*Avi*\n☐ Glue × 2 bags\n☐ Grout & sealer\n\n*Job*\n☐ Screws × 100', '_blank']);

  // the box goes with its row, so it is clicked rather than checked
  await shop.locator('.shopjob[data-job="a"] li[data-id="a1"] .matdone').click();
  assert.deepStrictEqual(await sections(), [['Avi', 'Grout & sealer'], ['Job', 'Screws × 100']], 'gone from the list at once');
  assert.deepStrictEqual((await storedJob(page, 'a')).mats.map((m) => m.done), [true, true, false], 'bought on the job');
  await shop.locator('li[data-id="a3"] .matdone').click();
  assert.deepStrictEqual(await sections(), [['Job', 'Screws × 100']]);
  await shop.locator('#shopClose').click();
  assert.strictEqual(await page.textContent('#matLeft'), '0 left to buy', 'the tab under it is redrawn');
  assert.strictEqual(await listButton(page, 'a').textContent(), '🛒 List · 0');
  await page.keyboard.press('Escape');

  // from Settings; a job checked out with items left drops out
  await page.evaluate(() => { TL.state.jobs.filter((j) => j.id === 'b')[0].checkedOut = true; renderAll(); });
  await page.click('#btnSettings');
  assert.strictEqual(await page.textContent('#setShop'), '🛒Shopping list');
  await page.click('#setShop');
  assert.deepStrictEqual(await sections(), []);
  assert.strictEqual(await shop.locator('#shopNone').textContent(), '✅ Nothing to buy. All done!');
  assert.strictEqual(await shop.locator('#shopSend').isDisabled(), true);
  const sentSoFar = (await opened(page)).length;
  assert.deepStrictEqual(await page.evaluate(() => [sendShoppingList(), TL.sendMats(TL.state.jobs.filter((j) => j.id === 'e' || j.id === 'd'))]), [false, false]);
  assert.strictEqual((await opened(page)).length, sentSoFar, 'nothing sent for an empty text');
  await page.keyboard.press('Escape');
  assert.strictEqual(await shop.count(), 0);
  assert.ok(await page.isVisible('#m-settings'), 'Esc goes back to Settings');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('materials and the shopping list in Russian, Arabic and Hebrew: no English left, markup in names stays text', async () => {
  const report = [];
  const seen = {};
  const jobs = [job({ id: 'j1', client: MARKUP, mats: [mat('m1', MARKUP, '<b>2</b>'), mat('m2', 'Glue', '', true)] }), job({ id: 'j2', client: 'Empty' })];
  const { page, ctx } = await app.open({ seed: seed(jobs, 'ru'), init: STUB });
  for (const lang of ['ru', 'ar', 'he']) {
    // the same jobs again, then the language switched as the header button does
    await page.evaluate(([l, list]) => {
      window.__opened = [];
      TL.state.jobs = list.map(TL.normJob); renderAll();
      if (TL.state.lang !== l) TL.switchLanguage(l);
    }, [lang, jobs]);
    const look = async (where) => { for (const s of await untranslated(page)) report.push(`${lang}/${where}: ${s}`); };
    await look('cards');
    await page.locator('.job[data-id="j1"] .matbtn').click();
    await look('materials tab');
    await page.fill('#matName', '<script>window.__pwned=2</script>');
    await page.press('#matName', 'Enter');
    await look('materials tab after add');
    const texts = await page.locator('#matList .mattext').allTextContents();
    await page.click('#matSend');
    await page.click('#matAll');
    await look('shopping list');
    const dirs = [await page.getAttribute('#m-tools .modal-body', 'dir'), await page.getAttribute('#m-shop .modal-body', 'dir')];
    await page.click('#shopClose');
    await page.keyboard.press('Escape');
    await page.locator('.job[data-id="j2"] .matbtn').click();
    await look('empty tab');
    await page.keyboard.press('Escape');
    await page.evaluate(() => TL.state.jobs.forEach((j) => (j.mats || []).forEach((m) => { m.done = true; })));
    await page.click('#btnSettings');
    await look('settings');
    await page.click('#setShop');
    await look('nothing to buy');
    const sentText = decodeURIComponent((await opened(page))[0][0].slice(WA.length));
    seen[lang] = { texts, dirs, head: sentText.split('\n')[0] };
    assert.match(sentText, new RegExp('\\*' + MARKUP.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') + '\\*'), lang + ': the text carries the name as typed');
    assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
    assert.strictEqual(await page.locator('#modals img, #modals script').count(), 0);
    await page.keyboard.press('Escape'); await page.keyboard.press('Escape');
  }
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
  assert.deepStrictEqual(report, []);
  const texts = [MARKUP + ' × <b>2</b>', 'Glue', '<script>window.__pwned=2</script>'];
  assert.deepStrictEqual(seen, {
    ru: { texts, dirs: ['ltr', 'ltr'], head: '🛒 Список покупок' },
    ar: { texts, dirs: ['rtl', 'rtl'], head: '🛒 قائمة المشتريات' },
    he: { texts, dirs: ['rtl', 'rtl'], head: '🛒 רשימת קניות' }
  });
});
