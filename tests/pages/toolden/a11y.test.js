// Readable and operable for everyone: every Toolden view and the dialogs a user opens from them pass
// axe-core's WCAG 2.1 AA rules in English (dark, wide) and Hebrew (light, phone), in every palette the user
// can pick; the first screen tabs in reading order with a visible ring; each dialog keeps the focus inside
// and gives it back to its opener on Esc; what a thumb taps on a phone is 44 px each way.
const test = require('node:test');
const assert = require('node:assert');
const L = require('./lib.js');
const A = require('../../support/axe.js');
const { seed } = require('../../../tools/look/toolden-scenes.js');

const PASSES = [
  { name: 'en dark wide', lang: 'en', light: false, size: A.WIDE, rtl: false },
  { name: 'he light phone', lang: 'he', light: true, size: A.PHONE, rtl: true },
];
const PALETTES = ['navy', 'forest', 'wine', 'charcoal', 'dusk', 'storm'];
const card = (id) => `#view-jobs .job[data-id="${id}"]`;

let app;
test.before(async () => { app = await L.launch(); });
test.after(async () => { if (app) await app.close(); });

async function open(p) {
  const { ctx, page } = await app.open({ seed: seed({ lang: p.lang, light: p.light }), view: 'home', viewport: p.size });
  assert.strictEqual(await page.getAttribute('html', 'dir'), p.rtl ? 'rtl' : 'ltr', p.name);
  return { ctx, page };
}
async function tab(page, id) {
  await page.click(`#tabs [data-view="${id}"]`);
  await page.locator(`#view-${id}`).waitFor();
}
// A dialog opened by the user's taps, checked, then closed with Esc as the user would.
async function checkDialog(page, label, openIt, dialog) {
  await openIt();
  await page.locator(dialog).waitFor();
  const name = await page.$eval(dialog, (d) => d.getAttribute('role') === 'dialog' && (document.getElementById(d.getAttribute('aria-labelledby')) || {}).textContent);
  assert.ok(name && name.trim(), `${label}: a dialog named by its heading`);
  // the page under it was checked on its own
  await A.expectNoViolations(page, label, { include: dialog });
  await expectNamedButtons(page, dialog, label);
  await page.keyboard.press('Escape');
  await page.locator(dialog).waitFor({ state: 'detached' });
  // back to the page: a dialog opened from Settings leaves Settings under it
  while (await page.locator('#modals .modal').count()) await page.keyboard.press('Escape');
}
// Every visible control has a name with a word in it (an icon alone reads as nothing).
async function expectNamedButtons(page, root, label) {
  const bare = await page.evaluate((root) => {
    window.axe.setup();
    try {
      return [...document.querySelector(root).querySelectorAll('button, a[href], [role=button], [role=tab]')]
        .filter((e) => e.checkVisibility())
        .map((e) => ({ e, name: window.axe.commons.text.accessibleTextVirtual(window.axe.utils.getNodeFromTree(e)) }))
        .filter((x) => !/[\p{L}\p{N}]/u.test(x.name))
        .map((x) => `${x.e.id || x.e.className} "${x.name}"`);
    } finally { window.axe.teardown(); }
  }, root);
  assert.deepStrictEqual(bare, [], `${label}: buttons named by an icon alone`);
}

test('every view and dialog passes the WCAG 2.1 AA checks in both passes', async () => {
  for (const p of PASSES) {
    const { ctx, page } = await open(p);
    await A.expectNoViolations(page, `${p.name} home`);
    await expectNamedButtons(page, 'body', `${p.name} home`);
    const views = await page.$$eval('#tabs [data-view]', (bs) => bs.filter((b) => b.checkVisibility()).map((b) => b.getAttribute('data-view')));
    assert.ok(views.length >= 6, `${p.name}: the page offers its tabs`);
    for (const v of views) {
      await tab(page, v);
      if (v === 'coinwell') await page.waitForFunction(() => document.getElementById('cwFrame')?.contentDocument?.documentElement.getAttribute('data-cw-ready') === '1');
      await A.expectNoViolations(page, `${p.name} ${v}`);
      assert.strictEqual(await page.locator(`#view-${v} h1`).count(), 1, `${p.name} ${v}: one first-level heading`);
    }
    await tab(page, 'jobs');
    for (const jv of ['board', 'calendar', 'list']) {
      await page.click(`[data-jv="${jv}"]`);
      await A.expectNoViolations(page, `${p.name} jobs ${jv}`);
    }
    await expectNamedButtons(page, '#view-jobs', `${p.name} jobs`);

    await checkDialog(page, `${p.name} new job form`, () => page.click('#addJob'), '#m-jobForm');
    await checkDialog(page, `${p.name} job edit form`, () => page.click(`${card('jc')} .row.top .btn:nth-child(2)`), '#m-jobForm');
    await checkDialog(page, `${p.name} expense`, () => page.click(`${card('jc')} .addexp`), '#m-expense');
    await checkDialog(page, `${p.name} closing a job`, () => page.click(`${card('jw')} .checkout`), '#m-expense');
    await checkDialog(page, `${p.name} invoice`, () => page.click(`${card('jx')} .invbtn`), '#m-invoice');
    await checkDialog(page, `${p.name} checklist`, () => page.click(`${card('jc')} .chkbtn`), '#m-chk');
    await checkDialog(page, `${p.name} materials`, () => page.click(`${card('jc')} .matbtn`), '#m-tools');
    await page.click(`${card('jq')} .paperbtn`);
    await checkDialog(page, `${p.name} quote page`, () => page.click('#papOpen'), '#paperSheet');
    await page.keyboard.press('Escape');
    await checkDialog(page, `${p.name} settings`, () => page.click('#btnSettings'), '#m-settings');
    await page.click('#btnSettings');
    await checkDialog(page, `${p.name} shopping list`, () => page.click('#setShop'), '#m-shop');
    await page.click('#btnSettings');
    await checkDialog(page, `${p.name} delete profile`, () => page.click('#setDelete'), '#m-delProfile');
    await checkDialog(page, `${p.name} edit profile`, () => page.click('#badge'), '#m-editProfile');
    await tab(page, 'dashboard');
    await checkDialog(page, `${p.name} client summary`, () => page.click('#recentClients .linkish >> nth=0'), '#m-clientSummary');

    await page.click('#btnSwitch');
    await page.locator('#profileScreen:not([hidden])').waitFor();
    await A.expectNoViolations(page, `${p.name} profile screen`);
    await ctx.close();
  }
});

// The shared talk-to-type button sits inside the field it types into on every page.
const THUMB_SKIP = { '.hb-mic': 'the talk-to-type button sits inside the field it types into' };

test('a phone user taps every control of each view on targets of 44 px: the card tool row, the status select, chips', async () => {
  const p = PASSES[1];
  const { ctx, page } = await open(p);
  await A.expectThumbTargets(page, 'Home', { skip: THUMB_SKIP });
  await tab(page, 'jobs');
  assert.ok(await page.locator(`${card('jc')} .row.tools .btn`).count() >= 3, 'the card shows its tool row');
  assert.ok(await page.locator('#view-jobs .stsel').count() >= 1, 'the card shows its status select');
  await A.expectThumbTargets(page, 'Jobs', { skip: THUMB_SKIP });
  await page.click(`${card('jc')} .addexp`);
  await page.locator('#m-expense .chip').first().waitFor();
  assert.ok(await page.locator('#m-expense .chip').count() >= 3, 'the expense dialog offers its category chips');
  await A.expectThumbTargets(page, 'the expense dialog', { skip: THUMB_SKIP });
  await page.keyboard.press('Escape');
  for (const v of ['finances', 'portfolio', 'notes']) {
    await tab(page, v);
    await A.expectThumbTargets(page, v, { skip: THUMB_SKIP });
  }
  await tab(page, 'jobs');
  // the chosen filter and mode say so to a screen reader too
  assert.deepStrictEqual(await page.$$eval('#pills .pill[aria-pressed=true], #modeSwitch [aria-pressed=true]', (bs) => bs.map((b) => b.textContent)), ['מקצועי', 'הכול']);
  await page.click('#pills .pill >> nth=1');
  assert.strictEqual(await page.getAttribute('#pills .pill >> nth=1', 'aria-pressed'), 'true');
  await ctx.close();
});

test('every palette, dark and light, keeps text at 4.5:1, control edges and the focus ring at 3:1', async () => {
  for (const light of [false, true]) {
    const { ctx, page } = await open({ ...PASSES[0], light });
    for (const pal of PALETTES) {
      await page.click('#badge');
      await page.click(`#m-editProfile .swatch[data-pal="${pal}"]`);
      await page.click('#epSave');
      await page.locator('#m-editProfile').waitFor({ state: 'detached' });
      const label = `${pal} ${light ? 'light' : 'dark'}`;
      await tab(page, 'jobs');
      await A.expectNoViolations(page, `${label} jobs`);
      // The search field's edge and the ring, against the page and against a card.
      const r = await page.evaluate(() => {
        const cs = getComputedStyle(document.documentElement);
        const c = (v) => cs.getPropertyValue(v).trim();
        return ['--deep', '--bg'].map((g) => [getComputedStyle(document.getElementById('search')).borderTopColor, c('--focus-ring')]
          .map((x) => TL.contrast(toHex(x), c(g))));
        function toHex(s) { const m = /^rgb/.test(s) && s.match(/\d+/g); return m ? '#' + m.slice(0, 3).map((n) => (+n).toString(16).padStart(2, '0')).join('') : s; }
      });
      for (const [edge, ring] of r) {
        assert.ok(edge >= 3, `${label}: a field's edge has ${edge.toFixed(2)}:1`);
        assert.ok(ring >= 3, `${label}: the focus ring has ${ring.toFixed(2)}:1`);
      }
    }
    await ctx.close();
  }
});

test('the first screen tabs in reading order with a ring of 3:1, left to right and right to left', async () => {
  for (const p of PASSES) {
    const { ctx, page } = await open(p);
    const tabs = await page.$$eval('#tabs [role=tab]', (bs) => bs.filter((b) => b.checkVisibility()).length);
    const stops = await A.tabStops(page, 24);
    // the verse line, the header up to the language button, the tabs (a bar at the foot of a phone), then the screen
    assert.strictEqual(stops[0].id, 'hb-verse', p.name);
    const lang = stops.findIndex((s) => s && s.id === 'btnLang');
    assert.ok(lang > 3, `${p.name}: the header's buttons come after the verse line, the language button last`);
    A.expectReadingOrder(stops.slice(1, lang + 1), p.rtl, `${p.name} header`);
    const bar = stops.slice(lang + 1, lang + 1 + tabs);
    assert.deepStrictEqual(bar.map((s) => s.tag), Array(tabs).fill('button'), `${p.name}: the tabs follow the header`);
    A.expectReadingOrder(bar, p.rtl, `${p.name} tabs`);
    const screen = stops.slice(lang + 1 + tabs);
    assert.ok(screen.some((s) => s.id === 'search') && screen.some((s) => s.id === 'dNewJob'), `${p.name}: then the filter bar and Home`);
    A.expectReadingOrder(screen, p.rtl, `${p.name} home`);
    await ctx.close();
  }
});

test('dialogs keep the focus inside, close on Esc and give it back to their opener', async () => {
  const { ctx, page } = await open(PASSES[0]);
  await A.expectDialogRoundTrip(page, page.locator('#btnSettings'), page.locator('#m-settings'), 'settings');
  await tab(page, 'jobs');
  await A.expectDialogRoundTrip(page, page.locator('#addJob'), page.locator('#m-jobForm'), 'new job form');
  await A.expectDialogRoundTrip(page, page.locator(`${card('jc')} .addexp`), page.locator('#m-expense'), 'expense');
  await A.expectDialogRoundTrip(page, page.locator(`${card('jc')} .matbtn`), page.locator('#m-tools'), 'job tools');
  await page.click(`${card('jq')} .paperbtn`);
  await A.expectDialogRoundTrip(page, page.locator('#papOpen'), page.locator('#paperSheet'), 'quote page');
  await ctx.close();
});
