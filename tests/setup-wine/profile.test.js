'use strict';
// A profile folder whose name needs quoting and URL care: spaces, an
// apostrophe, a typographic apostrophe, a hash and a percent sign.

const { describe, test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { WineWorld, readCalls, waitFor, sleep, SETUP_EXE } = require('./support/wineenv');
const { waitDialog, press, assertNoDialog, reap, KEYS } = require('./support/dialogs');
const S = require('./support/setup');

describe('Setup.exe with an awkward profile folder', () => {
  let w;
  let pl;
  let setup;
  const profile = "C:\\users\\Dana O'Neil \u2019#1 50%";
  const dirWin = `${profile}\\Documents\\MyApps`;
  let dir;
  const vars = { USERPROFILE: profile };

  before(async () => {
    w = await WineWorld.create();
    pl = S.payload();
    setup = S.setupBytes();
    dir = w.unix(dirWin);
    w.installRecorder(S.CHROME);
  });
  afterEach(async () => {
    if (w) await reap(w);
  });
  after(async () => {
    if (w) await w.close();
  });

  let r;
  test('install with "Open Toolden now" runs through to the done dialog', async () => {
    r = await S.install(w, {
      choice: 101,
      open: true,
      start: (env) => w.startWithWinEnv(vars, w.win(SETUP_EXE), [], { env }),
    });
    S.assertDialog(r.last, S.TEXT.done(101));
  });

  test('the files land under USERPROFILE, not the shell Documents folder', () => {
    assert.deepEqual(S.list(dir), [...S.PAYLOAD_FILES, 'Uninstall.exe'].sort());
    for (const f of S.PAYLOAD_FILES) assert.ok(fs.readFileSync(path.join(dir, f)).equals(pl[f]), f);
    assert.deepEqual(S.list(path.join(w.userDir, 'Documents')), []);
  });

  test('the script doubles both kinds of apostrophe and escapes # and % in URLs', () => {
    const script = S.installScript(S.APPS, S.CHROME, dirWin);
    assert.ok(script.includes("Dana O''Neil \u2019\u2019#1 50%"));
    assert.ok(script.includes("file:///C:/users/Dana%20O''Neil%20\u2019\u2019%231%2050%25/Documents/MyApps/toolden.html"));
    assert.equal(r.psCalls.length, 1);
    assert.deepEqual(r.psCalls[0].argv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', script]);
    assert.deepEqual(r.psCalls[0].crtArgv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', script]);
  });

  test('the uninstall entry holds the paths unescaped', async () => {
    const total = S.PAYLOAD_FILES.reduce((n, f) => n + pl[f].length, 0) + setup.length;
    assert.deepEqual(S.entryValues(await w.uninstallEntry()), S.expectedEntry(dirWin, total));
  });

  test('the browser gets the file URL with spaces, # and % escaped', async () => {
    await waitFor(() => fs.existsSync(r.chromeLog), { timeout: 20000, what: 'the browser stand-in to be started' });
    await sleep(500);
    const calls = readCalls(r.chromeLog);
    assert.equal(calls.length, 1);
    assert.deepEqual(calls[0].argv.slice(1), ["--app=file:///C:/users/Dana%20O'Neil%20\u2019%231%2050%25/Documents/MyApps/toolden.html"]);
  });

  test('uninstall from that folder relocates and recycles', async () => {
    const ps = S.psEnv(w);
    const h = w.startWithWinEnv(vars, `${dirWin}\\Uninstall.exe`, [], { env: ps.env });
    const d = await waitDialog(w, { title: S.TEXT.confirm.title });
    await S.finish(h, 'Uninstall.exe in the app folder');
    await press(w, d, KEYS.first);
    const removed = await waitDialog(w, { title: S.TEXT.removed.title });
    await press(w, removed, KEYS.ok);
    await S.waitGone(d.pid, 'the temporary copy');
    await assertNoDialog(w);

    assert.deepEqual(S.list(dir), ['tobbin-inbox.js']);
    assert.deepEqual(S.list(w.trashFiles), S.RECYCLED.filter((f) => f !== 'INSTALL.vbs').sort());
    assert.equal((await w.uninstallEntry()).exists, false);
    const calls = readCalls(ps.log);
    assert.equal(calls.length, 1);
    assert.deepEqual(calls[0].argv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', S.REMOVAL_SCRIPT]);
  });
});
