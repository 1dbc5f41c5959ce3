// Time to the first home screen of the built learning page, against a plain page of the same size.
// Run after the build: node bench/skillwick/home.js [runs]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const BUILT = path.join(ROOT, 'payload', 'skillwick.html');
const RUNS = Number(process.argv[2]) || 9;
const GOAL = 1.5;

function plainPage(size) {
  const head = '<!DOCTYPE html><html><head><meta charset="utf-8"><title>plain</title></head><body><section id="levelCard">Home</section><!--';
  const tail = '--></body></html>';
  return head + 'x'.repeat(Math.max(0, size - head.length - tail.length)) + tail;
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

(async () => {
  if (!fs.existsSync(BUILT)) { console.error('build the payload first'); process.exit(1); }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skw-bench-'));
  const app = path.join(dir, 'skillwick.html');
  const plain = path.join(dir, 'plain.html');
  fs.copyFileSync(BUILT, app);
  fs.writeFileSync(plain, plainPage(fs.statSync(BUILT).size));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
  // the same clock in both pages: when an element with id levelCard first exists
  const probe = () => {
    const mark = () => { if (!window.__home && document.getElementById('levelCard')) window.__home = performance.now(); };
    new MutationObserver(mark).observe(document, { childList: true, subtree: true });
  };
  async function once(file) {
    const ctx = await browser.newContext();
    const page = await ctx.newPage();
    await page.addInitScript(probe);
    await page.goto('file://' + file);
    await page.waitForFunction(() => window.__home);
    const t = await page.evaluate(() => window.__home);
    await ctx.close();
    return t;
  }
  const a = [], b = [];
  await once(app); await once(plain); // warm-up
  for (let i = 0; i < RUNS; i++) { a.push(await once(app)); b.push(await once(plain)); }
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
  const ma = median(a), mb = median(b), ratio = ma / mb;
  console.log(`page size ${(fs.statSync(BUILT).size / 1024).toFixed(0)} KiB, ${RUNS} runs each`);
  console.log(`skillwick first home screen: median ${ma.toFixed(1)} ms`);
  console.log(`plain page of the same size: median ${mb.toFixed(1)} ms`);
  console.log(`ratio ${ratio.toFixed(2)}x (goal ${GOAL}x) ${ratio <= GOAL ? 'met' : 'not met'}`);
})().catch((e) => { console.error(e); process.exit(1); });
