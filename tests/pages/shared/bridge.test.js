// The bridge: its codes in Node's vm, Skillwick's "Send list to Toolden" making one, and Toolden reading
// it from a job's Materials tab into a job's list, by pasting, from the clipboard and from the saved file.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { launch } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');
const { pauseClock } = require('../../support/clock');

function codes() {
  const ctx = vm.createContext({});
  for (const f of ['hb-bytes.js', 'hb-bridge.js']) vm.runInContext(fs.readFileSync(path.join(ROOT, 'pages/shared', f), 'utf8'), ctx);
  return ctx.HB;
}
const raw = (json) => 'HB1.' + Buffer.from(json).toString('base64url');

test('codes: UTF-8 inside URL-safe base64, found inside other text, and nothing that is not whole', () => {
  const HB = codes();
  const env = (data, type = 'materials') => ({ hb: 1, from: 'skillwick', type, at: '2026-03-10T09:30:00.000Z', data });
  const TRIPS = [
    { title: 'מה להביא: ריצוף', lines: ['✓ פלס', '☐ מריה משוננת'] },
    { title: 'ما يجب إحضاره: البلاط', lines: ['✓ ميزان ماء'] },
    { title: 'Что взять 🧱👷🏽‍♀️', lines: ['+/=?&#"\'<b>', '\\n', ''] },
    { title: '', lines: [] },
  ];
  for (const data of TRIPS) {
    const code = HB.enc(env(data));
    assert.match(code, /^HB1\.[A-Za-z0-9_-]+$/, 'URL-safe alphabet, no padding');
    assert.strictEqual(code, raw(JSON.stringify(env(data))), 'the same bytes as an outside encoder');
    assert.deepStrictEqual(JSON.parse(JSON.stringify(HB.dec(code))), env(data));
    assert.deepStrictEqual(JSON.parse(JSON.stringify(HB.dec(`שלום! הנה הקוד:\n${code}\nתודה, ביי`))), env(data), 'inside a greeting');
  }
  const good = HB.enc(env({ lines: ['a'.repeat(50)] }));
  const NULLS = [
    ['cut short', good.slice(0, -7)],
    ['one character cut', good.slice(0, -1)],
    ['no code', 'hello HB1 there'],
    ['HB1. alone', 'HB1.'],
    ['not base64url', 'HB1.!!!!'],
    ['not JSON', raw('{"hb":1,')],
    ['invalid UTF-8', 'HB1.' + Buffer.concat([Buffer.from('{"hb":1,"type":"x","data":{"a":"'), Buffer.from([0xC3, 0x28]), Buffer.from('"}}')]).toString('base64url')],
    ['a surrogate in UTF-8', 'HB1.' + Buffer.concat([Buffer.from('{"hb":1,"type":"x","data":{"a":"'), Buffer.from([0xED, 0xA0, 0x80]), Buffer.from('"}}')]).toString('base64url')],
    ['hb 2', raw('{"hb":2,"type":"materials","data":{}}')],
    ['hb as text', raw('{"hb":"1","type":"materials","data":{}}')],
    ['no type', raw('{"hb":1,"data":{}}')],
    ['empty type', raw('{"hb":1,"type":"","data":{}}')],
    ['no data', raw('{"hb":1,"type":"materials"}')],
    ['data null', raw('{"hb":1,"type":"materials","data":null}')],
    ['data a list', raw('{"hb":1,"type":"materials","data":[]}')],
    ['an envelope that is a list', raw('[1]')],
    ['not text', 12345],
  ];
  for (const [name, text] of NULLS) assert.strictEqual(HB.dec(text), null, name);
});

const NOW = '2026-03-10T09:30:00Z';
const profile = { name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'general', label: 'General' }] };
const job = (o) => Object.assign({ createdAt: '2026-03-01T08:00:00Z', business: 'general', jobType: 'daily', status: 'Scheduled', amount: 500 }, o);
const JOBS = [
  job({ id: 'j1', client: 'Avi', startDate: '2026-03-12', mats: [{ id: 'm0', n: 'Old item', q: '2', done: false }] }),
  job({ id: 'j2', client: 'Beni <b>', description: 'Bathroom floor' }),
  job({ id: 'j3', client: 'Chen', status: 'Done', checkedOut: true }),
];

let b, folder, sk, tl, code, saved, numbers;
// The pocket tools' default figures, as Skillwick words them.
const NUMBERS = ['Area to buy: 13.2 m² (incl. waste 10%)', 'Concrete 0.63 m³ (1:2:3)', 'Cement: 5 bags of 50 kg', 'Sand: 0.32 m³', 'Gravel: 0.49 m³'];
test.before(async () => {
  folder = makeAppFolder();
  b = await launch({ viewport: { width: 480, height: 900 } });
  await b.context.grantPermissions(['clipboard-read', 'clipboard-write']);
});
test.after(async () => { await b.close(); folder.remove(); });

test('Skillwick: "Send list to Toolden" opens the window with the code, copies it and saves it', async () => {
  sk = await b.open();
  await pauseClock(sk, NOW);
  await sk.goto(folder.url('skillwick.html'));
  await sk.getByText('Ceramic Tiling').first().click();
  const tools = sk.locator('[data-act="bringTog"]');
  await tools.nth(0).click();
  await tools.nth(2).click();
  await sk.locator('[data-act="bringSend"]').click();
  const win = sk.getByRole('dialog', { name: /Bridge/ });
  await win.waitFor();
  await win.getByText('Code is ready. Copy it or save it as a file.').waitFor();
  code = await win.locator('.hb-bridge-code').inputValue();
  const env = await sk.evaluate((c) => HB.dec(c), code);
  assert.strictEqual(env.from, 'skillwick');
  assert.strictEqual(env.type, 'materials');
  assert.strictEqual(env.at, new Date(NOW).toISOString());
  assert.strictEqual(env.data.title, 'What to bring: Ceramic Tiling');
  assert.strictEqual(env.data.lines.length, 9);
  assert.deepStrictEqual(env.data.lines.map((l) => l.slice(0, 2)), ['✓ ', '☐ ', '✓ ', '☐ ', '☐ ', '☐ ', '☐ ', '☐ ', '☐ ']);
  assert.deepStrictEqual(await win.locator('.hb-bridge-note > div').allTextContents(), env.data.lines, 'the lines are the note');

  await win.getByRole('button', { name: 'Copy code' }).click();
  await win.getByText('Copied. Now open the other app, tap 🔗 and paste.').waitFor();
  assert.strictEqual(await sk.evaluate(() => navigator.clipboard.readText()), code);

  const [download] = await Promise.all([sk.waitForEvent('download'), win.getByRole('button', { name: 'Save file' }).click()]);
  assert.strictEqual(download.suggestedFilename(), 'bridge-skillwick-2026-03-10.hbridge.txt');
  saved = fs.readFileSync(await download.path(), 'utf8');
  assert.strictEqual(saved, code);

  // The window's own send button: the pocket tools' numbers.
  await win.getByRole('button', { name: '🧱 Send my numbers to Toolden' }).click();
  await sk.waitForFunction((c) => document.querySelector('.hb-bridge-code').value !== c, code);
  numbers = await win.locator('.hb-bridge-code').inputValue();
  assert.deepStrictEqual((await sk.evaluate((c) => HB.dec(c), numbers)).data.lines, NUMBERS);

  // Skillwick reads no materials codes itself.
  await win.locator('.hb-bridge-in').fill(code);
  await win.getByRole('button', { name: 'Read' }).click();
  await win.getByText('This app does not use this kind of code.').waitFor();
  await sk.keyboard.press('Escape');
  await win.waitFor({ state: 'hidden' });
});

async function openMaterials(id) {
  await tl.locator(`.job[data-id="${id}"] .matbtn`).click();
  await tl.waitForSelector('#toolPane[data-tab="materials"]');
  await tl.click('#matReceive');
  const win = tl.getByRole('dialog', { name: /Bridge/ });
  await win.waitFor();
  return win;
}
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('tl:u:dana:jobs')));
const bridgeMsg = (win) => win.locator('.hb-bridge-msg[role="status"]');

test('Toolden: from a job\'s Materials tab, read the code, pick an open job, add the lines', async () => {
  tl = await b.open();
  await pauseClock(tl, NOW);
  await tl.goto(folder.url('toolden.html'));
  await tl.evaluate(([p, jobs]) => { localStorage.setItem('tl:mode', 'pro'); localStorage.setItem('tl:profile', JSON.stringify(p)); localStorage.setItem('tl:u:dana:jobs', JSON.stringify(jobs)); }, [profile, JOBS]);
  await tl.reload();
  await tl.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1');
  await tl.click('[data-view="jobs"]');

  let win = await openMaterials('j2');
  assert.strictEqual(await win.locator('.hb-bridge-sec').first().isHidden(), true, 'Toolden sends nothing');
  // A code inside a chat message, pasted by hand.
  await win.locator('.hb-bridge-in').fill(`Hi Dana, here is my list:\n${code}\nBye!`);
  await win.getByRole('button', { name: 'Read' }).click();
  const preview = win.locator('.hb-bridge-preview');
  await preview.waitFor();
  const lines = (await sk.evaluate((c) => HB.dec(c), code)).data.lines;
  assert.deepStrictEqual(await preview.locator('div').allTextContents(), ['What to bring: Ceramic Tiling', ...lines]);
  const options = await win.locator('select option').evaluateAll((os) => os.map((o) => [o.value, o.textContent]));
  assert.deepStrictEqual(options, [['j2', 'Beni <b> · Bathroom floor'], ['j1', 'Avi · 12 Mar']], 'open jobs only, the tab\'s own job first');
  await win.getByRole('button', { name: 'Apply' }).click();
  assert.strictEqual(await bridgeMsg(win).textContent(), 'Added to the materials of Beni <b>: 9');
  assert.ok(await preview.isHidden() && (await win.locator('.hb-bridge-in').inputValue()) === '', 'preview and box cleared');
  let j2 = (await stored(tl)).find((j) => j.id === 'j2');
  assert.deepStrictEqual(j2.mats.map((m) => [m.n, m.q, m.done]), lines.map((l) => [l.slice(2), '', l.startsWith('✓')]));
  assert.ok(j2.mats.every((m) => /^m[0-9a-z]+$/.test(m.id)) && new Set(j2.mats.map((m) => m.id)).size === 9, 'new material ids');
  await tl.keyboard.press('Escape');
  await win.waitFor({ state: 'hidden' });
  assert.ok(await tl.locator('#toolPane[data-tab="materials"]').isVisible(), 'Esc closes the bridge only');
  assert.strictEqual(await tl.locator('#matList .matitem').count(), 9, 'the tab shows the new lines');
  await tl.click('#toolsClose');

  // From the clipboard, into the other open job picked from the list.
  win = await openMaterials('j2');
  await win.getByRole('button', { name: 'Paste' }).click();
  await preview.waitFor();
  await win.locator('select').selectOption('j1');
  await win.getByRole('button', { name: 'Apply' }).click();
  await win.getByText('Added to the materials of Avi: 9').waitFor();
  const j1 = (await stored(tl)).find((j) => j.id === 'j1');
  assert.deepStrictEqual(j1.mats[0], JOBS[0].mats[0], 'the old item stays first');
  assert.strictEqual(j1.mats.length, 10);

  // From the saved file.
  const [chooser] = await Promise.all([tl.waitForEvent('filechooser'), win.getByRole('button', { name: 'Load file' }).click()]);
  await chooser.setFiles({ name: 'bridge-skillwick-2026-03-10.hbridge.txt', mimeType: 'text/plain', buffer: Buffer.from(saved) });
  await preview.waitFor();
  await win.getByRole('button', { name: 'Apply' }).click();
  await win.getByText('Added to the materials of Beni <b>: 9').waitFor();
  j2 = (await stored(tl)).find((j) => j.id === 'j2');
  assert.strictEqual(j2.mats.length, 18);
  assert.strictEqual((await stored(tl)).find((j) => j.id === 'j3').mats, undefined, 'the checked-out job is never touched');
});

test('Toolden: codes it cannot use, and lists it cannot place', async () => {
  const win = tl.getByRole('dialog', { name: /Bridge/ });
  const read = async (text) => {
    await win.locator('.hb-bridge-in').fill(text);
    await win.getByRole('button', { name: 'Read' }).click();
    return (await bridgeMsg(win).textContent());
  };
  const make = (type, data) => tl.evaluate(([type, data]) => HB.enc({ hb: 1, from: 'skillwick', type, at: 'x', data }), [type, data]);
  // Numbers from the pocket tools are all still to buy.
  await read(numbers);
  assert.deepStrictEqual(await win.locator('.hb-bridge-preview div').allTextContents(), ['Skillwick', ...NUMBERS.map((l) => '☐ ' + l)]);
  await win.getByRole('button', { name: 'Apply' }).click();
  await win.getByText('Added to the materials of Beni <b>: 5').waitFor();
  assert.deepStrictEqual((await stored(tl)).find((j) => j.id === 'j2').mats.slice(-5).map((m) => [m.n, m.done]), NUMBERS.map((l) => [l, false]));
  const CASES = [
    ['a code cut short', code.slice(0, -9), 'This is not a Bridge code.'],
    ['plain text', 'see you tomorrow', 'This is not a Bridge code.'],
    ['another kind', await make('money', { amount: 5 }), 'This app does not use this kind of code.'],
    ['no lines', await make('materials', { title: 'Empty' }), 'This list has no items.'],
    ['only blank lines', await make('materials', { lines: ['', '   ', '☐ ', 5, null] }), 'This list has no items.'],
  ];
  for (const [name, text, want] of CASES) {
    assert.strictEqual(await read(text), want, name);
    assert.ok(await bridgeMsg(win).evaluate((e) => e.classList.contains('hbw-bad')), `${name}: in red`);
    assert.ok(await win.locator('.hb-bridge-preview').isHidden(), `${name}: no preview`);
  }
  // A job checked out between reading and applying.
  await read(await make('materials', { lines: ['x'.repeat(90)] }));
  assert.deepStrictEqual(await win.locator('.hb-bridge-preview div').allTextContents(), ['☐ ' + 'x'.repeat(80)], 'names cut to 80 characters');
  await tl.evaluate(() => { const j = TL.findJob('j2'); j.checkedOut = true; });
  await win.getByRole('button', { name: 'Apply' }).click();
  await win.getByText('That job is no longer open. Pick another one.').waitFor();
  assert.ok(await win.getByRole('button', { name: 'Apply' }).isEnabled(), 'Apply can be tried again');
  await win.locator('select').selectOption('j1');
  await win.getByRole('button', { name: 'Apply' }).click();
  await win.getByText('Added to the materials of Avi: 1').waitFor();
  // No open job left at all.
  await tl.evaluate(() => { TL.findJob('j1').checkedOut = true; });
  assert.strictEqual(await read(await make('materials', { lines: ['Sand'] })), 'There is no open job to add the list to. Add a job first.');
  assert.deepStrictEqual(b.errors, []);
});
