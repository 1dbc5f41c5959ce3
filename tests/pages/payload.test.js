// The assembled payload: the seven files Setup carries, each page self-contained,
// every inlined script still valid after assembly, Coinwell intact inside Toolden.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const root = path.resolve(__dirname, '../..');
const payload = path.join(root, 'payload');
const builtCoinwell = path.join(root, 'build/pages/coinwell.html');
const pages = ['toolden.html', 'skillwick.html', 'tobbin.html'];

function scriptsOf(html) {
  const out = [];
  const re = /<script([^>]*)>([\s\S]*?)<\/script>/gi;
  for (let m; (m = re.exec(html)); ) out.push({ attrs: m[1], text: m[2] });
  return out;
}

test('payload holds exactly the seven installed files', () => {
  assert.deepStrictEqual(fs.readdirSync(payload).sort(), [
    'skillwick.html', 'skillwick5.ico', 'tobbin-inbox.js', 'tobbin.html',
    'tobbin.ico', 'toolden.html', 'toolden5.ico',
  ]);
});

test('default inbox file is the two-line empty command list', () => {
  assert.strictEqual(fs.readFileSync(path.join(payload, 'tobbin-inbox.js'), 'utf8'),
    '/* Tobbin -> Toolden */\nwindow.__tobbin&&__tobbin([]);\n');
});

for (const [name, file] of [...pages.map((p) => [p, path.join(payload, p)]), ['coinwell.html', builtCoinwell]]) {
  test(`${name} is self-contained and every inline script compiles`, () => {
    const html = fs.readFileSync(file, 'utf8');
    assert.match(html, /^<!DOCTYPE html>/i);
    assert.doesNotMatch(html, /<script[^>]*\ssrc=/i, 'no external scripts');
    assert.doesNotMatch(html, /<link[^>]*rel=["']?stylesheet/i, 'no external style sheets');
    const ids = new Set();
    for (const s of scriptsOf(html)) {
      const id = (s.attrs.match(/\bid="([^"]+)"/) || [])[1];
      if (id) {
        assert.ok(!ids.has(id), `script id ${id} used twice`);
        ids.add(id);
      }
      if (/type="text\/plain"/.test(s.attrs)) continue;
      assert.doesNotThrow(() => new vm.Script(s.text, { filename: `${name}#${id}` }), `${name}#${id}`);
    }
    // The shared windows keep and hand back the focus through the dialog block without checking for it.
    const users = scriptsOf(html).filter((s) => /\bHBDLG\./.test(s.text)).map((s) => (s.attrs.match(/\bid="([^"]+)"/) || [])[1]);
    if (users.some((id) => id !== 'hb-dialog')) assert.ok(ids.has('hb-dialog'), `${name}: ${users.join(', ')} need the hb-dialog block`);
  });
}

test('Toolden carries the built Coinwell page byte for byte', () => {
  const html = fs.readFileSync(path.join(payload, 'toolden.html'), 'utf8');
  const m = html.match(/<script type="text\/plain" id="coinwell-src">([A-Za-z0-9+/=]*)<\/script>/);
  assert.ok(m, 'coinwell-src element present');
  assert.ok(Buffer.from(m[1], 'base64').equals(fs.readFileSync(builtCoinwell)));
});
