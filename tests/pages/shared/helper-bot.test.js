// The helper bots on a fixed clock: Bolt in Toolden with its six kinds of reminder, Chip in Skillwick with
// the next academy lesson; badge, panel, "Got it", tips, quiet mode, the greeting, and when the bot hides.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { FLAGS, EXECUTABLE } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');
const { pauseClock } = require('../../support/clock');

const NOW = '2026-03-10T09:30:00Z';
const DAY = 86400000;
const dayNo = (iso) => Math.floor(Date.parse(iso) / DAY);
const BOLT_TIPS = JSON.parse(fs.readFileSync(path.join(ROOT, 'pages/toolden/data/helperbot.json'), 'utf8')).tips;
const profile = { name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'general', label: 'General' }] };
const job = (o) => Object.assign({ createdAt: '2026-03-08T08:00:00Z', business: 'general', jobType: 'daily', status: 'InProgress', amount: 0 }, o);
const MARKUP = '<img src=x onerror="window.__pwned=1">';

// Every situation at once, seen on 10 March 2026 at 09:30 UTC.
const JOBS = [
  job({ id: 'j1', client: 'Avi', status: 'Done', amount: 1200, doneAt: '2026-03-01T09:00:00Z' }),
  job({ id: 'j1b', client: 'Avi', status: 'Done', amount: 300.5, doneAt: '2026-03-09T20:00:00Z' }),
  job({ id: 'jpaid', client: 'Paid', status: 'Done', amount: 999, doneAt: '2026-02-01T10:00:00Z', checkedOut: true }),
  job({ id: 'j2', client: 'Beni ' + MARKUP, status: 'Scheduled', startDate: '2026-03-10', address: 'Herzl 5' }),
  job({ id: 'j3', client: '', status: 'Scheduled', startDate: '2026-03-11' }),
  job({ id: 'j4', client: 'Later', status: 'Scheduled', startDate: '2026-03-12' }),
  job({ id: 'j5', client: 'Closed', status: 'Scheduled', startDate: '2026-03-10', checkedOut: true }),
  job({ id: 'j6', client: 'Gil', status: 'Done', checkedOut: true, remind: { date: '2026-03-05', note: 'Filter change', done: false } }),
  job({ id: 'j7', client: 'Hila', status: 'Done', checkedOut: true, remind: { date: '2026-03-01', note: '', done: false } }),
  job({ id: 'j8', client: 'Ido', status: 'Done', checkedOut: true, remind: { date: '2026-03-09', note: 'Leak check', done: false } }),
  job({ id: 'j9', client: 'Yael', status: 'Done', checkedOut: true, remind: { date: '2026-03-10', note: 'Fourth', done: false } }),
  job({ id: 'j10', client: 'Zohar', status: 'Done', checkedOut: true, remind: { date: '2026-03-11', note: 'Future', done: false } }),
  job({ id: 'j10b', client: 'Done one', status: 'Done', checkedOut: true, remind: { date: '2026-03-01', note: 'x', done: true } }),
  job({ id: 'j11', client: 'Dora', jobType: 'hourly', rate: 100, clockInAt: '2026-03-10T07:00:00Z' }),
  job({ id: 'j12', client: 'Old quote', status: 'Quoted', createdAt: '2026-03-01T08:00:00Z' }),
  job({ id: 'j13', client: 'New quote', status: 'Quoted', createdAt: '2026-03-05T08:00:00Z' }),
];
const SEEN_0310 = [
  ['pay', '💸 2 finished jobs waiting for payment: ₪1,500.5 (oldest 9 days). Ask the client to pay.', true],
  ['schj22026-03-10', `🗓️ Today: Beni ${MARKUP} — Herzl 5. Check tools and materials.`, false],
  ['schj32026-03-11', '🗓️ Tomorrow: job. Check tools and materials.', false],
  ['svcj72026-03-01', '🔔 Service reminder: Hila. Send the client a message.', false],
  ['svcj62026-03-05', '🔔 Service reminder: Gil — Filter change. Send the client a message.', false],
  ['svcj82026-03-09', '🔔 Service reminder: Ido — Leak check. Send the client a message.', false],
  ['clk', '⏱️ The clock is running for Dora. Clock out when you stop.', true],
  ['quo', '📞 1 quote older than 7 days. Call the client and ask.', false],
  ['bak', '💾 Save a backup once a week: ⚙ Settings → Export Data.', false],
];

let browser, folder, ctx;
test.before(async () => {
  folder = makeAppFolder();
  folder.write('blank.html', '<!DOCTYPE html><title>blank</title>');
  browser = await chromium.launch({ executablePath: EXECUTABLE, args: FLAGS, headless: true });
  ctx = await browser.newContext({ timezoneId: 'Asia/Jerusalem', viewport: { width: 390, height: 844 }, acceptDownloads: true });
});
test.after(async () => { await browser.close(); folder.remove(); });

async function seed(values) {
  const p = await ctx.newPage();
  await p.goto(folder.url('blank.html'));
  await p.evaluate((v) => { localStorage.clear(); for (const k in v) localStorage.setItem(k, typeof v[k] === 'string' ? v[k] : JSON.stringify(v[k])); }, values);
  await p.close();
}
const toolden = (jobs, extra = {}) => Object.assign({ 'tl:mode': 'pro', 'tl:profile': profile, 'tl:u:dana:jobs': jobs }, extra);
// A page on the paused clock, past the bot's start 1.2 s after load.
async function open(file, when = NOW, init) {
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (init) await page.addInitScript(init);
  await pauseClock(page, when);
  await page.goto(folder.url(file));
  if (file === 'toolden.html') await page.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
  await page.clock.runFor(1300);
  return page;
}
const bot = (page) => page.locator('.hbot-btn');
const panel = (page) => page.locator('.hbot-panel');
async function reminders(page) {
  if (await panel(page).isHidden()) await bot(page).click();
  return panel(page).locator('.hbot-rem').evaluateAll((rs) => rs.map((r) => [r.getAttribute('data-id'), r.querySelector('.hbot-rem-text').textContent, r.classList.contains('hbot-urgent')]));
}
async function reopen(page) {
  if (await panel(page).isVisible()) await panel(page).getByRole('button', { name: 'Close' }).click();
  return reminders(page);
}
const stored = (page, name) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), 'helperbot:' + name);

test('Bolt: each of the six kinds comes with its situation and goes with it', async () => {
  await seed(toolden(JOBS));
  const page = await open('toolden.html');
  assert.deepStrictEqual(await reminders(page), SEEN_0310);
  assert.strictEqual(await page.evaluate(() => window.__pwned), undefined, 'client names stay text');
  assert.strictEqual(await panel(page).locator('img').count(), 0);
  assert.strictEqual(await panel(page).locator('.hbot-lead').textContent(), 'Here is what needs you:');
  assert.deepStrictEqual(await panel(page).locator('.hbot-rem[data-id="pay"] .hbot-acts button').allTextContents(), ['Open jobs', '✔ Got it']);

  // Two days later the dates have moved on: new situations, new ids; the day-old done job now counts too.
  await page.clock.fastForward(2 * DAY);
  const later = await reopen(page);
  assert.deepStrictEqual(later.map((r) => r[0]), ['pay', 'schj42026-03-12', 'svcj72026-03-01', 'svcj62026-03-05', 'svcj82026-03-09', 'clk', 'quo', 'bak']);
  assert.strictEqual(later[1][1], '🗓️ Today: Later. Check tools and materials.');
  assert.strictEqual(later[6][1], '📞 2 quotes older than 7 days. Call the client and ask.');
  await panel(page).getByRole('button', { name: 'Close' }).click();

  // The user's own steps end three of them: "Open jobs", clock out, check out, export.
  await bot(page).click();
  await panel(page).locator('.hbot-rem[data-id="pay"]').getByRole('button', { name: 'Open jobs' }).click();
  assert.ok(await panel(page).isHidden(), 'the action closes the panel');
  await page.locator('.job[data-id="j11"] .clockout').click();
  await page.locator('.job[data-id="j1"] .checkout').click();
  await page.click('#x-close');
  await page.click('#btnSettings');
  await Promise.all([page.waitForEvent('download'), page.click('#setExport')]);
  await page.keyboard.press('Escape');
  const after = await reopen(page);
  assert.deepStrictEqual(after.map((r) => r[0]), ['pay', 'schj42026-03-12', 'svcj72026-03-01', 'svcj62026-03-05', 'svcj82026-03-09', 'quo'], 'clocked out, backup exported');
  assert.deepStrictEqual(after[0], ['pay', '💸 1 finished job waiting for payment: ₪300.5 (oldest 2 days). Ask the client to pay.', false]);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('Bolt: nothing to remind, and a reminder list that fails, both give "All good!"', async () => {
  await seed(toolden([]));
  const page = await open('toolden.html');
  assert.deepStrictEqual(await reminders(page), []);
  assert.strictEqual(await panel(page).locator('.hbot-lead').textContent(), 'All good! Nothing needs you now.');
  assert.ok(await page.locator('.hbot-badge').isHidden(), 'no badge');
  await page.evaluate(() => { HBOT.reminders = () => { throw new Error('broken'); }; });
  assert.deepStrictEqual(await reopen(page), []);
  assert.strictEqual(await panel(page).locator('.hbot-lead').textContent(), 'All good! Nothing needs you now.');
  await page.close();
});

test('"Got it" at 23:59 UTC hides a one-day reminder for one minute, a three-day one for three days', async () => {
  await seed(toolden(JOBS));
  const page = await open('toolden.html', '2026-03-10T23:59:00Z');
  await reminders(page);
  for (const id of ['pay', 'quo']) await panel(page).locator(`.hbot-rem[data-id="${id}"]`).getByRole('button', { name: 'Got it' }).click();
  let ids = (await reminders(page)).map((r) => r[0]);
  assert.ok(!ids.includes('pay') && !ids.includes('quo'));
  assert.deepStrictEqual((await stored(page, 'Bolt')).dis, { pay: dayNo('2026-03-10T12:00:00Z') + 1, quo: dayNo('2026-03-10T12:00:00Z') + 3 });
  await page.clock.fastForward(60 * 1000);
  ids = (await reopen(page)).map((r) => r[0]);
  assert.ok(ids.includes('pay') && !ids.includes('quo'), 'pay back at midnight UTC, the quotes still resting');
  await page.clock.fastForward(2 * DAY);
  assert.ok((await reopen(page)).some((r) => r[0] === 'quo'), 'the quotes back after three days');
  await page.close();
});

test('badge, quiet mode and the badge refresh every 5 seconds', async () => {
  const three = JOBS.filter((j) => ['j1', 'j11', 'j12'].includes(j.id));
  await seed(toolden(three, { 'tl:u:dana:lastexport': Date.parse(NOW) }));
  const page = await open('toolden.html');
  assert.strictEqual(await page.locator('.hbot-badge').textContent(), '3');
  await bot(page).click();
  const quiet = panel(page).locator('.hbot-quiet');
  assert.strictEqual(await quiet.textContent(), '🔕 Quiet mode');
  await quiet.click();
  assert.strictEqual(await panel(page).locator('.hbot-quiet').textContent(), '🔔 Turn alerts on');
  assert.ok(await page.locator('.hbot-badge').isHidden(), 'no badge in quiet mode');
  assert.strictEqual((await reminders(page)).length, 3, 'the panel still lists all three');
  assert.strictEqual((await stored(page, 'Bolt')).quiet, true);
  await panel(page).locator('.hbot-quiet').click();
  assert.strictEqual(await page.locator('.hbot-badge').textContent(), '3');
  // A fourth situation appears in storage-backed state; the badge follows within 5 s.
  await page.evaluate(() => { TL.state.jobs.push({ id: 'jq', client: 'Q', status: 'Quoted', createdAt: '2026-01-01T00:00:00Z' }); });
  await page.clock.runFor(4000);
  await page.clock.runFor(1100);
  assert.strictEqual(await page.locator('.hbot-badge').textContent(), '3', 'the same three kinds: the new quote joins the quote reminder');
  await page.evaluate(() => { TL.state.jobs.push({ id: 'jr', client: 'R', status: 'Scheduled', startDate: '2026-03-10' }); });
  await page.clock.runFor(5000);
  assert.strictEqual(await page.locator('.hbot-badge').textContent(), '4');
  await page.close();
});

test('the tip: by day number the first time, then only by "Next tip", also across days', async () => {
  await seed(toolden([]));
  const page = await open('toolden.html');
  await bot(page).click();
  const tipText = () => panel(page).locator('.hbot-tip-text').textContent();
  const first = dayNo(NOW) % BOLT_TIPS.length;
  assert.strictEqual(await tipText(), BOLT_TIPS[first].en);
  assert.strictEqual((await stored(page, 'Bolt')).tip, first);
  await page.clock.fastForward(DAY);
  await reopen(page);
  assert.strictEqual(await tipText(), BOLT_TIPS[first].en, 'the next day keeps the tip');
  await panel(page).getByRole('button', { name: 'Next tip' }).click();
  assert.strictEqual(await tipText(), BOLT_TIPS[(first + 1) % BOLT_TIPS.length].en);
  for (let i = 0; i < BOLT_TIPS.length - 1; i++) await panel(page).getByRole('button', { name: 'Next tip' }).click();
  assert.strictEqual(await tipText(), BOLT_TIPS[first].en, 'wraps round to where it started');
  assert.strictEqual((await stored(page, 'Bolt')).tip, first);
  await page.close();
});

test('the greeting shows on exactly two loads while the panel was never opened', async () => {
  await seed(toolden([]));
  const bubble = (p) => p.locator('.hbot-bubble');
  const seen = [];
  for (let load = 0; load < 3; load++) {
    const page = await open('toolden.html');
    seen.push(await bubble(page).isVisible());
    if (load === 0) {
      assert.strictEqual(await bubble(page).textContent(), 'Hi! I am Bolt. Tap me for tips and reminders.');
      await page.clock.runFor(5800);
      assert.ok(await bubble(page).isVisible());
      await page.clock.runFor(200);
      assert.ok(await bubble(page).isHidden(), 'gone after 6 seconds');
    }
    if (load === 1) {
      await page.mouse.click(200, 300);
      assert.ok(await bubble(page).isHidden(), 'gone at the next pointer press');
    }
    await page.close();
  }
  assert.deepStrictEqual(seen, [true, true, false]);
  // Opening the panel once ends the greetings at once.
  await seed(toolden([], { 'helperbot:Bolt': '"not an object"' }));
  let page = await open('toolden.html');
  assert.ok(await bubble(page).isVisible(), 'a stored state that is not an object gives the defaults');
  await bot(page).click();
  assert.ok(await bubble(page).isHidden());
  assert.deepStrictEqual(await stored(page, 'Bolt'), { dis: {}, quiet: false, seen: true, tip: dayNo(NOW) % BOLT_TIPS.length, gc: 1 });
  await page.close();
  page = await open('toolden.html');
  assert.ok(await bubble(page).isHidden());
  await page.close();
});

test('Bolt hides on the profile screen and in Simple mode, sits at the start side above the bottom bar', async () => {
  await seed({ 'tl:mode': 'pro' });
  let page = await open('toolden.html');
  await page.waitForSelector('#profileScreen:not([hidden])');
  assert.ok(await bot(page).isHidden(), 'hidden on the profile screen');
  await page.fill('#psName', 'Dana');
  await page.click('#psEnter');
  await page.waitForSelector('#app:not([hidden])');
  await page.clock.runFor(900);
  assert.ok(await bot(page).isVisible(), 'back once the profile screen is gone');
  const b = await bot(page).boundingBox(), nav = await page.locator('#tabs').boundingBox();
  assert.ok(Math.abs(b.x - 12) <= 1, 'start side in English: the left');
  assert.ok(Math.abs(b.y + b.height - (nav.y - 12)) <= 1, '12 pixels above the bottom bar');
  await bot(page).click();
  await page.click('#modeSwitch [data-mode="simple"]');
  assert.ok(await bot(page).isHidden() && await panel(page).isHidden(), 'Simple mode hides button and panel');
  await page.click('#modeSwitch [data-mode="pro"]');
  // Hebrew: right to left, so the start side is the right.
  await page.click('#btnLang');
  await page.waitForFunction(() => document.documentElement.dir === 'rtl');
  await page.clock.runFor(900);
  const r = await bot(page).boundingBox();
  assert.ok(Math.abs(r.x + r.width - (390 - 12)) <= 1, 'start side in Hebrew: the right');
  await bot(page).click();
  assert.strictEqual(await panel(page).getAttribute('dir'), 'rtl');
  assert.strictEqual(await panel(page).locator('.hbot-lead').textContent(), 'הכול טוב! כרגע שום דבר לא מחכה לך.');
  await page.close();
});

test('Chip: the next lesson without a score, then the Plan Reader once all are done', async () => {
  await seed({});
  let page = await open('skillwick.html', NOW);
  const lessons = await page.evaluate(() => ACAD.map((l) => ({ id: l.id, en: l.t.en })));
  assert.strictEqual(lessons.length, 30);
  const b = await bot(page).boundingBox();
  assert.ok(Math.abs(b.x + b.width - (390 - 12)) <= 1 && Math.abs(b.y + b.height - (844 - 16)) <= 1, 'end side, 16 pixels up');
  assert.deepStrictEqual(await reminders(page), [[`les${lessons[0].id}`, `🎓 Next lesson: ${lessons[0].en} (0 of ${lessons.length} done).`, false]]);
  await page.close();

  const scores = { [lessons[0].id]: 100, [lessons[2].id]: 0 };
  await seed({ 'skillwick:academy': scores });
  page = await open('skillwick.html', NOW);
  assert.deepStrictEqual(await reminders(page), [[`les${lessons[1].id}`, `🎓 Next lesson: ${lessons[1].en} (2 of ${lessons.length} done).`, false]]);
  assert.deepStrictEqual(await panel(page).locator('.hbot-rem .hbot-acts button').allTextContents(), ['Start', '✔ Got it']);
  // "Start" takes the user into that very lesson.
  await panel(page).getByRole('button', { name: 'Start' }).click();
  assert.ok(await panel(page).isHidden());
  assert.strictEqual(await page.evaluate(() => aView.lesson), lessons[1].id);
  await page.getByRole('heading', { name: lessons[1].en }).first().waitFor();
  await bot(page).click();
  await panel(page).getByRole('button', { name: 'Got it' }).click();
  assert.deepStrictEqual((await stored(page, 'Chip')).dis, { [`les${lessons[1].id}`]: dayNo(NOW) + 1 });
  await page.close();

  await seed({ 'skillwick:academy': Object.fromEntries(lessons.map((l) => [l.id, 80])), 'skillwick:lang': '"he"' });
  page = await open('skillwick.html', NOW);
  const all = await reminders(page);
  assert.deepStrictEqual(all, [['allles', '🏆 סיימתם את כל השיעורים! נסו את האתגר של קורא התוכניות.', false]]);
  assert.strictEqual(await panel(page).getAttribute('dir'), 'rtl');
  await panel(page).getByRole('button', { name: 'קורא תוכניות' }).click();
  assert.strictEqual(await page.evaluate(() => view.name), 'plan');
  await bot(page).click();
  await panel(page).locator('.hbot-rem button').last().click();
  assert.deepStrictEqual((await stored(page, 'Chip')).dis, { allles: dayNo(NOW) + 7 });
  const tips = JSON.parse(fs.readFileSync(path.join(ROOT, 'pages/skillwick/data/helperbot.json'), 'utf8')).tips;
  assert.strictEqual(tips.length, 22);
  assert.strictEqual(await panel(page).locator('.hbot-tip-text').textContent(), tips[dayNo(NOW) % 22].he);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
