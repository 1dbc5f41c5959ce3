// sk-store: the page's storage wrapper over localStorage; what could not be written stays in memory and is written again;
// a write takes in what another window stored since this one read it
var SKMEM = {};
var SK_KEY_PREFIX = 'skillwick:';
// another window's value of these keys is taken in only when it has their shape
var SK_SHAPES = {
  progress: { check: function (v) { return (v.steps == null || plainObj(v.steps)) && (v.quiz == null || plainObj(v.quiz)); } },
  // a test record is one record: the later one wins whole
  tests: { depth: 0 },
  // records whose fields belong together
  last: { whole: true },
  qod: { whole: true }
};
function skMerge() { return typeof HBM === 'object' && HBM ? HBM : null; }
function sget(k) {
  // a value this visit could not write is what the screen shows until it is written
  if (Object.prototype.hasOwnProperty.call(SKMEM, k)) return SKMEM[k];
  try {
    var m = skMerge();
    if (m) return m.read(SK_KEY_PREFIX + k).value;
    var s = window.localStorage.getItem(SK_KEY_PREFIX + k);
    if (s === null || s === '') return null;
    return JSON.parse(s);
  } catch (e) {
    return null;
  }
}
// quiet: a retry after an earlier failure, already told. Gives the value as written (merged in place for objects).
function sset(k, v, quiet) {
  var key = SK_KEY_PREFIX + k, hs = typeof HBS === 'object' && HBS ? HBS : null, m = skMerge();
  try {
    if (m) {
      var out = m.write(key, v, SK_SHAPES[k]);
      v = out.value;
      if (!out.ok) throw out.error;
    } else window.localStorage.setItem(key, JSON.stringify(v));
  } catch (e) {
    SKMEM[k] = v;
    var retry = function () { if (Object.prototype.hasOwnProperty.call(SKMEM, k)) sset(k, SKMEM[k], true); };
    if (hs && hs.failed(key, retry, e, quiet)) hs.say(hs.text('full'));
    return false;
  }
  delete SKMEM[k];
  if (hs) hs.saved(key);
  return true;
}
