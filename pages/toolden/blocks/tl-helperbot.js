// tl-helperbot: Bolt, Toolden's helper bot — its face, its six kinds of reminder read from the jobs, and its tips.
(function () {
  var S = TL.state, DAY = 86400000, WEEK = 7 * DAY;
  var DATA = window.TLX_BOLT || {}, TEXTS = DATA.texts || {}, LANGS = ['en', 'he', 'ru', 'ar'];
  var DATE = /^\d{4}-\d{2}-\d{2}$/;

  // A text of the table in every language at once, {slots} filled; a counted text picks its plural form.
  function text(key, vars, count) {
    var row = TEXTS[key] || {}, out = {};
    LANGS.forEach(function (l) {
      var v = row[l] !== undefined ? row[l] : row.en;
      if (v && typeof v === 'object') v = HBN.text(v, count, l);
      out[l] = TL.str(v).replace(/\{(\w+)\}/g, function (m, k) { return vars && vars[k] !== undefined ? TL.str(vars[k]) : m; });
    });
    return out;
  }
  // Pieces (texts of every language, or plain text the same in all) joined into one localised text.
  function join(pieces) {
    var out = {};
    LANGS.forEach(function (l) {
      out[l] = pieces.map(function (p) { return p && typeof p === 'object' ? p[l] : TL.str(p); }).join('');
    });
    return out;
  }
  function ms(iso) { var t = Date.parse(iso); return isFinite(t) ? t : NaN; }
  function jobs() { return (S.jobs || []).filter(function (j) { return j && typeof j === 'object' && j.id; }); }
  function who(j, fallback) { return TL.str(j.client).trim() ? TL.str(j.client).trim() : text(fallback); }

  function reminders() {
    if (!S.signedIn) return [];
    var now = Date.now(), today = new Date(now).toISOString().slice(0, 10);
    var tomorrow = new Date(now + DAY).toISOString().slice(0, 10), list = jobs(), out = [];

    var unpaid = list.filter(function (j) { return j.status === 'Done' && !j.checkedOut; });
    if (unpaid.length) {
      var sum = unpaid.reduce(function (a, j) { return a + TL.num(j.amount); }, 0);
      var oldest = unpaid.map(function (j) { return ms(j.doneAt); }).filter(isFinite).sort(function (a, b) { return a - b; })[0];
      var days = oldest === undefined ? 0 : Math.floor((now - oldest) / DAY);
      out.push({ id: 'pay', icon: '💸', urgent: days >= 7,
        text: join([text('pay', { sum: fmt(sum) }, unpaid.length), days >= 1 ? text('pay_oldest', null, days) : '', text('pay_end')]),
        go: { label: text('open_jobs'), action: function () { TL.showView('jobs'); } } });
    }
    list.forEach(function (j) {
      if (j.status !== 'Scheduled' || j.checkedOut || (j.startDate !== today && j.startDate !== tomorrow)) return;
      var addr = TL.str(j.address).trim();
      out.push({ id: 'sch' + j.id + j.startDate, icon: '🗓️',
        text: join([text(j.startDate === today ? 'today' : 'tomorrow'), who(j, 'job'), addr ? ' — ' + addr : '', text('sch_end')]) });
    });
    list.filter(function (j) {
      var r = j.remind;
      return r && typeof r === 'object' && !r.done && DATE.test(TL.str(r.date)) && r.date <= today;
    }).sort(function (a, b) { return a.remind.date < b.remind.date ? -1 : a.remind.date > b.remind.date ? 1 : 0; }).slice(0, 3).forEach(function (j) {
      var note = TL.str(j.remind.note).trim();
      out.push({ id: 'svc' + j.id + j.remind.date, icon: '🔔',
        text: join([text('svc'), who(j, 'job'), note ? ' — ' + note : '', text('svc_end')]) });
    });
    var running = list.filter(function (j) { return j.clockInAt; })[0];
    if (running) out.push({ id: 'clk', icon: '⏱️', urgent: true, text: clockText(running) });
    var stale = list.filter(function (j) { return j.status === 'Quoted' && now - ms(j.createdAt) > WEEK; });
    if (stale.length) out.push({ id: 'quo', icon: '📞', snooze: 3, text: text('quo', null, stale.length) });
    var hasData = list.length || (S.finances || []).length, last = TL.num(S.lastExportAt);
    if (hasData && (!last || now - last > WEEK)) out.push({ id: 'bak', icon: '💾', snooze: 3, text: text('bak') });
    return out;
  }
  // The client's name goes into the middle of the sentence, so each language is filled on its own.
  function clockText(j) {
    var name = who(j, 'a_job'), out = {};
    LANGS.forEach(function (l) { out[l] = text('clk', { client: typeof name === 'object' ? name[l] : name })[l]; });
    return out;
  }

  var FACE = '<svg viewBox="0 0 64 64" xmlns="http://www.w3.org/2000/svg">' +
    '<rect x="9" y="33" width="6" height="10" rx="2.5" fill="#6b7682"/><rect x="49" y="33" width="6" height="10" rx="2.5" fill="#6b7682"/>' +
    '<rect x="13" y="22" width="38" height="32" rx="10" fill="#a3adb8" stroke="#3d4750" stroke-width="2"/>' +
    '<circle cx="24.5" cy="36" r="5" fill="#fff"/><circle cx="39.5" cy="36" r="5" fill="#fff"/>' +
    '<circle cx="25" cy="36.5" r="2.4" fill="#1d2630"/><circle cx="40" cy="36.5" r="2.4" fill="#1d2630"/>' +
    '<path d="M25 46q7 5 14 0" fill="none" stroke="#1d2630" stroke-width="2.6" stroke-linecap="round"/>' +
    '<path d="M13 25Q13 7 32 7T51 25Z" fill="#f2c12e" stroke="#8a6a0c" stroke-width="2"/>' +
    '<path d="M32 8v15M24 10v13M40 10v13" stroke="#8a6a0c" stroke-width="1.6"/>' +
    '<rect x="7" y="22" width="50" height="6" rx="3" fill="#f2c12e" stroke="#8a6a0c" stroke-width="2"/></svg>';

  window.HBOT = {
    name: 'Bolt',
    he: function () { return S.lang === 'he'; },
    ru: function () { return S.lang === 'ru'; },
    ar: function () { return S.lang === 'ar'; },
    side: 'start',
    nav: '#tabs',
    // The profile screen is Toolden's first-run screen.
    setup: '#setup, #profileScreen',
    svg: FACE,
    reminders: reminders,
    tips: Array.isArray(DATA.tips) ? DATA.tips : []
  };
})();
