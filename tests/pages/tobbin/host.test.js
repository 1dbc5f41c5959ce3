// The optional host: private database mirror, host voice and dictation, install button and the floating desktop window.
const test = require('node:test');
const assert = require('node:assert');
const { launch, launchMocked, NOW } = require('./support/browser');
const { installClock } = require('../../support/clock');
const { MockApi } = require('./support/mock-api');
const { hostStandin } = require('./support/host');
const { setKey, send } = require('./support/tb');

let b, mock, pages = [];
test.before(async () => {
  b = await launchMocked();
  mock = b.mock;
});
test.after(() => b.close());
async function host(opts, seed) {
  for (const p of pages.splice(0)) await p.close();
  await b.wipe();
  if (seed) await b.seed(seed);
  const p = await b.openPage(hostStandin, opts);
  pages.push(p);
  return p;
}
const calls = (p, name) => p.evaluate((n) => window.__calls.filter((c) => !n || c[0] === n), name);
const L = 'data/users/u1/lists/';

test('private database: notes and tasks merge by id, local-only records are written to it, changes are mirrored', async () => {
  const db = {
    [L + 'notes']: { nd1: { id: 'nd1', text: 'From the cloud', ts: 5 }, both: { id: 'both', text: 'Cloud wording', ts: 3 } },
    [L + 'tasks']: { td1: { id: 'td1', text: 'Cloud task', due: '', done: false, ts: 4 } },
    [L + 'chat']: {},
  };
  for (let i = 0; i < 45; i++) db[L + 'chat']['c' + i] = { id: 'c' + i, role: i % 2 ? 'assistant' : 'user', text: 'msg ' + i, ts: 1000 + i };
  const p = await host({ db }, {
    'tb:notes': [{ id: 'nl1', text: 'Local note', ts: 1 }, { id: 'both', text: 'Device wording', ts: 3 }],
    'tb:tasks': [{ id: 'tl1', text: 'Local task', due: '', done: false, ts: 1 }],
  });
  await p.waitForFunction(() => JSON.parse(localStorage.getItem('tb:notes')).length === 3);
  // both sides kept: notes oldest first, tasks newest first; the database's wording of a shared id wins
  assert.deepStrictEqual((await p.evaluate(() => JSON.parse(localStorage.getItem('tb:notes')))).map((n) => [n.id, n.text]),
    [['nl1', 'Local note'], ['both', 'Cloud wording'], ['nd1', 'From the cloud']]);
  assert.deepStrictEqual((await p.evaluate(() => JSON.parse(localStorage.getItem('tb:tasks')))).map((t) => t.id), ['td1', 'tl1']);
  const chat = await p.evaluate(() => JSON.parse(localStorage.getItem('tb:chat')));
  assert.strictEqual(chat.length, 40);
  assert.deepStrictEqual([chat[0].text, chat[39].text], ['msg 5', 'msg 44']);
  assert.deepStrictEqual((await calls(p, 'set')).sort(), [['set', L + 'notes', 'nl1', 'Local note'], ['set', L + 'tasks', 'tl1', 'Local task']]);
  assert.strictEqual(await p.textContent('.msg.bot .bubble >> nth=-1'), 'msg 43');
  await p.click('[data-tab=mem]');
  assert.deepStrictEqual(await p.$$eval('#memList .tx', (x) => x.map((e) => e.textContent)), ['Local note', 'Cloud wording', 'From the cloud']);
  await p.fill('#memIn', 'New one'); await p.press('#memIn', 'Enter');
  await p.click('#memList li .del >> nth=2');
  const mirrored = (await calls(p)).filter((c) => c[0] === 'set' || c[0] === 'delete').slice(2);
  assert.deepStrictEqual(mirrored.map((c) => [c[0], c[1], c[0] === 'set' ? c[3] : c[2]]), [['set', L + 'notes', 'New one'], ['delete', L + 'notes', 'nd1']]);
});

test('a database that fails while loading is switched off', async () => {
  const p = await host({ db: {}, dbFails: true }, { 'tb:notes': [{ id: 'n1', text: 'Stays', ts: 1 }] });
  await p.click('[data-tab=tasks]');
  await p.fill('#taskIn', 'offline task'); await p.press('#taskIn', 'Enter');
  assert.deepStrictEqual(await calls(p, 'set'), []);
  assert.strictEqual((await p.evaluate(() => JSON.parse(localStorage.getItem('tb:notes'))))[0].text, 'Stays');
});

test('host voice and dictation are used instead of the browser', async () => {
  const p = await host({ tts: true, dictation: true, storage: true });
  await setKey(p, mock.key);
  mock.reset(MockApi.text('**Hello** there'));
  await send(p, 'hi');
  await p.click('.msg.bot .read');
  assert.deepStrictEqual(await calls(p, 'speak'), [['speak', 'Hello there']]);
  await p.fill('#input', 'Buy');
  await p.click('#micBtn');
  assert.strictEqual(await p.textContent('#status'), 'Listening…');
  await p.evaluate(() => { window.__dict.onPartial('pi'); });
  assert.strictEqual(await p.inputValue('#input'), 'Buy pi');
  await p.evaluate(() => { window.__dict.onFinal('pipes'); window.__dict.onState('idle'); });
  assert.strictEqual(await p.inputValue('#input'), 'Buy pipes');
  assert.strictEqual(await p.textContent('#status'), 'Your personal helper');
  // A host storage object is left alone: nothing of Tobbin's, the key least of all, goes there.
  assert.deepStrictEqual((await calls(p)).filter((c) => c[0].startsWith('storage.')), []);
});

test('install button when the host can install but has no window', async () => {
  for (const [state, label, call] of [['available', '📥 Install Tobbin on this computer', 'install.request'], ['installed', 'Open Tobbin as an app', 'install.open']]) {
    const p = await host({ desktop: true, install: state });
    await p.click('[data-tab=tools]');
    assert.strictEqual(await p.textContent('#installBtn'), label);
    await p.click('#installBtn');
    assert.deepStrictEqual(await calls(p, call), [[call]]);
    assert.ok(await p.isHidden('#popBtn'));
  }
  const p = await host({ desktop: true, install: 'unavailable' });
  assert.strictEqual(await p.$('#installBtn'), null);
});

test('desktop window: normal layout, dock icon, and the pop-out button asking for the floating window', async () => {
  let p = await host({ desktop: true, window: true, grant: {} });
  assert.deepStrictEqual(await calls(p, 'setOptions'), [['setOptions', 460, 780]]);
  assert.deepStrictEqual(await calls(p, 'setIcon'), [['setIcon', 'data:image/png;base64,', true]]);
  assert.ok(await p.isVisible('#popBtn'));
  await p.click('#popBtn');
  await p.waitForFunction(() => document.querySelectorAll('#msgs .sys').length === 1);
  assert.strictEqual(await p.textContent('#msgs .sys'), 'Allow the floating window for Tobbin, then press 🐻 again.');
  assert.deepStrictEqual((await calls(p, 'request')).map((c) => c[1]), ['overlay', 'shortcuts', 'menu-bar']);

  p = await host({ desktop: true, window: true, grant: { overlay: 'granted', shortcuts: 'granted', 'menu-bar': 'granted' } });
  await p.click('#popBtn');
  await p.waitForFunction(() => window.__calls.some((c) => c[0] === 'setOptions' && c[1] === 170));
  assert.strictEqual(await p.evaluate(() => localStorage.getItem('tb:pop')), '1');
  assert.strictEqual(await p.textContent('#msgs .sys'), 'Tobbin will float on your desktop. Click him to talk.');
  assert.deepStrictEqual(await calls(p, 'shortcut'), [['shortcut', 'Control+Shift+K']]);
  assert.deepStrictEqual(await calls(p, 'tray'), [['tray', 'Tobbin — Ctrl+Shift+K', ['Open chat', 'Hide Tobbin', 'Normal window']]]);
});

test('pop mode at load: only the bear, a greeting, the chat opens anchored at the bear and closes back', async () => {
  const p = await host({ desktop: true, window: true, perms: { overlay: 'granted', shortcuts: 'granted' } }, { 'tb:pop': '1' });
  assert.ok(await p.isVisible('#petBear'));
  assert.ok(await p.isHidden('#app'));
  await p.waitForSelector('#petBubble:not([hidden])');
  assert.strictEqual(await p.textContent('#petBubble'), 'Privet! Click me when you need anything 🐻');
  assert.deepStrictEqual((await calls(p, 'place')).slice(0, 2), [['place', 170, 190], ['place', 360, 190]]);
  await p.click('#petBear');
  await p.waitForFunction(() => window.__calls.some((c) => c[0] === 'setBounds'));
  const [, bounds] = (await calls(p, 'setBounds'))[0];
  const scr = await p.evaluate(() => ({ w: screen.availWidth, h: screen.availHeight }));
  const w = Math.min(440, scr.w - 16), h = Math.max(440, Math.min(720, scr.h - 24));
  assert.deepStrictEqual([bounds.width, bounds.height], [w, h]);
  assert.ok(bounds.x >= 8 && bounds.y >= 8 && bounds.x + w <= scr.w - 8 && bounds.y + h <= scr.h - 8);
  assert.ok(await p.isVisible('#input'));
  await p.keyboard.press('Escape');
  await p.waitForFunction(() => window.__calls.filter((c) => c[0] === 'setBounds').length === 2);
  assert.deepStrictEqual((await calls(p, 'setBounds'))[1][1], { x: 1700, y: 850, width: 170, height: 190 });
  assert.ok(await p.isVisible('#petBear'));
  // Control+Shift+K shows the window and opens the chat again.
  await p.evaluate(() => window.__shortcut());
  await p.waitForFunction(() => window.__calls.filter((c) => c[0] === 'setBounds').length === 3);
  assert.deepStrictEqual(await calls(p, 'show'), [['show']]);
  assert.ok(await p.isVisible('#input'));
});

test('pop mode that cannot be applied falls back to the normal window and forgets the flag', async () => {
  const p = await host({ desktop: true, window: true, perms: { overlay: 'granted' }, failPop: true }, { 'tb:pop': '1' });
  assert.strictEqual(await p.evaluate(() => localStorage.getItem('tb:pop')), null);
  assert.ok(await p.isVisible('#app'));
  assert.deepStrictEqual(await calls(p, 'setOptions'), [['setOptions', 170, 190], ['setOptions', 460, 780]]);
});

test('the floating bear greets, then every 45 minutes reminds of open tasks', async () => {
  const other = await launch({ now: null });
  try {
    await installClock(other.context, NOW);
    // Installed fake timers still follow the wall clock until paused.
    await other.context.clock.pauseAt(new Date(NOW.getTime() + 60000));
    const p = await other.openPage(hostStandin, { desktop: true, window: true, perms: { overlay: 'granted' } });
    await p.evaluate(() => {
      localStorage.setItem('tb:pop', '1');
      localStorage.setItem('tb:tasks', JSON.stringify([{ id: 't1', text: 'a', due: '', done: false, ts: 2 }, { id: 't2', text: 'b', due: '', done: false, ts: 1 }]));
    });
    await p.reload(); await p.waitForSelector('body.ready');
    const bubble = () => p.evaluate(() => { const e = document.getElementById('petBubble'); return e.hidden ? null : e.textContent; });
    assert.strictEqual(await bubble(), null);
    await p.clock.runFor(1000);
    assert.strictEqual(await bubble(), 'Privet! Click me when you need anything 🐻');
    await p.clock.runFor(6000);
    assert.strictEqual(await bubble(), null);
    await p.clock.runFor(45 * 60 * 1000 - 7000);
    assert.strictEqual(await bubble(), "You have 2 open tasks 📋 Click and I'll help");
    await p.clock.runFor(9000);
    assert.strictEqual(await bubble(), null);
    assert.deepStrictEqual((await calls(p, 'place')).map((c) => c[1]), [170, 360, 170, 360, 170]);
    assert.deepStrictEqual(other.errors, []);
  } finally { await other.close(); }
});

test('no script errors with any host', () => { assert.deepStrictEqual(b.errors, []); });
