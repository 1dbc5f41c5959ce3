// sk-helperbot: Chip, Skillwick's helper bot — its face, the next academy lesson to take, and its tips
(function () {
  try {
    var DATA = (typeof SKX_CHIP === 'object' && SKX_CHIP) || {}, TEXTS = DATA.texts || {};
    var say = function (key, vars) {
      return String(L(TEXTS[key] || { en: key })).replace(/\{(\w+)\}/g, function (m, k) { return vars && vars[k] !== undefined ? String(vars[k]) : m; });
    };
    // A lesson counts as taken once the academy holds a score for it.
    var reminders = function () {
      if (typeof ACAD === 'undefined' || !Array.isArray(ACAD) || !ACAD.length || typeof aScore !== 'function') return [];
      var next = ACAD.filter(function (l) { return l && aScore(l.id) === null; })[0];
      if (next) {
        return [{ id: 'les' + next.id, icon: '🎓', snooze: 1,
          text: say('next', { title: L(next.t), done: aDone(), count: ACAD.length }),
          go: { label: say('start'), action: function () { aOpen(next.id); } } }];
      }
      var all = { id: 'allles', icon: '🏆', snooze: 7, text: say('all') };
      if (typeof openPlan === 'function') all.go = { label: say('plan'), action: function () { openPlan(); } };
      return [all];
    };
    var FACE = '<svg viewBox="0 0 64 64" xmlns="http://www.w3.org/2000/svg">' +
      '<rect x="9" y="35" width="6" height="10" rx="2.5" fill="#2a5d9c"/><rect x="49" y="35" width="6" height="10" rx="2.5" fill="#2a5d9c"/>' +
      '<rect x="13" y="24" width="38" height="31" rx="11" fill="#4f9be8" stroke="#1d4475" stroke-width="2"/>' +
      '<circle cx="24.5" cy="38" r="5" fill="#fff"/><circle cx="39.5" cy="38" r="5" fill="#fff"/>' +
      '<circle cx="25" cy="38.5" r="2.4" fill="#10243d"/><circle cx="40" cy="38.5" r="2.4" fill="#10243d"/>' +
      '<path d="M25 47.5q7 4.5 14 0" fill="none" stroke="#10243d" stroke-width="2.6" stroke-linecap="round"/>' +
      '<path d="M20 20v6q12 5 24 0v-6" fill="#1b2a44" stroke="#0d1626" stroke-width="1.6"/>' +
      '<path d="M5 17 32 8l27 9-27 9Z" fill="#1b2a44" stroke="#0d1626" stroke-width="1.6" stroke-linejoin="round"/>' +
      '<path d="M32 17 50 21v11" fill="none" stroke="#c9a227" stroke-width="2" stroke-linecap="round"/>' +
      '<circle cx="50" cy="33.5" r="2.6" fill="#c9a227"/></svg>';
    window.HBOT = {
      name: 'Chip',
      he: function () { return lang === 'he'; },
      ru: function () { return lang === 'ru'; },
      ar: function () { return lang === 'ar'; },
      side: 'end',
      bottom: 'calc(16px + env(safe-area-inset-bottom, 0px))',
      svg: FACE,
      reminders: reminders,
      tips: Array.isArray(DATA.tips) ? DATA.tips : []
    };
  } catch (e) {}
})();
