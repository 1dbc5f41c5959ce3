// sk-test: the shuffled practice test of a trade, its stored record and the printable certificate
var PASS_PCT = 80;
var TEST_MAX = 10;
var TEST = null;
function todayUTC() { return new Date().toISOString().slice(0, 10); }
function openTest(id) {
  var t = tradeById(id);
  if (!t) return;
  try { SK.stopSpeech(); } catch (e) {}
  var all = [];
  (t.methods || []).forEach(function (m) {
    (m.quiz || []).forEach(function (q, qi) { all.push({ m: m.id, qi: qi }); });
  });
  var ord = shuffled(all.length), qs = [];
  for (var i = 0; i < ord.length && qs.length < TEST_MAX; i++) {
    var it = all[ord[i]], q = methodById(t, it.m).quiz[it.qi];
    qs.push({ m: it.m, qi: it.qi, order: shuffled((q.o || []).length) });
  }
  TEST = { trade: id, qs: qs, ans: {}, done: false };
  go({ name: 'test', trade: id, method: view.trade === id ? view.method : null });
}
function testQ(t, item) { return methodById(t, item.m).quiz[item.qi]; }
function testPick(i, o) {
  if (!TEST || TEST.done) return;
  TEST.ans[i] = o;
  render(true);
}
function testRight(t) {
  var n = 0;
  for (var i = 0; i < TEST.qs.length; i++) if (TEST.ans[i] === testQ(t, TEST.qs[i]).a) n++;
  return n;
}
// a better or first passing run rewrites the record; a pass once earned stays
function testRecord(prev, right, total, today) {
  var ok = right * 100 / total >= PASS_PCT;
  var prevOk = !!(prev && prev.pass === true);
  var better = !prev || (right / total > prev.best / prev.total);
  if (!(better || (ok && !prevOk))) return prev;
  return {
    best: right, total: total, pass: ok || prevOk,
    date: ok ? today : ((prev && typeof prev.date === 'string') ? prev.date : null)
  };
}
function testCheck() {
  if (!TEST || TEST.done) return;
  var t = tradeById(TEST.trade);
  if (!t) return;
  for (var i = 0; i < TEST.qs.length; i++) if (TEST.ans[i] === undefined) { alert(T('answerAll')); return; }
  TEST.done = true;
  var right = testRight(t), total = TEST.qs.length, all = readTests();
  var next = testRecord(testBest(t.id), right, total, todayUTC());
  if (next) { all[t.id] = next; sset('tests', all); }
  render(false);
  window.scrollTo(0, 0);
}
function testHTML() {
  var t = tradeById(view.trade);
  if (!t || !TEST || TEST.trade !== t.id) return tradeHTML();
  var n = TEST.qs.length;
  var h = '<button class="btn back" data-act="toTrade" data-id="' + esc(t.id) + '">' + esc(T('back')) + '</button>';
  if (TEST.done) {
    var r = testRight(t), ok = r * 100 / n >= PASS_PCT;
    h += '<section class="card result ' + (ok ? 'pass' : 'fail') + '"><div class="big" id="testScore">' + r + '/' + n + '</div><p>' +
      esc(ok ? T('testPassed') : T('testNotYet')) + '</p><div class="row">' +
      (ok ? '<button class="btn gold" data-act="cert" data-id="' + esc(t.id) + '">🏆 ' + esc(T('getCert')) + '</button>' : '') +
      '<button class="btn" data-act="test" data-id="' + esc(t.id) + '">🔁 ' + esc(T('newTest')) + '</button></div></section>';
  }
  h += '<h1 class="th">📝 ' + esc(T('practiceTest')) + ': ' + esc(L(t.name)) + '</h1><p class="sub" id="testLine">' + n + ' ' +
    esc(T('testLine')) + ' ' + PASS_PCT + '%.</p><section class="card quiz">';
  for (var i = 0; i < n; i++) {
    h += questionHTML(testQ(t, TEST.qs[i]), i + 1, TEST.qs[i].order, TEST.ans[i], TEST.done, 'testPick', 'data-i="' + i + '"');
  }
  if (!TEST.done) h += '<button class="btn main" data-act="testCheck">' + esc(T('check')) + '</button>';
  return h + '</section>';
}
function readCertName() { var v = sget('certName'); return typeof v === 'string' ? v.slice(0, 60) : ''; }
function certName(v) {
  var s = String(v === null || v === undefined ? '' : v).slice(0, 60);
  sset('certName', s);
  var el = document.getElementById('certWho');
  if (el) el.textContent = s || '—';
  return s;
}
function certDate(d) {
  if (typeof d !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(d)) return '—';
  var p = d.split('-'), dt = new Date(+p[0], +p[1] - 1, +p[2], 12);
  var loc = { he: 'he-IL', ru: 'ru-RU', ar: 'ar-u-nu-latn', en: 'en-GB' }[lang] || 'en-GB';
  try { return dt.toLocaleDateString(loc, { day: 'numeric', month: 'long', year: 'numeric' }); } catch (e) { return d; }
}
function openCert(id) {
  if (!tradeById(id)) return;
  try { SK.stopSpeech(); } catch (e) {}
  go({ name: 'cert', trade: id, method: view.trade === id ? view.method : null });
}
function certHTML() {
  var t = tradeById(view.trade);
  if (!t) return homeHTML();
  var rec = testBest(t.id) || { best: 0, total: 10, date: null }, nm = readCertName();
  return '<div class="card noprint"><button class="btn back" data-act="toTrade" data-id="' + esc(t.id) + '">' + esc(T('back')) + '</button>' +
    '<label class="lbl">' + esc(T('certNameL')) + '<input id="certIn" type="text" maxlength="60" placeholder="' + esc(T('certPh')) + '" value="' +
    esc(nm) + '"></label><button class="btn main" data-act="print">🖨 ' + esc(T('print')) + '</button></div>' +
    '<section class="cert" id="cert"><div class="ctop">' + esc(T('certTop')) + '</div><h1>' + esc(T('certH')) + '</h1><p>' + esc(T('certShow')) +
    '</p><div class="cname" id="certWho">' + esc(nm || '—') + '</div><p>' + esc(T('certPassed')) + '</p><div class="ctrade">' + esc(t.emoji) + ' ' +
    esc(L(t.name)) + '</div><p><b>' + esc(T('certScore')) + '</b> ' + rec.best + '/' + rec.total + ' &nbsp; <b>' + esc(T('certDate')) + '</b> <span id="certDate">' +
    esc(certDate(rec.date)) + '</span></p><p class="cfoot">' + esc(T('certFoot')) + '</p></section>';
}
(function () {
  SK.screens.test = testHTML;
  SK.screens.cert = certHTML;
  ACTS.test = function (el) { openTest(el.getAttribute('data-id')); };
  ACTS.testPick = function (el) { testPick(+el.getAttribute('data-i'), +el.getAttribute('data-o')); };
  ACTS.testCheck = function () { testCheck(); };
  ACTS.cert = function (el) { openCert(el.getAttribute('data-id')); };
  ACTS.toTrade = function (el) { go({ name: 'trade', trade: el.getAttribute('data-id'), method: view.method }); };
  ACTS.print = function () { window.print(); };
  document.addEventListener('input', function (ev) {
    try { if (ev.target && ev.target.id === 'certIn') certName(ev.target.value); } catch (e) {}
  });
})();
