// Page load: time from navigation to DOMContentLoaded of each built page, against a plain
// page of the same byte size whose bytes are inert text (read and tokenised, never run),
// medians of alternating runs.
// Usage: node bench/pages/load.js [runs]   (pages come from payload/, built first)
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('../../tests/support/browser');
const { makeAppFolder } = require('../../tests/support/appfolder');
const { fixturePage } = require('../../tests/support/fixture');

const RUNS = Math.max(3, Number(process.argv[2]) || 9);
const GOAL = 1.5;

function plainOfSize(bytes) {
  const head = '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>plain</title></head><body><p>plain</p>\n<script type="text/plain">';
  const tail = '</script>\n</body></html>\n';
  const line = 'The quick brown fox jumps over the lazy dog while the kettle boils.\n';
  const room = Math.max(0, bytes - head.length - tail.length);
  const body = line.repeat(Math.floor(room / line.length));
  return head + body + 'x'.repeat(room - body.length) + tail;
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function dcl(b, url) {
  const page = await b.open();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const t = await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd);
  await page.close();
  return t;
}

(async () => {
  const folder = makeAppFolder();
  const pages = fs.readdirSync(folder.dir).filter((f) => f.endsWith('.html')).sort();
  if (!pages.length) { console.error('no built pages in payload/: build the payload target first'); process.exit(1); }
  // The shared layer alone, on a page with a screenful of emoji to replace.
  const rows0 = Array.from({ length: 40 }, (_, i) => `<p>🔧 Job ${i} ✅ 💰 ${i * 10} 📅 today 3️⃣</p>`).join('');
  folder.write('shared-layer.html', fixturePage({ body: rows0 }));
  pages.push('shared-layer.html');
  const b = await launch();
  const rows = [];
  try {
    for (const name of pages) {
      const size = fs.statSync(path.join(folder.dir, name)).size;
      const plain = `plain-${name}`;
      folder.write(plain, plainOfSize(size));
      const real = [], base = [];
      await dcl(b, folder.url(name)); // warm-up, not counted
      for (let i = 0; i < RUNS; i++) {
        real.push(await dcl(b, folder.url(name)));
        base.push(await dcl(b, folder.url(plain)));
      }
      rows.push({ name, size, page: median(real), plain: median(base) });
    }
  } finally {
    await b.close();
    folder.remove();
  }
  console.log(`navigation to DOMContentLoaded, median of ${RUNS} runs (ms)`);
  console.log('page'.padEnd(18) + 'bytes'.padStart(11) + 'page'.padStart(10) + 'plain'.padStart(10) + 'ratio'.padStart(9));
  for (const r of rows) {
    const ratio = r.page / r.plain;
    console.log(r.name.padEnd(18) + String(r.size).padStart(11) + r.page.toFixed(1).padStart(10) + r.plain.toFixed(1).padStart(10) +
      (ratio.toFixed(2) + 'x').padStart(9) + (ratio <= GOAL ? '' : `  over the ${GOAL}x goal`));
  }
})().catch((e) => { console.error(e); process.exit(1); });
