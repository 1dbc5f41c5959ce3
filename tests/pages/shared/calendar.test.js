// The calendar file writer: what it writes is read back by a real calendar parser and checked raw,
// once in Node's vm (the writer needs no page) and once as the file a page downloads, in two time zones.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const ICAL = require('ical.js');
const { chromium } = require('playwright-core');
const { FLAGS, EXECUTABLE } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');

const SOURCE = fs.readFileSync(path.join(ROOT, 'pages/shared/hb-ics.js'), 'utf8');
// 01:30 in Jerusalem is still the day before in UTC: the stamp must be the UTC time.
const NOW = Date.parse('2026-03-10T01:30:00+02:00');

function writer(app) {
  const ctx = vm.createContext(app ? { HBAPP: { name: app } } : {});
  vm.runInContext(SOURCE, ctx);
  return ctx.HBICS;
}
function events(text) {
  const cal = new ICAL.Component(ICAL.parse(text));
  return cal.getAllSubcomponents('vevent');
}
const rawLines = (text) => text.split('\r\n');

test('texts come back from a calendar reader as they went in, and only escaped in the file', () => {
  const H = writer('toolden');
  const CASES = [
    { name: 'semicolon and comma', in: 'Pay VAT; call the bank, today', raw: 'Pay VAT\\; call the bank\\, today' },
    { name: 'backslashes, one before an n', in: 'C:\\jobs\\new', raw: 'C:\\\\jobs\\\\new' },
    { name: 'CR LF', in: 'line one\r\nline two', out: 'line one\nline two', raw: 'line one\\nline two' },
    { name: 'lone CR', in: 'one\rtwo', out: 'one\ntwo', raw: 'one\\ntwo' },
    { name: 'lone LF', in: 'one\ntwo', raw: 'one\\ntwo' },
    { name: 'blank line kept', in: 'a\n\nb', raw: 'a\\n\\nb' },
    { name: 'other control characters', in: 'a\u0000b\u0007c\u001bd\u007fe\u0085f\u000bg\u000ch', out: 'abcdefgh', raw: 'abcdefgh' },
    { name: 'a tab', in: 'a\tb', out: 'a b', raw: 'a b' },
    { name: 'Hebrew, Russian and emoji', in: 'דנה כהן — Привет 🔧👷🏽‍♀️', raw: 'דנה כהן — Привет 🔧👷🏽‍♀️' },
    { name: 'a colon and quotes', in: 'Note: "big" job', raw: 'Note: "big" job' },
  ];
  for (const c of CASES) {
    const { text } = H.build([{ start: '2026-09-24', title: c.in, desc: c.in, loc: c.in, uid: 'x' }], { now: NOW });
    const ev = events(text)[0];
    const want = c.out === undefined ? c.in : c.out;
    for (const prop of ['summary', 'description', 'location']) assert.strictEqual(ev.getFirstPropertyValue(prop), want, `${c.name}: ${prop}`);
    const lines = rawLines(text);
    for (const name of ['SUMMARY', 'DESCRIPTION', 'LOCATION']) assert.ok(lines.includes(`${name}:${c.raw}`), `${c.name}: raw ${name}`);
    assert.doesNotMatch(text, /[\u0000-\u0009\u000b\u000c\u000e-\u001f\u007f-\u009f]/, `${c.name}: no control character in the file`);
    assert.doesNotMatch(text.replace(/\r\n/g, ''), /[\r\n]/, `${c.name}: no bare CR or LF`);
  }
});

test('the file has the fixed header, one block per event and the lines it counts', () => {
  const H = writer('coinwell');
  const { text, lines } = H.build([
    { start: '2026-09-24', title: 'Report', desc: 'Monthly VAT', loc: 'Tax office', uid: 'dl-1' },
    { start: '2026-09-30', title: 'Quiet', alarm: false },
  ], { now: NOW });
  const all = rawLines(text);
  assert.strictEqual(lines, all.length);
  assert.deepStrictEqual(all.slice(0, 4), ['BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//DizuriRaru//coinwell//EN', 'CALSCALE:GREGORIAN']);
  assert.deepStrictEqual(all.slice(4), [
    'BEGIN:VEVENT', 'UID:dl-1@dizuriraru', 'DTSTAMP:20260309T233000Z', 'DTSTART;VALUE=DATE:20260924', 'DTEND;VALUE=DATE:20260925',
    'SUMMARY:Report', 'DESCRIPTION:Monthly VAT', 'LOCATION:Tax office',
    'BEGIN:VALARM', 'ACTION:DISPLAY', 'DESCRIPTION:Report', 'TRIGGER:-PT15H', 'END:VALARM', 'END:VEVENT',
    'BEGIN:VEVENT', 'UID:hb-1-20260930@dizuriraru', 'DTSTAMP:20260309T233000Z', 'DTSTART;VALUE=DATE:20260930', 'DTEND;VALUE=DATE:20261001',
    'SUMMARY:Quiet', 'END:VEVENT',
    'END:VCALENDAR',
  ]);
  const [a, b] = events(text);
  assert.strictEqual(a.getFirstSubcomponent('valarm').getFirstPropertyValue('trigger').toString(), '-PT15H');
  assert.strictEqual(b.getFirstSubcomponent('valarm'), null, 'alarm false writes no reminder');
  assert.ok(a.getFirstPropertyValue('dtstart').isDate && a.getFirstPropertyValue('dtend').isDate, 'all-day DATE values');
  assert.strictEqual(writer(null).build([], { now: NOW }).text.split('\r\n')[2], 'PRODID:-//DizuriRaru//app//EN');
  assert.strictEqual(writer(null).build([], { now: NOW }).lines, 5);
});

test('ids without a uid count the kept events from 0; starts that are no real date are dropped', () => {
  const H = writer('toolden');
  const list = [
    { start: '2026-02-30', uid: 'bad-day' },
    { start: '2026-13-01' }, { start: '2026-00-10' }, { start: '2026-04-31' }, { start: '2026-9-24' },
    { start: '24/09/2026' }, { start: '' }, { start: null }, { start: 20260924 }, { title: 'no start' }, null, 'text',
    { start: '2026-12-15', title: 'first kept' },
    { start: '2026-12-16', uid: 'rem-j1', title: 'own id' },
    { start: '2026-12-15T08:00:00Z', title: 'with a time' },
    { start: '2028-02-29', title: 'leap day' },
  ];
  const { text } = H.build(list, { now: NOW });
  const got = events(text).map((e) => [e.getFirstPropertyValue('uid'), e.getFirstPropertyValue('dtstart').toString()]);
  assert.deepStrictEqual(got, [
    ['hb-0-20261215@dizuriraru', '2026-12-15'],
    ['rem-j1@dizuriraru', '2026-12-16'],
    ['hb-2-20261215@dizuriraru', '2026-12-15'],
    ['hb-3-20280229@dizuriraru', '2028-02-29'],
  ]);
  for (const l of rawLines(text)) {
    if (l.startsWith('DTSTART')) assert.match(l, /^DTSTART;VALUE=DATE:\d{8}$/);
    if (l.startsWith('DTEND')) assert.match(l, /^DTEND;VALUE=DATE:\d{8}$/);
    if (l.startsWith('DTSTAMP')) assert.match(l, /^DTSTAMP:\d{8}T\d{6}Z$/);
  }
});

// start, end, the DTEND the file must hold. The last rows are month and year ends, leap days and the
// days the clocks change in Israel (27 March, 25 October 2026) and New York (8 March, 1 November 2026).
const DAYS = [
  ['2026-09-24', undefined, '20260925'],
  ['2026-09-24', '2026-09-26', '20260927'],
  ['2026-09-24', '2026-09-24', '20260925'],
  ['2026-09-24', '2026-09-20', '20260925'],
  ['2026-09-24', 'soon', '20260925'],
  ['2026-09-24', '2026-09-31', '20260925'],
  ['2026-01-31', undefined, '20260201'],
  ['2026-04-30', undefined, '20260501'],
  ['2026-12-31', undefined, '20270101'],
  ['2026-12-30', '2026-12-31', '20270101'],
  ['2026-02-28', undefined, '20260301'],
  ['2028-02-28', undefined, '20280229'],
  ['2028-02-29', undefined, '20280301'],
  ['2026-03-27', undefined, '20260328'],
  ['2026-03-26', '2026-03-27', '20260328'],
  ['2026-10-25', undefined, '20261026'],
  ['2026-03-08', undefined, '20260309'],
  ['2026-03-07', '2026-03-08', '20260309'],
  ['2026-11-01', undefined, '20261102'],
];
const dayEvents = DAYS.map(([start, end], i) => ({ start, end, title: `d${i}`, uid: `d${i}` }));
function dtends(text) {
  return rawLines(text).filter((l) => l.startsWith('DTEND')).map((l) => l.slice('DTEND;VALUE=DATE:'.length));
}

test('the day after a date in Node', () => {
  assert.deepStrictEqual(dtends(writer('toolden').build(dayEvents, { now: NOW }).text), DAYS.map((d) => d[2]));
});

let browser, folder;
test.before(async () => {
  folder = makeAppFolder();
  fs.copyFileSync(path.join(ROOT, 'build/pages/coinwell.html'), path.join(folder.dir, 'coinwell.html'));
  browser = await chromium.launch({ executablePath: EXECUTABLE, args: FLAGS, headless: true });
});
test.after(async () => { await browser.close(); folder.remove(); });

async function downloaded(page, name, list) {
  const [download, count] = await Promise.all([
    page.waitForEvent('download'),
    page.evaluate(([n, l]) => HBICS.download(n, l), [name, list]),
  ]);
  return { name: download.suggestedFilename(), count, text: fs.readFileSync(await download.path(), 'utf8') };
}

test('the downloaded file, in Toolden and Coinwell, in Jerusalem and New York', async () => {
  for (const timezoneId of ['Asia/Jerusalem', 'America/New_York']) {
    const ctx = await browser.newContext({ timezoneId, acceptDownloads: true });
    try {
      for (const [file, app] of [['toolden.html', 'toolden'], ['coinwell.html', 'coinwell']]) {
        const page = await ctx.newPage();
        await page.clock.setFixedTime(NOW);
        await page.goto(folder.url(file));
        const got = await downloaded(page, 'toolden-jobs', dayEvents);
        assert.strictEqual(got.name, 'toolden-jobs.ics');
        assert.deepStrictEqual(dtends(got.text), DAYS.map((d) => d[2]), `${app} in ${timezoneId}`);
        assert.strictEqual(got.count, rawLines(got.text).length, 'the returned count is the file\'s line count');
        assert.strictEqual(rawLines(got.text)[2], `PRODID:-//DizuriRaru//${app}//EN`);
        assert.ok(rawLines(got.text).includes('DTSTAMP:20260309T233000Z'), 'the stamp is UTC whatever the zone');
        assert.strictEqual(events(got.text).length, DAYS.length);
        const plain = await downloaded(page, '', [{ start: '2026-05-01', title: 'דנה, 🔧' }]);
        assert.strictEqual(plain.name, 'calendar.ics');
        assert.strictEqual(events(plain.text)[0].getFirstPropertyValue('summary'), 'דנה, 🔧', 'UTF-8 in the file');
        await page.close();
      }
    } finally { await ctx.close(); }
  }
});
