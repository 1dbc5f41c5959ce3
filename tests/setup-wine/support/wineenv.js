'use strict';
// A throw-away Wine world for driving the real Setup.exe: own HOME, prefix,
// trash and X server, plus the helper programs built from the .cpp files
// beside this one.

const { spawn, spawnSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const REPO = path.resolve(__dirname, '..', '..', '..');
const SETUP_EXE = path.resolve(REPO, process.env.SETUP_EXE || 'build/Setup.exe');
const PAYLOAD_DIR = path.resolve(REPO, process.env.PAYLOAD_DIR || 'payload');
const CAPTION = 'Va Varudidud Toolden Setup';
const UNINSTALL_KEY = 'Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VaVarudidudToolden';
const CXX = 'x86_64-w64-mingw32-g++';
const HELPERS = ['recorder', 'probe', 'launch'];

function which(cmd) {
  return spawnSync('sh', ['-c', `command -v "${cmd}"`], { encoding: 'utf8' }).status === 0;
}

// Missing tools are a broken test machine, not a reason to skip.
function requireTools() {
  const missing = ['wine', 'wineserver', 'Xvfb', 'xdotool', CXX].filter((t) => !which(t));
  if (missing.length) throw new Error(`setup-wine tests need these programs on PATH: ${missing.join(', ')}`);
  if (!fs.existsSync(SETUP_EXE)) throw new Error(`Setup.exe not found at ${SETUP_EXE} (set SETUP_EXE or build it first)`);
}

// Compiled helpers are cached by source hash, so parallel test files share one build.
function buildHelpers() {
  const h = crypto.createHash('sha256');
  for (const name of HELPERS) h.update(fs.readFileSync(path.join(__dirname, `${name}.cpp`)));
  h.update(fs.readFileSync(path.join(__dirname, 'json_text.h')));
  const dir = path.join(os.tmpdir(), `setup-wine-helpers-${h.digest('hex').slice(0, 16)}`);
  if (HELPERS.every((n) => fs.existsSync(path.join(dir, `${n}.exe`)))) return dir;
  fs.mkdirSync(dir, { recursive: true });
  for (const name of HELPERS) {
    const out = path.join(dir, `${name}.exe`);
    if (fs.existsSync(out)) continue;
    const tmp = `${out}.${process.pid}.tmp`;
    const r = spawnSync(CXX, ['-municode', '-static', '-O2', '-s', path.join(__dirname, `${name}.cpp`), '-o', tmp, '-lshell32'], { encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`building ${name}.exe failed:\n${r.stderr}`);
    fs.renameSync(tmp, out);
  }
  return dir;
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// Polls fn until it returns a truthy value; the message names what never happened.
async function waitFor(fn, { timeout = 30000, interval = 150, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await sleep(interval);
  }
}

// Resolves when the process exits. Wine's background processes can inherit
// the pipes and hold them open, so output is read until close or 500 ms.
function run(cmd, args, { env, cwd, timeout = 60000, input } = {}) {
  return new Promise((resolve, reject) => {
    const p = spawn(cmd, args, { env, cwd, stdio: [input ? 'pipe' : 'ignore', 'pipe', 'pipe'] });
    const out = [];
    const err = [];
    p.stdout.on('data', (d) => out.push(d));
    p.stderr.on('data', (d) => err.push(d));
    let done = false;
    const finish = (code, signal) => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      p.stdout.destroy();
      p.stderr.destroy();
      resolve({ code, signal, stdout: Buffer.concat(out).toString('utf8'), stderr: Buffer.concat(err).toString('utf8') });
    };
    const timer = setTimeout(() => {
      p.kill('SIGKILL');
      done = true;
      reject(new Error(`${cmd} ${args.join(' ')} did not finish within ${timeout} ms`));
    }, timeout);
    p.on('error', (e) => {
      done = true;
      clearTimeout(timer);
      reject(e);
    });
    p.on('exit', (code, signal) => setTimeout(() => finish(code, signal), 500).unref());
    p.on('close', (code, signal) => finish(code, signal));
    if (input) {
      p.stdin.on('error', () => {});
      p.stdin.end(input);
    }
  });
}

function startXvfb() {
  return new Promise((resolve, reject) => {
    const p = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let buf = '';
    let errText = '';
    const timer = setTimeout(() => {
      p.kill('SIGKILL');
      reject(new Error(`Xvfb did not report a display within 20 s: ${errText}`));
    }, 20000);
    p.stderr.on('data', (d) => (errText += d));
    p.stdio[3].on('data', (d) => {
      buf += d;
      const m = buf.match(/^(\d+)\n/);
      if (m) {
        clearTimeout(timer);
        p.stdio[3].destroy();
        resolve({ proc: p, display: `:${m[1]}` });
      }
    });
    p.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb exited early (${code}): ${errText}`));
    });
  });
}

function decodeReg(v) {
  const bytes = Buffer.from(v.hex, 'hex');
  let data = bytes;
  if (v.type === 1 || v.type === 2) data = bytes.toString('utf16le').replace(/\0$/, '');
  else if (v.type === 4 && bytes.length === 4) data = bytes.readUInt32LE(0);
  return { type: v.type, size: v.size, data, bytes };
}

// Does a Linux process still run (zombies count as gone)?
function alive(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return !/^\d+ \(.*\) [ZX]/s.test(stat);
  } catch {
    return false;
  }
}

// A booted prefix takes 10 s or more to make; every world after the first
// starts from a clone of one booted template (system files hard-linked).
async function prefixTemplate(baseEnv) {
  const ver = spawnSync('wine', ['--version'], { encoding: 'utf8' }).stdout.trim();
  const key = crypto.createHash('sha256').update(`${ver}|${os.userInfo().username}|mscoree,mshtml=`).digest('hex').slice(0, 12);
  const dir = path.join(os.tmpdir(), `setup-wine-prefix-${key}`);
  if (fs.existsSync(path.join(dir, 'ready'))) return dir;
  const tmp = fs.mkdtempSync(`${dir}.tmp-`);
  const env = {
    ...baseEnv,
    HOME: path.join(tmp, 'home'),
    WINEPREFIX: path.join(tmp, 'prefix'),
    WINEDEBUG: '-all',
    WINEDLLOVERRIDES: 'mscoree,mshtml=',
    DISPLAY: '',
    LANG: 'C.UTF-8',
    LC_ALL: 'C.UTF-8',
  };
  fs.mkdirSync(env.HOME);
  try {
    const r = await run('wine', ['wineboot', '-i'], { env, cwd: tmp, timeout: 180000 });
    if (r.code !== 0) throw new Error(`wineboot failed (${r.code}): ${r.stderr}`);
    // The registry reaches disk only when the server has gone.
    await run('wineserver', ['-w'], { env, timeout: 60000 });
    fs.writeFileSync(path.join(tmp, 'ready'), ver);
    try {
      fs.renameSync(tmp, dir);
    } catch {
      /* another test file finished first; use its template */
    }
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  if (!fs.existsSync(path.join(dir, 'ready'))) throw new Error(`no Wine prefix template at ${dir}`);
  return dir;
}

function clonePrefix(template, dest) {
  const src = path.join(template, 'prefix');
  fs.mkdirSync(dest, { recursive: true });
  for (const name of fs.readdirSync(src)) {
    if (name === 'wineserver') continue;
    if (name === 'drive_c') {
      fs.mkdirSync(path.join(dest, name));
      for (const sub of fs.readdirSync(path.join(src, name))) {
        const args = sub === 'windows' ? ['-al'] : ['-a'];
        const r = spawnSync('cp', [...args, path.join(src, name, sub), path.join(dest, name, sub)], { encoding: 'utf8' });
        if (r.status !== 0) throw new Error(`copying the prefix template failed: ${r.stderr}`);
      }
      continue;
    }
    const r = spawnSync('cp', ['-a', path.join(src, name), path.join(dest, name)], { encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`copying the prefix template failed: ${r.stderr}`);
  }
}

// Wine links the profile's shell folders to the $HOME it was booted with.
function unlinkShellFolders(dir) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isSymbolicLink()) {
      fs.unlinkSync(p);
      fs.mkdirSync(p);
    } else if (e.isDirectory()) unlinkShellFolders(p);
  }
}

const open = new Set();
process.on('exit', () => {
  for (const w of open) w.closeSync();
});
// A test run cut short must not leave X servers and Wine processes behind.
for (const [sig, n] of [['SIGINT', 2], ['SIGTERM', 15], ['SIGHUP', 1]]) {
  process.once(sig, () => {
    for (const w of open) w.closeSync();
    process.exit(128 + n);
  });
}

class WineWorld {
  static async create() {
    requireTools();
    const w = new WineWorld();
    open.add(w);
    w.helpers = buildHelpers();
    w.root = fs.mkdtempSync(path.join(os.tmpdir(), 'setup-wine-'));
    w.home = path.join(w.root, 'home');
    w.prefix = path.join(w.root, 'prefix');
    w.xdgData = path.join(w.home, '.local', 'share');
    // Without an existing XDG data folder Wine deletes instead of recycling.
    fs.mkdirSync(w.xdgData, { recursive: true });
    w.trashFiles = path.join(w.xdgData, 'Trash', 'files');
    w.logDir = path.join(w.root, 'logs');
    fs.mkdirSync(w.logDir);
    w.bin = path.join(w.root, 'bin');
    fs.mkdirSync(w.bin);
    fs.copyFileSync(path.join(w.helpers, 'recorder.exe'), path.join(w.bin, 'powershell.exe'));

    try {
      await w.init();
    } catch (e) {
      await w.close();
      throw e;
    }
    return w;
  }

  async init() {
    const w = this;
    const x = await startXvfb();
    w.xvfb = x.proc;
    const base = { ...process.env };
    for (const k of Object.keys(base)) if (/^(WINE|DISPLAY$|WAYLAND_DISPLAY$|XAUTHORITY$|REC_)/.test(k)) delete base[k];
    w.env = {
      ...base,
      HOME: w.home,
      XDG_DATA_HOME: w.xdgData,
      XDG_CONFIG_HOME: path.join(w.home, '.config'),
      XDG_CACHE_HOME: path.join(w.home, '.cache'),
      WINEPREFIX: w.prefix,
      WINEDEBUG: '-all',
      // Skips the Mono and Gecko install prompts.
      WINEDLLOVERRIDES: 'mscoree,mshtml=',
      // Wine 8's own powershell.exe is a silent stub; ours comes first.
      WINEPATH: w.win(w.bin),
      DISPLAY: x.display,
      LANG: 'C.UTF-8',
      LC_ALL: 'C.UTF-8',
    };
    clonePrefix(await prefixTemplate(base), w.prefix);
    w.user = fs.readdirSync(path.join(w.prefix, 'drive_c', 'users')).find((u) => u !== 'Public');
    if (!w.user) throw new Error('wineboot made no user profile');
    // Desktop, Documents and the rest become ordinary folders of this world.
    unlinkShellFolders(w.userDir);
    // A persistent server saves its start-up on every later wine call.
    await w.check('wineserver', ['-p'], { timeout: 20000 });
    // Unmanaged windows close at once and never close themselves.
    await w.check('wine', ['reg', 'add', 'HKCU\\Software\\Wine\\X11 Driver', '/v', 'Managed', '/d', 'N', '/f']);
    w.tempWin = (await w.check('wine', ['cmd', '/c', 'echo %TEMP%'])).stdout.trim();
  }

  get driveC() {
    return path.join(this.prefix, 'drive_c');
  }

  get userDir() {
    return path.join(this.driveC, 'users', this.user);
  }

  get profileWin() {
    return `C:\\users\\${this.user}`;
  }

  // Linux path to the name Wine gives it through drive Z:.
  win(p) {
    return `Z:${path.resolve(p).replace(/\//g, '\\')}`;
  }

  // Windows path on drive C: to its Linux path in this prefix.
  unix(winPath) {
    const m = winPath.match(/^C:\\(.*)$/i);
    if (!m) throw new Error(`not a C: path: ${winPath}`);
    return path.join(this.driveC, ...m[1].split('\\').filter(Boolean));
  }

  wine(args, opts = {}) {
    return run('wine', args, { cwd: this.root, ...opts, env: { ...this.env, ...(opts.env || {}) } });
  }

  async check(cmd, args, opts = {}) {
    const r = await run(cmd, args, { cwd: this.root, ...opts, env: { ...this.env, ...(opts.env || {}) } });
    if (r.code !== 0) throw new Error(`${cmd} ${args.join(' ')} failed (${r.code}):\n${r.stdout}\n${r.stderr}`);
    return r;
  }

  // Starts a Windows program without waiting; `exited` settles when it ends.
  start(exe, args = [], { env = {} } = {}) {
    const p = spawn('wine', [exe, ...args], { cwd: this.root, env: { ...this.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    const out = [];
    p.stdout.on('data', (d) => out.push(d));
    p.stderr.on('data', (d) => out.push(d));
    const exited = new Promise((resolve, reject) => {
      p.on('error', reject);
      p.on('exit', (code, signal) =>
        setTimeout(() => {
          p.stdout.destroy();
          p.stderr.destroy();
          resolve({ code, signal, output: Buffer.concat(out).toString('utf8') });
        }, 200),
      );
    });
    this.procs = this.procs || [];
    this.procs.push(p);
    return { proc: p, pid: p.pid, exited };
  }

  // Runs a program with USERPROFILE and friends set inside Wine, which
  // otherwise overwrites them with its own values.
  startWithWinEnv(vars, exeWin, args = [], opts = {}) {
    const pairs = Object.entries(vars).map(([k, v]) => `${k}=${v}`);
    return this.start(path.join(this.helpers, 'launch.exe'), [...pairs, '--', exeWin, ...args], opts);
  }

  async dialogs() {
    const r = await this.check('wine', [path.join(this.helpers, 'probe.exe'), 'dialogs', CAPTION]);
    return JSON.parse(r.stdout);
  }

  // The uninstall entry as {exists, values: {name: {type, size, data}}}.
  async uninstallEntry() {
    const r = await this.check('wine', [path.join(this.helpers, 'probe.exe'), 'reg', UNINSTALL_KEY]);
    const j = JSON.parse(r.stdout);
    if (!j.exists) return { exists: false, values: {} };
    const values = {};
    for (const v of j.values) values[v.name] = decodeReg(v);
    return { exists: true, values };
  }

  async deleteUninstallEntry() {
    await this.wine(['reg', 'delete', `HKCU\\${UNINSTALL_KEY}`, '/f']);
  }

  // A place for a stand-in's call log, and the env that points it there.
  recorderLog(name) {
    const file = path.join(this.logDir, `${name}-${Date.now()}-${Math.random().toString(36).slice(2)}.jsonl`);
    return { file, winPath: this.win(file) };
  }

  // Copies the recording stand-in to a Windows path (a fake browser).
  installRecorder(winPath) {
    const dest = this.unix(winPath);
    fs.mkdirSync(path.dirname(dest), { recursive: true });
    fs.copyFileSync(path.join(this.helpers, 'recorder.exe'), dest);
    return dest;
  }

  killStarted() {
    for (const p of this.procs || []) if (p.exitCode === null && p.signalCode === null) p.kill('SIGKILL');
  }

  async close() {
    open.delete(this);
    this.killStarted();
    if (this.env) {
      try {
        await run('wineserver', ['-k'], { env: this.env, timeout: 20000 });
      } catch {
        /* the server may already be gone */
      }
    }
    if (this.xvfb && this.xvfb.exitCode === null) this.xvfb.kill('SIGTERM');
    if (!process.env.KEEP_WINE_WORLD) fs.rmSync(this.root, { recursive: true, force: true });
  }

  // Last resort when the test process ends without close().
  closeSync() {
    for (const p of this.procs || []) if (p.exitCode === null && p.signalCode === null) p.kill('SIGKILL');
    if (this.env) spawnSync('wineserver', ['-k'], { env: this.env, timeout: 20000, stdio: 'ignore' });
    if (this.xvfb && this.xvfb.exitCode === null) this.xvfb.kill('SIGTERM');
    if (!process.env.KEEP_WINE_WORLD) fs.rmSync(this.root, { recursive: true, force: true });
  }
}

function readCalls(file) {
  if (!fs.existsSync(file)) return [];
  return fs
    .readFileSync(file, 'utf8')
    .split('\n')
    .filter(Boolean)
    .map((l) => JSON.parse(l));
}

module.exports = { WineWorld, readCalls, waitFor, sleep, alive, run, SETUP_EXE, PAYLOAD_DIR, CAPTION, UNINSTALL_KEY, REPO };
