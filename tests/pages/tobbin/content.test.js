// Tobbin's data tables: the three languages carry the same keys, every key the page asks for exists,
// and the tool table matches what the page can run.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const dir = path.resolve(__dirname, '../../../pages/tobbin');
const read = (f) => JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
const langs = { he: read('data/tb-he.json'), en: read('data/tb-en.json'), ru: read('data/tb-ru.json') };
const code = fs.readdirSync(path.join(dir, 'blocks')).map((f) => fs.readFileSync(path.join(dir, 'blocks', f), 'utf8')).join('\n')
  + fs.readFileSync(path.join(dir, 'tobbin.html'), 'utf8');

// A counted text holds one form per plural category the language has, each with the number's place.
const counted = (v) => v && typeof v === 'object' && !Array.isArray(v);
test('the three language tables have the same keys and kinds of value', () => {
  const keys = Object.keys(langs.en).sort();
  const locale = { he: 'he', en: 'en', ru: 'ru' };
  for (const [l, t] of Object.entries(langs)) {
    assert.deepStrictEqual(Object.keys(t).sort(), keys, l);
    for (const k of keys) {
      assert.strictEqual(Array.isArray(t[k]), Array.isArray(langs.en[k]), `${l}.${k}`);
      assert.strictEqual(counted(t[k]), counted(langs.en[k]), `${l}.${k}`);
      if (counted(t[k])) {
        const need = new Intl.PluralRules(locale[l]).resolvedOptions().pluralCategories.filter((c) => c !== 'two' || l !== 'he');
        assert.deepStrictEqual(need.filter((c) => typeof t[k][c] !== 'string'), [], `${l}.${k} forms`);
        assert.ok(Object.values(t[k]).some((f) => f.includes('{n}')), `${l}.${k} shows the number`);
        continue;
      }
      assert.ok(Array.isArray(t[k]) ? t[k].every((s) => typeof s === 'string' && s) : typeof t[k] === 'string' && t[k], `${l}.${k}`);
    }
    assert.strictEqual(t.chips.length, 6, l);
    assert.strictEqual(t.hello, 'Привет 🐻', l);
  }
});

test('every text key the page looks up is in the tables', () => {
  const used = new Set();
  for (const m of code.matchAll(/\bt\('([A-Za-z]+)'\)|data-t[pt]?="([A-Za-z]+)"|TBT\.(?:t|count)\('([A-Za-z]+)'/g)) used.add(m[1] || m[2] || m[3]);
  assert.ok(used.size > 40);
  for (const k of used) assert.ok(k in langs.en, k);
});

test('the tool table: ten tools in order, each schema an object whose required fields it defines', () => {
  const tools = read('data/tools.json');
  assert.deepStrictEqual(tools.map((t) => t.name), ['remember', 'add_task', 'list_tasks', 'complete_task', 'calc', 'toolden_data',
    'skillwick_progress', 'open_app', 'toolden_add_job', 'toolden_add_money']);
  for (const t of tools) {
    assert.deepStrictEqual(Object.keys(t).sort(), ['description', 'input_schema', 'name']);
    assert.strictEqual(t.input_schema.type, 'object');
    for (const r of t.input_schema.required) assert.ok(r in t.input_schema.properties, `${t.name}.${r}`);
    assert.match(code, new RegExp(`\\b${t.name}: function`), `${t.name} has an action`);
  }
});

test('the bear grid is 32 by 36 with a colour for every letter', () => {
  const bear = read('data/bear.json');
  assert.strictEqual(bear.rows.length, 36);
  for (const r of bear.rows) {
    assert.strictEqual(r.length, 32);
    for (const c of r) assert.ok(c === '.' || /^#[0-9a-f]{6}$/.test(bear.palette[c]), c);
  }
});
