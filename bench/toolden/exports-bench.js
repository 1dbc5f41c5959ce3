// Toolden's exports with 5,000 money entries and 2,000 jobs against an empty store: the money CSV, the P&L CSV,
// the monthly report and the jobs calendar file (goal: each under 100 ms), and the estimator's update per key (under 5 ms).
// Run: node bench/toolden/exports-bench.js   (after the payload build)
const { compareRuns, seededPage } = require('./bench');

async function measure(browser, url, jobs, fin) {
  const { ctx, page } = await seededPage(browser, url, jobs, fin, 'pro');
  await page.reload();
  await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
  const r = await page.evaluate(() => {
    const S = TL.state;
    // Every job still to come and every other one with a reminder: the calendar file at its largest.
    S.jobs.forEach((j, i) => { j.startDate = j.endDate = '2027-' + String(1 + (i % 12)).padStart(2, '0') + '-10'; if (i % 2) j.remind = { date: '2027-06-01', note: 'check', done: false }; });
    S.finances.forEach((f, i) => { if (i % 2) f.date = '2026-03-0' + (1 + (i % 9)); });
    const time = (fn) => { const out = []; for (let i = 0; i < 5; i++) { const t0 = performance.now(); fn(); out.push(performance.now() - t0); } return out.sort((a, b) => a - b)[2]; };
    const res = {
      csv: time(() => buildCSV(S.finances)),
      pnl: time(() => TL.pnlText('2025-01-01', '2026-12-31')),
      report: time(() => TL.monthReportText(TL.monthFigures())),
      cal: time(() => HBICS.build(TL.calendarEvents()).text)
    };
    openEst();
    const f = document.querySelector('#estInputs [data-in="area"]');
    const keys = [];
    for (let i = 0; i < 20; i++) { f.value = String(20 + i); const t0 = performance.now(); f.dispatchEvent(new Event('input')); keys.push(performance.now() - t0); }
    res.key = keys.sort((a, b) => a - b)[10];
    return res;
  });
  await ctx.close();
  return r;
}

compareRuns('Toolden exports', measure, [['money CSV', 'csv'], ['P&L CSV', 'pnl'], ['monthly report', 'report'], ['jobs calendar file', 'cal'],
  ['estimator, one key', 'key']]);
