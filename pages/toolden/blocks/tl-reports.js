// tl-reports: the monthly report, the money CSV and the profit-and-loss CSV for a date range.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_REPORTS);
  var R = new Array(31).join('═');

  // A loss reads "−₪500", not "₪-500".
  function money(n) { return n < 0 ? '−' + fmt(-n) : fmt(n); }
  function monthKey(d) { return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0'); }
  function localMonthOf(iso) {
    var x = Date.parse(iso);
    return isFinite(x) ? monthKey(new Date(x)) : '';
  }
  function isEntry(f) { return f && (f.type === 'income' || f.type === 'expense'); }
  function lineOf(key) { return (S.lines || []).filter(function (l) { return l.key === key; })[0]; }
  // A key that is no longer a line is labelled the way its stamp shows it.
  function blockLabel(key) {
    var l = lineOf(key);
    if (l) return TL.lineLabel(l);
    return key ? TL.capWords(key) : t('rp_no_line');
  }
  function pad(labels) {
    var w = Math.max.apply(null, labels.map(function (s) { return s.length; })) + 1;
    return labels.map(function (s) { return s + new Array(w - s.length + 1).join(' '); });
  }

  // ---- monthly report ----
  // Figures of the local month: per business line (and per old key that has entries this month), the categories, km and tax.
  TL.monthFigures = function (now) {
    now = now || new Date();
    var mk = monthKey(now), blocks = [], byKey = Object.create(null);
    (S.lines || []).forEach(function (l) { byKey[l.key] = { key: l.key, line: true, inc: 0, exp: 0 }; blocks.push(byKey[l.key]); });
    var cats = Object.create(null);
    S.finances.forEach(function (f) {
      if (!isEntry(f) || !TL.validDate(f.date) || f.date.slice(0, 7) !== mk) return;
      var key = TL.str(f.business), b = byKey[key];
      if (!b) { b = byKey[key] = { key: key, line: false, inc: 0, exp: 0 }; blocks.push(b); }
      var a = TL.amt(f);
      if (f.type === 'income') b.inc = TL.dec.add(b.inc, a);
      else { b.exp = TL.dec.add(b.exp, a); cats[f.category] = TL.dec.add(cats[f.category] || 0, a); }
    });
    var done = S.jobs.filter(function (j) { return j && j.closedAt && localMonthOf(j.closedAt) === mk; });
    var km = done.reduce(function (a, j) { return TL.dec.add(a, TL.num(j.km)); }, 0);
    var I = 0, E = 0;
    blocks.forEach(function (b) { I = TL.dec.add(I, b.inc); E = TL.dec.add(E, b.exp); });
    return {
      month: now.toLocaleDateString('en-US', { month: 'long', year: 'numeric' }),
      jobs: done.length, blocks: blocks, km: km, I: I, E: E,
      cats: TL.CATS.map(function (c) { return { cat: c[0], sum: cats[c[0]] || 0 }; }).filter(function (c) { return c.sum !== 0; }),
      tax: S.vat ? Math.round(I - I / (1 + TL.num(S.vatRate) / 100)) : null, rate: TL.num(S.vatRate)
    };
  };
  TL.monthReportText = function (F) {
    var out = [R, '  ' + t('rp_t_title'), '  ' + S.name + ' · ' + F.month, R, '', t('rp_t_jobs') + ' ' + F.jobs, ''];
    var three = pad([t('rp_t_income'), t('rp_t_expenses'), t('rp_t_profit')]);
    F.blocks.forEach(function (b) {
      out.push(blockLabel(b.key).toUpperCase());
      out.push('  ' + three[0] + money(b.inc), '  ' + three[1] + money(b.exp), '  ' + three[2] + money(TL.dec.add(b.inc, -b.exp)), '');
    });
    out.push(t('rp_t_cats'));
    F.cats.forEach(function (c) { out.push('  ' + TL.catLabel(c.cat) + ': ' + money(c.sum)); });
    out.push('', R);
    if (F.km) out.push('  ' + t('rp_t_km') + ': ' + tf('rp_t_km_n', { km: F.km }));
    if (F.tax !== null) out.push('  ' + tf('rp_t_tax', { rate: F.rate }) + ' ' + money(F.tax));
    var tot = pad([t('rp_t_total_inc'), t('rp_t_total_exp'), t('rp_t_total_profit')]);
    out.push('  ' + tot[0] + money(F.I), '  ' + tot[1] + money(F.E), '  ' + tot[2] + money(TL.dec.add(F.I, -F.E)), R);
    return out.join('\n');
  };
  // Fills the report dialog's options; the caller opens it.
  window.buildMonthlyReport = function (now) {
    var F = TL.monthFigures(now);
    return { id: 'report', title: t('rp_title'), sub: [F.month], text: TL.monthReportText(F), summaryRows: [], figures: F };
  };
  function summary(box, F) {
    box.textContent = '';
    box.appendChild(el('div', { cls: 'row rpjobs' }, [el('span', { text: '✅ ' + t('rp_s_jobs') }), el('b', { 'data-noi18n': true, text: String(F.jobs) })]));
    F.blocks.forEach(function (b) {
      var net = TL.dec.add(b.inc, -b.exp), l = lineOf(b.key);
      var label = l && !(l.key === 'general' && l.label === 'General') ? TL.user(l.label) : blockLabel(b.key);
      box.appendChild(el('div', { cls: 'row rpline', 'data-key': b.key }, [el('b', {}, [label]),
        el('span', { cls: 'rpnet' }, [el('bdi', { cls: 'amt ' + (net >= 0 ? 'pos' : 'neg'), 'data-noi18n': true, dir: 'ltr', text: money(net) }), ' ',
          el('bdi', { cls: 'dim small', 'data-noi18n': true, dir: 'ltr', text: '(+' + fmt(b.inc) + ' / −' + fmt(b.exp) + ')' })])]));
    });
    var p = TL.dec.add(F.I, -F.E);
    box.appendChild(el('div', { cls: 'row due' }, [el('span', { text: '💰 ' + t('rp_s_profit') }), el('bdi', { cls: 'amt ' + (p >= 0 ? 'pos' : 'neg'), 'data-noi18n': true, dir: 'ltr', text: money(p) })]));
  }
  TL.openMonthlyReport = window.openMonthlyReport = function () {
    var o = buildMonthlyReport();
    var body = TL.reportDialog(o);
    var box = body && body.querySelector('.repsum');
    if (box) { summary(box, o.figures); TL.translateNow(box); }
    return body;
  };

  // ---- CSV ----
  // Text that a spreadsheet would run as a formula gets an apostrophe in front; numbers stay as they are.
  function cell(v, number) {
    var s = TL.str(v);
    if (!(number && typeof v === 'number') && /^[=+\-@\t\r]/.test(s)) s = "'" + s;
    return '"' + s.replace(/"/g, '""') + '"';
  }
  function num(n) { return cell(TL.dec.clean(n), true); }
  var HEAD = ['Date', 'Type', 'Category', 'Business', 'Description', 'Amount'];
  function entryLine(f) {
    return [cell(f.date), cell(f.type), cell(f.category), cell(f.business), cell(f.description), cell(f.amount, true)].join(',');
  }
  // Oldest first; of one day, the one added first comes first (the list holds the newest at the front).
  function byDate(list) {
    return list.map(function (f, i) { return { f: f, k: TL.str(f.date), i: i }; })
      .sort(function (a, b) { return a.k < b.k ? -1 : a.k > b.k ? 1 : b.i - a.i; }).map(function (x) { return x.f; });
  }
  window.buildCSV = function (entries) {
    var list = (entries || []).filter(function (f) { return f && typeof f === 'object'; });
    return [HEAD.join(',')].concat(byDate(list).map(entryLine)).join('\n');
  };
  function saveCSV(name, text) { TL.download(name, '\uFEFF' + text, 'text/csv;charset=utf-8'); }
  window.exportCSV = function () {
    saveCSV('toolden-finances-' + TL.todayUTC() + '.csv', buildCSV(S.finances));
    toast(t('rp_csv_saved'));
  };

  // ---- profit and loss ----
  TL.pnlText = function (from, to) {
    var inRange = S.finances.filter(function (f) {
      return isEntry(f) && TL.validDate(f.date) && f.date.slice(0, 10) >= from && f.date.slice(0, 10) <= to;
    });
    var inc = 0, exp = 0, order = [], cats = Object.create(null);
    inRange.forEach(function (f) {
      var a = TL.amt(f);
      if (f.type === 'income') { inc = TL.dec.add(inc, a); return; }
      exp = TL.dec.add(exp, a);
      var c = TL.str(f.category) || 'Other';
      if (!(c in cats)) { cats[c] = 0; order.push(c); }
      cats[c] = TL.dec.add(cats[c], a);
    });
    var lines = [cell('Profit & Loss Statement'), [cell(S.name), cell(S.niche)].join(','), cell('Period: ' + from + ' to ' + to), '',
      HEAD.map(function (h) { return cell(h); }).join(',')];
    byDate(inRange).forEach(function (f) { lines.push(entryLine(f)); });
    lines.push('', cell('SUMMARY'), cell('Total Income') + ',' + num(inc), cell('Total Expenses') + ',' + num(exp));
    order.forEach(function (c) { lines.push(cell('  — ' + c) + ',' + num(cats[c])); });
    if (S.vat && inc !== 0) {
      var r = TL.num(S.vatRate);
      lines.push(cell('Tax collected (' + r + '%, est.)') + ',' + num(Math.round(inc - inc / (1 + r / 100))));
    }
    lines.push(cell('NET PROFIT') + ',' + num(TL.dec.add(inc, -exp)));
    return lines.join('\n');
  };
  var DATE = /^\d{4}-\d{2}-\d{2}$/;
  // Resolves true when the file was made; a refusal says why and makes none.
  window.generatePnLExport = function (from, to) {
    from = TL.str(from); to = TL.str(to);
    if (!DATE.test(from) || !DATE.test(to)) { toast(t('rp_pnl_need')); return false; }
    if (from > to) { toast(t('rp_pnl_order')); return false; }
    saveCSV('toolden-pnl-' + TL.slug(S.name || 'profile') + '-' + from + '-to-' + to + '.csv', TL.pnlText(from, to));
    TL.closeModal('pnl', true);
    toast(t('rp_pnl_saved'));
    return true;
  };
  window.openPnLExport = function () {
    TL.closeModal('settings', true);
    var now = new Date();
    TL.openModal('pnl', function (body) {
      body.classList.add('pnldlg');
      var from = el('input', { type: 'date', id: 'pnlFrom', value: monthKey(now) + '-01' });
      var to = el('input', { type: 'date', id: 'pnlTo', value: TL.todayUTC() });
      body.appendChild(el('h2', { text: '🧮 ' + t('rp_pnl_title') }));
      body.appendChild(el('p', { cls: 'dim', text: t('rp_pnl_sub') }));
      body.appendChild(el('div', { cls: 'fgrid' }, [
        el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('rp_pnl_from') }), from]),
        el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('rp_pnl_to') }), to])]));
      body.appendChild(el('div', { cls: 'row end' }, [
        el('button', { type: 'button', cls: 'btn', id: 'pnlCancel', text: t('cancel'), onclick: function () { TL.closeModal('pnl'); } }),
        el('button', { type: 'button', cls: 'btn primary', id: 'pnlGo', text: '📊 ' + t('rp_pnl_go'), onclick: function () { generatePnLExport(from.value, to.value); } })]));
      TL.translateNow(body);
    });
  };

  TL.hook('settingsRows', function (panel) {
    panel.appendChild(TL.settingsButton('📊', 'rp_set_report', null, TL.openMonthlyReport, '', 'setReport'));
    panel.appendChild(TL.settingsButton('🧮', 'rp_pnl_title', null, openPnLExport, 'pro-only', 'setPnl'));
    panel.appendChild(TL.settingsButton('📊', 'rp_set_csv', null, exportCSV, 'pro-only', 'setCsv'));
  });
})();
