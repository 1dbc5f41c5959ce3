// Renders the learning page's step photos with our own scene code and writes them, as JPEG base64
// text, into the page's photo table. Run after editing a scene:
//   node tools/skillwick-photos/build.js [preview dir]
// With a preview dir the JPEG files are written there too, to look at.
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const OUT = path.join(ROOT, 'pages', 'skillwick', 'data', 'photos.json');
const PREVIEW = process.argv[2] ? path.resolve(process.argv[2]) : null;
// each photo between 25 and 75 thousand base64 characters
const MIN = 25000, MAX = 75000;

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
  const page = await browser.newPage();
  await page.setContent('<canvas id="c" width="720" height="450"></canvas>');
  await page.addScriptTag({ path: path.join(__dirname, 'render.js') });
  await page.addScriptTag({ path: path.join(__dirname, 'scenes.js') });
  const ids = await page.evaluate(() => Object.keys(SCENES));
  const table = {};
  for (const id of ids) {
    const b64 = await page.evaluate(({ id, MIN, MAX }) => {
      const c = document.getElementById('c');
      SCENES[id](PhotoKit).render(c);
      let q = 0.82, out = '';
      for (let i = 0; i < 8; i++) {
        out = c.toDataURL('image/jpeg', q).slice('data:image/jpeg;base64,'.length);
        if (out.length > MAX) q -= 0.08; else if (out.length < MIN && q < 0.95) q += 0.05; else break;
      }
      return out;
    }, { id, MIN, MAX });
    table[id] = b64;
    if (PREVIEW) { fs.mkdirSync(PREVIEW, { recursive: true }); fs.writeFileSync(path.join(PREVIEW, id + '.jpg'), Buffer.from(b64, 'base64')); }
    console.log(`${id}: ${b64.length} characters`);
  }
  await browser.close();
  const lines = Object.keys(table).sort().map((k) => JSON.stringify(k) + ': ' + JSON.stringify(table[k]));
  fs.writeFileSync(OUT, '{\n' + lines.join(',\n') + '\n}\n');
  const total = Object.values(table).reduce((s, x) => s + x.length, 0);
  console.log(`${ids.length} photos, ${total} characters, written to ${path.relative(ROOT, OUT)}`);
})().catch((e) => { console.error(e); process.exit(1); });
