// Toolden open in two windows: jobs and money entries of both are kept, each window follows the other while a
// form open in one keeps what was typed, an undo restores into what is stored now, invoice and document
// numbers are never given twice, income added in the Coinwell frames of both windows is all kept, and another
// window's unreadable list changes nothing.
const test = require('node:test');
const assert = require('node:assert');
const { openWindows, stored, until, handed } = require('../../support/two-windows');
const { refuseWrites } = require('../../support/storage');

let w;
test.before(async () => { w = await openWindows('toolden.html', { viewport: { width: 1200, height: 900 } }); });
test.after(async () => { await w.close(); });

const JOBS = 'tl:u:dana:jobs', MONEY = 'tl:u:dana:finances';
const job = (id, extra = {}) => Object.assign({ id, client: 'Client ' + id, business: 'general', jobType: 'daily', status: 'Scheduled', amount: 500, createdAt: '2026-03-01T08:00:00Z' }, extra);
function seed(jobs, finances = []) {
  return {
    'tl:mode': 'pro', 'tl:lang': '"en"',
    'tl:profile': { name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'general', label: 'General' }] },
    [JOBS]: jobs, [MONEY]: finances,
  };
}
const clients = async (p) => (await stored(p, JOBS)).map((j) => j.client).sort();
const shown = (p) => p.$$eval('#view-jobs .job', (els) => els.map((e) => e.getAttribute('data-id')).sort());
const ids = async (p, key = JOBS) => (await stored(p, key)).map((j) => j.id).sort();
const card = (p, id) => p.locator(`#view-jobs .job[data-id="${id}"]`);
async function newJob(p, client, { save = true } = {}) {
  await p.click('#addJob');
  await p.fill('#jf-client', client);
  if (save) await p.click('#jf-save');
}
// A locator's click does not bring its window to the front as the page's own actions do.
async function editJob(p, id, client) {
  await p.bringToFront();
  await card(p, id).getByRole('button', { name: 'Edit', exact: true }).click();
  await p.fill('#jf-client', client);
  await p.click('#jf-save');
}
async function deleteJob(p, id) {
  await p.bringToFront();
  await card(p, id).getByRole('button', { name: 'Edit', exact: true }).click();
  await p.click('#jf-delete'); await p.click('#jf-delete');
}
const hold = (p) => p.evaluate(() => window.addEventListener('storage', (e) => e.stopImmediatePropagation(), true));

test('jobs changed in two windows: every change kept, both windows show it, a form open in one keeps its draft', async () => {
  const [a, b] = await w.fresh(seed([job('d1'), job('e1'), job('e2'), job('e3'), job('e4')]));
  for (const p of [a, b]) await p.click('[data-view="jobs"]');
  // The user turns from A to B; the browser hands A's write to B a moment later, and a user is never quicker.
  const turn = () => handed(a, b, JOBS);
  // [case, moves, stored jobs after (by client)]
  const CASES = [
    ['add/add, with A\'s form open while B saves', async () => {
      await newJob(a, 'Avi', { save: false });
      await newJob(b, 'Bina');
      await until(async () => (await shown(a)).length === 6, 'A lists B\'s new job under its open form');
      assert.strictEqual(await a.inputValue('#jf-client'), 'Avi', 'the draft stays');
      await a.click('#jf-save');
    }, ['Avi', 'Bina', 'Client d1', 'Client e1', 'Client e2', 'Client e3', 'Client e4']],
    ['add/delete', async () => { await deleteJob(a, 'd1'); await turn(); await newJob(b, 'Carmel'); },
      ['Avi', 'Bina', 'Carmel', 'Client e1', 'Client e2', 'Client e3', 'Client e4']],
    ['edit/edit of different jobs', async () => { await editJob(a, 'e1', 'Edited by A'); await turn(); await editJob(b, 'e2', 'Edited by B'); },
      ['Avi', 'Bina', 'Carmel', 'Client e3', 'Client e4', 'Edited by A', 'Edited by B']],
    ['edit/edit of the same job: the later save wins', async () => { await editJob(a, 'e3', 'First'); await turn(); await editJob(b, 'e3', 'Later'); },
      ['Avi', 'Bina', 'Carmel', 'Client e4', 'Edited by A', 'Edited by B', 'Later']],
    ['delete/edit: the deleted job stays deleted', async () => {
      await card(b, 'e4').getByRole('button', { name: 'Edit', exact: true }).click();
      await deleteJob(a, 'e4');
      await turn();
      await b.fill('#jf-client', 'Too late');
      await b.click('#jf-save');
    }, ['Avi', 'Bina', 'Carmel', 'Edited by A', 'Edited by B', 'Later']],
    ['add/add without hearing each other', async () => {
      await hold(a); await hold(b);
      await newJob(a, 'Dov'); await turn(); await newJob(b, 'Ella');
    }, ['Avi', 'Bina', 'Carmel', 'Dov', 'Edited by A', 'Edited by B', 'Ella', 'Later']],
  ];
  for (const [name, moves, want] of CASES) {
    await moves();
    // A has B's last write a moment after B made it
    await until(async () => JSON.stringify(await clients(a)) === JSON.stringify(want), `${name}: stored`).catch(() => {});
    assert.deepStrictEqual(await clients(a), want, name);
    if (!name.includes('without hearing')) {
      const all = await ids(a);
      for (const p of [a, b]) await until(async () => JSON.stringify(await shown(p)) === JSON.stringify(all), `${name}: both windows show the jobs`);
    }
  }
  const want = await ids(a);
  for (const p of [a, b]) { await w.reload(p); await p.click('[data-view="jobs"]'); assert.deepStrictEqual(await shown(p), want, 'after a reload'); }
  assert.deepStrictEqual(w.errors, []);
});

test('a long list is written a moment after the tap: both windows\' saves kept, a reload at once keeps the save, a refused write says so and is written later', async () => {
  const long = Array.from({ length: 250 }, (_, i) => job('l' + i, { createdAt: new Date(Date.UTC(2026, 0, 1, 0, i)).toISOString() }));
  const [a, b] = await w.fresh(seed(long));
  for (const p of [a, b]) await p.click('[data-view="jobs"]');
  const has = (p, client) => until(async () => (await clients(p)).includes(client), `${client} stored`);
  await newJob(a, 'Long A');
  await has(a, 'Long A'); await handed(a, b, JOBS);
  await newJob(b, 'Long B');
  await has(b, 'Long B'); await handed(b, a, JOBS);
  await editJob(a, 'l249', 'Edited at once');
  await until(async () => { const c = await clients(a); return c.includes('Long A') && c.includes('Long B') && c.includes('Edited at once'); }, 'both windows\' saves stored');
  assert.strictEqual((await stored(a, JOBS)).length, 252);
  for (const p of [a, b]) await until(async () => (await p.locator('#view-jobs .job h3').allTextContents()).includes('Long B'), 'each window shows the other\'s job');

  // Leaving the page straight after a save does not lose it.
  await editJob(b, 'l248', 'Saved then reloaded');
  await w.reload(b);
  assert.ok((await clients(b)).includes('Saved then reloaded'));

  await refuseWrites(a, true);
  await newJob(a, 'Refused');
  await a.waitForFunction(() => /storage is full/.test(document.getElementById('toastMsg').textContent));
  assert.ok(!(await clients(a)).includes('Refused'), 'nothing claims it was stored');
  await refuseWrites(a, false);
  await newJob(a, 'After room');
  await until(async () => { const c = await clients(a); return c.includes('Refused') && c.includes('After room'); }, 'the refused job is written with the next save');
  assert.deepStrictEqual(w.errors, []);
});

test('an undo restores into what is stored now; invoice and document numbers are never given twice', async () => {
  const done = (id) => job(id, { status: 'Done', checkedOut: true, closedAt: '2026-03-09T10:00:00Z' });
  const fin = [{ id: 'f1', type: 'income', amount: 50, date: '2026-03-01', description: 'Tip', business: 'general' }];
  const [a, b] = await w.fresh(seed([done('i1'), done('i2'), done('i3'), done('i4'), job('q1'), job('q2')], fin));
  // A deletes an entry, B adds one, A undoes its delete: both entries are there
  await a.click('[data-view="finances"]');
  const del = a.locator('.receipt[data-id="f1"] .del');
  await del.click(); await del.click();
  await b.evaluate(() => { TL.state.finances.unshift({ id: 'fb', type: 'expense', amount: 20, date: '2026-03-02', description: 'Tape', business: 'general' }); return TL.saveFinances(); });
  await until(async () => (await a.locator('.receipt[data-id="fb"]').count()) === 1, 'A shows B\'s entry');
  await a.click('#toastUndo');
  assert.deepStrictEqual(await ids(a, MONEY), ['f1', 'fb']);
  await until(() => b.evaluate(() => TL.state.finances.length === 2), 'B took in the undo');

  // invoices one after the other in the two windows, then with neither hearing the other
  for (const p of [a, b]) await p.click('[data-view="jobs"]');
  const invoice = async (p, id) => { await card(p, id).locator('.invbtn').click(); await p.waitForSelector('#m-invoice'); await p.click('#m-invoice .repclose'); };
  await invoice(a, 'i1'); await invoice(b, 'i2');
  await hold(a); await hold(b);
  await invoice(a, 'i3'); await invoice(b, 'i4');
  // the stored jobs after the last save of each window
  const nums = (await stored(a, JOBS)).filter((j) => j.invoiceNumber).map((j) => [j.id, j.invoiceNumber]).sort();
  assert.deepStrictEqual(nums, [['i1', 1], ['i2', 2], ['i3', 3], ['i4', 4]]);
  assert.strictEqual(await stored(a, 'tl:u:dana:invnum'), 4);
  // quote numbers from the Paper tool, with neither hearing the other
  const quote = (p, id) => p.evaluate((i) => docOpen(i, 'quote').then(() => { docClose(); return TL.findJob(i).docNo.quote; }), id);
  assert.deepStrictEqual([await quote(a, 'q1'), await quote(b, 'q2')], [1, 2]);
  const q = (await stored(b, JOBS)).filter((j) => j.docNo).map((j) => [j.id, j.docNo.quote]).sort();
  assert.deepStrictEqual(q, [['q1', 1], ['q2', 2]]);
  for (const p of [a, b]) await w.reload(p);
  assert.deepStrictEqual(await a.evaluate(() => TL.state.jobs.map((j) => [j.id, j.invoiceNumber || 0, (j.docNo || {}).quote || 0])),
    await b.evaluate(() => TL.state.jobs.map((j) => [j.id, j.invoiceNumber || 0, (j.docNo || {}).quote || 0])));
});

test('another window\'s list that does not parse or is not a list of jobs changes nothing and is not written back', async () => {
  const [a, b] = await w.fresh(seed([job('k1'), job('k2')]));
  await a.click('[data-view="jobs"]');
  for (const bad of ['[{"id":', '{"id":"k1"}', '[1,2,3]', '"jobs"']) {
    await b.evaluate((v) => localStorage.setItem('tl:u:dana:jobs', v), bad);
    await until(() => a.evaluate((v) => localStorage.getItem('tl:u:dana:jobs') === v, bad), 'A has the value');
    await a.evaluate(() => new Promise((r) => setTimeout(r, 20)));
    assert.deepStrictEqual(await shown(a), ['k1', 'k2'], bad);
    assert.strictEqual(await a.evaluate(() => localStorage.getItem('tl:u:dana:jobs')), bad, 'not written back');
  }
  await newJob(a, 'After');
  assert.deepStrictEqual((await clients(a)), ['After', 'Client k1', 'Client k2']);
});

test('income added in the Coinwell frames of two Toolden windows is all kept', async () => {
  const [a, b] = await w.fresh({ ...seed([]), 'coinwell:profile': { name: 'Dana', lang: 'en', langSet: true } });
  const frames = [];
  for (const p of [a, b]) {
    await p.click('[data-view="coinwell"]');
    const f = p.frameLocator('#cwFrame');
    await f.locator('#cw-tabs [data-view="income"]').click();
    frames.push(f);
  }
  const add = async (f, amount, source) => { await f.locator('#in-amount').fill(String(amount)); await f.locator('#in-source').fill(source); await f.locator('#in-add').click(); };
  await add(frames[0], 300, 'From A');
  await add(frames[1], 400, 'From B');
  const sources = async () => (await stored(a, 'coinwell:income')).map((r) => r.source).sort();
  assert.deepStrictEqual(await sources(), ['From A', 'From B']);
  await until(async () => (await frames[0].locator('#cw-inc-list').textContent()).includes('From B'), 'A\'s frame shows B\'s income');
  for (const p of [a, b]) await w.reload(p);
  assert.deepStrictEqual(await sources(), ['From A', 'From B']);
});
