// sk-daily: the question of the day on the home screen and its daily streak
var QOD_STEP = 7919;
// every trade quiz question in catalogue order, then every academy question in lesson order
function qodPool() {
  var pool = [];
  TRADES.forEach(function (t) {
    (t.methods || []).forEach(function (m) {
      (m.quiz || []).forEach(function (q) { if (q && q.o && q.o.length) pool.push({ q: q, acad: false }); });
    });
  });
  var lessons = [];
  try { lessons = (typeof ACAD !== 'undefined' && Array.isArray(ACAD)) ? ACAD : []; } catch (e) { lessons = []; }
  lessons.forEach(function (ls) {
    ((ls && ls.q) || []).forEach(function (q) { if (q && q.o && q.o.length) pool.push({ q: q, acad: true }); });
  });
  return pool;
}
function dayNumber(iso) {
  var p = iso.split('-');
  return Math.round(Date.UTC(+p[0], +p[1] - 1, +p[2]) / 86400000);
}
function enText(o) { return typeof o === 'string' ? o : (o && typeof o.en === 'string' ? o.en : ''); }
// The numbering answers are kept in: trade questions as stored; academy questions are reshuffled on
// every load, so theirs is by English text, which no reshuffle changes.
function qodOptions(item) {
  var q = item.q, idx = q.o.map(function (o, i) { return i; });
  if (item.acad) {
    idx.sort(function (a, b) {
      var x = enText(q.o[a]), y = enText(q.o[b]);
      return x < y ? -1 : x > y ? 1 : a - b;
    });
  }
  return { opts: idx.map(function (i) { return q.o[i]; }), right: idx.indexOf(q.a) };
}
// an order of n options drawn from the day number: the same for everyone that day, on every load
function dayOrder(n, day) {
  var s = (day * 2654435761) >>> 0, a = [];
  function rnd() {
    s = (s + 0x6D2B79F5) >>> 0;
    var t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  }
  for (var i = 0; i < n; i++) a.push(i);
  for (var j = n - 1; j > 0; j--) {
    var r = Math.floor(rnd() * (j + 1));
    var x = a[j]; a[j] = a[r]; a[r] = x;
  }
  return a;
}
function qodToday() {
  var today = localDate(), day = dayNumber(today), pool = qodPool();
  if (!pool.length) return null;
  var item = pool[(day * QOD_STEP) % pool.length], o = qodOptions(item);
  return { today: today, q: item.q, opts: o.opts, right: o.right, order: dayOrder(o.opts.length, day) };
}
function wholeNum(v) { return typeof v === 'number' && isFinite(v) && v >= 0 && Math.floor(v) === v; }
// a record of any other shape reads as no streak yet
function readQod() {
  var r = sget('qod'), ok = plainObj(r);
  return {
    streak: ok && wholeNum(r.streak) ? r.streak : 0,
    last: ok && isDateText(r.last) ? r.last : null,
    ans: ok && wholeNum(r.ans) ? r.ans : null,
    day: ok && isDateText(r.day) ? r.day : null,
    ok: ok && typeof r.ok === 'boolean' ? r.ok : null
  };
}
function qodAnswer(i) {
  var d = qodToday(), r = readQod();
  if (!d || r.day === d.today || !wholeNum(i) || i >= d.opts.length) return;
  var right = i === d.right;
  if (right) {
    r.streak = (r.last === dayBefore(d.today) || r.last === d.today) ? r.streak + 1 : 1;
    r.last = d.today;
  } else {
    r.streak = 0;
  }
  r.day = d.today;
  r.ans = i;
  r.ok = right;
  sset('qod', r);
  render(true);
}
function qodHTML() {
  var d = qodToday();
  if (!d) return '';
  var r = readQod(), answered = r.day === d.today;
  var h = '<section class="card qod" id="qodCard"><div class="qodtop"><b>🎯 ' + esc(textIn(QX, 'title')) + '</b>' +
    '<span class="streak">🔥 ' + esc(countIn(QX, 'streak', r.streak)) + '</span></div>' +
    '<div class="qt">' + esc(L(d.q.q)) + '</div><div class="opts">';
  for (var k = 0; k < d.order.length; k++) {
    var i = d.order[k], cls = 'opt';
    if (answered && i === d.right) cls += ' right';
    else if (answered && i === r.ans) cls += ' wrong';
    h += '<button class="' + cls + '" data-act="qod" data-o="' + i + '"' + (answered ? ' disabled' : '') + '>' + esc(L(d.opts[i])) + '</button>';
  }
  h += '</div>';
  if (answered) {
    var good = r.ok !== null ? r.ok : r.ans === d.right;
    h += '<div class="qodres ' + (good ? 'good' : 'miss') + '">' + esc(textIn(QX, good ? 'right' : 'wrong')) + '</div>' +
      (d.q.e ? '<div class="expl">💡 ' + esc(L(d.q.e)) + '</div>' : '');
  }
  return h + '</section>';
}
(function () {
  try {
    SK.homeAfterCards.push(qodHTML);
    SK.acts.qod = function (el) { qodAnswer(+el.getAttribute('data-o')); };
  } catch (e) {}
})();
