'use strict';
// What Setup is expected to show, write and hand to PowerShell, worked out
// independently of its sources, plus the install and uninstall runs.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { SETUP_EXE, PAYLOAD_DIR, readCalls, waitFor, alive } = require('./wineenv');
const { answer, assertNoDialog, KEYS } = require('./dialogs');

const PAYLOAD_FILES = ['skillwick.html', 'skillwick5.ico', 'tobbin-inbox.js', 'tobbin.html', 'tobbin.ico', 'toolden.html', 'toolden5.ico'];
const APPS = [
  { name: 'Toolden', page: 'toolden.html', icon: 'toolden5.ico' },
  { name: 'Skillwick', page: 'skillwick.html', icon: 'skillwick5.ico' },
  { name: 'Tobbin', page: 'tobbin.html', icon: 'tobbin.ico' },
];
const RECYCLED = ['toolden.html', 'skillwick.html', 'tobbin.html', 'toolden5.ico', 'skillwick5.ico', 'tobbin.ico', 'Uninstall.exe', 'INSTALL.vbs'];
const CHROME = 'C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe';

function payload() {
  const missing = PAYLOAD_FILES.filter((f) => !fs.existsSync(path.join(PAYLOAD_DIR, f)));
  if (missing.length) throw new Error(`payload files missing in ${PAYLOAD_DIR}: ${missing.join(', ')}`);
  return Object.fromEntries(PAYLOAD_FILES.map((f) => [f, fs.readFileSync(path.join(PAYLOAD_DIR, f))]));
}

function setupBytes() {
  return fs.readFileSync(SETUP_EXE);
}

// PowerShell single-quoted string: every kind of single quote is doubled.
function q(s) {
  return `'${s.replace(/['\u2018\u2019\u201A\u201B]/g, (c) => c + c)}'`;
}

// "%" and "#" are escaped too: left bare they would change which file the browser opens.
function fileURL(p) {
  const esc = { '\\': '/', ' ': '%20', '%': '%25', '#': '%23' };
  return `file:///${p.replace(/[\\ %#]/g, (c) => esc[c])}`;
}

function installScript(apps, browser, dir) {
  let s =
    "$ErrorActionPreference='Stop';$s=New-Object -ComObject WScript.Shell;" +
    "$desk=[Environment]::GetFolderPath('Desktop');$prog=[Environment]::GetFolderPath('Programs');" +
    `$menu=Join-Path $prog ${q('Va Varudidud')};New-Item -ItemType Directory -Force -Path $menu | Out-Null;` +
    "foreach($o in 'Toolden.lnk','Skillwick.lnk'){$p=Join-Path $prog $o; if(Test-Path $p){Remove-Item $p -Force}};";
  for (const a of apps) {
    s +=
      `foreach($f in @($desk,$menu)){$l=$s.CreateShortcut((Join-Path $f ${q(`${a.name}.lnk`)}));` +
      `$l.TargetPath=${q(browser)};$l.Arguments=${q(`--app="${fileURL(`${dir}\\${a.page}`)}"`)};` +
      `$l.IconLocation=${q(`${dir}\\${a.icon},0`)};$l.WorkingDirectory=${q(dir)};$l.Description=${q(a.name)};$l.Save()};`;
  }
  s +=
    "$l=$s.CreateShortcut((Join-Path $menu 'Uninstall Va Varudidud.lnk'));" +
    `$l.TargetPath=${q(`${dir}\\Uninstall.exe`)};$l.Arguments='/uninstall';$l.WorkingDirectory=${q(dir)};$l.Save();`;
  return s;
}

const REMOVAL_SCRIPT =
  "$desk=[Environment]::GetFolderPath('Desktop');$prog=[Environment]::GetFolderPath('Programs');" +
  "foreach($p in @((Join-Path $desk 'Toolden.lnk'),(Join-Path $desk 'Skillwick.lnk'),(Join-Path $desk 'Tobbin.lnk')," +
  `(Join-Path $prog 'Toolden.lnk'),(Join-Path $prog 'Skillwick.lnk'),(Join-Path $prog ${q('Va Varudidud')}))){if(Test-Path $p){Remove-Item $p -Recurse -Force}}`;

function appsFor(choice) {
  return choice === 102 ? APPS.filter((a) => a.name !== 'Skillwick') : APPS;
}

const TEXT = {
  choice: (verb) => ({
    title: `${verb} Va Varudidud Toolden`,
    text: 'Simple apps for solo tradespeople: jobs, quotes, money and a learning course.\nWorks offline. Your saved data is kept.',
    footer: 'Shortcuts go on your Desktop and in the Start menu.',
    buttons: [
      { id: 101, text: `${verb} all apps\nRecommended. Toolden, Skillwick and Tobbin, your AI helper.` },
      { id: 102, text: `${verb} Toolden and Tobbin\nJobs, quotes, money, Coinwell and the AI helper. No learning app.` },
      { id: 2, text: "Cancel\nDon't change anything." },
    ],
  }),
  done: (choice) => ({
    title: 'All set!',
    text: `${choice === 102 ? 'Toolden and Tobbin are' : 'Toolden, Skillwick and Tobbin are'} ready.\nFind the icons on your Desktop and in Start \u2192 Va Varudidud.`,
    footer: 'To remove it later: Settings \u2192 Apps \u2192 Va Varudidud Toolden \u2192 Uninstall.',
    buttons: [
      { id: 201, text: 'Open Toolden now' },
      { id: 202, text: 'Close' },
    ],
  }),
  noBrowser: {
    title: 'No web browser found',
    text: 'Toolden runs inside Chrome, Edge, Brave or Avast browser.\nInstall one of them, then run Setup again.',
    footer: '',
  },
  almostDone: (dir, output) => ({
    title: 'Almost done',
    text: `The apps were copied to:\n${dir}\n\nbut the shortcuts could not be made:\n${output}`,
    footer: '',
  }),
  confirm: {
    title: 'Remove Va Varudidud Toolden?',
    text: 'This removes Toolden, Skillwick, Tobbin and their icons.\nThe files go to the Recycle Bin.',
    footer: 'Your saved jobs and money stay in the browser, so a new install shows them again.',
    buttons: [
      { id: 301, text: 'Remove\nUninstall the apps from this computer.' },
      { id: 2, text: 'Cancel' },
    ],
  },
  removed: {
    title: 'Removed',
    text: 'Va Varudidud Toolden was removed.\nTo get it back, run Setup again.',
    footer: '',
  },
};

// Compares what a dialog showed with the expected title, text, footer and
// buttons; an OK-only dialog has the single OK button (id 1).
function assertDialog(seen, want) {
  assert.deepEqual(
    { title: seen.title, text: seen.text, footer: seen.footer },
    { title: want.title, text: want.text, footer: want.footer },
  );
  assert.ok(seen.hasIcon, `dialog "${seen.title}" shows Setup's icon`);
  if (want.buttons) assert.deepEqual(seen.buttons, want.buttons);
  else assert.deepEqual(seen.buttons.map((b) => b.id), [1], 'an OK-only dialog');
}

// Runs one Setup process to its end and checks that it exits with 0.
async function finish(handle, what) {
  const timeout = 60000;
  let timer;
  const r = await Promise.race([
    handle.exited,
    new Promise((_, rej) => {
      timer = setTimeout(() => rej(new Error(`${what} did not exit within ${timeout} ms`)), timeout);
    }),
  ]).finally(() => clearTimeout(timer));
  assert.equal(r.code, 0, `${what} exit code (output: ${r.output})`);
  return r;
}

// Waits until a Linux process has ended, e.g. the relocated uninstaller.
async function waitGone(pid, what) {
  if (pid) await waitFor(() => !alive(pid), { timeout: 60000, what: `${what} to exit` });
}

function psEnv(world, { exit = 0, stdout = '', stderr = '' } = {}) {
  const log = world.recorderLog('powershell');
  return {
    log: log.file,
    env: {
      REC_POWERSHELL_LOG: log.winPath,
      REC_POWERSHELL_EXIT: String(exit),
      REC_POWERSHELL_STDOUT: stdout,
      REC_POWERSHELL_STDERR: stderr,
    },
  };
}

function chromeEnv(world) {
  const log = world.recorderLog('chrome');
  return { log: log.file, env: { REC_CHROME_LOG: log.winPath } };
}

// One install run: choice, then the closing dialog. Returns what was seen.
async function install(world, { choice = 101, open = false, ps = {}, env = {}, start, finalTitle = 'All set!' } = {}) {
  const p = psEnv(world, ps);
  const c = chromeEnv(world);
  const allEnv = { ...p.env, ...c.env, ...env };
  const h = start ? start(allEnv) : world.start(SETUP_EXE, [], { env: allEnv });
  const choiceDialog = await answer(world, undefined, choice === 101 ? KEYS.first : KEYS.second);
  const last = await answer(world, finalTitle, finalTitle === 'All set!' ? (open ? KEYS.first : KEYS.second) : KEYS.ok);
  await finish(h, 'Setup');
  await assertNoDialog(world);
  return { choiceDialog, last, psCalls: readCalls(p.log), chromeLog: c.log };
}

// The nine values of the uninstall entry for an app folder and byte total.
function expectedEntry(dir, bytes) {
  const sz = (data) => ({ type: 1, size: 2 * (data.length + 1), data });
  const dw = (data) => ({ type: 4, size: 4, data });
  return {
    DisplayName: sz('Va Varudidud Toolden'),
    DisplayVersion: sz('1.2.0'),
    Publisher: sz('Va Varudidud'),
    DisplayIcon: sz(`${dir}\\toolden5.ico`),
    InstallLocation: sz(dir),
    UninstallString: sz(`"${dir}\\Uninstall.exe" /uninstall`),
    NoModify: dw(1),
    NoRepair: dw(1),
    EstimatedSize: dw(Math.floor(bytes / 1024)),
  };
}

function entryValues(entry) {
  return Object.fromEntries(Object.entries(entry.values).map(([k, v]) => [k, { type: v.type, size: v.size, data: v.data }]));
}

// Directory listing that treats a missing folder as empty.
function list(dir) {
  return fs.existsSync(dir) ? fs.readdirSync(dir).sort() : [];
}

module.exports = {
  PAYLOAD_FILES,
  APPS,
  RECYCLED,
  CHROME,
  TEXT,
  REMOVAL_SCRIPT,
  payload,
  setupBytes,
  q,
  fileURL,
  installScript,
  appsFor,
  assertDialog,
  finish,
  waitGone,
  psEnv,
  chromeEnv,
  install,
  list,
  expectedEntry,
  entryValues,
};
