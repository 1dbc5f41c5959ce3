'use strict';
// Mode dispatch and the uninstall flow of the real Setup.exe under Wine.

const { describe, test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { WineWorld, readCalls, SETUP_EXE, UNINSTALL_KEY } = require('./support/wineenv');
const { waitDialog, press, assertNoDialog, reap, KEYS } = require('./support/dialogs');
const S = require('./support/setup');

function snapshot(dir) {
  return Object.fromEntries(S.list(dir).map((f) => [f, fs.readFileSync(path.join(dir, f)).toString('base64')]));
}

describe('Setup.exe uninstall flow', () => {
  let w;
  let setup;
  let dirWin;
  let dir;
  let tempCopy;
  const inbox = Buffer.from('/* Tobbin -> Toolden */\nwindow.__tobbin&&__tobbin([{"id":"c9"}]);\n');
  const vbs = Buffer.from('WScript.Echo "left by an old installer"\r\n');

  before(async () => {
    w = await WineWorld.create();
    setup = S.setupBytes();
    dirWin = `${w.profileWin}\\Documents\\MyApps`;
    dir = w.unix(dirWin);
    tempCopy = path.join(w.unix(w.tempWin), 'VaVarudidud-Uninstall.exe');
    w.installRecorder(S.CHROME);
    await S.install(w, { choice: 101 });
    fs.writeFileSync(path.join(dir, 'tobbin-inbox.js'), inbox);
    fs.writeFileSync(path.join(dir, 'INSTALL.vbs'), vbs);
    fs.writeFileSync(path.join(dir, 'notes.txt'), 'mine');
  });
  afterEach(async () => {
    if (w) await reap(w);
  });
  after(async () => {
    if (w) await w.close();
  });

  test('the first argument, then the file name, decide between install and uninstall', async (t) => {
    const elsewhere = path.join(w.root, 'downloads');
    for (const [sub, name] of [['a', 'Setup.exe'], ['b', 'uninstall.EXE'], ['c', 'Uninstall.exe']]) {
      fs.mkdirSync(path.join(elsewhere, sub), { recursive: true });
      fs.copyFileSync(SETUP_EXE, path.join(elsewhere, sub, name));
    }
    const setupExe = path.join(elsewhere, 'a', 'Setup.exe');
    const cases = [
      { exe: setupExe, args: ['/UNINSTALL'], mode: 'uninstall' },
      { exe: setupExe, args: ['-Uninstall'], mode: 'uninstall' },
      { exe: setupExe, args: ['/uninstall', 'extra'], mode: 'uninstall' },
      { exe: setupExe, args: ['extra', '/uninstall'], mode: 'install' },
      { exe: path.join(elsewhere, 'b', 'uninstall.EXE'), args: [], mode: 'uninstall' },
      { exe: path.join(elsewhere, 'c', 'Uninstall.exe'), args: ['/foo'], mode: 'uninstall' },
      // From the app folder itself: /uninstall2 must not relocate again.
      { exe: `${dirWin}\\Uninstall.exe`, args: ['/uninstall2'], mode: 'uninstall' },
    ];
    fs.rmSync(tempCopy, { force: true });
    const before = snapshot(dir);
    const ps = S.psEnv(w);
    for (const c of cases) {
      await t.test(`${path.win32.basename(c.exe)} ${c.args.join(' ')} -> ${c.mode}`, async () => {
        const h = w.start(c.exe, c.args, { env: ps.env });
        const d = await waitDialog(w);
        assert.equal(d.title, c.mode === 'install' ? S.TEXT.choice('Update').title : S.TEXT.confirm.title);
        assert.equal(d.pid, h.pid, 'the dialog comes from the started process, not a relocated copy');
        await press(w, d, KEYS.escape);
        await S.finish(h, 'Setup');
      });
    }
    assert.equal(fs.existsSync(tempCopy), false, 'no temporary copy was made');
    assert.deepEqual(snapshot(dir), before, 'app folder unchanged');
    assert.equal((await w.uninstallEntry()).exists, true);
    assert.deepEqual(readCalls(ps.log), [], 'PowerShell not run');
  });

  // Runs the app folder's uninstaller and returns the relocated copy's dialog.
  async function startFromAppFolder(exeWin, env) {
    const h = w.start(exeWin, [], { env });
    const d = await waitDialog(w, { title: S.TEXT.confirm.title });
    assert.notEqual(d.pid, h.pid, 'the confirm dialog comes from the temporary copy');
    await S.finish(h, 'Uninstall.exe in the app folder');
    assert.ok(fs.readFileSync(tempCopy).equals(setup), 'temporary copy is byte-identical to Setup.exe');
    return d;
  }

  test('Cancel in the temporary copy leaves files, entry and shortcuts alone', async (t) => {
    const before = snapshot(dir);
    const entry = await w.uninstallEntry();
    const cases = [
      // Another letter case of the app folder still counts as the app folder.
      { name: 'Esc', exe: `${dirWin}\\Uninstall.exe`.toUpperCase(), keys: KEYS.escape },
      { name: 'the Cancel link', exe: `${dirWin}\\Uninstall.exe`, keys: KEYS.second },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        fs.rmSync(tempCopy, { force: true });
        const ps = S.psEnv(w);
        const d = await startFromAppFolder(c.exe, ps.env);
        S.assertDialog(d, S.TEXT.confirm);
        await press(w, d, c.keys);
        await S.waitGone(d.pid, 'the temporary copy');
        await assertNoDialog(w);
        assert.deepEqual(snapshot(dir), before, 'app folder unchanged');
        assert.deepEqual(await w.uninstallEntry(), entry, 'entry unchanged');
        assert.deepEqual(readCalls(ps.log), [], 'PowerShell not run');
        assert.deepEqual(S.list(w.trashFiles), [], 'nothing recycled');
      });
    }
  });

  test('Remove from the app folder recycles the eight files, keeps the inbox, drops the entry', async () => {
    const before = snapshot(dir);
    fs.rmSync(tempCopy, { force: true });
    const ps = S.psEnv(w);
    const d = await startFromAppFolder(`${dirWin}\\Uninstall.exe`, ps.env);
    await press(w, d, KEYS.first);
    const removed = await waitDialog(w, { title: S.TEXT.removed.title });
    await press(w, removed, KEYS.ok);
    S.assertDialog(removed, S.TEXT.removed);
    await S.waitGone(d.pid, 'the temporary copy');
    await assertNoDialog(w);

    assert.deepEqual(S.list(dir), ['notes.txt', 'tobbin-inbox.js']);
    assert.ok(fs.readFileSync(path.join(dir, 'tobbin-inbox.js')).equals(inbox), 'inbox file unchanged');
    assert.deepEqual(S.list(w.trashFiles), [...S.RECYCLED].sort(), 'the listed files are in the Recycle Bin');
    for (const f of S.RECYCLED) {
      assert.equal(fs.readFileSync(path.join(w.trashFiles, f)).toString('base64'), before[f], `${f} recycled intact`);
    }
    assert.equal((await w.uninstallEntry()).exists, false, 'uninstall entry deleted');

    const calls = readCalls(ps.log);
    assert.equal(calls.length, 1, 'PowerShell runs once');
    assert.deepEqual(calls[0].argv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', S.REMOVAL_SCRIPT]);
    assert.deepEqual(calls[0].crtArgv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', S.REMOVAL_SCRIPT]);
  });

  test('with no files left, /uninstall still deletes the entry and says Removed', async () => {
    await w.check('wine', ['reg', 'add', `HKCU\\${UNINSTALL_KEY}`, '/v', 'DisplayName', '/d', 'Va Varudidud Toolden', '/f']);
    fs.rmSync(path.join(dir, 'notes.txt'));
    const trash = S.list(w.trashFiles);
    const ps = S.psEnv(w);
    const h = w.start(SETUP_EXE, ['/uninstall'], { env: ps.env });
    const d = await waitDialog(w, { title: S.TEXT.confirm.title });
    await press(w, d, KEYS.first);
    const r = await waitDialog(w, { title: S.TEXT.removed.title });
    await press(w, r, KEYS.ok);
    await S.finish(h, 'Setup /uninstall');
    assert.deepEqual(S.list(dir), ['tobbin-inbox.js']);
    assert.deepEqual(S.list(w.trashFiles), trash, 'nothing more recycled');
    assert.equal((await w.uninstallEntry()).exists, false);
    assert.equal(readCalls(ps.log).length, 1, 'the removal script still runs');
  });
});
