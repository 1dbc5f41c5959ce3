// The Jobs tab with a full store against an empty one: its first open from Home, and one job saved from the form,
// each from the tap to the next painted frame (drawing, icons, the bookkeeping sync and storage all inside).
// Goals: the first open within 2× of the empty store; a save under 30 ms, so it never delays the next tap.
// Cards past the first screen and the write of a long list wait for the page to be idle; the rows "all its cards
// drawn" and "the save stored" give the time until they are done.
// Each measure is given twice: wall time, and the page thread's own CPU time from a browser trace, which a busy
// machine does not inflate (the goals were set on a quiet one, where the two agree).
// Run: node bench/toolden/jobs-tab.js   (after the payload build; RUNS=5 by default)
const { compareRuns, typicalJob, seededPage } = require('./bench.js');

// CPU time of the page's main thread over the trace: the sum of its top-level tasks' thread durations.
function mainThreadCpu(trace) {
  const events = JSON.parse(trace.toString()).traceEvents || [];
  const main = events.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain');
  if (!main) return NaN;
  return events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && /RunTask$/.test(e.name) && e.tdur)
    .reduce((a, e) => a + e.tdur, 0) / 1000;
}

async function measure(browser, url, jobs, fin) {
  // The empty store keeps one job, for the save to have something to open.
  const { ctx, page } = await seededPage(browser, url, jobs.length ? jobs : [typicalJob(0)], fin, 'pro');
  await page.reload();
  await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1' && document.getElementById('todayCard'));
  // A tap, then the frame after it is painted; with `done`, also the time until the page is idle with done() true
  // (cards past the first screen and the write of a long list come after the frame).
  const tapToPaint = async (sel, done) => {
    await browser.startTracing(page, { categories: ['toplevel', 'disabled-by-default-devtools.timeline'] });
    const [wall, after] = await page.evaluate(([s, d]) => new Promise((fin) => {
      const t0 = performance.now(), over = d && new Function('return (' + d + ')()');
      document.querySelector(s).click();
      requestAnimationFrame(() => setTimeout(() => {
        const wall = performance.now() - t0;
        if (!over) { fin([wall, NaN]); return; }
        (function wait() { requestIdleCallback(() => (over() ? fin([wall, performance.now() - t0]) : setTimeout(wait, 0))); })();
      }, 0));
    }), [sel, done ? done.toString() : null]);
    return { wall, after, cpu: mainThreadCpu(await browser.stopTracing()) };
  };
  const open = await tapToPaint('#tabs [data-view="jobs"]', () => document.querySelectorAll('#jobCards .job').length === Math.min(60, TL.state.jobs.length));
  await page.click('#jobCards .job .row.top .btn:nth-child(2)');
  await page.fill('#jf-description', 'Bathroom tiles, floor and walls');
  const save = await tapToPaint('#jf-save', () => localStorage.getItem('tl:u:bench:jobs').includes('floor and walls'));
  await ctx.close();
  return { open: open.wall, openCpu: open.cpu, drawn: open.after, save: save.wall, saveCpu: save.cpu, stored: save.after };
}

module.exports = { measure };
if (require.main === module) {
  compareRuns('Toolden Jobs tab', measure, [['Jobs tab first open, wall', 'open'], ['  page thread CPU', 'openCpu'],
    ['  all its cards drawn', 'drawn'], ['one job saved, wall', 'save'], ['  page thread CPU', 'saveCpu'], ['  the save stored', 'stored']]);
}
