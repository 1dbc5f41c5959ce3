// Test pages that carry the shared blocks the way the real pages do. The shell text uses
// the same directives as the page shells and is expanded here the same way the assembler
// expands them, so a fixture holds the very bytes of the block files.
const fs = require('node:fs');
const path = require('node:path');
const { makeAppFolder, ROOT } = require('./appfolder');

const PAGES = path.join(ROOT, 'pages');

// What a page shell carries for the shared layer, in this order: looks in the head,
// dictionaries and the banner first in the body, the icon set and easy view after the page's own blocks.
const SHARED_HEAD = ['<!--@style shared/look.css-->', '<!--@style shared/verse-banner.css-->'];
const SHARED_TOP = ['<!--@data ARC shared/data/arc.json-->', '<!--@block shared/verse-banner.js-->'];
const SHARED_END = ['<!--@data EI shared/data/icons.json-->', '<!--@block shared/ei-set.js-->', '<!--@block shared/hb-storage.js-->', '<!--@block shared/hb-dialog.js-->', '<!--@block shared/hb-access.js-->'];

function baseName(p) { return path.basename(p).replace(/\.[^.]*$/, ''); }
function scriptText(t) { return t.replace(/<(?=\/script|!--)/gi, '\\x3C'); }

function assemble(shell, root = PAGES) {
  return shell.replace(/<!--@([\s\S]*?)-->/g, (all, inner) => {
    const w = inner.trim().split(/\s+/);
    const read = (p) => fs.readFileSync(path.join(root, p), 'utf8');
    if (w[0] === 'block' && w.length === 2) return `<script id="${baseName(w[1])}">\n${scriptText(read(w[1]))}\n</script>`;
    if (w[0] === 'style' && w.length === 2) return `<style>\n${read(w[1]).replace(/<\/style/gi, '<\\/style')}\n</style>`;
    if (w[0] === 'data' && w.length === 3) return `<script id="data-${baseName(w[2])}">var ${w[1]}=${read(w[2]).trimEnd().replace(/</g, '\\u003c')};</script>`;
    throw new Error(`fixture cannot expand ${all}`);
  });
}

// A page named like a suite page. Its language comes from ?lang= so one file serves all four.
// `descriptor: 'before' | 'after' | false` places HBAPP before the shared blocks, after them, or nowhere;
// `size: true` gives the descriptor a size hook that records its calls in window.__sizes;
// `beforeShared` is markup placed just before the icon set and easy-view blocks.
function fixturePage({ name = 'toolden', descriptor = 'before', size = false, light = false, body = '', beforeShared = '' } = {}) {
  const desc = [
    '<script id="app">',
    'window.__sizes = []; window.__lights = [];',
    `var HBAPP = { name: ${JSON.stringify(name)},`,
    '  he: function () { return document.documentElement.lang === "he"; },',
    '  ru: function () { return document.documentElement.lang === "ru"; },',
    '  ar: function () { return document.documentElement.lang === "ar"; }',
    size ? '  , size: function (s) { window.__sizes.push(s); }' : '',
    light ? '  , light: function (on) { window.__lights.push(on); }' : '',
    '};',
    '</script>',
  ].join('\n');
  const shell = [
    '<!DOCTYPE html>',
    '<html lang="en" dir="ltr">',
    '<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">',
    `<title>${name} fixture</title>`,
    '<script>(function () { var l = new URLSearchParams(location.search).get("lang") || "en";',
    '  document.documentElement.lang = l; document.documentElement.dir = l === "he" || l === "ar" ? "rtl" : "ltr"; })();</script>',
    ...SHARED_HEAD,
    '<style>body{margin:0;font:16px/1.5 system-ui,sans-serif;background:var(--bg);color:var(--text)} main{padding:16px}</style>',
    '</head>',
    '<body>',
    ...SHARED_TOP,
    descriptor === 'before' ? desc : '',
    `<main id="main">${body}</main>`,
    beforeShared,
    ...SHARED_END,
    descriptor === 'after' ? desc : '',
    '</body>',
    '</html>',
  ].join('\n');
  return assemble(shell);
}

function carriesSharedLayer(file) {
  if (!fs.existsSync(file)) return false;
  const html = fs.readFileSync(file, 'utf8');
  return ['hb-access', 'ei-set', 'verse-banner'].every((id) => html.includes(`id="${id}"`));
}

// An app folder with Toolden and Skillwick: the built pages where they already carry the
// shared blocks, fixture pages under the same names where they do not yet.
function sharedLayerFolder(options = {}) {
  const folder = makeAppFolder();
  const real = {};
  for (const name of ['toolden', 'skillwick']) {
    const file = `${name}.html`;
    real[name] = !options.fixturesOnly && folder.has(file) && carriesSharedLayer(path.join(folder.dir, file));
    if (!real[name]) folder.write(file, fixturePage({ name, ...(options.page || {}) }));
  }
  return { ...folder, real };
}

module.exports = { assemble, fixturePage, sharedLayerFolder, carriesSharedLayer, SHARED_HEAD, SHARED_TOP, SHARED_END };
