// cw-docs: the documents tab: tax deadlines and their calendar file, saving a document, the archive with
// how long to keep each one, Israeli allocation numbers, and the archive's CSV.
var DOC_TYPES = [
  { code: 'invoice', he: 'חשבונית מס' }, { code: 'receipt', he: 'קבלה' }, { code: 'cert', he: 'אישור' }, { code: 'other', he: 'אחר' }
];
// Thresholds before VAT by invoice date; the first row that has started applies.
var ALLOC_RULES = [{ from: '2026-06-01', threshold: 5000 }, { from: '2026-01-01', threshold: 10000 }, { from: '2025-01-01', threshold: 20000 }];

// An Israeli tax invoice to a business above the threshold needs a number from "Israel Invoices".
function needsAllocation(doc) {
  if (!doc || typeof doc !== 'object' || state.country !== 'IL') return false;
  if (doc.type !== 'invoice' || doc.dir !== 'issued' || !doc.bizcust) return false;
  var d = typeof doc.date === 'string' ? doc.date : '', rule = null;
  for (var i = 0; i < ALLOC_RULES.length; i++) if (ALLOC_RULES[i].from <= d) { rule = ALLOC_RULES[i]; break; }
  return !!rule && cwNum(doc.amount) / (1 + VAT_RATE) > rule.threshold + 0.0001;
}

// The last year a document must be kept: the end of its own year plus 7, or null for a date that has no year.
function retentionUntil(date) {
  var m = /^(\d{4})/.exec(typeof date === 'string' ? date : '');
  return m ? +m[1] + 7 : null;
}

var CWDOCS = (function () {
  if (typeof CW_DOCS_T !== 'undefined') cwAddTexts(CW_DOCS_T);
  var T = cwT;
  var DIRS = { issued: 'הוצאתי', received: 'קיבלתי' };
  var archiveYear = null, formSig = null;
  var FIELDS = ['dc-date', 'dc-type', 'dc-dir', 'dc-amount', 'dc-party', 'dc-note', 'dc-alloc'];

  function box(id) { return document.getElementById(id); }
  function typeName(code) { return DOC_TYPES.some(function (t) { return t.code === code; }) ? T('dc_t_' + code) : '—'; }
  function dirName(dir) { return DIRS[dir] ? T('dc_' + dir) : '—'; }
  function validDate(d) { return /^\d{4}-\d{2}-\d{2}$/.test(d) ? d : cwToday(); }

  /* ---------- deadlines ---------- */

  function dateRow(label, extra, due, today, next) {
    var d = daysUntil(due, today), isNext = !!next && next.due === due;
    var cls = d < 0 ? 'cw-past' : d <= 7 ? 'cw-red' : isNext ? 'cw-brass-t' : 'cw-green';
    return '<div class="cw-row cw-date-row ' + cls + (isNext ? ' cw-next' : '') + '"><span>' + esc(label) + '</span>' + extra +
      ' <span class="cw-date">' + esc(cwDot(due)) + '</span> <span class="cw-when">' +
      esc(d < 0 ? T('past') : d === 0 ? T('due_today') : T('in_days', d)) + '</span></div>';
  }
  function calButton() {
    return '<div class="cw-row-btns cw-start"><button type="button" class="cw-btn" data-doc="cal">' + esc(T('dc_cal_btn')) + '</button></div>';
  }

  function deadlinesIL(el) {
    var h = '<h2>' + esc(T('dc_dl_title')) + '</h2>';
    if (state.status !== 'murshe') {
      h += '<div class="cw-row cw-date-row cw-green"><span>' + esc(T('dc_patur_row')) + '</span></div><p class="cw-note">' +
        esc(T('dc_patur_note')) + '</p>';
    } else {
      var t = cwToday(), freq = state.freq === 'bimonthly' ? 'bimonthly' : 'monthly', next = nextDeadline(freq, t);
      h += '<label class="cw-inline">' + esc(T('dc_freq')) + ' <select data-doc-freq>' + ['monthly', 'bimonthly'].map(function (f) {
        return '<option value="' + f + '"' + (f === freq ? ' selected' : '') + '>' + esc(T('dc_' + f)) + '</option>';
      }).join('') + '</select></label><div class="cw-dl-rows">' + DEADLINES[freq].map(function (r) {
        return dateRow(cwTr(r.label), r.ok ? '' : ' <small>' + esc(T('dc_estimated')) + '</small>', r.due, t, next);
      }).join('') + '</div><p class="cw-note">' + esc(T('dc_dl_note')) + '</p>';
    }
    el.innerHTML = h + calButton();
  }

  function renderDates() {
    var il = box('cw-deadlines');
    if (state.country === 'IL') { if (il) deadlinesIL(il); return; }
    if (il) il.innerHTML = '';
    if (typeof CW_INTL.deadlines === 'function') CW_INTL.deadlines();
    var intl = box('cw-intl-dates');
    if (intl && !intl.querySelector('[data-doc="cal"]')) intl.insertAdjacentHTML('beforeend', calButton());
  }

  // All-day events for every date still due, with a reminder the evening before.
  function calendarEvents(today) {
    if (state.country === 'IL') {
      if (state.status !== 'murshe') return [];
      return DEADLINES[state.freq === 'bimonthly' ? 'bimonthly' : 'monthly'].filter(function (r) { return r.due >= today; }).map(function (r) {
        return { uid: 'cw-vat-' + r.due, start: r.due, title: '🧾 ' + T('dc_vat_event') + ' — ' + r.label };
      });
    }
    return intlDeadlines(state.country, state.ruRegime, today).filter(function (r) { return r.due >= today; }).map(function (r) {
      return { uid: 'cw-' + r.due, start: r.due, title: '🧾 ' + X(r.label) };
    });
  }
  function deadlinesCal() {
    var ev = calendarEvents(cwToday());
    if (!ev.length) { alert(T('dc_cal_none')); return 0; }
    return HBICS.download('coinwell-tax-dates', ev);
  }

  /* ---------- the form ---------- */

  function formValues() {
    var tick = box('dc-biz');
    return { date: validDate(cwVal('dc-date')), type: cwVal('dc-type'), dir: cwVal('dc-dir'), amount: cwAmount('dc-amount'),
      party: cwVal('dc-party').trim(), note: cwVal('dc-note').trim(), bizcust: !!(tick && tick.checked), alloc: cwVal('dc-alloc').trim() };
  }
  function updateWarning() {
    var block = box('dc-alloc-block'), warn = box('dc-alloc-warn');
    if (!block || !warn) return;
    var v = formValues();
    block.hidden = !(state.country === 'IL' && v.dir === 'issued');
    warn.hidden = !(needsAllocation(v) && !v.alloc);
  }

  function renderForm() {
    var el = box('cw-doc-form');
    if (!el) return;
    var sig = state.lang + '|' + state.country;
    if (formSig !== sig || !box('dc-save')) {
      var keep = FIELDS.map(cwVal), tick = box('dc-biz'), ticked = !!(tick && tick.checked);
      var opt = function (v, text) { return '<option value="' + v + '">' + esc(text) + '</option>'; };
      el.innerHTML = '<h2>' + esc(T('dc_form_title')) + '</h2><div class="cw-form">' +
        '<label>' + esc(T('dc_date')) + '<input id="dc-date" type="date"></label>' +
        '<label>' + esc(T('dc_type')) + '<select id="dc-type">' + DOC_TYPES.map(function (t) {
          return opt(t.code, T(t.code === 'cert' ? 'dc_t_cert_long' : 'dc_t_' + t.code));
        }).join('') + '</select></label>' +
        '<label>' + esc(T('dc_dir')) + '<select id="dc-dir">' + opt('issued', T('dc_issued')) + opt('received', T('dc_received')) + '</select></label>' +
        '<label>' + esc(T('dc_amount', cwSym())) + '<input id="dc-amount" type="number" min="0" step="any" inputmode="decimal"></label>' +
        '<label>' + esc(T('dc_party')) + '<input id="dc-party" type="text"></label>' +
        '<label>' + esc(T('dc_note')) + '<input id="dc-note" type="text"></label></div>' +
        '<div id="dc-alloc-block" class="cw-alloc-block"><div class="cw-form">' +
        '<label class="cw-tick"><input id="dc-biz" type="checkbox"><span>' + esc(T('dc_biz')) + '</span></label>' +
        '<label>' + esc(T('dc_alloc')) + '<input id="dc-alloc" type="text" inputmode="numeric" autocomplete="off" placeholder="' +
        esc(T('dc_alloc_hint')) + '"></label></div>' +
        '<div id="dc-alloc-warn" class="cw-warn" role="status" hidden>' + esc(T('dc_alloc_warn')) + '</div></div>' +
        '<div class="cw-row-btns cw-start"><button type="button" id="dc-save" class="cw-main-btn">' + esc(T('dc_save')) + '</button></div>';
      FIELDS.forEach(function (id, i) { if (keep[i]) cwSetVal(id, keep[i]); });
      if (!keep[0]) cwSetVal('dc-date', cwToday());
      box('dc-biz').checked = ticked;
      formSig = sig;
    }
    updateWarning();
  }

  function clearForm() {
    ['dc-amount', 'dc-party', 'dc-note', 'dc-alloc'].forEach(function (id) { cwSetVal(id, ''); });
    var tick = box('dc-biz');
    if (tick) tick.checked = false;
  }

  // The form is cleared only once the archive is stored; a refused save leaves the archive as stored and the form as typed.
  function save() {
    var v = formValues();
    if (!v.amount) { alert('נא להזין סכום'); return Promise.resolve(false); }
    var doc = { id: uid('dc'), date: v.date, type: v.type, dir: v.dir, amount: v.amount, party: v.party, note: v.note,
      bizcust: v.bizcust, alloc: v.alloc };
    state.docs.unshift(doc);
    return cwSaveList('docs').then(function (ok) {
      if (ok) clearForm();
      else {
        state.docs = state.docs.filter(function (d) { return d !== doc; });
        alert(T('dc_not_saved'));
      }
      updateWarning();
      renderAll();
      return ok;
    });
  }

  /* ---------- the archive ---------- */

  function years() {
    var seen = Object.create(null);
    seen[cwYear()] = true;
    state.docs.forEach(function (d) { var m = /^(\d{4})/.exec(typeof d.date === 'string' ? d.date : ''); if (m) seen[m[1]] = true; });
    return Object.keys(seen).sort().reverse();
  }

  function docRow(d) {
    var keep = retentionUntil(d.date), missing = needsAllocation(d) && !String(d.alloc || '').trim();
    var party = d.party ? '<span class="cw-data">' + esc(d.party) + '</span>' : '—';
    return '<div class="cw-doc" data-doc-id="' + esc(d.id) + '"><div class="cw-doc-text">' +
      '<div><b>' + esc(typeName(d.type)) + '</b> · ' + esc(dirName(d.dir)) + ' · ' + party + '</div>' +
      '<div class="cw-sub"><span>' + esc(cwDot(d.date)) + '</span>' + (keep ? ' · <span>' + esc(T('dc_keep', String(keep))) + '</span>' : '') +
      (d.note ? ' · <span class="cw-data">' + esc(d.note) + '</span>' : '') + '</div>' +
      (d.alloc ? '<div class="cw-sub">' + esc(T('dc_alloc_line', '\u0001')).replace('\u0001', '<span class="cw-data">' + esc(d.alloc) + '</span>') + '</div>' : '') +
      (missing ? '<div class="cw-red cw-missing">' + esc(T('dc_missing')) + '</div>' : '') + '</div>' +
      '<b class="cw-num">' + esc(fmt(d.amount)) + '</b>' +
      '<button type="button" class="cw-del" data-doc="del" title="' + esc(T('dc_delete')) + '" aria-label="' + esc(T('dc_delete')) + '">✕</button></div>';
  }

  function renderArchive() {
    var el = box('cw-archive');
    if (!el) return;
    var ys = years();
    if (ys.indexOf(archiveYear) < 0) archiveYear = ys[0];
    var list = state.docs.filter(function (d) { return typeof d.date === 'string' && d.date.slice(0, 4) === archiveYear; });
    el.innerHTML = '<div class="cw-head-row"><h2>' + esc(T('dc_archive')) + '</h2><label class="cw-inline">' + esc(T('dc_year')) +
      ' <select data-doc-year>' + ys.map(function (y) { return '<option value="' + y + '"' + (y === archiveYear ? ' selected' : '') + '>' + y + '</option>'; }).join('') +
      '</select></label></div>' +
      (list.length ? list.map(docRow).join('') : '<p class="cw-empty">' + esc(T('dc_none')) + '</p>') +
      '<p class="cw-note">' + esc(T('dc_archive_note')) + '</p>' +
      '<div class="cw-row-btns cw-start"><button type="button" class="cw-btn" data-doc="csv">' + esc(T('dc_csv')) + '</button></div>';
  }

  function remove(id) {
    state.docs = state.docs.filter(function (d) { return d.id !== id; });
    cwSaveList('docs');
    renderAll();
  }

  /* ---------- the archive's CSV ---------- */

  function cellText(v) { return typeof v === 'number' ? (isFinite(v) ? String(v) : '') : CWCSV.text(v); }
  function docsLines() {
    var out = [['תאריך', 'סוג', 'כיוון', 'צד', 'סכום', 'מספר הקצאה', 'הערה', 'לשמור עד'].map(CWCSV.quoted).join(',')];
    state.docs.forEach(function (d) {
      var type = null;
      DOC_TYPES.forEach(function (t) { if (t.code === d.type) type = t.he; });
      var keep = retentionUntil(d.date);
      out.push([cellText(d.date), type || '', DIRS[d.dir] || '', cellText(d.party), cellText(d.amount), cellText(d.alloc),
        cellText(d.note), keep ? String(keep) : ''].map(CWCSV.quoted).join(','));
    });
    return out;
  }
  function exportDocsCSV() { CWCSV.save('coinwell-documents-' + cwToday() + '.csv', docsLines()); }

  /* ---------- wiring ---------- */

  function render() {
    renderDates();
    if (!cwShown('docs')) return;
    renderForm();
    renderArchive();
  }

  function guarded(fn) { return function (ev) { try { fn(ev); } catch (e) { console.error('documents', e); } }; }
  document.addEventListener('click', guarded(function (ev) {
    var b = ev.target.closest && ev.target.closest('[data-doc], #dc-save');
    if (!b) return;
    if (b.id === 'dc-save') { save(); return; }
    switch (b.getAttribute('data-doc')) {
      case 'cal': deadlinesCal(); break;
      case 'csv': exportDocsCSV(); break;
      case 'del': var row = b.closest('[data-doc-id]'); if (row) remove(row.getAttribute('data-doc-id')); break;
    }
  }));
  document.addEventListener('change', guarded(function (ev) {
    var t = ev.target;
    if (t.hasAttribute && t.hasAttribute('data-doc-freq')) {
      state.freq = t.value === 'bimonthly' ? 'bimonthly' : 'monthly';
      saveProfile();
      renderAll();
    } else if (t.hasAttribute && t.hasAttribute('data-doc-year')) {
      archiveYear = t.value;
      renderArchive();
    }
  }));
  var WATCHED = ['dc-type', 'dc-amount', 'dc-date', 'dc-alloc', 'dc-dir', 'dc-biz'];
  ['input', 'change'].forEach(function (type) {
    document.addEventListener(type, guarded(function (ev) { if (WATCHED.indexOf(ev.target.id) >= 0) updateWarning(); }));
  });

  return { render: render, deadlinesCal: deadlinesCal, exportDocsCSV: exportDocsCSV };
})();

// The documents-and-deadlines step of every redraw.
function renderDeadlines() { CWDOCS.render(); }
function deadlinesCal() { return CWDOCS.deadlinesCal(); }
function exportDocsCSV() { CWDOCS.exportDocsCSV(); }
