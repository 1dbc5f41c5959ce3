// The Jobs tab with a full store against an empty one: its first open from Home, and one job saved from the form,
// each from the tap to the next painted frame (drawing, icons, the bookkeeping sync and storage all inside).
// Goals: the first open within 2× of the empty store; a save under 30 ms, so it never delays the next tap.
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
  // A tap, then the frame after it is painted.
  const tapToPaint = async (sel) => {
    await browser.startTracing(page, { categories: ['toplevel', 'disabled-by-default-devtools.timeline'] });
    const wall = await page.evaluate((s) => new Promise((done) => {
      const t0 = performance.now();
      document.querySelector(s).click();
      requestAnimationFrame(() => setTimeout(() => done(performance.now() - t0), 0));
    }), sel);
    return { wall, cpu: mainThreadCpu(await browser.stopTracing()) };
  };
  const open = await tapToPaint('#tabs [data-view="jobs"]');
  await page.click('#jobCards .job .row.top .btn:nth-child(2)');
  await page.fill('#jf-description', 'Bathroom tiles, floor and walls');
  const save = await tapToPaint('#jf-save');
  await ctx.close();
  return { open: open.wall, openCpu: open.cpu, save: save.wall, saveCpu: save.cpu };
}

module.exports = { measure };
if (require.main === module) {
  compareRuns('Toolden Jobs tab', measure, [['Jobs tab first open, wall', 'open'], ['  page thread CPU', 'openCpu'],
    ['one job saved, wall', 'save'], ['  page thread CPU', 'saveCpu']]);
}
