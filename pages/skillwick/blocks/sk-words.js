// sk-words: the word trainer, tool and material names between English and Hebrew
var WORDS_ROUND = 10;
var WR = { dir: 'en2he', q: null, n: 0, score: 0, picked: null, done: false };
function wordItems() {
  var out = [];
  manualRows().forEach(function (r) { var w = mRow(r); if (w.en && w.he) { w.row = r; out.push(w); } });
  return out;
}
function readWordsBest() {
  var b = sget('wordsBest');
  return (typeof b === 'number' && Math.floor(b) === b && b >= 0 && b <= WORDS_ROUND) ? b : 0;
}
function drawFrom(list) { return list.splice(Math.floor(Math.random() * list.length), 1)[0]; }
function wQuestion() {
  var items = wordItems();
  if (!items.length) return null;
  var item = items[Math.floor(Math.random() * items.length)];
  var differs = function (w) { return w !== item && w.en !== item.en && w.he !== item.he; };
  var pool = items.filter(function (w) { return differs(w) && w.cat === item.cat; });
  if (pool.length < 3) pool = items.filter(differs);
  var opts = [item];
  while (opts.length < 4 && pool.length) {
    var c = drawFrom(pool);
    if (!opts.some(function (o) { return o.en === c.en || o.he === c.he; })) opts.push(c);
  }
  for (var j = opts.length - 1; j > 0; j--) {
    var r = Math.floor(Math.random() * (j + 1));
    var x = opts[j]; opts[j] = opts[r]; opts[r] = x;
  }
  return { item: item, opts: opts };
}
function wNewRound(dir) {
  WR = { dir: dir === 'he2en' ? 'he2en' : 'en2he', q: wQuestion(), n: 0, score: 0, picked: null, done: false };
}
function openWords() { wNewRound(WR.dir); go({ name: 'words' }); }
function wDir(d) { wNewRound(d); render(true); }
function wPick(i) {
  if (!WR.q || WR.picked !== null || WR.done || !WR.q.opts[i]) return;
  WR.picked = i;
  WR.n++;
  if (WR.q.opts[i] === WR.q.item) WR.score++;
  if (WR.n >= WORDS_ROUND && WR.score > readWordsBest()) sset('wordsBest', WR.score);
  render(true);
}
function wNext() {
  if (WR.picked === null) return;
  if (WR.n >= WORDS_ROUND) WR.done = true;
  else { WR.q = wQuestion(); WR.picked = null; }
  render(true);
}
function wordsHTML() {
  var en = WR.dir === 'en2he';
  var h = '<button class="btn back" data-act="home">' + esc(T('manualBack')) + '</button>' +
    '<h1 class="th">🔤 ' + esc(textIn(WX, 'title')) + '</h1><p class="sub">' + esc(textIn(WX, 'sub')) + ' ' +
    esc(textIn(WX, 'best')) + ': ' + readWordsBest() + '/' + WORDS_ROUND + '</p><div class="chips">' +
    '<button class="chip' + (en ? ' on' : '') + '" data-act="wDir" data-d="en2he" aria-pressed="' + en + '">' + esc(textIn(WX, 'enWord')) + '</button>' +
    '<button class="chip' + (!en ? ' on' : '') + '" data-act="wDir" data-d="he2en" aria-pressed="' + !en + '">' + esc(textIn(WX, 'heWord')) + '</button></div>';
  if (WR.done) {
    return h + '<section class="card result wdone"><div class="big">' + esc(textIn(WX, 'score')) + ': ' + WR.score + '/' + WORDS_ROUND + '</div><p>' +
      esc(textIn(WX, WR.score >= 8 ? 'great' : 'practice')) + '</p><button class="btn main" data-act="wAgain">' + esc(textIn(WX, 'again')) + '</button></section>';
  }
  var q = WR.q;
  if (!q) return h;
  var counter = WR.picked === null ? WR.n + 1 : WR.n;
  h += '<section class="card wcard"><div class="small wcount">' + counter + '/' + WORDS_ROUND + ' · ' + WR.score + ' ✓</div>' +
    '<div class="wicon">' + mIcon(q.item.row) + '</div><div class="wword" data-noar dir="' + (en ? 'ltr' : 'rtl') + '">' + esc(en ? q.item.en : q.item.he) + '</div></section>' +
    // the names are the lesson: the Arabic layer must not translate them
    '<div class="wopts" data-noar>';
  for (var i = 0; i < q.opts.length; i++) {
    var o = q.opts[i], cls = 'opt';
    if (WR.picked !== null && o === q.item) cls += ' right';
    else if (WR.picked === i) cls += ' wrong';
    h += '<button class="' + cls + '" data-act="wPick" data-i="' + i + '" dir="' + (en ? 'rtl' : 'ltr') + '"' + (WR.picked !== null ? ' disabled' : '') + '>' +
      esc(en ? o.he : o.en) + '</button>';
  }
  h += '</div>';
  if (WR.picked !== null) {
    h += '<section class="card wans"><b data-noar><bdi>' + esc(q.item.en) + '</bdi> = <bdi>' + esc(q.item.he) + '</bdi></b><p>' + esc(mText(q.item.den, q.item.dhe)) + '</p>' +
      '<button class="btn main" data-act="wNext">' + esc(textIn(WX, WR.n >= WORDS_ROUND ? 'see' : 'next')) + '</button></section>';
  }
  return h;
}
(function () {
  try {
    SK.screens.words = wordsHTML;
    SK.cards.push({ icon: '🔤', title: WX.title, line: WX.line, open: openWords, rank: 4 });
    SK.acts.wDir = function (el) { wDir(el.getAttribute('data-d')); };
    SK.acts.wPick = function (el) { wPick(+el.getAttribute('data-i')); };
    SK.acts.wNext = function () { wNext(); };
    SK.acts.wAgain = function () { wNewRound(WR.dir); render(true); };
  } catch (e) {}
})();
