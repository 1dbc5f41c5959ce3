// The page's own QR encoder against two outside readers: codes drawn by HBQR.draw in the page, saved
// as PNG from the canvas, read by zbarimg and by jsQR; format and version bits against the standard's tables.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { execFileSync } = require('node:child_process');
const { PNG } = require('pngjs');
const jsQR = require('jsqr');
const { launch } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');

// Byte-mode capacity of versions 1 to 40, levels L and M, from the standard's capacity table.
const CAPACITY = {
  L: [17, 32, 53, 78, 106, 134, 154, 192, 230, 271, 321, 367, 425, 458, 520, 586, 644, 718, 792, 858,
    929, 1003, 1091, 1171, 1273, 1367, 1465, 1528, 1628, 1732, 1840, 1952, 2068, 2188, 2303, 2431, 2563, 2699, 2809, 2953],
  M: [14, 26, 42, 62, 84, 106, 122, 152, 180, 213, 251, 287, 331, 362, 412, 450, 504, 560, 624, 666,
    711, 779, 857, 911, 997, 1059, 1125, 1190, 1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989, 2099, 2213, 2331],
};
// The 15 format bits after masking, as the standard lists them, first bit first.
const FORMAT = {
  L: ['111011111000100', '111001011110011', '111110110101010', '111100010011101', '110011000101111', '110001100011000', '110110001000001', '110100101110110'],
  M: ['101010000010010', '101000100100101', '101111001111100', '101101101001011', '100010111111001', '100000011001110', '100111110010111', '100101010100000'],
};
// The 18 version bits of versions 7 to 40.
const VERSION = [0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928, 0x10B78, 0x1145D, 0x12A17,
  0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4, 0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75, 0x1F250, 0x209D5,
  0x216F0, 0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69];
// Texts for which each mask, 0 to 7, has the lowest penalty (at level L).
const MASK_TEXTS = ['HQ1|k3v9|10|12|ZnJhbWUgMTA=', 'HQ1|k3v9|149|12|ZnJhbWUgMTQ5', 'HQ1|k3v9|0|12|ZnJhbWUgMA==', 'HQ1|k3v9|111|12|ZnJhbWUgMTEx',
  'HQ1|k3v9|58|12|ZnJhbWUgNTg=', 'HQ1|k3v9|1179|12|ZnJhbWUgMTE3OQ==', 'HQ1|k3v9|122|12|ZnJhbWUgMTIy', 'HQ1|k3v9|13|12|ZnJhbWUgMTM='];

// A text of exactly n UTF-8 bytes mixing one-, two- and four-byte characters.
const PIECES = ['Tile ', 'שלום ', 'Ж', '🔧', ',', 'عمل', '7', '|'];
function textOfBytes(n, seed) {
  let s = '', used = 0;
  for (let i = seed; used < n; i++) {
    const p = PIECES[i % PIECES.length], b = Buffer.byteLength(p);
    if (used + b <= n) { s += p; used += b; } else { s += 'x'; used += 1; }
  }
  return s;
}

let b, folder, page, dir;
test.before(async () => {
  folder = makeAppFolder();
  b = await launch();
  page = await b.open(folder.url('toolden.html'));
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hb-qr-'));
});
test.after(async () => { await b.close(); folder.remove(); fs.rmSync(dir, { recursive: true, force: true }); });

// Draws every text in the page; gives {version, mask, error, png (Buffer)} each.
async function drawAll(cases) {
  const out = await page.evaluate((list) => list.map(([text, level]) => {
    const c = document.createElement('canvas');
    try {
      const q = HBQR.draw(c, text, level);
      return { version: q.version, mask: q.mask, url: c.toDataURL('image/png') };
    } catch (e) { return { error: e.message }; }
  }), cases);
  return out.map((o) => (o.url ? { ...o, png: Buffer.from(o.url.split(',')[1], 'base64') } : o));
}

function readJsQR(png) {
  const img = PNG.sync.read(png);
  const r = jsQR(new Uint8ClampedArray(img.data), img.width, img.height, { inversionAttempts: 'dontInvert' });
  return r && { bytes: Buffer.from(r.binaryData), version: r.version };
}
// zbarimg reads many files in one run; in binary mode it writes their bytes back to back.
function readZbar(pngs, expected) {
  const files = pngs.map((p, i) => { const f = path.join(dir, `c${i}.png`); fs.writeFileSync(f, p); return f; });
  const all = zbar(files);
  if (all.equals(Buffer.concat(expected))) return expected.map(() => true);
  return files.map((f, i) => zbar([f]).equals(expected[i]));
}
function zbar(files) {
  try { return execFileSync('zbarimg', ['-q', '--raw', '-Sbinary', ...files], { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 26 }); } catch (e) { return Buffer.alloc(0); }
}

// Modules read back from the picture: size from the version, module size from the picture's width.
function modules(png, version) {
  const img = PNG.sync.read(png), n = version * 4 + 17, scale = img.width / (n + 8);
  assert.ok(Number.isInteger(scale) && scale >= 2, 'whole module size of at least 2 pixels');
  assert.strictEqual(scale, Math.max(2, Math.floor(330 / (n + 8))));
  return (r, c) => img.data[(((r + 4) * scale + scale / 2 | 0) * img.width + ((c + 4) * scale + scale / 2 | 0)) * 4] < 128;
}
const bits = (list) => list.map((v) => (v ? '1' : '0')).join('');
function formatCopies(at, n) {
  const first = bits([0, 1, 2, 3, 4, 5, 7].map((c) => at(8, c)).concat([8, 7, 5, 4, 3, 2, 1, 0].map((r) => at(r, 8))));
  const second = bits([0, 1, 2, 3, 4, 5, 6].map((i) => at(n - 1 - i, 8)).concat([7, 6, 5, 4, 3, 2, 1, 0].map((i) => at(8, n - 1 - i))));
  return [first, second];
}
function versionCopies(at, n) {
  let a = 0, b2 = 0;
  for (let i = 17; i >= 0; i--) {
    const x = n - 11 + (i % 3), y = Math.floor(i / 3);
    a = a * 2 + (at(y, x) ? 1 : 0);
    b2 = b2 * 2 + (at(x, y) ? 1 : 0);
  }
  return [a, b2];
}

// jsQR's own table puts the fourth alignment centre of version 23 at 74 instead of 78; at level L its
// error correction cannot make up for that, so version 23 at L is left to zbarimg.
test('every version at L and M holds exactly its capacity, read back byte for byte by both readers', async () => {
  const cases = [];
  for (const [name, level] of [['L', 0], ['M', 1]]) {
    CAPACITY[name].forEach((cap, i) => {
      const v = i + 1;
      cases.push({ name: `${name} v${v} full`, level, n: cap, text: textOfBytes(cap, v), want: v });
      cases.push({ name: `${name} v${v} + 1 byte`, level, n: cap + 1, text: textOfBytes(cap + 1, v + 3), want: v < 40 ? v + 1 : 'too long' });
    });
  }
  cases.forEach((c) => assert.strictEqual(Buffer.byteLength(c.text), c.n, `${c.name}: the text's size`));
  const drawn = await drawAll(cases.map((c) => [c.text, c.level]));
  const codes = [];
  cases.forEach((c, i) => {
    const d = drawn[i];
    if (c.want === 'too long') { assert.strictEqual(d.error, 'too long', c.name); return; }
    assert.strictEqual(d.version, c.want, `${c.name}: version`);
    codes.push({ c, d });
    if (c.level === 0 && d.version === 23) return;
    const js = readJsQR(d.png);
    assert.ok(js, `${c.name}: jsQR reads it`);
    assert.ok(js.bytes.equals(Buffer.from(c.text, 'utf8')), `${c.name}: jsQR bytes`);
    assert.strictEqual(js.version, c.want, `${c.name}: jsQR version`);
  });
  const zb = readZbar(codes.map((x) => x.d.png), codes.map((x) => Buffer.from(x.c.text, 'utf8')));
  codes.forEach((x, i) => assert.ok(zb[i], `${x.c.name}: zbarimg bytes`));

  // Version bits in both copies, from the full codes of version 7 up.
  for (const { c, d } of codes) {
    if (d.version < 7) continue;
    const n = d.version * 4 + 17;
    assert.deepStrictEqual(versionCopies(modules(d.png, d.version), n), [VERSION[d.version - 7], VERSION[d.version - 7]], `${c.name}: version bits`);
  }
});

test('each of the eight masks, its format bits in both copies, and texts beyond ASCII as bytes', async () => {
  const cases = MASK_TEXTS.map((text, mask) => ({ name: `mask ${mask}`, text, level: 0, mask }))
    .concat(MASK_TEXTS.slice(0, 2).map((text) => ({ name: `M ${text}`, text, level: 1 })))
    .concat([
      { name: 'Hebrew', text: 'הזמנה: 3 שקי מלט, דבק קרמיקה', level: 0 },
      { name: 'emoji with joiners and skin tone', text: '👷🏽‍♀️🔧🧱 ✓ ☐', level: 0 },
      { name: 'Arabic and Russian', text: 'مرحبا — Привет', level: 1 },
      { name: 'a lone surrogate', text: 'a\uD83Db', level: 0, bytes: Buffer.from([0x61, 0xEF, 0xBF, 0xBD, 0x62]) },
      { name: '17 bytes', text: 'x'.repeat(17), level: 0, version: 1 },
    ]);
  const drawn = await drawAll(cases.map((c) => [c.text, c.level]));
  const expected = cases.map((c) => c.bytes || Buffer.from(c.text, 'utf8'));
  const zb = readZbar(drawn.map((d) => d.png), expected);
  cases.forEach((c, i) => {
    const d = drawn[i];
    if (c.mask !== undefined) assert.strictEqual(d.mask, c.mask, `${c.name}: the encoder's choice`);
    if (c.version !== undefined) assert.strictEqual(d.version, c.version, c.name);
    const js = readJsQR(d.png);
    assert.ok(js && js.bytes.equals(expected[i]), `${c.name}: jsQR bytes`);
    assert.ok(zb[i], `${c.name}: zbarimg bytes`);
    const n = d.version * 4 + 17, at = modules(d.png, d.version);
    const want = FORMAT[c.level ? 'M' : 'L'][d.mask];
    assert.deepStrictEqual(formatCopies(at, n), [want, want], `${c.name}: format bits`);
    assert.ok(at(n - 8, 8), `${c.name}: the dark module`);
  });
});

test('the encoder runs in Node\'s vm too, module for module as in the page', async () => {
  const ctx = vm.createContext({});
  for (const f of ['hb-bytes.js', 'hb-qr.js']) vm.runInContext(fs.readFileSync(path.join(ROOT, 'pages/shared', f), 'utf8'), ctx);
  for (const [text, level] of [['x'.repeat(17), 0], ['שלום 🔧', 1], [MASK_TEXTS[5], 0], ['y'.repeat(700), 0]]) {
    const inNode = ctx.HBQR.encode(text, level);
    const inPage = await page.evaluate(([t, l]) => { const q = HBQR.encode(t, l); return { version: q.version, mask: q.mask, dark: Array.from(q.dark) }; }, [text, level]);
    assert.deepStrictEqual({ version: inNode.version, mask: inNode.mask, dark: Array.from(inNode.dark) }, inPage);
  }
  assert.strictEqual(ctx.HBQR.encode('x'.repeat(17), 0).version, 1);
});

test('longer than version 40 holds fails with "too long"', async () => {
  const got = await page.evaluate(() => [[2954, 0], [2332, 1], [2953, 0]].map(([n, level]) => {
    try { return HBQR.encode(new Uint8Array(n).fill(65), level).version; } catch (e) { return e.message; }
  }));
  assert.deepStrictEqual(got, ['too long', 'too long', 40]);
});
