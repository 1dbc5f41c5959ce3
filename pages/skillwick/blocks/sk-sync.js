// sk-sync: what another window of the course stored is read back in and the screen redrawn; a field being typed in keeps its text
(function () {
  if (typeof HBM !== 'object' || !HBM) return;
  function own(o, k) { return Object.prototype.hasOwnProperty.call(o, k); }
  var drafts = typeof HBD === 'object' && HBD ? HBD : null;
  // What each screen puts in its fields is known, so a field the learner is filling in is told apart.
  if (drafts) {
    var draw = render;
    render = function (keepScroll) { draw(keepScroll); drafts.seen(document.getElementById('app')); };
  }
  function redrawKeepingDrafts() {
    var app = document.getElementById('app');
    if (drafts && app) drafts.keep(app, function () { render(true); }); else render(true);
  }
  var redraw = HBM.later(function (keys) {
    if (keys.lang) applyLang();
    // what the learner opened last shows only on the home screen
    var names = Object.keys(keys).filter(function (k) { return k !== 'last' || view.name === 'home'; });
    if (names.length) redrawKeepingDrafts();
  });
  // Nothing on screen changes for a value that does not parse or is not of its kind.
  function took(key, k) {
    if (k === 'progress') {
      var p = HBM.heard(key, progress, SK_SHAPES.progress);
      if (!p) return false;
      if (!plainObj(progress.steps)) progress.steps = {};
      if (!plainObj(progress.quiz)) progress.quiz = {};
      return true;
    }
    if (k === 'lang') {
      var l = HBM.heard(key, lang);
      if (!l || LANGS.indexOf(l.value) < 0) return false;
      lang = l.value;
      return true;
    }
    if (own(SKMEM, k)) {
      var r = HBM.heard(key, SKMEM[k], SK_SHAPES[k]);
      if (!r) return false;
      SKMEM[k] = r.value;
      return true;
    }
    // the rest is read afresh on every screen
    return HBM.read(key, SK_SHAPES[k]).state === 'ok';
  }
  HBM.listen(function (key) {
    if (key.indexOf(SK_KEY_PREFIX) !== 0) return;
    var k = key.slice(SK_KEY_PREFIX.length);
    if (took(key, k)) redraw(k);
  });
})();
