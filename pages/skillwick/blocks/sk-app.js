// sk-app: the one content area, navigation between screens and the home screen
var view = { name: 'home', trade: null, method: null };
// extension points for the screens and home cards that later features add
var SK = {
  screens: {},      // view name -> function returning markup
  cards: [],        // home "Learn & tools" cards: {icon, title, line, open, wide, rank}
  homeAfterCards: [], // functions returning markup placed after the cards
  acts: {},         // data-act name -> function(el)
  stopSpeech: function () {},
  lessonKey: function () { return ''; }
};
var lastRenderKey = null;
function render(keepScroll) {
  var y = window.scrollY || 0;
  var key = [view.name, view.trade, view.method, SK.lessonKey()].join('|');
  if (lastRenderKey !== null && key !== lastRenderKey) { try { SK.stopSpeech(); } catch (e) {} }
  lastRenderKey = key;
  var html = '';
  try {
    if (view.name === 'home') html = homeHTML();
    else if (SK.screens[view.name]) html = SK.screens[view.name]();
    else html = tradeHTML();
  } catch (e) {
    try { html = homeHTML(); view.name = 'home'; } catch (e2) { html = ''; }
  }
  var app = document.getElementById('app');
  if (app) app.innerHTML = html;
  if (keepScroll) window.scrollTo(0, y);
}
function go(v, top) {
  view = { name: v.name, trade: v.trade || null, method: v.method || null };
  render(false);
  if (top !== false) window.scrollTo(0, 0);
}
function goHome() { go({ name: 'home' }); }
function openTrade(id) {
  var t = tradeById(id);
  if (!t || t.soon) return;
  go({ name: 'trade', trade: id, method: t.methods && t.methods[0] ? t.methods[0].id : null });
}
function openMethod(id) {
  var t = tradeById(view.trade);
  if (!t || !methodById(t, id)) return;
  delete QS[quizKey(t.id, id)];
  view = { name: 'trade', trade: t.id, method: id };
  render(true);
}
function bar(p) { return '<div class="bar"><i style="width:' + Math.max(0, Math.min(100, p)) + '%"></i></div>'; }
function homeHTML() {
  var lv = levelInfo();
  var h = '<h1 class="hb-sr">' + esc(T('winTitle')) + '</h1><section class="card level" id="levelCard"><div class="badge">' + esc(lv.badge) + '</div>' +
    '<div class="lvtext"><div class="small">' + esc(T('yourLevel')) + '</div>' +
    '<div class="lvname">' + esc(lv.name) + ' · ' + lv.pct + '%</div>' + bar(lv.pct) +
    '<div class="small">' + lv.done + ' ' + esc(T('of')) + ' ' + lv.total + ' ' + esc(T('levelLine')) + '</div></div></section>';
  if (SK.cards.length) {
    h += '<h2>' + esc(T('learnTools')) + '</h2><div class="grid">';
    // cards with a rank follow those without, whichever block registered first
    var order = SK.cards.map(function (cd, i) { return i; }).sort(function (a, b) {
      return ((SK.cards[a].rank || 0) - (SK.cards[b].rank || 0)) || (a - b);
    });
    for (var o = 0; o < order.length; o++) {
      var c = order[o], cd = SK.cards[c];
      try {
        h += '<button class="card hc' + (cd.wide ? ' wide' : '') + '" data-act="card" data-i="' + c + '">' +
          '<span class="hci">' + esc(cd.icon) + '</span><b>' + esc(L(cd.title)) + '</b><span class="small">' +
          esc(typeof cd.line === 'function' ? cd.line() : L(cd.line)) + '</span></button>';
      } catch (e) {}
    }
    h += '</div>';
  }
  for (var a = 0; a < SK.homeAfterCards.length; a++) { try { h += SK.homeAfterCards[a](); } catch (e) {} }
  h += '<h2>' + esc(T('trades')) + '</h2><p class="sub">' + esc(T('tradesSub')) + '</p><div class="trades">';
  for (var i = 0; i < TRADES.length; i++) {
    var t = TRADES[i];
    try {
      if (t.soon) {
        h += '<div class="card tc soon"><span class="temo">' + esc(t.emoji) + '</span><div><b>' + esc(L(t.name)) +
          '</b><div class="small">' + esc(L(t.desc)) + '</div><span class="tag">' + esc(T('soon')) + '</span></div></div>';
        continue;
      }
      var s = tradeStats(t), p = pct(s[0], s[1]), rec = testBest(t.id);
      h += '<button class="card tc" data-act="trade" data-id="' + esc(t.id) + '"><span class="temo">' + esc(t.emoji) + '</span><div><b>' +
        esc(L(t.name)) + '</b><div class="small">' + esc(L(t.desc)) + '</div><span class="tag">' + esc(TN('methods', (t.methods || []).length)) + '</span>' + (p === 100 ? '<span class="tag ok">✓</span>' : '') +
        (rec && rec.pass === true ? '<span class="tag gold">🏆</span>' : '') + bar(p) + '</div></button>';
    } catch (e) {}
  }
  h += '</div><p class="disc">' + esc(T('disclaimer')) + '</p>';
  return h;
}
// one delegated handler: markup carries data-act names, never inline code
var ACTS = {
  home: function () { goHome(); },
  lang: function () { toggleLang(); },
  trade: function (el) { openTrade(el.getAttribute('data-id')); },
  method: function (el) { openMethod(el.getAttribute('data-id')); },
  card: function (el) { var c = SK.cards[+el.getAttribute('data-i')]; if (c && c.open) c.open(); }
};
document.addEventListener('click', function (ev) {
  try {
    var el = ev.target && ev.target.closest ? ev.target.closest('[data-act]') : null;
    if (!el || el.disabled) return;
    var name = el.getAttribute('data-act');
    var fn = ACTS[name] || SK.acts[name];
    if (fn) fn(el, ev);
  } catch (e) {}
});
