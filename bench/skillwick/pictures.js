// Redrawing the trade screen with its pictures, against the same screen with pictures off, for the
// method with the most drawings and speckles; and the element count of every cutaway.
// Each redraw is measured as the page's main-thread time (from a trace: script, layout and paint
// up to the next frame), which a busy machine disturbs far less than the wall clock, and also
// by the wall clock.
// Then the page's load with its photo table, against the same page with the table emptied and
// against a plain page of the same size (the whole page against plain: node bench/skillwick/home.js).
// Run after the build: node bench/skillwick/pictures.js [runs]
const fs = require('fs');
const path = require('path');
const { launch } = require('../../tests/support/browser');
const { makeAppFolder } = require('../../tests/support/appfolder');

const RUNS = Math.max(5, Number(process.argv[2]) || 21);
const GOAL_MS = 50, GOAL_RATIO = 2;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const LOAD_RUNS = 9;
// inert text where the plain page's bytes would be script
function plainOfSize(bytes) {
  const head = '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><section id="levelCard">Home</section><!--', tail = '--></body></html>';
  return head + 'x'.repeat(Math.max(0, bytes - head.length - tail.length)) + tail;
}
async function loadTimes(b, folder) {
  const page = folder.read('skillwick.html');
  const at = page.indexOf('var SK_IMG={'), end = page.indexOf('</script>', at);
  if (at < 0 || end < 0) throw new Error('no photo table in the page');
  folder.write('bare.html', page.slice(0, at) + 'var SK_IMG={};' + page.slice(end));
  folder.write('plain.html', plainOfSize(Buffer.byteLength(page)));
  const once = async (name) => {
    const p = await b.context.newPage();
    await p.addInitScript(() => {
      new MutationObserver(() => { if (!window.__home && document.getElementById('levelCard')) window.__home = performance.now(); })
        .observe(document, { childList: true, subtree: true });
    });
    await p.goto(folder.url(name));
    await p.waitForFunction(() => window.__home);
    const t = await p.evaluate(() => window.__home);
    await p.close();
    return t;
  };
  const names = { app: 'skillwick.html', bare: 'bare.html', plain: 'plain.html' }, times = {};
  for (const k of Object.keys(names)) { times[k] = []; await once(names[k]); }
  for (let i = 0; i < LOAD_RUNS; i++) for (const k of Object.keys(names)) times[k].push(await once(names[k]));
  const out = {};
  for (const k of Object.keys(names)) out[k] = median(times[k]);
  return out;
}

(async () => {
  const folder = makeAppFolder();
  if (!fs.existsSync(path.join(folder.dir, 'skillwick.html'))) { console.error('build the payload first'); process.exit(1); }
  const b = await launch({ viewport: { width: 1280, height: 900 } });
  try {
    const page = await b.open(folder.url('skillwick.html'));
    await page.waitForSelector('#levelCard');
    // the heaviest mapped method: most drawings, then most speckles in its pictures
    const heavy = await page.evaluate(() => {
      let best = null;
      TRADES.forEach((t) => t.methods.forEach((m) => {
        if (!ILMAP[m.id]) return;
        let html = (m.layers && m.layers.length) ? isoDiagram(m.layers) : '';
        let drawings = 0;
        m.steps.forEach((st, i) => { const p = SK.stepPic(m.id, i); if (p.includes('<svg')) drawings++; html += p; });
        const speckles = (html.match(/h0/g) || []).length;
        if (!best || drawings > best.drawings || (drawings === best.drawings && speckles > best.speckles)) best = { trade: t.id, method: m.id, drawings, speckles };
      }));
      openTrade(best.trade); openMethod(best.method);
      window.__pics = [SK.stepPic, SK.methodPic];
      return best;
    });
    // one redraw as a tick makes it: script and layout at once, and until the next frame is drawn
    const redraw = (on) => page.evaluate((on) => new Promise((done) => {
      SK.stepPic = on ? window.__pics[0] : null;
      SK.methodPic = on ? window.__pics[1] : null;
      requestAnimationFrame(() => setTimeout(() => {
        const t0 = performance.now();
        render(true);
        document.body.getBoundingClientRect();
        const t1 = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(() => done([t1 - t0, performance.now() - t0])));
      }, 0));
    }), on);
    const cdp = await b.context.newCDPSession(page);
    // main-thread time of `runs` redraws in one trace, per redraw
    async function traced(on, runs) {
      const events = [];
      const onData = (e) => events.push(...e.value);
      cdp.on('Tracing.dataCollected', onData);
      const complete = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
      await cdp.send('Tracing.start', { traceConfig: { recordMode: 'recordUntilFull', includedCategories: ['disabled-by-default-devtools.timeline'] } });
      for (let i = 0; i < runs; i++) await redraw(on);
      await cdp.send('Tracing.end');
      await complete;
      cdp.off('Tracing.dataCollected', onData);
      // the page's main thread: of the threads named so, the busiest
      let best = 0;
      events.filter((e) => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain').forEach((m) => {
        const t = events.filter((e) => e.ph === 'X' && e.name === 'RunTask' && e.pid === m.pid && e.tid === m.tid).reduce((sum, e) => sum + (e.tdur || 0), 0);
        best = Math.max(best, t);
      });
      return best ? best / 1000 / runs : null;
    }
    await redraw(true); await redraw(false);
    const withPics = [], plain = [], cpuWith = [], cpuPlain = [];
    for (let i = 0; i < RUNS; i++) { withPics.push(await redraw(true)); plain.push(await redraw(false)); }
    for (let i = 0; i < 5; i++) { cpuWith.push(await traced(true, 5)); cpuPlain.push(await traced(false, 5)); }
    if (cpuWith.includes(null) || cpuPlain.includes(null)) console.log('(a trace without the page thread was left out)');
    await redraw(true);
    const cuts = await page.evaluate(() => {
      const out = [];
      TRADES.forEach((t) => t.methods.forEach((m) => {
        if (!m.layers || !m.layers.length) return;
        const box = document.createElement('div');
        box.innerHTML = isoDiagram(m.layers);
        out.push([m.id, box.querySelectorAll('svg *').length, box.innerHTML.length]);
      }));
      return out;
    });
    const cpu = [median(cpuWith.filter((x) => x !== null)), median(cpuPlain.filter((x) => x !== null))];
    const sync = [median(withPics.map((x) => x[0])), median(plain.map((x) => x[0]))];
    const frame = [median(withPics.map((x) => x[1])), median(plain.map((x) => x[1]))];
    const line = (name, v) => console.log(`${name}: ${v[0].toFixed(1)} ms with pictures, ${v[1].toFixed(1)} ms without (${(v[0] / v[1]).toFixed(2)}x)`);
    console.log(`heaviest method: ${heavy.trade}/${heavy.method}, ${heavy.drawings} drawings, ${heavy.speckles} speckles with its cutaway`);
    line('main-thread time per redraw, to the next frame', cpu);
    line(`wall clock, script and layout (median of ${RUNS})`, sync);
    line(`wall clock, to the next frame (median of ${RUNS})`, frame);
    const met = cpu[0] < GOAL_MS && cpu[0] / cpu[1] < GOAL_RATIO;
    console.log(`goal: under ${GOAL_MS} ms and under ${GOAL_RATIO}x the plain screen (main-thread time): ${met ? 'met' : 'not met'}`);
    cuts.sort((a, c) => c[1] - a[1]);
    const load = await loadTimes(b, folder);
    console.log(`load to the home screen (median of ${LOAD_RUNS}): ${load.app.toFixed(0)} ms with the photo table, ${load.bare.toFixed(0)} ms with it emptied ` +
      `(${(load.app / load.bare).toFixed(2)}x), ${load.plain.toFixed(0)} ms for a plain page of the same size`);
    console.log(`cutaway elements: most ${cuts[0][1]} (${cuts[0][0]}, ${(cuts[0][2] / 1024).toFixed(0)} KiB), least ${cuts[cuts.length - 1][1]} (${cuts[cuts.length - 1][0]}), ${cuts.length} cutaways`);
  } finally {
    await b.close();
    folder.remove();
  }
})().catch((e) => { console.error(e); process.exit(1); });
