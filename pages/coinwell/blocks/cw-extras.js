// cw-extras: fixed monthly expenses, receipt photos and the work-driving log.
var CW_RCPT_CACHE = {};
var cwPendingPhoto = null, cwRowPhotoFor = null;

// yyyy-mm-dd moved n months on, the day clamped to the target month's length.
function cwAddMonths(d, n) {
  var y = +d.slice(0, 4), m = +d.slice(5, 7) - 1 + n, day = +d.slice(8, 10);
  var ty = y + Math.floor(m / 12), tm = ((m % 12) + 12) % 12;
  var last = new Date(Date.UTC(ty, tm + 1, 0)).getUTCDate();
  var dt = new Date(Date.UTC(ty, tm, Math.min(day, last)));
  return dt.toISOString().slice(0, 10);
}

function applyRecurring() {
  var t = cwToday(), added = 0, keys = {};
  state.expenses.forEach(function (e) { if (e.recKey) keys[e.recKey] = true; });
  state.expenses.filter(function (e) { return e.monthly === true && /^\d{4}-\d{2}-\d{2}$/.test(String(e.date)); }).forEach(function (tp) {
    for (var i = 1; i <= 24; i++) {
      var d = cwAddMonths(tp.date, i);
      if (d > t) break;
      var k = tp.id + ':' + d.slice(0, 7);
      if (keys[k]) continue;
      keys[k] = true;
      state.expenses.unshift({ id: uid('ex'), date: d, amount: tp.amount, category: tp.category, desc: tp.desc,
        fromId: tp.id, recKey: k });
      added++;
    }
  });
  if (added) {
    state.expenses.sort(function (a, b) { var x = String(a.date || ''), y = String(b.date || ''); return x < y ? 1 : x > y ? -1 : 0; });
    cwSaveList('expenses');
  }
  return added;
}

function cwStopTemplate(id) {
  var r = cwById(state.expenses, id);
  if (!r) return;
  delete r.monthly;
  cwSaveList('expenses');
  renderAll();
}

function cwAddExpense() {
  var amount = cwAmount('ex-amount');
  if (!amount) { alert('נא להזין סכום'); return Promise.resolve(); }
  var tick = document.getElementById('ex-monthly');
  var cat = cwVal('ex-cat');
  var e = { id: uid('ex'), date: cwVal('ex-date') || cwToday(), amount: amount,
    category: CW_CATS.indexOf(cat) >= 0 ? cat : 'אחר', desc: cwVal('ex-desc').trim() };
  var monthly = !!(tick && tick.checked);
  if (monthly) e.monthly = true;
  state.expenses.unshift(e);
  var photo = cwPendingPhoto;
  cwPendingPhoto = null;
  renderPendingPhoto();
  if (tick) tick.checked = false;
  cwSaveList('expenses');
  if (monthly) applyRecurring();
  cwSetVal('ex-amount', ''); cwSetVal('ex-desc', '');
  renderAll();
  if (!photo) return Promise.resolve();
  return cwStoreReceipt(e, photo).catch(function () {});
}

function cwStoreReceipt(e, dataUrl) {
  var key = 'cw-rcpt-' + e.id;
  return Promise.resolve().then(function () { return HBF.put(key, dataUrl); }).then(function () {
    CW_RCPT_CACHE[key] = dataUrl;
    e.rcpt = key;
    cwSaveList('expenses');
    renderAll();
  });
}

function cwReadPhoto(input) {
  var f = input.files && input.files[0];
  input.value = '';
  if (!f) return Promise.resolve(null);
  return Promise.resolve().then(function () { return HBF.shrink(f, 1500, 0.72); })
    .catch(function () { alert('לא ניתן לקרוא את התמונה.'); return null; });
}

function renderPendingPhoto() {
  var el = document.getElementById('ex-photo-pending');
  if (!el) return;
  el.innerHTML = cwPendingPhoto ? '<img class="cw-thumb" alt="" src="' + esc(cwPendingPhoto) + '"> <span class="cw-green">✓ קבלה צורפה</span>' +
    ' <button type="button" id="ex-photo-drop" class="cw-btn">הסרה</button>' : '';
}

function cwPickRowPhoto(id) {
  cwRowPhotoFor = id;
  var i = document.getElementById('ex-row-photo');
  if (i) i.click();
}

function cwShowReceipt(id) {
  var r = cwById(state.expenses, id);
  if (!r || !r.rcpt) return Promise.resolve();
  var key = r.rcpt;
  var got = CW_RCPT_CACHE[key] ? Promise.resolve(CW_RCPT_CACHE[key])
    : Promise.resolve().then(function () { return HBF.get(key); }).catch(function () { return undefined; });
  return got.then(function (url) {
    if (typeof url !== 'string' || !/^data:image\//.test(url)) { alert('הקבלה לא נמצאה במכשיר הזה.'); return; }
    CW_RCPT_CACHE[key] = url;
    var ov = document.getElementById('cw-rcpt-view');
    ov.innerHTML = '<div class="cw-rcpt-box"><img alt="" src="' + esc(url) + '"><div class="cw-row-btns">' +
      '<a class="cw-btn" download="receipt.jpg" href="' + esc(url) + '">⬇ שמירה</a> ' +
      '<button type="button" class="cw-btn" id="cw-rcpt-close">סגירה</button></div></div>';
    CWOVERLAY.show(ov, { name: cwTr('קבלה'), close: cwCloseReceipt });
  });
}
function cwCloseReceipt() {
  var ov = document.getElementById('cw-rcpt-view');
  if (!ov || ov.hidden) return;
  CWOVERLAY.hide(ov);
  ov.innerHTML = '';
}

function cwTripUnit() { return state.country === 'US' ? 'mi' : 'km'; }
// A distance with its unit: a trip keeps the unit it was entered in.
function cwDist(n, u) { return cwT(u === 'mi' ? 'dist_mi' : 'dist_km', cwNum(n)); }
function cwMileRate(d) { return String(d) >= '2026-07-01' ? 0.76 : 0.725; }

function cwAddTrip() {
  // Checked after rounding: 0.04 would otherwise pass and be stored as a trip of 0.
  var dist = Math.round(cwAmount('tr-dist') * 10) / 10;
  if (!(dist > 0)) { alert('נא להזין מרחק'); return; }
  state.trips.push({ id: uid('tr'), date: cwVal('tr-date') || cwToday(), dist: dist,
    why: cwVal('tr-why').trim().slice(0, 80), unit: cwTripUnit() });
  state.trips.sort(function (a, b) { var x = String(a.date || ''), y = String(b.date || ''); return x < y ? 1 : x > y ? -1 : 0; });
  cwSaveList('trips');
  cwSetVal('tr-dist', ''); cwSetVal('tr-why', '');
  renderAll();
}

// Kilometres and miles are never added together: each unit keeps its own total.
function cwTripSummary(year) {
  var s = { count: 0, km: 0, mi: 0, deduction: 0 };
  state.trips.forEach(function (t) {
    if (String(t.date || '').slice(0, 4) !== year) return;
    s.count++;
    if (t.unit === 'mi') { s.mi += cwNum(t.dist); s.deduction += cwNum(t.dist) * cwMileRate(t.date); } else s.km += cwNum(t.dist);
  });
  return s;
}

// "120 km", or "50 km · 200 mi" for a year driven in both; an empty year in the country's unit.
function cwTripTotals(s) {
  var parts = [];
  if (s.km || !s.mi && cwTripUnit() === 'km') parts.push(cwDist(Math.round(s.km), 'km'));
  if (s.mi || !s.km && cwTripUnit() === 'mi') parts.push(cwDist(Math.round(s.mi), 'mi'));
  return parts.join(' · ');
}

var CW_TRIP_NOTES = {
  US: 'תעריף IRS לנסיעות עסקיות ב-2026: 72.5 סנט למייל מ-1 בינואר, 76 סנט מ-1 ביולי. מי שמשתמש בתעריף למייל לא רושם גם דלק והוצאות רכב כהוצאות. שומרים תאריך, מרחק ומטרה לכל נסיעה.',
  RU: 'יומן נסיעות עוזר להוכיח הוצאות רכב. NPD לא מנכה הוצאות, וגם USN "הכנסות" 6% לא — היומן הוא לרישום שלך.',
  IL: 'יומן נסיעות עוזר לרואה החשבון להחליט כמה מהוצאות הרכב מוכרות. בישראל רק חלק מהוצאות רכב פרטי מוכר — כדאי לשאול את רואה החשבון.'
};

function renderTrips() {
  var u = document.getElementById('tr-unit');
  if (u) u.textContent = state.country === 'US' ? 'מיילים' : 'ק״מ';
  var el = document.getElementById('cw-trips');
  if (!el || !cwShown('expenses')) return;
  var y = cwYear(), s = cwTripSummary(y);
  var h = '<div class="cw-cards"><div class="cw-card"><div class="cw-card-t">נסיעות השנה</div><div class="cw-amt">' + s.count + '</div></div>' +
    '<div class="cw-card"><div class="cw-card-t">סה״כ מרחק</div><div class="cw-amt">' + esc(cwTripTotals(s)) + '</div></div>';
  if (state.country === 'US')
    h += '<div class="cw-card"><div class="cw-card-t">ניכוי אפשרי</div><div class="cw-amt">' + esc(fmtCents(s.deduction)) + '</div></div>';
  h += '</div><p class="cw-note">' + esc(CW_TRIP_NOTES[state.country] || CW_TRIP_NOTES.IL) + '</p>';
  var list = state.trips.filter(function (t) { return String(t.date || '').slice(0, 4) === y; }).slice(0, 30);
  h += list.length ? list.map(function (t) {
    return '<div class="cw-row" data-id="' + esc(t.id) + '"><span class="cw-data">' + esc(t.why || '') + '</span> <span class="cw-date">' +
      esc(cwDot(t.date)) + '</span> <b>' + esc(cwDist(t.dist, t.unit)) + '</b>' +
      ' <button type="button" class="cw-del" data-act="del-trip" title="מחיקה">✕</button></div>';
  }).join('') : '<p class="cw-empty">אין עדיין נסיעות השנה</p>';
  el.innerHTML = h;
}

function cwWireExtras() {
  var g = function (id) { return document.getElementById(id); };
  if (g('ex-photo-btn')) g('ex-photo-btn').addEventListener('click', function () { g('ex-photo').click(); });
  if (g('ex-photo')) g('ex-photo').addEventListener('change', function () {
    cwReadPhoto(this).then(function (url) { if (url) { cwPendingPhoto = url; renderPendingPhoto(); } });
  });
  if (g('ex-row-photo')) g('ex-row-photo').addEventListener('change', function () {
    var id = cwRowPhotoFor;
    cwRowPhotoFor = null;
    cwReadPhoto(this).then(function (url) {
      var r = url && cwById(state.expenses, id);
      if (r) return cwStoreReceipt(r, url).catch(function () {});
    });
  });
  document.addEventListener('click', function (ev) {
    var t = ev.target;
    if (t.id === 'ex-photo-drop') { cwPendingPhoto = null; renderPendingPhoto(); }
    var ov = g('cw-rcpt-view');
    if (ov && (t === ov || t.id === 'cw-rcpt-close')) cwCloseReceipt();
  });
  if (g('tr-add')) g('tr-add').addEventListener('click', cwAddTrip);
}
