// Sample data in and out, the start card, the about, guide and support panels, the image viewer and the snake game.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const { siteJob: job } = L;
const LISTS = ['jobs', 'finances', 'portfolio', 'notes', 'crew'];
const lists = async (page) => { const s = await L.stored(page); const o = {}; for (const k of LISTS) o[k] = s['u:dana:' + k] || []; return o; };
const NOTE = { id: 'n1', text: 'Call the supplier', createdAt: '2026-03-01T08:00:00Z' };
const CREW = { id: 'cr1', type: 'client', name: 'Real client', role: '', phone: '', rate: null, avatar: '', notes: '', createdAt: '2026-03-01T08:00:00Z' };

test('sample data: the bar offers it, adds it dated from the local day, and removing it leaves the five lists as before', async () => {
  // 23:30 UTC is already the next day in Jerusalem: the offsets count from the user's own calendar.
  for (const [tz, today] of [['Asia/Jerusalem', '2026-03-10'], ['UTC', '2026-03-09']]) {
    const s = L.jobsSeed([]);
    delete s['tl:u:dana:jobs'];
    s['tl:u:dana:notes'] = JSON.stringify([NOTE]);
    s['tl:u:dana:crew'] = JSON.stringify([CREW]);
    const { page, ctx } = await app.open({ seed: s, view: 'home', timezoneId: tz, now: Date.parse('2026-03-09T23:30:00Z') });
    const before = await lists(page);
    assert.strictEqual(await page.textContent('#sampleBar'), '✨ New here? See how Toolden looks with real-looking jobs.Try sample data');
    await page.click('#sampleTry');
    assert.strictEqual(await L.toastText(page), 'Sample data added. Remove it any time from the dashboard.');
    const after = await lists(page);
    const day = (n) => new Date(Date.parse(today + 'T12:00:00Z') + n * 86400000).toISOString().slice(0, 10);
    assert.deepStrictEqual(after.jobs.map((j) => [j.status, j.startDate, j.endDate, j.days, j.amount, j.description, j.jobType, j.checkedOut, j.demo, j.business]), [
      ['InProgress', day(-1), day(1), 3, 7800, 'Bathroom tiling 6 m²', 'contract', false, true, 'general'],
      ['Scheduled', day(2), day(5), 4, 6400, 'Paint 3-room apartment', 'contract', false, true, 'general'],
      ['Quoted', day(6), day(6), 1, 1850, 'Fix kitchen shelves + 2 doors', 'contract', false, true, 'general'],
      ['Done', day(-12), day(-11), 2, 3900, 'Drywall partition 3 m', 'contract', true, true, 'general'],
      ['Quoted', day(10), day(12), 3, 9200, 'Stairwell repair and paint', 'contract', false, true, 'general']], tz);
    assert.ok(after.jobs.every((j) => j.phone && !j.address && !j.rate && !j.deposit && !j.km && !j.photo && !j.repeatMonthly && !j.exclExpenses && !j.notes));
    assert.deepStrictEqual(after.finances.map((f) => [f.type, f.amount, f.description, f.category, f.date, f.jobId, f.demo]), [
      ['income', 3900, 'Payment — ' + after.jobs[3].client, 'Job', day(-10), undefined, true], ['income', 2500, 'Deposit — ' + after.jobs[0].client, 'Job', day(-3), undefined, true],
      ['expense', 1260, 'Tiles and adhesive', 'Materials', day(-4), undefined, true], ['expense', 340, 'Fuel', 'Travel', day(-2), undefined, true],
      ['expense', 180, 'Discs and drill bits', 'Tools', day(-1), undefined, true]], tz);
    assert.deepStrictEqual(after.crew.map((c) => [c.type, c.role, c.phone, c.demo]), [['worker', 'Tiler', '', true], ['client', '', '', undefined]]);
    assert.deepStrictEqual(after.notes, before.notes);
    assert.strictEqual(await page.textContent('#sampleBar'), '🧪 You are looking at sample data.✕ Remove sample data');
    assert.strictEqual(await page.locator('#firstRun').count(), 0, 'no start card while only sample jobs exist');

    if (tz === 'UTC') {
      // money booked on a sample job leaves with it; a real job and its money stay
      await page.click('[data-view="jobs"]');
      const sampleId = after.jobs[0].id;
      await page.click(`.job[data-id="${sampleId}"] .addexp`);
      await page.fill('#x-amount', '75');
      await page.click('#x-add');
      await page.click('#x-done');
      await page.click('#addJob');
      await page.fill('#jf-client', 'Real Avi');
      await page.click('#jf-save');
      await page.click('[data-view="dashboard"]');
    }
    await page.click('#sampleRemove');
    assert.strictEqual(await L.toastText(page), 'Sample data removed.');
    const gone = await lists(page);
    if (tz === 'UTC') {
      assert.deepStrictEqual(gone.jobs.map((j) => j.client), ['Real Avi']);
      assert.deepStrictEqual(gone.finances, [], 'the expense on the sample job went too');
      assert.strictEqual(await page.locator('#sampleBar').count(), 0, 'real work: no bar');
    } else {
      assert.deepStrictEqual(gone, before);
      assert.strictEqual(await page.locator('#sampleTry').count(), 1, 'empty again: offered again');
    }
    assert.deepStrictEqual(page.errors, []);
    await ctx.close();
  }
});

test('sample data in Hebrew, and the start card\'s three steps from the real records only', async () => {
  const s = L.jobsSeed([], 'he');
  const { page, ctx } = await app.open({ seed: s, view: 'home' });
  await page.click('#sampleTry');
  const st = await lists(page);
  assert.deepStrictEqual([st.jobs[0].client, st.jobs[0].description, st.crew[0].role], ['משפחת לוי', 'ריצוף חדר רחצה 6 מ״ר', 'רצף']);
  await page.click('#sampleRemove');
  await ctx.close();

  // storage full: the failure stays on screen, not "added"
  const full = await app.open({ seed: L.jobsSeed([]), view: 'home' });
  await L.fillStorage(full.page);
  await full.page.click('#sampleTry');
  await full.page.waitForSelector('#sampleRemove');
  assert.match(await L.toastText(full.page), /storage is full/);
  assert.deepStrictEqual((await L.stored(full.page))['u:dana:jobs'], []);
  await full.ctx.close();

  const steps = (page) => page.locator('#firstRun .fstep').evaluateAll((ls) => ls.map((l) => [l.querySelector('.fnum').textContent, l.classList.contains('done'),
    getComputedStyle(l.querySelector('b')).textDecorationLine, l.querySelector('.fgo') ? l.querySelector('.fgo').textContent : null]));
  const money = { id: 'f', type: 'expense', amount: 10, business: 'general', date: '2026-03-01', category: 'Gas' };
  const CASES = [
    { name: 'nothing yet', jobs: [], fin: [], want: [['1', false, 'none', '+ Job'], ['2', false, 'none', null], ['3', false, 'none', '+ Money']] },
    { name: 'a job', jobs: [job({ id: 'a', client: 'A' })], fin: [], want: [['✓', true, 'line-through', null], ['2', false, 'none', null], ['3', false, 'none', '+ Money']] },
    { name: 'money, no job', jobs: [], fin: [money], want: [['1', false, 'none', '+ Job'], ['2', false, 'none', null], ['✓', true, 'line-through', null]] },
    { name: 'all three', jobs: [job({ id: 'a', client: 'A', status: 'Done' })], fin: [money], want: null },
    { name: 'a sample job only counts for nothing', jobs: [job({ id: 'a', client: 'A', status: 'Done', demo: true })], fin: [Object.assign({ demo: true }, money)], want: null },
    { name: 'a real job beside samples', jobs: [job({ id: 'a', client: 'A' }), job({ id: 'b', client: 'B', status: 'Done', demo: true })], fin: [],
      want: [['✓', true, 'line-through', null], ['2', false, 'none', null], ['3', false, 'none', '+ Money']] }
  ];
  for (const c of CASES) {
    const seed = L.jobsSeed(c.jobs);
    seed['tl:u:dana:finances'] = JSON.stringify(c.fin);
    const { page: p, ctx: x } = await app.open({ seed, view: 'home' });
    if (c.want === null) assert.strictEqual(await p.locator('#firstRun').count(), 0, c.name);
    else {
      assert.strictEqual(await p.textContent('#firstRun h3'), '👋 Dana — start in 3 steps', c.name);
      assert.deepStrictEqual(await steps(p), c.want, c.name);
      assert.strictEqual(await p.locator('.bigbtns + #firstRun').count(), 1, 'right under the big buttons');
    }
    if (c.name === 'nothing yet') {
      await p.click('#firstRun .fgo >> nth=0');
      await p.waitForSelector('#m-jobForm');
      assert.strictEqual(await p.isVisible('#view-jobs'), true);
      await p.click('#jf-cancel');
      await p.click('[data-view="dashboard"]');
      await p.click('#firstRun .fgo >> nth=1');
      assert.deepStrictEqual([await p.isVisible('#view-finances'), await p.isVisible('#moneyForm')], [true, true]);
    }
    await x.close();
  }
});

test('the about, guide and support panels; sharing from a file address passes the installer on and copies no address', async () => {
  const init = () => { window.__copied = []; Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: (t) => (window.__copied.push(t), Promise.resolve()) } }); };
  const { page, ctx } = await app.open({ seed: L.jobsSeed([]), init });
  await page.click('#btnSettings'); await page.click('#setAbout');
  assert.deepStrictEqual(await page.locator('#m-about .infop b').allTextContents(), ['📴 No server.', '🔒 Your data stays here.', '📤 You own the file.', '💾 Your job too.']);
  assert.match(await page.textContent('#m-about'), /Copy it, back it up, keep it\. Nobody can take your access away\./);
  await page.click('#aboutClose');
  assert.strictEqual(await page.isVisible('#m-about'), false);
  await page.click('#btnSettings'); await page.click('#setGuide');
  assert.strictEqual(await page.locator('#m-guide .guide li').count(), 6);
  await page.keyboard.press('Escape');
  await page.click('#btnSettings'); await page.click('#setSupport');
  assert.deepStrictEqual(await page.locator('#m-support .tooltabs button').allTextContents(), ['🔗 Share', '₿ Crypto Tip']);
  await page.click('#shareBtn');
  assert.match(await L.toastText(page), /passed on as its installer/);
  assert.deepStrictEqual(await page.evaluate(() => window.__copied), [], 'no file: address reaches the clipboard');
  await page.click('#m-support [data-tab="tip"]');
  assert.strictEqual(await page.textContent('#tipNone'), 'Nothing here yet.');
  assert.match(await page.textContent('#supportPane'), /Optional, no strings attached/);
  await page.click('#supportClose');
  await page.click('#modeSwitch [data-mode="simple"]');
  await page.click('#btnSettings');
  const MINE = ['setReport', 'setPnl', 'setCsv', 'setCal', 'setAbout', 'setGuide', 'setSupport', 'setSnake'];
  const shown = await page.locator('#settingsRows button').evaluateAll((bs, mine) => bs.filter((b) => mine.includes(b.id) && b.checkVisibility()).map((b) => b.id), MINE);
  assert.deepStrictEqual(shown, ['setReport', 'setAbout', 'setGuide'], 'Simple mode keeps only these');
  await ctx.close();
});

test('the image viewer: a card photo full size with its caption; closes on ✕, a tap beside it and Esc', async () => {
  const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';
  const { page, ctx } = await app.open({ seed: L.jobsSeed([job({ id: 'p', client: 'Avi', description: 'Floor <b>', photo: PNG })]) });
  for (const how of ['close', 'beside', 'Escape']) {
    await page.click('.job[data-id="p"] img.photo');
    assert.strictEqual(await page.getAttribute('#lbImg', 'src'), PNG);
    assert.strictEqual(await page.textContent('#lbCaption'), 'Avi — Floor <b>');
    if (how === 'close') await page.click('#lbClose');
    else if (how === 'beside') await page.mouse.click(20, 400);
    else await page.keyboard.press('Escape');
    assert.strictEqual(await page.isVisible('#m-lightbox'), false, how);
  }
  await ctx.close();
});

test('the snake: starts on a tap, speeds up after the fifth food, ignores a turn straight back, ends at the wall and keeps the best', async () => {
  // Food lands where the test wants it: the cell ahead of the snake while it runs along row 7, then the top corner.
  const init = () => {
    const want = [];
    for (let k = 0; k < 5; k++) want.push((100 + 0.5) / (196 - (3 + k)));
    const real = Math.random;
    Math.random = () => (window.__snake && want.length ? want.shift() : window.__snake ? 0 : real());
  };
  const s = L.jobsSeed([]);
  s['tl:snakebest'] = '3';
  const { page, ctx } = await app.open({ seed: s, init });
  // the step after every fifth food
  assert.deepStrictEqual(await page.evaluate(() => [5, 10, 15, 20, 25, 40].map(TL.snakeDelay)), [130, 110, 90, 70, 70, 70]);
  await page.evaluate(() => { window.__snake = true; });
  await page.click('#btnSettings');
  await page.click('#setSnake');
  const t0 = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(t0 + 1000);
  const st = () => page.evaluate(() => TL.snakeState());
  assert.deepStrictEqual(await st(), { state: 'ready', score: 0, delay: 150, head: [4, 7], food: [5, 7], length: 3, best: 3 });
  assert.strictEqual(await page.textContent('#snakeScore'), 'Score 0  ·  🏆3');
  assert.strictEqual(await page.textContent('#snakeOver .snbig'), 'TAP ▶');
  await page.click('#snakeOver');
  await page.keyboard.press('ArrowLeft');
  await page.clock.runFor(150 * 5);
  const five = await st();
  assert.deepStrictEqual([five.state, five.score, five.head, five.length, five.delay, five.food], ['run', 5, [9, 7], 8, 130, [0, 0]], 'a turn back is ignored; five eaten');
  await page.clock.runFor(129);
  assert.deepStrictEqual((await st()).head, [9, 7]);
  await page.clock.runFor(1);
  assert.deepStrictEqual((await st()).head, [10, 7], 'the next step comes after 130 ms');
  await page.click('.snarrow[data-dir="up"]');
  await page.clock.runFor(130);
  assert.deepStrictEqual((await st()).head, [10, 6], 'the on-screen arrow steers');
  await page.keyboard.press('d');
  await page.clock.runFor(130 * 3);
  assert.deepStrictEqual((await st()).head, [13, 6]);
  await page.clock.runFor(130);
  assert.strictEqual((await st()).state, 'over');
  assert.strictEqual(await page.textContent('#snakeOver .snbig'), '💀 5');
  assert.strictEqual(await page.textContent('#snakeOver .snsmall'), 'tap to retry');
  assert.strictEqual(await page.textContent('#snakeScore'), 'Score 5  ·  🏆5');
  assert.strictEqual((await L.stored(page)).snakebest, 5);
  await page.keyboard.press('ArrowDown');
  assert.deepStrictEqual((await st()).score, 0, 'a direction starts again');
  await page.click('#snakeClose');
  await page.clock.runFor(2000);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
