// Benchmark: opening the year report, and building the year CSV and the CSV for bookkeeping, with 10,000
// income and expense records and 2,000 trips against an empty store.
// Run: node bench/coinwell/year-report.js   (after the build; goals: the report under 2x the empty store, each CSV under 200 ms)
const { openCoinwell, profile } = require('../../tests/pages/coinwell/cw-browser.js');
const { records } = require('./records.js');

const RUNS = 9;
const median = a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];

// The tap to the report on screen is timed in the page (performance.now runs on under the fixed clock); to its
// last row drawn, from Node.
async function measure(b, keys) {
  await b.load(keys);
  await b.tab('docs');
  const rows = (keys.income || []).length + (keys.expenses || []).length;
  const open = [], whole = [], year = [], money = [];
  for (let i = 0; i < RUNS; i++) {
    const t0 = Date.now();
    // The tap to the next painted frame, timed inside the page (a click from Node adds its own round trip).
    open.push(await b.page.evaluate(() => new Promise((done) => {
      const s = performance.now();
      document.querySelector('#cw-report-panel [data-rep="open"]').click();
      requestAnimationFrame(() => setTimeout(() => done(performance.now() - s), 0));
    })));
    // The rest of the rows come in slices while the report is on screen.
    await b.page.waitForFunction(n => document.querySelectorAll('#cw-year-report .cw-rep-list tbody tr').length >= n, rows);
    whole.push(Date.now() - t0);
    await b.page.click('#cw-year-report [data-rep="back"]');
    const t1 = Date.now();
    const n = await b.page.evaluate(() => CWCSV.file(CWEXPORT.yearLines('2026')).length);
    year.push(Date.now() - t1);
    const t2 = Date.now();
    await b.page.evaluate(() => CWCSV.file(CWEXPORT.moneyLines()).length);
    money.push(Date.now() - t2);
    if (!n) throw new Error('empty CSV');
  }
  return { open: median(open), whole: median(whole), year: median(year), money: median(money) };
}

(async () => {
  for (const lang of ['he', 'en']) {
    const b = await openCoinwell({ tz: 'UTC' });
    try {
      await measure(b, { profile: profile({ lang }) }); // warm-up, discarded
      const empty = await measure(b, { profile: profile({ lang }) });
      const full = await measure(b, Object.assign({ profile: profile({ lang }) }, records(10000, 2000)));
      console.log(`${lang}: report on screen empty ${empty.open.toFixed(1)} ms, full ${full.open.toFixed(1)} ms, ratio ${(full.open / empty.open).toFixed(2)}x, ` +
        `all ${full.whole} ms; ` +
        `year CSV ${full.year} ms, bookkeeping CSV ${full.money} ms (empty ${empty.year} / ${empty.money} ms)`);
    } finally { await b.close(); }
  }
})();
