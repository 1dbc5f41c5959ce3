// How long one send takes when the user pastes a huge text without spaces, from Enter to the answer on screen,
// and how much of the storage the chat then holds. Run after the build: node bench/tobbin/paste.js [characters] [runs]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { MockApi } = require('../../tests/pages/tobbin/support/mock-api');

const ROOT = path.resolve(__dirname, '../..');
const BUILT = path.join(ROOT, 'payload', 'tobbin.html');
const CHARS = Number(process.argv[2]) || 400000;
const RUNS = Number(process.argv[3]) || 5;
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

(async () => {
  if (!fs.existsSync(BUILT)) { console.error('build the payload first'); process.exit(1); }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tb-bench-'));
  fs.copyFileSync(BUILT, path.join(dir, 'tobbin.html'));
  const mock = await new MockApi().start();
  mock.fallback = MockApi.text('ok');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
  const ctx = await browser.newContext();
  await mock.attach(ctx);
  const page = await ctx.newPage();
  await page.goto('file://' + path.join(dir, 'tobbin.html'));
  await page.waitForSelector('body.ready');
  await page.click('[data-tab=tools]');
  await page.fill('#keyIn', mock.key);
  await page.click('#keyForm button');
  await page.click('[data-tab=chat]');
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    await page.fill('#input', 'y'.repeat(CHARS));
    times.push(await page.evaluate(() => new Promise((done) => {
      const t0 = performance.now();
      const input = document.getElementById('input');
      input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      const wait = () => (document.body.classList.contains('busy') ? requestAnimationFrame(wait)
        : requestAnimationFrame(() => done(performance.now() - t0)));
      requestAnimationFrame(wait);
    })));
  }
  const stored = await page.evaluate(() => (localStorage.getItem('tb:chat') || '').length);
  console.log(`paste of ${CHARS} characters without spaces: send to answer on screen, median of ${RUNS}: ${median(times).toFixed(0)} ms`);
  console.log(`stored chat after ${RUNS} sends: ${stored} characters (budget 200000)`);
  await browser.close();
  await mock.stop();
  fs.rmSync(dir, { recursive: true, force: true });
})();
