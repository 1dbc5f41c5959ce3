// sk-phrases: the work phrasebook in four languages, each line spoken on a tap
var PHS = { cat: 'site', q: '' };
var PH_ORDER = ['he', 'ar', 'ru', 'en'];
function phCats() { return (typeof PHR !== 'undefined' && Array.isArray(PHR)) ? PHR : []; }
function phAll() {
  var all = [];
  phCats().forEach(function (c) { all = all.concat(c.items || []); });
  return all;
}
function phCurrent() {
  var cs = phCats();
  for (var i = 0; i < cs.length; i++) if (cs[i].k === PHS.cat) return cs[i];
  return cs[0] || null;
}
function phMatches() {
  var q = String(PHS.q || '').trim().toLowerCase();
  if (!q) { var c = phCurrent(); return c ? (c.items || []) : []; }
  return phAll().filter(function (p) {
    return PH_ORDER.some(function (l) { return String(p[l] || '').toLowerCase().indexOf(q) >= 0; });
  });
}
// the current language first, then Hebrew, Arabic, Russian, English
function phLangs() { return [lang].concat(PH_ORDER.filter(function (l) { return l !== lang; })); }
function phListHTML() {
  var list = phMatches(), ls = phLangs(), all = phAll();
  if (!list.length) return '<p class="none">' + esc(textIn(PHX, 'none')) + '</p>';
  var h = '';
  list.forEach(function (p) {
    var pi = all.indexOf(p);
    h += '<div class="card phrase">';
    ls.forEach(function (l, j) {
      var rtl = l === 'he' || l === 'ar';
      h += '<div class="phl' + (j === 0 ? ' first' : '') + '" lang="' + l + '"><span class="phc">' + l.toUpperCase() + '</span>' +
        '<span class="pht" dir="' + (rtl ? 'rtl' : 'ltr') + '">' + esc(p[l] || '') + '</span>' +
        '<button class="btn phs" data-act="phSay" data-p="' + pi + '" data-l="' + l + '" aria-label="🔊 ' + esc(textIn(SAYX, 'name_' + l)) + '">🔊</button></div>';
    });
    h += '</div>';
  });
  return h;
}
function phRedrawList() {
  var el = document.getElementById('phList');
  if (el) el.innerHTML = phListHTML();
}
function phrasesHTML() {
  var h = '<button class="btn back" data-act="home">' + esc(T('manualBack')) + '</button>' +
    '<h1 class="th">💬 ' + esc(textIn(PHX, 'title')) + '</h1><p class="sub">' + esc(textIn(PHX, 'sub')) + '</p>' +
    '<label class="searchrow"><span aria-hidden="true">🔍</span><input type="search" class="field search" id="phSearch" data-input="phSearch" value="' + esc(PHS.q) +
    '" placeholder="' + esc(textIn(PHX, 'search')) + '" aria-label="' + esc(textIn(PHX, 'search')) + '"></label><div class="chips">';
  var cur = phCurrent();
  phCats().forEach(function (c) {
    var on = !PHS.q.trim() && cur === c;
    h += '<button class="chip' + (on ? ' on' : '') + '" data-act="phCat" data-k="' + esc(c.k) + '" aria-pressed="' + on + '">' + esc(c.ic) + ' ' + esc(L(c.n)) + '</button>';
  });
  return h + '</div><p class="note" id="phNote" role="status" hidden></p><div id="phList">' + phListHTML() + '</div>' +
    '<p class="disc">' + esc(textIn(PHX, 'note')) + '</p>';
}
function openPhrases() { go({ name: 'phrase' }); }
function phCat(k) {
  PHS.cat = k;
  PHS.q = '';
  render(true);
}
function phSearch(v) {
  PHS.q = String(v == null ? '' : v);
  phRedrawList();
  // the chips show no choice while a search runs across them all
  var on = !PHS.q.trim(), cur = phCurrent(), chips = document.querySelectorAll('#app [data-act=phCat]');
  for (var i = 0; i < chips.length; i++) {
    var sel = on && cur && chips[i].getAttribute('data-k') === cur.k;
    chips[i].classList.toggle('on', !!sel);
    chips[i].setAttribute('aria-pressed', String(!!sel));
  }
}
function phSay(pi, l) {
  var p = phAll()[pi];
  if (!p || !p[l]) return;
  var note = speakAs(p[l], l), n = document.getElementById('phNote');
  if (n && note !== null) { n.textContent = note; n.hidden = !note; }
}
(function () {
  try {
    SK.screens.phrase = phrasesHTML;
    SK.cards.push({ icon: '💬', title: PHX.title, line: PHX.line, open: openPhrases, rank: 5 });
    SK.acts.phCat = function (el) { phCat(el.getAttribute('data-k')); };
    SK.acts.phSay = function (el) { phSay(+el.getAttribute('data-p'), el.getAttribute('data-l')); };
    SK.inputs.phSearch = function (v) { phSearch(v); };
  } catch (e) {}
})();
