// Benchmark: dashboard redraw and start-up with 10,000 income and expense records and 2,000 trips against an empty store.
// Run: node bench/coinwell/dashboard.js   (after the build; prints medians and the ratio, goal under 2x)
const { openCoinwell, profile } = require('../../tests/pages/coinwell/cw-browser.js');
const { records } = require('./records.js');

const N = 10000, RUNS = 15;
const median = a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];

async function measure(b, keys) {
  const starts = [], draws = [];
  await b.load(keys);
  for (let i = 0; i < RUNS; i++) {
    const t0 = Date.now();
    await b.page.reload();
    await b.page.waitForSelector('html[data-cw-ready]');
    starts.push(Date.now() - t0);
    // Twenty redraws per sample, timed from Node: the page's own clocks are fixed by the launcher.
    const t1 = Date.now();
    await b.page.evaluate(async () => { for (let k = 0; k < 20; k++) { renderAll(); await Promise.resolve(); } });
    draws.push((Date.now() - t1) / 20);
  }
  return { start: median(starts), draw: median(draws) };
}

(async () => {
  for (const lang of ['he', 'en']) {
    const b = await openCoinwell();
    try {
      await measure(b, { profile: profile({ lang }) }); // warm-up, discarded
      const empty = await measure(b, { profile: profile({ lang }) });
      const full = await measure(b, Object.assign({ profile: profile({ lang }) }, records(N, 2000)));
      console.log(`${lang}: redraw empty ${empty.draw.toFixed(1)} ms, 10k ${full.draw.toFixed(1)} ms, ratio ${(full.draw / empty.draw).toFixed(2)}x; ` +
        `start-up empty ${empty.start} ms, 10k ${full.start} ms, ratio ${(full.start / empty.start).toFixed(2)}x`);
    } finally { await b.close(); }
  }
})();
