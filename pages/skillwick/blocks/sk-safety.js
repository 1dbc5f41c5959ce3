// sk-safety: the one-minute safety check before a job, its log of checked days and the emergency numbers
var SAFE_LOG_MAX = 30;
function safeLines() { return (typeof SAFE !== 'undefined' && Array.isArray(SAFE)) ? SAFE : []; }
function safeToday() { return new Date().toISOString().slice(0, 10); }
// a stored record of another shape reads as an empty list for today with an empty log
function readSafe() {
  var r = sget('safe'), today = safeToday(), ok = {}, log = [];
  if (!plainObj(r)) r = {};
  if (Array.isArray(r.log)) {
    r.log.forEach(function (d) { if (isDateText(d) && log.indexOf(d) < 0 && log.length < SAFE_LOG_MAX) log.push(d); });
  }
  if (r.date === today && plainObj(r.ok)) {
    for (var i = 0; i < safeLines().length; i++) if (r.ok[String(i)] === true) ok[String(i)] = true;
  }
  return { date: today, ok: ok, log: log };
}
function safeCount(s) { return Object.keys(s.ok).length; }
function safeTog(i) {
  var s = readSafe(), k = String(i), n = safeLines().length;
  if (!(i >= 0 && i < n)) return;
  if (s.ok[k] === true) delete s.ok[k]; else s.ok[k] = true;
  if (safeCount(s) === n && s.log.indexOf(s.date) < 0) s.log = [s.date].concat(s.log).slice(0, SAFE_LOG_MAX);
  sset('safe', s);
  render(true);
}
function safeReset() {
  var s = readSafe();
  s.ok = {};
  sset('safe', s);
  render(true);
}
function openSafety() { go({ name: 'safety' }); }
function emergencyHTML() {
  var list = (typeof EMERG !== 'undefined' && Array.isArray(EMERG)) ? EMERG : [];
  var h = '<ul class="emerg">';
  list.forEach(function (e) {
    if (lang === 'he' && e.where !== 'il') return;
    var num = String(e.n).replace(/[^0-9]/g, '');
    h += '<li><a class="tel" href="tel:' + num + '" dir="ltr">📞 ' + esc(num) + '</a> <span>' + esc(L(e.what)) + '</span> <span class="small">' + esc(L(e.place)) + '</span></li>';
  });
  return h + '</ul>';
}
function safetyHTML() {
  var s = readSafe(), lines = safeLines(), n = lines.length, done = safeCount(s);
  var h = '<button class="btn back" data-act="home">' + esc(T('manualBack')) + '</button>' +
    '<h1 class="th">⛑ ' + esc(textIn(SFX, 'title')) + '</h1><p class="sub">' + esc(textIn(SFX, 'sub')) + '</p>' +
    '<section class="card safelist" id="safeList">' + sayBar('#safeList') + '<div class="slines">';
  lines.forEach(function (ln, i) {
    var on = s.ok[String(i)] === true;
    h += '<button class="sline' + (on ? ' on' : '') + '" data-act="safeTog" data-read data-i="' + i + '" aria-pressed="' + on + '"><span class="sic">' + esc(ln.ic) +
      '</span><span class="sb">' + esc(L(ln.t)) + '</span><span class="tick">' + (on ? '✓' : '') + '</span></button>';
  });
  h += '</div>' + bar(n ? 100 * done / n : 0) + '<div class="sdone" data-noread>' +
    (n && done === n ? '✅ ' + esc(textIn(SFX, 'all')) : done + ' / ' + n) + '</div>' +
    (done ? '<button class="btn" data-act="safeReset">↺ ' + esc(textIn(SFX, 'again')) + '</button>' : '') + '</section>' +
    '<section class="card"><h3>📞 ' + esc(textIn(SFX, 'emerg')) + '</h3>' + emergencyHTML();
  if (s.log.length) {
    h += '<p class="small">' + esc(textIn(SFX, 'checks')) + ': ' + s.log.length + ' · ' + esc(textIn(SFX, 'last')) + ' <bdi>' + esc(s.log[0]) + '</bdi></p>';
  }
  return h + '</section>';
}
(function () {
  try {
    SK.screens.safety = safetyHTML;
    SK.cards.push({ icon: '⛑', title: SFX.card, line: SFX.line, open: openSafety, rank: 6 });
    SK.acts.safeTog = function (el) { safeTog(+el.getAttribute('data-i')); };
    SK.acts.safeReset = function () { safeReset(); };
  } catch (e) {}
})();
