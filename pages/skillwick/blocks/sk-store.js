// sk-store: the page's storage wrapper over localStorage with an in-memory fallback
var SKMEM = {};
function sget(k) {
  try {
    var s = window.localStorage.getItem('skillwick:' + k);
    if (s === null || s === '') return null;
    return JSON.parse(s);
  } catch (e) {
    // storage blocked or text damaged: what this visit wrote stands in
    return SKMEM[k] || null;
  }
}
function sset(k, v) {
  try {
    window.localStorage.setItem('skillwick:' + k, JSON.stringify(v));
  } catch (e) {
    SKMEM[k] = v;
  }
}
