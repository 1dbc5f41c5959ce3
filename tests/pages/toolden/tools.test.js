// The job's tool row and the tools dialog that hosts photos, signature, materials and the paper page.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const { jobsSeed: seed, siteJob: job } = L;
const JOBS = [
  job({ id: 'j1', client: 'Avi', description: 'Bathroom', address: '3 Oak St', mats: [{ id: 'm1', n: 'Grout', q: '', done: false }] }),
  job({ id: 'j2', client: '', status: 'Done', checkedOut: true, amount: 900 })
];
const row = (page, id) => page.locator(`.job[data-id="${id}"] .row.tools .tool`).allTextContents();

test('the card row keeps its order; List and Review are Pro only, Review only for Done work and Invoice only for checked-out work', async () => {
  const { page, ctx } = await app.open({ seed: seed(JOBS, 'en', 'pro') });
  assert.deepStrictEqual(await row(page, 'j1'), ['✅ Checklist · 0/20', '📸 Photos', '✍ Sign', '🛒 List · 1', '📄 Paper']);
  assert.deepStrictEqual(await row(page, 'j2'), ['✅ Checklist · 0/20', '📸 Photos', '✍ Sign', '🛒 List', '⭐ Review', '📄 Paper', '📄 Invoice']);
  await page.click('#modeSwitch [data-mode="simple"]');
  const visible = (id) => page.locator(`.job[data-id="${id}"] .row.tools .tool`).evaluateAll((bs) => bs.filter((b) => b.checkVisibility()).map((b) => b.textContent));
  assert.deepStrictEqual(await visible('j1'), ['📸 Photos', '✍ Sign', '📄 Paper']);
  assert.deepStrictEqual(await visible('j2'), ['📸 Photos', '✍ Sign', '📄 Paper', '📄 Invoice']);
  await ctx.close();
});

test('the dialog: heading, tabs in order, and Esc, a tap outside or Close shut it and redraw the card', async () => {
  const { page, ctx } = await app.open({ seed: seed(JOBS) });
  const openPhotos = async (id) => { await page.click(`.job[data-id="${id}"] .tool:has-text("Photos")`); await page.waitForSelector('#m-tools'); };
  await openPhotos('j1');
  assert.strictEqual(await page.textContent('#m-tools h2'), 'Avi');
  assert.strictEqual(await page.textContent('#m-tools h2 + p'), 'Bathroom · 3 Oak St');
  assert.deepStrictEqual(await page.locator('#m-tools .tooltabs button').allTextContents(), ['📸 Photos', '✍ Sign', '🛒 Materials', '🔔 Reminder', '📄 Paper']);
  for (const tab of ['sign', 'materials', 'remind', 'paper', 'photos']) {
    await page.click(`#m-tools .tooltabs [data-tab="${tab}"]`);
    assert.strictEqual(await page.getAttribute('#toolPane', 'data-tab'), tab);
    assert.strictEqual(await page.getAttribute(`#m-tools .tooltabs [data-tab="${tab}"]`, 'aria-selected'), 'true');
  }

  // A change made inside the dialog shows on the card once it is shut.
  await page.click('#m-tools .tooltabs [data-tab="materials"]');
  await page.fill('#matName', 'Tile glue');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.locator('#m-tools').count(), 0);
  assert.ok((await row(page, 'j1')).includes('🛒 List · 2'));

  await openPhotos('j2');
  assert.strictEqual(await page.textContent('#m-tools h2'), 'Job', 'a job without a client is headed "Job"');
  await page.mouse.click(5, 5);
  assert.strictEqual(await page.locator('#m-tools').count(), 0, 'a tap on the dimmed page closes it');

  await openPhotos('j1');
  await page.click('#toolsClose');
  assert.strictEqual(await page.locator('#m-tools').count(), 0);

  // A job that goes away while the dialog is open closes it at the next redraw.
  await openPhotos('j1');
  await page.evaluate(() => { TL.state.jobs = TL.state.jobs.filter((j) => j.id !== 'j1'); renderAll(); });
  assert.strictEqual(await page.locator('#m-tools').count(), 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the dialog follows the page direction and leaves no English in Hebrew, Russian and Arabic', async () => {
  const report = [];
  for (const [lang, dir] of [['he', 'rtl'], ['ru', 'ltr'], ['ar', 'rtl']]) {
    const { page, ctx } = await app.open({ seed: seed(JOBS, lang) });
    await page.click('.job[data-id="j1"] .tool >> nth=1');
    assert.strictEqual(await page.getAttribute('#m-tools .modal-body', 'dir'), dir, lang);
    for (const s of await L.untranslated(page, '#m-tools .tooltabs, #toolsClose, .row.tools')) report.push(`${lang}: ${s}`);
    await ctx.close();
  }
  assert.deepStrictEqual(report, []);
});
