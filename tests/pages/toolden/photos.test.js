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

test('a picked photo is shrunk to 1400 pixels, stored and shown; huge and unreadable files store nothing', async () => {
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

  await pick(page, 'before', { name: 'site.png', mimeType: 'image/png', buffer: await picture(page, 4000, 3000, '#c03020') });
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
  await page.click('#toolsClose');
  assert.strictEqual(await card.locator('.tool.photos').textContent(), '📸 Photos · 3');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
