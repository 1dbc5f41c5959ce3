// Screenshots of every Toolden view and dialog: each language, 1280 and 390 px wide, dark and light.
// Run after the payload build:  node tools/look/shots.js [out-dir] [scene-name-filter] [langs]
//   e.g.  node tools/look/shots.js /tmp/shots home en,he
// Files are named <scene>-<lang>-<width>-<dark|light>.png; a contact sheet per scene and width when ImageMagick is there.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { SCENES, LANGS, start } = require('./toolden-scenes');

async function main() {
  const out = path.resolve(process.argv[2] || '/tmp/toolden-shots');
  const only = process.argv[3] ? new RegExp(process.argv[3]) : null;
  const langs = process.argv[4] ? process.argv[4].split(',') : LANGS;
  // Optional fifth argument: widths and looks, e.g. "390:dark,1280:light"; all four by default.
  const combos = process.argv[5] ? process.argv[5].split(',').map((c) => c.split(':')).map(([w, l]) => [+w, l === 'light'])
    : [[1280, false], [1280, true], [390, false], [390, true]];
  fs.mkdirSync(out, { recursive: true });
  const app = await start();
  const scenes = SCENES.filter((s) => !only || only.test(s.name));
  const problems = [];
  for (const [width, light] of combos) {
    {
      for (const lang of langs) {
        const page = await app.page({ lang, light, width, height: width > 600 ? 900 : 800 });
        for (const s of scenes) {
          const file = path.join(out, `${s.name}-${lang}-${width}-${light ? 'light' : 'dark'}.png`);
          try {
            await app.ready(page);
            await s.open(page);
            // Let the icon set and the display layer finish their frame.
            await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
            await shoot(page, s, file);
          } catch (e) {
            if (!s.optional) problems.push(`${path.basename(file)}: ${e.message.split('\n')[0]}`);
          }
        }
        if (page.errors.length) problems.push(`${lang} ${width} ${light ? 'light' : 'dark'}: ${page.errors.join('; ')}`);
        await page.context().close();
      }
    }
  }
  await app.close();
  sheets(out, scenes, langs);
  console.log(`screenshots in ${out}`);
  if (problems.length) { console.log('problems:\n  ' + problems.join('\n  ')); process.exitCode = 1; }
}

// A dialog is shot whole: the window grows to the dialog's height first.
async function shoot(page, scene, file) {
  if (scene.dialog) {
    const vp = page.viewportSize();
    const h = await page.evaluate(() => { const m = [...document.querySelectorAll('#modals .modal')].pop(); return m ? m.scrollHeight + 40 : 0; });
    if (h > vp.height) await page.setViewportSize({ width: vp.width, height: Math.min(h, 6000) });
    await page.screenshot({ path: file });
    await page.setViewportSize(vp);
  } else {
    await page.screenshot({ path: file, fullPage: true });
  }
}

// Four languages side by side, dark over light, scaled down: one picture per scene and width.
function sheets(out, scenes, langs) {
  try { execFileSync('montage', ['-version'], { stdio: 'ignore' }); } catch (e) { return; }
  for (const s of scenes) {
    for (const width of [1280, 390]) {
      const files = [];
      for (const mode of ['dark', 'light']) for (const lang of langs) files.push(path.join(out, `${s.name}-${lang}-${width}-${mode}.png`));
      const have = files.filter((f) => fs.existsSync(f));
      if (!have.length) continue;
      const tile = width > 600 ? '640x' : '390x';
      try {
        execFileSync('montage', [...have, '-tile', `${langs.length}x`, '-geometry', `${tile}+6+6`, '-background', '#777', path.join(out, `sheet-${s.name}-${width}.png`)]);
      } catch (e) { /* a sheet is a convenience */ }
    }
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
