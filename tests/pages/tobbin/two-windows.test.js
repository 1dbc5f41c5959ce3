// The helper open in two windows: chat messages and tasks of both are kept, each window shows the other's,
// and another window's list that does not parse or lacks ids changes nothing.
const test = require('node:test');
const assert = require('node:assert');
const { openWindows, stored, handed, until } = require('../../support/two-windows');
const { MockApi } = require('./support/mock-api');
const { setKey, send } = require('./support/tb');

let w, mock;
test.before(async () => {
  mock = await new MockApi().start();
  w = await openWindows('tobbin.html');
  await mock.attach(w.browser.context);
});
test.after(async () => { await w.close(); await mock.stop(); });

const texts = (p, sel) => p.$$eval(sel, (x) => x.map((e) => e.textContent));
const taskTexts = async (p) => (await stored(p, 'tb:tasks')).map((t) => t.text + (t.done ? ' ✓' : '')).sort();
async function addTask(p, text) { await p.fill('#taskIn', text); await p.click('#taskForm button'); }

test('tasks and chat in two windows: all kept, each window shows the other\'s, the same after a reload', async () => {
  const [a, b] = await w.fresh({ 'tb:lang': 'en', 'tb:tasks': [{ id: 'old', text: 'Old task', due: '', done: false, ts: 1 }] });
  for (const p of [a, b]) await p.click('[data-tab=tasks]');
  // [case, moves, stored tasks after]
  const CASES = [
    ['add/add', async () => { await addTask(a, 'From A'); await handed(a, b, 'tb:tasks'); await addTask(b, 'From B'); }, ['From A', 'From B', 'Old task']],
    ['tick/delete', async () => {
      await b.locator('#taskList li', { hasText: 'From A' }).locator('input').check();
      await handed(b, a, 'tb:tasks');
      await a.locator('#taskList li', { hasText: 'Old task' }).locator('.del').click();
    }, ['From A ✓', 'From B']],
  ];
  for (const [name, moves, want] of CASES) {
    await moves();
    // read where the last change was made; the other window has it a moment later
    await until(async () => JSON.stringify(await taskTexts(a)) === JSON.stringify(want), `${name}: stored`).catch(() => {});
    assert.deepStrictEqual(await taskTexts(a), want, name);
    const shown = want.map((t) => t.replace(' ✓', '')).sort();
    for (const p of [a, b]) await until(async () => JSON.stringify((await texts(p, '#taskList li .tx')).sort()) === JSON.stringify(shown), `${name}: both windows list the tasks`);
  }

  for (const p of [a, b]) await setKey(p, mock.key);
  mock.reset(MockApi.text('Answer to A'), MockApi.text('Answer to B'));
  await send(a, 'Question from A');
  await handed(a, b, 'tb:chat');
  await send(b, 'Question from B');
  const chat = async (p) => (await stored(p, 'tb:chat')).map((m) => m.text);
  assert.deepStrictEqual(await chat(b), ['Question from A', 'Answer to A', 'Question from B', 'Answer to B']);
  await until(async () => (await texts(a, '#msgs .msg .bubble')).join('|').includes('Answer to B'), 'A shows B\'s messages');
  assert.deepStrictEqual(mock.problems, []);

  for (const p of [a, b]) await w.reload(p);
  for (const p of [a, b]) {
    assert.deepStrictEqual((await texts(p, '#msgs .msg .bubble')).filter((t) => /Question|Answer/.test(t)), ['Question from A', 'Answer to A', 'Question from B', 'Answer to B']);
    await p.click('[data-tab=tasks]');
    assert.deepStrictEqual((await texts(p, '#taskList li .tx')).sort(), ['From A', 'From B']);
  }
});

test('another window\'s list that does not parse or has records without ids changes nothing and is not written back', async () => {
  const [a, b] = await w.fresh({ 'tb:lang': 'en', 'tb:tasks': [{ id: 't1', text: 'Kept', due: '', done: false, ts: 1 }] });
  await a.click('[data-tab=tasks]');
  for (const bad of ['[{"id":', '[{"text":"no id"}]', '{"id":"t1"}', '[1]']) {
    await b.evaluate((v) => localStorage.setItem('tb:tasks', v), bad);
    await until(() => a.evaluate((v) => localStorage.getItem('tb:tasks') === v, bad), 'A has the value');
    await a.evaluate(() => new Promise((r) => setTimeout(r, 20)));
    assert.deepStrictEqual(await texts(a, '#taskList li .tx'), ['Kept'], bad);
    assert.strictEqual(await a.evaluate(() => localStorage.getItem('tb:tasks')), bad, 'not written back');
  }
  await addTask(a, 'Next');
  assert.deepStrictEqual(await taskTexts(a), ['Kept', 'Next']);
  assert.deepStrictEqual(w.errors, []);
});
