// cw-records: income, invoices waiting for payment (with the WhatsApp reminder) and the expense list.
// Long lists draw in pages, so thousands of records never freeze the screen.
var CW_PAGE = 300, cwShowing = { income: CW_PAGE, expenses: CW_PAGE };
function cwMoreRow(list) {
  var n = state[list].length;
  if (n <= cwShowing[list]) return '';
  return '<div class="cw-more"><span>' + esc(tpl('מוצגות {#} מתוך {#}', cwShowing[list], n)) + '</span> ' +
    '<button type="button" class="cw-btn" data-act="more-' + list + '">הצגת עוד</button></div>';
}

function cwVal(id) { var e = document.getElementById(id); return e ? e.value : ''; }
function cwSetVal(id, v) { var e = document.getElementById(id); if (e) e.value = v; }
function cwAmount(id) { var n = parseFloat(cwVal(id)); return isFinite(n) && n > 0 ? n : 0; }
function cwShown(view) { var e = document.getElementById('v-' + view); return !!e && !e.hidden; }
function cwById(list, id) { for (var i = 0; i < list.length; i++) if (list[i].id === id) return list[i]; return null; }

function cwAddIncome() {
  var amount = cwAmount('in-amount');
  if (!amount) { alert('נא להזין סכום'); return; }
  state.income.unshift({ id: uid('in'), date: cwVal('in-date') || cwToday(), amount: amount, source: cwVal('in-source').trim() });
  cwSaveList('income');
  cwSetVal('in-amount', ''); cwSetVal('in-source', '');
  renderAll();
}

// Exactly the row tapped goes, even if an outside write left two rows with one id.
function cwDelete(list, id) {
  var i = -1;
  for (var k = 0; k < state[list].length; k++) if (state[list][k].id === id) { i = k; break; }
  if (i < 0) return;
  state[list].splice(i, 1);
  cwSaveList(list);
  renderAll();
}

function cwAddRecv() {
  var amount = cwAmount('rv-amount');
  if (!amount) { alert('נא להזין סכום'); return; }
  var date = cwVal('rv-date') || cwToday();
  state.recv.unshift({ id: uid('rv'), who: cwVal('rv-who').trim(), amount: amount, date: date,
    due: cwVal('rv-due') || cwAddDays(date, 30) });
  cwSaveList('recv');
  cwSetVal('rv-who', ''); cwSetVal('rv-amount', ''); cwSetVal('rv-due', '');
  renderAll();
}

function cwPaid(id) {
  var r = cwById(state.recv, id);
  if (!r) return;
  // The source is the user's record from now on, so it is written in the language of this moment.
  var who = String(r.who || '').trim(), l = state.lang;
  var e = { id: uid('in'), date: cwToday(), amount: cwNum(r.amount),
    source: who ? cwIn(l, '{#} (חשבונית מ־{#})', who, cwDot(r.date)) : cwIn(l, 'לקוח (חשבונית מ־{#})', cwDot(r.date)) };
  if (r.src) e.src = r.src;
  state.income.unshift(e);
  state.recv = state.recv.filter(function (x) { return x.id !== id; });
  cwSaveList('income'); cwSaveList('recv');
  renderAll();
}

// The message is English or Russian in those languages, Hebrew otherwise.
function cwReminderLink(r) {
  var l = state.lang === 'en' || state.lang === 'ru' ? state.lang : 'he';
  var late = daysUntil(r.due, cwToday()) < 0;
  var who = String(r.who || '').trim();
  var msg = cwIn(l, 'שלום') + (who ? ' ' + who : '') + ', ' + cwIn(l, late
    ? 'תזכורת ידידותית: החשבונית מתאריך {#} על סך {#} הייתה לתשלום עד {#}. אשמח לעדכון. תודה!'
    : 'תזכורת ידידותית: החשבונית מתאריך {#} על סך {#} לתשלום עד {#}. אשמח לעדכון. תודה!',
    cwDot(r.date), fmt(r.amount), cwDot(r.due));
  return 'https://wa.me/?text=' + encodeURIComponent(msg);
}

// Open total, and the sum and count of those whose due date is before today.
function cwRecvFigures() {
  var t = cwToday(), s = { open: 0, overdue: 0, overdueCount: 0 };
  state.recv.forEach(function (r) {
    s.open += cwNum(r.amount);
    if (String(r.due || '') < t) { s.overdue += cwNum(r.amount); s.overdueCount++; }
  });
  return s;
}

function cwRecvSummary() {
  var s = cwRecvFigures();
  return '<div class="cw-card"><div class="cw-card-t">' + esc(cwT('open_invoices', state.recv.length)) + '</div>' +
    '<div class="cw-amt">' + esc(fmt(s.open)) + '</div></div>' +
    (s.overdueCount ? '<div class="cw-card cw-red"><div class="cw-card-t">' + esc(tpl('באיחור ({#})', s.overdueCount)) + '</div><div class="cw-amt">' + esc(fmt(s.overdue)) + '</div></div>'
      : '<div class="cw-card cw-green"><div class="cw-card-t">אין איחורים</div><div class="cw-amt">✓</div></div>');
}

function renderRecv() {
  var sum = document.getElementById('cw-recv-sum'), el = document.getElementById('cw-recv-list');
  if (!el || !cwShown('income')) return;
  if (!state.recv.length) { if (sum) sum.innerHTML = ''; el.innerHTML = '<p class="cw-empty">אין חשבוניות פתוחות</p>'; return; }
  if (sum) sum.innerHTML = '<div class="cw-cards">' + cwRecvSummary() + '</div>';
  var t = cwToday();
  el.innerHTML = state.recv.slice().sort(function (a, b) {
    return String(a.due || '') < String(b.due || '') ? -1 : String(a.due || '') > String(b.due || '') ? 1 : 0;
  }).map(function (r) {
    var late = -daysUntil(r.due, t), lbl;
    if (!isFinite(late)) lbl = '';
    else if (late > 0) lbl = '<span class="cw-red">' + esc(cwT('days_late', late)) + '</span>';
    else if (late === 0) lbl = '<span class="cw-brass-t">לתשלום היום</span>';
    else lbl = '<span>' + esc(cwT('in_days', -late)) + '</span>';
    return '<div class="cw-row" data-id="' + esc(r.id) + '"><span class="cw-data">' + esc(r.who || '') + '</span> ' +
      '<b>' + esc(fmt(r.amount)) + '</b> <span class="cw-date">' + esc(cwDot(r.due)) + '</span> ' + lbl +
      ' <a class="cw-btn" target="_blank" rel="noopener" href="' + esc(cwReminderLink(r)) + '">תזכורת</a>' +
      ' <button type="button" class="cw-btn" data-act="paid">שולם</button>' +
      ' <button type="button" class="cw-del" data-act="del-recv" title="מחיקה">✕</button></div>';
  }).join('');
}

function renderIncome() {
  var el = document.getElementById('cw-inc-list');
  if (!el || !cwShown('income')) return;
  if (!state.income.length) { el.innerHTML = '<p class="cw-empty">אין עדיין הכנסות</p>'; return; }
  el.innerHTML = state.income.slice(0, cwShowing.income).map(function (r) {
    return '<div class="cw-row" data-id="' + esc(r.id) + '"><span class="cw-date">' + esc(cwDot(r.date)) + '</span> ' +
      '<span class="cw-data">' + esc(r.source || '') + '</span> <b class="cw-green">' + esc(fmt(r.amount)) + '</b>' +
      ' <button type="button" class="cw-del" data-act="del-income" title="מחיקה">✕</button></div>';
  }).join('') + cwMoreRow('income');
}

function renderExpenses() {
  var el = document.getElementById('cw-exp-list');
  if (!el || !cwShown('expenses')) return;
  if (!state.expenses.length) { el.innerHTML = '<p class="cw-empty">אין עדיין הוצאות</p>'; return; }
  el.innerHTML = state.expenses.slice(0, cwShowing.expenses).map(function (r) {
    return '<div class="cw-row" data-id="' + esc(r.id) + '">' + cwCatSpan(r.category) +
      (r.desc ? ' — <span class="cw-data">' + esc(r.desc) + '</span>' : '') +
      (r.monthly ? ' <span class="cw-tag">🔁 קבועה</span> <button type="button" class="cw-btn" data-act="stop">עצירה</button>'
        : r.fromId ? ' <span class="cw-tag">🔁</span>' : '') +
      ' <span class="cw-date">' + esc(cwDot(r.date)) + '</span> <b class="cw-red">' + esc(fmt(r.amount)) + '</b> ' +
      (r.rcpt ? '<button type="button" class="cw-btn" data-act="rcpt-view" title="קבלה">🧾</button>'
        : '<button type="button" class="cw-btn" data-act="rcpt-add" title="הוספת צילום קבלה">📷</button>') +
      ' <button type="button" class="cw-del" data-act="del-exp" title="מחיקה">✕</button></div>';
  }).join('') + cwMoreRow('expenses');
}

function cwDeleteExpense(id) {
  var r = cwById(state.expenses, id);
  var gone = r && r.rcpt && typeof HBF !== 'undefined' ? Promise.resolve().then(function () { return HBF.del(r.rcpt); }).catch(function () {}) : Promise.resolve();
  return gone.then(function () { cwDelete('expenses', id); });
}

function cwWireRecords() {
  var on = function (id, fn) { var e = document.getElementById(id); if (e) e.addEventListener('click', fn); };
  on('in-add', cwAddIncome);
  on('rv-add', cwAddRecv);
  on('ex-add', function () { cwAddExpense(); });
  document.addEventListener('click', function (ev) {
    var b = ev.target.closest && ev.target.closest('[data-act]');
    if (!b) return;
    var row = b.closest('[data-id]'), id = row ? row.getAttribute('data-id') : null;
    try {
      switch (b.getAttribute('data-act')) {
        case 'paid': cwPaid(id); break;
        case 'del-recv': cwDelete('recv', id); break;
        case 'del-income': cwDelete('income', id); break;
        case 'del-exp': cwDeleteExpense(id); break;
        case 'stop': cwStopTemplate(id); break;
        case 'rcpt-view': cwShowReceipt(id); break;
        case 'rcpt-add': cwPickRowPhoto(id); break;
        case 'del-trip': cwDelete('trips', id); break;
        case 'more-income': cwShowing.income += CW_PAGE; renderIncome(); break;
        case 'more-expenses': cwShowing.expenses += CW_PAGE; renderExpenses(); break;
        case 'open-income': cwShowView('income'); break;
      }
    } catch (e) { console.error('action', e); }
  });
}
