// sk-store: the page's storage wrapper over localStorage; what could not be written stays in memory and is written again
var SKMEM = {};
function sget(k) {
  // a value this visit could not write is what the screen shows until it is written
  if (Object.prototype.hasOwnProperty.call(SKMEM, k)) return SKMEM[k];
  try {
    var s = window.localStorage.getItem('skillwick:' + k);
    if (s === null || s === '') return null;
    return JSON.parse(s);
  } catch (e) {
    return null;
  }
}
// quiet: a retry after an earlier failure, already told
function sset(k, v, quiet) {
  var key = 'skillwick:' + k, hs = typeof HBS === 'object' && HBS ? HBS : null;
  try {
    window.localStorage.setItem(key, JSON.stringify(v));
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
