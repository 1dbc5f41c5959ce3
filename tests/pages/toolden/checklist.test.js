// The job checklist: ticks stored as chk keys, the count on the card, clearing, closing, and its texts in every language.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const MARKUP = '<img src=x onerror="window.__pwned=1">';
const { jobsSeed: seed, siteJob: job, storedJob } = L;
const cardButton = (page, id) => page.locator(`.job[data-id="${id}"] .chkbtn`);

const { untranslated } = L;

test('ticking, unticking and clearing are stored as chk keys and counted on the card', async () => {
  const jobs = [job({ id: 'j1', client: 'Avi', description: 'Bathroom', address: '3 Oak St', chk: { pre0: 1 } }),
    // a stray key in storage is not one of the twenty and does not count
    job({ id: 'j2', client: 'Beni', chk: { safe0: 1, zzz: 1 } }),
    job({ id: 'j3', client: '' })];
  const { page, ctx } = await app.open({ seed: seed(jobs) });
  assert.deepStrictEqual(await page.locator('.job .chkbtn').allTextContents(), ['✅ Checklist · 1/20', '✅ Checklist · 1/20', '✅ Checklist · 0/20']);
  assert.deepStrictEqual(await page.evaluate(() => [chkTotal, TL.state.jobs.map(chkDone)]), [20, [1, 1, 0]]);

  await cardButton(page, 'j1').click();
  const dlg = page.locator('#m-chk');
  assert.strictEqual(await dlg.locator('h2').textContent(), '✅ Job checklist');
  assert.strictEqual(await dlg.locator('.chkhead').textContent(), 'Avi · 1/20');
  assert.deepStrictEqual(await dlg.locator('legend').allTextContents(), ['Before the job', 'Safety', 'Punch list (final check)', 'Sign-off']);
  assert.deepStrictEqual(await dlg.locator('.chkgroup').evaluateAll((gs) => gs.map((g) => [g.querySelectorAll('input[type=checkbox]').length, g.querySelector('label').textContent])), [
    [5, 'Scope and price agreed with client'], [5, 'Work area clear and floor protected'], [5, 'Level, plumb and square checked'], [5, 'Site cleaned, waste removed']]);
  const box = (k) => dlg.locator(`input[data-key="${k}"]`);
  assert.strictEqual(await box('pre0').isChecked(), true);

  await box('safe3').check();
  await box('sign4').check();
  assert.deepStrictEqual((await storedJob(page, 'j1')).chk, { pre0: 1, safe3: 1, sign4: 1 });
  assert.strictEqual(await dlg.locator('.chkhead').textContent(), 'Avi · 3/20');
  assert.strictEqual(await cardButton(page, 'j1').textContent(), '✅ Checklist · 3/20', 'the card behind is redrawn at once');

  await box('pre0').uncheck();
  const marks = (await storedJob(page, 'j1')).chk;
  assert.deepStrictEqual(marks, { safe3: 1, sign4: 1 });
  assert.ok(!('pre0' in marks), 'an unticked item has no key');
  assert.strictEqual(await box('sign4').isChecked(), true, 'the redraw keeps the other ticks');

  await dlg.locator('#chkClear').click();
  assert.deepStrictEqual((await storedJob(page, 'j1')).chk, {});
  assert.strictEqual(await dlg.locator('input:checked').count(), 0);
  assert.strictEqual(await cardButton(page, 'j1').textContent(), '✅ Checklist · 0/20');
  await dlg.locator('#chkClose').click();
  assert.strictEqual(await dlg.count(), 0);
  assert.deepStrictEqual((await storedJob(page, 'j2')).chk, { safe0: 1, zzz: 1 }, 'other jobs untouched');

  // a job without a client is headed "Job"; Esc closes
  await cardButton(page, 'j3').click();
  assert.strictEqual(await dlg.locator('.chkhead').textContent(), 'Job · 0/20');
  await box('punch2').check();
  assert.deepStrictEqual((await storedJob(page, 'j3')).chk, { punch2: 1 }, 'a job that never had marks gets them');
  await page.keyboard.press('Escape');
  assert.strictEqual(await dlg.count(), 0);

  // a job deleted while its checklist is open closes the checklist at the next redraw
  await cardButton(page, 'j2').click();
  await page.evaluate(() => { TL.state.jobs = TL.state.jobs.filter((j) => j.id !== 'j2'); renderAll(); });
  assert.strictEqual(await dlg.count(), 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the checklist in Russian, Arabic and Hebrew: no English left, right-to-left where due, the client shown as typed', async () => {
  const report = [];
  const heads = {};
  const jobs = [job({ id: 'j1', client: MARKUP, chk: { sign0: 1 } })];
  const { page, ctx } = await app.open({ seed: seed(jobs, 'ru', 'pro') });
  for (const lang of ['ru', 'ar', 'he']) {
    await page.evaluate(([l, list]) => { TL.state.jobs = list.map(TL.normJob); renderAll(); if (TL.state.lang !== l) TL.switchLanguage(l); }, [lang, jobs]);
    const look = async (where) => { for (const s of await untranslated(page)) report.push(`${lang}/${where}: ${s}`); };
    await look('card');
    await cardButton(page, 'j1').click();
    await page.locator('#m-chk input[data-key="pre1"]').check();
    await look('checklist');
    heads[lang] = [await page.getAttribute('#m-chk .modal-body', 'dir'), await page.textContent('#m-chk .chkhead bdi'), await cardButton(page, 'j1').textContent()];
    assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
    assert.strictEqual(await page.locator('#m-chk img').count(), 0);
    await page.keyboard.press('Escape');
  }
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
  assert.deepStrictEqual(report, []);
  assert.deepStrictEqual(heads, {
    ru: ['ltr', MARKUP, '✅ Чек-лист · 2/20'],
    ar: ['rtl', MARKUP, '✅ قائمة التحقق · 2/20'],
    he: ['rtl', MARKUP, '✅ רשימת בדיקה · 2/20']
  });
});
