// How often a trade quiz gives its answer away by length: the share of questions whose right option is
// the longest (and the shortest) of its options, per language, as the page would show them.
// Run from the repository: node bench/skillwick/quiz-options.js [--list]
//   --list  also prints every question whose right option is the longest, with its lengths
const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '../..');
const DATA = path.join(ROOT, 'pages/skillwick/data');
const read = (f) => JSON.parse(fs.readFileSync(f, 'utf8'));
const SHELL = fs.readFileSync(path.join(ROOT, 'pages/skillwick/skillwick.html'), 'utf8');
const TRADES = [...SHELL.matchAll(/@data SKT_\w+ (skillwick\/data\/trade-\w+\.json)/g)].map((m) => read(path.join(ROOT, 'pages', m[1])));
const RU = read(path.join(DATA, 'ru.json'));
const SHARED_ARC = path.join(ROOT, 'pages/shared/data/arc.json');
const ARC = Object.assign({}, fs.existsSync(SHARED_ARC) ? read(SHARED_ARC) : {}, read(path.join(DATA, 'arc-sk.json')));
const LANGS = ['en', 'he', 'ru', 'ar'];

// the page's own lookup: the text in the language, else the dictionary entry for the English, else English
const own = (o, k) => Object.prototype.hasOwnProperty.call(o, k);
function text(o, lang) {
  if (typeof o[lang] === 'string' && o[lang] !== '') return o[lang];
  if (lang === 'ru' && own(RU, o.en) && RU[o.en]) return RU[o.en];
  if (lang === 'ar' && own(ARC, o.en) && ARC[o.en]) return ARC[o.en];
  return o.en;
}
// letters and digits a reader sees; spaces and punctuation would only add noise
const size = (s) => [...s.normalize('NFC')].filter((c) => /[\p{L}\p{N}]/u.test(c)).length;

const list = process.argv.includes('--list');
const rows = [];
let questions = 0;
const tally = Object.fromEntries(LANGS.map((l) => [l, { longest: 0, shortest: 0, ratio: 0 }]));
for (const t of TRADES) {
  for (const m of t.methods) {
    m.quiz.forEach((q, qi) => {
      questions++;
      for (const lang of LANGS) {
        const n = q.o.map((o) => size(text(o, lang)));
        const right = n[q.a];
        const wrong = n.filter((_, i) => i !== q.a);
        const c = tally[lang];
        if (wrong.every((w) => right > w)) {
          c.longest++;
          if (list) rows.push(`${lang} ${t.id}/${m.id} q${qi}: ${n.join(' / ')}  ${q.q.en}`);
        }
        if (wrong.every((w) => right < w)) c.shortest++;
        c.ratio += right / (wrong.reduce((a, b) => a + b, 0) / wrong.length);
      }
    });
  }
}
const pct = (x) => (100 * x / questions).toFixed(0).padStart(3) + '%';
console.log(`${questions} questions; right option strictly longest / strictly shortest / right length over mean wrong length`);
for (const lang of LANGS) {
  const c = tally[lang];
  console.log(`${lang}  longest ${String(c.longest).padStart(3)} ${pct(c.longest)}   shortest ${String(c.shortest).padStart(3)} ${pct(c.shortest)}   ratio ${(c.ratio / questions).toFixed(2)}`);
}
if (list) console.log(rows.join('\n'));
