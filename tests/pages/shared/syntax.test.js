// Every page block is a classic script that parses on its own, as the assembler inlines it.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const PAGES = path.resolve(__dirname, '../../../pages');

function blocks(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return blocks(p);
    return e.name.endsWith('.js') ? [p] : [];
  });
}

// Blocks live in pages/shared/ and pages/<page>/blocks/; other scripts there are not inlined.
const isBlock = (f) => path.dirname(f) === path.join(PAGES, 'shared') || f.split(path.sep).includes('blocks');

test('every block under pages/ passes node --check and names its job first', async (t) => {
  const files = blocks(PAGES).filter(isBlock);
  assert.ok(files.some((f) => f.endsWith(path.join('shared', 'hb-access.js'))));
  for (const file of files) {
    await t.test(path.relative(PAGES, file), () => {
      execFileSync(process.execPath, ['--check', file], { stdio: 'pipe' });
      const src = fs.readFileSync(file, 'utf8');
      assert.match(src, /^(\/\*[^\n]*|\/\/[^\n]*)\S/, 'first line is a comment naming the job');
      assert.doesNotMatch(src, /^\s*(import|export)\s/m, 'classic script, no modules');
      assert.doesNotMatch(src, /<\/script/i, 'no closing script tag inside a block');
    });
  }
});
