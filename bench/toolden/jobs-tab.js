// The Jobs tab with a full store against an empty one: its first open from Home, and one job saved from the form,
// each timed from the tap to the next painted frame (drawing, icons, the bookkeeping sync and storage all inside).
// Goals: the first open within 2× of the empty store; a save under 30 ms, so it never delays the next tap.
// Run: node bench/toolden/jobs-tab.js   (after the payload build; RUNS=5 by default)
const { compareRuns, typicalJob, PROFILE } = require('./bench.js');

async function measure(browser, url, jobs, fin) {
  const ctx = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  const page = await ctx.newPage();
  await page.goto(url);
  await page.evaluate(([p, j, f]) => {
    localStorage.clear();
    localStorage.setItem('tl:mode', 'pro');
    localStorage.setItem('tl:profile', p); localStorage.setItem('tl:u:bench:jobs', j); localStorage.setItem('tl:u:bench:finances', f);
  }, [JSON.stringify(PROFILE), JSON.stringify(jobs.length ? jobs : [typicalJob(0)]), JSON.stringify(fin)]);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1' && document.getElementById('todayCard'));
  // A tap, then the frame after it is painted.
  const tapToPaint = (sel) => page.evaluate((s) => new Promise((done) => {
    const t0 = performance.now();
    document.querySelector(s).click();
    requestAnimationFrame(() => setTimeout(() => done(performance.now() - t0), 0));
  }), sel);
  const open = await tapToPaint('#tabs [data-view="jobs"]');
  await page.click('#jobCards .job .row.top .btn:nth-child(2)');
  await page.fill('#jf-description', 'Bathroom tiles, floor and walls');
  const save = await tapToPaint('#jf-save');
  await ctx.close();
  return { open, save };
}

if (require.main === module) {
  compareRuns('Toolden Jobs tab', measure, [['first open of the Jobs tab', 'open'], ['one job saved from the form', 'save']]);
}
