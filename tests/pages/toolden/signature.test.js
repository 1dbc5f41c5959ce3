// Signature: drawing on the pad and saving it, refusals and a failing file store, the price-changed warning,
// duplicated jobs sharing the image, the signed-quote picture, other languages and typed markup.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const LINES = [{ key: 'general', label: 'General' }];
const JOB = { id: 'j1', createdAt: '2026-03-01T08:00:00Z', business: 'general', client: 'Avi Levi', description: 'Kitchen sink', jobType: 'daily', status: 'Quoted', amount: 1000 };
function seed(jobs, lang = 'en') {
  return { 'tl:mode': 'pro', 'tl:lang': JSON.stringify(lang), 'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: LINES }),
    'tl:u:dana:jobs': JSON.stringify(jobs) };
}
const SIGNED = (extra = {}) => Object.assign({}, JOB, { sign: { id: 'tl-sig-j1-old', name: 'Avi', at: '2026-03-10T09:30:00Z', amount: 1000 } }, extra);

// The same page as L.open gives, with a chosen screen pixel ratio.
async function openAt(dpr, seedObj) {
  if (dpr === 1) return app.open({ seed: seedObj });
  const ctx = await app.browser.newContext({ timezoneId: 'Asia/Jerusalem', locale: 'en-US', acceptDownloads: true,
    viewport: { width: 1200, height: 900 }, deviceScaleFactor: dpr });
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.clock.install({ time: L.NOW });
  await page.goto(app.url);
  await page.evaluate((s) => { localStorage.clear(); for (const k in s) localStorage.setItem(k, s[k]); }, seedObj);
  await page.reload();
  await L.ready(page);
  await page.click('[data-view="jobs"]');
  return { ctx, page };
}
// Alerts and confirms are recorded; confirms get the answer in page.answer (yes unless set).
function watchDialogs(page) {
  page.said = [];
  page.answer = true;
  page.on('dialog', async (d) => { page.said.push([d.type(), d.message()]); if (d.type() === 'confirm' && !page.answer) await d.dismiss(); else await d.accept(); });
}
// For a dialog that comes after the click has returned.
async function clickForDialog(page, sel) {
  const d = page.waitForEvent('dialog');
  await page.click(sel);
  await d;
}
// A stroke drawn as a finger would: down, several moves, up.
async function draw(page) {
  const b = await page.locator('#sgPad').boundingBox();
  await page.mouse.move(b.x + 40, b.y + 60);
  await page.mouse.down();
  for (let i = 1; i <= 8; i++) await page.mouse.move(b.x + 40 + i * 30, b.y + 60 + (i % 2) * 25);
  await page.mouse.up();
}
// A stored signature image made in the page: a dark stroke across a clear 600 × 180 ground.
async function putSignature(page, id) {
  await page.evaluate(async (id) => {
    const c = document.createElement('canvas'); c.width = 600; c.height = 180;
    const x = c.getContext('2d'); x.strokeStyle = '#1a2430'; x.lineWidth = 6;
    x.beginPath(); x.moveTo(20, 90); x.lineTo(580, 100); x.stroke();
    await HBF.put(id, c.toDataURL('image/png'));
  }, id);
}
const openSign = async (page, id = 'j1') => { await page.click(`.job[data-id="${id}"] .sgbtn`); await page.waitForSelector('#toolPane[data-tab="sign"]'); };
const sigKeys = (page) => page.evaluate(async () => (await HBF.keys()).filter((k) => k.startsWith('tl-sig-')));
const storedJob = async (page, id = 'j1') => (await L.stored(page))['u:dana:jobs'].filter((j) => j.id === id)[0];
// Width, height, a corner's colour and the dark pixels by area of a PNG, read by the browser's own decoder.
function readPng(page, dataUrl) {
  return page.evaluate(async (src) => {
    const im = new Image(); im.src = src; await im.decode();
    const c = document.createElement('canvas'); c.width = im.naturalWidth; c.height = im.naturalHeight;
    const x = c.getContext('2d'); x.drawImage(im, 0, 0);
    const d = x.getImageData(0, 0, c.width, c.height).data;
    const px = (i, j) => Array.from(d.slice((j * c.width + i) * 4, (j * c.width + i) * 4 + 4));
    const dark = (y0, y1, x0, x1) => { let n = 0, sx = 0; for (let j = y0; j < y1; j++) for (let i = x0; i < x1; i++) { const k = (j * c.width + i) * 4; if (d[k + 3] > 128 && d[k] < 110 && d[k + 1] < 110) { n++; sx += i; } } return { n, mean: n ? sx / n : 0 }; };
    return { w: c.width, h: c.height, px, corner: px(0, 0), far: px(c.width - 1, c.height - 1),
      text: [dark(50, 340, 0, 450).n, dark(50, 340, 450, c.width).n], sig: dark(340, 690, 0, c.width), name: dark(695, 730, 0, c.width),
      ink: dark(0, c.height, 0, c.width).n };
  }, dataUrl);
}

test('a signature drawn with the pointer is saved as a 600-wide PNG with its record, on screens of ratio 1 and 2', async () => {
  for (const dpr of [1, 2]) {
    const { page, ctx } = await openAt(dpr, seed([JOB]));
    watchDialogs(page);
    const btn = page.locator('.job[data-id="j1"] .sgbtn');
    assert.strictEqual(await btn.textContent(), '✍ Sign');
    await openSign(page);
    assert.strictEqual(await page.textContent('.tooltabs [data-tab="sign"]'), '✍ Sign');
    assert.deepStrictEqual(await page.locator('#sgSum > *').allTextContents(), ['Quote', 'Kitchen sink', 'Price: ₪1,000', 'From: Dana']);
    assert.strictEqual(await page.inputValue('#sg-name'), 'Avi Levi');
    const pad = await page.$eval('#sgPad', (c) => ({ w: c.width, h: c.height, cw: c.getBoundingClientRect().width, ch: c.getBoundingClientRect().height,
      box: c.parentElement.clientWidth, touch: getComputedStyle(c).touchAction }));
    assert.deepStrictEqual([pad.ch, pad.h, pad.w, pad.touch], [180, 180 * dpr, Math.round(pad.cw * dpr), 'none'], 'dpr ' + dpr);
    assert.ok(pad.cw >= 300 && Math.abs(pad.cw - pad.box) <= 1, 'as wide as its box: ' + pad.cw + ' / ' + pad.box);
    await draw(page);
    // ink under the pointer's path and the guide line, both in screen pixels
    const seen = await page.$eval('#sgPad', (c, r) => {
      const x = c.getContext('2d');
      const at = (i, j) => Array.from(x.getImageData(Math.round(i * r), Math.round(j * r), 1, 1).data);
      return { ink: at(40 + 15, 60 + 12.5), guide: at(200, 140), blank: at(200, 20) };
    }, dpr);
    assert.deepStrictEqual(seen.ink.slice(0, 3), [0x1a, 0x24, 0x30], 'ink colour, dpr ' + dpr);
    assert.ok(seen.ink[3] > 200, 'ink is solid: ' + seen.ink);
    assert.deepStrictEqual([seen.guide.slice(0, 3), seen.guide[3] > 0], [[0xc9, 0xb9, 0x8f], true], 'guide line');
    assert.strictEqual(seen.blank[3], 0);

    // trimmed, then cut at 60 characters without splitting the emoji at the edge
    const typed = '   Avi Levi ' + 'x'.repeat(48) + '👍👍👍👍  ', kept = 'Avi Levi ' + 'x'.repeat(48) + '👍👍👍';
    await page.fill('#sg-name', typed);
    await page.click('#sgSave');
    await page.waitForSelector('#sgImg');
    assert.strictEqual(await L.toastText(page), '✍ Signature saved.');
    const job = await storedJob(page);
    assert.deepStrictEqual(Object.keys(job.sign).sort(), ['amount', 'at', 'id', 'name']);
    const m = /^tl-sig-j1-([0-9a-z]+)$/.exec(job.sign.id);
    assert.ok(m, job.sign.id);
    assert.strictEqual(parseInt(m[1], 36), Date.parse(job.sign.at), 'id time and signing time agree');
    assert.ok(Date.parse(job.sign.at) >= L.NOW);
    assert.deepStrictEqual([job.sign.name, job.sign.amount], [kept, 1000]);
    const data = await page.evaluate((id) => HBF.get(id), job.sign.id);
    assert.match(data, /^data:image\/png;base64,/);
    const png = await readPng(page, data);
    assert.deepStrictEqual([png.w, png.h], [600, Math.round(600 * 180 / pad.cw)]);
    assert.ok(png.ink > 100, 'the stroke is in the stored picture');
    assert.strictEqual(await page.getAttribute('#sgImg', 'src'), data);
    assert.strictEqual(await page.textContent('#sgWho bdi'), kept);
    assert.strictEqual(await page.locator('#sgWarn').count(), 0, 'no warning at the signed price');
    assert.strictEqual(await btn.textContent(), '✅ Signed');
    assert.deepStrictEqual([page.said, page.errors], [[], []]);
    await ctx.close();
  }
});

test('nothing is saved without strokes, after Clear, or when the file store fails; the same ink saves once it works', async () => {
  const { page, ctx } = await app.open({ seed: seed([JOB]) });
  watchDialogs(page);
  await openSign(page);
  const refuse = [['empty pad', async () => {}],
    ['a tap without moving', async () => { const b = await page.locator('#sgPad').boundingBox(); await page.mouse.click(b.x + 100, b.y + 80); }],
    ['drawn, then cleared', async () => { await draw(page); await page.click('#sgClear'); }],
    ['a second finger moving while the first rests', () => page.$eval('#sgPad', (c) => {
      const r = c.getBoundingClientRect(), ev = (type, id, x) => c.dispatchEvent(new PointerEvent(type, { pointerId: id, pointerType: 'touch', isPrimary: id === 1,
        clientX: r.left + x, clientY: r.top + 60, bubbles: true, cancelable: true }));
      ev('pointerdown', 1, 30); ev('pointerdown', 2, 200);
      for (let x = 210; x < 300; x += 10) ev('pointermove', 2, x);
      ev('pointerup', 2, 300); ev('pointerup', 1, 30);
    })]];
  for (const [name, act] of refuse) {
    page.said = [];
    await act();
    await page.click('#sgSave');
    assert.deepStrictEqual(page.said, [['alert', 'Please sign in the white box first.']], name);
    assert.deepStrictEqual([await sigKeys(page), (await storedJob(page)).sign, await page.locator('#sgPad').count()], [[], undefined, 1], name);
  }
  const cleared = await page.$eval('#sgPad', (c) => { const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let n = 0; for (let i = 0; i < d.length; i += 4) if (d[i + 3] && d[i] < 60) n++; return n; });
  assert.strictEqual(cleared, 0, 'Clear leaves a fresh pad');

  page.said = [];
  await draw(page);
  await page.evaluate(() => { window.__put = HBF.put; HBF.put = () => Promise.reject(new Error('disk full')); });
  await clickForDialog(page, '#sgSave');
  assert.deepStrictEqual(page.said, [['alert', 'Save failed']]);
  assert.deepStrictEqual([await page.evaluate(() => TL.state.jobs[0].sign), (await storedJob(page)).sign, await sigKeys(page)], [undefined, undefined, []]);
  assert.strictEqual(await page.textContent('.job[data-id="j1"] .sgbtn'), '✍ Sign');
  assert.strictEqual(await page.locator('#sgPad').count(), 1, 'the pad and its ink stay for another try');
  await page.evaluate(() => { HBF.put = window.__put; });
  await page.click('#sgSave');
  await page.waitForSelector('#sgImg');
  const job = await storedJob(page);
  assert.deepStrictEqual(await sigKeys(page), [job.sign.id]);
  assert.deepStrictEqual(page.said, [['alert', 'Save failed']]);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('a changed price after signing shows the signed amount in red, except on hourly jobs', async () => {
  const cases = [
    { name: 'daily raised in the form', job: SIGNED(), form: '1200', warn: '⚠ Signed for ₪1,000 — the price changed since.' },
    { name: 'contract lowered in the form', job: SIGNED({ jobType: 'contract', amount: 20000, sign: Object.assign(SIGNED().sign, { amount: 20000 }) }), form: '18000', warn: '⚠ Signed for ₪20,000 — the price changed since.' },
    { name: 'daily unchanged', job: SIGNED(), warn: null },
    { name: 'hourly with more hours', job: SIGNED({ jobType: 'hourly', rate: 100, hoursWorked: 10, sign: Object.assign(SIGNED().sign, { amount: 1000 }) }), hours: 14, warn: null }
  ];
  const { page, ctx } = await app.open({ seed: seed([]) });
  await putSignature(page, 'tl-sig-j1-old');
  for (const c of cases) {
    await page.evaluate((j) => { TL.state.jobs = [TL.normJob(j)]; renderAll(); }, c.job);
    if (c.form) {
      await page.click('.job[data-id="j1"] .btn.mini:not([title])');
      await page.fill('#jf-amount', c.form);
      await page.click('#jf-save');
    }
    if (c.hours) await page.evaluate((h) => { const j = TL.state.jobs[0]; j.hoursWorked = h; j.amount = h * 100; renderAll(); }, c.hours);
    assert.strictEqual(await page.textContent('.job[data-id="j1"] .sgbtn'), '✅ Signed', c.name);
    await openSign(page);
    await page.waitForFunction(() => document.getElementById('sgImg').complete && document.getElementById('sgImg').naturalWidth === 600);
    assert.strictEqual(await page.textContent('#sgWho'), '✍ Avi · 10 Mar 2026, 11:30', c.name);
    if (c.warn) {
      assert.strictEqual(await page.textContent('#sgWarn'), c.warn, c.name);
      assert.strictEqual(await page.$eval('#sgWarn', (e) => getComputedStyle(e).color), 'rgb(224, 100, 90)');
    } else assert.strictEqual(await page.locator('#sgWarn').count(), 0, c.name);
    const price = await page.locator('#sgSum > *').allTextContents();
    assert.strictEqual(price.some((s) => s.startsWith('Price')), c.job.jobType !== 'hourly', c.name);
    // the printed quote reads the image through this
    assert.match(await page.evaluate(() => TL.signatureImage(TL.state.jobs[0])), /^data:image\/png;base64,/, c.name);
    await page.click('#toolsClose');
  }
  assert.strictEqual(await page.evaluate(() => TL.signatureImage({ id: 'x' })), null);
  assert.strictEqual(await page.evaluate(() => TL.signatureImage({ id: 'x', sign: { id: 'tl-sig-missing' } })), null);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('signing a duplicated job again keeps the image for its source; it goes when no job refers to it', async () => {
  const { page, ctx } = await app.open({ seed: seed([SIGNED()]) });
  watchDialogs(page);
  await putSignature(page, 'tl-sig-j1-old');
  await page.click('.job[data-id="j1"] button[title]');
  const copyId = await page.evaluate(() => TL.state.jobs[0].id);
  assert.notStrictEqual(copyId, 'j1');
  await openSign(page, copyId);
  await page.waitForFunction(() => document.getElementById('sgImg').naturalWidth === 600);
  page.answer = false;
  await page.click('#sgAgain');
  assert.deepStrictEqual(page.said, [['confirm', 'Replace the saved signature?']]);
  assert.strictEqual(await page.locator('#sgImg').count(), 1, 'a No keeps the signature');
  page.answer = true;
  await page.click('#sgAgain');
  await page.waitForSelector('#sgPad');
  assert.strictEqual((await storedJob(page, copyId)).sign, null);
  assert.strictEqual((await storedJob(page, 'j1')).sign.id, 'tl-sig-j1-old');
  assert.deepStrictEqual(await sigKeys(page), ['tl-sig-j1-old'], 'the source still uses it');
  assert.strictEqual(await page.textContent(`.job[data-id="${copyId}"] .sgbtn`), '✍ Sign');
  await page.click('#toolsClose');
  await openSign(page, 'j1');
  await page.waitForFunction(() => document.getElementById('sgImg').naturalWidth === 600);
  await page.click('#sgAgain');
  await page.waitForSelector('#sgPad');
  await page.waitForFunction(async () => (await HBF.keys()).length === 0);
  assert.strictEqual((await storedJob(page, 'j1')).sign, null);
  assert.strictEqual(await page.textContent('.job[data-id="j1"] .sgbtn'), '✍ Sign');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the signed-quote picture: 900 × 760 on its paper colour, aligned by language, downloaded or shared', async () => {
  const cases = [
    { lang: 'en', share: false, text: 'Signed quote' },
    { lang: 'he', share: true, text: 'הצעת מחיר חתומה' }
  ];
  for (const c of cases) {
    const { page, ctx } = await app.open({ seed: seed([SIGNED()], c.lang) });
    await putSignature(page, 'tl-sig-j1-old');
    if (c.share) {
      await page.evaluate(() => {
        navigator.canShare = (d) => !!(d && d.files);
        navigator.share = (d) => new Promise((res) => {
          const f = d.files[0], r = new FileReader();
          r.onload = () => { window.__shared = { name: f.name, type: f.type, text: d.text, data: r.result }; res(); };
          r.readAsDataURL(f);
        });
      });
    } else await page.evaluate(() => { navigator.canShare = undefined; });
    await openSign(page);
    let name, bytes;
    if (c.share) {
      await page.click('#sgSend');
      await page.waitForFunction(() => window.__shared);
      const s = await page.evaluate(() => window.__shared);
      assert.deepStrictEqual([s.type, s.text], ['image/png', c.text]);
      name = s.name;
      bytes = Buffer.from(s.data.split(',')[1], 'base64');
    } else {
      const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#sgSend')]);
      name = dl.suggestedFilename();
      bytes = fs.readFileSync(await dl.path());
    }
    assert.strictEqual(name, 'signed-quote-Avi_Levi.png', c.lang);
    // the file's own header, read without the browser
    assert.strictEqual(bytes.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepStrictEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [900, 760], c.lang);
    const png = await readPng(page, 'data:image/png;base64,' + bytes.toString('base64'));
    assert.deepStrictEqual([png.corner, png.far], [[0xff, 0xfd, 0xf6, 255], [0xff, 0xfd, 0xf6, 255]], c.lang);
    const [left, right] = png.text;
    if (c.lang === 'he') assert.ok(right > 20 * Math.max(1, left), `right-aligned: ${left} / ${right}`);
    else assert.ok(left > 20 * Math.max(1, right), `left-aligned: ${left} / ${right}`);
    assert.ok(png.sig.n > 500 && Math.abs(png.sig.mean - 450) < 40, 'the signature is centred below the lines: ' + JSON.stringify(png.sig));
    assert.ok(png.name.n > 20 && Math.abs(png.name.mean - 450) < 40, 'the signer is centred at the foot: ' + JSON.stringify(png.name));
    assert.deepStrictEqual(page.errors, [], c.lang);
    if (!c.share) {
      // A picture the browser cannot make says so instead of doing nothing.
      await page.evaluate(() => { TL.canvasBlob = () => Promise.reject(new Error('no memory')); });
      await page.click('#sgSend');
      await page.waitForFunction(() => /Could not make the picture/.test(document.getElementById('toastMsg').textContent));
    }
    await ctx.close();
  }
});

const { untranslated } = L;

test('in Russian, Arabic and Hebrew the tab, its messages and the card buttons leave no English', async () => {
  const report = [];
  for (const lang of ['ru', 'ar', 'he']) {
    const { page, ctx } = await app.open({ seed: seed([JOB, SIGNED({ id: 'j2', amount: 1500 })], lang) });
    watchDialogs(page);
    await putSignature(page, 'tl-sig-j1-old');
    const look = async (where) => {
      await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
      for (const s of await untranslated(page, '#toolPane, .tooltabs [data-tab="sign"], .sgbtn, #toast:not([hidden])')) report.push(`${lang}/${where}: ${s}`);
      for (const [, m] of page.said.splice(0)) if (/[A-Za-z]/.test(m)) report.push(`${lang}/${where} message: ${m}`);
    };
    await look('cards');
    await openSign(page, 'j1');
    assert.strictEqual(await page.getAttribute('#m-tools .modal-body', 'dir'), lang === 'ru' ? 'ltr' : 'rtl');
    await look('pad');
    await page.click('#sgSave'); await look('no ink');
    await draw(page);
    await page.evaluate(() => { window.__put = HBF.put; HBF.put = () => Promise.reject(new Error('x')); });
    await clickForDialog(page, '#sgSave'); await look('failed');
    await page.evaluate(() => { HBF.put = window.__put; });
    await page.click('#sgSave'); await page.waitForSelector('#sgImg'); await look('saved');
    await page.click('#toolsClose');
    await openSign(page, 'j2');
    assert.strictEqual(await page.locator('#sgWarn').count(), 1);
    await look('signed, price changed');
    page.answer = false;
    await page.click('#sgAgain'); await look('sign again');
    assert.strictEqual(page.said.length, 0);
    await ctx.close();
  }
  assert.deepStrictEqual(report, []);
});

test('markup typed as the client name is kept and shown as text', async () => {
  const bad = '<img src=x onerror="window.__pwned=1"><b>Bo</b>';
  const { page, ctx } = await app.open({ seed: seed([Object.assign({}, JOB, { description: '<script>window.__pwned=2</script>' })]) });
  watchDialogs(page);
  await openSign(page);
  assert.strictEqual(await page.textContent('#sgSum bdi'), '<script>window.__pwned=2</script>');
  await draw(page);
  await page.fill('#sg-name', bad);
  await page.click('#sgSave');
  await page.waitForSelector('#sgImg');
  assert.strictEqual((await storedJob(page)).sign.name, bad);
  assert.strictEqual(await page.textContent('#sgWho bdi'), bad);
  assert.deepStrictEqual(await page.evaluate(() => [document.querySelectorAll('#toolPane img').length, document.querySelectorAll('#toolPane b').length, window.__pwned]),
    [1, 1, undefined], 'only the signature picture and the heading are elements');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
