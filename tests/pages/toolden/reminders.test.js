// Service reminders (dates, the tab, the Home card), the calendar files read back by ical.js, the review request
// and the client history — in Jerusalem and in UTC.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const ICAL = require('ical.js');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const { siteJob: job, storedJob } = L;
const seed = (jobs, extra = {}) => Object.assign(L.jobsSeed(jobs), extra);
const events = (bytes) => new ICAL.Component(ICAL.parse(bytes.toString('utf8'))).getAllSubcomponents('vevent').map((e) => ({
  uid: e.getFirstPropertyValue('uid'), summary: e.getFirstPropertyValue('summary'), start: e.getFirstPropertyValue('dtstart').toString(),
  end: e.getFirstPropertyValue('dtend').toString(), desc: e.getFirstPropertyValue('description'), loc: e.getFirstPropertyValue('location') }));
const openTab = async (page, id) => { await page.click(`.job[data-id="${id}"] .tool.photos`); await page.click('#m-tools [data-tab="remind"]'); };

test('addMonths keeps the day or takes the month\'s last, over year ends and leap days, in both time zones', async () => {
  const CASES = [['2026-01-31', 1, '2026-02-28'], ['2028-01-31', 1, '2028-02-29'], ['2024-02-29', 12, '2025-02-28'], ['2024-02-29', 48, '2028-02-29'],
    ['2026-12-15', 1, '2027-01-15'], ['2026-11-30', 3, '2027-02-28'], ['2026-10-31', 24, '2028-10-31'], ['2026-04-30', 1, '2026-05-30'],
    ['2026-03-29', 1, '2026-04-29'], ['2026-03-10T23:30:00Z', 6, '2026-09-10'], ['', 1, ''], ['soon', 1, '']];
  for (const tz of ['UTC', 'Asia/Jerusalem']) {
    const { page, ctx } = await app.open({ seed: seed([]), timezoneId: tz });
    const got = await page.evaluate((cases) => cases.map((c) => addMonths(c[0], c[1])), CASES);
    assert.deepStrictEqual(got, CASES.map((c) => c[2]), tz);
    await ctx.close();
  }
});

test('the reminder tab: base date, quick buttons from the later of base and today, save, done, remove and its calendar file', async () => {
  const jobs = [
    job({ id: 'old', client: 'Avi', status: 'Done', doneAt: '2025-05-15T10:00:00Z', endDate: '2025-05-10', phone: '050-1112222',
      address: '3 Oak St', description: 'Boiler' }),
    job({ id: 'fut', client: 'Beni', startDate: '2026-03-20', endDate: '2026-03-31' }),
    job({ id: 'bare', client: '', status: 'Quoted' })
  ];
  const { page, ctx } = await app.open({ seed: seed(jobs) });
  const QUICK = ['1 month', '3 months', '6 months', '1 year', '2 years'];
  const cases = [
    // done long ago: the default is a year after that, the buttons count from today
    { id: 'old', def: '2026-05-15', quick: { 1: '2026-04-10', 12: '2027-03-10' } },
    // a base still to come: the buttons count from it
    { id: 'fut', def: '2027-03-31', quick: { 1: '2026-04-30', 24: '2028-03-31' } },
    // nothing set: today is the base
    { id: 'bare', def: '2027-03-10', quick: { 6: '2026-09-10' } }
  ];
  for (const c of cases) {
    await openTab(page, c.id);
    assert.strictEqual(await page.textContent('#toolPane > p'), 'Get a reminder to check the work or offer a service visit — for example, a warranty check, a filter change or a yearly clean.');
    assert.strictEqual(await page.textContent('#toolPane .lbl'), 'Remind me in');
    assert.deepStrictEqual(await page.locator('#remQuick button').allTextContents(), QUICK);
    assert.strictEqual(await page.inputValue('#remDate'), c.def, c.id + ' default');
    for (const [n, want] of Object.entries(c.quick)) {
      await page.click(`#remQuick [data-months="${n}"]`);
      assert.strictEqual(await page.inputValue('#remDate'), want, c.id + ' +' + n);
    }
    assert.strictEqual((await storedJob(page, c.id)).remind, undefined, 'a quick button saves nothing');
    await page.click('#toolsClose');
  }

  await openTab(page, 'old');
  await page.fill('#remDate', '');
  await page.click('#remSave');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'remDate', 'an empty date only focuses the field');
  assert.strictEqual((await storedJob(page, 'old')).remind, undefined);
  await page.fill('#remDate', '2026-05-15');
  await page.fill('#remNote', 'filter change ' + 'x'.repeat(130));
  await page.click('#remSave');
  assert.strictEqual(await L.toastText(page), '🔔 Reminder saved.');
  assert.deepStrictEqual((await storedJob(page, 'old')).remind, { date: '2026-05-15', note: ('filter change ' + 'x'.repeat(130)).slice(0, 120), done: false });
  assert.strictEqual(await page.textContent('#remBox .remdate'), '🔔 15 May 2026');
  assert.strictEqual(await page.textContent('#toolPane .lbl'), 'Change the reminder');
  assert.strictEqual(await page.inputValue('#remDate'), '2026-05-15');

  await page.fill('#remNote', '  filter change  ');
  await page.click('#remSave');
  assert.strictEqual((await storedJob(page, 'old')).remind.note, 'filter change', 'trimmed');
  const file = await L.downloaded(page, () => page.click('#remCal'));
  assert.strictEqual(file.name, 'reminder-Avi.ics');
  assert.deepStrictEqual(events(file.bytes), [{ uid: 'rem-old@dizuriraru', summary: '🔔 Avi — filter change', start: '2026-05-15', end: '2026-05-16',
    desc: 'Boiler\n050-1112222', loc: '3 Oak St' }]);
  await page.click('#toolsClose');
  assert.strictEqual(await page.textContent('.job[data-id="old"] .rembtn'), '🔔 15 May', 'the card shows the open reminder');

  await page.click('.job[data-id="old"] .rembtn');
  assert.strictEqual(await page.getAttribute('#toolPane', 'data-tab'), 'remind');
  await page.click('#remDone');
  assert.deepStrictEqual((await storedJob(page, 'old')).remind, { date: '2026-05-15', note: 'filter change', done: true });
  assert.strictEqual(await page.isVisible('#remBox'), false);
  assert.strictEqual(await page.textContent('#toolPane .lbl'), 'Remind me in');
  await page.click('#remSave');
  await page.click('#remRemove');
  assert.strictEqual((await storedJob(page, 'old')).remind, undefined);
  await page.click('#toolsClose');
  assert.strictEqual(await page.locator('.job[data-id="old"] .rembtn').count(), 0);

  // a job without a client gets a file named for a job
  await openTab(page, 'bare');
  await page.click('#remSave');
  const bare = await L.downloaded(page, () => page.click('#remCal'));
  assert.strictEqual(bare.name, 'reminder-job.ics');
  assert.strictEqual(events(bare.bytes)[0].summary, '🔔 Job');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('Home lists open reminders due within 14 days, the past ones in red, at most five; WhatsApp carries the service message', async () => {
  const rem = (date, note = '', done = false) => ({ date, note, done });
  const jobs = [
    job({ id: 'd15', client: 'Fifteen', remind: rem('2026-03-25') }),
    job({ id: 'd14', client: 'Fourteen', remind: rem('2026-03-24') }),
    job({ id: 'ydy', client: 'Yesterday', phone: '+972 54 555 6666', remind: rem('2026-03-09') }),
    job({ id: 'don', client: 'Done one', remind: rem('2026-03-11', '', true) }),
    job({ id: 'tdy', client: '', remind: rem('2026-03-10', 'gutter') }),
    job({ id: 'a1', client: 'A1', phone: '052-3334444', remind: rem('2026-03-12', 'yearly clean') }),
    job({ id: 'a2', client: 'A2', remind: rem('2026-03-13') }),
    job({ id: 'a3', client: 'A3', remind: rem('2026-03-14') })
  ];
  for (const tz of ['Asia/Jerusalem', 'UTC']) {
    const { page, ctx } = await app.open({ seed: seed(jobs), view: 'home', timezoneId: tz });
    const rows = () => page.locator('#svcRows .svcrow').evaluateAll((rs) => rs.map((r) => [r.dataset.id, r.querySelector('.svcwho').textContent, r.querySelector('.svcdate').textContent,
      r.querySelector('.svcdate').classList.contains('late'), r.querySelector('.svcnote').textContent, !!r.querySelector('.svcwa')]));
    assert.strictEqual(await page.textContent('#svcCard h3'), '🔔 Service reminders');
    assert.deepStrictEqual(await rows(), [['ydy', 'Yesterday', '9 Mar', true, '', true], ['tdy', '—', '10 Mar', false, 'gutter', false],
      ['a1', 'A1', '12 Mar', false, 'yearly clean', true], ['a2', 'A2', '13 Mar', false, '', false], ['a3', 'A3', '14 Mar', false, '', false]], tz);
    assert.strictEqual(await page.locator('#svcCard .late').evaluate((e) => getComputedStyle(e).color), 'rgb(224, 100, 90)');
    const wa = new URL(await page.getAttribute('#svcRows [data-id="a1"] .svcwa', 'href'));
    assert.deepStrictEqual([wa.origin + wa.pathname, wa.searchParams.get('text')], ['https://wa.me/972523334444',
      'Hi A1, this is Dana. It is time for a check-up (yearly clean) on the work I did for you. When is a good time to come?']);
    assert.strictEqual(new URL(await page.getAttribute('#svcRows [data-id="ydy"] .svcwa', 'href')).pathname, '/972545556666');
    assert.deepStrictEqual(await page.evaluate(() => svcDue().map((j) => j.id)), ['ydy', 'tdy', 'a1', 'a2', 'a3', 'd14'], 'the list behind the card has all six');
    if (tz === 'UTC') {
      await page.click('#svcRows [data-id="ydy"] .svcdone');
      assert.strictEqual((await storedJob(page, 'ydy')).remind.done, true);
      assert.deepStrictEqual(await rows(), [['tdy', '—', '10 Mar', false, 'gutter', false], ['a1', 'A1', '12 Mar', false, 'yearly clean', true], ['a2', 'A2', '13 Mar', false, '', false],
        ['a3', 'A3', '14 Mar', false, '', false], ['d14', 'Fourteen', '24 Mar', false, '', false]], 'the sixth moves up; fifteen days ahead stays out');
    }
    await ctx.close();
  }
});

test('jobs to the phone calendar: which jobs and reminders go in, end dates, the 40-character cut; none gives the alert', async () => {
  const long = 'Replace the whole bathroom floor and walls with new tiles';
  const jobs = [
    job({ id: 'today', client: 'Avi', startDate: '2026-03-10', description: long, phone: '050-1', notes: 'gate code 12', address: '1 Elm' }),
    job({ id: 'span', client: 'Beni', startDate: '2026-03-01', endDate: '2026-03-12', status: 'InProgress' }),
    job({ id: 'waiting', client: 'Chen', startDate: '2026-03-20', status: 'Done', notes: 'no phone' }),
    job({ id: 'closed', client: 'Dov', startDate: '2026-03-20', status: 'Done', checkedOut: true, address: '4 Fig', remind: { date: '2026-09-20', note: 'check seal', done: false } }),
    job({ id: 'past', client: 'Eli', startDate: '2026-03-01', endDate: '2026-03-09', remind: { date: '2026-03-09', note: 'too late', done: false } }),
    job({ id: 'nodate', client: 'Fay', remind: { date: '2026-04-01', note: '', done: true } }),
    job({ id: 'rtoday', client: '', status: 'Done', checkedOut: true, remind: { date: '2026-03-10', note: '', done: false } })
  ];
  for (const tz of ['Asia/Jerusalem', 'UTC']) {
    const { page, ctx } = await app.open({ seed: seed(jobs), timezoneId: tz });
    await page.click('#btnSettings');
    const file = await L.downloaded(page, () => page.click('#setCal'));
    assert.strictEqual(file.name, 'toolden-jobs.ics');
    assert.strictEqual(await L.toastText(page), '📅 Calendar file saved. Open it to add the jobs to your phone calendar.');
    assert.deepStrictEqual(events(file.bytes), [
      { uid: 'job-today@dizuriraru', summary: '🛠 Avi — ' + long.slice(0, 40), start: '2026-03-10', end: '2026-03-11', desc: '050-1\ngate code 12', loc: '1 Elm' },
      { uid: 'job-span@dizuriraru', summary: '🛠 Beni', start: '2026-03-01', end: '2026-03-13', desc: null, loc: null },
      { uid: 'job-waiting@dizuriraru', summary: '🛠 Chen', start: '2026-03-20', end: '2026-03-21', desc: 'no phone', loc: null },
      { uid: 'rem-closed@dizuriraru', summary: '🔔 Dov — check seal', start: '2026-09-20', end: '2026-09-21', desc: null, loc: '4 Fig' },
      { uid: 'rem-rtoday@dizuriraru', summary: '🔔 Job', start: '2026-03-10', end: '2026-03-11', desc: null, loc: null }], tz);
    const raw = file.bytes.toString('utf8');
    assert.match(raw, /\r\nDTSTART;VALUE=DATE:20260301\r\nDTEND;VALUE=DATE:20260313\r\n/);
    assert.ok(raw.includes('\r\nSUMMARY:🛠 Avi — Replace the whole bathroom floor and wal\r\n'), 'cut at 40 characters');
    await ctx.close();
  }
  const { page, ctx } = await app.open({ seed: seed([jobs[4], jobs[5]]) });
  const seen = [];
  page.on('dialog', (d) => { seen.push(d.message()); d.accept(); });
  let files = 0;
  page.on('download', () => { files++; });
  await page.click('#btnSettings');
  await page.click('#setCal');
  assert.deepStrictEqual([seen, files], [['No upcoming jobs with a date. Add a start date to a job first.'], 0]);
  await ctx.close();
});

test('the review request: the link read when the dialog opens (per profile), the secure scheme put in front, only web links sent', async () => {
  const done = job({ id: 'd', client: 'Avi', status: 'Done', phone: '054-1234567' });
  const s = seed([done], {
    'tl:profiles': JSON.stringify([{ name: 'Dana', niche: '', palette: 'navy', lines: [] }, { name: 'Noa', niche: '', palette: 'navy', lines: [] }]),
    'tl:u:noa:jobs': JSON.stringify([job({ id: 'n', client: 'Ron', status: 'Done', phone: '00447700900123' })]),
    'tl:u:noa:reviewLink': JSON.stringify('https://g.page/r/noa')
  });
  const { page, ctx } = await app.open({ seed: s });
  const message = async () => page.textContent('#rvMsg');
  const sent = async () => { const u = new URL(await page.getAttribute('#rvSend', 'href')); return [u.pathname, u.searchParams.get('text')]; };
  await page.click('.job[data-id="d"] .revbtn');
  assert.strictEqual(await page.textContent('#m-review h2'), '⭐ Ask for a review');
  assert.strictEqual(await page.inputValue('#rvLink'), '');
  assert.strictEqual(await page.getAttribute('#rvLink', 'dir'), 'ltr');
  const bare = 'Hi Avi, thank you for choosing me! If you were happy with the work, a short review helps me a lot:\n— Dana';
  assert.strictEqual(await message(), bare);
  for (const [typed, stored, shown] of [['  g.page/r/dana  ', 'https://g.page/r/dana', 'https://g.page/r/dana'],
    ['HTTP://example.com/x', 'HTTP://example.com/x', 'HTTP://example.com/x'], ['javascript:x', 'https://javascript:x', 'https://javascript:x'], ['', '', null]]) {
    await page.fill('#rvLink', typed);
    await page.locator('#rvLink').dispatchEvent('change');
    await page.waitForFunction((v) => document.getElementById('rvLink') && document.getElementById('rvLink').value === v, stored);
    assert.strictEqual((await L.stored(page))['u:dana:reviewLink'], stored, typed);
    const want = shown ? bare.replace('\n— Dana', '\n' + shown + '\n— Dana') : bare;
    assert.strictEqual(await message(), want, typed);
    assert.deepStrictEqual(await sent(), ['/972541234567', want], typed);
  }
  await page.fill('#rvLink', 'g.page/r/dana');
  await page.locator('#rvLink').dispatchEvent('change');
  await page.waitForFunction(() => document.getElementById('rvMsg').textContent.includes('g.page/r/dana'));
  await page.click('#rvClose');

  // another profile: its own link reaches its clients
  await page.click('#btnSwitch');
  await page.click('#savedProfiles .pcard:has-text("Noa")');
  await page.click('[data-view="jobs"]');
  await page.click('.job[data-id="n"] .revbtn');
  assert.strictEqual(await page.inputValue('#rvLink'), 'https://g.page/r/noa');
  assert.deepStrictEqual(await sent(), ['/447700900123', 'Hi Ron, thank you for choosing me! If you were happy with the work, a short review helps me a lot:\nhttps://g.page/r/noa\n— Noa']);
  await page.click('#rvClose');
  // a link stored by hand that is not a web address never goes out
  await page.evaluate(() => localStorage.setItem('tl:u:noa:reviewLink', JSON.stringify('javascript:alert(1)')));
  await page.click('.job[data-id="n"] .revbtn');
  assert.doesNotMatch(await message(), /javascript/);
  assert.strictEqual(await page.locator('.job .revbtn').count(), 1, 'only Done jobs have the button');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('the client history: one client whatever the case and spaces, paid and waiting, rows newest first, Message and opening a job', async () => {
  const jobs = [
    job({ id: 'a', client: 'Avi', status: 'Done', checkedOut: true, amount: 1000, startDate: '2026-01-05', address: '3 Oak St', description: 'Boiler',
      pics: [{ id: 'p1', tag: 'before', at: '' }, { id: 'p2', tag: 'after', at: '' }], sign: { id: 's1', name: 'Avi', at: '', amount: 1000 } }),
    job({ id: 'b', client: ' avi ', status: 'Done', amount: 400, startDate: '2026-03-02', address: '3 Oak St', phone: '050-7654321' }),
    job({ id: 'c', client: 'AVI', status: 'Quoted', amount: 250, createdAt: '2026-02-10T08:00:00Z', address: '9 Pine Rd', description: '<b>tap</b>' }),
    job({ id: 'z', client: 'Zed', amount: 99 })
  ];
  const { page, ctx } = await app.open({ seed: seed(jobs) });
  await page.click('.job[data-id="c"] h3.client .clname');
  assert.strictEqual(await page.textContent('#m-client h2'), '👤 AVI');
  assert.strictEqual(await page.textContent('#clCount'), '3 jobs');
  assert.strictEqual(await page.getAttribute('#m-client a[href^="tel:"]', 'href'), 'tel:0507654321');
  assert.deepStrictEqual([await page.textContent('#clPaid'), await page.textContent('#clWait')], ['Paid₪1,000', 'Waiting₪400']);
  // what is still owed shows in the page's expense red
  assert.ok(await page.locator('#clWait .amt').evaluate((e) => {
    const red = document.body.appendChild(document.createElement('span'));
    red.style.color = 'var(--neg)';
    const want = getComputedStyle(red).color;
    red.remove();
    return getComputedStyle(e).color === want && want !== getComputedStyle(document.body).color;
  }), 'the waiting sum is red');
  assert.strictEqual(await page.textContent('#clAddr'), '📍 3 Oak St · 9 Pine Rd');
  assert.deepStrictEqual(await page.locator('#clJobs .cljob').evaluateAll((rs) => rs.map((r) => [r.dataset.id, r.textContent])), [
    ['b', 'Job2 Mar · Done₪400'], ['c', '<b>tap</b>Quoted₪250'], ['a', 'Boiler5 Jan · Done · ✅ · 📸 2 · ✍₪1,000']]);
  await page.click('#clMsg');
  assert.strictEqual(await page.isVisible('#m-client'), false);
  assert.strictEqual(await page.textContent('#m-msgs h2'), '💬 Message the client');
  assert.match(await page.textContent('#m-msgs .dim'), /050-7654321/);
  await page.click('#msgClose');

  await page.click('.job[data-id="a"] h3.client .clname');
  await page.click('#clJobs [data-id="c"]');
  await page.waitForSelector('#m-jobForm');
  assert.strictEqual(await page.inputValue('#jf-client'), 'AVI');
  await page.click('#jf-cancel');
  await page.click('.job[data-id="z"] h3.client .clname');
  assert.strictEqual(await page.textContent('#clCount'), '1 job');
  assert.strictEqual(await page.locator('#clMsg').count(), 0, 'no phone, no Message');
  assert.deepStrictEqual([await page.textContent('#clWait'), await page.locator('#clWait .amt').evaluate((e) => e.classList.contains('neg'))], ['Waiting₪0', false]);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
