// tl-checkout: job expenses, the expense and checkout dialog, favourites, the monthly repeat and the card's money buttons.
(function () {
  var S = TL.state, el = TL.el;
  var DAY = 86400000;
  function find(id) { return S.jobs.filter(function (j) { return j.id === id; })[0]; }
  function money(n, cls) { return el('span', { cls: 'amt' + (cls ? ' ' + cls : ''), 'data-noi18n': true, text: fmt(n) }); }

  window.jobExpenses = function (id) {
    return TL.sumAmt(S.finances.filter(function (f) { return f && f.type === 'expense' && f.jobId === id; }));
  };
  // Same day next month, or that month's last day; pure calendar arithmetic, no time zone.
  window.addMonth = function (date) {
    var m = /^(\d{4})-(\d{2})-(\d{2})/.exec(TL.str(date));
    if (!m) return '';
    var y = +m[1], mo = +m[2] + 1, d = +m[3];
    if (mo > 12) { mo = 1; y++; }
    var last = new Date(Date.UTC(y, mo, 0)).getUTCDate();
    return String(y).padStart(4, '0') + '-' + String(mo).padStart(2, '0') + '-' + String(Math.min(d, last)).padStart(2, '0');
  };
  // The checkout collects what is still owed; what the job made counts the deposits too.
  TL.closing = function (j) {
    var money = TL.jobMoney(), r = money[j.id] || { spent: 0, deposits: 0 };
    var reimb = j.exclExpenses ? r.spent : 0;
    return { spent: r.spent, reimbursed: reimb, deposits: r.deposits, collect: TL.owedFor(j, money), made: TL.num(j.amount) + reimb - r.spent };
  };

  var dlg = null; // {id, closing, cat}
  window.openExpenseFor = function (id, closing) {
    if (!find(id)) return;
    dlg = { id: id, closing: !!closing, cat: 'Food', amount: '', note: '' };
    TL.openModal('expense', draw, function () { dlg = null; });
  };
  window.closeExpense = function () { TL.closeModal('expense'); };
  function redraw() { if (dlg && TL.isOpen('expense')) { var body = document.querySelector('#m-expense .modal-body'); if (body) draw(body); } }
  function draw(body) {
    body.textContent = '';
    body.classList.add('expdlg');
    var j = find(dlg.id);
    if (!j) return;
    body.appendChild(el('h2', { text: t(dlg.closing ? 'x_title_close' : 'x_title') }));
    body.appendChild(el('p', { cls: 'dim' }, [TL.user(j.client || t('x_unnamed')), dlg.closing ? ' ' + t('x_close_sub') : '']));
    var exps = S.finances.filter(function (f) { return f && f.type === 'expense' && f.jobId === j.id; });
    if (exps.length) {
      var ul = el('ul', { cls: 'xlist', id: 'xList' });
      exps.forEach(function (f) {
        var d = TL.str(f.description), parts = [TL.catIcon(f.category) + ' ' + TL.catLabel(f.category || 'Other')];
        if (d && d.indexOf('Job expense') !== 0) { parts.push(' · '); parts.push(TL.user(d.split(' — ')[0])); }
        ul.appendChild(el('li', { cls: 'row' }, [el('span', {}, parts), el('b', { cls: 'num neg', 'data-noi18n': true, text: '−' + fmt(TL.amt(f)) })]));
      });
      body.appendChild(ul);
    }
    var favs = Array.isArray(S.favItems) ? S.favItems : [];
    if (favs.length) {
      body.appendChild(el('div', { cls: 'lbl', text: t('x_favs') }));
      var fr = el('div', { cls: 'favs', id: 'xFavs' });
      favs.forEach(function (f, i) {
        fr.appendChild(el('button', { type: 'button', cls: 'btn mini fav', onclick: function () { useFavItem(i); } },
          [TL.catIcon(f.category) + ' ', f.desc ? TL.user(f.desc) : TL.catLabel(f.category), ' · ', money(f.amount)]));
      });
      body.appendChild(fr);
    }
    body.appendChild(el('div', { cls: 'lbl', text: t('x_what') }));
    var chips = el('div', { cls: 'chips', id: 'xCats' });
    TL.CATS.forEach(function (c) {
      chips.appendChild(el('button', { type: 'button', cls: 'chip' + (dlg.cat === c[0] ? ' on' : ''), 'data-cat': c[0], 'aria-pressed': dlg.cat === c[0] ? 'true' : 'false', text: t('cat_' + c[0]),
        onclick: function () { dlg.cat = c[0]; redraw(); } }));
    });
    body.appendChild(chips);
    var amount = el('input', { type: 'number', id: 'x-amount', min: '0', step: 'any' }); amount.value = dlg.amount;
    var note = el('input', { type: 'text', id: 'x-note' }); note.value = dlg.note;
    amount.addEventListener('input', function () { dlg.amount = amount.value; });
    note.addEventListener('input', function () { dlg.note = note.value; });
    if (dlg.cat === 'Workers') {
      var people = S.crew.filter(function (c) { return c && (c.type === 'worker' || c.type === 'contractor'); });
      var sel = el('select', { id: 'x-crew' });
      if (!people.length) sel.appendChild(el('option', { value: '', text: t('x_no_crew') }));
      else {
        sel.appendChild(el('option', { value: '', text: t('x_choose') }));
        people.forEach(function (p) { sel.appendChild(el('option', { value: p.id, 'data-noi18n': true, text: TL.str(p.name) + (p.role ? ' · ' + p.role : '') })); });
      }
      sel.addEventListener('change', function () {
        var p = people.filter(function (x) { return x.id === sel.value; })[0];
        if (!p) return;
        dlg.note = note.value = TL.str(p.name) + (p.role ? ' — ' + p.role : '');
        if (TL.num(p.rate)) dlg.amount = amount.value = String(TL.num(p.rate));
      });
      body.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('x_pick') }), sel]));
    }
    body.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('x_how') }),
      el('div', { cls: 'row' }, [amount, el('button', { type: 'button', cls: 'btn primary', id: 'x-add', text: t('x_add'), onclick: function () { saveExpense(); } })])]));
    body.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('note_opt') }),
      el('div', { cls: 'row' }, [note, el('button', { type: 'button', cls: 'btn', id: 'x-fav', text: t('x_save_fav'), onclick: function () { saveFavItem(); } })])]));
    if (dlg.closing) {
      var c = TL.closing(j);
      var first = j.jobType === 'contract' ? t('x_budget') : j.jobType === 'hourly' ? TL.num(j.hoursWorked).toFixed(1) + t('d_h') + ' × ' + fmt(j.rate) : t('x_quoted');
      // Read top down: price + repaid expenses − spent = made; then what the deposits leave to collect.
      var rows = [[first, money(j.amount)]];
      if (c.reimbursed) rows.push([t('x_reimb'), el('span', { cls: 'amt pos', 'data-noi18n': true, text: '+' + fmt(c.reimbursed) })]);
      rows.push([t('x_spent'), el('span', { cls: 'amt neg', 'data-noi18n': true, text: '−' + fmt(c.spent) })]);
      rows.push([t('x_made'), money(c.made, c.made < 0 ? 'neg' : 'pos'), 'sum']);
      if (c.deposits) {
        rows.push([t('x_deposit'), el('span', { cls: 'amt', 'data-noi18n': true, text: '−' + fmt(c.deposits) }), 'dep']);
        rows.push([t('x_collect'), money(c.collect), 'sum']);
      }
      var fig = el('div', { cls: 'figures', id: 'xFigures' });
      rows.forEach(function (r) { fig.appendChild(el('div', { cls: 'row' + (r[2] ? ' ' + r[2] : '') }, [el('span', { text: r[0] }), r[1]])); });
      body.appendChild(fig);
      body.appendChild(el('button', { type: 'button', cls: 'btn primary big', id: 'x-close', text: t('x_close_btn') + ' ' + fmt(c.collect), onclick: function () { finalizeCheckout(); } }));
    }
    body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'x-done', text: t('x_done'), onclick: closeExpense })]));
    TL.translateNow(body);
  }
  window.saveExpense = function () {
    var j = dlg && find(dlg.id);
    if (!j) { closeExpense(); return; }
    var a = TL.typedAmount(dlg.amount);
    if (a === null) { toast(t('m_bad_amount')); return; }
    if (!a) { toast(t('x_need_amount')); return; }
    S.finances.unshift({ id: TL.uid('f'), type: 'expense', amount: a, category: dlg.cat, jobId: j.id, business: j.business, date: TL.todayUTC(),
      description: (TL.str(dlg.note).trim() || 'Job expense') + ' — ' + (j.client || 'job') });
    TL.saveFinances();
    dlg.amount = ''; dlg.note = '';
    var cat = dlg.cat;
    redraw(); renderAll();
    toast(TL.catIcon(cat) + ' ' + fmt(a) + ' ' + t('x_added'));
  };
  window.saveFavItem = function () {
    if (!dlg) return;
    var a = TL.typedAmount(dlg.amount);
    if (a === null) { toast(t('m_bad_amount')); return; }
    if (!a) { toast(t('x_fav_need')); return; }
    S.favItems = [{ category: dlg.cat, amount: a, desc: TL.str(dlg.note).trim() }].concat(Array.isArray(S.favItems) ? S.favItems : []).slice(0, 12);
    safeSet(pkey('favitems'), S.favItems);
    redraw();
    toast(t('x_fav_saved'));
  };
  window.useFavItem = function (i) {
    var f = (S.favItems || [])[i];
    if (!dlg || !f) return;
    if (TL.CATS.some(function (c) { return c[0] === f.category; })) dlg.cat = f.category;
    dlg.amount = String(TL.num(f.amount) || ''); dlg.note = TL.str(f.desc);
    redraw();
  };
  window.finalizeCheckout = function () {
    var j = dlg && find(dlg.id);
    if (!j || j.checkedOut) { closeExpense(); return; }
    if (j.clockInAt) { toast(t('x_clock_first')); return; }
    if (!TL.num(j.amount)) { toast(t('x_no_amount')); return; }
    var c = TL.closing(j);
    // Deposits were booked as income when received; the checkout books only the rest.
    var desc = 'Checkout — ' + (j.client || 'job');
    if (c.reimbursed) desc += ' (incl. ' + fmt(c.reimbursed) + ' reimbursed expenses)';
    if (c.deposits) desc += ' (less ' + fmt(c.deposits) + ' deposit received)';
    S.finances.unshift({ id: TL.uid('f'), type: 'income', kind: 'checkout', amount: c.collect, jobId: j.id, business: j.business, date: TL.todayUTC(), description: desc });
    j.checkedOut = true; j.closedAt = new Date().toISOString();
    var repeated = false, crewAdded = false;
    if (j.repeatMonthly) {
      var copy = TL.cloneJob(j);
      copy.id = TL.uid('j') + 'r'; copy.status = 'Scheduled'; copy.checkedOut = false; copy.createdAt = new Date().toISOString();
      copy.doneAt = null; copy.closedAt = null; copy.clockInAt = null;
      copy.startDate = addMonth(j.startDate); copy.endDate = addMonth(j.endDate);
      if (copy.jobType === 'hourly') { copy.hoursWorked = 0; copy.amount = 0; }
      S.jobs.unshift(copy);
      repeated = true;
    }
    if (j.client && window.isClientInCrew && !isClientInCrew(j.client) && window.addClientToCrewRecord) crewAdded = !!addClientToCrewRecord(j.client, j.phone);
    TL.saveFinances(); TL.saveJobs();
    var id = j.id;
    TL.closeModal('expense');
    renderAll();
    toast(t('x_closed_a') + ' ' + fmt(c.collect) + ' ' + t('x_closed_b') + (repeated ? ' ' + t('x_repeat') : '') + (crewAdded ? ' ' + t('x_crew') : ''));
    setTimeout(function () { if (window.openPortpop) TL.guard('portpop', function () { openPortpop(id); }); }, 600);
  };

  // ---- the card's money row ----
  TL.hook('cardSections', function (j, card) {
    var row = el('div', { cls: 'row moneybtns' });
    if (!j.checkedOut) row.appendChild(el('button', { type: 'button', cls: 'btn mini addexp', text: t('add_expense'), onclick: function () { openExpenseFor(j.id, false); } }));
    if (j.status === 'Done' && !j.checkedOut) {
      row.appendChild(el('button', { type: 'button', cls: 'btn primary checkout', text: t('checkout'), onclick: function () { openExpenseFor(j.id, true); } }));
      var since = j.doneAt ? Math.floor((Date.now() - Date.parse(j.doneAt)) / DAY) : NaN, late = since >= 7;
      var w = el('div', { cls: 'waiting small' + (late ? ' late' : '') }, [t('x_waiting') + (since > 0 ? ' · ' + TL.plural('days', since) : '') + (late ? ' ⚠️' : '')]);
      card.appendChild(w);
    }
    if (j.checkedOut && window.openPortpop) row.appendChild(el('button', { type: 'button', cls: 'btn mini', text: t('portfolio_btn'), onclick: function () { openPortpop(j.id); } }));
    if (j.client && window.isClientInCrew && !isClientInCrew(j.client)) row.appendChild(el('button', { type: 'button', cls: 'btn mini pro-only addcrew', text: '+ ' + t('add_crew'), onclick: function () { quickAddClientToCrew(j.id); } }));
    if (row.childNodes.length) card.appendChild(row);
  });
})();
