// tl-invoice: the invoice of a checked-out job — its number, the copy-paste text, the report dialog and the printed sheet.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_INV);
  var R = new Array(31).join('═'), r = new Array(31).join('─');

  // ---- numbers ----
  // Read from the profile's own key every time, so a switch or rename never carries another profile's count.
  // Numbers already on jobs count too: a restored backup brings jobs without the counter.
  var chain = Promise.resolve();
  window.nextInvoiceNumber = function () {
    var key = pkey('invnum');
    var p = chain.then(function () { return safeGet(key); }).then(function (v) {
      var last = typeof v === 'number' && isFinite(v) && v > 0 ? Math.floor(v) : 0;
      S.jobs.forEach(function (j) { var n = j && Number(j.invoiceNumber); if (isFinite(n) && n > last) last = Math.floor(n); });
      var n = last + 1;
      return safeSet(key, n).then(function () { return n; });
    });
    chain = p.catch(function () {});
    return p;
  };

  // ---- figures ----
  function money(n, minus) { return el('bdi', { cls: 'amt', dir: 'ltr', 'data-noi18n': true, text: (minus ? '−' : '') + fmt(n) }); }
  // Tax is on the whole job (price and repaid expenses); deposits already received come off after it.
  function figures(j) {
    var exps = S.finances.filter(function (f) { return f && f.type === 'expense' && f.jobId === j.id; });
    var spent = TL.sumAmt(exps), reimb = !!j.exclExpenses && spent !== 0;
    var total = TL.num(j.amount) + (reimb ? spent : 0);
    var dep = (TL.jobMoney()[j.id] || { deposits: 0 }).deposits;
    var days = TL.num(j.days), rate = TL.num(j.rate);
    var tax = S.vat ? Math.round(total * TL.num(S.vatRate) / 100) : 0;
    return {
      exps: exps, spent: spent, total: total, tax: tax, dep: dep, due: total + tax - dep, rate: TL.num(S.vatRate),
      perDay: j.jobType === 'daily' && days && rate ? days * rate : null, reimb: reimb
    };
  }
  function expLabel(f) {
    var d = TL.str(f.description).split(' — ')[0];
    if (d === 'Job expense') d = TL.tx(d);
    return TL.catLabel(f.category || 'Other') + (d ? ' — ' + d : '');
  }
  function lineLabel(key) {
    var l = (S.lines || []).filter(function (x) { return x.key === key; })[0];
    return l ? TL.lineLabel(l) : TL.capWords(key);
  }

  // ---- the copy-paste text ----
  TL.invoiceText = function (j) {
    var F = figures(j), out = [R, '  ' + t('inv_word'), '  ' + S.name + (S.niche ? ' · ' + S.niche : ''), R, ''];
    var heads = [t('inv_t_client'), t('inv_t_dates'), t('inv_t_work')];
    var w = Math.max.apply(null, heads.map(function (h) { return h.length; })) + 2;
    function head(i) { return heads[i] + new Array(w - heads[i].length + 1).join(' '); }
    out.push(head(0) + TL.str(j.client));
    if (j.startDate) out.push(head(1) + fmtDate(j.startDate) + (j.endDate ? (TL.isRTL() ? ' ← ' : ' → ') + fmtDate(j.endDate) : ''));
    if (j.description) out.push(head(2) + j.description);
    out.push('');
    if (j.jobType === 'contract') out.push(t('inv_t_contract') + '  ' + fmt(j.amount));
    else if (j.jobType === 'hourly') out.push(tf('inv_t_hours', { h: TL.num(j.hoursWorked).toFixed(1), rate: fmt(j.rate), amount: fmt(j.amount) }));
    else if (F.perDay !== null) out.push(tf('inv_t_days', { days: TL.plural('days', TL.num(j.days)), rate: fmt(j.rate), amount: fmt(F.perDay) }));
    else out.push(t('inv_t_agreed') + '  ' + fmt(j.amount));
    if (F.reimb) {
      out.push(t('inv_t_reimb'));
      F.exps.forEach(function (f) { out.push('  · ' + expLabel(f) + ':  ' + fmt(TL.amt(f))); });
    }
    out.push('', r);
    if (S.vat) {
      out.push(t('inv_t_subtotal') + '   ' + fmt(F.total));
      out.push(tf('inv_t_tax', { rate: F.rate }) + '  ' + fmt(F.tax));
    }
    if (F.dep) out.push(t('inv_t_deposit') + '  −' + fmt(F.dep));
    out.push(t('inv_t_due') + '  ' + fmt(F.due), R);
    return out.join('\n');
  };

  // ---- the dialog, shared with other reports ----
  // opts: {id, title, sub: text or [nodes], summaryRows: [{label, value, cls, minus}], text, onPrint (no print button without it), onClose}
  TL.reportDialog = function (opts) {
    var id = opts.id || 'report';
    return TL.openModal(id, function (body) {
      body.classList.add('repdlg');
      body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
      body.appendChild(el('h2', { text: opts.title }));
      var sub = [].concat(opts.sub || []).filter(function (x) { return x !== null && x !== undefined && x !== ''; });
      if (sub.length) body.appendChild(el('p', { cls: 'dim repsub' }, sub));
      var sum = el('div', { cls: 'figures repsum' });
      (opts.summaryRows || []).forEach(function (x) {
        sum.appendChild(el('div', { cls: 'row' + (x.cls ? ' ' + x.cls : '') }, [el('span', { text: x.label }), money(x.value, x.minus)]));
      });
      body.appendChild(sum);
      var box = el('textarea', { cls: 'reptext', readonly: true, rows: '14', 'data-noi18n': true, dir: TL.isRTL() ? 'rtl' : 'ltr', spellcheck: 'false' });
      box.value = opts.text;
      body.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('rep_copy_lbl') }), box]));
      body.appendChild(el('div', { cls: 'row end repbar' }, [
        el('button', { type: 'button', cls: 'btn primary repcopy', text: t('rep_copy'), onclick: function () { TL.copyText(box); } }),
        opts.onPrint ? el('button', { type: 'button', cls: 'btn repprint', text: t('rep_print'), onclick: function () { opts.onPrint(); } }) : null,
        el('button', { type: 'button', cls: 'btn repclose', text: t('rep_close'), onclick: function () { TL.closeModal(id); } })
      ]));
      TL.translateNow(body);
    }, opts.onClose);
  };
  // The old copy command first (it works on file:// without a permission); the clipboard interface when it is refused.
  TL.copyText = function (box) {
    var ok = false;
    try { box.focus(); box.select(); ok = document.execCommand('copy'); } catch (e) { ok = false; }
    if (ok) { toast(t('rep_copied')); return Promise.resolve(true); }
    var cb = navigator.clipboard;
    if (!cb || typeof cb.writeText !== 'function') { toast(t('rep_copy_manual')); return Promise.resolve(false); }
    return Promise.resolve().then(function () { return cb.writeText(box.value); })
      .then(function () { toast(t('rep_copied')); return true; }, function () { toast(t('rep_copy_manual')); return false; });
  };

  // ---- the printed sheet ----
  function sheetRows(j, F) {
    // The typed part stays apart from the dates, so each keeps its own direction.
    var what = [j.description || j.business ? TL.user(j.description || j.business) : t('tools_job')];
    if (j.startDate) what.push(' — ' + fmtDate(j.startDate) + (j.endDate ? ' ' + t('inv_p_to') + ' ' + fmtDate(j.endDate) : ''));
    var rows = [{ label: what, value: F.perDay !== null ? F.perDay : TL.num(j.amount) }];
    if (j.exclExpenses) F.exps.forEach(function (f) { rows.push({ label: t('inv_p_expense') + ' — ' + TL.catLabel(f.category || 'Other'), value: TL.amt(f), cls: 'exp' }); });
    if (S.vat) rows.push({ label: tf('inv_p_tax', { rate: F.rate }), value: F.tax, cls: 'tax' });
    if (F.dep) rows.push({ label: t('inv_p_deposit'), value: F.dep, minus: true, cls: 'dep' });
    rows.push({ label: t('inv_p_due'), value: F.due, cls: 'due' });
    return rows;
  }
  TL.invoiceSheet = function (j) {
    var F = figures(j), old = document.getElementById('invSheet');
    if (old) old.remove();
    var sub = [];
    if (S.niche) sub.push(TL.user(S.niche));
    if (j.business) { if (sub.length) sub.push(' · '); sub.push(TL.user(lineLabel(j.business))); }
    var today = new Date().toLocaleDateString(TL.locale(), { day: 'numeric', month: 'long', year: 'numeric' });
    var table = el('table', { cls: 'inv-rows' });
    sheetRows(j, F).forEach(function (x) {
      table.appendChild(el('tr', { cls: x.cls || 'work' }, [el('td', { cls: 'what' }, [].concat(x.label)), el('td', { cls: 'num' }, [money(x.value, x.minus)])]));
    });
    var sheet = el('div', { id: 'invSheet', cls: 'inv-sheet screen-hidden', dir: TL.isRTL() ? 'rtl' : 'ltr', lang: S.lang }, [
      el('header', { cls: 'inv-head' }, [
        el('div', { cls: 'inv-from' }, [el('h1', {}, [TL.user(S.name)]), sub.length ? el('div', { cls: 'inv-niche' }, sub) : null]),
        el('div', { cls: 'inv-meta' }, [
          el('div', { cls: 'inv-no' }, [t('inv_p_no'), el('bdi', { 'data-noi18n': true, text: String(j.invoiceNumber) })]),
          el('div', { cls: 'inv-date', text: today })])
      ]),
      el('section', { cls: 'inv-bill' }, [el('h3', { text: t('inv_p_bill') }),
        el('p', { cls: 'inv-client' }, [j.client ? TL.user(j.client) : '—']),
        j.address ? el('p', { cls: 'inv-addr' }, [TL.user(j.address)]) : null]),
      el('section', { cls: 'inv-work' }, [el('h3', { text: t('inv_p_work') }), table]),
      el('footer', { cls: 'inv-foot', text: t('inv_p_thanks') })
    ]);
    document.body.appendChild(sheet);
    TL.translateNow(sheet);
    return sheet;
  };

  // ---- the invoice ----
  function find(id) { return S.jobs.filter(function (j) { return j && j.id === id; })[0]; }
  // A double tap waits for the number being given instead of taking a second one.
  var pending = {};
  function numbered(j) {
    if (j.invoiceNumber) return Promise.resolve(j);
    var id = j.id;
    if (!pending[id]) pending[id] = nextInvoiceNumber().then(function (n) {
      delete pending[id];
      var k = find(id);
      if (!k) return null;
      if (!k.invoiceNumber) { k.invoiceNumber = n; return TL.saveJobs().then(function () { return k; }); }
      return k;
    }, function (e) { delete pending[id]; throw e; });
    return pending[id].then(function () { return find(id) || null; });
  }
  window.showInvoice = function (id) {
    var j = find(id);
    if (!j) return Promise.resolve(false);
    return numbered(j).then(function (k) {
      if (!k) return false;
      var F = figures(k), contract = k.jobType === 'contract';
      var rows = [{ label: t(contract ? 'inv_r_contract' : 'inv_r_agreed'), value: TL.num(k.amount) }];
      if (F.reimb) rows.push({ label: t('inv_r_reimb'), value: F.spent });
      if (S.vat) rows.push({ label: tf('inv_r_tax', { rate: F.rate }), value: F.tax });
      if (F.dep) rows.push({ label: t('inv_r_deposit'), value: F.dep, minus: true });
      rows.push({ label: t('inv_r_due'), value: F.due, cls: 'pos due' });
      TL.reportDialog({
        id: 'invoice', title: t('invoice_btn'), summaryRows: rows, text: TL.invoiceText(k),
        sub: [k.client ? TL.user(k.client) : '—', contract ? ' · ' + t('inv_contract') : null],
        onPrint: function () { TL.printSheet(sheet); },
        onClose: function () { TL.releasePrintSheet(sheet); sheet.remove(); }
      });
      // Held while the dialog is open, so the browser's own print command gives the invoice too.
      var sheet = TL.invoiceSheet(k);
      TL.holdPrintSheet(sheet);
      return true;
    });
  };

  TL.addToolButton(60, function (j) {
    if (!j.checkedOut) return null;
    return TL.toolButton(t('invoice_btn'), function () { showInvoice(j.id); }, 'invbtn');
  });
})();
