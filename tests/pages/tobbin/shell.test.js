// The page around the chat: tabs, task and memory lists, VAT calculator, ceiling meter, languages, speech.
const test = require('node:test');
const assert = require('node:assert');
const { launch, launchMocked } = require('./support/browser');
const { MockApi } = require('./support/mock-api');
const { noSpeech, interimRecognition } = require('./support/standins');
const { addStandins, standinLog, queueSpeech } = require('../../support/standins');
const { setKey, send } = require('./support/tb');

let b, mock, page;
test.before(async () => {
  b = await launchMocked((b) => addStandins(b.context, { speech: true, recognition: true }));
  ({ mock, page } = b);
});
test.after(() => b.close());
const texts = (sel) => page.$$eval(sel, (x) => x.map((e) => e.textContent));

test('tasks tab: add, tick, delete; open tasks first, then the first 10 done ones', async () => {
  await page.click('[data-tab=tasks]');
  assert.deepStrictEqual(await texts('#taskList li'), ['No tasks. Otlichno!']);
  assert.strictEqual(await page.textContent('#pane-tasks .note'), 'Tobbin can add tasks himself when you ask in the chat.');
  await page.fill('#taskIn', 'Fix <b>tap</b>');
  await page.click('#taskForm button');
  assert.deepStrictEqual(await texts('#taskList li .tx'), ['Fix <b>tap</b>']);
  await page.check('#taskList li input');
  let t = await page.evaluate(() => JSON.parse(localStorage.getItem('tb:tasks')));
  assert.strictEqual(t[0].done, true);
  assert.match(t[0].id, /^t[0-9a-z]+$/);
  await page.click('#taskList li .del');
  assert.deepStrictEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('tb:tasks'))), []);

  const list = [];
  for (let i = 1; i <= 12; i++) list.push({ id: 'd' + i, text: 'done ' + i, due: '', done: true, ts: 100 - i });
  list.splice(3, 0, { id: 'o1', text: 'open 1', due: 'Friday', done: false, ts: 50 });
  list.push({ id: 'o2', text: 'open 2', due: '', done: false, ts: 1 });
  await b.seed({ 'tb:tasks': list });
  await b.reload();
  await page.click('[data-tab=tasks]');
  assert.deepStrictEqual(await texts('#taskList li .tx'), ['open 1', 'open 2'].concat([1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((i) => 'done ' + i)));
  assert.deepStrictEqual(await texts('#taskList li .due'), ['Friday']);
});

test('memory tab: add and delete notes, oldest first', async () => {
  await page.click('[data-tab=mem]');
  assert.deepStrictEqual(await texts('#memList li'), ['Nothing yet. Tell me about you in the chat.']);
  for (const n of ['First fact', 'Second fact']) { await page.fill('#memIn', n); await page.press('#memIn', 'Enter'); }
  assert.deepStrictEqual(await texts('#memList li .tx'), ['First fact', 'Second fact']);
  await page.click('#memList li .del >> nth=0');
  assert.deepStrictEqual((await page.evaluate(() => JSON.parse(localStorage.getItem('tb:notes')))).map((n) => n.text), ['Second fact']);
});

test('VAT calculator: adding and taking out 18%', async () => {
  await page.click('[data-tab=tools]');
  const cases = [
    ['1000', '#vatPlus', ['Before VAT₪1,000', 'VAT₪180', 'Total₪1,180']],
    ['1180', '#vatMinus', ['Before VAT₪1,000', 'VAT₪180', 'Total₪1,180']],
    ['1,234.56', '#vatPlus', ['Before VAT₪1,235', 'VAT₪222', 'Total₪1,457']],
    ['100', '#vatMinus', ['Before VAT₪85', 'VAT₪15', 'Total₪100']],
    ['', '#vatPlus', []],
    ['0', '#vatMinus', []],
    ['abc', '#vatPlus', []],
  ];
  for (const [v, btn, want] of cases) {
    await page.fill('#vatIn', v);
    await page.click(btn);
    assert.deepStrictEqual(await texts('#vatOut .vrow'), want, v);
  }
});

test('ceiling meter: share, colours and the over-the-limit text', async () => {
  const green = 'rgb(47, 191, 143)', amber = 'rgb(242, 182, 50)', red = 'rgb(229, 72, 77)';
  const cases = [
    ['', '0%', green, '2026 limit: ₪122,833 a year.'],
    ['61416.5', '50%', green, 'Used 50%. ₪61,417 left.'],
    ['85983', null, green, 'Used 70%. ₪36,850 left.'],
    ['86000', null, amber, 'Used 70%. ₪36,833 left.'],
    ['110549', null, amber, 'Used 90%. ₪12,284 left.'],
    ['110550', null, red, 'Used 90%. ₪12,283 left.'],
    ['122833', '100%', red, 'Over the limit by ₪0. Talk to your accountant.'],
    ['200,000', '100%', red, 'Over the limit by ₪77,167. Talk to your accountant.'],
  ];
  for (const [v, width, colour, text] of cases) {
    await page.fill('#ceilIn', v);
    const got = await page.evaluate(() => {
      const bar = document.getElementById('ceilBar');
      return { width: bar.style.width, colour: getComputedStyle(bar).backgroundColor, text: document.getElementById('ceilText').textContent };
    });
    if (width) assert.strictEqual(got.width, width, v);
    assert.strictEqual(got.colour, colour, v);
    assert.strictEqual(got.text, text, v);
  }
});

test('apps card tells what Tobbin can see of the other apps', async () => {
  assert.strictEqual(await page.textContent('#appsStatus'), 'No data found yet. Open Toolden once and try again.');
  await b.seed({
    'tl:u:avi:jobs': [{ id: 'j1', client: 'A' }, { id: 'j2', client: 'B' }, { id: 'j3', client: 'S', demo: true }],
    'skillwick:progress': { steps: { 'a/b/0': true, 'a/b/1': true, 'a/b/2': true }, quiz: {} },
  });
  await page.click('[data-tab=chat]');
  await page.click('[data-tab=tools]');
  assert.strictEqual(await page.textContent('#appsStatus'), 'Tobbin sees: 2 jobs · 3 learning steps');
  await page.evaluate(() => { window.__opened = []; window.open = (f) => { window.__opened.push(f); return {}; }; });
  await page.click('#openSkillwick');
  await page.click('#openToolden');
  assert.deepStrictEqual(await page.evaluate(() => window.__opened), ['skillwick.html', 'toolden.html']);
});

test('counts take the plural form of their number, 0, 1, 2, 5 and 21, in each language; Russian sums group with spaces', async () => {
  const want = {
    en: ['Tobbin sees: 0 jobs · 0 learning steps', 'Tobbin sees: 1 job · 1 learning step', 'Tobbin sees: 2 jobs · 2 learning steps',
      'Tobbin sees: 5 jobs · 5 learning steps', 'Tobbin sees: 21 jobs · 21 learning steps'],
    ru: ['Тоббин видит: 0 заказов · 0 шагов обучения', 'Тоббин видит: 1 заказ · 1 шаг обучения', 'Тоббин видит: 2 заказа · 2 шага обучения',
      'Тоббин видит: 5 заказов · 5 шагов обучения', 'Тоббин видит: 21 заказ · 21 шаг обучения'],
    he: ['טובין רואה: 0 עבודות · 0 צעדי לימוד', 'טובין רואה: עבודה אחת · צעד לימוד אחד', 'טובין רואה: 2 עבודות · 2 צעדי לימוד',
      'טובין רואה: 5 עבודות · 5 צעדי לימוד', 'טובין רואה: 21 עבודות · 21 צעדי לימוד'],
  };
  const tasks = {
    en: ['You have 0 open tasks', 'You have 1 open task', 'You have 2 open tasks', 'You have 5 open tasks', 'You have 21 open tasks'],
    ru: ['У вас 0 открытых задач', 'У вас 1 открытая задача', 'У вас 2 открытые задачи', 'У вас 5 открытых задач', 'У вас 21 открытая задача'],
    he: ['יש לך 0 משימות פתוחות', 'יש לך משימה פתוחה אחת', 'יש לך 2 משימות פתוחות', 'יש לך 5 משימות פתוחות', 'יש לך 21 משימות פתוחות'],
  };
  for (const lang of ['en', 'ru', 'he']) {
    while (await page.evaluate(() => document.documentElement.lang) !== lang) await page.click('#langBtn');
    for (const [i, n] of [0, 1, 2, 5, 21].entries()) {
      const steps = {};
      for (let s = 0; s < n; s++) steps['a/b/' + s] = true;
      await b.seed({ 'tl:u:avi:jobs': Array.from({ length: n }, (_, j) => ({ id: 'j' + j, client: 'C' })), 'skillwick:progress': { steps, quiz: {} } });
      await page.click('[data-tab=chat]');
      await page.click('[data-tab=tools]');
      assert.strictEqual(await page.textContent('#appsStatus'), want[lang][i], `${lang} ${n}`);
      assert.strictEqual((await page.evaluate((k) => TBT.count('openTasks', k), n)).split(' 📋')[0], tasks[lang][i], `${lang} ${n} tasks`);
    }
  }
  while (await page.evaluate(() => document.documentElement.lang) !== 'ru') await page.click('#langBtn');
  await page.fill('#ceilIn', '');
  assert.strictEqual(await page.textContent('#ceilText'), 'Лимит 2026: 122\u00a0833 ₪ в год.');
  await page.fill('#ceilIn', '100000');
  assert.strictEqual(await page.textContent('#ceilText'), 'Использовано 81%. Осталось 22\u00a0833\u00a0₪.');
  while (await page.evaluate(() => document.documentElement.lang) !== 'en') await page.click('#langBtn');
  await b.wipe();
});

test('language button cycles English, Russian, Hebrew; Hebrew runs right to left', async () => {
  const view = () => page.evaluate(() => ({
    btn: document.getElementById('langBtn').textContent, dir: document.documentElement.dir,
    status: document.getElementById('status').textContent, tab: document.querySelector('[data-tab=tasks] span:last-child').textContent,
    ph: document.getElementById('input').placeholder, stored: localStorage.getItem('tb:lang'),
  }));
  assert.deepStrictEqual(await view(), { btn: 'EN', dir: 'ltr', status: 'Your personal helper', tab: 'Tasks', ph: 'Type or talk to Tobbin…', stored: null });
  await page.click('#langBtn');
  assert.deepStrictEqual(await view(), { btn: 'RU', dir: 'ltr', status: 'Ваш личный помощник', tab: 'Задачи', ph: 'Напишите или скажите Тоббину…', stored: 'ru' });
  await page.click('#langBtn');
  assert.deepStrictEqual(await view(), { btn: 'עב', dir: 'rtl', status: 'העוזר האישי שלך', tab: 'משימות', ph: 'כתבו או דברו עם טובין…', stored: 'he' });
  await b.reload();
  assert.strictEqual((await view()).dir, 'rtl');
  await page.click('#langBtn');
  assert.strictEqual((await view()).stored, 'en');
});

test('speech out: Read speaks the cleaned answer in the page language; read-aloud speaks each answer', async () => {
  await setKey(page, mock.key);
  mock.reset(MockApi.text('## **Plan**\n- one\n• two'));
  await send(page, 'plan');
  await page.click('.msg.bot .read');
  assert.deepStrictEqual((await standinLog(page)).spoken.map((s) => [s.text, s.lang]), [[' Plan\none\ntwo', 'en-US']]);
  await page.check('#optAloud');
  await page.click('#langBtn');
  mock.reset(MockApi.text('x'.repeat(3000)));
  await send(page, 'long');
  const last = (await standinLog(page)).spoken.at(-1);
  assert.strictEqual(last.text.length, 1900);
  assert.strictEqual(last.lang, 'ru-RU');
  await page.click('#langBtn'); await page.click('#langBtn');
});

test('dictation: browser recognition in the page language; each final text is appended with a space', async () => {
  await page.click('[data-tab=chat]');
  assert.ok(await page.isVisible('#micBtn'));
  await page.fill('#input', 'Call');
  await queueSpeech(page, 'Dana tomorrow');
  await page.click('#micBtn');
  await page.waitForFunction(() => document.getElementById('input').value === 'Call Dana tomorrow');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Your personal helper');
  assert.deepStrictEqual((await standinLog(page)).heard, [{ lang: 'en-US', continuous: false, interimResults: true, maxAlternatives: 1 }]);
});

test('dictation: partial text shows after what was typed, while the status says it listens', async () => {
  const p = await b.openPage(interimRecognition);
  await p.fill('#input', 'Buy');
  await p.click('#micBtn');
  assert.strictEqual(await p.textContent('#status'), 'Listening…');
  await p.evaluate(() => window.__recog.hear([['pi', false]]));
  assert.strictEqual(await p.inputValue('#input'), 'Buy pi');
  await p.evaluate(() => window.__recog.hear([['pipes', true], ['and gl', false]]));
  assert.strictEqual(await p.inputValue('#input'), 'Buy pipes and gl');
  await p.click('#micBtn');
  assert.strictEqual(await p.inputValue('#input'), 'Buy pipes');
  assert.strictEqual(await p.textContent('#status'), 'Your personal helper');
  await p.close();
});

test('a browser without speech shows no Read buttons and no mic; Hebrew browsers start in Hebrew', async () => {
  const other = await launch({ locale: 'he-IL' });
  const m2 = await new MockApi().start();
  await m2.attach(other.context);
  try {
    await other.open(noSpeech);
    const p = other.page;
    assert.strictEqual(await p.evaluate(() => document.documentElement.dir), 'rtl');
    assert.ok(await p.isHidden('#micBtn'));
    await setKey(p, m2.key);
    m2.reset(MockApi.text('שלום'));
    await send(p, 'hi');
    assert.deepStrictEqual(await p.$$eval('.msg.bot .acts button', (x) => x.map((e) => e.className)), ['copy']);
    assert.deepStrictEqual(other.errors, []);
  } finally { await other.close(); await m2.stop(); }
});

test('no script errors; the only other address asked for is the typeface sheet', () => {
  assert.deepStrictEqual(b.errors, []);
  assert.ok(b.outside.length > 0);
  assert.ok(b.outside.every((u) => u.startsWith('https://fonts.googleapis.com/css2?family=Rubik')), b.outside.join());
});
