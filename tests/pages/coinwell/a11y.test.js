// Readable and operable for everyone: the first-run card and every tab of the bookkeeping page pass
// axe-core's WCAG 2.1 AA rules in English (dark, wide) and Hebrew (light, phone).
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser');
const A = require('../../support/axe.js');

const PASSES = [
  { name: 'en dark wide', lang: 'en', light: false, size: A.WIDE },
  { name: 'he light phone', lang: 'he', light: true, size: A.PHONE },
];

let b;
test.before(async () => { b = await openCoinwell(); });
test.after(async () => { await b.close(); });

test('the first-run card and every tab pass the WCAG 2.1 AA checks in both passes', async () => {
  const { page } = b;
  for (const p of PASSES) {
    await page.setViewportSize(p.size);
    const look = { hbacc: JSON.stringify({ light: p.light }) };
    await b.load({}, look);
    await page.locator('#cw-first').waitFor();
    await A.expectNoViolations(page, `${p.name} first-run card`);

    await b.load({ profile: profile({ lang: p.lang }) }, look);
    assert.strictEqual(await page.getAttribute('html', 'dir'), p.lang === 'he' ? 'rtl' : 'ltr', p.name);
    const views = await page.$$eval('#cw-tabs [data-view]', (bs) => bs.map((x) => x.getAttribute('data-view')));
    assert.ok(views.length >= 6, 'the page offers its tabs');
    for (const v of views) {
      await b.tab(v);
      await A.expectNoViolations(page, `${p.name} ${v}`);
    }
  }
});
