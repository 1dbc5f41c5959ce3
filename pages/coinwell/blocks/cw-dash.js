// cw-dash: dashboard tax cards, next-VAT card and the yearly calculator for Israel.
// Other countries plug their own views in here (dash, calc, guide, deadlines) from a later block.
var CW_INTL = {};

function cwSum(list, pred) {
  var t = 0;
  for (var i = 0; i < list.length; i++) { var r = list[i]; if (pred(r)) t += cwNum(r.amount); }
  return t;
}

function cwYearSum(list, y) {
  var t = 0;
  for (var i = 0; i < list.length; i++) {
    var d = list[i].date;
    if (typeof d === 'string' && d.slice(0, 4) === y) t += cwNum(list[i].amount);
  }
  return t;
}

function cwYearFigures() {
  var y = cwYear();
  var inc = cwYearSum(state.income, y), exp = cwYearSum(state.expenses, y);
  return { year: y, income: inc, expenses: exp, profit: inc - exp };
}

function cwCard(title, amount, lines, cls) {
  var h = '<div class="cw-card ' + (cls || '') + '"><div class="cw-card-t">' + esc(title) + '</div>' +
    '<div class="cw-amt">' + esc(amount) + '</div>';
  (lines || []).forEach(function (l) {
    if (l == null) return;
    if (typeof l === 'string') h += '<div class="cw-sub">' + esc(l) + '</div>';
    else h += '<div class="cw-sub ' + (l.cls || '') + '">' + (l.label != null ? '<span>' + esc(l.label) + '</span> ' : '') +
      (l.value != null ? '<b>' + esc(l.value) + '</b>' : '') + '</div>';
  });
  return h + '</div>';
}

// The input line already says "minus", so its figure carries no minus sign of its own.
function cwVatCard(vat) {
  return cwCard('מע״מ', fmt(vat.owed), [{ label: 'מע״מ עסקאות', value: fmt(vat.output) },
    { label: 'פחות מע״מ תשומות', value: fmt(vat.input) }]);
}

function cwTaxCardsIL(f) {
  var est = ilEstimate(f.income, f.expenses, state);
  var h = '<h2>כמה לשים בצד</h2><div class="cw-cards">';
  if (state.status === 'patur') h += cwCard('מע״מ', 'פטור', ['עוסק פטור — לא גובים מע״מ']);
  else h += cwVatCard(est.vat);
  h += cwCard('מס הכנסה', fmt(est.tax.owed), [est.tax.gross > 0
    ? tpl('הכנסה חייבת {#} (אחרי ניכויים של {#}: ביטוח לאומי, פנסיה, קרן השתלמות) · מס לפני זיכויים {#} פחות נקודות זיכוי {#}',
      fmt(est.taxable), fmt(est.deductions), fmt(est.tax.gross), fmt(est.tax.credit))
    : cwT('points_cover', state.points, fmt(est.tax.credit))]);
  h += cwCard('לשים בצד כל חודש', fmt(taxRound(est.total / 12)), [tpl('הערכה — {#} בשנה חלקי {#}', fmt(est.total), 12)]);
  h += cwCard('ביטוח לאומי ומס בריאות', fmt(est.bl), ['הערכה שנתית']);
  h += cwCard('סה״כ לשים בצד', fmt(est.total), ['מע״מ + מס הכנסה + ביטוח לאומי ומס בריאות'], 'cw-brass');
  return h + '</div>';
}

function cwPensionIL(f) {
  var net = Math.max(0, f.profit);
  var min = calcMandatoryPension(net), dep = cwNum(state.pensionDeposit), short = min - dep;
  var h = '<h2>פנסיה וחיסכון</h2><div class="cw-cards">';
  h += cwCard('מינימום פנסיה חובה', fmt(min), [tpl('לפי הכנסה נטו של {#} השנה', fmt(net))]);
  h += cwCard('הופקד בפועל', fmt(dep), [short > 0 ? { label: '⚠️ ' + tpl('חסרים {#} עד המינימום', fmt(short)), cls: 'cw-red' }
    : { label: '✅ עומדים במינימום', cls: 'cw-green' }]);
  h += cwCard('סכום מוכר לניכוי – פנסיה', fmt(calcPensionTaxDeduction(dep, net)), ['מוכר בניכוי מההכנסה החייבת']);
  h += cwCard('סכום מוכר לניכוי – קרן השתלמות', fmt(calcKerenHishtalmutDeduction(state.khDeposit, net)),
    [tpl('מוכר כהוצאה, עד {#} מההכנסה', cwNumText(4.5) + '%')]);
  return h + '</div>';
}

// The search depends only on the profile, so one result serves every redraw until it changes.
var cwTaxFreeMemo = { key: null, value: 0 };
function cwTaxFreeLimit() {
  var k = [state.points, state.pensionDeposit, state.khDeposit].join('|');
  if (cwTaxFreeMemo.key !== k) cwTaxFreeMemo = { key: k, value: taxFreeNet() };
  return cwTaxFreeMemo.value;
}

function cwTaxFreeIL(f) {
  var limit = cwTaxFreeLimit(), used = Math.max(0, f.profit);
  var pct = limit > 0 ? Math.min(100, Math.round(used / limit * 100)) : (used > 0 ? 100 : 0);
  var over = used >= limit && used > 0;
  var h = '<h2>כמה אפשר להרוויח בלי מס הכנסה</h2><div class="cw-cards"><div class="cw-card cw-wide">' +
    '<div class="cw-card-t">פטור ממס הכנסה</div><div class="cw-amt">' + esc(fmt(limit)) + '</div>' +
    '<div class="cw-sub">' + esc(cwT('taxfree_sub', state.points)) + '</div>' +
    '<div class="cw-bar"><i class="' + (pct >= 100 ? 'cw-bar-red' : 'cw-bar-green') + '" style="width:' + pct + '%"></i></div>' +
    '<div class="cw-sub">' + esc(over ? 'עברת את התקרה — מעכשיו יש מס הכנסה'
      : tpl('נשארו {#} ({#} מהתקרה נוצלו)', fmt(limit - used), pct + '%')) + '</div>' +
    '<div class="cw-sub">ביטוח לאומי ומע״מ (אם עוסק מורשה) עדיין חלים.</div></div></div>';
  return h;
}

function cwNoteIL(f) {
  var h = '<div class="cw-note">';
  if (state.status === 'patur' && f.income > OSEK_PATUR_THRESHOLD * 0.85)
    h += '<p class="cw-red">' + esc('⚠️ ' + tpl('הכנסות השנה עד כה {#} מתוך תקרה של {#} — חריגה מהתקרה מחייבת מעבר לעוסק מורשה',
      fmt(f.income), fmt(OSEK_PATUR_THRESHOLD))) + '</p>';
  return h + '<p>' + esc('⚠️ ' + tpl('הערכה בלבד, לפי מדרגות {#} של מס הכנסה וביטוח לאומי. מניחה שכל ההוצאות כוללות מע״מ מוכר. לא תחליף לייעוץ מקצועי.', 2026)) + '</p></div>';
}

// Each card draws alone, so one bad figure leaves the others on screen. The note closes the dashboard.
function renderDashboard() {
  var el = document.getElementById('cw-dash'), noteEl = document.getElementById('cw-dash-note');
  if (!el) return;
  var f = cwYearFigures(), parts = [], note = '';
  var draw = function (fn) { try { parts.push(fn(f)); } catch (e) { console.error('dashboard card', e); } };
  if (state.country === 'IL') [cwTaxCardsIL, cwPensionIL, cwTaxFreeIL].forEach(draw);
  else if (typeof CW_INTL.dash === 'function') draw(CW_INTL.dash);
  try { note = state.country === 'IL' ? cwNoteIL(f) : typeof CW_INTL.note === 'function' ? CW_INTL.note(f) : ''; }
  catch (e) { console.error('dashboard note', e); }
  el.innerHTML = parts.join('');
  if (noteEl) noteEl.innerHTML = note;
}

// One button: what is still owed, and how much of it is late; a tap opens the income tab.
function renderDashRecv() {
  var el = document.getElementById('cw-dash-recv');
  if (!el) return;
  if (!state.recv.length) { el.innerHTML = ''; return; }
  var s = cwRecvFigures();
  el.innerHTML = '<button type="button" class="cw-card cw-recv-card" data-act="open-income">' +
    '<span class="cw-recv-main"><span class="cw-card-t">' + esc(cwT('waiting_title', state.recv.length)) + '</span>' +
    '<span class="cw-amt">' + esc(fmt(s.open)) + '</span></span>' +
    (s.overdueCount ? '<span class="cw-red">' + esc(cwT('overdue_sum', fmt(s.overdue))) + '</span>'
      : '<span class="cw-green">' + esc(cwT('nothing_overdue')) + '</span>') + '</button>';
}

function renderNextVat() {
  var el = document.getElementById('cw-nextvat');
  if (!el) return;
  var nd = state.country === 'IL' && state.status === 'murshe' ? nextDeadline(state.freq, cwToday()) : null;
  if (!nd) { el.innerHTML = ''; el.hidden = true; return; }
  var p = vatPeriod(nd.due, state.freq);
  var within = function (r) { var d = String(r.date || ''); return d >= p.start && d <= p.end; };
  var inc = cwSum(state.income, within), exp = cwSum(state.expenses, within);
  var out = inc * VAT_RATE / (1 + VAT_RATE), inp = exp * VAT_RATE / (1 + VAT_RATE), bal = out - inp;
  var days = daysUntil(nd.due, cwToday());
  el.hidden = false;
  el.innerHTML = '<div class="cw-card cw-wide"><h3><span>הדוח הבא למע״מ</span> — <span>' + esc(nd.label) + '</span></h3>' +
    '<div class="cw-sub"><b>' + esc(fmt(out)) + '</b> <span>' + esc(tpl('מע״מ עסקאות ({#})', fmt(inc))) + '</span></div>' +
    '<div class="cw-sub"><b>' + esc(fmt(inp > 0 ? -inp : 0)) + '</b> <span>' + esc(tpl('מע״מ תשומות ({#})', fmt(exp))) + '</span></div>' +
    (bal >= 0 ? '<div class="cw-sub cw-brass-t"><b>' + esc(fmt(bal)) + '</b> <span>תשלום משוער</span></div>'
      : '<div class="cw-sub cw-green"><b>' + esc(fmt(-bal)) + '</b> <span>החזר משוער</span></div>') +
    '<div class="cw-sub"><span>' + esc(tpl('להגיש עד {#}', cwDot(nd.due))) + '</span> · <span>' +
    esc(days === 0 ? 'היום!' : cwT('in_days', days)) + '</span></div>' +
    '<div class="cw-note">ההערכה מניחה שכל הוצאה כוללת מע״מ מוכר. בחלק מההוצאות (כמו רכב) מותר לקזז רק חלק.</div></div>';
}

function cwCalcIL() {
  var v = function (id) { var e = document.getElementById(id); return e ? e.value.trim() : ''; };
  var out = document.getElementById('cw-calc-out');
  // A negative income is no income: it would print a negative VAT and a negative take-home.
  if (v('ca-income') === '' || cwNum(v('ca-income')) < 0) { alert('נא להזין הכנסה'); return; }
  var income = cwNum(v('ca-income')), exp = cwNum(v('ca-exp')), status = v('ca-status') || 'murshe';
  var year = v('ca-year') || '2026';
  var est = ilIncomeSide(income - exp, cwNum(v('ca-points')), cwNum(v('ca-pension')), cwNum(v('ca-kh')));
  var vat = calcVAT(income, exp, status);
  var taxes = vat.owed + est.tax.owed + est.bl, kept = income - taxes;
  var share = income > 0 ? Math.round(kept / income * 100) : 0;
  var h = '<div class="cw-cards">' +
    cwCard(tpl('נטו בכיס אחרי הכול · {#}', year), fmt(kept), [tpl('מתוך {#} הכנסה ברוטו', fmt(income))], 'cw-brass cw-wide') +
    (status === 'patur' ? cwCard('מע״מ', 'פטור', ['עוסק פטור']) : cwVatCard(vat)) +
    cwCard('מס הכנסה', fmt(est.tax.owed), [est.tax.gross > 0
      ? tpl('הכנסה חייבת {#} · מס לפני זיכויים {#} פחות נקודות זיכוי {#}', fmt(est.taxable), fmt(est.tax.gross), fmt(est.tax.credit))
      : cwT('points_cover', cwNum(v('ca-points')), fmt(est.tax.credit))]) +
    cwCard('ביטוח לאומי ומס בריאות', fmt(est.bl), [tpl('{#} מותרים בניכוי מההכנסה החייבת', fmt(est.blDed))]) +
    cwCard('מינימום פנסיה חובה', fmt(calcMandatoryPension(est.net)), [tpl('לפי הכנסה נטו של {#}', fmt(est.net))]) +
    '</div><p class="cw-summary">' + esc(tpl('סיכום: מתוך {#} ברוטו, אחרי {#} מסים וביטוח לאומי, נשאר לך בערך {#} — בערך {#} מההכנסה.',
      fmt(income), fmt(taxes), fmt(kept), share + '%')) + '</p>';
  if (out) out.innerHTML = h;
}
