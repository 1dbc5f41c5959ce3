// sk-academy: the academy's lessons and tracks, the lesson list, the lesson screen and its knowledge check
var ACAD_IDS = ['blue', 'scale', 'tape', 'square', 'math', 'safe', 'std', 'jp', 'conc', 'mort', 'plan', 'dims', 'sheet',
  'stonehist', 'heat', 'price', 'clients', 'openbiz', 'td1', 'td2', 'td3', 'td4', 'td5', 'td6', 'td7', 'td8', 'td9', 'td10', 'td11', 'td12'];
var ACAD = (function () {
  var out = [];
  for (var i = 0; i < ACAD_IDS.length; i++) {
    try {
      var l = window['SKA_' + ACAD_IDS[i]];
      if (l && typeof l === 'object' && l.id === ACAD_IDS[i]) out.push(l);
    } catch (e) {}
  }
  return out;
})();
var ATRACK = (typeof SKA_TRACKS === 'object' && Array.isArray(SKA_TRACKS)) ? SKA_TRACKS : [];
var ACAD_PASS = 70;
var aView = { lesson: null, qi: 0, score: 0, picked: null };

// the academy's own texts, Russian and Arabic join the page's tables without overriding them
(function () {
  function join(into, from) {
    if (!into || !from || typeof from !== 'object') return;
    for (var k in from) if (own(from, k) && !own(into, k)) into[k] = from[k];
  }
  try {
    if (typeof SKTX !== 'object' || !SKTX) window.SKTX = {};
    join(SKTX, typeof SKA_TX === 'object' ? SKA_TX : null);
    if (typeof SKN !== 'object' || !SKN) window.SKN = {};
    join(SKN, typeof SKA_COUNTS === 'object' ? SKA_COUNTS : null);
    if (typeof RU !== 'object' || !RU) window.RU = {};
    join(RU, typeof SKA_RU === 'object' ? SKA_RU : null);
    if (typeof ARC !== 'object' || !ARC) window.ARC = {};
    join(ARC, typeof SKA_AR === 'object' ? SKA_AR : null);
  } catch (e) {}
})();

// options are put in a new order once per load; the right index travels with its option
(function () {
  for (var i = 0; i < ACAD.length; i++) {
    var qs = ACAD[i].q || [];
    for (var j = 0; j < qs.length; j++) {
      try {
        var q = qs[j], o = q.o || [], ord = shuffled(o.length);
        q.o = ord.map(function (k) { return o[k]; });
        q.a = ord.indexOf(q.a);
      } catch (e) {}
    }
  }
})();

function aIndex(id) {
  for (var i = 0; i < ACAD.length; i++) if (ACAD[i].id === id) return i;
  return -1;
}
function aLesson(id) { return ACAD[aIndex(id)] || null; }
// the track holding a lesson and its place there, or the fallback track
function aTrackOf(id) {
  for (var i = 0; i < ATRACK.length; i++) {
    var ids = ATRACK[i].ids || [], p = ids.indexOf(id);
    if (p >= 0) return { track: ATRACK[i], pos: p, n: ids.length };
  }
  return { track: { k: 'x', n: T('acExtra'), ids: [] }, pos: -1, n: 0 };
}
function aLevel(l) {
  if (l && typeof l.lvl === 'number' && l.lvl >= 1 && l.lvl <= 4) return Math.floor(l.lvl);
  var w = aTrackOf(l && l.id);
  if (w.pos < 0 || !w.n) return 1;
  return Math.min(4, 1 + Math.floor(w.pos / w.n * 3));
}
function aWords(l) {
  var n = 0;
  ((l && l.secs) || []).forEach(function (s) {
    (s.p || []).forEach(function (p) {
      var en = p && typeof p === 'object' ? p.en : p;
      if (typeof en === 'string') n += (en.match(/\S+/g) || []).length;
    });
  });
  return n;
}
function aReadMin(l) { return Math.max(2, Math.round(aWords(l) / 150) + 1); }
function aNum(id) { var i = aIndex(id); return 'M' + (i + 1 < 10 ? '0' : '') + (i + 1); }

// the stored record is outside input: only whole percents of known lessons count
function aProg() { var p = sget('academy'); return plainObj(p) ? p : {}; }
function aScore(id, prog) {
  var v = (prog || aProg())[id];
  return (typeof v === 'number' && Math.floor(v) === v && v >= 0 && v <= 100 && aLesson(id)) ? v : null;
}
function aDone() {
  var p = aProg(), n = 0;
  for (var i = 0; i < ACAD.length; i++) if (aScore(ACAD[i].id, p) !== null) n++;
  return n;
}
function aPassedId(id, prog) { var s = aScore(id, prog); return s !== null && s >= ACAD_PASS; }
function aCourse() {
  for (var i = 0; i < ATRACK.length; i++) if (ATRACK[i].course) return ATRACK[i];
  return null;
}
function aCoursePassed() {
  var c = aCourse(), p = aProg(), n = 0;
  ((c && c.ids) || []).forEach(function (id) { if (aPassedId(id, p)) n++; });
  return n;
}
function aStore(id, pctv) {
  var p = aProg(), next = {};
  for (var k in p) if (own(p, k)) next[k] = p[k];
  var was = aScore(id, p);
  next[id] = Math.max(was === null ? 0 : was, pctv);
  sset('academy', next);
}
// the following lesson of the same track; after a track's last lesson, the next one in ACAD order
function aNextLesson(id) {
  var w = aTrackOf(id);
  if (w.pos >= 0 && w.pos + 1 < w.n) return aLesson(w.track.ids[w.pos + 1]);
  var i = aIndex(id);
  return (i >= 0 && i + 1 < ACAD.length) ? ACAD[i + 1] : null;
}

function aLvlPill(l) {
  var v = aLevel(l);
  return '<span class="alvl alvl' + v + '">' + esc(T('acLvl' + v)) + '</span>';
}
function aPathHTML(tr, openId) {
  var ids = (tr.ids || []).filter(function (id) { return !!aLesson(id); }), p = aProg(), h = '<div class="apath">';
  for (var i = 0; i < ids.length; i++) {
    var ok = aPassedId(ids[i], p);
    if (i > 0) h += '<span class="aconn' + (aPassedId(ids[i - 1], p) ? ' done' : '') + '"></span>';
    h += '<button class="apb' + (ok ? ' done' : '') + (ids[i] === openId ? ' cur' : '') + '" data-act="aOpen" data-id="' + esc(ids[i]) +
      '" aria-label="' + esc((ok ? '✓ ' : (i + 1) + ' · ') + aNum(ids[i]) + ' ' + L(aLesson(ids[i]).t)) + '">' + (ok ? '✓' : String(i + 1)) + '</button>';
  }
  return h + '</div>';
}
function aCardHTML(l) {
  var s = aScore(l.id);
  return '<button class="card acard" data-act="aOpen" data-id="' + esc(l.id) + '"><span class="anum">' + esc(aNum(l.id)) + '</span>' +
    '<span class="aic">' + esc(l.ic) + '</span><span class="abody"><b>' + esc(L(l.t)) + '</b><span class="small">' + esc(L(l.sub)) +
    '</span><span class="ameta">' + aLvlPill(l) + ' <span class="small">⏱ ' + aReadMin(l) + ' ' + esc(T('acMin')) + ' · ' + esc(TN('acQuestions', (l.q || []).length)) + '</span>' + (s !== null ? ' <span class="ascore">✓ ' + s + '%</span>' : '') + '</span></span></button>';
}
function aCertBtn(tr) {
  if (!tr || !tr.course) return '';
  var need = (tr.ids || []).length;
  if (need && aCoursePassed() === need) return '<button class="btn gold acertb" data-act="aCert">🎓 ' + esc(T('acCertBtn')) + '</button>';
  return '<p class="acerth">🎓 ' + esc(T('acCertHint')) + '</p>';
}
function aListHTML() {
  var done = aDone(), all = ACAD.length;
  var h = '<button class="btn back" data-act="home">' + esc(T('manualBack')) + '</button><h1 class="th">🎓 ' + esc(T('acadT')) + '</h1>' +
    '<p class="sub">' + esc(T('acadSub')) + '</p><section class="card">' + bar(pct(done, all)) + '<div class="small" id="acadCount">' + done + ' ' +
    esc(T('of')) + ' ' + esc(TN('acModules', all)) + '</div></section>';
  var listed = {}, groups = ATRACK.slice();
  groups.push({ k: 'x', n: T('acMore'), ids: ACAD.map(function (l) { return l.id; }), rest: true });
  groups.forEach(function (tr) {
    try {
      var ls = (tr.ids || []).map(aLesson).filter(function (l) { return l && !listed[l.id]; });
      if (!ls.length) return;
      h += '<h2 class="atrk" id="trk-' + esc(tr.k) + '">' + esc(L(tr.n)) + '</h2>';
      if (!tr.rest) h += aPathHTML(tr, null) + aCertBtn(tr);
      ls.forEach(function (l) { listed[l.id] = true; h += aCardHTML(l); });
    } catch (e) {}
  });
  return h + '<p class="disc">📚 ' + esc(T('acadSrc')) + ': ' + esc(T('acSrcLine')) + '</p>';
}

// practice answers live for the visit only
var APRAC = {};
function aPracKey(id, i) { return id + '/' + i; }
function aParseNum(s) {
  var t = String(s === null || s === undefined ? '' : s).trim().replace(/\s+/g, '').replace(',', '.');
  if (!/^[-+]?(\d+\.?\d*|\.\d+)$/.test(t)) return null;
  return parseFloat(t);
}
function tdCheck(id, i, raw) {
  var l = aLesson(id), it = l && l.prac && l.prac[i];
  if (!it || it.t !== 'num') return;
  if (raw === undefined) { var el = document.getElementById('apr-' + id + '-' + i); raw = el ? el.value : ''; }
  var v = aParseNum(raw);
  if (v === null) return;
  var tol = typeof it.tol === 'number' ? it.tol : 0;
  APRAC[aPracKey(id, i)] = { v: String(raw), ok: Math.abs(v - it.ans) <= tol + 1e-9 };
  render(true);
}
function tdPick(id, i, oi) {
  var l = aLesson(id), it = l && l.prac && l.prac[i];
  if (!it || it.t !== 'pick' || !it.o || !it.o[oi]) return;
  APRAC[aPracKey(id, i)] = { v: oi, ok: oi === it.a };
  render(true);
}
function aPracHTML(l) {
  var h = '';
  (l.prac || []).forEach(function (it, i) {
    var st = APRAC[aPracKey(l.id, i)];
    h += '<div class="apr" data-i="' + i + '"><div class="qt"' + aDir(L(it.q)) + '><b>' + (i + 1) + '.</b> ' + esc(L(it.q)) + '</div>';
    if (it.t === 'num') {
      h += '<div class="aprn"><input id="apr-' + esc(l.id) + '-' + i + '" type="text" inputmode="decimal" autocomplete="off" aria-label="' +
        esc(T('acAnswer')) + '" value="' + esc(st ? st.v : '') + '"><button class="btn main" data-act="tdCheck" data-id="' + esc(l.id) + '" data-i="' + i + '">' +
        esc(T('acCheck')) + '</button></div>';
    } else {
      h += '<div class="opts">';
      (it.o || []).forEach(function (o, oi) {
        var cls = 'opt';
        if (st && oi === it.a) cls += ' right';
        else if (st && st.v === oi) cls += ' wrong';
        h += '<button class="' + cls + '" data-act="tdPick" data-id="' + esc(l.id) + '" data-i="' + i + '" data-o="' + oi + '"' + aDir(L(o)) + '>' + esc(L(o)) + '</button>';
      });
      h += '</div>';
    }
    if (st) h += '<div class="asol ' + (st.ok ? 'ok' : 'no') + '">' + (st.ok ? '✓ ' + esc(T('acCorrect')) : '✗ ' + esc(T('acNotYet'))) + ' — ' + aTag('span', L(it.sol)) + '</div>';
    h += '</div>';
  });
  return h;
}
function aDiagram(id) {
  if (!id || typeof DIA !== 'object' || !DIA || typeof DIA[id] !== 'function') return '';
  try {
    var svg = DIA[id]();
    return svg ? '<figure class="adia" dir="ltr" data-dia="' + esc(id) + '" aria-label="' + esc(T('acDiagram')) + '">' + svg + '</figure>' : '';
  } catch (e) { return ''; }
}
// an English fallback inside a right-to-left page keeps its own direction, so its full stops stay at its end
function aDir(s) { return isRTL() && !/[\u0590-\u08ff]/.test(String(s)) ? ' dir="ltr"' : ''; }
function aTag(tag, text, cls) {
  return '<' + tag + (cls ? ' class="' + cls + '"' : '') + aDir(text) + '>' + esc(text) + '</' + tag + '>';
}
function aListOf(items, tag) {
  var texts = (items || []).map(function (x) { return L(x); }), t = tag || 'ul';
  // a list wholly in English turns as one, so its numbers and bullets stay beside it
  var whole = texts.length && texts.every(function (x) { return aDir(x); });
  return '<' + t + (whole ? ' dir="ltr"' : '') + '>' + texts.map(function (x) { return whole ? '<li>' + esc(x) + '</li>' : aTag('li', x); }).join('') + '</' + t + '>';
}
function aCheckHTML(l) {
  var qs = l.q || [], n = qs.length;
  if (aView.qi >= n) {
    var p = n ? Math.round(aView.score / n * 100) : 0, nx = aNextLesson(l.id);
    return '<section class="card acheck done" id="acResult"><div class="score">' + esc(T('acScore')) + ' ' + aView.score + ' / ' + n + ' · ' + p + '%</div><p>' +
      esc(p >= ACAD_PASS ? T('acPassed') : T('acReview')) + '</p><div class="row"><button class="btn" data-act="aOpen" data-id="' + esc(l.id) + '">' +
      esc(T('retry')) + '</button><button class="btn" data-act="academy">' + esc(T('acAllLessons')) + '</button>' +
      (nx ? '<button class="btn main" data-act="aOpen" data-id="' + esc(nx.id) + '">' + esc(T('acNextModule')) + ': ' + esc(L(nx.t)) + ' ' + (isRTL() ? '←' : '→') + '</button>' : '') +
      '</div></section>';
  }
  var q = qs[aView.qi], h = '<section class="card acheck" id="acCheck"><div class="small">' + esc(T('acQuestion')) + ' ' + (aView.qi + 1) + '/' + n + '</div>' +
    aTag('div', L(q.q), 'qt') + '<div class="opts">';
  (q.o || []).forEach(function (o, i) {
    var cls = 'opt';
    if (aView.picked !== null && i === q.a) cls += ' right';
    else if (aView.picked === i) cls += ' wrong';
    h += '<button class="' + cls + '" data-act="aPick" data-i="' + i + '"' + aDir(L(o)) + '>' + esc(L(o)) + '</button>';
  });
  h += '</div>';
  if (aView.picked !== null) h += '<button class="btn main" data-act="aNext">' + esc(T('acNextQ')) + '</button>';
  return h + '</section>';
}
function aLessonHTML(l) {
  var w = aTrackOf(l.id), s = aScore(l.id), nq = (l.q || []).length, full = !!l.prose;
  var h = '<button class="btn back" data-act="aBack">' + esc(T('acadAll')) + '</button><section class="card ahead"><div class="small">' + esc(aNum(l.id)) + ' · ' +
    esc(L(w.track.n)) + ' · ⏱ ' + aReadMin(l) + ' ' + esc(T('acMinRead')) + ' · 📝 ' + esc(TN('acQuestions', nq)) + '</div>' +
    '<h1>' + esc(l.ic) + ' ' + esc(L(l.t)) + '</h1><p class="small">' + esc(L(l.sub)) + '</p>';
  if (s !== null) h += '<div class="adone">' + bar(s) + '<span>✓ ' + esc(T('acCompleted')) + ' · ' + esc(T('acBestScore')) + ' ' + s + '%</span></div>';
  h += '<div class="arow">' + aLvlPill(l) + (w.pos >= 0 ? ' <span class="small">' + esc(T('acStep')) + ' ' + (w.pos + 1) + '/' + w.n + '</span>' : '') + '</div>' +
    (w.pos >= 0 ? aPathHTML(w.track, l.id) : '') + '</section>';
  try { if (SK.lessonReadBar) h += SK.lessonReadBar(l) || ''; } catch (e) {}
  h += '<article class="card alesson">';
  if (full && l.intro) h += aTag('p', L(l.intro), 'aintro');
  h += '<h3>🎯 ' + esc(T('acObjectives')) + '</h3>' + aListOf((l.secs || []).map(function (x) { return x.h; }));
  h += aDiagram(l.dia);
  (l.secs || []).forEach(function (sec, i) {
    h += '<h3 class="asec">' + (i + 1) + '. ' + esc(L(sec.h)) + '</h3>' + aDiagram(sec.dia);
    if (full) h += aTag('p', (sec.p || []).map(function (p) { return L(p); }).join(' '));
    else h += aListOf(sec.p);
    if (sec.tip) h += '<p class="tip"' + aDir(L(sec.tip)) + '>💡 ' + esc(L(sec.tip)) + '</p>';
  });
  if (full) {
    if (l.ex) h += '<h3>🧮 ' + esc(L(l.ex.t)) + '</h3>' + aListOf(l.ex.s, 'ol');
    h += '<h3>⚠ ' + esc(T('mistakes')) + '</h3>' + aListOf(l.mist);
    if (l.prac && l.prac.length) h += '<h3>✍ ' + esc(T('acTry')) + '</h3>' + aPracHTML(l);
    h += '<h3>📌 ' + esc(T('acKey')) + '</h3>' + aListOf(l.sum);
  }
  h += '<h3>📚 ' + esc(T('acRefs')) + '</h3>' + aTag('p', l.src, 'small asrc') + '</article>';
  h += '<h2>📝 ' + esc(T('acCheckH')) + '</h2>' + aCheckHTML(l);
  if (w.pos >= 0 && full) {
    var prev = w.pos > 0 ? aLesson(w.track.ids[w.pos - 1]) : null, next = w.pos + 1 < w.n ? aLesson(w.track.ids[w.pos + 1]) : null;
    var back = isRTL() ? '→' : '←', fwd = isRTL() ? '←' : '→';
    h += '<div class="row anav">' + (prev ? '<button class="btn" data-act="aOpen" data-id="' + esc(prev.id) + '">' + back + ' ' + esc(T('acPrev')) + '</button>' : '') +
      (next ? '<button class="btn" data-act="aOpen" data-id="' + esc(next.id) + '">' + esc(T('acadNext')) + ' ' + fwd + '</button>' : '') + '</div>';
  }
  return h;
}
function academyHTML() {
  var l = aView.lesson ? aLesson(aView.lesson) : null;
  if (!l) { aView.lesson = null; return aListHTML(); }
  return aLessonHTML(l);
}

function openAcademy() {
  aView = { lesson: null, qi: 0, score: 0, picked: null };
  go({ name: 'academy' });
}
// opening without recording it; the resume layer wraps openLesson to record it
function aOpenRaw(id) {
  if (!aLesson(id)) return;
  aView = { lesson: id, qi: 0, score: 0, picked: null };
  go({ name: 'academy' });
}
function openLesson(id) { aOpenRaw(id); }
function aOpen(id) { openLesson(id); }
function aBack() { if (view.name === 'academy' && aView.lesson) openAcademy(); else goHome(); }
function aPick(i) {
  var l = aLesson(aView.lesson), q = l && l.q && l.q[aView.qi];
  if (!q || aView.picked !== null || !q.o || !q.o[i]) return;
  aView.picked = i;
  if (i === q.a) aView.score++;
  render(true);
}
function aNext() {
  var l = aLesson(aView.lesson);
  if (!l || aView.picked === null) return;
  var n = (l.q || []).length;
  aView.qi++;
  aView.picked = null;
  if (aView.qi >= n) aStore(l.id, n ? Math.round(aView.score / n * 100) : 0);
  render(true);
}
function openDrawingCourse() {
  openAcademy();
  setTimeout(function () {
    try { var c = aCourse(), el = c && document.getElementById('trk-' + c.k); if (el) el.scrollIntoView({ behavior: 'smooth', block: 'start' }); } catch (e) {}
  }, 60);
}

(function () {
  SK.screens.academy = academyHTML;
  SK.lessonKey = function () { return view.name === 'academy' ? (aView.lesson || '') : ''; };
  SK.lessonTitle = function (id) { var l = aLesson(id); return l ? L(l.t) : ''; };
  SK.openLessonRaw = aOpenRaw;
  // the academy's two cards lead the home grid whatever order the other features load in
  SK.cards.unshift({ icon: '🎓', title: UI.acadT, wide: true, open: function () { openAcademy(); },
    line: function () { return T('acadSub') + ' · ' + aDone() + '/' + ACAD.length; } },
  { icon: '📐', title: SKTX.acCourseT, wide: true, open: function () { openDrawingCourse(); },
    line: function () { var c = aCourse(); return T('acCourseSub') + ' · ' + aCoursePassed() + '/' + ((c && c.ids) || []).length; } });
  SK.acts.academy = function () { openAcademy(); };
  SK.acts.aOpen = function (el) { aOpen(el.getAttribute('data-id')); };
  SK.acts.aBack = function () { aBack(); };
  SK.acts.aPick = function (el) { aPick(+el.getAttribute('data-i')); };
  SK.acts.aNext = function () { aNext(); };
  SK.acts.tdCheck = function (el) { tdCheck(el.getAttribute('data-id'), +el.getAttribute('data-i')); };
  SK.acts.tdPick = function (el) { tdPick(el.getAttribute('data-id'), +el.getAttribute('data-i'), +el.getAttribute('data-o')); };
  // Enter in a practice number field checks it, as the button would
  document.addEventListener('keydown', function (ev) {
    try {
      var t = ev.target, m = t && t.id && /^apr-(.+)-(\d+)$/.exec(t.id);
      if (m && ev.key === 'Enter') tdCheck(m[1], +m[2], t.value);
    } catch (e) {}
  });
})();
