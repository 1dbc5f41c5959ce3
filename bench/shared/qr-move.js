// The QR encoder and the QR move in Toolden: encode and draw of one moving-code frame (version 11) and of a
// version-40 code; sending 2,000 jobs and 5,000 money entries (payload size, frames, one full cycle at 450 ms);
// and on a fresh receiver, joining the frames, unpacking and writing them.
// Run: node bench/shared/qr-move.js   (after the payload build). Goal: a frame well under 20 ms.
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { typicalJob, entry, PROFILE } = require('../toolden/bench');

const ROOT = path.resolve(__dirname, '../..');
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const ms = (v) => `${v.toFixed(1)} ms`;

// A detector that sees every queued code at once, and a camera that films a grey card.
function receiverStandIns() {
  window.__codes = [];
  window.BarcodeDetector = class {
    detect() { const all = window.__codes.splice(0).map((rawValue) => ({ rawValue, format: 'qr_code' })); return Promise.resolve(all); }
  };
  navigator.mediaDevices.getUserMedia = () => {
    const c = document.createElement('canvas'); c.width = 64; c.height = 48;
    c.getContext('2d').fillRect(0, 0, 64, 48);
    return Promise.resolve(c.captureStream(5));
  };
  window.confirm = () => true;
}

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qr-bench-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  const url = 'file://' + path.join(dir, 'toolden.html');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS, headless: true });
  try {
    const sender = await (await browser.newContext()).newPage();
    await sender.goto(url);
    const codes = await sender.evaluate(() => {
      const frame = 'HQ1|ab12|7|40|' + 'QUJD'.repeat(75), big = 'x'.repeat(2953);
      const canvas = document.createElement('canvas');
      const time = (fn) => { const t0 = performance.now(); fn(); return performance.now() - t0; };
      const med = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
      const first = time(() => HBQR.draw(canvas, frame, 0));
      const f = [], e = [], b = [];
      for (let i = 0; i < 40; i++) { f.push(time(() => HBQR.draw(canvas, frame, 0))); e.push(time(() => HBQR.encode(frame, 0))); }
      for (let i = 0; i < 9; i++) b.push(time(() => HBQR.draw(canvas, big, 0)));
      return { version: HBQR.encode(frame, 0).version, first, frame: med(f), encode: med(e), big: med(b), bigVersion: HBQR.encode(big, 0).version };
    });
    console.log(`one frame (${codes.version === 11 ? 'version 11' : 'version ' + codes.version}): encode ${ms(codes.encode)}, encode and draw ${ms(codes.frame)} (the very first ${ms(codes.first)})`);
    console.log(`version-${codes.bigVersion} code of 2,953 bytes: encode and draw ${ms(codes.big)}`);

    const jobs = Array.from({ length: 2000 }, (_, i) => typicalJob(i)), fin = Array.from({ length: 5000 }, (_, i) => entry(i));
    await sender.evaluate(([p, j, f]) => {
      localStorage.clear();
      localStorage.setItem('tl:profile', p); localStorage.setItem('tl:u:bench:jobs', j); localStorage.setItem('tl:u:bench:finances', f);
      localStorage.setItem('hbacc', '{"size":100}');
    }, [JSON.stringify(PROFILE), JSON.stringify(jobs), JSON.stringify(fin)]);
    const sent = await sender.evaluate(async () => {
      let json = 0;
      for (let i = 0; i < localStorage.length; i++) { const k = localStorage.key(i); json += k.length + localStorage.getItem(k).length; }
      const t0 = performance.now();
      const frames = await HBQ.send();
      const start = performance.now() - t0;
      HBQ.close();
      return { json, frames, start };
    });
    const chars = sent.frames * 300;
    console.log(`payload: about ${(sent.json / 1e6).toFixed(2)} million characters of stored text, gzip and base64 about ${(chars / 1000).toFixed(0)} kB, ${sent.frames} frames`);
    console.log(`sending: first frame on screen after ${ms(sent.start)}; one full cycle of ${sent.frames} frames at 450 ms takes ${(sent.frames * 0.45 / 60).toFixed(1)} minutes`);

    // The frames themselves, as the sender cuts them, for the receiver.
    const frames = await sender.evaluate(async () => {
      const json = JSON.stringify({ tovrinBackup: 1, at: new Date().toISOString(), from: 'toolden', ls: Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])), files: {} });
      const buf = await new Response(new Blob([json]).stream().pipeThrough(new CompressionStream('gzip'))).arrayBuffer();
      return HBQ.cut(HBBYTES.base64(new Uint8Array(buf)), 'bn01');
    });
    const rctx = await browser.newContext();
    await rctx.addInitScript(receiverStandIns);
    const receiver = await rctx.newPage();
    await receiver.goto(url);
    const got = await receiver.evaluate(async (list) => {
      const shuffled = list.slice().reverse();
      let t0 = performance.now();
      const c = new HBQ.Collector();
      shuffled.forEach((f) => c.add(f));
      const join = performance.now() - t0;
      c.joined();
      HBQ.recv();
      await new Promise((r) => setTimeout(r, 300));
      t0 = performance.now();
      window.__codes.push(...shuffled);
      await new Promise((r) => {
        const check = () => (/Done/.test(document.querySelector('.hbq-msg').textContent) ? r() : setTimeout(check, 5));
        check();
      });
      return { join, all: performance.now() - t0, jobs: JSON.parse(localStorage.getItem('tl:u:bench:jobs')).length };
    }, frames);
    console.log(`receiving ${frames.length} frames: joining ${ms(got.join)}; from the last frame seen to written (unpack, check, write) ${ms(got.all)}; ${got.jobs} jobs on the receiver`);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
})();
