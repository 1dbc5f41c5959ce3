// Readable and operable for everyone: the first-run card, every tab and every window the bookkeeping page
// lays over itself pass axe-core's WCAG 2.1 AA rules in English (dark, wide) and Hebrew (light, phone); the
// first screen tabs in reading order with a visible ring, and each window keeps the focus inside, closes on
// Esc and gives the focus back to the button that opened it.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser');
const { US } = require('./bank-files.js');
const A = require('../../support/axe.js');

const PASSES = [
  { name: 'en dark wide', lang: 'en', light: false, size: A.WIDE, rtl: false },
  { name: 'he light phone', lang: 'he', light: true, size: A.PHONE, rtl: true },
];
// A 1×1 PNG, the receipt photo one expense keeps in the file store.
const PHOTO = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const STORE = (lang) => ({
  profile: profile({ lang }),
  income: [{ id: 'i1', date: '2026-10-01', amount: 5000, source: 'Cohen' }, { id: 'i0', date: '2025-05-01', amount: 900, source: 'Levi' }],
  expenses: [{ id: 'e1', date: '2026-10-02', amount: 100, category: 'ציוד', desc: 'Drill', rcpt: 'cw-rcpt-e1' }],
});

let b;
test.before(async () => { b = await openCoinwell(); });
test.after(async () => { await b.close(); });

async function load(p) {
  await b.page.setViewportSize(p.size);
  await b.load(STORE(p.lang), { hbacc: JSON.stringify({ light: p.light }) });
  await b.page.evaluate((url) => HBF.put('cw-rcpt-e1', url), PHOTO);
}

// Each window over the page: the tab it is opened from, its opener, the window, and what the user does
// after pressing the opener before the window is there (the bank file is picked in the file chooser).
const WINDOWS = [
  { name: 'year report', tab: 'docs', opener: '#cw-report-panel [data-rep="open"]', box: '#cw-year-report' },
  { name: 'capital declaration guide', tab: 'docs', opener: '[data-cd-open="guide"]', box: '#cw-aid-overlay' },
  { name: 'capital declaration sheet', tab: 'docs', opener: '[data-cd-open="sheet"]', box: '#cw-aid-overlay' },
  { name: 'late fines', tab: 'docs', opener: '[data-lf-open]', box: '#cw-aid-overlay' },
  { name: 'bank import', tab: 'income', opener: '#cw-bank-pick', box: '#cw-bank-win',
    pick: (page) => page.waitForEvent('filechooser').then((c) => c.setFiles({ name: 'bank.csv', mimeType: 'text/csv', buffer: US })) },
  { name: 'receipt', tab: 'expenses', opener: '#cw-exp-list [data-act="rcpt-view"]', box: '#cw-rcpt-view' },
];
async function openWindow(page, w) {
  await b.tab(w.tab);
  const picked = w.pick && w.pick(page);
  await page.click(w.opener);
  await picked;
}

// The shared talk-to-type button sits inside the field it types into on every page.
const THUMB_SKIP = { '.hb-mic': 'the talk-to-type button sits inside the field it types into' };

test('the first-run card, every tab and every window pass the WCAG 2.1 AA checks in both passes, with 44 px taps on the phone', async () => {
  const { page } = b;
  for (const p of PASSES) {
    await page.setViewportSize(p.size);
    const look = { hbacc: JSON.stringify({ light: p.light }) };
    await b.load({}, look);
    await page.locator('#cw-first').waitFor();
    const check = async (label) => {
      await A.expectNoViolations(page, label);
      if (p.size === A.PHONE) await A.expectThumbTargets(page, label, { skip: THUMB_SKIP });
    };
    await check(`${p.name} first-run card`);

    await load(p);
    assert.strictEqual(await page.getAttribute('html', 'dir'), p.rtl ? 'rtl' : 'ltr', p.name);
    const views = await page.$$eval('#cw-tabs [data-view]', (bs) => bs.map((x) => x.getAttribute('data-view')));
    assert.ok(views.length >= 6, 'the page offers its tabs');
    for (const v of views) {
      await b.tab(v);
      await check(`${p.name} ${v}`);
    }
    for (const w of WINDOWS) {
      await openWindow(page, w);
      const box = page.getByRole('dialog');
      await box.waitFor();
      assert.strictEqual(await box.evaluate((d) => '#' + d.id), w.box, `${p.name} ${w.name}: the window is the one dialog`);
      await check(`${p.name} ${w.name}`);
      await page.keyboard.press('Escape');
      await box.waitFor({ state: 'hidden' });
    }
  }
});

// What has the focus, with its place in the row as laid out: a tab bar that scrolls sideways moves its tabs
// under the eye, but their order along the row stays.
async function stop(page) {
  const s = await A.focused(page);
  if (!s) return s;
  return Object.assign(s, await page.evaluate(() => {
    let shift = 0;
    for (let e = document.activeElement.parentElement; e && e !== document.body; e = e.parentElement) shift += e.scrollLeft;
    const r = document.activeElement.getBoundingClientRect();
    return { shift, inView: r.left >= -1 && r.right <= innerWidth + 1 };
  }));
}

test('the first screen tabs in reading order with a ring of 3:1, left to right and right to left', async () => {
  const { page } = b;
  for (const p of PASSES) {
    await load(p);
    await page.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    const stops = [];
    for (let i = 0; i < 10; i++) { await page.keyboard.press('Tab'); stops.push(await stop(page)); }
    assert.deepStrictEqual(stops.map((s) => s && (s.id || s.tag)),
      ['button', 'button', 'button', 'button', 'button', 'button', 'button', 'cw-goal-in', 'button', 'button'], p.name);
    const names = await page.$$eval('#cw-tabs [data-view]', (bs) => bs.map((x) => x.textContent.trim()));
    assert.deepStrictEqual(stops.slice(0, 7).map((s) => s.name), names, `${p.name}: the tabs first, in their order`);
    for (const s of stops) assert.ok(s.inView, `${p.name}: "${s.name}" is wholly in view when it has the focus`);
    // The tab bar along its row, then the dashboard from the goal on.
    A.expectReadingOrder(stops.slice(0, 7).map((s) => Object.assign({}, s, { x: s.x + s.shift })), p.rtl, `${p.name} tabs`);
    A.expectReadingOrder(stops.slice(7), p.rtl, `${p.name} dashboard`);
  }
});

test('the first-run card keeps the focus until it is filled in', async () => {
  const { page } = b;
  await page.setViewportSize(A.WIDE);
  await b.load({});
  const inCard = () => page.evaluate(() => document.getElementById('cw-first').contains(document.activeElement));
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press(i % 4 === 3 ? 'Shift+Tab' : 'Tab');
    assert.ok(await inCard(), `Tab ${i + 1} stays in the card`);
  }
  await page.keyboard.press('Escape');
  assert.ok(await page.isVisible('#cw-first'), 'Esc does not skip the first run');
  await page.fill('#fr-name', 'Dana');
  await page.click('#fr-go');
  await page.locator('#cw-first').waitFor({ state: 'hidden' });
  await page.keyboard.press('Tab');
  assert.ok(!(await inCard()), 'the page is free again');
});

test('each window keeps the focus inside, closes on Esc and gives it back to its opener', async () => {
  const { page } = b;
  for (const p of PASSES) {
    await load(p);
    for (const w of WINDOWS) {
      await b.tab(w.tab);
      const picked = w.pick && w.pick(page);
      await A.expectDialogRoundTrip(page, page.locator(w.opener), page.locator(w.box), `${p.name} ${w.name}`);
      await picked;
    }
    // A window drawn again keeps the focus on the control that changed it: the report's year, a bank file's column.
    for (const [w, control, first] of [[WINDOWS[0], 'select[data-rep="year"]'], [WINDOWS[4], 'select[data-bank-col="desc"]', '.cw-bank-cols summary']]) {
      await openWindow(page, w);
      if (first) await page.click(`${w.box} ${first}`);
      await page.focus(`${w.box} ${control}`);
      const drawn = await page.evaluateHandle((sel) => document.querySelector(sel).firstElementChild, w.box);
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction((was) => !was.isConnected, drawn);
      assert.ok(await page.evaluate((sel) => document.activeElement === document.querySelector(sel), `${w.box} ${control}`), `${p.name} ${w.name}: focus after a redraw`);
      await page.keyboard.press('Escape');
      await page.locator(w.box).waitFor({ state: 'hidden' });
    }
  }
});
