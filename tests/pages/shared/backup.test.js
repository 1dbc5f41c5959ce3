// Family backup: one file made in one app restores every app's data in another,
// and a hostile or broken file changes nothing it must not.
const test = require('node:test');
const assert = require('node:assert');
const { launch, answerDialogs } = require('../../support/browser');
const { pauseClock } = require('../../support/clock');
const { sharedLayerFolder } = require('../../support/fixture');
const S = require('../../support/shared-layer');

// 01:30 in Jerusalem is still the previous day in UTC: the file name must use the UTC date.
const NOW = '2026-03-10T01:30:00+02:00';

let b, folder;
test.before(async () => {
  folder = sharedLayerFolder();
  b = await launch();
  await pauseClock(b.context, NOW);
});
test.after(async () => { await b.close(); folder.remove(); });

// A small real JPEG made by the page itself, so the file store holds what photos look like.
async function photo(page) {
  return page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 40; c.height = 30;
    const g = c.getContext('2d');
    g.fillStyle = '#c33'; g.fillRect(0, 0, 40, 30);
    const blob = await new Promise((r) => c.toBlob(r, 'image/png'));
    return HBF.shrink(new File([blob], 'p.png', { type: 'image/png' }), 20, 0.8);
  });
}

test('a backup made in Toolden restores every allowed key and file in Skillwick', async () => {
  const a = await b.open(folder.url('toolden.html'));
  await S.clearStorage(a);
  await a.reload();
  const jpeg = await photo(a);
  await S.seed(a, {
    'tl:jobs': JSON.stringify([{ id: 'j1', client: 'דנה כהן', note: 'Крыша 🔧 "quoted"\n' }]),
    'coinwell:income': '[{"amount":1250.5}]',
    'skillwick:progress': '{"done":["paint-1"]}',
    'helperbot:Max': '{"seen":true}',
    'hbacc': '{"size":115,"easy":false,"light":false}',
    'tb:key': 'sk-secret',
    'tb:lang': '"he"',
    'other': 'not ours',
    'tlx': 'no colon, not Toolden',
  }, {
    'tl-pic-1': jpeg,
    'tl-sig-j1-1700000000000': 'data:image/png;base64,iVBORw0KGgo=',
    'cw-rcpt-e1': jpeg,
  });
  const before = await S.readStorage(a);
  const filesBefore = await S.readFiles(a);

  const { name, json } = await S.saveBackup(a);
  assert.strictEqual(name, 'tovrin-apps-backup-2026-03-09.json');
  assert.strictEqual(json.tovrinBackup, 1);
  assert.strictEqual(json.at, new Date(NOW).toISOString());
  assert.strictEqual(json.from, 'toolden');
  assert.deepStrictEqual(json.apps, { toolden: true, coinwell: true, skillwick: true });
  const expected = Object.fromEntries(Object.entries(before).filter(([k]) => S.inBackup(k)));
  // the easy-view record notes when the backup was made, and the file carries that note
  expected.hbacc = JSON.stringify({ ...JSON.parse(before.hbacc), backupAt: json.at });
  assert.deepStrictEqual(json.ls, expected);
  assert.ok(!Object.keys(json.ls).some((k) => k.startsWith('tb:')), 'no AI-helper key leaves the device');
  assert.ok(!('other' in json.ls) && !('tlx' in json.ls));
  assert.deepStrictEqual(json.files, filesBefore);
  assert.deepStrictEqual(await S.panelMessage(a), { text: 'Backup saved. 3 photos included.', error: false });

  // The other device: different AI-helper key, a bookkeeping key the backup lacks, changed jobs, no files.
  await S.clearStorage(a);
  await a.close();
  const s = await b.open(folder.url('skillwick.html'));
  await S.seed(s, { 'tb:key': 'sk-other-device', 'coinwell:extra': 'keep me', 'tl:jobs': '[]' });
  const dialogs = answerDialogs(s);
  const reloaded = s.waitForEvent('load');
  await S.restoreFile(s, JSON.stringify(json));
  assert.deepStrictEqual(await S.panelMessage(s), { text: 'Restored. Reloading…', error: false });
  assert.deepStrictEqual(dialogs, [{ type: 'confirm', message: 'Restore this backup? It replaces the data on this device.' }]);

  const after = await S.readStorage(s);
  for (const [k, v] of Object.entries(json.ls)) assert.strictEqual(after[k], v, k);
  assert.strictEqual(after['tb:key'], 'sk-other-device');
  assert.strictEqual(after['coinwell:extra'], 'keep me');
  assert.ok(!('other' in after));
  const filesAfter = await S.readFiles(s);
  assert.deepStrictEqual(Object.keys(filesAfter).sort(), Object.keys(filesBefore).sort());
  for (const k of Object.keys(filesBefore)) assert.ok(filesAfter[k] === filesBefore[k], `file ${k} byte for byte`);

  await b.context.clock.runFor(1000);
  await reloaded;
  assert.strictEqual(await s.evaluate(() => localStorage.getItem('tl:jobs')), json.ls['tl:jobs']);
  await s.close();
});

test('a device with only Toolden data marks the other apps as missing', async () => {
  const p = await b.open(folder.url('toolden.html'));
  await S.clearStorage(p);
  await p.reload();
  const keys = Object.keys(await S.readStorage(p));
  // A real page may write its own keys at start; the flags follow what is on the device.
  const has = (pre) => keys.some((k) => k.startsWith(pre));
  await S.seed(p, { 'tl:jobs': '[]' });
  const { json } = await S.saveBackup(p);
  assert.deepStrictEqual(json.apps, { toolden: true, coinwell: has('coinwell:'), skillwick: has('skillwick:') });
  assert.deepStrictEqual(json.files, {});
  assert.deepStrictEqual(await S.panelMessage(p), { text: 'Backup saved.', error: false });
  const chips = await p.locator('.hba-chip').allTextContents();
  assert.deepStrictEqual(chips, ['Toolden ✓', `Coinwell ${has('coinwell:') ? '✓' : '—'}`, `Skillwick ${has('skillwick:') ? '✓' : '—'}`]);
  if (!has('coinwell:') || !has('skillwick:')) {
    await p.getByText('An app with “—” has no data here yet, or was opened from a different place. Open it once from the same place, then save again.').waitFor();
  }
  await p.close();
});

const BASE = { 'tl:jobs': 'original jobs', 'coinwell:income': 'original income', 'tb:key': 'sk-secret' };
const NOT_OURS = 'This is not a Tovrin Apps backup file.';
const backup = (ls, extra = {}) => JSON.stringify({ tovrinBackup: 1, at: 'x', from: 'toolden', ls, files: {}, ...extra });

const HOSTILE = [
  { name: 'text that is not JSON', file: 'hello {', message: NOT_OURS },
  { name: 'a JSON list', file: '[1,2,3]', message: NOT_OURS },
  { name: 'another marker value', file: JSON.stringify({ tovrinBackup: 2, ls: { 'tl:jobs': 'x' } }), message: NOT_OURS },
  { name: 'the marker as text', file: JSON.stringify({ tovrinBackup: '1', ls: { 'tl:jobs': 'x' } }), message: NOT_OURS },
  { name: 'no ls', file: JSON.stringify({ tovrinBackup: 1, files: {} }), message: NOT_OURS },
  { name: 'ls that is text', file: JSON.stringify({ tovrinBackup: 1, ls: 'tl:jobs' }), message: NOT_OURS },
  { name: 'the marker only under __proto__', file: '{"__proto__":{"tovrinBackup":1,"ls":{"tl:jobs":"x"}}}', message: NOT_OURS },
  {
    name: 'prototype keys beside good ones',
    file: '{"tovrinBackup":1,"ls":{"__proto__":{"tl:evil":"p"},"constructor":{"prototype":{"polluted":"yes"}},"tl:jobs":"new jobs"},"files":{"__proto__":{"x":"y"}}}',
    message: 'Restored. Reloading…',
    writes: { 'tl:jobs': 'new jobs' },
  },
  {
    name: 'keys of other prefixes',
    file: backup({ 'tb:key': 'stolen', 'other': 'x', 'tlx': 'x', 'TL:jobs': 'x', 'tl:jobs': 'new jobs' }),
    message: 'Restored. Reloading…',
    writes: { 'tl:jobs': 'new jobs' },
  },
  {
    name: 'values that are not text',
    file: backup({ 'tl:a': 5, 'tl:b': { x: 1 }, 'tl:c': null, 'tl:d': ['x'], 'tl:e': true, 'coinwell:income': 'new income' }),
    message: 'Restored. Reloading…',
    writes: { 'coinwell:income': 'new income' },
  },
];

test('restoring a hostile or broken file writes only allowed text keys', async (t) => {
  const p = await b.open(folder.url('skillwick.html'));
  answerDialogs(p);
  for (const c of HOSTILE) {
    await t.test(c.name, async () => {
      await S.clearStorage(p);
      await p.reload();
      await S.seed(p, BASE);
      const before = await S.readStorage(p);
      const reloaded = c.writes ? p.waitForEvent('load') : null;
      await S.restoreFile(p, c.file);
      const msg = await S.panelMessage(p);
      assert.deepStrictEqual(msg, { text: c.message, error: !c.writes });
      assert.deepStrictEqual(await S.readStorage(p), { ...before, ...(c.writes || {}) });
      assert.deepStrictEqual(await p.evaluate(() => [({}).polluted, ({})['tl:evil'], ({}).x]), [undefined, undefined, undefined]);
      assert.deepStrictEqual(await S.readFiles(p), {});
      if (reloaded) { await b.context.clock.runFor(1000); await reloaded; }
    });
  }
  await p.close();
});

test('cancelling the question restores nothing', async () => {
  const p = await b.open(folder.url('toolden.html'));
  await S.clearStorage(p);
  await p.reload();
  await S.seed(p, BASE);
  const seen = answerDialogs(p, false);
  await S.restoreFile(p, backup({ 'tl:jobs': 'new' }));
  await S.until(() => seen.length === 1);
  assert.strictEqual(await p.evaluate(() => localStorage.getItem('tl:jobs')), 'original jobs');
  assert.strictEqual(await p.locator('.hba-msg').textContent(), '');
  await p.close();
});

test('a restore that does not fit in storage says so and keeps the old keys', async () => {
  const p = await b.open(folder.url('toolden.html'));
  answerDialogs(p);
  await S.clearStorage(p);
  await p.reload();
  await S.seed(p, { 'tl:jobs': 'original jobs, a little longer than the new ones', 'coinwell:income': 'original income' });
  // Fill the origin's storage to the brim.
  await p.evaluate(() => {
    let n = 0;
    for (const size of [1 << 20, 1 << 16, 1 << 12, 1 << 8, 16, 1]) {
      const chunk = 'x'.repeat(size);
      for (;;) { try { localStorage.setItem(`fill:${n++}`, chunk); } catch (e) { break; } }
    }
  });
  const before = await S.readStorage(p);
  await S.restoreFile(p, backup({ 'tl:jobs': 'new jobs', 'skillwick:progress': 'y'.repeat(300000), 'coinwell:income': 'new' }));
  assert.deepStrictEqual(await S.panelMessage(p), { text: 'Not enough space on this device to restore. Nothing was changed.', error: true });
  const after = await S.readStorage(p);
  assert.strictEqual(after['tl:jobs'], before['tl:jobs']);
  assert.strictEqual(after['coinwell:income'], before['coinwell:income']);
  assert.ok(!('skillwick:progress' in after));
  assert.strictEqual(Object.keys(after).length, Object.keys(before).length);
  await S.clearStorage(p);
  await p.close();
});

test('no page reported a script error', () => {
  assert.deepStrictEqual(b.errors, []);
});
