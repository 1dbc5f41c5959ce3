// Moving all suite data by QR codes between two fresh browser profiles: the sender's screen is
// photographed frame by frame and read by zbarimg; the frames reach the receiver's barcode detector
// out of order, repeated and mixed with other codes. Hostile frames and a full store change nothing.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { FLAGS, EXECUTABLE } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');
const { addStandins, queueBarcode } = require('../../support/standins');
const { until, readStorage, inBackup } = require('../../support/shared-layer');
const { pauseClock } = require('../../support/clock');

const NOW = '2026-03-10T09:30:00Z';
const NOT_READ = 'The code was not read correctly. Try again.';
const FULL = 'Storage on this device is full. Nothing was changed.';

// Text gzip cannot squeeze much, so the payload needs several frames.
function noise(n, seed) {
  let s = '', x = seed;
  for (let i = 0; i < n; i++) { x = (x * 1103515245 + 12345) % 2147483648; s += 'abcdefghijklmnopqrstuvwxyz0123456789 '[x % 37]; }
  return s;
}
const SENDER = {
  'tl:mode': 'pro',
  'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'general', label: 'General' }] }),
  'tl:u:dana:jobs': JSON.stringify([{ id: 'j1', client: 'דנה כהן', notes: noise(2400, 7), createdAt: '2026-03-01T08:00:00Z', status: 'Quoted' }]),
  'coinwell:income': JSON.stringify([{ amount: 1250.5, note: 'Клиент 🔧' }]),
  'skillwick:academy': JSON.stringify({ blue: 100 }),
  'helperbot:Bolt': JSON.stringify({ seen: true, tip: 3 }),
  'hbacc': JSON.stringify({ size: 115, easy: false, light: true }),
  'tb:key': 'sk-ant-secret',
  'other': 'not the suite\'s',
};

// Frame cutting and joining need no page.
test('frames: 300 characters each, joined whatever the order, repeats and other groups', () => {
  const ctx = vm.createContext({});
  for (const f of ['hb-bytes.js', 'hb-qr-move.js']) vm.runInContext(fs.readFileSync(path.join(ROOT, 'pages/shared', f), 'utf8'), ctx);
  const { cut, Collector } = ctx.HBQ;
  const b64 = 'A'.repeat(300) + 'B'.repeat(300) + 'C';
  const frames = cut(b64, 'k3v9');
  assert.deepStrictEqual(Array.from(frames), ['HQ1|k3v9|1|3|' + 'A'.repeat(300), 'HQ1|k3v9|2|3|' + 'B'.repeat(300), 'HQ1|k3v9|3|3|C']);
  assert.deepStrictEqual(Array.from(cut('QUJD', 'a1b2')), ['HQ1|a1b2|1|1|QUJD']);
  const c = new Collector();
  const seen = [frames[2], 'not a frame', frames[2], 'HQ1|zzzz|1|3|' + 'Z'.repeat(300), frames[0], frames[1]].map((f) => c.add(f));
  assert.deepStrictEqual(seen, ['kept', 'ignored', 'kept', 'ignored', 'kept', 'complete']);
  assert.strictEqual(c.joined(), b64);
  assert.strictEqual(new Collector().add('HQ1|k3v9|4|3|QUJD'), 'bad');
});

let browser, folder, tmp;
test.before(async () => {
  folder = makeAppFolder();
  folder.write('blank.html', '<!DOCTYPE html><title>blank</title>');
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'hb-move-'));
  browser = await chromium.launch({ executablePath: EXECUTABLE, args: FLAGS, headless: true });
});
test.after(async () => { await browser.close(); folder.remove(); fs.rmSync(tmp, { recursive: true, force: true }); });

async function profile(values, standins) {
  const ctx = await browser.newContext({ timezoneId: 'Asia/Jerusalem', viewport: { width: 480, height: 900 } });
  if (standins) await addStandins(ctx);
  const blank = await ctx.newPage();
  await blank.goto(folder.url('blank.html'));
  await blank.evaluate((v) => { localStorage.clear(); for (const k in v) localStorage.setItem(k, v[k]); }, values);
  await blank.close();
  return ctx;
}
async function panelButton(page, name) {
  const dialog = page.getByRole('dialog', { name: 'Easy view' });
  await dialog.waitFor();
  await dialog.getByRole('button', { name }).click();
}

// Sender: Toolden's Settings → Easy view → Send; one photograph of the code per 450 ms step.
async function sendFrames() {
  const ctx = await profile(SENDER);
  const page = await ctx.newPage();
  await pauseClock(page, NOW);
  await page.goto(folder.url('toolden.html'));
  await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
  await page.click('#btnSettings');
  await page.getByRole('button', { name: /Easy view/ }).click();
  const sent = await readStorage(page);
  await panelButton(page, /Send/);
  const win = page.getByRole('dialog', { name: /Send to another device/ });
  await win.waitFor();
  await win.getByText('Photos and receipts are not sent this way. Use “Save backup” for them.').waitFor();
  const counter = win.locator('.hbq-count');
  await until(async () => /^1 \/ \d+$/.test(await counter.textContent()), 'the first frame');
  const count = +(await counter.textContent()).split(' / ')[1];
  const files = [], counters = [];
  for (let i = 0; i <= count; i++) {
    counters.push(await counter.textContent());
    const f = path.join(tmp, `frame-${i}.png`);
    await win.locator('canvas').screenshot({ path: f });
    files.push(f);
    await page.clock.runFor(450);
  }
  const texts = execFileSync('zbarimg', ['-q', '--raw', ...files], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim().split('\n');
  await win.getByRole('button', { name: 'Close' }).click();
  assert.ok(await win.isHidden());
  await ctx.close();
  return { sent, count, counters, texts };
}

let move;
test('the sender shows every frame in turn, every 450 ms, and starts again after the last', async () => {
  move = await sendFrames();
  const { count, counters, texts } = move;
  assert.ok(count >= 3, `several frames (${count})`);
  assert.deepStrictEqual(counters, [...Array(count).keys()].map((i) => `${i + 1} / ${count}`).concat([`1 / ${count}`]));
  assert.strictEqual(texts.length, count + 1, 'zbarimg read every photograph');
  const gid = texts[0].split('|')[1];
  texts.forEach((t, i) => {
    const [tag, g, no, n, chunk] = t.split('|');
    assert.deepStrictEqual([tag, g, +no, +n], ['HQ1', gid, (i % count) + 1, count]);
    assert.ok(chunk.length === 300 || +no === count, 'chunks of 300 characters');
  });
  assert.match(gid, /^[0-9a-z]{4}$/);
  const payload = JSON.parse(zlib.gunzipSync(Buffer.from(texts.slice(0, count).map((t) => t.split('|')[4]).join(''), 'base64')).toString());
  assert.deepStrictEqual(Object.keys(payload).sort(), ['at', 'files', 'from', 'ls', 'tovrinBackup']);
  assert.deepStrictEqual([payload.tovrinBackup, payload.at, payload.from, payload.files], [1, new Date(NOW).toISOString(), 'toolden', {}]);
  assert.deepStrictEqual(payload.ls, Object.fromEntries(Object.entries(move.sent).filter(([k]) => inBackup(k))));
  assert.ok(!('tb:key' in payload.ls) && !('other' in payload.ls));
});

// Receiver: Skillwick's Aa → Receive with camera, the detector fed the given codes.
async function receive(page, codes) {
  await page.click('#aaBtn');
  await panelButton(page, /Receive with camera/);
  const win = page.getByRole('dialog', { name: /Receive with camera/ });
  await win.waitFor();
  await queueBarcode(page, ...codes);
  await until(async () => {
    await page.clock.runFor(120);
    return page.evaluate(() => window.__hbStand.barcodes.length === 0 || !!document.querySelector('.hbq-msg').textContent);
  }, 'the codes to be scanned');
  return win;
}
async function message(win) {
  let text = '';
  await until(async () => (text = (await win.locator('.hbq-msg').textContent()).trim()), 'a message');
  return text;
}
async function receiver(values = {}) {
  const ctx = await profile(values, true);
  const page = await ctx.newPage();
  const dialogs = [];
  page.on('dialog', (d) => { dialogs.push(d.message()); (page.answer === false ? d.dismiss() : d.accept()).catch(() => {}); });
  await pauseClock(page, NOW);
  await page.goto(folder.url('skillwick.html'));
  // Past the helper bot's start, which stores its greeting count.
  await page.clock.runFor(1300);
  return { ctx, page, dialogs };
}

test('the receiver joins frames out of order, repeated and mixed, asks, writes and reloads', async () => {
  const { count, texts } = move;
  const frames = texts.slice(0, count);
  const other = 'HQ1|zz99|1|' + count + '|' + frames[0].split('|')[4];
  const mixed = [frames[count - 1], 'https://example.com/not-ours', frames[1], other, frames[1], ...frames.slice(2, count - 1).reverse(), frames[count - 1], frames[0]];
  const { ctx, page, dialogs } = await receiver({ 'tl:u:old:jobs': '[1]' });
  const win = await receive(page, mixed);
  assert.strictEqual(await win.locator('.hbq-count').textContent(), `${count} / ${count}`);
  await until(() => dialogs.length === 1, 'the question');
  assert.deepStrictEqual(dialogs, ['Data received. Replace the data on this device?']);
  assert.strictEqual(await message(win), 'Done! Reloading…');
  const reloaded = page.waitForEvent('load');
  await page.clock.runFor(1000);
  await reloaded;
  const after = await readStorage(page);
  for (const [k, v] of Object.entries(move.sent)) if (inBackup(k)) assert.strictEqual(after[k], v, k);
  assert.ok(!Object.keys(after).some((k) => k.startsWith('tb:')), 'no AI-helper key arrives');
  assert.ok(!('other' in after));
  assert.strictEqual(after['tl:u:old:jobs'], '[1]', 'keys the payload does not hold stay');
  await ctx.close();
});

test('Cancel on the question writes nothing and closes the window', async () => {
  const { ctx, page, dialogs } = await receiver({ 'tl:u:dana:jobs': 'mine' });
  page.answer = false;
  const before = await readStorage(page);
  const win = await receive(page, move.texts.slice(0, move.count));
  await until(() => dialogs.length === 1, 'the question');
  await win.waitFor({ state: 'hidden' });
  assert.deepStrictEqual(await readStorage(page), before);
  const log = await page.evaluate(() => window.__hbStand.camera);
  assert.deepStrictEqual(log, [{ video: { facingMode: { ideal: 'environment' } }, audio: false }], 'rear camera, no sound');
  await ctx.close();
});

// A group of frames around a payload made here: base64 text cut at 300 characters.
function group(b64, gid = 'q1w2') {
  const n = Math.ceil(b64.length / 300);
  return [...Array(n).keys()].map((i) => `HQ1|${gid}|${i + 1}|${n}|${b64.slice(i * 300, (i + 1) * 300)}`);
}
const gz = (text) => zlib.gzipSync(Buffer.from(text)).toString('base64');
const good = (ls) => gz(JSON.stringify({ tovrinBackup: 1, at: 'x', from: 'toolden', ls, files: {} }));

const HOSTILE = [
  { name: 'frame number 0', codes: ['HQ1|q1w2|0|2|QUJD'] },
  { name: 'frame number beyond the count', codes: ['HQ1|q1w2|1|2|QUJD', 'HQ1|q1w2|3|2|QUJD'] },
  { name: 'a count that changes inside the group', codes: ['HQ1|q1w2|1|3|QUJD', 'HQ1|q1w2|2|4|QUJD'] },
  { name: 'the same frame with other text', codes: ['HQ1|q1w2|1|2|QUJD', 'HQ1|q1w2|1|2|QUJE'] },
  { name: 'a chunk that is not base64', codes: ['HQ1|q1w2|1|1|<img src=x>'] },
  { name: 'a group id of the wrong form', codes: ['HQ1|Q1W2!|1|1|QUJD'] },
  { name: 'a joined text that is not base64', codes: group('QUJ') },
  { name: 'base64 that is not gzip', codes: group(Buffer.from('plain text, not packed').toString('base64')) },
  { name: 'gzip that is not JSON', codes: group(gz('{"tovrinBackup":1,')) },
  { name: 'another marker', codes: group(gz(JSON.stringify({ tovrinBackup: 2, ls: { 'tl:x': 'y' } }))) },
  { name: 'ls that is a list', codes: group(gz(JSON.stringify({ tovrinBackup: 1, ls: ['tl:x'] }))) },
  { name: 'ls that is text', codes: group(gz(JSON.stringify({ tovrinBackup: 1, ls: 'tl:x' }))) },
  { name: 'ls holding __proto__', codes: group(gz('{"tovrinBackup":1,"ls":{"tl:a":"b","__proto__":{"tl:x":"y"}}}')) },
];

test('hostile or broken frames give the failure message and write nothing', async () => {
  const { ctx, page, dialogs } = await receiver({ 'tl:u:dana:jobs': 'mine', 'hbacc': '{"size":100}' });
  const before = await readStorage(page);
  for (const c of HOSTILE) {
    const win = await receive(page, c.codes);
    assert.strictEqual(await message(win), NOT_READ, c.name);
    assert.deepStrictEqual(dialogs, [], `${c.name}: no question`);
    assert.deepStrictEqual(await readStorage(page), before, `${c.name}: nothing written`);
    // Scanning stays stopped: a good group now is not read until the window opens again.
    await queueBarcode(page, ...group(good({ 'tl:late': 'x' })));
    await page.clock.runFor(600);
    assert.strictEqual(await page.evaluate(() => window.__hbStand.barcodes.length), 1, `${c.name}: scanning stopped`);
    await page.evaluate(() => { window.__hbStand.barcodes.length = 0; });
    await win.getByRole('button', { name: 'Close' }).click();
  }
  await ctx.close();
});

test('only text values under the five prefixes are written', async () => {
  const { ctx, page, dialogs } = await receiver();
  const ls = { 'tl:a': 'A', 'coinwell:b': 'B', 'skillwick:c': 'C', 'helperbot:Chip': '{}', 'hbacc': '{}', 'tb:key': 'stolen', 'other': 'x', 'TL:a': 'x', 'tlx': 'x', 'tl:n': 5, 'tl:o': { a: 1 }, 'tl:nul': null };
  const win = await receive(page, group(good(ls)));
  await until(() => dialogs.length === 1, 'the question');
  assert.strictEqual(await message(win), 'Done! Reloading…');
  const after = await readStorage(page);
  assert.deepStrictEqual(after, { 'tl:a': 'A', 'coinwell:b': 'B', 'skillwick:c': 'C', 'helperbot:Chip': '{}', 'hbacc': '{}' });
  await ctx.close();
});

test('a store that fills up while writing keeps every old value and adds nothing', async () => {
  const mine = { 'tl:u:dana:jobs': 'my jobs', 'hbacc': '{"size":130}', 'skillwick:lang': '"en"' };
  const { ctx, page, dialogs } = await receiver(mine);
  // Small keys first, so some writes succeed before the large one fails.
  const ls = { 'hbacc': '{"size":100}', 'tl:new': 'n', 'tl:u:dana:jobs': 'their jobs', 'coinwell:big': 'x'.repeat(3000000), 'skillwick:lang': '"ar"' };
  const codes = group(good(ls));
  await page.evaluate(() => {
    let n = 0, size = 1 << 20;
    while (size >= 16) { try { localStorage.setItem('fill:' + n, 'x'.repeat(size)); n++; } catch (e) { size >>= 1; } }
    // Room for the small keys only.
    Object.keys(localStorage).filter((k) => k.startsWith('fill:') && localStorage.getItem(k).length < 1024).forEach((k) => localStorage.removeItem(k));
  });
  const before = await readStorage(page);
  const win = await receive(page, codes);
  await until(() => dialogs.length === 1, 'the question');
  assert.strictEqual(await message(win), FULL);
  assert.ok(await win.locator('.hbq-msg.hbw-bad').count(), 'shown as an error');
  assert.deepStrictEqual(await readStorage(page), before, 'every key as it was, none added');
  await page.clock.runFor(2000);
  assert.strictEqual(page.url(), folder.url('skillwick.html'), 'no reload');
  await ctx.close();
});
