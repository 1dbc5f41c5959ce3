// cw-report: one year on a printable page for the accountant, with its CSV; and the panel that opens it.
var CWREPORT = (function () {
  if (typeof CW_REPORT_T !== 'undefined') cwAddTexts(CW_REPORT_T);
  var T = cwT;
  var year = null;

  function overlay() { return document.getElementById('cw-year-report'); }
  function isOpen() { var o = overlay(); return !!o && !o.hidden; }

  // What the report sorts and sums is kept between openings and worked out again once anything it rests on
  // may have changed: a key written or taken in from storage (cwChanges), a list replaced or of another
  // length, a setting the estimate reads, or the turn of the year.
  var kept = { stamp: null, years: null, byYear: Object.create(null) };
  function keptNow() {
    var stamp = [cwChanges, cwYear(), state.income.length, state.expenses.length, state.trips.length,
      JSON.stringify(cwProfileNow())].join('|');
    if (stamp !== kept.stamp || kept.income !== state.income || kept.expenses !== state.expenses || kept.trips !== state.trips) {
      kept = { stamp: stamp, income: state.income, expenses: state.expenses, trips: state.trips, years: null, byYear: Object.create(null) };
    }
    return kept;
  }
  function figures(y) {
    var k = keptNow();
    if (!k.byYear[y]) {
      k.byYear[y] = { est: taxEst(y), trips: cwTripSummary(y), cats: CWSUM.categories(y),
        income: ofYear(state.income, y), expenses: ofYear(state.expenses, y) };
    }
    return k.byYear[y];
  }

  // Every year found at the start of an income or expense date, and this year; newest first.
  function years() {
    var k = keptNow();
    if (!k.years) k.years = findYears();
    return k.years.slice();
  }
  function findYears() {
    var seen = Object.create(null);
    seen[cwYear()] = true;
    [state.income, state.expenses].forEach(function (list) {
      for (var i = 0; i < list.length; i++) {
        var m = /^(\d{4})/.exec(typeof list[i].date === 'string' ? list[i].date : '');
        if (m) seen[m[1]] = true;
      }
    });
    return Object.keys(seen).sort().reverse();
  }

  function statusText() {
    if (state.country === 'RU') return T(state.ruRegime === 'usn6' ? 'st_usn' : 'st_npd');
    if (state.country === 'US') return T(state.usFiling === 'mfj' ? 'st_us_mfj' : 'st_us_single');
    return T(state.status === 'murshe' ? 'st_murshe' : 'st_patur');
  }

  function row(label, value, cls) {
    return '<tr' + (cls ? ' class="' + cls + '"' : '') + '><th scope="row">' + label + '</th><td class="cw-num">' + value + '</td></tr>';
  }
  function table(body) { return '<table class="cw-rep-table"><tbody>' + body + '</tbody></table>'; }
  function ofYear(list, y) { return cwOldestFirst(list.filter(function (r) { return typeof r.date === 'string' && r.date.slice(0, 4) === y; })); }

  function page(y) {
    var f = figures(y), est = f.est, trips = f.trips;
    var h = '<h1 id="cw-rep-title">' + esc(T('rep_title', y)) + '</h1><p class="cw-rep-who"><span class="cw-data">' + esc(state.name) + '</span> · ' +
      esc(cwTr(CTRY[state.country].name)) + ' · ' + esc(statusText()) + '</p><p class="cw-rep-made">' +
      esc(T('rep_made', cwDot(cwToday()))) + '</p>';

    h += '<h2>' + esc(T('rep_summary')) + '</h2>' + table(row(esc(T('rep_income')), esc(fmt(est.income))) +
      row(esc(T('rep_expenses')), esc(fmt(est.expenses))) + row(esc(T('rep_profit')), esc(fmt(est.net)), 'cw-rep-bold') +
      est.lines.map(function (l) { return row(esc(T('rep_estimate', X(l.label))), esc(fmt(l.amount))); }).join('') +
      row(esc(T('rep_tax_total')), esc(fmt(est.total)), 'cw-rep-bold'));

    var cats = f.cats;
    h += '<h2>' + esc(T('rep_cats')) + '</h2>' + table(cats.rows.length ? cats.rows.map(function (c) {
      return row(cwCatSpan(c.key), esc(fmt(c.amount)));
    }).join('') : row('—', ''));

    if (trips.count) {
      h += '<h2>' + esc(T('rep_driving')) + '</h2>' + table(row(esc(T('rep_trips', trips.count)), esc(cwTripTotals(trips))) +
        (state.country === 'US' ? row(esc(T('rep_mileage')), esc(fmtCents(trips.deduction))) : ''));
    }

    var inc = f.income, exp = f.expenses;
    h += '<h2>' + esc(T('rep_all_income', inc.length)) + '</h2>' + list('rep_from', inc, incomeRow);
    h += '<h2>' + esc(T('rep_all_expenses', exp.length)) + '</h2>' + list('rep_details', exp, expenseRow);
    return h + '<footer class="cw-rep-foot">' + esc(T('rep_footer')) + '</footer>';
  }

  function incomeRow(r) {
    return '<tr><td>' + esc(cwDot(r.date)) + '</td><td>' + (r.source ? '<span class="cw-data">' + esc(r.source) + '</span>' : '—') +
      '</td><td>' + esc(fmt(r.amount)) + '</td></tr>';
  }
  function expenseRow(r) {
    return '<tr><td>' + esc(cwDot(r.date)) + '</td><td>' + cwCatSpan(r.category) +
      (r.desc ? ' — <span class="cw-data">' + esc(r.desc) + '</span>' : '') + (r.rcpt ? ' 🧾' : '') +
      '</td><td>' + esc(fmt(r.amount)) + '</td></tr>';
  }

  // A long year draws its first rows at once and the rest in slices after, so the report opens quickly
  // and the page never freezes; printing first draws whatever is still missing.
  var FIRST = 25, SLICE = 400, drawing = 0, pending = [];
  var COLS = '<colgroup><col class="cw-rep-c1"><col><col class="cw-rep-c3"></colgroup>';
  function list(second, rows, rowHtml) {
    var id = 'cw-rep-list-' + pending.length;
    pending.push({ id: id, rows: rows, at: Math.min(FIRST, rows.length), html: rowHtml });
    return '<table class="cw-rep-table cw-rep-list" id="' + id + '">' + COLS +
      '<thead><tr><th>' + esc(T('rep_date')) + '</th><th>' + esc(T(second)) + '</th><th>' + esc(T('rep_amount')) + '</th></tr></thead>' +
      '<tbody>' + rows.slice(0, FIRST).map(rowHtml).join('') + '</tbody></table>';
  }
  function more(all) {
    while (pending.length) {
      var p = pending[0];
      if (!p.last) p.last = document.getElementById(p.id);
      if (!p.last || !p.last.isConnected || p.at >= p.rows.length) { pending.shift(); continue; }
      var end = all ? p.rows.length : Math.min(p.rows.length, p.at + SLICE);
      // Each slice is a table of its own after the first: what is already laid out stays as it is.
      p.last.insertAdjacentHTML('afterend', '<table class="cw-rep-table cw-rep-list">' + COLS + '<tbody>' +
        p.rows.slice(p.at, end).map(p.html).join('') + '</tbody></table>');
      p.last = p.last.nextElementSibling;
      p.at = end;
      if (!all) return true;
    }
    return false;
  }
  // One slice each time the page is idle, so the first rows are on screen before any more are added and a tap
  // meanwhile is not kept waiting.
  function later(run) {
    var step = function () {
      if (run !== drawing) return;
      try { if (more(false)) later(run); } catch (e) { console.error('year report', e); }
    };
    if (window.requestIdleCallback) requestIdleCallback(step, { timeout: 200 });
    else if (window.requestAnimationFrame) requestAnimationFrame(function () { setTimeout(step, 0); }); else setTimeout(step, 0);
  }
  function complete() { try { more(true); } catch (e) { console.error('year report', e); } }

  function draw() {
    var o = overlay();
    if (!o) return;
    var y = year || cwYear(), rtl = state.lang === 'he' || state.lang === 'ar';
    pending = [];
    var run = ++drawing;
    var html = '<div class="cw-report-bar"><button type="button" class="cw-btn" data-rep="back">' + esc(T('rep_back')) + '</button>' +
      '<label>' + esc(T('rep_year')) + ' <select data-rep="year">' + years().map(function (v) {
        return '<option value="' + esc(v) + '"' + (v === y ? ' selected' : '') + '>' + esc(v) + '</option>';
      }).join('') + '</select></label>' +
      '<button type="button" class="cw-btn" data-rep="print">' + esc(T('rep_print')) + '</button>' +
      '<button type="button" class="cw-btn" data-rep="csv">' + esc(T('rep_csv')) + '</button></div>' +
      '<article class="cw-report-page" data-no-icon dir="' + (rtl ? 'rtl' : 'ltr') + '" lang="' + esc(state.lang) + '">' + page(y) + '</article>';
    CWOVERLAY.redraw(o, function () { o.innerHTML = html; });
    later(run);
  }

  function open() {
    var o = overlay();
    if (!o) return;
    year = year || cwYear();
    draw();
    CWOVERLAY.show(o, { nameFrom: 'cw-rep-title', close: close });
    o.scrollTop = 0;
    document.body.classList.add('cw-report-open');
  }

  function close() {
    var o = overlay();
    if (!o) return;
    CWOVERLAY.hide(o);
    o.innerHTML = '';
    pending = [];
    drawing++;
    document.body.classList.remove('cw-report-open');
  }

  // The documents tab places this panel; its button opens the report.
  // Drawn again only when its texts changed, so the button that opened the report is still there to take the focus back.
  var panelHtml = null;
  function renderButton() {
    var el = document.getElementById('cw-report-panel');
    var html = '<h2>' + esc(T('rep_panel_title')) + '</h2><p class="cw-sub">' + esc(T('rep_panel_text')) + '</p>' +
      '<button type="button" class="cw-main-btn" data-rep="open">' + esc(T('rep_open')) + '</button>';
    if (el && (html !== panelHtml || !el.querySelector('[data-rep="open"]'))) { el.innerHTML = html; panelHtml = html; }
    // An open report follows the language, the country and new records.
    if (isOpen()) draw();
  }

  document.addEventListener('click', function (ev) {
    var b = ev.target.closest && ev.target.closest('button[data-rep]');
    if (!b) return;
    try {
      switch (b.getAttribute('data-rep')) {
        case 'open': open(); break;
        case 'back': close(); break;
        case 'print': complete(); window.print(); break;
        case 'csv': CWEXPORT.saveYear(year || cwYear()); break;
      }
    } catch (e) { console.error('year report', e); }
  });
  // The browser's own print command prints the whole report too.
  window.addEventListener('beforeprint', function () { if (isOpen()) complete(); });
  document.addEventListener('change', function (ev) {
    var s = ev.target;
    if (s && s.getAttribute && s.getAttribute('data-rep') === 'year') { year = s.value; try { draw(); } catch (e) { console.error('year report', e); } }
  });

  return { open: open, close: close, draw: draw, complete: complete, renderButton: renderButton, isOpen: isOpen, years: years };
})();
