// File store: photos kept by key in the shared database, shared by every page, and
// shrunk to a JPEG no larger than asked.
const test = require('node:test');
const assert = require('node:assert');
const { launch } = require('../../support/browser');
const { sharedLayerFolder } = require('../../support/fixture');
const S = require('../../support/shared-layer');

let b, folder, page;
test.before(async () => {
  folder = sharedLayerFolder();
  b = await launch();
  page = await b.open(folder.url('toolden.html'));
  await S.clearStorage(page);
  await page.reload();
});
test.after(async () => { await b.close(); folder.remove(); });

test('records written in one page are read, listed and deleted from another', async () => {
  const put = await page.evaluate(async () => [await HBF.put('tl-logo', 'data:image/png;base64,AAAA'), await HBF.put('cw-rcpt-e1', 'data:image/jpeg;base64,BBBB')]);
  assert.deepStrictEqual(put, ['tl-logo', 'cw-rcpt-e1']);
  const other = await b.open(folder.url('skillwick.html'));
  const seen = await other.evaluate(async () => ({
    logo: await HBF.get('tl-logo'), missing: await HBF.get('nope'), keys: await HBF.keys(), all: await HBF.all(),
  }));
  assert.deepStrictEqual(seen, {
    logo: 'data:image/png;base64,AAAA', missing: undefined, keys: ['cw-rcpt-e1', 'tl-logo'],
    all: { 'cw-rcpt-e1': 'data:image/jpeg;base64,BBBB', 'tl-logo': 'data:image/png;base64,AAAA' },
  });
  await other.evaluate(() => HBF.del('tl-logo'));
  assert.deepStrictEqual(await page.evaluate(() => HBF.keys()), ['cw-rcpt-e1']);
  assert.deepStrictEqual(await page.evaluate(async () => {
    const db = await new Promise((r) => { const q = indexedDB.open('tovrin-files'); q.onsuccess = () => r(q.result); });
    const out = [db.version, [...db.objectStoreNames]];
    db.close();
    return out;
  }), [1, ['files']]);
  await other.close();
});

// Each case: picture size and colour, the limits passed, and the JPEG expected back.
const SHRINK = [
  { name: 'a 4000 x 3000 photo limited to 1500', w: 4000, h: 3000, args: [1500, 0.72], want: [1500, 1125] },
  { name: 'a portrait photo with the default limit', w: 1500, h: 3000, args: [], want: [640, 1280] },
  { name: 'a small picture is never enlarged', w: 300, h: 200, args: [1500], want: [300, 200] },
  { name: 'transparency becomes white', w: 64, h: 64, transparent: true, args: [1500], want: [64, 64], white: true },
];

test('shrink gives a JPEG within the largest side', async (t) => {
  for (const c of SHRINK) {
    await t.test(c.name, async () => {
      const got = await page.evaluate(async (c) => {
        const cv = document.createElement('canvas');
        cv.width = c.w; cv.height = c.h;
        const g = cv.getContext('2d');
        if (!c.transparent) { g.fillStyle = '#2a6'; g.fillRect(0, 0, c.w, c.h); }
        const blob = await new Promise((r) => cv.toBlob(r, 'image/png'));
        const url = await HBF.shrink(new File([blob], 'photo.png', { type: 'image/png' }), ...c.args);
        const img = new Image();
        await new Promise((r) => { img.onload = r; img.src = url; });
        const k = document.createElement('canvas');
        k.width = 1; k.height = 1;
        k.getContext('2d').drawImage(img, 0, 0, 1, 1);
        const px = [...k.getContext('2d').getImageData(0, 0, 1, 1).data];
        return { type: url.slice(0, 23), size: [img.naturalWidth, img.naturalHeight], px };
      }, c);
      assert.strictEqual(got.type, 'data:image/jpeg;base64,');
      assert.deepStrictEqual(got.size, c.want);
      if (c.white) assert.ok(got.px.slice(0, 3).every((v) => v > 245), `white, got ${got.px}`);
    });
  }
});

test('a file that is not an image rejects with "bad image"', async () => {
  const got = await page.evaluate(() => HBF.shrink(new File(['not a picture'], 'notes.txt', { type: 'text/plain' })).then(() => 'resolved', (e) => e.message));
  assert.strictEqual(got, 'bad image');
});

test('no page reported a script error', () => {
  assert.deepStrictEqual(b.errors, []);
});
