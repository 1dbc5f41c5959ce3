// One keystroke to its redrawn result: a pocket-tools field, and the manual's search over its 190 rows.
// Run after the build: node bench/skillwick/practice.js [keystrokes]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const BUILT = path.join(ROOT, 'payload', 'skillwick.html');
const RUNS = Number(process.argv[2]) || 40;
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const p90 = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length * 0.9)]; };

// in the page: sets the field's value as a keystroke would; gives the time to the laid-out result
// (script, style and layout) and the time to the next painted frame
function keystroke([sel, value]) {
  return new Promise((done) => {
    const el = document.querySelector(sel);
    const t0 = performance.now();
    el.value = value;
    el.dispatchEvent(new Event('input', { bubbles: true }));
    void document.body.offsetHeight;
    const laid = performance.now() - t0;
    requestAnimationFrame(() => setTimeout(() => done([laid, performance.now() - t0]), 0));
  });
}

(async () => {
  if (!fs.existsSync(BUILT)) { console.error('build the payload first'); process.exit(1); }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skw-practice-bench-'));
  fs.copyFileSync(BUILT, path.join(dir, 'skillwick.html'));
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto('file://' + path.join(dir, 'skillwick.html'));
  await page.waitForSelector('#levelCard');

  await page.evaluate(() => openTools());
  const tools = [];
  for (let i = 0; i < RUNS; i++) tools.push(await page.evaluate(keystroke, ['#pocket [data-k=cv]', String(100 + i)]));

  await page.evaluate(() => openManual());
  // a letter that keeps most rows, then none, then all again: the costly ends of a search
  const words = ['a', 'zz', '', 'ma', 'פ', 'פלס', ''];
  const manual = [];
  for (let i = 0; i < RUNS; i++) manual.push(await page.evaluate(keystroke, ['#mSearch', words[i % words.length]]));

  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
  const line = (name, runs, goal) => {
    const laid = runs.map((r) => r[0]), frame = runs.map((r) => r[1]), m = median(laid);
    console.log(`${name}: laid out in median ${m.toFixed(1)} ms, p90 ${p90(laid).toFixed(1)} ms (goal under ${goal} ms) ${m < goal ? 'met' : 'not met'};` +
      ` painted frame median ${median(frame).toFixed(1)} ms`);
  };
  console.log(`${RUNS} keystrokes each, ${os.loadavg()[0].toFixed(1)} load`);
  line('pocket tools keystroke', tools, 16);
  line('manual search keystroke (190 rows)', manual, 50);
})().catch((e) => { console.error(e); process.exit(1); });
