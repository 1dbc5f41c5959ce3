// Contact sheets of the learning page's pictures, to look at: every step drawing, every cutaway
// (wide and narrow) and the rope picture, in each language, as PNG files.
// Run after the build: node tools/skillwick-pictures/sheet.js [out dir] [what: drawings,cutaways,rope] [langs]
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const PAGE = path.join(ROOT, 'payload', 'skillwick.html');
const OUT = path.resolve(process.argv[2] || '/tmp/skillwick-pictures');
const WHAT = (process.argv[3] || 'drawings,cutaways,rope').split(',');
const LANGS = (process.argv[4] || 'en,he,ru,ar').split(',');

// draws the wanted pictures into the page's content area, in its own language and width
function fill(what) {
  lang = what.lang; applyLang();
  document.querySelector('header.top').style.display = 'none';
  const app = document.getElementById('app');
  let h = '<div style="background:#fff;padding:8px;display:grid;gap:8px;grid-template-columns:repeat(auto-fill,minmax(' + what.cell + 'px,1fr))">';
  const cap = (s) => '<div style="font:12px monospace;color:#333">' + esc(s) + '</div>';
  if (what.kind === 'drawings') {
    Object.keys(ILL).sort().forEach((id) => { h += '<div>' + illSVG(id).replace('<svg ', '<svg style="width:100%;height:auto" ') + cap(id) + '</div>'; });
  } else if (what.kind === 'cutaways') {
    TRADES.forEach((t) => t.methods.forEach((m) => {
      if (m.layers && m.layers.length) h += '<div style="border:1px solid #ccc">' + cap(m.id) + isoDiagram(m.layers).replace('<svg ', '<svg style="width:100%;height:auto" ') + '</div>';
    }));
  } else {
    h += '<div>' + ropeDiagram().replace('<svg ', '<svg style="width:100%;height:auto" ') + '</div>';
  }
  app.innerHTML = h + '</div>';
}

(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
  const jobs = [];
  for (const l of LANGS) {
    if (WHAT.includes('drawings')) jobs.push({ kind: 'drawings', lang: l, width: 1280, cell: 300 });
    if (WHAT.includes('cutaways')) { jobs.push({ kind: 'cutaways', lang: l, width: 1280, cell: 600 }); jobs.push({ kind: 'cutaways', lang: l, width: 390, cell: 360, narrow: true }); }
    if (WHAT.includes('rope')) jobs.push({ kind: 'rope', lang: l, width: 720, cell: 680 });
  }
  for (const j of jobs) {
    const page = await browser.newPage({ viewport: { width: j.width, height: 900 } });
    await page.goto('file://' + PAGE);
    await page.waitForSelector('#levelCard');
    await page.evaluate(fill, j);
    await page.evaluate(() => document.fonts.ready);
    const file = path.join(OUT, `${j.kind}${j.narrow ? '-narrow' : ''}-${j.lang}.png`);
    await page.locator('#app').screenshot({ path: file, timeout: 180000 });
    console.log(file);
    await page.close();
  }
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });
