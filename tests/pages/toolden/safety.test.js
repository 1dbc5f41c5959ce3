// Bad input and bad storage: typed markup stays text, unreadable values are kept, a full storage loses nothing.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const PAYLOADS = [
  '<img src=x onerror="window.__pwned=1">',
  '<script>window.__pwned=2</script>',
  '"><svg onload="window.__pwned=3"> & {name} $1',
  "' onmouseover='window.__pwned=4' x='"
];
const profileSeed = (extra = {}) => Object.assign({ 'tl:mode': 'pro',
  'tl:profile': JSON.stringify({ name: 'Dana', niche: 'Plumbing', palette: 'navy', lines: [{ key: 'general', label: 'General' }] }) }, extra);

test('typed markup and script show literally everywhere and never run', async () => {
  const { page, ctx } = await app.open({ seed: { 'tl:mode': 'pro' } });
  const [p0, p1, p2, p3] = PAYLOADS;
  await L.createProfile(page, p0, p1);
  await page.click('#addJob');
  await page.click('#jf-more summary');
  const fields = { client: p2, phone: p3, address: p0, description: p1, startDate: '2026-03-10' };
  for (const k in fields) await page.fill('#jf-' + k, fields[k]);
  await page.fill('#jf-notes', p3);
  await page.click('#jf-save');
  const card = page.locator('.job').first();
  assert.strictEqual(await card.locator('h3').textContent(), p2);
  assert.strictEqual(await card.locator('.desc').textContent(), p1);
  assert.strictEqual(await card.locator('.notes').textContent(), p3);
  assert.match(await card.locator('.addr').textContent(), new RegExp(p0.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
  assert.strictEqual(await page.textContent('#badgeName'), p0);
  await page.click('[data-jv="board"]');
  assert.strictEqual(await page.locator('.bcard .client').textContent(), p2);
  await page.click('[data-jv="calendar"]');
  assert.strictEqual(await page.locator('.day[data-date="2026-03-10"] .cj').textContent(), p2);
  await page.click('#btnSettings');
  assert.strictEqual(await page.locator('.hey bdi').textContent(), p0);
  await page.click('#setDelete');
  assert.strictEqual(await page.locator('#m-delProfile h2').textContent(), `❌ Delete profile "${p0}" and ALL its data?`);
  await page.keyboard.press('Escape'); await page.keyboard.press('Escape');
  await page.evaluate(() => TL.switchProfile());
  await page.waitForSelector('#profileScreen:not([hidden])');
  assert.strictEqual(await page.locator('.pcname').textContent(), p0);
  assert.strictEqual(await page.locator('.pcniche bdi').textContent(), p1);
  await page.click('.pcard');
  await page.waitForSelector('#app:not([hidden])');
  assert.strictEqual(await L.toastText(page), `Welcome back, ${p0} 🛠️`);
  // a search for markup matches it as text
  await page.fill('#search', '<svg');
  await page.waitForFunction(() => document.getElementById('searchCount').textContent === '1 result');
  await page.mouse.move(300, 300);
  assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
  assert.strictEqual(await page.locator('#app img, #app script, [onerror], [onload], [onmouseover]').count(), 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('unreadable stored values: the page starts with defaults and keeps the value aside before any overwrite', async () => {
  const cases = [
    { name: 'jobs not JSON', key: 'tl:u:dana:jobs', raw: '[{"client":"Lost?"', shows: [] },
    { name: 'jobs not a list', key: 'tl:u:dana:jobs', raw: '{"client":"Obj"}', shows: [] },
    { name: 'list with junk and a record missing fields', key: 'tl:u:dana:jobs', raw: '[{"client":"Partial"},5,null,"x"]', shows: ['Partial'] }
  ];
  for (const c of cases) {
    const { page, ctx } = await app.open({ seed: profileSeed({ [c.key]: c.raw }) });
    assert.deepStrictEqual(await page.locator('.job h3').allTextContents(), c.shows, c.name);
    assert.match(await L.toastText(page), /could not be read/, c.name);
    if (c.shows.length) assert.strictEqual(await page.locator('.job .stsel').inputValue(), 'Quoted');
    assert.strictEqual(await page.evaluate((k) => localStorage.getItem(k), c.key), c.raw, c.name + ': untouched on start');
    await page.click('#addJob'); await page.fill('#jf-client', 'New one'); await page.click('#jf-save');
    const kept = await page.evaluate((k) => Object.keys(localStorage).filter((x) => x.startsWith(k + '~unreadable-')).map((x) => localStorage.getItem(x)), c.key);
    assert.deepStrictEqual(kept, [c.raw], c.name + ': kept aside');
    assert.strictEqual((await L.stored(page))['u:dana:jobs'][0].client, 'New one');
    await ctx.close();
  }
  // broken global keys
  const { page, ctx } = await app.open({ seed: { 'tl:lang': '"xx"', 'tl:textscale': '[', 'tl:profile': '{bad', 'tl:profiles': 'nope' } });
  assert.ok(await page.isVisible('#profileScreen'));
  assert.strictEqual(await page.getAttribute('html', 'lang'), 'en');
  await L.createProfile(page, 'Fresh');
  const keys = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes('~unreadable-')).map((k) => k.split('~')[0] + '=' + localStorage.getItem(k)).sort());
  assert.deepStrictEqual(keys, ['tl:profile={bad', 'tl:profiles=nope']);
  await ctx.close();
});

test('storage full: the save fails visibly, the change stays on screen, nothing stored is lost', async () => {
  const jobs = [{ id: 'j1', client: 'Stored', createdAt: '2026-03-01T00:00:00Z' }];
  const { page, ctx } = await app.open({ seed: profileSeed({ 'tl:u:dana:jobs': JSON.stringify(jobs) }) });
  await L.fillStorage(page);
  await page.click('#addJob'); await page.fill('#jf-client', 'x'.repeat(3000)); await page.click('#jf-save');
  const full = "Not saved: this browser\u2019s storage is full. Save a backup and delete old photos or chats.";
  await page.waitForFunction((t) => document.getElementById('toastMsg').textContent === t, full);
  assert.strictEqual(await page.locator('.job').count(), 2, 'in memory');
  assert.deepStrictEqual((await L.stored(page))['u:dana:jobs'].map((j) => j.client), ['Stored']);
  // room again: the next save that works, of another list, writes the jobs too
  await L.freeStorage(page);
  await page.click('[data-view="finances"]');
  await page.click('#moneyNew');
  await page.fill('#mf-amount', '120'); await page.click('#mf-save');
  await page.waitForFunction(() => (JSON.parse(localStorage.getItem('tl:u:dana:jobs')) || []).length === 2);
  assert.strictEqual((await L.stored(page))['u:dana:finances'][0].amount, 120);
  await ctx.close();
});

test('a list that no longer fits takes the room of the older auto-backups, never the newest', async () => {
  const jobs = bigJobs(800, 's');
  const snap = (at) => ({ at, jobs, finances: [], portfolio: [], notes: [], crew: [] });
  const { page, ctx } = await app.open({ seed: profileSeed({ 'tl:u:dana:jobs': JSON.stringify(jobs),
    'tl:u:dana:snapshots': JSON.stringify([snap('2026-03-10T09:00:00Z'), snap('2026-03-09T09:00:00Z'), snap('2026-03-08T09:00:00Z')]) }) });
  await L.fillStorage(page);
  await page.click('#addJob'); await page.fill('#jf-client', 'Fits now'); await page.click('#jf-save');
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('tl:u:dana:jobs')).length === 801);
  const s = await L.stored(page);
  assert.strictEqual(s['u:dana:jobs'][0].client, 'Fits now');
  assert.deepStrictEqual(s['u:dana:snapshots'].map((x) => x.at), ['2026-03-10T09:00:00Z']);
  assert.notStrictEqual(await L.toastText(page), '⚠️ Save hiccup — your last change may need redoing.');
  await ctx.close();
});

function bigJobs(n, tag) {
  const a = [];
  for (let i = 0; i < n; i++) a.push({ id: tag + i, client: tag + ' client ' + i, createdAt: '2026-01-01T00:00:00Z', notes: 'n'.repeat(300) });
  return a;
}

test('moving old global lists with a full storage keeps them and says so; a later start moves them', async () => {
  const { page, ctx } = await app.open();
  await page.evaluate((jobs) => {
    localStorage.setItem('tl:jobs', JSON.stringify(jobs));
    localStorage.setItem('tl:portfolio', JSON.stringify([{ id: 'p1', title: 'Old piece' }]));
    localStorage.setItem('tl:profile', JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'general', label: 'General' }] }));
  }, bigJobs(2500, 'legacy'));
  await L.fillStorage(page);
  await page.reload(); await L.ready(page);
  await page.waitForFunction(() => /Could not move/.test(document.getElementById('toastMsg').textContent));
  let s = await page.evaluate(() => [localStorage.getItem('tl:jobs') !== null, localStorage.getItem('tl:portfolio') !== null,
    Object.keys(localStorage).filter((k) => k.startsWith('tl:u:dana:'))]);
  assert.deepStrictEqual(s, [true, true, []]);
  await page.click('[data-view="jobs"]');
  // the cards past the first screen come just after it
  await page.waitForFunction(() => document.querySelectorAll('.job').length >= 60);
  assert.strictEqual(await page.locator('.job').count(), 60, 'old jobs still shown');
  await L.freeStorage(page);
  await page.reload(); await L.ready(page);
  s = await L.stored(page);
  assert.strictEqual(s.jobs, undefined); assert.strictEqual(s.portfolio, undefined);
  assert.strictEqual(s['u:dana:jobs'].length, 2500);
  assert.strictEqual(s['u:dana:portfolio'][0].title, 'Old piece');
  await ctx.close();
});

test('renaming with a full storage changes nothing and says so', async () => {
  const { page, ctx } = await app.open({ seed: profileSeed({ 'tl:u:dana:jobs': JSON.stringify(bigJobs(2500, 'r')), 'tl:u:dana:vatrate': '17',
    'tl:profiles': JSON.stringify([{ name: 'Dana', niche: 'Plumbing', palette: 'navy', lines: [{ key: 'general', label: 'General' }] }]) }) });
  await L.fillStorage(page);
  const before = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('tl:')).sort());
  await page.click('#badge');
  await page.fill('#epName', 'Dana Renamed');
  await page.click('#epSave');
  await page.waitForFunction(() => /Could not rename/.test(document.getElementById('toastMsg').textContent));
  assert.strictEqual(await L.toastText(page), '⚠️ Could not rename — storage is full. Nothing was changed.');
  const afterKeys = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('tl:')).sort());
  assert.deepStrictEqual(afterKeys, before);
  const s = await L.stored(page);
  assert.strictEqual(s.profile.name, 'Dana');
  assert.strictEqual(s['u:dana:jobs'].length, 2500);
  assert.strictEqual(await page.textContent('#badgeName'), 'Dana');
  assert.ok(await page.isVisible('#epSave'), 'dialog stays open');
  await ctx.close();
});

test('a host storage object is used as it is, and localStorage stays untouched', async () => {
  const init = () => {
    const m = new Map();
    window.__calls = [];
    window.storage = {
      get: async (k, sh) => { window.__calls.push(['get', k, sh]); if (!m.has(k)) throw new Error('absent'); return { key: k, value: m.get(k) }; },
      set: async (k, v, sh) => { window.__calls.push(['set', k, sh]); m.set(k, v); return { key: k, value: v }; },
      delete: async (k, sh) => { window.__calls.push(['delete', k, sh]); m.delete(k); return { key: k, deleted: true }; },
      list: async (p, sh) => { window.__calls.push(['list', p, sh]); return { keys: [...m.keys()].filter((k) => k.startsWith(p || '')) }; },
      dump: () => Object.fromEntries(m)
    };
  };
  const { page, ctx } = await app.open({ init });
  await L.createProfile(page, 'Hosted');
  await page.click('#addJob'); await page.fill('#jf-client', 'Via host'); await page.click('#jf-save');
  const r = await page.evaluate(() => ({ same: typeof window.storage.dump === 'function', dump: window.storage.dump(),
    ls: Object.keys(localStorage).filter((k) => k.startsWith('tl:') && k !== 'tl:mode'), shared: [...new Set(window.__calls.map((c) => c[2]))] }));
  assert.ok(r.same);
  assert.deepStrictEqual(r.ls, []);
  assert.strictEqual(JSON.parse(r.dump['u:hosted:jobs'])[0].client, 'Via host');
  assert.strictEqual(JSON.parse(r.dump.profile).name, 'Hosted');
  assert.deepStrictEqual(r.shared, [false]);
  await ctx.close();
});

test('typed markup stays text in Home, Money, the expense dialog, Crew, Portfolio and Notes', async () => {
  const [p0, p1, p2, p3] = PAYLOADS;
  const lines = [{ key: 'general', label: 'General' }, { key: 'x', label: p3 }];
  const jobs = [{ id: 'j1', client: p0, description: p1, address: p2, phone: p3, status: 'Done', jobType: 'daily', amount: 500, startDate: '2026-03-10', createdAt: '2026-03-09T08:00:00Z', business: 'x', photo: p1 }];
  const fin = [{ id: 'f1', type: 'expense', amount: 20, category: p2, jobId: 'j1', date: '2026-03-09', business: 'x', description: p1 + ' — ' + p0 },
    { id: 'f2', type: 'income', amount: 30, date: '2026-03-08', business: 'x', description: 'Checkout — ' + p3 }];
  const crew = [{ id: 'c1', type: 'worker', name: p0, role: p1, phone: p2, notes: p3, avatar: p1, rate: 100 }];
  const seed = { 'tl:mode': 'pro', 'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines }),
    'tl:u:dana:jobs': JSON.stringify(jobs), 'tl:u:dana:finances': JSON.stringify(fin), 'tl:u:dana:crew': JSON.stringify(crew),
    'tl:u:dana:portfolio': JSON.stringify([{ id: 'p1', business: 'x', title: p0, description: p1, tags: [p2], link: 'javascript:alert(1)', image: p3 }]),
    'tl:u:dana:notes': JSON.stringify([{ id: 'n1', text: p2, createdAt: '2026-03-01T10:00:00Z' }]),
    'tl:u:dana:favitems': JSON.stringify([{ category: 'Food', amount: 5, desc: p3 }]) };
  const { page, ctx } = await app.open({ seed, view: 'home' });
  assert.strictEqual(await page.locator('#todayRows .tjob').count(), 0, 'Done is not on today');
  assert.strictEqual(await page.locator('#recentClients .linkish bdi').textContent(), p0);
  assert.match(await page.locator('#activity').textContent(), new RegExp(p3.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
  await page.click('#recentClients .linkish');
  assert.strictEqual(await page.locator('#m-clientSummary h2').textContent(), p0);
  await page.keyboard.press('Escape');
  await page.click('[data-view="finances"]');
  assert.deepStrictEqual(await page.locator('.receipt[data-id="f1"] .rdesc, .receipt[data-id="f1"] .tag').allTextContents(), [p1 + ' — ' + p0, p2, '🎫' + p0]);
  assert.strictEqual(await page.locator('.receipt[data-id="f2"] .rdesc bdi').textContent(), p3);
  await page.click('.receipt[data-id="f1"] .edit');
  assert.strictEqual(await page.inputValue('#mf-desc'), p1 + ' — ' + p0);
  await page.click('[data-view="jobs"]');
  await page.click('.job .checkout');
  assert.strictEqual(await page.locator('#m-expense p bdi').first().textContent(), p0);
  assert.strictEqual(await page.locator('#xFavs bdi').textContent(), p3);
  await page.click('#xCats [data-cat="Workers"]');
  assert.strictEqual(await page.locator('#x-crew option').nth(1).textContent(), p0 + ' · ' + p1);
  await page.selectOption('#x-crew', 'c1');
  assert.strictEqual(await page.inputValue('#x-note'), p0 + ' — ' + p1);
  await page.click('#x-add');
  await page.click('#x-close');
  await page.waitForSelector('#m-portpop');
  assert.strictEqual(await page.inputValue('#pp-title'), p1);
  await page.click('#pp-save');
  await page.click('[data-view="crew"]');
  assert.deepStrictEqual(await page.locator('.crew[data-id="c1"] bdi').allTextContents(), [p0, p1, p2, p3]);
  await page.click('[data-view="portfolio"]');
  assert.deepStrictEqual(await page.locator('.piece[data-id="p1"] bdi').allTextContents(), [p0, p1, p2]);
  assert.strictEqual(await page.locator('.piece a').count(), 0, 'no script link');
  await page.click('[data-view="notes"]');
  assert.strictEqual(await page.locator('.note .ntext').textContent(), p2);
  await page.mouse.move(300, 300);
  assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
  assert.strictEqual(await page.locator('#app script, #modals script, [onerror], [onload], [onmouseover]').count(), 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});
