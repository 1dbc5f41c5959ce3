// sk-resume: remembers what was opened last and offers a card on the home screen to go back to it
(function () {
  try {
    var baseTrade = openTrade, baseMethod = openMethod;
    window.openTrade = function (id) {
      try {
        var prev = sget('last'), m = (prev && prev.k === 'trade' && prev.id === id && prev.m) ? prev.m : null;
        sset('last', { k: 'trade', id: id, m: m });
      } catch (e) {}
      return baseTrade(id);
    };
    window.openMethod = function (id) {
      try { sset('last', { k: 'trade', id: view.trade, m: id }); } catch (e) {}
      return baseMethod(id);
    };
    if (typeof openLesson === 'function') {
      var baseLesson = openLesson;
      window.openLesson = function (id) {
        try { sset('last', { k: 'lesson', id: id }); } catch (e) {}
        return baseLesson.apply(this, arguments);
      };
    }
    function title(r) {
      if (!r || typeof r !== 'object') return '';
      if (r.k === 'lesson') {
        var ls = (typeof SK.lessonTitle === 'function') ? SK.lessonTitle(r.id) : '';
        return ls || '';
      }
      if (r.k !== 'trade') return '';
      var t = tradeById(r.id);
      if (!t || t.soon) return '';
      var m = r.m ? methodById(t, r.m) : null;
      return L(t.name) + (m ? ' · ' + L(m.name) : '');
    }
    window.skResume = function () {
      var r = sget('last');
      if (!r) return;
      if (r.k === 'lesson' && typeof openAcademy === 'function' && typeof SK.openLessonRaw === 'function') {
        openAcademy();
        setTimeout(function () { SK.openLessonRaw(r.id); }, 30);
      } else if (r.k === 'trade' && tradeById(r.id)) {
        baseTrade(r.id);
        if (r.m) setTimeout(function () { baseMethod(r.m); }, 30);
      }
    };
    function check() {
      if (document.getElementById('resumeCard')) return;
      var lv = document.getElementById('levelCard');
      if (!lv) return;
      var tt = title(sget('last'));
      if (!tt) return;
      var b = document.createElement('button');
      b.id = 'resumeCard';
      b.className = 'card resume';
      b.setAttribute('data-act', 'resume');
      b.innerHTML = '<span class="rplay">▶</span><span><span class="rsmall">' + esc(T('resumeT')) + '</span><b>' + esc(tt) + '</b></span>';
      lv.parentNode.insertBefore(b, lv.nextSibling);
    }
    ACTS.resume = function () { skResume(); };
    var queued = false;
    new MutationObserver(function () {
      if (queued) return;
      queued = true;
      requestAnimationFrame(function () { queued = false; try { check(); } catch (e) {} });
    }).observe(document.body, { childList: true, subtree: true });
    setTimeout(function () { try { check(); } catch (e) {} }, 400);
  } catch (e) {}
})();
