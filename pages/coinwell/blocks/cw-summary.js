// cw-summary: the year estimate and the dashboard around the tax cards: this year's totals, safe to spend,
// the monthly goal, this year against last year and where the money went.
if (typeof CW_DASH_T !== 'undefined') cwAddTexts(CW_DASH_T);

// The year's income, expenses and net with the country's tax lines; the total is never below 0.
function taxEst(y) {
  y = String(y || cwYear());
  var inc = cwYearSum(state.income, y), exp = cwYearSum(state.expenses, y), net = inc - exp, lines, total;
  var line = function (key, amount) { return { key: key, label: CW_TEXTS[key], amount: amount }; };
  if (state.country === 'US') {
    var u = usCalc(net, state.usFiling);
    lines = [line('tl_se', u.seTax), line('tl_fed', u.federal)];
    total = u.total;
  } else if (state.country === 'RU') {
    var r = ruCalc(inc, exp, state.ruRegime, state.ruClient);
    lines = r.regime === 'usn6' ? [line('tl_usn', r.tax), line('tl_contrib', r.contributions)] : [line('tl_npd', r.tax)];
    total = r.total;
  } else {
    var e = ilEstimate(inc, exp, state);
    lines = [line('tl_vat', e.vat.owed), line('tl_income_tax', e.tax.owed), line('tl_bl', e.bl)];
    total = e.total;
  }
  return { year: y, income: inc, expenses: exp, net: net, lines: lines, total: Math.max(0, total) };
}

var CWSUM = (function () {
  var T = cwT;
  function box(id) { return document.getElementById(id); }
  function monthIndex() { return new Date().getMonth() + 1; }

  function summary() {
    var el = box('cw-year-totals');
    if (!el) return;
    var f = cwYearFigures();
    el.innerHTML = '<h1 class="cw-title">' + esc(T('dash_title', f.year)) + '</h1><div class="cw-cards cw-cards-3">' +
      cwCard(T('total_income'), fmt(f.income), [], 'cw-green') + cwCard(T('total_expenses'), fmt(f.expenses), [], 'cw-red') +
      cwCard(T('net_profit'), fmt(f.profit), []) + '</div>';
  }

  function safe() {
    var el = box('cw-safe');
    if (!el) return;
    var est = taxEst();
    if (!est.income && !est.expenses) { el.innerHTML = ''; return; }
    var left = est.net - est.total;
    el.innerHTML = '<div class="cw-cards">' + cwCard(T('safe_title'), fmt(left),
      [T('safe_line', fmt(est.net), fmt(est.total), fmt(left / monthIndex())), T('safe_note')],
      'cw-wide ' + (Math.round(left) >= 0 ? 'cw-green' : 'cw-red')) + '</div>';
  }

  // "15,000" and "15 000" are 15000; any other text is 0, which removes the goal.
  function goalNumber(text) {
    var s = String(text == null ? '' : text).replace(/[\s\u00A0\u202F]/g, '');
    if (/^\d{1,3}(,\d{3})+(\.\d+)?$/.test(s)) s = s.replace(/,/g, '');
    return /^\d+(\.\d+)?$/.test(s) ? parseFloat(s) : 0;
  }

  function goal() {
    var el = box('cw-goal');
    if (!el) return;
    var g = cwNum(state.goal);
    if (!(g > 0)) {
      el.innerHTML = '<div class="cw-card cw-goal"><div class="cw-card-t">' + esc(T('goal_title')) + '</div>' +
        '<div class="cw-sub">' + esc(T('goal_ask')) + '</div><div class="cw-form">' +
        '<label>' + esc(T('goal_field')) + ' (' + esc(cwSym()) + ')<input id="cw-goal-in" type="number" min="0" step="any" inputmode="decimal"></label>' +
        '<button type="button" class="cw-main-btn" data-act="goal-save">' + esc(T('save')) + '</button></div></div>';
      return;
    }
    // The month's income goes by the UTC date of the records; its name and the days left by the local clock.
    var m = cwToday().slice(0, 7), earned = cwSum(state.income, function (r) { return typeof r.date === 'string' && r.date.slice(0, 7) === m; });
    var pct = Math.max(0, Math.min(100, Math.round(earned * 100 / g)));
    var now = new Date(), name;
    try { name = new Intl.DateTimeFormat(cwLocale(), { month: 'long' }).format(now); } catch (e) { name = String(now.getMonth() + 1); }
    var daysLeft = new Date(now.getFullYear(), now.getMonth() + 1, 0).getDate() - now.getDate();
    el.innerHTML = '<div class="cw-card cw-goal"><div class="cw-goal-head"><span class="cw-card-t">' + esc(T('goal_for', name)) + '</span>' +
      ' <button type="button" class="cw-btn cw-icon-btn" data-act="goal-edit" title="' + esc(T('goal_edit')) + '" aria-label="' +
      esc(T('goal_edit')) + '">✏</button></div>' +
      '<div class="cw-bar"><i class="' + (pct >= 100 ? 'cw-bar-green' : 'cw-bar-brass') + '" style="width:' + pct + '%"></i></div>' +
      '<div class="cw-sub">' + esc(T('goal_of', fmt(earned), fmt(g), pct)) + '</div>' +
      '<div class="cw-sub ' + (pct >= 100 ? 'cw-green' : '') + '">' + esc(pct >= 100 ? T('goal_reached')
        : T('goal_to_go', fmt(g - earned), T('days_left', daysLeft))) + '</div></div>';
  }

  function goalSave() {
    var v = goalNumber(cwVal('cw-goal-in'));
    if (!(v > 0)) { alert('נא להזין סכום'); return; }
    state.goal = v;
    saveProfile();
    renderAll();
  }

  function goalEdit() {
    var a = prompt(T('goal_prompt'), String(cwNum(state.goal)));
    if (a === null) return;
    state.goal = goalNumber(a);
    saveProfile();
    renderAll();
  }

  // Rise or fall against last year to the same date; "—" when last year had nothing by then.
  function change(now, before, riseIsGood) {
    if (!before) return '<td class="cw-num">—</td>';
    var p = Math.round((now - before) * 100 / Math.abs(before));
    var cls = p === 0 ? '' : (p > 0) === riseIsGood ? 'cw-green' : 'cw-red';
    return '<td class="cw-num ' + cls + '">' + esc((p > 0 ? '▲ ' : p < 0 ? '▼ ' : '') + cwNumText(Math.abs(p)) + '%') + '</td>';
  }

  function yoy() {
    var el = box('cw-yoy');
    if (!el) return;
    var ty = cwYear(), ly = String(+ty - 1), cut = cwToday().slice(5, 10), any = false;
    var sums = function (list) {
      var s = { now: 0, before: 0, all: 0 };
      for (var i = 0; i < list.length; i++) {
        var d = list[i].date;
        if (typeof d !== 'string') continue;
        var y = d.slice(0, 4), md = d.slice(5, 10), a = cwNum(list[i].amount);
        if (y === ty && md <= cut) s.now += a;
        else if (y === ly) { any = true; s.all += a; if (md <= cut) s.before += a; }
      }
      return s;
    };
    var inc = sums(state.income), exp = sums(state.expenses);
    if (!any) { el.innerHTML = ''; return; }
    var profit = { now: inc.now - exp.now, before: inc.before - exp.before, all: inc.all - exp.all };
    var row = function (key, s, riseIsGood) {
      return '<tr><th scope="row">' + esc(T(key)) + '</th><td class="cw-num">' + esc(fmt(s.now)) + '</td><td class="cw-num">' +
        esc(fmt(s.before)) + '</td>' + change(s.now, s.before, riseIsGood) + '</tr>';
    };
    el.innerHTML = '<div class="cw-panel"><h2>' + esc(T('yoy_title')) + '</h2><p class="cw-sub">' + esc(T('yoy_sub')) + '</p>' +
      '<div class="cw-scroll"><table class="cw-table"><thead><tr><th></th><th class="cw-num">' + esc(ty) + '</th><th class="cw-num">' +
      esc(ly) + '</th><th class="cw-num">' + esc(T('change')) + '</th></tr></thead><tbody>' +
      row('income', inc, true) + row('expenses', exp, false) + row('profit', profit, true) + '</tbody></table></div>' +
      '<p class="cw-sub">' + esc(T('yoy_all', ly, fmt(profit.all))) + '</p></div>';
  }

  // This year's expenses by stored category, largest first.
  function categories(year) {
    var by = Object.create(null), order = [], total = 0, count = 0;
    state.expenses.forEach(function (r) {
      if (typeof r.date !== 'string' || r.date.slice(0, 4) !== year) return;
      var k = cwCatKey(r.category), a = cwNum(r.amount);
      if (!(k in by)) { by[k] = 0; order.push(k); }
      by[k] += a; total += a; count++;
    });
    return { count: count, total: total, rows: order.map(function (k) { return { key: k, amount: by[k] }; })
      .sort(function (a, b) { return b.amount - a.amount; }) };
  }

  function cats() {
    var el = box('cw-cats');
    if (!el) return;
    var c = categories(cwYear()), top = c.rows.length ? Math.max(0, c.rows[0].amount) : 0;
    el.innerHTML = '<div class="cw-panel"><h2>' + esc(T('cats_title')) + '</h2>' + (c.count ? c.rows.map(function (r) {
      var share = c.total > 0 ? Math.round(r.amount * 100 / c.total) : 0, w = top > 0 ? Math.max(0, r.amount) / top * 100 : 0;
      return '<div class="cw-cat-row">' + cwCatSpan(r.key, 'cw-cat-name') +
        '<b class="cw-num">' + esc(fmt(r.amount)) + '</b><span class="cw-cat-share">' + esc(cwNumText(share) + '%') + '</span>' +
        '<span class="cw-cat-bar"><i style="width:' + w.toFixed(1) + '%"></i></span></div>';
    }).join('') : '<p class="cw-empty">' + esc(T('no_expenses_year')) + '</p>') + '</div>';
  }

  document.addEventListener('click', function (ev) {
    var b = ev.target.closest && ev.target.closest('[data-act="goal-save"],[data-act="goal-edit"]');
    if (b) try { if (b.getAttribute('data-act') === 'goal-save') goalSave(); else goalEdit(); } catch (e) { console.error('goal', e); }
  });

  return { summary: summary, safe: safe, goal: goal, goalSave: goalSave, goalEdit: goalEdit, goalNumber: goalNumber,
    yoy: yoy, cats: cats, categories: categories };
})();
