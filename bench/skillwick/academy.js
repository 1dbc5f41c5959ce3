// Academy lessons and their diagrams: opening the longest lesson until its diagrams are fitted, one fitting
// pass alone (goal: under 16 ms, one frame), and a burst of 1,000 document changes (goal: at most one
// pass per frame). Medians over runs, in Hebrew, where every label is translated and fitted.
// Usage: node bench/skillwick/academy.js [runs]   (after the build)
const fs = require('fs');
const path = require('path');
const { launch } = require('../../tests/support/browser');

const ROOT = path.resolve(__dirname, '../..');
const BUILT = path.join(ROOT, 'payload', 'skillwick.html');
const RUNS = Math.max(3, Number(process.argv[2]) || 9);
const PASS_GOAL = 16;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

(async () => {
  if (!fs.existsSync(BUILT)) { console.error('build the payload first'); process.exit(1); }
  const b = await launch({ viewport: { width: 1280, height: 900 } });
  try {
    const page = await b.open();
    await page.addInitScript(() => localStorage.setItem('skillwick:lang', '"he"'));
    await page.goto('file://' + BUILT);
    await page.waitForSelector('#levelCard');
    // the lesson with the most words, the one a reader waits longest for
    const longest = await page.evaluate(() => ACAD.slice().sort((a, z) => aWords(z) - aWords(a))[0].id);
    const open = [], pass = [], bursts = [];
    for (let i = 0; i < RUNS; i++) {
      open.push(await page.evaluate((id) => new Promise((done) => {
        goHome();
        const n = skFitSvg.passes(), t0 = performance.now();
        aOpen(id);
        const wait = () => (skFitSvg.passes() > n ? done(performance.now() - t0) : requestAnimationFrame(wait));
        requestAnimationFrame(wait);
      }), longest));
      // a pass on freshly drawn diagrams: every label translated and measured again
      pass.push(await page.evaluate(() => {
        document.querySelectorAll('#app figure.adia').forEach((f) => { f.innerHTML = DIA[f.dataset.dia](); });
        const t0 = performance.now();
        skFitSvg();
        return performance.now() - t0;
      }));
      // 1,000 changes in one burst, then 1,000 spread over 50 frames
      bursts.push(await page.evaluate(() => new Promise((done) => {
        const box = document.createElement('div');
        document.body.appendChild(box);
        requestAnimationFrame(() => {
          const n0 = skFitSvg.passes();
          for (let k = 0; k < 1000; k++) box.appendChild(document.createElement('i'));
          requestAnimationFrame(() => requestAnimationFrame(() => {
            const one = skFitSvg.passes() - n0, n1 = skFitSvg.passes();
            let frames = 0;
            const step = () => {
              for (let k = 0; k < 20; k++) box.appendChild(document.createElement('i'));
              if (++frames < 50) requestAnimationFrame(step);
              else requestAnimationFrame(() => { box.remove(); done([one, skFitSvg.passes() - n1, frames + 1]); });
            };
            requestAnimationFrame(step);
          }));
        });
      })));
    }
    const worst = bursts.reduce((w, x) => (x[0] > w[0] || x[1] > w[1] ? x : w), [0, 0, 0]);
    console.log(`longest lesson: ${longest}, Hebrew, ${RUNS} runs`);
    console.log(`open the lesson until its diagrams are fitted: median ${median(open).toFixed(1)} ms`);
    console.log(`one fitting pass: median ${median(pass).toFixed(2)} ms, worst ${Math.max(...pass).toFixed(2)} ms (goal under ${PASS_GOAL} ms) ${median(pass) < PASS_GOAL ? 'met' : 'not met'}`);
    console.log(`1,000 changes in one task: at most ${worst[0]} pass; 1,000 changes over 50 frames: at most ${worst[1]} passes in ${worst[2]} frames ` +
      `(goal: one pass per frame at most) ${worst[0] <= 1 && worst[1] <= worst[2] ? 'met' : 'not met'}`);
  } finally { await b.close(); }
})().catch((e) => { console.error(e); process.exit(1); });
