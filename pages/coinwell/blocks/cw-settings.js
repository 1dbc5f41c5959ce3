// cw-settings: first-run card, settings form, country and language block, and the page's own backup file.
var CW_LANG_NAMES = { he: 'עברית', en: 'English', ru: 'Русский', ar: 'العربية' };

function applyCountry() {
  var b = document.body;
  if (!b) return;
  Object.keys(CTRY).forEach(function (c) { b.classList.remove('c-' + c); });
  b.classList.add('c-' + (CTRY[state.country] ? state.country : 'IL'));
}

function setCountry(c) {
  if (!CTRY.hasOwnProperty(c)) return;
  if (c !== state.country && !state.langSet) state.lang = CTRY[c].lang;
  state.country = c;
  saveProfile();
  applyCountry();
  applyLangCW();
  renderAll();
}

function cwCountryBlockHtml(pre) {
  var h = '<label>מדינה<select data-cw="country" id="' + pre + '-country">' + Object.keys(CTRY).map(function (c) {
    return '<option value="' + c + '"' + (state.country === c ? ' selected' : '') + '>' + esc(CTRY[c].name) + '</option>';
  }).join('') + '</select></label>';
  h += '<label>שפה<select data-cw="lang" data-notr id="' + pre + '-lang">' + CW_LANGS.map(function (l) {
    return '<option value="' + l + '"' + (state.lang === l ? ' selected' : '') + '>' + esc(CW_LANG_NAMES[l]) + '</option>';
  }).join('') + '</select></label>';
  if (typeof CW_INTL.countryFields === 'function') h += CW_INTL.countryFields(pre);
  return h;
}

function renderCountryBlock() {
  var a = document.getElementById('cw-country'), b = document.getElementById('fr-cb');
  if (a) a.innerHTML = cwCountryBlockHtml('st');
  if (b && !document.getElementById('cw-first').hidden) b.innerHTML = cwCountryBlockHtml('fr');
}

function renderSettings() {
  if (!cwShown('settings')) return;
  cwSetVal('st-name', state.name);
  cwSetVal('st-status', state.status === 'murshe' ? 'murshe' : 'patur');
  cwSetVal('st-gender', state.gender === 'f' ? 'f' : 'm');
  cwSetVal('st-points', String(state.points));
  cwSetVal('st-pension', state.pensionDeposit ? String(state.pensionDeposit) : '');
  cwSetVal('st-kh', state.khDeposit ? String(state.khDeposit) : '');
}

function cwPoints(v) { var n = parseFloat(v); return isFinite(n) && n > 0 ? n : 2.25; }

function cwSaveSettings() {
  var name = cwVal('st-name').trim();
  if (name) state.name = name;
  state.status = cwVal('st-status') || state.status;
  state.gender = cwVal('st-gender') || state.gender;
  state.points = cwPoints(cwVal('st-points'));
  state.pensionDeposit = Math.max(0, cwNum(cwVal('st-pension')));
  state.khDeposit = Math.max(0, cwNum(cwVal('st-kh')));
  var saved = saveProfile();
  renderAll();
  return saved.then(function (ok) { if (ok) alert('נשמר ✅'); return ok; });
}

function cwStart() {
  var name = cwVal('fr-name').trim();
  if (!name) { alert('נא להזין שם'); return; }
  state.name = name;
  state.status = cwVal('fr-status') || 'patur';
  state.gender = cwVal('fr-gender') || 'm';
  state.points = cwPoints(cwVal('fr-points'));
  saveProfile();
  CWOVERLAY.hide(document.getElementById('cw-first'));
  renderAll();
}

function exportCoinwell() {
  var p = {};
  CW_PROFILE_FIELDS.forEach(function (f) { p[f] = state[f]; });
  var data = { profile: p, income: state.income, expenses: state.expenses, docs: state.docs, recv: state.recv,
    trips: state.trips || [], capdecl: state.capdecl || null };
  cwDownload('coinwell-backup-' + cwToday() + '.json', new Blob([JSON.stringify(data, null, 2)], { type: 'application/json' }));
}

function cwIsObj(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }

// A backup is an object whose known parts have their own shapes; anything else changes nothing.
function cwBackupCheck(d) {
  if (!cwIsObj(d)) return false;
  if ('profile' in d && !cwIsObj(d.profile)) return false;
  var lists = ['income', 'expenses', 'docs', 'recv', 'trips'];
  for (var i = 0; i < lists.length; i++) if (lists[i] in d && d[lists[i]] !== null && !Array.isArray(d[lists[i]])) return false;
  return cwIsObj(d.profile) || lists.some(function (k) { return Array.isArray(d[k]); });
}

function cwImportText(text) {
  var d;
  try { d = JSON.parse(text); } catch (e) { d = null; }
  if (!cwBackupCheck(d)) { alert('הקובץ לא תקין'); return false; }
  var saves = [];
  if (d.profile) {
    var cur = {};
    CW_PROFILE_FIELDS.forEach(function (f) { cur[f] = state[f]; });
    Object.keys(d.profile).forEach(function (f) { if (CW_PROFILE_FIELDS.indexOf(f) >= 0) cur[f] = d.profile[f]; });
    cwSetProfile(cwProfileFrom(cur));
    saves.push(saveProfile());
  }
  ['income', 'expenses', 'docs'].forEach(function (k) { state[k] = cwCleanList(d[k], k); });
  ['recv', 'trips'].forEach(function (k) { if (Array.isArray(d[k])) state[k] = cwCleanList(d[k], k); });
  if (cwIsObj(d.capdecl)) {
    state.capdecl = d.capdecl;
    if (!Array.isArray(state.capdecl.rows)) state.capdecl.rows = [];
    saves.push(safeSet('capdecl', state.capdecl));
  }
  applyCountry();
  applyLangCW();
  CW_LISTS.forEach(function (k) { saves.push(cwSaveList(k)); });
  renderAll();
  // A save that failed has said so already; only a whole import is reported as done.
  return Promise.all(saves).then(function (ok) {
    var all = ok.indexOf(false) < 0;
    if (all) alert('הייבוא הצליח ✅');
    return all;
  });
}

function importCoinwell(input) {
  var f = input.files && input.files[0];
  if (!f) return Promise.resolve(false);
  return f.text().then(cwImportText, function () { alert('הקובץ לא תקין'); return false; })
    .then(function (r) { input.value = ''; return r; });
}

function cwWireSettings() {
  var g = function (id) { return document.getElementById(id); };
  if (g('st-save')) g('st-save').addEventListener('click', cwSaveSettings);
  if (g('fr-go')) g('fr-go').addEventListener('click', cwStart);
  if (g('fr-gender')) g('fr-gender').addEventListener('change', function () { cwSetVal('fr-points', this.value === 'f' ? '2.75' : '2.25'); });
  if (g('bk-export')) g('bk-export').addEventListener('click', exportCoinwell);
  if (g('bk-import-btn')) g('bk-import-btn').addEventListener('click', function () { g('bk-import').click(); });
  if (g('bk-import')) g('bk-import').addEventListener('change', function () { importCoinwell(this); });
  document.addEventListener('change', function (ev) {
    var k = ev.target.getAttribute && ev.target.getAttribute('data-cw');
    if (k === 'country') setCountry(ev.target.value);
    else if (k === 'lang') setLang(ev.target.value);
  });
}
