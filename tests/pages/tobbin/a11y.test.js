// Readable and operable for everyone: each tab of the helper passes axe-core's WCAG 2.1 AA rules in
// English (dark, wide) and Hebrew (light, phone), tabs in reading order with a visible ring, and gives
// a thumb 44 px to hit on a phone.
const test = require('node:test');
const assert = require('node:assert');
const { launchMocked } = require('./support/browser');
const { MockApi } = require('./support/mock-api');
const { setKey, send } = require('./support/tb');
const A = require('../../support/axe.js');

const PASSES = [
  { name: 'en dark wide', lang: 'en', scheme: 'dark', size: A.WIDE, rtl: false },
  { name: 'he light phone', lang: 'he', scheme: 'light', size: A.PHONE, rtl: true },
];

let b, mock, page;
test.before(async () => {
  b = await launchMocked();
  ({ mock, page } = b);
});
test.after(() => b.close());

async function show(p) {
  await page.emulateMedia({ colorScheme: p.scheme });
  await page.setViewportSize(p.size);
  await b.wipe();
  await b.seed({ 'tb:lang': p.lang, 'tb:tasks': [{ id: 't1', text: 'Buy grout', due: 'Friday', done: false, ts: 2 }, { id: 't2', text: 'Call Dana', due: '', done: true, ts: 1 }] });
  await b.reload();
  assert.strictEqual(await page.evaluate(() => document.documentElement.dir), p.rtl ? 'rtl' : 'ltr', p.name);
}

test('every tab passes the WCAG 2.1 AA checks in both passes, with and without a chat', async () => {
  for (const p of PASSES) {
    await show(p);
    await A.expectNoViolations(page, `${p.name} welcome`);
    for (const tab of ['tasks', 'mem', 'tools']) {
      await page.click(`[data-tab=${tab}]`);
      await A.expectNoViolations(page, `${p.name} ${tab}`);
    }
    await setKey(page, mock.key);
    mock.reset(MockApi.text('**Grout**: 2 bags.'));
    await send(page, 'How much grout?');
    await A.expectNoViolations(page, `${p.name} chat`);
  }
});

test('the chat tabs in reading order with a ring of 3:1, left to right and right to left', async () => {
  for (const p of PASSES) {
    await show(p);
    const stops = await A.tabStops(page, 7);
    assert.deepStrictEqual(stops.map((s) => s.id || s.tag), ['langBtn', 'newChat', 'button', 'button', 'button', 'button', 'button'], p.name);
    A.expectReadingOrder(stops.slice(0, 2), p.rtl, `${p.name} header`);
    A.expectReadingOrder(stops.slice(2, 6), p.rtl, `${p.name} tabs`);
    A.expectReadingOrder(stops.slice(6), p.rtl, `${p.name} suggestions`);
  }
});

test('on a phone what a thumb taps is at least 44 by 44', async () => {
  await show(PASSES[1]);
  const small = () => page.$$eval('#hdr button, #tabs button, .chip, .items button, .add button', (els) => els
    .filter((e) => e.getClientRects().length)
    .map((e) => { const r = e.getBoundingClientRect(); return { what: e.id || e.className || e.textContent.trim(), w: Math.round(r.width), h: Math.round(r.height) }; })
    .filter((r) => r.w < 44 || r.h < 44));
  assert.deepStrictEqual(await small(), [], 'chat');
  await page.click('[data-tab=tasks]');
  assert.deepStrictEqual(await small(), [], 'tasks');
});
