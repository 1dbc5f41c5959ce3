// A throw-away app folder laid out as Setup installs it: the payload files side by side,
// opened by file:// addresses exactly as the shortcuts open them.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const ROOT = path.resolve(__dirname, '../..');
const PAYLOAD = path.join(ROOT, 'payload');

function makeAppFolder({ from = PAYLOAD } = {}) {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'hb-app-'));
  const dir = path.join(base, 'MyApps');
  fs.mkdirSync(dir);
  if (from && fs.existsSync(from)) {
    for (const name of fs.readdirSync(from)) {
      const src = path.join(from, name);
      if (fs.statSync(src).isFile()) fs.copyFileSync(src, path.join(dir, name));
    }
  }
  return {
    dir,
    url(name, query) {
      const u = pathToFileURL(path.join(dir, name));
      if (query) u.search = new URLSearchParams(query).toString();
      return u.href;
    },
    write(name, text) { fs.writeFileSync(path.join(dir, name), text); },
    read(name) { return fs.readFileSync(path.join(dir, name), 'utf8'); },
    has(name) { return fs.existsSync(path.join(dir, name)); },
    remove() { fs.rmSync(base, { recursive: true, force: true }); },
  };
}

module.exports = { makeAppFolder, ROOT, PAYLOAD };
