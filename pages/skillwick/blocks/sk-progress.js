// sk-progress: the learner's progress record, its counting and the three levels
function plainObj(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }
function readProgress() {
  var p = sget('progress');
  // a record of the wrong shape reads as empty rather than breaking the counting
  return {
    steps: (plainObj(p) && plainObj(p.steps)) ? p.steps : {},
    quiz: (plainObj(p) && plainObj(p.quiz)) ? p.quiz : {}
  };
}
var progress = readProgress();
function saveProgress() { sset('progress', progress); }
function quizKey(tid, mid) { return tid + '/' + mid; }
function stepKey(tid, mid, i) { return tid + '/' + mid + '/' + i; }
function quizNeed(n) { return Math.ceil(0.7 * n - 1e-9); }
function bestOf(key) {
  var b = progress.quiz[key];
  return (typeof b === 'number' && isFinite(b)) ? b : null;
}
function passed(tid, m) {
  var b = bestOf(quizKey(tid, m.id));
  return b !== null && b >= quizNeed((m.quiz || []).length);
}
function stepDone(k) { return progress.steps[k] === true; }
function methodDone(tid, m) {
  var st = m.steps || [];
  for (var i = 0; i < st.length; i++) if (!stepDone(stepKey(tid, m.id, i))) return false;
  return passed(tid, m);
}
function tradeStats(t) {
  var done = 0, total = 0, ms = (t && t.methods) || [];
  for (var j = 0; j < ms.length; j++) {
    var m = ms[j], st = m.steps || [];
    total += st.length + 1;
    for (var i = 0; i < st.length; i++) if (stepDone(stepKey(t.id, m.id, i))) done++;
    if (passed(t.id, m)) done++;
  }
  return [done, total];
}
function pct(done, total) { return total ? Math.round(100 * done / total) : 0; }
function overall() {
  var d = 0, n = 0;
  for (var i = 0; i < TRADES.length; i++) {
    if (TRADES[i].soon) continue;
    var s = tradeStats(TRADES[i]);
    d += s[0]; n += s[1];
  }
  return { done: d, total: n, pct: pct(d, n) };
}
function levelInfo() {
  var o = overall();
  var lv = o.pct >= 80 ? 2 : o.pct >= 30 ? 1 : 0;
  return { level: lv + 1, name: levelName(lv), badge: ['🔨', '🛠️', '🏆'][lv], pct: o.pct, done: o.done, total: o.total };
}
function readTests() {
  var t = sget('tests');
  return plainObj(t) ? t : {};
}
function testBest(id) {
  var r = readTests()[id];
  if (!plainObj(r) || typeof r.best !== 'number' || typeof r.total !== 'number') return null;
  return r;
}
