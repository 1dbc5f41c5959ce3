'use strict';
// The install flow of the real Setup.exe under Wine, driven through its
// dialogs; effects are checked on disk, in the registry and in what the
// PowerShell and browser stand-ins received.

const { describe, test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { WineWorld, readCalls, waitFor, sleep, SETUP_EXE, UNINSTALL_KEY } = require('./support/wineenv');
const { answer, waitDialog, press, assertNoDialog, reap, KEYS } = require('./support/dialogs');
const S = require('./support/setup');

describe('Setup.exe install flow', () => {
  let w;
  let pl;
  let setup;
  let dirWin;
  let dir;
  const browsers = [];

  before(async () => {
    w = await WineWorld.create();
    pl = S.payload();
    setup = S.setupBytes();
    dirWin = `${w.profileWin}\\Documents\\MyApps`;
    dir = w.unix(dirWin);
  });
  afterEach(async () => {
    if (w) await reap(w);
  });
  after(async () => {
    if (w) await w.close();
  });

  function putBrowser(winPath) {
    browsers.push(w.installRecorder(winPath));
  }

  async function reset({ chrome = true } = {}) {
    fs.rmSync(dir, { recursive: true, force: true });
    for (const b of browsers.splice(0)) fs.rmSync(b, { recursive: true, force: true });
    await w.deleteUninstallEntry();
    if (chrome) putBrowser(S.CHROME);
  }

  function bytesOf(names) {
    return names.reduce((n, f) => n + pl[f].length, 0);
  }

  function assertPayloadFiles(names) {
    for (const f of names) assert.ok(fs.readFileSync(path.join(dir, f)).equals(pl[f]), `${f} matches the payload`);
  }

  function assertOneScript(calls, script) {
    assert.equal(calls.length, 1, 'PowerShell runs once');
    const [c] = calls;
    assert.match(c.argv[0], /powershell(\.exe)?$/i);
    // Both ways Windows programs split a command line must see the script whole.
    assert.deepEqual(c.argv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', script]);
    assert.deepEqual(c.crtArgv.slice(1), ['-NoProfile', '-NonInteractive', '-Command', script]);
  }

  test('nothing changes when the choice is backed out of or no browser is found', async (t) => {
    await reset({ chrome: false });
    const cases = [
      { name: 'Esc in the choice dialog', keys: KEYS.escape },
      { name: 'the Cancel link', keys: KEYS.third },
      { name: 'no browser installed', keys: KEYS.first, then: S.TEXT.noBrowser },
      {
        name: 'a browser path that is a folder',
        prepare: () => fs.mkdirSync(w.unix(S.CHROME), { recursive: true }),
        keys: KEYS.first,
        then: S.TEXT.noBrowser,
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        if (c.prepare) c.prepare();
        const ps = S.psEnv(w);
        const h = w.start(SETUP_EXE, [], { env: ps.env });
        S.assertDialog(await answer(w, undefined, c.keys), S.TEXT.choice('Install'));
        if (c.then) S.assertDialog(await answer(w, c.then.title, KEYS.ok), c.then);
        await S.finish(h, 'Setup');
        await assertNoDialog(w);
        assert.equal(fs.existsSync(dir), false, 'no app folder');
        assert.equal((await w.uninstallEntry()).exists, false, 'no uninstall entry');
        assert.deepEqual(readCalls(ps.log), [], 'PowerShell not run');
      });
    }
    fs.rmSync(w.unix('C:\\Program Files\\Google'), { recursive: true, force: true });
  });

  test('all apps (101): payload, uninstaller, shortcut script, uninstall entry, done dialog', async () => {
    await reset();
    const r = await S.install(w, { choice: 101 });
    S.assertDialog(r.choiceDialog, S.TEXT.choice('Install'));
    S.assertDialog(r.last, S.TEXT.done(101));

    assert.deepEqual(S.list(dir), [...S.PAYLOAD_FILES, 'Uninstall.exe'].sort());
    assertPayloadFiles(S.PAYLOAD_FILES);
    assert.ok(fs.readFileSync(path.join(dir, 'Uninstall.exe')).equals(setup), 'Uninstall.exe is a copy of Setup.exe');

    assertOneScript(r.psCalls, S.installScript(S.APPS, S.CHROME, dirWin));
    const entry = await w.uninstallEntry();
    assert.deepEqual(S.entryValues(entry), S.expectedEntry(dirWin, bytesOf(S.PAYLOAD_FILES) + setup.length));

    await sleep(1500);
    assert.equal(fs.existsSync(r.chromeLog), false, 'Close does not start the browser');
  });

  test('update (102) over a full install keeps the inbox file and the learning app, rewrites the rest', async () => {
    const inbox = Buffer.from('/* Tobbin -> Toolden */\nwindow.__tobbin&&__tobbin([{"id":"c1","kind":"job"}]);\n');
    fs.writeFileSync(path.join(dir, 'tobbin-inbox.js'), inbox);
    fs.writeFileSync(path.join(dir, 'toolden.html'), 'stale page');
    fs.writeFileSync(path.join(dir, 'Uninstall.exe'), 'stale uninstaller');

    const r = await S.install(w, { choice: 102 });
    S.assertDialog(r.choiceDialog, S.TEXT.choice('Update'));
    S.assertDialog(r.last, S.TEXT.done(102));

    assert.ok(fs.readFileSync(path.join(dir, 'tobbin-inbox.js')).equals(inbox), 'inbox file unchanged');
    assertPayloadFiles(['toolden.html', 'toolden5.ico', 'tobbin.html', 'tobbin.ico', 'skillwick.html', 'skillwick5.ico']);
    assert.ok(fs.readFileSync(path.join(dir, 'Uninstall.exe')).equals(setup));
    assertOneScript(r.psCalls, S.installScript(S.appsFor(102), S.CHROME, dirWin));
    const written = bytesOf(['toolden.html', 'toolden5.ico', 'tobbin.html', 'tobbin.ico']) + setup.length;
    assert.deepEqual(S.entryValues(await w.uninstallEntry()), S.expectedEntry(dirWin, written));
  });

  test('"Open Toolden now" starts the browser with one --app argument for the main page', async () => {
    const r = await S.install(w, { choice: 101, open: true });
    S.assertDialog(r.last, S.TEXT.done(101));
    await waitFor(() => fs.existsSync(r.chromeLog), { timeout: 20000, what: 'the browser stand-in to be started' });
    await sleep(500);
    const calls = readCalls(r.chromeLog);
    assert.equal(calls.length, 1, 'browser started once');
    const url = `--app=file:///C:/users/${w.user}/Documents/MyApps/toolden.html`;
    assert.deepEqual(calls[0].argv.slice(1), [url]);
    assert.deepEqual(calls[0].crtArgv.slice(1), [url]);
  });

  test('the choice dialog says Update when either the main page or the uninstall entry is there', async (t) => {
    const cases = [
      { name: 'entry left without app folder', prepare: () => fs.rmSync(dir, { recursive: true, force: true }), verb: 'Update' },
      {
        name: 'main page without entry',
        prepare: async () => {
          await w.deleteUninstallEntry();
          fs.mkdirSync(dir, { recursive: true });
          fs.writeFileSync(path.join(dir, 'toolden.html'), 'x');
        },
        verb: 'Update',
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        await c.prepare();
        const h = w.start(SETUP_EXE);
        S.assertDialog(await answer(w, undefined, KEYS.escape), S.TEXT.choice(c.verb));
        await S.finish(h, 'Setup');
      });
    }
  });

  test('fresh install of Toolden and Tobbin (102) leaves out the learning app', async () => {
    await reset();
    const r = await S.install(w, { choice: 102 });
    S.assertDialog(r.choiceDialog, S.TEXT.choice('Install'));
    S.assertDialog(r.last, S.TEXT.done(102));
    const files = ['toolden.html', 'toolden5.ico', 'tobbin.html', 'tobbin.ico', 'tobbin-inbox.js'];
    assert.deepEqual(S.list(dir), [...files, 'Uninstall.exe'].sort());
    assertPayloadFiles(files);
    assertOneScript(r.psCalls, S.installScript(S.appsFor(102), S.CHROME, dirWin));
    assert.deepEqual(S.entryValues(await w.uninstallEntry()), S.expectedEntry(dirWin, bytesOf(files) + setup.length));
  });

  test('a failing shortcut script shows "Almost done" with its output and writes no entry', async (t) => {
    const cases = [
      { name: 'exit 1, output on stdout', ps: { exit: 1, stdout: 'boom' }, output: 'boom', entry: 'none' },
      {
        name: 'exit 3 with stdout and stderr, over an earlier entry',
        ps: { exit: 3, stdout: 'boom\r\n', stderr: 'bang' },
        output: 'boom\r\nbang',
        entry: 'earlier',
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        await reset();
        if (c.entry === 'earlier') {
          await w.check('wine', ['reg', 'add', `HKCU\\${UNINSTALL_KEY}`, '/v', 'EstimatedSize', '/t', 'REG_DWORD', '/d', '7', '/f']);
        }
        const before = await w.uninstallEntry();
        const r = await S.install(w, { choice: 101, ps: c.ps, finalTitle: 'Almost done' });
        S.assertDialog(r.last, S.TEXT.almostDone(dirWin, c.output));
        assert.deepEqual(S.list(dir), [...S.PAYLOAD_FILES, 'Uninstall.exe'].sort(), 'the files were copied');
        assert.deepEqual(await w.uninstallEntry(), before, 'uninstall entry untouched');
      });
    }
  });

  test('a failure while laying out files ends with its dialog before any script runs', async (t) => {
    const cases = [
      {
        name: 'app folder path taken by a file',
        prepare: () => {
          fs.mkdirSync(path.dirname(dir), { recursive: true });
          fs.writeFileSync(dir, 'not a folder');
        },
        verb: 'Install',
        title: 'Could not create the app folder',
        text: new RegExp(`^${re(dirWin)}\\n\\nmkdir ${re(dirWin)}: [^\\n]*\\S$`),
        files: null,
      },
      {
        name: 'main page path taken by a folder',
        prepare: () => fs.mkdirSync(path.join(dir, 'toolden.html'), { recursive: true }),
        verb: 'Update',
        title: 'Could not copy the app files',
        text: new RegExp(`^${re(`${dirWin}\\toolden.html`)}\\n\\nopen ${re(`${dirWin}\\toolden.html`)}: [^\\n]*\\S$`),
        files: ['skillwick.html', 'skillwick5.ico', 'tobbin-inbox.js', 'tobbin.html', 'tobbin.ico'],
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        await reset();
        fs.rmSync(dir, { recursive: true, force: true });
        c.prepare();
        const ps = S.psEnv(w);
        const h = w.start(SETUP_EXE, [], { env: ps.env });
        S.assertDialog(await answer(w, undefined, KEYS.first), S.TEXT.choice(c.verb));
        const d = await waitDialog(w, { title: c.title });
        assert.match(d.text, c.text);
        assert.equal(d.footer, '');
        await press(w, d, KEYS.ok);
        await S.finish(h, 'Setup');
        if (c.files) {
          assert.deepEqual(S.list(dir), [...c.files, 'toolden.html'].sort(), 'files before the failing one stay');
          assertPayloadFiles(c.files);
        }
        assert.deepEqual(readCalls(ps.log), [], 'PowerShell not run');
        assert.equal((await w.uninstallEntry()).exists, false, 'no uninstall entry');
      });
    }
    fs.rmSync(dir, { recursive: true, force: true });
  });

  test('the browser is the first candidate that exists as a file', async (t) => {
    const local = `${w.profileWin}\\AppData\\Local`;
    const cases = [
      {
        name: 'Chrome path a folder, Edge in both program folders: the x86 Edge',
        folders: [S.CHROME],
        put: [
          'C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe',
          'C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe',
          'C:\\Program Files\\BraveSoftware\\Brave-Browser\\Application\\brave.exe',
        ],
        want: 'C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe',
      },
      {
        name: 'only the Avast browser under LOCALAPPDATA',
        put: [`${local}\\AVAST Software\\Browser\\Application\\AvastBrowser.exe`],
        want: `${local}\\AVAST Software\\Browser\\Application\\AvastBrowser.exe`,
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        await reset({ chrome: false });
        for (const f of c.folders || []) {
          fs.mkdirSync(w.unix(f), { recursive: true });
          browsers.push(w.unix(f));
        }
        for (const b of c.put) putBrowser(b);
        const r = await S.install(w, { choice: 101 });
        assertOneScript(r.psCalls, S.installScript(S.APPS, c.want, dirWin));
      });
    }
  });
});

function re(s) {
  return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}
