// tl-reminders: a job's service reminder (its tab, card button and Home card) and the calendar files of jobs and reminders.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_REMIND);
  TL.addCounts(window.TLC_REMIND);
  var DAY = 86400000, NOTE_MAX = 120, DUE_DAYS = 14, HOME_ROWS = 5;
  var QUICK = [1, 3, 6, 12, 24];
  var DATE = /^\d{4}-\d{2}-\d{2}$/;

  function pad(n, w) { return String(n).padStart(w, '0'); }
  // The same day n months on, or that month's last day; worked on the calendar date at noon UTC, so no time zone moves it.
  window.addMonths = function (date, n) {
    var m = /^(\d{4})-(\d{2})-(\d{2})/.exec(TL.str(date));
    if (!m) return '';
    var d = new Date(0);
    d.setUTCFullYear(+m[1], +m[2] - 1 + Math.trunc(TL.num(n)) + 1, 0);
    d.setUTCHours(12, 0, 0, 0);
    var last = d.getUTCDate();
    d.setUTCDate(Math.min(+m[3], last));
    return pad(d.getUTCFullYear(), 4) + '-' + pad(d.getUTCMonth() + 1, 2) + '-' + pad(d.getUTCDate(), 2);
  };
  function dayOf(v) { var s = TL.str(v); return /^\d{4}-\d{2}-\d{2}/.test(s) ? s.slice(0, 10) : ''; }
  TL.baseDate = function (j) { return dayOf(j.closedAt) || dayOf(j.doneAt) || dayOf(j.endDate) || dayOf(j.startDate) || TL.todayUTC(); };
  function plusDays(day, n) { return new Date(Date.parse(day + 'T12:00:00Z') + n * DAY).toISOString().slice(0, 10); }
  // An open reminder: not done, with a date.
  TL.openReminder = function (j) {
    var r = j && j.remind;
    return r && typeof r === 'object' && !r.done && DATE.test(TL.str(r.date)) ? r : null;
  };
  TL.longDay = function (day) {
    return new Intl.DateTimeFormat(TL.locale(), { day: 'numeric', month: 'short', year: 'numeric', timeZone: 'UTC' }).format(new Date(day + 'T12:00:00Z'));
  };
  function changed() { TL.saveJobs(); renderAll(); TL.toolsRedraw(); }

  window.remDone = function (id) {
    var j = TL.findJob(id), r = TL.openReminder(j);
    if (!r) return;
    r.done = true;
    draft = null;
    changed();
  };
  function remRemove(j) { delete j.remind; draft = null; changed(); }
  function remSave(j, date, note, dateField) {
    if (!DATE.test(date)) { dateField.focus(); return; }
    j.remind = { date: date, note: TL.cut(TL.str(note).trim(), NOTE_MAX), done: false };
    draft = null;
    changed();
    toast(t('rm_saved'));
  }

  // ---- calendar files ----
  function joinLines(a, b) { return [TL.str(a), TL.str(b)].filter(Boolean).join('\n'); }
  function remTitle(j, r) { return '🔔 ' + (j.client || t('tools_job')) + (r.note ? ' — ' + r.note : ''); }
  function remCal(j) {
    var r = TL.openReminder(j);
    if (!r || !window.HBICS) return;
    HBICS.download(TL.fileName('reminder-', j.client, ''), [{ uid: 'rem-' + j.id, start: r.date, title: remTitle(j, r),
      desc: joinLines(j.description, j.phone), loc: j.address }]);
  }
  // Jobs still to come that are not checked out, then the open reminders from today on.
  TL.calendarEvents = function (today) {
    today = today || TL.todayUTC();
    var out = [];
    S.jobs.forEach(function (j) {
      if (!j || j.checkedOut || !DATE.test(TL.str(j.startDate))) return;
      var end = DATE.test(TL.str(j.endDate)) ? j.endDate : j.startDate;
      if (end < today) return;
      out.push({ uid: 'job-' + j.id, start: j.startDate, end: end,
        title: '🛠 ' + (j.client || t('tools_job')) + (j.description ? ' — ' + TL.cut(j.description, 40) : ''),
        desc: joinLines(j.phone, j.notes), loc: j.address });
    });
    S.jobs.forEach(function (j) {
      var r = TL.openReminder(j);
      if (r && r.date >= today) out.push({ uid: 'rem-' + j.id, start: r.date, title: remTitle(j, r), loc: j.address });
    });
    return out;
  };
  window.jobsCal = function () {
    var events = TL.calendarEvents();
    if (!events.length) { alert(t('rm_cal_none')); return 0; }
    HBICS.download('toolden-jobs', events);
    toast(t('rm_cal_saved'));
    return events.length;
  };

  // ---- the tab ----
  var draft = null; // {id, box, date, note}: typed and not saved yet, for as long as this dialog stays open
  function render(pane, j) {
    pane.classList.add('rempane');
    var r = TL.openReminder(j), box = pane.closest('.modal');
    if (!draft || draft.id !== j.id || draft.box !== box) draft = { id: j.id, box: box, date: r ? r.date : addMonths(TL.baseDate(j), 12), note: r ? TL.str(r.note) : '' };
    pane.appendChild(el('p', { cls: 'dim', text: t('rm_intro') }));
    if (r) {
      pane.appendChild(el('div', { cls: 'rembox', id: 'remBox' }, [
        el('b', { cls: 'remdate', text: '🔔 ' + TL.longDay(r.date) }),
        r.note ? el('div', { cls: 'remnote' }, [TL.user(r.note)]) : null,
        el('div', { cls: 'row' }, [
          el('button', { type: 'button', cls: 'btn', id: 'remDone', text: '✔ ' + t('rm_done'), onclick: function () { remDone(j.id); } }),
          el('button', { type: 'button', cls: 'btn', id: 'remCal', text: '📅 ' + t('rm_to_cal'), onclick: function () { remCal(j); } }),
          el('button', { type: 'button', cls: 'btn danger', id: 'remRemove', text: '✕ ' + t('rm_remove'), onclick: function () { remRemove(j); } })])]));
    }
    var date = el('input', { type: 'date', id: 'remDate', value: draft.date });
    var note = el('input', { type: 'text', id: 'remNote', maxlength: String(NOTE_MAX), autocomplete: 'off', placeholder: t('rm_note_ph') });
    note.value = draft.note;
    date.addEventListener('input', function () { draft.date = date.value; });
    date.addEventListener('change', function () { draft.date = date.value; });
    note.addEventListener('input', function () { draft.note = note.value; });
    var quick = el('div', { cls: 'row remquick', id: 'remQuick' });
    QUICK.forEach(function (n) {
      var label = n % 12 ? TL.plural('rm_months', n) : TL.plural('rm_years', n / 12);
      quick.appendChild(el('button', { type: 'button', cls: 'btn mini', 'data-months': String(n), text: label, onclick: function () {
        var base = TL.baseDate(j), today = TL.todayUTC();
        draft.date = date.value = addMonths(base > today ? base : today, n);
      } }));
    });
    pane.appendChild(el('div', { cls: 'lbl', text: t(r ? 'rm_change' : 'rm_in') }));
    pane.appendChild(quick);
    pane.appendChild(el('div', { cls: 'fgrid' }, [
      el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('rm_date') }), date]),
      el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('rm_note') }), note])]));
    pane.appendChild(el('button', { type: 'button', cls: 'btn primary', id: 'remSave', text: '🔔 ' + t('rm_save'), onclick: function () { remSave(j, date.value, note.value, date); } }));
  }
  TL.addToolTab({ id: 'remind', icon: '🔔', key: 'rm_tab', order: 40, render: render });
  TL.addToolButton(45, function (j) {
    var r = TL.openReminder(j);
    return r ? TL.toolButton('🔔 ' + fmtDate(r.date), function () { openTools(j.id, 'remind'); }, 'rembtn') : null;
  });
  TL.hook('enterApp', function () { draft = null; });

  // ---- Home ----
  window.svcDue = function () {
    var until = plusDays(TL.todayUTC(), DUE_DAYS);
    return S.jobs.filter(function (j) { var r = TL.openReminder(j); return r && r.date <= until; })
      .sort(function (a, b) { return a.remind.date < b.remind.date ? -1 : a.remind.date > b.remind.date ? 1 : 0; });
  };
  TL.serviceMessage = function (j) {
    var r = j.remind || {};
    return tf('rm_svc_msg', { c: TL.str(j.client), n: S.name, note: r.note ? ' (' + r.note + ')' : '' }).replace(/\s+,/g, ',');
  };
  window.renderSvc = function () {
    var due = svcDue();
    if (!due.length) return null;
    var today = TL.todayUTC(), rows = el('div', { cls: 'svcrows', id: 'svcRows' });
    due.slice(0, HOME_ROWS).forEach(function (j) {
      var r = j.remind;
      rows.appendChild(el('div', { cls: 'svcrow', 'data-id': j.id }, [
        el('span', { cls: 'svcwho' }, [j.client ? TL.user(j.client) : '—']),
        el('span', { cls: 'svcdate' + (r.date < today ? ' late' : ''), text: fmtDate(r.date) }),
        el('span', { cls: 'svcnote' }, r.note ? [TL.user(r.note)] : []),
        el('span', { cls: 'svcbtns' }, [
          j.phone ? TL.waAnchor(j.phone, TL.serviceMessage(j), { cls: 'btn mini wa svcwa', title: t('rm_wa'), 'aria-label': t('rm_wa') }, ['💬']) : null,
          el('button', { type: 'button', cls: 'btn mini svcdone', title: t('rm_done'), 'aria-label': t('rm_done'), text: '✔', onclick: function () { remDone(j.id); } })])]));
    });
    return el('div', { cls: 'card svc', id: 'svcCard' }, [el('h3', { text: '🔔 ' + t('rm_home') }), rows]);
  };
  TL.hook('homeCards', function (host) {
    var card = renderSvc();
    if (!card) return;
    var after = host.querySelector('#weekCard') || host.querySelector('#todayCard');
    if (after) after.after(card); else host.appendChild(card);
  });

  TL.hook('settingsRows', function (panel) {
    panel.appendChild(TL.settingsButton('📅', 'rm_cal_btn', null, function () { jobsCal(); }, 'pro-only', 'setCal'));
  });
})();
