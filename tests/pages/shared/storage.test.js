// The one storage area all four pages share: a full storage during a save is said and loses nothing,
// the easy-view panel shows how full it is and when the last backup was saved, and above 80% each page's
// first screen says so.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('../../support/browser');
const { makeAppFolder, ROOT } = require('../../support/appfolder');
const { fixTime } = require('../../support/clock');
const { fillStorage, freeStorage, storageEstimate } = require('../../support/storage');
const { until } = require('../../support/shared-layer');

const NOW = '2026-03-15T09:30:00Z';
const FULL = 'Not saved: this browser\u2019s storage is full. Save a backup and delete old photos or chats.';
const MB = 1024 * 1024;

let b, folder;
test.before(async () => {
  folder = makeAppFolder();
  // Coinwell by itself, as the bookkeeping page also runs outside Toolden.
  fs.copyFileSync(path.join(ROOT, 'build/pages/coinwell.html'), path.join(folder.dir, 'coinwell.html'));
  folder.write('blank.html', '<!DOCTYPE html><title>blank</title>');
  b = await launch({ viewport: { width: 1000, height: 800 } });
  await fixTime(b.context, NOW);
});
test.after(async () => { await b.close(); folder.remove(); });

const READY = {
  'toolden.html': (p) => p.waitForFunction(() => document.documentElement.getAttribute('data-ready') === '1'),
  'coinwell.html': (p) => p.waitForSelector('html[data-cw-ready]'),
  'skillwick.html': (p) => p.waitForSelector('#levelCard'),
  'tobbin.html': (p) => p.waitForSelector('body.ready'),
};
// A fresh tab of the page over the given stored values (JSON unless a string), with an optional init script.
async function open(name, values = {}, init, arg) {
  const blank = await b.context.newPage();
  await blank.goto(folder.url('blank.html'));
  await blank.evaluate((v) => { localStorage.clear(); for (const k in v) localStorage.setItem(k, typeof v[k] === 'string' ? v[k] : JSON.stringify(v[k])); }, values);
  await blank.close();
  const page = await b.context.newPage();
  page.alerts = [];
  page.on('dialog', (d) => { page.alerts.push(d.message()); d.accept(); });
  if (init) await page.addInitScript(init, arg);
  await page.goto(folder.url(name));
  await READY[name](page);
  return page;
}
const read = (page, key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);
const noteText = (page) => page.locator('#hbs-note:not([hidden]) p').textContent();

// Each page: the first save meets a full storage; it says so and keeps the change on screen. Then room is made
// (old chats deleted elsewhere), a save of another list works, and both changes are stored and survive a reload.
const CASES = [
  {
    name: 'coinwell.html', values: { 'coinwell:profile': { name: 'Dana', lang: 'en', langSet: true } },
    async first(p) {
      await p.click('#cw-tabs [data-view="income"]');
      await p.fill('#in-amount', '450'); await p.fill('#in-source', 'Kept income'); await p.click('#in-add');
    },
    said: async (p) => { await until(() => p.alerts.length, 'an alert'); return p.alerts.splice(0); },
    shown: (p) => p.locator('#cw-inc-list').textContent(),
    async next(p) {
      await p.click('#cw-tabs [data-view="expenses"]');
      await p.fill('#ex-amount', '80'); await p.click('#ex-add');
    },
    async stored(p) {
      return [(await read(p, 'coinwell:income')).map((r) => r.source), (await read(p, 'coinwell:expenses')).map((r) => r.amount)];
    },
    want: [['Kept income'], [80]],
    async after(p) { await p.click('#cw-tabs [data-view="income"]'); },
    text: 'Kept income',
  },
  {
    name: 'skillwick.html', values: { 'skillwick:lang': '"en"' },
    async first(p) {
      await p.click('#app [data-act=trade][data-id=tiling]');
      await p.locator('#app .step').first().click();
    },
    said: async (p) => [await noteText(p)],
    shown: async (p) => String(await p.locator('#app .step.done').count()),
    async next(p) { await p.locator('#app [data-act=bringTog]').first().click(); },
    async stored(p) {
      return [Object.keys((await read(p, 'skillwick:progress')).steps), Object.keys((await read(p, 'skillwick:bring')).tiling)];
    },
    want: [['tiling/thinset/0'], ['0']],
    async after(p) { await p.click('#app [data-act=trade][data-id=tiling]'); },
    text: '1',
  },
  {
    name: 'tobbin.html', values: { 'tb:lang': 'en' },
    async first(p) {
      await p.click('[data-tab=tasks]');
      await p.fill('#taskIn', 'Kept task'); await p.press('#taskIn', 'Enter');
    },
    said: async (p) => [await noteText(p)],
    shown: (p) => p.locator('#taskList').textContent(),
    async next(p) {
      await p.click('[data-tab=mem]');
      await p.fill('#memIn', 'Likes tea'); await p.press('#memIn', 'Enter');
    },
    async stored(p) {
      return [(await read(p, 'tb:tasks')).map((t) => t.text), (await read(p, 'tb:notes')).map((n) => n.text)];
    },
    want: [['Kept task'], ['Likes tea']],
    async after(p) { await p.click('[data-tab=tasks]'); },
    text: 'Kept task',
  },
];

test('a full storage during a save: each page says so, keeps the change, and the next save that works writes it', async () => {
  for (const c of CASES) {
    const p = await open(c.name, c.values);
    await fillStorage(p);
    await c.first(p);
    assert.deepStrictEqual(await c.said(p), [FULL], c.name);
    assert.ok((await c.shown(p)).includes(c.text), c.name + ': still on screen');
    await freeStorage(p);
    await c.next(p);
    await p.waitForFunction(() => !document.querySelector('#hbs-note:not([hidden])'));
    let got = null;
    await until(async () => { try { got = await c.stored(p); } catch (e) { got = e.message; } return JSON.stringify(got) === JSON.stringify(c.want); }, c.name + ' stored')
      .catch(() => assert.deepStrictEqual(got, c.want, c.name));
    assert.deepStrictEqual(p.alerts, [], c.name + ': nothing more said');
    await p.reload();
    await READY[c.name](p);
    await c.after(p);
    assert.ok((await c.shown(p)).includes(c.text), c.name + ': kept after a reload');
    await p.close();
  }
  assert.deepStrictEqual(b.errors, []);
});

test('Coinwell read again by Toolden while a list is unsaved keeps the change and what Toolden added', async () => {
  const p = await open('coinwell.html', { 'coinwell:profile': { name: 'Dana', lang: 'en', langSet: true },
    'coinwell:income': [{ id: 'in-old', date: '2026-03-01', amount: 100, source: 'Old' }, { id: 'in-gone', date: '2026-03-02', amount: 5, source: 'Deleted' }] });
  await p.click('#cw-tabs [data-view="income"]');
  await fillStorage(p);
  // a longer entry in, a short one out: neither list fits any more
  await p.fill('#in-amount', '450'); await p.fill('#in-source', 'Typed here, on this device, by hand'); await p.click('#in-add');
  await until(() => p.alerts.length === 1, 'the first alert');
  await p.locator('#cw-inc-list [data-id="in-gone"] [data-act="del-income"]').click();
  await until(() => p.alerts.length === 2, 'the second alert');
  assert.deepStrictEqual(p.alerts.splice(0), [FULL, FULL]);
  // Toolden frees room, books a job into the stored list and asks the page to read it again.
  await freeStorage(p);
  await p.evaluate(() => {
    const list = JSON.parse(localStorage.getItem('coinwell:income'));
    list.unshift({ id: 'in-job', date: '2026-03-15', amount: 900, source: 'Job', src: 'td:j1' });
    localStorage.setItem('coinwell:income', JSON.stringify(list));
    loadState(); renderAll();
  });
  await p.waitForFunction(() => JSON.parse(localStorage.getItem('coinwell:income')).length === 3);
  assert.deepStrictEqual((await read(p, 'coinwell:income')).map((r) => r.source).sort(), ['Job', 'Old', 'Typed here, on this device, by hand']);
  assert.deepStrictEqual(p.alerts, []);
  await p.close();
});

test('the easy-view panel: how full the storage is, the last backup, and the browser asked once to keep the data', async () => {
  const p = await open('skillwick.html', { 'skillwick:lang': '"en"' }, storageEstimate, { usage: 900 * MB, quota: 1000 * MB });
  const panel = async () => {
    await p.click('#aaBtn');
    const d = p.getByRole('dialog');
    await d.locator('.hba-used').waitFor();
    return d;
  };
  let d = await panel();
  assert.deepStrictEqual(await d.locator('.hba-gauge p').allTextContents(),
    ['Storage used: 90%', 'App data: 0 of 5 MB · Photos and files: 900 MB', 'Last backup: not yet']);
  assert.strictEqual(await d.locator('.hba-bar i').evaluate((e) => e.style.width), '90%');
  const [download] = await Promise.all([p.waitForEvent('download'), d.getByRole('button', { name: 'Save backup' }).click()]);
  const file = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
  assert.strictEqual(JSON.parse(file.ls.hbacc).backupAt, new Date(NOW).toISOString(), 'the file carries its own time');
  assert.strictEqual(await d.locator('.hba-last').textContent(), 'Last backup: 15 March 2026 at 11:30');
  await d.getByRole('button', { name: 'Close' }).click();
  await p.click('#app [data-act=trade][data-id=tiling]');
  await p.locator('#app .step').first().click();
  await panel();
  assert.strictEqual(await p.evaluate(() => window.__persist), 1, 'asked once, whether from the panel or a save');
  await p.keyboard.press('Escape');
  // Hebrew, after a reload: the time is remembered
  await p.click('#langBtn');
  await p.reload(); await READY['skillwick.html'](p);
  d = await panel();
  assert.strictEqual(await d.locator('.hba-last').textContent(), 'גיבוי אחרון: 15 במרץ 2026 בשעה 11:30');
  assert.strictEqual(await d.locator('.hba-used').textContent(), 'נפח האחסון שבשימוש: 90%');
  await p.close();

  // The page's own data counts too, against what one storage area holds.
  const q = await open('skillwick.html', { 'skillwick:lang': '"en"' }, storageEstimate, { usage: 0, quota: 1000 * MB });
  await q.evaluate((n) => localStorage.setItem('fill:a', 'x'.repeat(n)), Math.round(5 * MB * 0.85));
  await q.click('#aaBtn');
  await q.getByRole('dialog').locator('.hba-used').waitFor();
  assert.strictEqual(await q.getByRole('dialog').locator('.hba-used').textContent(), 'Storage used: 85%');
  await q.close();
});

// [page, where the warning sits, has the panel button, language and its text]
const WARN = [
  ['toolden.html', 'body', true, 'en', '⚠️ This browser\u2019s storage is 85% full. Save a backup and delete old photos or chats, or new work may not be saved.'],
  ['coinwell.html', 'body', true, 'he', '⚠️ האחסון של הדפדפן הזה מלא ב-85%. שמרו גיבוי ומחקו תמונות או שיחות ישנות, אחרת עבודה חדשה עלולה לא להישמר.'],
  ['skillwick.html', 'body', true, 'ar', '⚠️ مساحة التخزين في هذا المتصفح ممتلئة بنسبة 85%. احفظ نسخة احتياطية واحذف الصور أو المحادثات القديمة، وإلا فقد لا يُحفظ العمل الجديد.'],
  ['tobbin.html', 'pane-chat', false, 'ru', '⚠️ Хранилище этого браузера заполнено на 85%. Сохраните резервную копию и удалите старые фото или чаты, иначе новая работа может не сохраниться.'],
];
const LANG = { 'toolden.html': (l) => ({ 'tl:lang': JSON.stringify(l) }), 'coinwell.html': (l) => ({ 'coinwell:profile': { name: 'Dana', lang: l } }),
  'skillwick.html': (l) => ({ 'skillwick:lang': JSON.stringify(l) }), 'tobbin.html': (l) => ({ 'tb:lang': l }) };

test('above 80% full, each page says so on its first screen; below, nothing shows', async () => {
  for (const [name, where, button, lang, text] of WARN) {
    const p = await open(name, LANG[name](lang), storageEstimate, { usage: 850 * MB, quota: 1000 * MB });
    const w = p.locator('#hbs-warn');
    await w.waitFor();
    assert.strictEqual(await w.locator('p').textContent(), text, name);
    assert.strictEqual(await w.evaluate((e) => e.parentElement.id || e.parentElement.tagName.toLowerCase()), where, name);
    assert.ok(await w.isVisible(), name);
    const open_ = w.locator('.hbs-open');
    assert.strictEqual(await open_.count(), button ? 1 : 0, name);
    if (button) {
      await open_.click();
      await p.getByRole('dialog').locator('.hba-used').waitFor();
      await p.keyboard.press('Escape');
    }
    await w.locator('.hbs-x').click();
    assert.ok(!(await w.isVisible()), name + ': closed');
    await p.close();
  }
  const calm = await open('skillwick.html', {}, storageEstimate, { usage: 500 * MB, quota: 1000 * MB });
  await calm.evaluate(() => HBS.check());
  assert.strictEqual(await calm.locator('#hbs-warn').count(), 0);
  await calm.close();
});

test('Coinwell inside Toolden leaves the warning to Toolden', async () => {
  const p = await open('toolden.html', { 'tl:lang': '"en"' }, storageEstimate, { usage: 850 * MB, quota: 1000 * MB });
  await p.locator('#hbs-warn').waitFor();
  await p.fill('#psName', 'Dana');
  await p.click('#psEnter');
  await p.click('#tabs [data-view="coinwell"]');
  await p.waitForFunction(() => {
    const f = document.getElementById('cwFrame');
    return f && f.contentDocument && f.contentDocument.documentElement.getAttribute('data-cw-ready') === '1';
  });
  const frame = p.frameLocator('#cwFrame');
  assert.deepStrictEqual(await frame.locator('body').evaluate(() => Promise.all([HBS.measure().then((m) => m.share), HBS.check()])), [0.85, null]);
  assert.strictEqual(await frame.locator('#hbs-warn').count(), 0);
  assert.strictEqual(await p.locator('#hbs-warn').count(), 1);
  await p.close();
  assert.deepStrictEqual(b.errors, []);
});
