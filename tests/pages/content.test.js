// Content tables of the pages have the shape their readers rely on. Each entry of FILES
// names a data file and the shape it must have; later tables add a line here.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const PAGES = path.resolve(__dirname, '../../pages');
const read = (rel) => JSON.parse(fs.readFileSync(path.join(PAGES, rel), 'utf8'));
const isPlainObject = (v) => !!v && typeof v === 'object' && !Array.isArray(v);

// Markup the icon set's sanitiser keeps; anything else in a drawing would be dropped on screen.
const SVG_TAGS = new Set(['path', 'circle', 'rect', 'ellipse', 'line', 'polyline', 'polygon', 'g']);
const SVG_ATTRS = new Set(['d', 'cx', 'cy', 'r', 'rx', 'ry', 'x', 'y', 'width', 'height', 'x1', 'y1', 'x2', 'y2', 'points', 'fill', 'fill-rule', 'transform', 'opacity']);
const SHAPES_WITH_SIZE = { path: ['d'], circle: ['r'], rect: ['width', 'height'], ellipse: ['rx', 'ry'], line: ['x2'], polyline: ['points'], polygon: ['points'] };

// Problems of one drawing, as texts; empty when it is fine.
function drawingProblems(svg) {
  const out = [];
  if (typeof svg !== 'string' || !svg.trim()) return ['empty drawing'];
  const tag = /<(\/?)([a-z]+)((?:\s+[a-z][a-z0-9-]*="[^"]*")*)\s*(\/?)>/g;
  const rest = svg.replace(tag, '');
  let depth = 0, shapes = 0;
  for (let m; (m = tag.exec(svg)); ) {
    const [, close, name, attrs, selfClose] = m;
    if (!SVG_TAGS.has(name)) { out.push(`element <${name}>`); continue; }
    if (close) { depth--; continue; }
    if (!selfClose) { if (name === 'g') depth++; else out.push(`<${name}> not self-closed`); }
    const a = Object.fromEntries([...attrs.matchAll(/([a-z][a-z0-9-]*)="([^"]*)"/g)].map((x) => [x[1], x[2]]));
    for (const k of Object.keys(a)) if (!SVG_ATTRS.has(k)) out.push(`attribute ${k}`);
    if (a.fill && a.fill !== 'none' && a.fill !== 'currentColor') out.push(`fill ${a.fill}`);
    if (SHAPES_WITH_SIZE[name]) {
      shapes++;
      for (const need of SHAPES_WITH_SIZE[name]) if (!a[need]) out.push(`<${name}> without ${need}`);
    }
  }
  if (depth !== 0) out.push('unbalanced <g>');
  if (rest.trim()) out.push(`stray text ${JSON.stringify(rest.trim().slice(0, 30))}`);
  if (!shapes) out.push('no shape');
  return out;
}

const SHAPES = {
  // { emoji: inner drawing of a 24 x 24 icon }, keys without the variation selector.
  iconTable(data, { count }) {
    assert.ok(isPlainObject(data));
    if (count) assert.strictEqual(Object.keys(data).length, count, 'number of icons');
    const bad = [];
    for (const [k, v] of Object.entries(data)) {
      if (!k || /\uFE0F/.test(k) || !/\p{Extended_Pictographic}/u.test(k)) bad.push(`${k}: key is not a bare emoji`);
      for (const p of drawingProblems(v)) bad.push(`${k}: ${p}`);
    }
    assert.deepStrictEqual(bad, []);
  },
  // { id: inner drawing }, line art a page draws itself (ids are names, not emoji).
  lineDrawings(data, { count }) {
    assert.ok(isPlainObject(data));
    if (count) assert.strictEqual(Object.keys(data).length, count, 'number of drawings');
    const bad = [];
    for (const [k, v] of Object.entries(data)) {
      if (!/^[a-z0-9]+(-[a-z0-9]+)*$/.test(k)) bad.push(`${k}: id is not lower-case words joined by "-"`);
      for (const p of drawingProblems(v)) bad.push(`${k}: ${p}`);
    }
    assert.deepStrictEqual(bad, []);
  },
  // Per-page redraws of shared icons: only keys the shared table has.
  iconOverrides(data, { base }) {
    SHAPES.iconTable(data, {});
    const shared = read(base);
    assert.deepStrictEqual(Object.keys(data).filter((k) => !(k in shared)), [], 'keys the shared table lacks');
  },
  // { English text: translation }, every translation non-empty and in the given script.
  dictionary(data, { script }) {
    assert.ok(isPlainObject(data));
    const bad = [];
    for (const [k, v] of Object.entries(data)) {
      if (!k.trim()) bad.push('empty English key');
      if (typeof v !== 'string' || !v.trim()) bad.push(`${k}: empty translation`);
      else if (script && !script.test(v)) bad.push(`${k}: ${v} has no letters of the language`);
    }
    assert.deepStrictEqual(bad, []);
  },
};

const ARABIC = /[\u0600-\u06FF]/;
const FILES = [
  { file: 'shared/data/icons.json', shape: 'iconTable', count: 172 },
  { file: 'shared/data/arc.json', shape: 'dictionary', script: ARABIC },
  { file: 'skillwick/data/manual-icons.json', shape: 'lineDrawings', count: 161 },
  { file: 'skillwick/data/practice-ar.json', shape: 'dictionary', script: ARABIC },
  { file: 'skillwick/data/practice-ru.json', shape: 'dictionary', script: /[\u0400-\u04FF]/ },
  ...['toolden', 'skillwick', 'coinwell']
    .map((p) => `${p}/data/icons-over.json`)
    .filter((f) => fs.existsSync(path.join(PAGES, f)))
    .map((file) => ({ file, shape: 'iconOverrides', base: 'shared/data/icons.json' })),
];

test('data files have their declared shape', async (t) => {
  for (const entry of FILES) {
    await t.test(entry.file, () => SHAPES[entry.shape](read(entry.file), entry));
  }
});

// The checker itself must catch the faults it is there for.
test('the drawing checker rejects what the icon set would drop', () => {
  const cases = [
    ['<path d="M1 1h5"/>', []],
    ['<g transform="rotate(45 12 12)"><circle cx="1" cy="1" r="2"/></g>', []],
    ['', ['empty drawing']],
    ['<script>x</script>', ['element <script>', 'element <script>', 'stray text "x"', 'no shape']],
    ['<path d="M1 1" onclick="x"/>', ['attribute onclick']],
    ['<rect x="1" y="1" width="3"/>', ['<rect> without height']],
    ['<circle cx="1" cy="1" r="2" fill="red"/>', ['fill red']],
    ['<g><path d="M1 1"/>', ['unbalanced <g>']],
  ];
  for (const [svg, want] of cases) assert.deepStrictEqual(drawingProblems(svg), want, svg);
});
