// The app tools as the AI service calls them: against stored records of the other pages, the queue for Toolden, bad input.
const test = require('node:test');
const assert = require('node:assert');
const { launchMocked } = require('./support/browser');
const { MockApi, toolResults } = require('./support/mock-api');
const { setKey, send, notes, stored } = require('./support/tb');

let b, mock, page;
test.before(async () => {
  b = await launchMocked();
  ({ mock, page } = b);
  await setKey(page, mock.key);
});
test.after(() => b.close());

// One round of tool calls, then a closing text; gives what each tool returned to the service.
async function call(calls) {
  mock.reset(MockApi.tools(calls.map(([name, input]) => ({ name, input }))), MockApi.text('done'));
  await send(page, 'go');
  assert.deepStrictEqual(mock.problems, []);
  return toolResults(mock.requests[1].body).map((r) => r.value);
}
async function clean(seed) {
  const key = await b.store('tb:key');
  await b.wipe();
  await b.seed(Object.assign({ 'tb:key': key }, seed || {}));
  await b.reload();
}
const queue = () => page.evaluate(() => JSON.parse(localStorage.getItem('tl:tobbin:inbox') || 'null'));

test('memory and tasks: the tools change the same lists the tabs show', async () => {
  await clean();
  const [r1, r2, r3] = await call([['remember', { fact: 'Works in Haifa' }], ['add_task', { text: 'Buy pipes', due: 'tomorrow' }], ['add_task', { text: 'Call Dana' }]]);
  assert.strictEqual(r1.saved, true); assert.match(r1.id, /^n/);
  assert.strictEqual(r2.added, true); assert.match(r2.id, /^t/);
  assert.deepStrictEqual(await notes(page), ['🧠 Saved to memory: Works in Haifa', '✅ Task added: Buy pipes', '✅ Task added: Call Dana']);
  const [done, missing, list] = await call([['complete_task', { id: r2.id }], ['complete_task', { id: 'tzzz' }], ['list_tasks', {}]]);
  assert.deepStrictEqual(done, { done: true });
  assert.deepStrictEqual(missing, { error: 'No task with that id' });
  assert.deepStrictEqual(list.tasks.map((t) => [t.text, t.due, t.done]), [['Call Dana', '', false], ['Buy pipes', 'tomorrow', true]]);
  assert.deepStrictEqual((await stored(page, 'notes')).map((n) => n.text), ['Works in Haifa']);
  await page.click('[data-tab=tasks]');
  assert.deepStrictEqual(await page.$$eval('#taskList li .tx', (x) => x.map((e) => e.textContent)), ['Call Dana', 'Buy pipes']);
  await page.click('[data-tab=mem]');
  assert.deepStrictEqual(await page.$$eval('#memList li .tx', (x) => x.map((e) => e.textContent)), ['Works in Haifa']);
  await page.click('[data-tab=chat]');
});

test('calc through the tool: its own grammar, its own messages', async () => {
  const cases = [
    ['1,200 ₪ * 18%', { result: 216 }], ['(4500*1.18)-1200', { result: 4110 }], ['200*5%', { result: 10 }],
    ['10-2-3', { result: 5 }], ['-(2+1)*2', { result: -6 }], ['1/3', { result: 0.33 }],
    ['(2', { error: 'Missing )' }], ['2/0', { error: 'Not a number' }], ['2^3', { error: 'Only numbers and + - * / ( )' }],
    ['alert(1)', { error: 'Only numbers and + - * / ( )' }], ['2**3', { error: 'Bad expression' }], ['1)', { error: 'Bad expression' }],
    ['(' .repeat(300) + '1', { error: 'Bad expression' }],
  ];
  const got = await call(cases.map(([e]) => ['calc', { expression: e }]).concat([['calc', {}], ['calc', { expression: { a: 1 } }]]));
  assert.deepStrictEqual(got, cases.map(([, r]) => r).concat([{ error: 'expression is required' }, { error: 'Bad expression' }]));
});

const job = (o) => Object.assign({ id: 'j' + Math.random(), client: 'C', status: 'Scheduled', startDate: '', amount: 100 }, o);
const TOOLDEN = {
  'tl:profile': { name: 'Avi' },
  'tl:u:avi:jobs': [job({ client: 'A1' }), job({ client: 'A2' }), job({ client: 'A3' })],
  'tl:u:dana:crew': [{ id: 'cr1', name: 'Moshe' }, { id: 'cr2', name: '  ' }, { id: 'cr3', name: 'Rina' }],
  'tl:u:dana:jobs': [
    job({ client: 'Late', status: 'Scheduled', startDate: '2026-12-30', amount: 900, phone: '050-1', address: 'Herzl 1' }),
    job({ client: 'NoDate', status: 'Quoted', startDate: '', amount: 50 }),
    job({ client: 'Soon', status: 'InProgress', startDate: '2026-12-15', amount: 300, description: 'Tiles' }),
    job({ client: 'Past', status: 'Scheduled', startDate: '2026-12-01', amount: 200 }),
    job({ client: 'Unpaid', status: 'Done', startDate: '2026-11-20', amount: 1000, checkedOut: false }),
    job({ client: 'Paid', status: 'Done', startDate: '2026-11-10', amount: 700, checkedOut: true }),
    job({ client: 'Next', status: 'Scheduled', startDate: '2026-12-18', amount: '12' }),
    job({ client: 'Sample', status: 'Scheduled', startDate: '2026-12-16', demo: true }),
  ],
  'tl:u:dana:finances': [
    { id: 'f1', type: 'income', amount: 500.4, date: '2026-12-02', description: 'Deposit', category: 'Job' },
    { id: 'f2', type: 'expense', amount: 120, date: '2026-12-03', description: 'Pipes', category: 'Materials' },
    { id: 'f3', type: 'income', amount: 1000, date: '2026-03-01', description: 'Spring' },
    { id: 'f4', type: 'income', amount: 'x', date: '2026-12-04' },
    { id: 'f5', type: 'income', amount: 9999, date: '2026-12-05', demo: true },
    { id: 'f6', type: 'expense', amount: 40, date: '2025-12-05' },
  ],
  'coinwell:income': [{ id: 'in1', date: '2026-02-01', amount: 2000, source: '' }, { id: 'in2', date: '2025-05-01', amount: 7 }],
  'coinwell:expenses': [{ id: 'ex1', date: '2026-04-01', amount: 300, category: 'אחר' }],
  'coinwell:recv': [{ id: 'rv1', who: 'Dana', amount: 1200, date: '2026-11-20', due: '2026-12-20' }],
};

test('toolden_data reads the profile with most jobs and summarises it', async () => {
  await clean(TOOLDEN);
  const [d] = await call([['toolden_data', {}]]);
  assert.strictEqual(d.found, true);
  assert.strictEqual(d.today, '2026-12-15');
  assert.strictEqual(d.jobs.total, 7, 'dana (7 real jobs) over avi (3); the sample job is dropped');
  assert.strictEqual(d.jobs.open, 5);
  assert.deepStrictEqual(d.jobs.doneNotPaid, [{ client: 'Unpaid', price: 1000 }]);
  assert.deepStrictEqual(d.jobs.upcoming.map((j) => j.client), ['Soon', 'Next', 'Late']);
  assert.deepStrictEqual(d.jobs.upcoming[0], { client: 'Soon', what: 'Tiles', start: '2026-12-15', price: 300 });
  assert.deepStrictEqual(d.jobs.list.map((j) => j.client), ['Late', 'Next', 'Soon', 'Past', 'Unpaid', 'Paid', 'NoDate']);
  assert.deepStrictEqual(d.jobs.list[0], { client: 'Late', what: '', status: 'Scheduled', start: '2026-12-30', end: '', price: 900, paid: false, phone: '050-1', address: 'Herzl 1' });
  assert.strictEqual(d.jobs.list[1].price, 0, 'a price that is not a number counts 0');
  assert.ok(!('phone' in d.jobs.list[1]));
  assert.strictEqual(d.jobs.list[5].paid, true);
  assert.deepStrictEqual(d.money.thisMonth, { in: 500, out: 120 });
  assert.deepStrictEqual(d.money.thisYear, { in: 1500, out: 120 });
  assert.strictEqual(d.money.last.length, 5);
  assert.deepStrictEqual(d.money.last[1], { type: 'expense', amount: 120, what: 'Pipes', category: 'Materials', date: '2026-12-03' });
  assert.deepStrictEqual(d.crew, ['Moshe', 'Rina']);
  assert.deepStrictEqual(d.coinwell, { incomeThisYear: 2000, expensesThisYear: 300, waitingForPayment: [{ who: 'Dana', amount: 1200, due: '2026-12-20' }] });
});

test('toolden_data and skillwick_progress without data say so; bookkeeping alone still counts', async () => {
  const none = { found: false, note: 'No data found yet. Open Toolden once and try again.' };
  await clean({ 'tl:tobbin:inbox': [], 'tl:u:x:notes': [] });
  assert.deepStrictEqual(await call([['toolden_data', {}], ['skillwick_progress', {}]]), [none, none]);
  await clean({ 'coinwell:recv': [{ who: 'Z', amount: 5, due: '2027-01-01' }], 'tl:u:bad:jobs': '{not json' });
  const [d] = await call([['toolden_data', {}]]);
  assert.strictEqual(d.found, true);
  assert.strictEqual(d.jobs.total, 0);
  assert.deepStrictEqual(d.coinwell.waitingForPayment, [{ who: 'Z', amount: 5, due: '2027-01-01' }]);
});

test('skillwick_progress gives steps, quizzes and the stored records', async () => {
  const tests = { plumbing: { best: 9, total: 10, pass: true, date: '2026-12-01' } };
  const safe = { date: '2026-12-15', ok: { 0: true }, log: ['2026-12-14'] };
  await clean({
    'skillwick:progress': { steps: { 'plumbing/pex/0': true, 'plumbing/pex/1': true }, quiz: { 'plumbing/pex': 4 } },
    'skillwick:tests': tests, 'skillwick:wordsBest': 7, 'skillwick:certName': JSON.stringify('Avi Cohen'), 'skillwick:safe': safe,
    'skillwick:lang': '"he"', 'skillwick:last': 'not json',
  });
  const [p] = await call([['skillwick_progress', {}]]);
  assert.deepStrictEqual(p, { found: true, stepsDone: 2, quizzes: { 'plumbing/pex': 4 }, tests, wordsBest: 7, certName: 'Avi Cohen', safe });
  await clean({ 'skillwick:lang': 'en' });
  assert.deepStrictEqual(await call([['skillwick_progress', {}]]), [{ found: true, stepsDone: 0, quizzes: {} }]);
});

test('open_app opens the sibling page by bare file name', async () => {
  await clean();
  await page.evaluate(() => { window.__opened = []; window.open = (f, t) => { window.__opened.push([f, t]); return {}; }; });
  const got = await call([['open_app', { app: 'skillwick' }], ['open_app', { app: 'toolden' }], ['open_app', { app: 42 }]]);
  assert.deepStrictEqual(got, [{ opened: true, file: 'skillwick.html' }, { opened: true, file: 'toolden.html' }, { opened: true, file: 'toolden.html' }]);
  assert.deepStrictEqual(await page.evaluate(() => window.__opened), [['skillwick.html', '_blank'], ['toolden.html', '_blank'], ['toolden.html', '_blank']]);
  assert.deepStrictEqual(await notes(page), ['Opening Skillwick', 'Opening Toolden', 'Opening Toolden']);
});

test('a window the browser holds back: the chat offers a button that opens the page on the user\'s tap', async () => {
  await clean();
  // The browser's popup rule: a new window only in answer to a tap. The answer came after Enter, not a tap.
  await page.evaluate(() => {
    let tap = false;
    window.__opened = [];
    document.addEventListener('click', () => { tap = true; setTimeout(() => { tap = false; }, 0); }, true);
    window.open = (f, t) => { if (!tap) return null; window.__opened.push([f, t]); return {}; };
  });
  const [r] = await call([['open_app', { app: 'toolden' }]]);
  assert.deepStrictEqual(r, { opened: false, file: 'toolden.html', note: 'The browser blocked the new window. A button in the chat opens it when the user taps it.' });
  assert.deepStrictEqual(await notes(page), ['The browser held back the new window. Open Toolden']);
  assert.deepStrictEqual(await page.evaluate(() => window.__opened), []);
  await page.getByRole('button', { name: 'Open Toolden' }).click();
  assert.deepStrictEqual(await page.evaluate(() => window.__opened), [['toolden.html', '_blank']]);
});

test('commands for Toolden: exact records, the note, and the queue keeps the last 40', async () => {
  await clean({ 'tl:tobbin:inbox': '{broken' });
  const sent = 'Shows in Toolden right away if it is open, or the next time it opens.';
  const [j, m0, e] = await call([
    ['toolden_add_job', { client: ' Dana ', description: 'Boiler', startDate: '2026-12-16', amount: 1500, phone: '050', address: 'Haifa', status: 'Scheduled', extra: 'x' }],
    ['toolden_add_money', { type: 'income', amount: 0 }],
    ['toolden_add_money', { type: 'expense', amount: 80, description: 'Fuel', category: 'Travel', date: '2026-12-14' }],
  ]);
  for (const r of [j, m0, e]) { assert.strictEqual(r.sent, true); assert.strictEqual(r.note, sent); }
  const q = await queue();
  assert.deepStrictEqual(q.map((c) => { const { id, ...rest } = c; assert.match(id, /^m[0-9a-z]+$/); return rest; }), [
    { type: 'job', client: 'Dana', description: 'Boiler', startDate: '2026-12-16', phone: '050', address: 'Haifa', amount: 1500, status: 'Scheduled' },
    { type: 'income', amount: 0 },
    { type: 'expense', amount: 80, description: 'Fuel', category: 'Travel', date: '2026-12-14' },
  ]);
  assert.strictEqual(new Set(q.map((c) => c.id)).size, 3);
  assert.deepStrictEqual(await notes(page), ['🐻 Sent to Toolden: Dana · ₪1500', '🐻 Sent to Toolden: +₪0', '🐻 Sent to Toolden: −₪80 · Fuel']);

  await clean();
  const many = [];
  for (let i = 1; i <= 41; i++) many.push(['toolden_add_job', { client: 'Client ' + i }]);
  await call(many);
  const q2 = await queue();
  assert.strictEqual(q2.length, 40);
  assert.strictEqual(q2[0].client, 'Client 2');
  assert.strictEqual(q2[39].client, 'Client 41');
});

test('bad tool input gets a clear error result and never reaches the queue', async () => {
  await clean();
  const huge = 'z'.repeat(100000);
  const cases = [
    ['toolden_add_job', {}, 'client is required'],
    ['toolden_add_job', { client: '   ' }, 'client is required'],
    ['toolden_add_job', { client: 7 }, 'client is required'],
    ['toolden_add_job', 'Dana', 'input must be an object'],
    ['toolden_add_job', { client: 'D', amount: '500' }, 'amount must be a number'],
    ['toolden_add_job', { client: 'D', amount: -5 }, 'amount must be 0 or more'],
    ['toolden_add_job', { client: 'D', status: 'Later' }, 'status must be one of Quoted, Scheduled, InProgress, Done'],
    ['toolden_add_job', { client: 'D', startDate: 'tomorrow' }, 'startDate must be YYYY-MM-DD'],
    ['toolden_add_job', { client: 'D', phone: { n: 1 } }, 'phone must be text'],
    ['toolden_add_money', { amount: 5 }, 'type must be income or expense'],
    ['toolden_add_money', { type: 'gift', amount: 5 }, 'type must be income or expense'],
    ['toolden_add_money', { type: 'income' }, 'amount is required'],
    ['toolden_add_money', { type: 'expense', amount: null }, 'amount is required'],
    ['toolden_add_money', { type: 'expense', amount: 5, date: '14/12/2026' }, 'date must be YYYY-MM-DD'],
    ['remember', {}, 'fact is required'],
    ['remember', [1, 2], 'input must be an object'],
    ['add_task', { text: 'x', due: 5 }, 'due must be text'],
    ['complete_task', { id: 3 }, 'id is required'],
    ['launch_rockets', {}, 'unknown tool'],
  ];
  const got = await call(cases.map(([n, i]) => [n, i]));
  assert.deepStrictEqual(got, cases.map(([, , e]) => ({ error: e })));
  assert.strictEqual(await queue(), null);
  assert.deepStrictEqual(await stored(page, 'tasks'), []);
  // Huge texts are cut to what Toolden keeps, not refused.
  const [ok] = await call([['toolden_add_job', { client: huge, description: huge, address: huge }], ['remember', { fact: huge }]]);
  const c = (await queue())[0];
  assert.deepStrictEqual([c.client.length, c.description.length, c.address.length], [80, 300, 120]);
  assert.strictEqual(ok.sent, true);
  assert.strictEqual((await stored(page, 'notes'))[0].text.length, 400);
});

test('a full storage makes sending fail with "Could not save"', async () => {
  await clean();
  await page.evaluate(() => {
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) { if (k === 'tl:tobbin:inbox') throw new DOMException('full', 'QuotaExceededError'); return set.call(this, k, v); };
  });
  assert.deepStrictEqual(await call([['toolden_add_money', { type: 'income', amount: 5 }]]), [{ error: 'Could not save' }]);
  assert.deepStrictEqual(await notes(page), []);
});
