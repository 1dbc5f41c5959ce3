// Readable and operable for everyone: every screen and dialog of the learning page passes axe-core's
// WCAG 2.1 AA rules in English (dark, wide) and Hebrew (light, phone), the first screen tabs in reading
// order with a visible ring, and each dialog keeps the focus inside and hands it back on Esc.
const test = require('node:test');
const assert = require('node:assert');
const { openPage } = require('./launch.js');
const A = require('../../support/axe.js');

const COURSE = ['td1', 'td2', 'td3', 'td4', 'td5', 'td6', 'td7', 'td8', 'td9', 'td10', 'td11', 'td12'];
const PASSES = [
  { name: 'en dark wide', lang: 'en', light: false, size: A.WIDE, rtl: false },
  { name: 'he light phone', lang: 'he', light: true, size: A.PHONE, rtl: true },
];

let s;
test.before(async () => { s = await openPage(); });
test.after(async () => { if (s) await s.close(); });

const home = () => s.page.click('header [data-act=home]');

// The plan reader's spots mark places on the drawing at its own scale; the shared talk-to-type button sits
// inside the field it types into on every page.
const expectThumbTargets = (page, label) => A.expectThumbTargets(page, label, { skip: {
  '.pl-spot': 'spots mark places on the plan drawing at its own scale',
  '.hb-mic': 'the talk-to-type button sits inside the field it types into',
} });

test('every screen and dialog passes the WCAG 2.1 AA checks in both passes', async () => {
  const { page } = s;
  for (const p of PASSES) {
    const check = async (label) => {
      await A.expectNoViolations(page, label);
      if (p.size === A.PHONE) await expectThumbTargets(page, label);
    };
    await page.setViewportSize(p.size);
    // every academy lesson passed, so the course certificate can be opened
    await s.load({ 'skillwick:lang': JSON.stringify(p.lang), hbacc: { light: p.light }, 'skillwick:academy': Object.fromEntries(COURSE.map((id) => [id, 100])) });
    assert.strictEqual(await page.evaluate(() => document.documentElement.dir), p.rtl ? 'rtl' : 'ltr', p.name);
    await check(`${p.name} home`);

    await page.click('#app [data-act=trade][data-id=tiling]');
    await check(`${p.name} trade`);
    await page.click('#app [data-act=test]');
    await check(`${p.name} practice test`);
    await home();
    await page.click('#app [data-act=trade][data-id=tiling]');
    await page.click('#app [data-act=safety]');
    await check(`${p.name} safety check`);

    await home();
    const cards = await page.locator('#app [data-act=card]').count();
    assert.ok(cards >= 6, 'the home screen offers its learning cards');
    for (let i = 0; i < cards; i++) {
      await home();
      const card = page.locator('#app [data-act=card]').nth(i);
      const title = (await card.locator('b').first().innerText()).trim();
      await card.click();
      await check(`${p.name} ${title}`);
      if (await page.locator('#app [data-act=aCert]').count()) {
        await page.click('#app [data-act=aCert]');
        await check(`${p.name} course certificate`);
        await page.click('#acOverlay [data-act=aCertClose]');
      }
    }

    await page.click('#aaBtn');
    await page.getByRole('dialog').waitFor();
    await check(`${p.name} easy view panel`);
    await page.keyboard.press('Escape');
    await openSendWindow(page);
    await check(`${p.name} QR move`);
    await page.keyboard.press('Escape');
    await page.click('.hbot-btn');
    await check(`${p.name} helper bot`);
    await page.keyboard.press('Escape');
    await openBridge(page);
    await check(`${p.name} bridge window`);
    await page.keyboard.press('Escape');
  }
});

// The QR move's send window, opened from the easy-view panel as the user opens it.
async function openSendWindow(page) {
  await page.click('#aaBtn');
  await page.getByRole('dialog').locator('button', { hasText: '📤' }).click();
  await page.locator('.hbq').waitFor();
}
// The bridge window, which sending the pocket tools' numbers opens.
async function openBridge(page) {
  await home();
  await page.locator('#app [data-act=card]', { hasText: '🧮' }).click();
  await page.click('#app [data-act=tSend]');
  await page.locator('.hb-bridge').waitFor();
}

test('the first screen tabs in reading order with a ring of 3:1, left to right and right to left', async () => {
  const { page } = s;
  for (const p of PASSES) {
    await page.setViewportSize(p.size);
    await s.load({ 'skillwick:lang': JSON.stringify(p.lang), hbacc: { light: p.light } });
    const stops = await A.tabStops(page, 8);
    // the verse line, then the header from the brand to the language button, then the screen
    assert.deepStrictEqual(stops.slice(0, 4).map((x) => x.id || x.tag), ['hb-verse', 'button', 'aaBtn', 'langBtn'], p.name);
    A.expectReadingOrder(stops.slice(1, 4), p.rtl, `${p.name} header`);
    A.expectReadingOrder(stops.slice(4), p.rtl, `${p.name} home`);
  }
});

test('dialogs keep the focus inside, close on Esc and give it back to their opener', async () => {
  const { page } = s;
  await page.setViewportSize(A.WIDE);
  await s.load({ 'skillwick:academy': Object.fromEntries(COURSE.map((id) => [id, 100])) });
  await A.expectDialogRoundTrip(page, page.locator('#aaBtn'), page.getByRole('dialog'), 'easy view panel');
  await page.click('#app [data-act=card] >> nth=1');
  await A.expectDialogRoundTrip(page, page.locator('#app [data-act=aCert]'), page.locator('#acOverlay'), 'course certificate');
  await home();
  await page.locator('#app [data-act=card]', { hasText: '🧮' }).click();
  await A.expectDialogRoundTrip(page, page.locator('#app [data-act=tSend]'), page.locator('.hb-bridge'), 'bridge window');
});
