// The user's API key: encrypted at rest, read back for each request, migrated from a plain value, shown only masked.
const test = require('node:test');
const assert = require('node:assert');
const { launchMocked } = require('./support/browser');
const { MockApi } = require('./support/mock-api');
const { setKey, send } = require('./support/tb');

let b, mock, page;
const logs = [];
test.before(async () => {
  b = await launchMocked((b) => b.page.on('console', (m) => logs.push(m.text())));
  ({ mock, page } = b);
});
test.after(() => b.close());

const everyStored = () => page.evaluate(() => Object.keys(localStorage).map((k) => k + '=' + localStorage.getItem(k)).join('\n'));
const keyView = () => page.evaluate(() => ({
  status: document.getElementById('keyStatus').textContent,
  placeholder: document.getElementById('keyIn').placeholder,
  remove: !document.getElementById('keyDel').hidden,
}));

test('no key: the card asks for one and shows the bare prefix', async () => {
  await page.click('[data-tab=tools]');
  assert.deepStrictEqual(await keyView(), { status: 'To chat with Tobbin, paste a Claude API key.', placeholder: 'sk-ant-...', remove: false });
});

test('a saved key is stored only as ciphertext and still works after a reload', async () => {
  await setKey(page, mock.key);
  const s = await b.store('tb:key');
  assert.match(s, /^tbk1\.[A-Za-z0-9+/=]+\.[A-Za-z0-9+/=]+$/);
  assert.ok(!(await everyStored()).includes('test-0000'), 'no part of the key in storage');
  await page.click('[data-tab=tools]');
  assert.deepStrictEqual(await keyView(), { status: '✅ AI is connected.', placeholder: 'sk-ant-…abcd', remove: true });
  const vault = await page.evaluate(() => new Promise((ok) => {
    const r = indexedDB.open('tobbin-vault');
    r.onsuccess = () => r.result.transaction('keys').objectStore('keys').get('aes').onsuccess = (e) => {
      const k = e.target.result; ok({ type: k.type, extractable: k.extractable, alg: k.algorithm.name });
    };
  }));
  assert.deepStrictEqual(vault, { type: 'secret', extractable: false, alg: 'AES-GCM' });
  await b.reload();
  mock.reset(MockApi.text('hi'));
  assert.strictEqual((await send(page, 'x')).text, 'hi');
  assert.deepStrictEqual(mock.problems, [], 'the request carried the right key');
  assert.ok(!logs.some((l) => l.includes(mock.key)), 'the key is never logged');
});

test('a key without the service prefix is refused and the old key stays', async () => {
  const before = await b.store('tb:key');
  await page.click('[data-tab=tools]');
  await page.fill('#keyIn', '  abc-123  ');
  await page.click('#keyForm button');
  assert.strictEqual(await page.textContent('#keyStatus'), 'That key does not work. Check it in the Tools tab.');
  assert.strictEqual(await b.store('tb:key'), before);
});

test('a plain key found in storage is sealed in place and keeps working', async () => {
  const plain = 'sk-ant-plain-9999-wxyz';
  await page.evaluate((k) => localStorage.setItem('tb:key', k), plain);
  await b.reload();
  await page.waitForFunction(() => localStorage.getItem('tb:key').startsWith('tbk1.'));
  await page.click('[data-tab=tools]');
  assert.strictEqual((await keyView()).placeholder, 'sk-ant-…wxyz');
  mock.reset(MockApi.text('ok'));
  mock.key = plain;
  await page.click('[data-tab=chat]');
  await send(page, 'x');
  assert.deepStrictEqual(mock.problems, []);
  mock.key = 'sk-ant-test-0000-abcd';
});

test('Remove key deletes it; chatting then asks for a key', async () => {
  await page.click('[data-tab=tools]');
  await page.click('#keyDel');
  assert.strictEqual(await b.store('tb:key'), null);
  assert.deepStrictEqual(await keyView(), { status: 'To chat with Tobbin, paste a Claude API key.', placeholder: 'sk-ant-...', remove: false });
  await page.click('[data-tab=chat]');
  mock.reset();
  await page.fill('#input', 'x');
  await page.press('#input', 'Enter');
  await page.waitForSelector('#msgs .sys', { state: 'attached' });
  assert.strictEqual(await page.textContent('#msgs .sys'), 'Tobbin needs an AI key to chat. Tools tab → 🔑.');
  assert.strictEqual(mock.requests.length, 0);
});

test('the key link opens the key page in a new window', async () => {
  const a = await page.$eval('#keyLink', (l) => ({ href: l.href, target: l.target, text: l.textContent }));
  assert.deepStrictEqual(a, { href: 'https://console.anthropic.com/settings/keys', target: '_blank', text: 'Where do I get a key?' });
});
