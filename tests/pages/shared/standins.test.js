// The stand-ins other page tests rely on behave like the browser features they replace,
// in a page opened from file:// like the apps.
const test = require('node:test');
const assert = require('node:assert');
const { launch } = require('../../support/browser');
const { makeAppFolder } = require('../../support/appfolder');
const { addStandins, standinLog, queueBarcode, queueSpeech } = require('../../support/standins');

let b, folder, page;
test.before(async () => {
  folder = makeAppFolder({ from: null });
  folder.write('blank.html', '<!DOCTYPE html><title>blank</title><p>blank</p>');
  b = await launch();
  await addStandins(b.context);
  page = await b.open(folder.url('blank.html'));
});
test.after(async () => { await b.close(); folder.remove(); });

test('print, share and the barcode detector record what the page asked', async () => {
  await queueBarcode(page, 'HQ1|abcd|1|2|xyz');
  const got = await page.evaluate(async () => {
    window.print();
    await navigator.share({ title: 'Bridge', text: 'HB1.x' });
    const d = new BarcodeDetector({ formats: ['qr_code'] });
    return { formats: await BarcodeDetector.getSupportedFormats(), first: (await d.detect({})).map((c) => c.rawValue), second: await d.detect({}), canShare: navigator.canShare({}) };
  });
  assert.deepStrictEqual(got, { formats: ['qr_code'], first: ['HQ1|abcd|1|2|xyz'], second: [], canShare: true });
  const log = await standinLog(page);
  assert.deepStrictEqual([log.printed.length, log.shared[0].title, log.shared[0].text], [1, 'Bridge', 'HB1.x']);
});

test('speech voices speak and finish; recognition hears the queued phrase or error', async () => {
  await queueSpeech(page, 'two metres of pipe', { error: 'not-allowed' });
  const got = await page.evaluate(async () => {
    const langs = speechSynthesis.getVoices().map((v) => v.lang);
    const u = new SpeechSynthesisUtterance('שלום');
    u.lang = 'he-IL';
    await new Promise((r) => { u.onend = r; speechSynthesis.speak(u); });
    const listen = () => new Promise((res) => {
      const r = new (window.SpeechRecognition || window.webkitSpeechRecognition)();
      r.lang = 'en-US';
      const out = {};
      r.onresult = (e) => { out.text = e.results[e.resultIndex][0].transcript; out.final = e.results[e.resultIndex].isFinal; };
      r.onerror = (e) => { out.error = e.error; };
      r.onend = () => res(out);
      r.start();
    });
    const camera = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' }, audio: false });
    return { langs, heard: [await listen(), await listen()], tracks: camera.getVideoTracks().length };
  });
  assert.deepStrictEqual(got, {
    langs: ['en-US', 'he-IL', 'ru-RU', 'ar-SA'],
    heard: [{ text: 'two metres of pipe', final: true }, { error: 'not-allowed' }],
    tracks: 1,
  });
  const log = await standinLog(page);
  assert.deepStrictEqual(log.spoken, [{ text: 'שלום', lang: 'he-IL', rate: 1, voice: null }]);
  assert.deepStrictEqual(log.heard.map((h) => h.lang), ['en-US', 'en-US']);
  assert.deepStrictEqual(log.camera, [{ video: { facingMode: 'environment' }, audio: false }]);
});
