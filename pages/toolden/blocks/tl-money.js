// tl-money: finance entries — the Money tab's form, receipts and bar chart; categories; delete with undo.
(function () {
  var S = TL.state, el = TL.el;
  // This block's texts join the page tables: keys for English and Hebrew, English-to-text entries for Russian and Arabic.
  TL.guard('money texts', function () {
    var en = window.TLM_EN || {}, he = window.TLM_HE || {}, heByText = {};
    if (window.TLI18N) Object.keys(en).forEach(function (k) { if (!(k in TLI18N)) TLI18N[k] = en[k]; });
    if (window.TLI18N_HE) Object.keys(he).forEach(function (k) { if (!(k in TLI18N_HE)) TLI18N_HE[k] = he[k]; if (en[k]) heByText[en[k]] = he[k]; });
    // Entries the core tables already hold keep the core's wording (a dictionary entry is never replaced).
    TL.addDict('he', heByText);
    TL.addDict('he', window.TLM_HED || {});
    TL.addDict('ru', window.TLM_RU || {});
    TL.addDict('ar', window.TLM_AR || {});
  });

  var CATS = [['Food', '🍔'], ['Gas', '⛽'], ['Workers', '👷'], ['Materials', '🧱'], ['Tools', '🔧'], ['Other', '📦']];
  TL.CATS = CATS;
  TL.catIcon = function (c) {
    for (var i = 0; i < CATS.length; i++) if (CATS[i][0] === c) return CATS[i][1];
    return '📦';
  };
  TL.catLabel = function (c) {
    for (var i = 0; i < CATS.length; i++) if (CATS[i][0] === c) return t('cat_' + c).replace(/^\S+\s+/, '');
    return TL.tx(TL.str(c));
  };
  // Amounts from storage may be text, null or NaN: they count as 0.
  TL.amt = function (f) { var n = Number(f && f.amount); return isFinite(n) ? n : 0; };
  TL.sumAmt = function (list) { return list.reduce(function (a, f) { return a + TL.amt(f); }, 0); };
  // A typed amount: a finite number above 0 and below the ceiling, else null ('' and 0 give 0, so forms can tell "nothing typed").
  TL.AMOUNT_MAX = 100000000;
  TL.typedAmount = function (v) {
    var s = TL.str(v).trim();
    if (!s) return 0;
    var n = Number(s);
    if (n === 0) return 0;
    return isFinite(n) && n > 0 && n < TL.AMOUNT_MAX ? n : null;
  };
  // A deposit is income linked to a job that the job form booked as one. Entries stored before the kind
  // was written are known by the wording the job form gave them, which an edit of the amount keeps.
  TL.isDeposit = function (f) {
    if (!f || f.type !== 'income' || !f.jobId) return false;
    if (f.kind) return f.kind === 'deposit';
    return f.category === 'Job' || /^Deposit — /.test(TL.str(f.description));
  };
  // Per job: expenses spent and deposits received, in one pass.
  TL.jobMoney = function (finances) {
    var m = Object.create(null);
    (finances || S.finances).forEach(function (f) {
      if (!f || !f.jobId) return;
      var r = m[f.jobId] || (m[f.jobId] = { spent: 0, deposits: 0 });
      if (f.type === 'expense') r.spent += TL.amt(f);
      else if (TL.isDeposit(f)) r.deposits += TL.amt(f);
    });
    return m;
  };
  // What the client still owes for a job: its price, the expenses they repay, less the deposits already received.
  TL.owedFor = function (j, money) {
    var r = money[j.id] || { spent: 0, deposits: 0 };
    return Math.max(0, Math.round((TL.num(j.amount) + (j.exclExpenses ? r.spent : 0) - r.deposits) * 100) / 100);
  };
  TL.saveFinances = function () { return safeSet(pkey('finances'), S.finances); };
  function validDate(d) { return typeof d === 'string' && /^\d{4}-\d{2}-\d{2}/.test(d); }
  TL.validDate = validDate;
  // A stored description made by the page: its English lead is translated, the rest shown as typed.
  // A checkout's notes of reimbursed expenses and deposits are read from the end, so a client name with
  // brackets stays whole; the name keeps its own direction.
  var NOTE = / \((incl\.|less) ([^()]+?) (?:reimbursed expenses|deposit received)\)$/;
  TL.descNodes = function (d) {
    var s = TL.str(d), m = /^(Checkout|Deposit|Job expense) — ([\s\S]*)$/.exec(s);
    if (!m) return [TL.user(s)];
    var rest = m[2], tail = [], n;
    while (m[1] === 'Checkout' && (n = NOTE.exec(rest))) {
      tail = [' ('].concat(TL.tfNodes(n[1] === 'incl.' ? 'x_incl' : 'x_less', { amt: n[2] }, ['amt']), [')'], tail);
      rest = rest.slice(0, n.index);
    }
    return [TL.tx(m[1]) + ' — ', TL.user(rest)].concat(tail);
  };
  function money(n, cls) { return el('span', { cls: 'amt' + (cls ? ' ' + cls : ''), 'data-noi18n': true, text: fmt(n) }); }
  TL.signed = function (n) { return (n < 0 ? '−' : '+') + fmt(Math.abs(n)); };

  var opts = { months: 6, open: false, editId: null, draft: null };
  function blankDraft() { return { business: (S.lines[0] || {}).key || 'general', type: 'income', category: 'Food', amount: '', date: '', description: '' }; }

  window.setChartMonths = function (n) { opts.months = n === 12 ? 12 : 6; renderView('finances'); };
  TL.openMoneyForm = function () { opts.open = true; opts.editId = null; opts.draft = blankDraft(); TL.showView('finances'); renderView('finances'); };
  function toggleForm() { opts.open = !opts.open; opts.editId = null; opts.draft = blankDraft(); renderView('finances'); }
  window.editFinance = function (id) {
    var f = S.finances.filter(function (x) { return x.id === id; })[0];
    if (!f) return;
    opts.open = true; opts.editId = id;
    opts.draft = { business: f.business || (S.lines[0] || {}).key || 'general', type: f.type === 'expense' ? 'expense' : 'income', category: f.category || 'Other',
      amount: String(TL.amt(f) || ''), date: validDate(f.date) ? f.date.slice(0, 10) : '', description: TL.str(f.description) };
    TL.showView('finances'); renderView('finances');
    var box = document.getElementById('moneyForm');
    if (box && box.scrollIntoView) box.scrollIntoView({ block: 'nearest' });
  };
  window.addFinance = function () {
    var d = opts.draft;
    if (!d) return;
    var amount = TL.typedAmount(d.amount);
    if (amount === null) { toast(t('m_bad_amount')); return; }
    if (!amount) { toast(t('m_need_amount')); return; }
    var data = { business: d.business, type: d.type, amount: amount, date: d.date || TL.todayUTC(), description: TL.str(d.description).trim() };
    if (d.type === 'expense') data.category = d.category;
    var cur = opts.editId && S.finances.filter(function (x) { return x.id === opts.editId; })[0];
    if (cur) {
      // An income keeps the category and the job it came with (a deposit stays a deposit);
      // only a change of type drops what belonged to the other type.
      if (cur.type !== d.type) { delete cur.category; delete cur.kind; }
      Object.keys(data).forEach(function (k) { cur[k] = data[k]; });
    } else {
      data.id = TL.uid('f');
      S.finances.unshift(data);
    }
    TL.saveFinances();
    opts.open = false; opts.editId = null; opts.draft = blankDraft();
    renderAll();
  };
  window.deleteFinance = function (id) {
    var i = -1;
    S.finances.forEach(function (f, k) { if (f.id === id) i = k; });
    if (i < 0) return;
    var gone = S.finances.splice(i, 1)[0];
    var job = null, closedAt;
    if (gone.type === 'income' && gone.jobId) {
      job = S.jobs.filter(function (j) { return j.id === gone.jobId && j.checkedOut; })[0] || null;
      if (job) { closedAt = job.closedAt; job.checkedOut = false; TL.saveJobs(); }
    }
    TL.saveFinances();
    renderAll();
    toast(t('m_deleted'), function () {
      if (S.finances.some(function (f) { return f.id === gone.id; })) return;
      // The entry and the job's closed mark come back together, so a job is never booked twice.
      if (job) {
        var now = S.jobs.filter(function (j) { return j.id === job.id; })[0];
        if (now && now.checkedOut) { toast(t('m_undo_rebooked')); return; }
        if (now && now.status === 'Done') { now.checkedOut = true; now.closedAt = closedAt; TL.saveJobs(); }
      }
      S.finances.splice(Math.min(i, S.finances.length), 0, gone);
      TL.saveFinances();
      renderAll();
    });
  };

  // ---- drawing ----
  function field(key, input, cls) { return el('label', { cls: 'fld' + (cls ? ' ' + cls : '') }, [el('span', { cls: 'fl', text: t(key) }), input]); }
  function buildForm() {
    var d = opts.draft || (opts.draft = blankDraft());
    var box = el('div', { cls: 'card form', id: 'moneyForm' });
    function bind(e, k) { e.value = d[k]; e.addEventListener('input', function () { d[k] = e.value; }); e.addEventListener('change', function () { d[k] = e.value; }); return e; }
    var biz = el('select', { id: 'mf-business' });
    S.lines.forEach(function (l) {
      var std = l.key === 'general' && l.label === 'General';
      biz.appendChild(el('option', { value: l.key, 'data-noi18n': !std, text: std ? TL.lineLabel(l) : l.label }));
    });
    if (TL.lineKeys().indexOf(d.business) < 0) d.business = (S.lines[0] || {}).key || 'general';
    var type = el('select', { id: 'mf-type' }, [el('option', { value: 'income', text: t('income') }), el('option', { value: 'expense', text: t('expense') })]);
    var cat = el('select', { id: 'mf-category' });
    CATS.forEach(function (c) { cat.appendChild(el('option', { value: c[0], text: t('cat_' + c[0]) })); });
    // A category from outside the six (sample data, the AI helper) stays selectable, so editing keeps it.
    if (d.category && !CATS.some(function (c) { return c[0] === d.category; })) cat.appendChild(el('option', { value: d.category, text: '📦 ' + TL.catLabel(d.category) }));
    var catF = field('m_category', bind(cat, 'category'));
    catF.hidden = d.type !== 'expense';
    bind(type, 'type');
    type.addEventListener('change', function () { catF.hidden = type.value !== 'expense'; });
    box.appendChild(el('div', { cls: 'fgrid' }, [
      field('l_business', bind(biz, 'business'), S.lines.length < 2 ? 'hide' : ''), field('m_type', type), catF,
      field('m_amount', bind(el('input', { type: 'number', id: 'mf-amount', min: '0', step: 'any' }), 'amount')),
      field('m_date', bind(el('input', { type: 'date', id: 'mf-date' }), 'date')),
      field('m_desc', bind(el('input', { type: 'text', id: 'mf-desc', placeholder: t('m_desc_ph') }), 'description'), 'wide')
    ]));
    box.appendChild(el('div', { cls: 'row end' }, [
      el('button', { type: 'button', cls: 'btn', id: 'mf-cancel', text: t('cancel'), onclick: toggleForm }),
      el('button', { type: 'button', cls: 'btn primary', id: 'mf-save', text: t('m_save'), onclick: function () { addFinance(); } })]));
    return box;
  }
  var SVG = 'http://www.w3.org/2000/svg';
  function svg(tag, a, text) { var e = document.createElementNS(SVG, tag); Object.keys(a).forEach(function (k) { e.setAttribute(k, a[k]); }); if (text !== undefined) e.textContent = text; return e; }
  // Monthly sums over the given entries; the best month is the highest net, the earlier one on a tie.
  TL.chartData = function (list, months, now) {
    now = now || new Date();
    var y = now.getFullYear(), m = now.getMonth(), out = [], idx = {};
    for (var i = months - 1; i >= 0; i--) {
      var dt = new Date(y, m - i, 1), key = dt.getFullYear() + '-' + String(dt.getMonth() + 1).padStart(2, '0');
      idx[key] = out.length;
      out.push({ key: key, label: dt.toLocaleDateString(TL.locale(), { month: 'short' }), inc: 0, exp: 0 });
    }
    list.forEach(function (f) {
      if (!validDate(f.date)) return;
      var k = idx[f.date.slice(0, 7)];
      if (k === undefined) return;
      if (f.type === 'income') out[k].inc += TL.amt(f); else if (f.type === 'expense') out[k].exp += TL.amt(f);
    });
    var best = null;
    out.forEach(function (b) { if (!best || b.inc - b.exp > best.inc - best.exp) best = b; });
    return { bars: out, best: best && (best.inc || best.exp) ? best : null };
  };
  function chart(list) {
    var n = opts.months, gap = n === 6 ? 54 : 44, pw = n === 6 ? 28 : 22, H = 180, base = 156, W = 30 + n * gap + 20;
    var cd = TL.chartData(list, n);
    var max = 1;
    cd.bars.forEach(function (b) { max = Math.max(max, b.inc, b.exp); });
    var pic = svg('svg', { viewBox: '0 0 ' + W + ' ' + H, width: W, height: H, id: 'moneyChart', role: 'img',
      'aria-label': t('m_leg_income') + ' · ' + t('m_leg_expense') + ' — ' + t(n === 6 ? 'm_6months' : 'm_year') });
    pic.style.maxWidth = (n === 6 ? 600 : 760) + 'px'; pic.style.width = '100%';
    pic.appendChild(svg('line', { x1: 24, x2: W - 10, y1: base, y2: base, stroke: 'currentColor', 'stroke-opacity': '0.3' }));
    cd.bars.forEach(function (b, i) {
      // Entries stored negative by older versions draw no bar below the base line.
      var x = 30 + i * gap, w = pw / 2 - 2, hi = Math.max(0, b.inc) / max * 136, he = Math.max(0, b.exp) / max * 136;
      // Bars take the page's own income and expense shades, which stand out from the ground in every palette.
      pic.appendChild(svg('rect', { x: x, y: base - hi, width: w, height: hi, fill: '#4C7A52', style: 'fill:var(--pos)', 'data-month': b.key, 'data-kind': 'income' }));
      pic.appendChild(svg('rect', { x: x + pw / 2, y: base - he, width: w, height: he, fill: '#8B3A3A', style: 'fill:var(--neg)', 'data-month': b.key, 'data-kind': 'expense' }));
      pic.appendChild(svg('text', { x: x + pw / 2, y: base + 16, 'text-anchor': 'middle', 'font-size': '11', fill: 'currentColor', 'data-noi18n': '' }, b.label));
    });
    var wrap = el('div', { cls: 'card chart' }, [
      el('div', { cls: 'row' }, [
        el('button', { type: 'button', cls: 'btn mini' + (n === 6 ? ' on' : ''), id: 'chart6', text: t('m_6months'), onclick: function () { setChartMonths(6); } }),
        el('button', { type: 'button', cls: 'btn mini' + (n === 12 ? ' on' : ''), id: 'chart12', text: t('m_year'), onclick: function () { setChartMonths(12); } })]),
      pic,
      el('div', { cls: 'small legend' }, [el('span', { cls: 'pos', text: '■ ' }), t('m_leg_income'), ' ', el('span', { cls: 'neg', text: '■ ' }), t('m_leg_expense')]),
      el('div', { cls: 'best', id: 'bestMonth' }, cd.best ? [t('m_best') + ': ' + cd.best.label + ' (', money(cd.best.inc - cd.best.exp), ')'] : [])
    ]);
    return wrap;
  }
  function receipt(f, jobsById) {
    var inc = f.type === 'income';
    var job = f.jobId ? jobsById[f.jobId] : null;
    var tags = [];
    if (f.category) tags.push(el('span', { cls: 'tag', text: TL.catLabel(f.category) }));
    if (job) tags.push(el('span', { cls: 'tag' }, ['🎫', job.client ? TL.user(job.client) : t('job_word')]));
    var del = el('button', { type: 'button', cls: 'btn mini del', 'aria-label': t('m_delete'), text: '✕' });
    del.addEventListener('click', function () { armThenRun('fin-' + f.id, del, t('m_sure'), function () { deleteFinance(f.id); }); });
    return el('article', { cls: 'card receipt', 'data-id': f.id }, [
      el('div', { cls: 'row top' }, [el('span', { cls: 'ri', text: inc ? '💰' : TL.catIcon(f.category) }),
        el('b', { cls: 'ramt ' + (inc ? 'pos' : 'neg'), 'data-noi18n': true, text: (inc ? '+' : '−') + fmt(TL.amt(f)) }),
        el('span', { cls: 'dim small rdate', text: fmtDate(f.date) }), TL.stamp(f.business),
        el('span', { cls: 'racts' }, [el('button', { type: 'button', cls: 'btn mini edit', 'aria-label': t('edit'), text: '✎', onclick: function () { editFinance(f.id); } }), ' ', del])]),
      el('div', { cls: 'rdesc' }, f.description ? TL.descNodes(f.description) : [t(inc ? 'income' : 'expense')]),
      tags.length ? el('div', { cls: 'tags' }, tags) : null
    ]);
  }
  TL.renderFinances = function (host) {
    host.textContent = '';
    // Sort keys are worked out once per entry, not once per comparison.
    var list = filtered(S.finances).map(function (f, i) { return { k: validDate(f.date) ? f.date : '', i: i, f: f }; })
      .sort(function (a, b) { return a.k < b.k ? 1 : a.k > b.k ? -1 : a.i - b.i; }).map(function (x) { return x.f; });
    var report = (window.openMonthlyReport || TL.openMonthlyReport) ? el('button', { type: 'button', cls: 'btn', id: 'moneyReport', text: t('m_report'),
      onclick: function () { (window.openMonthlyReport || TL.openMonthlyReport)(); } }) : null;
    host.appendChild(el('div', { cls: 'row toolbar' }, [el('h1', { text: t('tab_finances') }), report,
      el('button', { type: 'button', cls: 'btn primary', id: 'moneyNew', text: t('m_new'), onclick: toggleForm })]));
    if (opts.open) host.appendChild(buildForm());
    host.appendChild(chart(list));
    var jobsById = Object.create(null);
    S.jobs.forEach(function (j) { jobsById[j.id] = j; });
    var box = el('div', { cls: 'receipts', id: 'receipts' });
    list.slice(0, 60).forEach(function (f) { box.appendChild(TL.guard('receipt', function () { return receipt(f, jobsById); }) || el('div')); });
    host.appendChild(box);
    if (!list.length) host.appendChild(el('p', { cls: 'empty', id: 'noMoney', text: t('m_empty') }));
    if (list.length > 60) host.appendChild(el('p', { cls: 'dim', text: tf('showing_of', { n: 60, total: list.length }) }));
  };
  window.renderFinances = function () { renderView('finances'); };
  TL.registerView({ id: 'finances', key: 'tab_finances', icon: '💰', order: 30, render: TL.renderFinances });
})();
