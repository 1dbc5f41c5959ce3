// Job photos: adding through the file picker, refusals, deleting with shared copies, the before & after picture and its languages.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const L = require('./lib');

let app, tmp;
before(async () => { app = await L.launch(); tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'toolden-photos-')); });
after(async () => { await app.close(); fs.rmSync(tmp, { recursive: true, force: true }); });

const LINES = [{ key: 'general', label: 'General' }];
const JOB = { id: 'j1', createdAt: '2026-03-01T08:00:00Z', business: 'general', client: 'Avi Levi', description: 'Bathroom tiles', address: '4 Oak St', jobType: 'daily', status: 'InProgress', amount: 1500 };
function seed(lang = 'en', jobs = [JOB]) {
  const profile = { name: 'Dana', niche: 'Tiling', palette: 'navy', lines: LINES };
  return { 'tl:mode': 'pro', 'tl:lang': JSON.stringify(lang), 'tl:profiles': JSON.stringify([profile]), 'tl:profile': JSON.stringify(profile),
    'tl:u:dana:jobs': JSON.stringify(jobs) };
}
// Alerts and confirms answered as given; their texts are kept.
function dialogs(page, answer = () => true) {
  const seen = [];
  page.on('dialog', async (d) => { seen.push(d.message()); if (answer(d)) await d.accept(); else await d.dismiss(); });
  return seen;
}
// An image of one colour made by the page, as file bytes.
async function picture(page, w, h, color, type = 'image/png') {
  const b64 = await page.evaluate(([w, h, color, type]) => new Promise((res) => {
    const c = document.createElement('canvas'); c.width = w; c.height = h;
    const g = c.getContext('2d'); g.fillStyle = color; g.fillRect(0, 0, w, h);
    c.toBlob((b) => { const r = new FileReader(); r.onload = () => res(r.result.split(',')[1]); r.readAsDataURL(b); }, type, 0.95);
  }), [w, h, color, type]);
  return Buffer.from(b64, 'base64');
}
// The file store read straight from IndexedDB, not through the page's own helpers.
async function fileStore(page) {
  return page.evaluate(() => new Promise((res, rej) => {
    const r = indexedDB.open('tovrin-files');
    r.onerror = () => rej(r.error);
    r.onsuccess = () => {
      const db = r.result;
      if (!db.objectStoreNames.contains('files')) { db.close(); res({}); return; }
      const out = {}, st = db.transaction('files').objectStore('files'), c = st.openCursor();
      c.onsuccess = () => { const cur = c.result; if (cur) { out[cur.key] = cur.value; cur.continue(); } else { db.close(); res(out); } };
      c.onerror = () => rej(c.error);
    };
  }));
}
async function imageSize(page, src) {
  return page.evaluate((src) => new Promise((res, rej) => { const i = new Image(); i.onload = () => res([i.naturalWidth, i.naturalHeight]); i.onerror = rej; i.src = src; }), src);
}
// Puts an image of one colour in the file store under `id`, as a stored photo would be.
async function storePhoto(page, id, w, h, color) {
  await page.evaluate(([id, w, h, color]) => {
    const c = document.createElement('canvas'); c.width = w; c.height = h;
    const g = c.getContext('2d'); g.fillStyle = color; g.fillRect(0, 0, w, h);
    return HBF.put(id, c.toDataURL('image/jpeg', 0.9));
  }, [id, w, h, color]);
}
const pick = (page, tag, files) => page.setInputFiles(`#toolPane .ph-pick[data-tag="${tag}"]`, files);
const picCount = (page, id, n) => page.waitForFunction(([id, n]) => (TL.findJob(id).pics || []).length === n, [id, n]);
const jobsStored = async (page) => (await L.stored(page))['u:dana:jobs'];

test('a picked photo is shrunk to 1400 pixels, stored and shown; huge, unreadable or unsaveable files store nothing', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  dialogs(page);
  const card = page.locator('.job[data-id="j1"]');
  assert.strictEqual(await card.locator('.tool.photos').textContent(), '📸 Photos');
  await card.locator('.tool.photos').click();
  assert.strictEqual(await page.textContent('#m-tools .tooltabs [data-tab="photos"]'), '📸 Photos');
  assert.deepStrictEqual(await page.locator('#toolPane .ph-col h3').allTextContents(), ['⬅ Before', 'After ➡']);
  assert.deepStrictEqual(await page.locator('#toolPane .ph-add').allTextContents(), ['＋ Add photo', '＋ Add photo']);
  assert.deepStrictEqual(await page.locator('#toolPane .ph-pick').evaluateAll((a) => a.map((i) => [i.accept, i.getAttribute('capture')])),
    [['image/*', 'environment'], ['image/*', 'environment']]);

  const big = await picture(page, 4000, 3000, '#c03020');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#toolPane .ph-add[data-tag="before"]')]);
  assert.strictEqual(await chooser.element().getAttribute('data-tag'), 'before', 'the button opens its own column\'s picker');
  await chooser.setFiles({ name: 'site.png', mimeType: 'image/png', buffer: big });
  await picCount(page, 'j1', 1);
  assert.strictEqual(await L.toastText(page), '📷 Photo added.');
  const pic = (await jobsStored(page))[0].pics[0];
  assert.match(pic.id, /^tl-pic-p/);
  assert.strictEqual(pic.tag, 'before');
  assert.ok(Math.abs(Date.parse(pic.at) - L.NOW) < 60000, 'added now: ' + pic.at);
  const files = await fileStore(page);
  assert.deepStrictEqual(Object.keys(files), [pic.id]);
  assert.match(files[pic.id], /^data:image\/jpeg;base64,/);
  assert.deepStrictEqual(await imageSize(page, files[pic.id]), [1400, 1050]);
  // a portrait photo keeps its shape; a small one is not blown up
  await pick(page, 'after', { name: 'tall.jpg', mimeType: 'image/jpeg', buffer: await picture(page, 1500, 3000, '#20a040', 'image/jpeg') });
  await pick(page, 'after', { name: 'small.png', mimeType: 'image/png', buffer: await picture(page, 640, 480, '#2040a0') });
  await picCount(page, 'j1', 3);
  const all = await fileStore(page), sizes = [];
  for (const p of (await jobsStored(page))[0].pics) sizes.push([p.tag, ...(await imageSize(page, all[p.id]))]);
  assert.deepStrictEqual(sizes, [['before', 1400, 1050], ['after', 700, 1400], ['after', 640, 480]]);

  // thumbnails are cropped to 4:3 and open full size
  const thumb = page.locator('#toolPane .ph-col[data-tag="after"] .ph-thumb').first();
  await page.waitForFunction(() => [...document.querySelectorAll('#toolPane .ph-img')].every((i) => i.complete && i.naturalWidth > 0));
  const box = await thumb.boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.03, `4:3 box, got ${box.width}x${box.height}`);
  assert.strictEqual(await thumb.locator('img').evaluate((i) => getComputedStyle(i).objectFit), 'cover');
  await thumb.locator('.ph-open').click();
  assert.strictEqual(await page.getAttribute('#phFullImg', 'src'), all[(await jobsStored(page))[0].pics[1].id]);
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.isVisible('#m-photo'), false);
  assert.strictEqual(await page.isVisible('#m-tools'), true, 'Esc closes only the full-size view');

  // refusals: nothing is stored and the job is unchanged
  const huge = path.join(tmp, 'huge.jpg');
  fs.writeFileSync(huge, Buffer.alloc(0));
  fs.truncateSync(huge, 31 * 1024 * 1024);
  const cases = [
    { name: 'a text file', file: { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('not a photo') }, alert: 'Could not read this photo.' },
    { name: 'broken image bytes', file: { name: 'broken.jpg', mimeType: 'image/jpeg', buffer: Buffer.from('\xff\xd8\xff garbage') }, alert: 'Could not read this photo.' },
    { name: 'no type at all', file: { name: 'photo', mimeType: '', buffer: Buffer.from('%PDF-1.4') }, alert: 'Could not read this photo.' },
    { name: 'over 30 MB', file: huge, alert: 'This photo is too big (over 30 MB) — pick a smaller one.' }
  ];
  for (const c of cases) {
    const shown = page.waitForEvent('dialog');
    await pick(page, 'before', c.file);
    assert.strictEqual((await shown).message(), c.alert, c.name);
    assert.strictEqual((await jobsStored(page))[0].pics.length, 3, c.name);
    assert.strictEqual(Object.keys(await fileStore(page)).length, 3, c.name);
  }
  // a file store that refuses the write is reported, and the job gets no photo it cannot show
  await page.evaluate(() => { TL.images.put = () => Promise.reject(new Error('QuotaExceededError')); });
  const refused = page.waitForEvent('dialog');
  await pick(page, 'after', { name: 'ok.png', mimeType: 'image/png', buffer: await picture(page, 64, 48, '#2040a0') });
  assert.strictEqual((await refused).message(), 'Could not save this photo — the device storage may be full.');
  assert.strictEqual((await jobsStored(page))[0].pics.length, 3);
  await page.click('#toolsClose');
  assert.strictEqual(await card.locator('.tool.photos').textContent(), '📸 Photos · 3');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('deleting a photo of a duplicated job keeps the image until no job refers to it', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  let answer = true;
  const seen = dialogs(page, () => answer);
  await page.evaluate(() => openTools('j1', 'photos'));
  await pick(page, 'before', { name: 'a.png', mimeType: 'image/png', buffer: await picture(page, 800, 600, '#c03020') });
  await pick(page, 'after', { name: 'b.png', mimeType: 'image/png', buffer: await picture(page, 800, 600, '#20a040') });
  await picCount(page, 'j1', 2);
  await page.click('#toolsClose');
  await page.evaluate(() => duplicateJob('j1'));
  const [copy, src] = await jobsStored(page);
  assert.strictEqual(src.id, 'j1');
  assert.deepStrictEqual(copy.pics, src.pics, 'the copy refers to the same photos');
  const [p1, p2] = src.pics.map((p) => p.id);
  const del = async (jobId, picId) => {
    await page.evaluate((id) => openTools(id, 'photos'), jobId);
    await page.locator(`#toolPane .ph-thumb[data-id="${picId}"] .ph-del`).click();
    await page.click('#toolsClose');
  };
  // a declined confirm changes nothing
  answer = false;
  await del(copy.id, p1);
  assert.deepStrictEqual(seen, ['Delete this photo?']);
  assert.strictEqual((await jobsStored(page))[0].pics.length, 2);
  answer = true;
  await del(copy.id, p1);
  let jobs = await jobsStored(page);
  assert.deepStrictEqual([jobs[0].pics.map((p) => p.id), jobs[1].pics.map((p) => p.id)], [[p2], [p1, p2]]);
  assert.deepStrictEqual(Object.keys(await fileStore(page)).sort(), [p1, p2].sort(), 'still used by the source job');
  assert.strictEqual(await page.locator(`.job[data-id="${copy.id}"] .tool.photos`).textContent(), '📸 Photos · 1');
  await del('j1', p1);
  await page.waitForFunction((p) => HBF.get(p).then((v) => v === undefined), p1);
  assert.deepStrictEqual(Object.keys(await fileStore(page)), [p2], 'gone once no job refers to it');
  await del('j1', p2);
  await del(copy.id, p2);
  jobs = await jobsStored(page);
  assert.deepStrictEqual([jobs[0].pics, jobs[1].pics], [[], []]);
  assert.deepStrictEqual(await fileStore(page), {});
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

// Pixels of the JPEG as decoded by the browser, at the given points.
async function pixels(page, bytes, points) {
  return page.evaluate(([b64, points]) => new Promise((res, rej) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement('canvas'); c.width = img.naturalWidth; c.height = img.naturalHeight;
      const g = c.getContext('2d'); g.drawImage(img, 0, 0);
      const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
      // the mean colour of the brightest pixels of a region: the inside of drawn letters
      const brightest = (x, y, w, h) => {
        const d = g.getImageData(x, y, w, h).data, sum = (i) => d[i] + d[i + 1] + d[i + 2];
        let top = 0;
        for (let i = 0; i < d.length; i += 4) top = Math.max(top, sum(i));
        const m = [0, 0, 0]; let n = 0;
        for (let i = 0; i < d.length; i += 4) if (sum(i) >= top * 0.9) { m[0] += d[i]; m[1] += d[i + 1]; m[2] += d[i + 2]; n++; }
        return m.map((v) => Math.round(v / n));
      };
      res({ size: [img.naturalWidth, img.naturalHeight], at: points.map((p) => p.length === 2 ? at(...p) : brightest(...p)) });
    };
    img.onerror = rej;
    img.src = 'data:image/jpeg;base64,' + b64;
  }), [bytes.toString('base64'), points]);
}
function near(got, want, tol, label) {
  assert.ok(got.every((v, i) => Math.abs(v - want[i]) <= tol), `${label}: got ${got}, want about ${want}`);
}
const hex = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));

test('the before & after picture joins the newest before photo with the after photo, downloaded or shared', async () => {
  const pics = [
    { id: 'tl-pic-pnew', tag: 'before', at: '2026-03-09T10:00:00.000Z' },
    { id: 'tl-pic-pafter', tag: 'after', at: '2026-03-09T12:00:00.000Z' },
    { id: 'tl-pic-pold', tag: 'before', at: '2026-03-02T10:00:00.000Z' }
  ];
  const { page, ctx } = await app.open({ seed: seed('en', [JOB, Object.assign({}, JOB, { id: 'j2', client: 'Only before', pics: [pics[0]] }),
    Object.assign({}, JOB, { id: 'j3', client: 'Only after', pics: [pics[1]] })]) });
  await storePhoto(page, 'tl-pic-pnew', 1400, 1050, '#c83c28');
  await storePhoto(page, 'tl-pic-pold', 1400, 1050, '#2850c8');
  await storePhoto(page, 'tl-pic-pafter', 1050, 1400, '#28b450');
  // without one photo of each kind there is nothing to join
  for (const id of ['j1', 'j2', 'j3']) {
    await page.evaluate((id) => openTools(id, 'photos'), id);
    assert.strictEqual(await page.textContent('#phBA'), '🖼 Before & after picture');
    assert.strictEqual(await page.isDisabled('#phBA'), true, id);
    assert.strictEqual(await page.textContent('#phBAHint'), 'Add one before and one after photo to make a side-by-side picture.');
    await page.click('#toolsClose');
  }
  // photos whose images are gone show nothing, and the picture is refused with a message
  await page.evaluate(() => { TL.findJob('j3').pics.push({ id: 'tl-pic-pgone', tag: 'before', at: '2026-03-10T08:00:00.000Z' }); });
  await page.evaluate(() => openTools('j3', 'photos'));
  await page.waitForSelector('#toolPane .ph-thumb[data-id="tl-pic-pgone"].missing');
  assert.strictEqual(await page.getAttribute('#toolPane .ph-thumb[data-id="tl-pic-pgone"] img', 'src'), null);
  await page.click('#phBA');
  await page.waitForFunction(() => !document.getElementById('phBA').hasAttribute('aria-busy'));
  assert.strictEqual(await L.toastText(page), 'Could not make the picture.');
  await page.click('#toolsClose');
  await page.evaluate((pics) => { TL.findJob('j1').pics = pics; TL.saveJobs(); }, pics);
  await page.evaluate(() => openTools('j1', 'photos'));
  assert.strictEqual(await page.isDisabled('#phBA'), false);
  assert.strictEqual(await page.textContent('#phBAHint'), 'Makes one picture with both photos — send it to the client or post it.');
  // no file sharing in this browser: the picture is downloaded
  await page.evaluate(() => { navigator.canShare = undefined; });
  const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#phBA')]);
  assert.strictEqual(dl.suggestedFilename(), 'before-after-Avi_Levi.jpg');
  const file = path.join(tmp, 'ba.jpg');
  await dl.saveAs(file);
  const bytes = fs.readFileSync(file);
  // before 1400x1050 -> 1200x900, after 1050x1400 -> 675x900; margins of 16 and a footer of 70
  const W = 1200 + 675 + 48, H = 900 + 32 + 70;
  assert.strictEqual(execFileSync('identify', ['-format', '%m %w %h', file]).toString(), `JPEG ${W} ${H}`);
  const bg = hex('#0E2A43'), before = hex('#c83c28'), afterC = hex('#28b450');
  const got = await pixels(page, bytes, [
    [8, 500], [W - 8, 500], [1224, 500], [1000, 8], [W - 8, H - 8], // margins and footer
    [600, 500], [1232 + 337, 500], // the photos
    [36, 90], [1232 + 20, 90], // label boxes, below the letters
    [50, 40, 140, 48], [1232 + 50, 40, 140, 48], // label letters
    [24, 945, 300, 40] // profile line in the footer
  ]);
  assert.deepStrictEqual(got.size, [W, H]);
  ['left margin', 'right margin', 'middle margin', 'top margin', 'footer'].forEach((n, i) => near(got.at[i], bg, 6, n));
  near(got.at[5], before, 8, 'the newer before photo');
  near(got.at[6], afterC, 8, 'after photo');
  near(got.at[7], before.map((v) => v * 0.35), 8, 'BEFORE box darkens the photo');
  near(got.at[8], afterC.map((v) => v * 0.35), 8, 'AFTER box darkens the photo');
  near(got.at[9], [255, 255, 255], 20, 'BEFORE letters');
  near(got.at[10], [255, 255, 255], 20, 'AFTER letters');
  near(got.at[11], hex('#F2E8D5'), 20, 'profile line');
  // the outside reader sees the same
  const im = (x, y) => execFileSync('identify', ['-format', `%[fx:int(255*p{${x},${y}}.r)] %[fx:int(255*p{${x},${y}}.g)] %[fx:int(255*p{${x},${y}}.b)]`, file]).toString().split(' ').map(Number);
  near(im(8, 500), bg, 6, 'margin read outside');
  near(im(600, 500), before, 8, 'before read outside');
  near(im(1569, 500), afterC, 8, 'after read outside');

  // a browser that shares files gets the share sheet; a cancel ends quietly
  await page.evaluate(() => {
    window.__shares = []; window.__downloads = 0; window.__cancel = false;
    document.addEventListener('click', (e) => { if (e.target.matches && e.target.matches('a[download]')) { window.__downloads++; e.preventDefault(); } }, true);
    navigator.canShare = (d) => !!(d && d.files && d.files.length);
    navigator.share = (d) => {
      const f = d.files[0];
      window.__shares.push({ name: f.name, type: f.type, big: f.size > 10000, text: d.text });
      return window.__cancel ? Promise.reject(new DOMException('cancelled', 'AbortError')) : Promise.resolve();
    };
    document.getElementById('toastMsg').textContent = '';
  });
  const run = async () => { await page.click('#phBA'); await page.waitForFunction(() => window.__shares.length && !document.getElementById('phBA').hasAttribute('aria-busy')); };
  await run();
  await page.evaluate(() => { window.__cancel = true; });
  await run();
  const out = await page.evaluate(() => ({ shares: window.__shares, downloads: window.__downloads, toast: document.getElementById('toastMsg').textContent }));
  const share = { name: 'before-after-Avi_Levi.jpg', type: 'image/jpeg', big: true, text: 'Avi Levi — before & after' };
  assert.deepStrictEqual(out, { shares: [share, share], downloads: 0, toast: '' });
  // the client's name is made safe for a file name
  await page.evaluate(() => { window.__cancel = false; });
  for (const [client, name, text] of [['', 'before-after-job.jpg', 'Job — before & after'],
    ['<b>O\'Neil & Co</b>', 'before-after-_b_O_Neil_Co_b_.jpg', '<b>O\'Neil & Co</b> — before & after']]) {
    await page.evaluate((c) => { TL.findJob('j1').client = c; window.__shares = []; TL.toolsRedraw(); }, client);
    await run();
    assert.deepStrictEqual(await page.evaluate(() => window.__shares.map((s) => [s.name, s.text])), [[name, text]]);
  }
  assert.strictEqual(await page.isVisible('#m-tools'), true);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

const { untranslated } = L;

test('the photos tab, its messages and the card button have no English left in Russian, Arabic and Hebrew', async () => {
  const report = [];
  const { page, ctx } = await app.open({ seed: seed('ru', [JOB, Object.assign({}, JOB, { id: 'j2', client: 'Empty', pics: [] })]) });
  const msgs = dialogs(page);
  // the language button goes ru -> ar -> en -> he
  for (const [lang, clicks] of [['ru', 0], ['ar', 1], ['he', 2]]) {
    for (let i = 0; i < clicks; i++) await page.click('#btnLang');
    assert.strictEqual(await page.getAttribute('html', 'lang'), lang);
    const look = async (where) => { for (const s of await untranslated(page)) report.push(`${lang}/${where}: ${s}`); };
    const n = await page.evaluate(() => (TL.findJob('j1').pics || []).length), seen = msgs.length;
    await page.locator('.job[data-id="j2"] .tool.photos').click();
    assert.strictEqual(await page.getAttribute('#m-tools .modal-body', 'dir'), lang === 'ru' ? 'ltr' : 'rtl');
    await look('empty tab');
    await page.click('#toolsClose');
    await page.locator('.job[data-id="j1"] .tool.photos').click();
    await pick(page, 'before', { name: 'a.png', mimeType: 'image/png', buffer: await picture(page, 400, 300, '#c03020') });
    await picCount(page, 'j1', n + 1);
    await look('toast: added');
    await pick(page, 'after', { name: 'b.png', mimeType: 'image/png', buffer: await picture(page, 300, 400, '#20a040') });
    await picCount(page, 'j1', n + 2);
    await page.waitForFunction(() => [...document.querySelectorAll('#toolPane .ph-img')].every((i) => i.complete && i.naturalWidth > 0));
    await look('tab with photos');
    await page.locator('#toolPane .ph-open').first().click();
    await look('full size');
    await page.keyboard.press('Escape');
    const shown = page.waitForEvent('dialog');
    await pick(page, 'before', { name: 'x.txt', mimeType: 'text/plain', buffer: Buffer.from('x') });
    await shown;
    await page.locator('#toolPane .ph-del').first().click();
    await page.click('#toolsClose');
    await look('card');
    assert.strictEqual(msgs.length - seen, 2, lang);
    for (const m of msgs.slice(seen)) if (/[A-Za-z]/.test(m)) report.push(`${lang}/dialog: ${m}`);
  }
  assert.deepStrictEqual(report, []);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
