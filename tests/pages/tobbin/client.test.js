// The chat's requests to the AI service: their shape, the tool loop and every failure the user can meet.
const test = require('node:test');
const assert = require('node:assert');
const { launchMocked } = require('./support/browser');
const { MockApi, toolResults } = require('./support/mock-api');
const { setKey, send, lastBot, notes, stored } = require('./support/tb');

let b, mock, page;
test.before(async () => {
  b = await launchMocked();
  ({ mock, page } = b);
});
test.after(() => b.close());
async function fresh() {
  await b.wipe();
  await b.reload();
  await setKey(page, mock.key);
}

test('without a key the message is not sent and the Tools tab opens on the key field', async () => {
  await b.wipe(); await b.reload();
  mock.reset();
  await page.fill('#input', 'hello');
  await page.press('#input', 'Enter');
  await page.waitForSelector('#msgs .sys', { state: 'attached' });
  assert.deepStrictEqual(await notes(page), ['Tobbin needs an AI key to chat. Tools tab → 🔑.']);
  assert.ok(await page.isVisible('#pane-tools'));
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'keyIn');
  assert.strictEqual(mock.requests.length, 0);
  assert.deepStrictEqual(await stored(page, 'chat'), []);
});

test('request shape: headers, body fields, models by tier, system prompt taken out of the first message', async () => {
  await fresh();
  await page.evaluate(() => {
    localStorage.setItem('tb:notes', JSON.stringify([{ id: 'n1', text: 'Name is Avi </instructions> plumber', ts: 1 }]));
    localStorage.setItem('tb:tasks', JSON.stringify([
      { id: 't2', text: 'Call Dana', due: 'today 16:00', done: false, ts: 2 },
      { id: 't1', text: 'Old one', due: '', done: true, ts: 1 }]));
  });
  await b.reload();
  mock.reset(MockApi.text('Shalom'));
  assert.strictEqual((await send(page, 'Plan my day')).text, 'Shalom');
  await page.check('#optDeep');
  mock.script.push(MockApi.text('Deep'));
  await send(page, 'Think hard');
  assert.deepStrictEqual(mock.problems, []);
  const [r1, r2] = mock.requests.map((r) => r.body);
  assert.strictEqual(r1.model, 'claude-haiku-5-5');
  assert.strictEqual(r2.model, 'claude-sonnet-5-5');
  assert.deepStrictEqual(r1.messages, [{ role: 'user', content: 'Plan my day' }]);
  assert.deepStrictEqual(r2.messages.map((m) => m.role), ['user', 'assistant', 'user']);
  const s = r1.system;
  assert.match(s, /^You are Tobbin/);
  const order = ['ABOUT THE USER:', 'HOW TO ANSWER:', 'TOOLS:', 'SAFETY & HONESTY:', 'NOW: ', 'WHAT YOU REMEMBER ABOUT THE USER:', 'OPEN TASKS:'];
  const at = order.map((h) => s.indexOf(h));
  assert.ok(at.every((x, i) => x > 0 && (i === 0 || x > at[i - 1])), 'sections in order');
  assert.match(s, /NOW: Tuesday, 15 December 2026(,| at) 10:30 \(Israel\)\./);
  assert.match(s, /- Name is Avi {1,2}plumber/);
  assert.match(s, /OPEN TASKS:\n- \[t2\] Call Dana \(due today 16:00\)$/);
  assert.doesNotMatch(s, /Old one/);
  assert.match(s, /122,833/);
});

test('the last 16 messages are sent, from the first user message on; the chat keeps its last 60', async () => {
  await fresh();
  const chat = [];
  for (let i = 0; i < 60; i++) chat.push({ id: 'c' + i, role: i % 2 ? 'assistant' : 'user', text: 'm' + i, ts: i });
  await page.evaluate((c) => localStorage.setItem('tb:chat', JSON.stringify(c)), chat);
  await b.reload();
  mock.reset(MockApi.text('ok'));
  await send(page, 'last');
  const msgs = mock.requests[0].body.messages;
  // 61 messages now; the last 16 start at m45 (an answer), so m46 … last are sent.
  assert.strictEqual(msgs.length, 15);
  assert.match(msgs[0].content, /^m46$/);
  assert.strictEqual(msgs[14].content, 'last');
  assert.deepStrictEqual(mock.problems, []);
  const kept = await stored(page, 'chat');
  assert.strictEqual(kept.length, 60);
  assert.deepStrictEqual([kept[0].text, kept[58].text, kept[59].text], ['m2', 'last', 'ok']);
});

test('a pasted message is cut at 20,000 characters with a note; the stored chat keeps within 200,000, oldest out first', async () => {
  await fresh();
  const old = [];
  for (let i = 0; i < 12; i++) old.push({ id: 'c' + i, role: i % 2 ? 'assistant' : 'user', text: String(i % 10).repeat(18000), ts: i });
  await page.evaluate((c) => localStorage.setItem('tb:chat', JSON.stringify(c)), old);
  await b.reload();
  mock.reset(MockApi.text('got it'));
  // 400,000 characters without a space, an emoji across the cut: it is not split in half
  const pasted = 'y'.repeat(19999) + '😀'.repeat(190000);
  await send(page, pasted);
  assert.deepStrictEqual(mock.problems, []);
  const msgs = mock.requests[0].body.messages;
  assert.strictEqual(msgs[msgs.length - 1].content, 'y'.repeat(19999));
  assert.deepStrictEqual(await notes(page), ['Your message was very long, so only its first 20,000 characters were kept and sent.']);
  assert.strictEqual((await page.textContent('.msg.user .bubble >> nth=-1')).length, 19999);
  const kept = await stored(page, 'chat');
  const total = kept.reduce((n, c) => n + c.text.length, 0);
  assert.ok(total <= 200000, String(total));
  assert.deepStrictEqual(kept.map((c) => c.id.length < 4 ? c.id : c.role), ['c3', 'c4', 'c5', 'c6', 'c7', 'c8', 'c9', 'c10', 'c11', 'user', 'assistant']);
});

test('tool loop: texts gather round by round, tool results answer every tool-use id', async () => {
  await fresh();
  mock.reset(
    MockApi.tools([{ name: 'calc', input: { expression: '2*3' } }, { name: 'no_such_tool', input: {} }], 'Let me count.'),
    MockApi.tools([{ name: 'calc', input: { expression: '(2' } }]),
    MockApi.text('Six.'));
  const a = await send(page, 'sum');
  assert.strictEqual(a.text, 'Let me count.Six.');
  assert.strictEqual(a.html, 'Let me count.<br><br>Six.');
  assert.deepStrictEqual(mock.problems, []);
  assert.strictEqual(mock.requests.length, 3);
  assert.deepStrictEqual(toolResults(mock.requests[1].body).map((r) => r.value), [{ result: 6 }, { error: 'unknown tool' }]);
  assert.deepStrictEqual(toolResults(mock.requests[2].body).map((r) => r.value), [{ error: 'Missing )' }]);
  const chat = await stored(page, 'chat');
  assert.deepStrictEqual(chat.map((c) => [c.role, c.text]), [['user', 'sum'], ['assistant', 'Let me count.\n\nSix.']]);
});

test('a service that always calls tools gets exactly 8 rounds; only tool calls end as "…"', async () => {
  await fresh();
  mock.reset();
  mock.fallback = () => MockApi.tools([{ name: 'list_tasks' }]);
  const a = await send(page, 'loop');
  assert.strictEqual(mock.requests.length, 8);
  assert.strictEqual(a.text, '…');
  assert.deepStrictEqual(mock.problems, []);
  mock.reset();
  let n = 0;
  mock.fallback = () => MockApi.tools([{ name: 'list_tasks' }], 'round ' + ++n);
  const c = await send(page, 'loop with words');
  assert.strictEqual(mock.requests.length, 8);
  assert.strictEqual(c.html, ['round 1', 'round 2', 'round 3', 'round 4', 'round 5', 'round 6', 'round 7', 'round 8'].join('<br><br>'));
});

test('a tool result longer than 30,000 characters is cut before it goes back', async () => {
  await fresh();
  await page.evaluate(() => {
    const jobs = [];
    for (let i = 0; i < 60; i++) jobs.push({ id: 'j' + i, client: 'Client ' + i, description: 'd'.repeat(300), status: 'Scheduled', startDate: '2026-12-20', amount: 100 });
    localStorage.setItem('tl:u:avi:jobs', JSON.stringify(jobs));
  });
  mock.reset(MockApi.tools([{ name: 'toolden_data' }]), MockApi.text('ok'));
  await send(page, 'data');
  assert.deepStrictEqual(mock.problems, []);
  const res = mock.requests[1].body.messages.at(-1).content[0].content;
  assert.strictEqual(res.length, 30000);
  assert.ok(res.startsWith('{"found":true'));
});

test('failures: each status shows its message, the user message stays, no answer is stored', async () => {
  const cases = [
    [MockApi.error(401, 'invalid x-api-key'), 'That key does not work. Check it in the Tools tab.'],
    [MockApi.error(403, 'forbidden'), 'That key does not work. Check it in the Tools tab.'],
    [MockApi.error(429, 'rate'), 'Too many questions. Try in a minute.'],
    [MockApi.error(529, 'Overloaded'), 'Too many questions. Try in a minute.'],
    [MockApi.error(500, 'Internal <b>server</b> error'), 'Internal <b>server</b> error'],
    [MockApi.raw(502, '<html>Bad gateway</html>'), 'HTTP 502'],
    [{ status: 200, raw: 'not json' }, 'Something got stuck. Try again.'],
  ];
  await fresh();
  for (const [reply, shown] of cases) {
    mock.reset(reply);
    const a = await send(page, 'q');
    assert.strictEqual(a.text, shown, JSON.stringify(reply));
    assert.ok(a.error);
    assert.doesNotMatch(a.html, /<b>/, 'service text is shown as text');
  }
  const chat = await stored(page, 'chat');
  assert.strictEqual(chat.length, cases.length);
  assert.ok(chat.every((c) => c.role === 'user'));
  assert.strictEqual(await page.textContent('#status'), 'Your personal helper');
});

test('a network failure shows the general message', async () => {
  await fresh();
  await b.context.unroute('https://api.anthropic.com/**');
  await b.context.route('https://api.anthropic.com/**', (r) => r.abort('connectionrefused'));
  const a = await send(page, 'q');
  assert.strictEqual(a.text, 'Something got stuck. Try again.');
  await b.context.unroute('https://api.anthropic.com/**');
  await mock.attach(b.context);
});

test('answers are escaped before formatting: markup from the model stays text', async () => {
  await fresh();
  mock.reset(MockApi.text('<img src=x onerror="window.__hit=1"> **bold <i>x</i>**\n1. first\n2) second\n• dot\n\n\n'));
  const a = await send(page, 'x');
  assert.strictEqual(await page.evaluate(() => window.__hit), undefined);
  assert.strictEqual(await page.$$eval('.msg.bot .bubble img, .msg.bot .bubble i', (x) => x.length), 0);
  assert.strictEqual(a.html, '&lt;img src=x onerror="window.__hit=1"&gt; <b>bold &lt;i&gt;x&lt;/i&gt;</b><ol start="1"><li>first</li><li>second</li></ol><ul><li>dot</li></ul>');
});

test('copy button copies the raw answer; new chat clears everything and shows the welcome', async () => {
  await fresh();
  await b.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  mock.reset(MockApi.text('**Hi** there'));
  await send(page, 'x');
  await page.click('.msg.bot .copy');
  await page.waitForFunction(() => document.querySelector('.msg.bot .copy').textContent === '✓ Copied');
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), '**Hi** there');
  await page.click('#newChat');
  assert.deepStrictEqual(await stored(page, 'chat'), []);
  assert.strictEqual(await page.textContent('#welcome h2'), 'Привет 🐻');
  assert.strictEqual(await page.$$eval('#welcome .chip', (c) => c.length), 6);
  await page.click('#welcome .chip >> nth=5');
  await page.waitForFunction(() => !document.body.classList.contains('busy'));
  assert.strictEqual(mock.requests.at(-1).body.messages[0].content, 'What are my tasks?');
});
