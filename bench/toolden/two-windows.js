// Toolden open in two windows over 2,000 jobs and 5,000 money entries: one save of each list with the merge
// against the plain write it replaced, the same save when the other window has written since, and the redraw
// after the other window's storage event (goals: the merge adds under 10 ms to a save; the redraw under 50 ms).
// Run: node bench/toolden/two-windows.js   (after the payload build)
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { typicalJob, entry, PROFILE } = require('./bench.js');

const ROOT = path.resolve(__dirname, '../..');
const RUNS = +(process.env.RUNS || 7);
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const ready = (p) => p.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tl-bench-'));
  fs.copyFileSync(path.join(ROOT, 'payload', 'toolden.html'), path.join(dir, 'toolden.html'));
  const url = 'file://' + path.join(dir, 'toolden.html');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: FLAGS });
  const ctx = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  const a = await ctx.newPage();
  await a.goto(url);
  await a.evaluate(([p, j, f]) => {
    localStorage.clear();
    localStorage.setItem('tl:profile', p); localStorage.setItem('tl:u:bench:jobs', j); localStorage.setItem('tl:u:bench:finances', f);
  }, [JSON.stringify(PROFILE), JSON.stringify(Array.from({ length: 2000 }, (_, i) => typicalJob(i))), JSON.stringify(Array.from({ length: 5000 }, (_, i) => entry(i)))]);
  await a.reload(); await ready(a);
  const b = await ctx.newPage();
  await b.goto(url); await ready(b);
  for (const p of [a, b]) await p.click('[data-view="jobs"]');

  const rows = { plain: [], merge: [], mergeAfter: [], redraw: [] };
  for (const list of ['jobs', 'finances']) {
    for (let i = 0; i < RUNS; i++) {
      // One record changed here, then written: as a plain write and through the merge (nothing new stored).
      const r = await a.evaluate(([name, i]) => {
        const S = TL.state, key = 'tl:' + pkey(name);
        S[name][i % 50].notes = 'edit ' + Math.random();
        let t0 = performance.now();
        localStorage.setItem('tl:bench-plain', JSON.stringify(S[name]));
        const plain = performance.now() - t0;
        localStorage.removeItem('tl:bench-plain');
        S[name][i % 50].notes = 'edit ' + Math.random();
        t0 = performance.now();
        HBM.write(key, S[name]);
        return { plain, merge: performance.now() - t0 };
      }, [list, i]);
      rows.plain.push([list, r.plain]); rows.merge.push([list, r.merge]);

      // The other window writes one change A has not heard yet; A's next save merges it in.
      await a.evaluate(() => { window.__deaf = (e) => e.stopImmediatePropagation(); window.addEventListener('storage', window.__deaf, true); });
      await b.evaluate((name) => { const S = TL.state; S[name][100].description = 'from B ' + Math.random(); HBM.write('tl:' + pkey(name), S[name]); }, list);
      await a.waitForFunction((name) => localStorage.getItem('tl:' + pkey(name)).includes('from B'), list);
      const after = await a.evaluate(([name, i]) => {
        const S = TL.state;
        S[name][i % 50].notes = 'edit ' + Math.random();
        const t0 = performance.now();
        HBM.write('tl:' + pkey(name), S[name]);
        return performance.now() - t0;
      }, [list, i]);
      rows.mergeAfter.push([list, after]);
      await a.evaluate(() => window.removeEventListener('storage', window.__deaf, true));
      // B hears A's save (merged, then redrawn); its own next change is timed from the event to the drawn view.
      await b.waitForFunction((name) => localStorage.getItem('tl:' + pkey(name)) === JSON.stringify(TL.state[name]), list);
      await a.evaluate(() => {
        window.__redraw = new Promise((res) => {
          let t0 = 0;
          window.addEventListener('storage', () => { t0 = performance.now(); }, { capture: true, once: true });
          TL.hook('afterRender', function once() { if (t0) { res(performance.now() - t0); t0 = 0; } });
        });
      });
      await b.evaluate((name) => { const S = TL.state; S[name][200].description = 'again ' + Math.random(); return safeSet(pkey(name), S[name]); }, list);
      rows.redraw.push([list, await a.evaluate(() => window.__redraw)]);
    }
  }
  const m = (k, list) => median(rows[k].filter((x) => x[0] === list).map((x) => x[1]));
  console.log(`Toolden in two windows, 2,000 jobs + 5,000 money entries, median of ${RUNS} runs`);
  for (const list of ['jobs', 'finances']) {
    console.log(`${list.padEnd(9)} plain write ${m('plain', list).toFixed(1).padStart(6)} ms   with merge ${m('merge', list).toFixed(1).padStart(6)} ms` +
      `   merging the other window's write ${m('mergeAfter', list).toFixed(1).padStart(6)} ms   redraw after its event ${m('redraw', list).toFixed(1).padStart(6)} ms`);
  }
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
}
main().catch((e) => { console.error(e); process.exit(1); });
