// sk-trade: the trade screen with method tabs, steps to tick, method quizzes and the what-to-bring list
var QS = {};
function shuffled(n) {
  var a = [];
  for (var i = 0; i < n; i++) a.push(i);
  for (var j = n - 1; j > 0; j--) {
    var r = Math.floor(Math.random() * (j + 1));
    var x = a[j]; a[j] = a[r]; a[r] = x;
  }
  return a;
}
// stored content keeps the right option first, so every attempt shows its own order
function quizState(key, m) {
  var s = QS[key];
  if (!s) {
    s = { answers: {}, checked: false, order: [] };
    for (var i = 0; i < (m.quiz || []).length; i++) s.order.push(shuffled((m.quiz[i].o || []).length));
    QS[key] = s;
  }
  return s;
}
function curMethod(t) {
  return methodById(t, view.method) || (t.methods || [])[0] || null;
}
function questionHTML(q, num, order, picked, checked, act, attrs) {
  var h = '<div class="q"><div class="qt"><b>' + num + '.</b> ' + esc(L(q.q)) + '</div><div class="opts">';
  for (var i = 0; i < order.length; i++) {
    var oi = order[i], cls = 'opt';
    if (picked === oi) cls += ' picked';
    if (checked && oi === q.a) cls += ' right';
    else if (checked && picked === oi) cls += ' wrong';
    h += '<button class="' + cls + '" data-act="' + act + '" ' + attrs + ' data-o="' + oi + '"' + (checked ? ' disabled' : '') + '>' +
      esc(L(q.o[oi])) + '</button>';
  }
  h += '</div>';
  if (checked) h += '<div class="expl">💡 ' + esc(L(q.e)) + '</div>';
  return h + '</div>';
}
function quizHTML(t, m) {
  var key = quizKey(t.id, m.id), qz = m.quiz || [], s = quizState(key, m);
  var h = '<section class="card quiz"><h3>' + esc(T('quiz')) + '</h3>';
  for (var i = 0; i < qz.length; i++) {
    h += questionHTML(qz[i], i + 1, s.order[i], s.answers[i], s.checked, 'pick',
      'data-k="' + esc(key) + '" data-q="' + i + '"');
  }
  if (!s.checked) {
    h += '<button class="btn main" data-act="checkQuiz" data-k="' + esc(key) + '">' + esc(T('check')) + '</button>';
  } else {
    var right = quizRight(m, s);
    h += '<div class="score">' + esc(T('scoreTxt')) + ': ' + right + '/' + qz.length + ' — ' +
      esc(right >= quizNeed(qz.length) ? T('passed') : T('notYet')) + '</div>' +
      '<button class="btn" data-act="retryQuiz" data-k="' + esc(key) + '">' + esc(T('retry')) + '</button>';
  }
  var b = bestOf(key);
  if (b !== null) h += '<div class="small bestl">' + esc(T('best')) + ': ' + b + '/' + qz.length + '</div>';
  return h + '</section>';
}
function quizRight(m, s) {
  var n = 0;
  for (var i = 0; i < (m.quiz || []).length; i++) if (s.answers[i] === m.quiz[i].a) n++;
  return n;
}
function findByQuizKey(key) {
  var p = String(key).split('/'), t = tradeById(p[0]);
  return t ? { t: t, m: methodById(t, p[1]) } : null;
}
function pick(key, qi, oi) {
  var f = findByQuizKey(key);
  if (!f || !f.m) return;
  var s = quizState(key, f.m);
  if (s.checked) return;
  s.answers[qi] = oi;
  render(true);
}
function checkQuiz(key) {
  var f = findByQuizKey(key);
  if (!f || !f.m) return;
  var s = quizState(key, f.m), n = (f.m.quiz || []).length;
  for (var i = 0; i < n; i++) if (s.answers[i] === undefined) { alert(T('answerAll')); return; }
  s.checked = true;
  var right = quizRight(f.m, s), b = bestOf(key);
  if (b === null || right > b) progress.quiz[key] = right;
  saveProgress();
  render(true);
}
function retryQuiz(key) { delete QS[key]; render(true); }
function toggleStep(k) {
  if (progress.steps[k] === true) delete progress.steps[k]; else progress.steps[k] = true;
  saveProgress();
  render(true);
}
function readBring() { var b = sget('bring'); return plainObj(b) ? b : {}; }
function bringTicks(id) { var b = readBring()[id]; return plainObj(b) ? b : {}; }
function bringTog(id, i) {
  var all = readBring(), e = plainObj(all[id]) ? all[id] : {}, k = String(i);
  if (e[k] === true) delete e[k]; else e[k] = true;
  all[id] = e;
  sset('bring', all);
  render(true);
}
function bringClear(id) { var all = readBring(); delete all[id]; sset('bring', all); render(true); }
// The send button exists only where the page carries the bridge.
function bridgeReady() { return typeof HB === 'object' && !!HB && typeof HB.sendNow === 'function'; }
function bringSend(id) {
  var t = tradeById(id);
  if (!t || !bridgeReady()) return;
  var tk = bringTicks(id), lines = [];
  for (var i = 0; i < (t.tools || []).length; i++) lines.push((tk[String(i)] === true ? '✓ ' : '☐ ') + L(t.tools[i].n));
  HB.sendNow('materials', { title: T('tools') + ': ' + L(t.name), lines: lines }, lines.join('\n'));
}
function bringHTML(t) {
  var tk = bringTicks(t.id), tools = t.tools || [], n = 0, h = '';
  for (var i = 0; i < tools.length; i++) {
    var on = tk[String(i)] === true;
    if (on) n++;
    h += '<button class="tool' + (on ? ' on' : '') + '" data-act="bringTog" data-id="' + esc(t.id) + '" data-i="' + i + '">' +
      esc(tools[i].i) + ' ' + esc(L(tools[i].n)) + (on ? ' ✓' : '') + '</button>';
  }
  return '<div class="card"><h3>🧰 ' + esc(T('tools')) + ' <span class="small" id="bringCount">' + n + '/' + tools.length + '</span></h3>' +
    '<p class="small">' + esc(T('bringHint')) + '</p><div class="toolgrid">' + h + '</div>' +
    '<div class="row">' + (bridgeReady() ? '<button class="btn" data-act="bringSend" data-id="' + esc(t.id) + '">🔗 ' + esc(T('bringSend')) + '</button>' : '') +
    (n ? '<button class="btn" data-act="bringClear" data-id="' + esc(t.id) + '">✕ ' + esc(T('bringClear')) + '</button>' : '') + '</div></div>';
}
function stepRowHTML(t, m, st, i) {
  var k = stepKey(t.id, m.id, i), on = stepDone(k), pic = '';
  try { pic = SK.stepPic ? SK.stepPic(m.id, i) : ''; } catch (e) { pic = ''; }
  return '<button class="step' + (on ? ' done' : '') + '" data-act="step" data-k="' + esc(k) + '"><span class="sn">' + (i + 1) + '</span>' +
    (pic || '<span class="sic">' + esc(st.ic) + '</span>') + '<span class="sb"><b>' + esc(L(st.t)) + '</b><span class="sd">' + esc(L(st.d)) + '</span>' +
    (st.tip ? '<span class="tip">💡 ' + esc(L(st.tip)) + '</span>' : '') + '</span><span class="tick">' + (on ? '✓' : '') + '</span></button>';
}
function layersHTML(m) {
  var h = '<h3>' + esc(T('layers')) + '</h3><ol class="layers">';
  for (var i = 0; i < m.layers.length; i++) {
    var ly = m.layers[i];
    h += '<li class="ly ly-' + esc(ly.k) + '"><b>' + esc(L(ly.n)) + '</b>' + (ly.opt ? ' <span class="tag">' + esc(T('optional')) + '</span>' : '') +
      (ly.d ? '<span class="small"> — ' + esc(L(ly.d)) + '</span>' : '') + '</li>';
  }
  return h + '</ol>';
}
function tradeHTML() {
  var t = tradeById(view.trade);
  if (!t) { view = { name: 'home', trade: null, method: null }; return homeHTML(); }
  var m = curMethod(t), ms = t.methods || [], rec = testBest(t.id);
  var h = '<button class="btn back" data-act="home">' + esc(T('back')) + '</button><h1 class="th">' + esc(t.emoji) + ' ' + esc(L(t.name)) + '</h1><div class="tabs">';
  for (var i = 0; i < ms.length; i++) {
    h += '<button class="tab' + (m && ms[i].id === m.id ? ' cur' : '') + '" data-act="method" data-id="' + esc(ms[i].id) + '">' + (i + 1) + '. ' +
      esc(L(ms[i].name)) + (methodDone(t.id, ms[i]) ? ' ✓' : '') + '</button>';
  }
  h += '</div><div class="row"><button class="btn" data-act="test" data-id="' + esc(t.id) + '">📝 ' + esc(T('practiceTest')) +
    (rec ? ' · ' + rec.best + '/' + rec.total : '') + '</button>' +
    (rec && rec.pass === true ? '<button class="btn gold" data-act="cert" data-id="' + esc(t.id) + '">🏆 ' + esc(T('certificate')) + '</button>' : '') +
    (SK.screens.safety ? '<button class="btn" data-act="safety">⛑ ' + esc(T('safetyCheck')) + '</button>' : '') + '</div>';
  if (m) {
    var col = /^#[0-9a-fA-F]{3,8}$/.test(m.color || '') ? m.color : '#c9a227';
    h += '<section class="card method" style="border-top-color:' + col + '">';
    try { if (SK.readBar) h += SK.readBar(t, m); } catch (e) {}
    h += '<h2>' + esc(L(m.name)) + '</h2><p>' + esc(L(m.intro)) + '</p><p><b>' + esc(T('bestFor')) + ':</b> ' + esc(L(m.bestFor)) + '</p>' +
      '<p class="safety">⚠️ <b>' + esc(T('safetyT')) + ':</b> ' + esc(L(t.safety)) + '</p>';
    var pic = '';
    try { if (SK.methodPic) pic = SK.methodPic(t, m) || ''; } catch (e) { pic = ''; }
    if (pic) h += pic;
    else if (m.layers && m.layers.length && m.diagram !== 'rope') h += layersHTML(m);
    h += '<h3>' + esc(T('steps')) + '</h3><p class="small">' + esc(T('stepsHint')) + '</p><div class="steps">';
    for (var s = 0; s < (m.steps || []).length; s++) h += stepRowHTML(t, m, m.steps[s], s);
    h += '</div><h3>' + esc(T('mistakes')) + '</h3><ul class="mist">';
    for (var x = 0; x < (m.mistakes || []).length; x++) h += '<li>' + esc(L(m.mistakes[x])) + '</li>';
    h += '</ul></section>' + quizHTML(t, m);
  }
  h += '<div class="two">' + bringHTML(t) + '<div class="card"><h3>' + esc(T('principles')) + '</h3><ul class="pr">';
  for (var p = 0; p < (t.principles || []).length; p++) h += '<li>✔ ' + esc(L(t.principles[p])) + '</li>';
  h += '</ul></div></div>';
  if (t.tileTypes && t.tileTypes.length) {
    h += '<div class="card"><h3>' + esc(T('tileTypes')) + '</h3><table class="tt"><tr><th>' + esc(T('colType')) + '</th><th>' + esc(T('colUse')) +
      '</th><th>' + esc(T('colMethod')) + '</th></tr>';
    for (var r = 0; r < t.tileTypes.length; r++) {
      var row = t.tileTypes[r];
      h += '<tr><td>' + esc(L(row.t)) + '</td><td>' + esc(L(row.u)) + '</td><td>' + esc(L(row.m)) + '</td></tr>';
    }
    h += '</table></div>';
  }
  return h + '<p class="disc">' + esc(T('disclaimer')) + '</p>';
}
(function () {
  ACTS.step = function (el) { toggleStep(el.getAttribute('data-k')); };
  ACTS.pick = function (el) { pick(el.getAttribute('data-k'), +el.getAttribute('data-q'), +el.getAttribute('data-o')); };
  ACTS.checkQuiz = function (el) { checkQuiz(el.getAttribute('data-k')); };
  ACTS.retryQuiz = function (el) { retryQuiz(el.getAttribute('data-k')); };
  ACTS.bringTog = function (el) { bringTog(el.getAttribute('data-id'), +el.getAttribute('data-i')); };
  ACTS.bringClear = function (el) { bringClear(el.getAttribute('data-id')); };
  ACTS.bringSend = function (el) { bringSend(el.getAttribute('data-id')); };
  ACTS.safety = function () { if (typeof openSafety === 'function') openSafety(); };
})();
