// cw-sync: what another window (or Toolden around this frame) stored is read back in and the page redrawn,
// while a form being filled in keeps what was typed.
(function () {
  var m = cwMerger(), drafts = typeof HBD === 'object' && HBD ? HBD : null;
  var KEYS = ['profile'].concat(CW_LISTS, ['capdecl']);
  // What each redraw puts in the fields is known, so a field the user is filling in is told apart.
  if (drafts) {
    var draw = renderAll;
    renderAll = function () { draw(); drafts.seen(document); };
  }
  function redraw() {
    applyCountry();
    if (drafts) drafts.keep(document, renderAll); else renderAll();
  }
  // Toolden calls this after it wrote income into the page's lists.
  window.cwRefresh = function () {
    return loadState().then(redraw);
  };
  if (!m || !cwOwnStorage) return;
  var later = m.later(redraw);
  m.listen(function (key) {
    if (key.indexOf(CW_P) !== 0 || !cwRead) return;
    var k = key.slice(CW_P.length);
    if (KEYS.indexOf(k) < 0) return;
    // A value that does not parse or is not of its kind changes nothing.
    var r = m.heard(key, cwMine(k), CW_SHAPE[k]);
    if (!r) return;
    cwTake(k, r.value);
    later(k);
  });
})();
