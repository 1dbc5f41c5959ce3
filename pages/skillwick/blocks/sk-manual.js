// sk-manual: the searchable bilingual manual of tool, part and material names
var MST = { q: '', cat: 'all', open: null };
function manualRows() { return (typeof MANUAL !== 'undefined' && Array.isArray(MANUAL)) ? MANUAL : []; }
function manualCats() { return (typeof MCATS !== 'undefined' && Array.isArray(MCATS)) ? MCATS : []; }
// a row is an array that may end early; missing fields read as empty
function mField(r, i) { var v = Array.isArray(r) ? r[i] : ''; return typeof v === 'string' ? v : ''; }
function mRow(r) {
  return {
    cat: mField(r, 0), ic: mField(r, 1), en: mField(r, 2), he: mField(r, 3), den: mField(r, 4), dhe: mField(r, 5),
    ten: mField(r, 6), the: mField(r, 7), brand: mField(r, 8)
  };
}
function mCatOf(k) {
  var cs = manualCats();
  for (var i = 0; i < cs.length; i++) if (cs[i].k === k) return cs[i];
  return null;
}
// an English text and its Hebrew twin, shown in the current language (dictionaries for Russian and Arabic)
function mText(en, he) {
  if (lang === 'he') return he || en;
  if (lang === 'ru') return RUX(en);
  if (lang === 'ar') return ARX(en);
  return en;
}
function mIcon(r) {
  var w = mRow(r), id = null;
  try { id = (typeof ICONMAP === 'object' && ICONMAP && own(ICONMAP, w.en)) ? ICONMAP[w.en] : null; } catch (e) { id = null; }
  var art = (id && typeof ICONS === 'object' && ICONS && own(ICONS, id)) ? ICONS[id] : '';
  // the drawings are the page's own line art, checked when the table is built
  if (art) return '<svg class="mico" viewBox="0 0 64 64" aria-hidden="true" focusable="false">' + art + '</svg>';
  return '<span class="memo" aria-hidden="true">' + esc(w.ic) + '</span>';
}
var mHayCache = {};
function mHay(i, r) {
  var key = lang + ':' + i;
  if (own(mHayCache, key)) return mHayCache[key];
  var w = mRow(r), parts = [w.en, w.he, w.den, w.dhe];
  // a Russian or Arabic reader searches the names shown to them too
  if (lang === 'ru' || lang === 'ar') parts.push(mText(w.en, w.he), mText(w.den, w.dhe));
  return (mHayCache[key] = parts.join(' ').toLowerCase());
}
function mQuery() { return String(MST.q || '').trim().toLowerCase(); }
function mShown(i, r, q) { return !q || mHay(i, r).indexOf(q) >= 0; }
function mBodyHTML(r) {
  var w = mRow(r), h = '<div class="mbody"><p>' + esc(mText(w.den, w.dhe)) + '</p>';
  if (w.ten) h += '<p class="mtip">💡 ' + esc(mText(w.ten, w.the)) + '</p>';
  if (w.brand) {
    var bp = w.brand.split('|'), ben = (bp[0] || '').trim(), bhe = (bp[1] || '').trim();
    h += '<p class="mbrand">🏷️ ' + esc(mText(ben, bhe)) + '</p>';
  }
  return h + '</div>';
}
function mRowHTML(i, r, shown) {
  var w = mRow(r), c = mCatOf(w.cat), open = MST.open === i;
  var main = mText(w.en, w.he);
  var second = lang === 'he' ? w.en : (lang === 'ru' || lang === 'ar') ? w.en + (w.he ? ' · ' + w.he : '') : w.he;
  return '<div class="mrow' + (open ? ' open' : '') + '" data-row="' + i + '"' + (shown ? '' : ' hidden') + '>' +
    '<button class="mhead" data-act="mToggle" data-i="' + i + '" aria-expanded="' + open + '">' +
    mIcon(r) + '<span class="mnames"><b><bdi>' + esc(main) + '</bdi></b><span class="small" data-noar><bdi>' + esc(second) + '</bdi></span></span>' +
    (c ? '<span class="mcat">' + esc(c.ic) + ' ' + esc(L(c.n)) + '</span>' : '') + '</button>' + (open ? mBodyHTML(r) : '') + '</div>';
}
// every row of the chosen category is drawn once; typing only shows and hides them
function manualListHTML() {
  var rows = manualRows(), q = mQuery(), n = 0, h = '';
  for (var i = 0; i < rows.length; i++) {
    if (MST.cat !== 'all' && mField(rows[i], 0) !== MST.cat) continue;
    var shown = mShown(i, rows[i], q);
    if (shown) n++;
    h += mRowHTML(i, rows[i], shown);
  }
  return '<p class="mcount" id="mCount">' + esc(countIn(MX, 'items', n)) + '</p>' + h +
    '<p class="none" id="mNone"' + (n ? ' hidden' : '') + '>' + esc(textIn(MX, 'none')) + '</p>';
}
function mRowEl(i) { return document.querySelector('#mList [data-row="' + i + '"]'); }
function mSetOpen(i, open) {
  var el = mRowEl(i);
  if (!el) return;
  var head = el.querySelector('.mhead'), body = el.querySelector('.mbody');
  if (body) el.removeChild(body);
  if (open) el.insertAdjacentHTML('beforeend', mBodyHTML(manualRows()[i]));
  el.classList.toggle('open', open);
  if (head) head.setAttribute('aria-expanded', String(open));
}
function mFilterList() {
  var list = document.getElementById('mList');
  if (!list) return;
  var rows = manualRows(), q = mQuery(), n = 0, els = list.querySelectorAll('[data-row]');
  for (var k = 0; k < els.length; k++) {
    var i = +els[k].getAttribute('data-row'), shown = mShown(i, rows[i], q);
    if (shown) n++;
    if (els[k].hidden === shown) els[k].hidden = !shown;
  }
  var cnt = document.getElementById('mCount'), none = document.getElementById('mNone');
  if (cnt) cnt.textContent = countIn(MX, 'items', n);
  if (none) none.hidden = n > 0;
}
function manualHTML() {
  var h = '<button class="btn back" data-act="home">' + esc(T('manualBack')) + '</button>' +
    '<h1 class="th">📖 ' + esc(T('manualT')) + '</h1><p class="sub">' + esc(textIn(MX, 'sub')) + '</p>' +
    '<input type="search" class="field search" id="mSearch" data-input="mSearch" value="' + esc(MST.q) + '" placeholder="' +
    esc(textIn(MX, 'search')) + '" aria-label="' + esc(textIn(MX, 'search')) + '">' +
    '<div class="chips mchips"><button class="chip' + (MST.cat === 'all' ? ' on' : '') + '" data-act="mCat" data-k="all" aria-pressed="' + (MST.cat === 'all') + '">' +
    esc(T('manualAll')) + '</button>';
  manualCats().forEach(function (c) {
    var on = MST.cat === c.k;
    h += '<button class="chip' + (on ? ' on' : '') + '" data-act="mCat" data-k="' + esc(c.k) + '" aria-pressed="' + on + '">' + esc(c.ic) + ' ' + esc(L(c.n)) + '</button>';
  });
  return h + '</div><div class="card mlist" id="mList">' + manualListHTML() + '</div><p class="disc">' + esc(textIn(MX, 'src')) + '</p>';
}
function openManual() { go({ name: 'manual' }); }
function mSearch(v) {
  MST.q = String(v == null ? '' : v);
  if (MST.open !== null) { mSetOpen(MST.open, false); MST.open = null; }
  mFilterList();
}
function mCat(k) { MST.cat = (k === 'all' || mCatOf(k)) ? k : 'all'; MST.open = null; render(true); }
function mToggle(i) {
  var was = MST.open;
  if (was !== null) mSetOpen(was, false);
  MST.open = was === i ? null : i;
  if (MST.open !== null) mSetOpen(MST.open, true);
}
(function () {
  try {
    SK.screens.manual = manualHTML;
    SK.cards.push({ icon: '📖', title: UI.manualT, line: UI.manualSub, open: openManual, rank: 1 });
    SK.acts.mCat = function (el) { mCat(el.getAttribute('data-k')); };
    SK.acts.mToggle = function (el) { mToggle(+el.getAttribute('data-i')); };
    SK.inputs.mSearch = function (v) { mSearch(v); };
  } catch (e) {}
})();
