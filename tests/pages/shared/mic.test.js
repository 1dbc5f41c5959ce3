// Talk to type with a stand-in speech recogniser: which fields get the button and where it sits,
// what is typed where, the events the page hears, the language asked for and the tips on errors.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { FLAGS, EXECUTABLE } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');
const { fixturePage } = require('../../support/fixture');
const { addStandins, queueSpeech, standinLog } = require('../../support/standins');
const { pauseClock } = require('../../support/clock');

const FIELDS = `
<style>main input, main textarea { display: block; width: 320px; margin: 10px 0; padding: 6px; font: inherit; }</style>
<textarea id="f-textarea" rows="4"></textarea>
<input id="f-none">
<input id="f-text" type="TEXT">
<input id="f-search" type="search">
<input id="f-number" type="number">
<input id="f-email" type="email">
<input id="f-password" type="password">
<input id="f-decimal" type="text" inputmode="decimal">
<input id="f-numeric" inputmode="numeric">
<input id="f-readonly" type="text" readonly>
<div data-no-mic><input id="f-inside-no-mic" type="text"></div>
<input id="f-class-no-mic" class="no-mic" type="text">
<input id="f-narrow" type="text" style="width:40px">
<input id="f-rtl" type="text" dir="rtl">
<button id="elsewhere" type="button">elsewhere</button>`;
const KINDS = [
  ['f-textarea', true], ['f-none', true], ['f-text', true], ['f-search', true],
  ['f-number', false], ['f-email', false], ['f-password', false], ['f-decimal', false], ['f-numeric', false],
  ['f-readonly', false], ['f-inside-no-mic', false], ['f-class-no-mic', false], ['f-narrow', false], ['f-rtl', true],
];

let browser, folder, ctx;
test.before(async () => {
  folder = makeAppFolder();
  fs.copyFileSync(path.join(ROOT, 'build/pages/coinwell.html'), path.join(folder.dir, 'coinwell.html'));
  folder.write('fields.html', fixturePage({
    name: 'toolden', body: FIELDS,
    beforeShared: '<!--@style shared/hb-tools.css-->\n<!--@block shared/hb-ui.js-->\n<!--@block shared/hb-mic.js-->',
  }));
  browser = await chromium.launch({ executablePath: EXECUTABLE, args: FLAGS, headless: true });
  ctx = await browser.newContext({ viewport: { width: 480, height: 1000 } });
  await addStandins(ctx, { barcode: false, camera: false });
});
test.after(async () => { await browser.close(); folder.remove(); });

async function open(file, query) {
  const page = await ctx.newPage();
  await pauseClock(page, '2026-03-10T09:30:00Z');
  await page.goto(folder.url(file, query));
  return page;
}
const mic = (page) => page.locator('.hb-mic');
const tip = (page) => page.locator('.hb-mic-tip');
async function box(page, sel) { return page.locator(sel).boundingBox(); }
// Runs the stand-in's queued steps (each a zero-delay timer on the paused clock).
async function settle(page) { for (let i = 0; i < 4; i++) await page.clock.runFor(1); }

test('which fields get the button, and where it sits', async () => {
  const page = await open('fields.html');
  for (const [id, has] of KINDS) {
    await page.focus('#' + id);
    await page.clock.runFor(210);
    assert.strictEqual(await mic(page).isVisible(), has, id);
    if (!has) continue;
    const f = await box(page, '#' + id), b = await box(page, '.hb-mic');
    assert.deepStrictEqual([b.width, b.height], [40, 40], `${id}: 40 pixels round`);
    if (id === 'f-rtl') assert.ok(Math.abs(b.x - (f.x + 4)) <= 1, `${id}: on the left edge`);
    else assert.ok(Math.abs(b.x + b.width - (f.x + f.width - 4)) <= 1, `${id}: on the right edge`);
    if (id === 'f-textarea') assert.ok(Math.abs(b.y - (f.y + 4)) <= 1, `${id}: 4 pixels from the top`);
    else assert.ok(Math.abs(b.y + b.height / 2 - (f.y + f.height / 2)) <= 1, `${id}: centred`);
  }
  // Follows the field when the page scrolls.
  await page.focus('#f-text');
  const before = await box(page, '.hb-mic');
  await page.evaluate(() => window.scrollBy(0, 30));
  await page.setViewportSize({ width: 480, height: 300 });
  await page.evaluate(() => window.scrollTo(0, 30));
  const after = await box(page, '.hb-mic'), field = await box(page, '#f-text');
  assert.ok(Math.abs(after.y + 20 - (field.y + field.height / 2)) <= 1 && after.y !== before.y, 'moves with the field');
  await page.evaluate(() => window.scrollTo(0, 2000));
  // the scroll reaches the page with its next frame
  await mic(page).waitFor({ state: 'hidden', timeout: 10000 });
  await page.setViewportSize({ width: 480, height: 1000 });
  await page.evaluate(() => window.scrollTo(0, 0));
  // Leaving the field hides it 200 ms later.
  await page.focus('#f-text');
  await page.focus('#elsewhere');
  await page.clock.runFor(150);
  assert.ok(await mic(page).isVisible(), 'still there just after the focus left');
  await page.clock.runFor(60);
  assert.ok(await mic(page).isHidden(), 'gone 200 ms after');
  await page.close();
});

const TYPING = [
  { name: 'empty field', value: '', caret: [0, 0], said: ' hello world ', want: 'hello world', at: 11 },
  { name: 'after a word', value: 'Buy now', caret: [3, 3], said: 'tile glue', want: 'Buy tile glue now', at: 13 },
  { name: 'after a space', value: 'Buy ', caret: [4, 4], said: 'grout', want: 'Buy grout', at: 9 },
  { name: 'after a line break', value: 'Line\n', caret: [5, 5], said: 'next', want: 'Line\nnext', at: 9 },
  { name: 'over a selection', value: 'Need tile glue', caret: [5, 9], said: 'grout', want: 'Need grout glue', at: 10 },
  { name: 'Hebrew after a word', value: 'שלום', caret: [4, 4], said: 'עולם', want: 'שלום עולם', at: 9 },
];

test('what is said goes in at the caret, and the page hears input and change', async () => {
  const page = await open('fields.html');
  await page.evaluate(() => {
    window.__events = [];
    for (const t of ['input', 'change']) document.addEventListener(t, (e) => window.__events.push(t + ':' + e.target.id));
  });
  for (const id of ['f-textarea', 'f-text']) {
    for (const c of TYPING) {
      await page.evaluate(([id, c]) => { const f = document.getElementById(id); f.value = c.value; f.focus(); f.setSelectionRange(c.caret[0], c.caret[1]); window.__events = []; }, [id, c]);
      await queueSpeech(page, c.said);
      await mic(page).click();
      assert.ok(await mic(page).evaluate((b) => b.classList.contains('hb-rec')), `${c.name}: recording`);
      assert.strictEqual(await tip(page).textContent(), 'Listening… speak now');
      await settle(page);
      const got = await page.evaluate((id) => { const f = document.getElementById(id); return { v: f.value, s: f.selectionStart, e: f.selectionEnd, focus: document.activeElement === f, ev: window.__events }; }, id);
      if (id === 'f-text' && c.value.includes('\n')) continue;
      assert.deepStrictEqual(got, { v: c.want, s: c.at, e: c.at, focus: true, ev: [`input:${id}`, `change:${id}`] }, `${id}, ${c.name}`);
      assert.ok(!(await mic(page).evaluate((b) => b.classList.contains('hb-rec'))), `${c.name}: no longer recording`);
    }
  }
  const heard = (await standinLog(page)).heard;
  assert.deepStrictEqual(heard[0], { lang: 'en-US', continuous: false, interimResults: false, maxAlternatives: 1 });
  // The listening tip goes after 2 seconds.
  await page.clock.runFor(2000);
  assert.ok(await tip(page).isHidden());

  // A second tap stops; nothing is typed.
  await page.evaluate(() => { const f = document.getElementById('f-text'); f.value = 'keep'; f.focus(); });
  await page.evaluate(() => { window.__hbStand.speech.length = 0; });
  await mic(page).click();
  await mic(page).click();
  await settle(page);
  assert.ok(!(await mic(page).evaluate((b) => b.classList.contains('hb-rec'))));
  assert.strictEqual(await page.inputValue('#f-text'), 'keep');
  // While recording the button stays when the focus leaves.
  await queueSpeech(page, { wait: true });
  await mic(page).click();
  await page.focus('#elsewhere');
  await page.clock.runFor(300);
  assert.ok(await mic(page).isVisible(), 'stays while recording');
  await mic(page).click();
  await settle(page);
  await page.close();
});

const ERRORS = [
  ['en', 'not-allowed', 'Allow the microphone in the browser settings.'],
  ['en', 'service-not-allowed', 'Allow the microphone in the browser settings.'],
  ['en', 'no-speech', 'I did not hear anything. Try again.'],
  ['en', 'network', 'The mic stopped. Try again.'],
  ['en', 'audio-capture', 'The mic stopped. Try again.'],
  ['he', 'not-allowed', 'אפשרו את המיקרופון בהגדרות הדפדפן.'],
  ['ru', 'no-speech', 'Ничего не слышно. Попробуйте ещё раз.'],
  ['ar', 'network', 'توقف الميكروفون. حاول مرة أخرى.'],
];
const VOICE = { en: 'en-US', he: 'he-IL', ru: 'ru-RU', ar: 'ar-IL' };

test('errors show a tip for 3.5 seconds, in the page language, which also picks the voice', async () => {
  for (const lang of ['en', 'he', 'ru', 'ar']) {
    const page = await open('fields.html', { lang });
    for (const [l, error, text] of ERRORS.filter((e) => e[0] === lang)) {
      await page.focus('#f-text');
      await queueSpeech(page, { error });
      await mic(page).click();
      await settle(page);
      assert.strictEqual(await tip(page).textContent(), text, `${l} ${error}`);
      assert.strictEqual(await tip(page).getAttribute('dir'), lang === 'he' || lang === 'ar' ? 'rtl' : 'ltr');
      await page.clock.runFor(3400);
      assert.ok(await tip(page).isVisible(), `${error}: still shown`);
      await page.clock.runFor(200);
      assert.ok(await tip(page).isHidden(), `${error}: gone after 3.5 s`);
      assert.strictEqual(await page.inputValue('#f-text'), '');
    }
    assert.strictEqual((await standinLog(page)).heard[0].lang, VOICE[lang]);
    assert.strictEqual(await mic(page).getAttribute('aria-label'), { en: 'Talk to type', he: 'דברו כדי להקליד', ru: 'Говорите, чтобы печатать', ar: 'تحدّث لتكتب' }[lang]);
    await page.close();
  }
});

test('in the real pages: Coinwell\'s Hebrew first-run name field and Toolden\'s search', async () => {
  const cw = await open('coinwell.html');
  await cw.click('#fr-name');
  const f = await box(cw, '#fr-name'), b = await box(cw, '.hb-mic');
  assert.ok(Math.abs(b.x - (f.x + 4)) <= 1, 'right-to-left field: the button on the left');
  await queueSpeech(cw, 'דנה כהן');
  await mic(cw).click();
  await settle(cw);
  assert.strictEqual(await cw.inputValue('#fr-name'), 'דנה כהן');
  assert.strictEqual((await standinLog(cw)).heard[0].lang, 'he-IL');
  await cw.close();

  const tl = await open('toolden.html');
  await tl.evaluate(() => { localStorage.setItem('tl:profile', JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: [] })); localStorage.setItem('tl:lang', '"ru"'); });
  await tl.reload();
  await tl.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
  await tl.click('#search');
  await queueSpeech(tl, 'плитка');
  await mic(tl).click();
  await settle(tl);
  assert.strictEqual(await tl.inputValue('#search'), 'плитка');
  assert.strictEqual((await standinLog(tl)).heard[0].lang, 'ru-RU');
  await tl.close();
});

test('a browser without speech recognition never shows the button', async () => {
  const plain = await browser.newContext();
  await plain.addInitScript(() => { delete window.SpeechRecognition; delete window.webkitSpeechRecognition; });
  const page = await plain.newPage();
  await page.goto(folder.url('fields.html'));
  await page.focus('#f-text');
  await page.keyboard.type('typed');
  assert.strictEqual(await page.locator('.hb-mic').count(), 0);
  assert.strictEqual(await page.inputValue('#f-text'), 'typed');
  await plain.close();
});
