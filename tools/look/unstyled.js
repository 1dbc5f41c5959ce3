// Lists, per Toolden view and dialog, the class names on screen that no style rule mentions: the next place
// a screen may look unfinished (some are only hooks for scripts and tests, and that is fine).
// Run after the payload build:  node tools/look/unstyled.js [scene-name-filter]
const { SCENES, start } = require('./toolden-scenes');

async function main() {
  const only = process.argv[2] ? new RegExp(process.argv[2]) : null;
  const app = await start();
  const page = await app.page({ lang: 'en' });
  for (const s of SCENES.filter((x) => !only || only.test(x.name))) {
    try {
      await app.ready(page);
      await s.open(page);
    } catch (e) { if (!s.optional) console.log(`${s.name}: could not open (${e.message.split('\n')[0]})`); continue; }
    const missing = await page.evaluate(() => {
      const mentioned = new Set();
      const walk = (rules) => {
        for (const r of rules) {
          if (r.selectorText) for (const m of r.selectorText.matchAll(/\.([\w-]+)/g)) mentioned.add(m[1]);
          if (r.cssRules) walk(r.cssRules);
        }
      };
      for (const sh of document.styleSheets) { try { walk(sh.cssRules); } catch (e) { /* a sheet from elsewhere */ } }
      const seen = new Map();
      // Only what is shown counts: the open dialogs, else the shown view and the shell around it.
      const roots = document.querySelector('#modals .modal') ? [...document.querySelectorAll('#modals .modal')] : [document.body];
      for (const root of roots) {
        for (const el of [root, ...root.querySelectorAll('[class]')]) {
          if (el.closest('svg') && el.tagName !== 'svg' || !el.checkVisibility || !el.checkVisibility()) continue;
          for (const c of el.classList) if (!mentioned.has(c)) seen.set(c, (seen.get(c) || 0) + 1);
        }
      }
      return [...seen].sort((a, b) => b[1] - a[1]);
    });
    console.log(`${s.name.padEnd(16)} ${missing.length ? missing.map(([c, n]) => `${c}×${n}`).join(' ') : '—'}`);
  }
  await page.context().close();
  await app.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
