// cw-app: page descriptor, storage adapter, profile load rules, state and the small shared helpers.
var HBAPP = {
  name: 'coinwell',
  he: function () { return state.lang === 'he'; },
  ru: function () { return state.lang === 'ru'; },
  ar: function () { return state.lang === 'ar'; }
};

var CTRY = {
  IL: { sym: '₪', lang: 'he', name: 'ישראל' },
  RU: { sym: '₽', lang: 'ru', name: 'רוסיה' },
  US: { sym: '$', lang: 'en', name: 'ארצות הברית' }
};
var CW_LANGS = ['he', 'en', 'ru', 'ar'];
var CW_CATS = ['ציוד', 'חומרים', 'רכב ודלק', 'תוכנה ומנויים', 'שכירות', 'אחר'];
var CW_LISTS = ['income', 'recv', 'expenses', 'docs', 'trips'];
var CW_PROFILE_FIELDS = ['goal', 'name', 'status', 'gender', 'points', 'pensionDeposit', 'khDeposit',
  'freq', 'country', 'lang', 'langSet', 'ruRegime', 'ruClient', 'usFiling'];

// A host environment may bring its own storage; otherwise keys live in localStorage under our prefix.
var CW_P = 'coinwell:';
var cwOwnStorage = false;
(function () {
  try {
    if (window.storage && typeof window.storage.get === 'function') return;
    var P = CW_P;
    window.storage = {
      get: function (key) {
        return new Promise(function (ok, fail) {
          var v = localStorage.getItem(P + key);
          if (v === null) fail(new Error('not found')); else ok({ key: key, value: v });
        });
      },
      set: function (key, value) {
        return new Promise(function (ok) { localStorage.setItem(P + key, value); ok({ key: key, value: value }); });
      },
      'delete': function (key) {
        return new Promise(function (ok) { localStorage.removeItem(P + key); ok({ key: key, deleted: true }); });
      },
      list: function () { return Promise.resolve({ keys: [] }); },
      // Our own adapter can also read at once, so a host that calls loadState() and renderAll() without waiting sees the new data.
      readNow: function (key) { return localStorage.getItem(P + key); }
    };
    cwOwnStorage = true;
  } catch (e) { console.error('storage adapter', e); }
})();

function safeGet(key) {
  try {
    return Promise.resolve(window.storage.get(key, false)).then(function (r) {
      return r && typeof r.value === 'string' ? JSON.parse(r.value) : null;
    }).catch(function () { return null; });
  } catch (e) { return Promise.resolve(null); }
}

// Two windows of the page: every write takes in what the other stored since this one read it (records by id,
// the profile field by field), and what it stores is read back in here (cw-sync).
function cwMerger() { return typeof HBM === 'object' && HBM ? HBM : null; }
function cwPlain(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }
var CW_SHAPE = { profile: { check: cwPlain }, capdecl: { check: cwPlain } };
CW_LISTS.forEach(function (k) { CW_SHAPE[k] = { check: function (v) { return Array.isArray(v) && v.every(cwPlain); } }; });
// What the page holds of a key, in its stored shape.
function cwMine(key) {
  if (key === 'profile') return cwProfileNow();
  if (key === 'capdecl') return state.capdecl;
  return state[key];
}
// Counts every write of a key and every value taken in from storage (a load, another window, Toolden, a
// restore), so what is worked out from the records and kept between drawings knows when it may be stale.
var cwChanges = 0;

// A key's value, read or merged, becomes the page's.
function cwTake(key, v) {
  cwChanges++;
  if (key === 'profile') {
    var was = state.lang;
    cwSetProfile(cwProfileFrom(v));
    if (state.lang !== was && typeof applyLangCW === 'function') applyLangCW();
  } else if (key === 'capdecl') {
    state.capdecl = cwPlain(v) ? v : null;
    if (state.capdecl && !Array.isArray(state.capdecl.rows)) state.capdecl.rows = [];
  } else state[key] = cwCleanList(v, key);
}

// A write that fails says so when the storage is full, keeps what is on screen and is written again
// after the next write that works. Retries write what the page holds by then, and say nothing more.
function cwHBS() { return typeof HBS === 'object' && HBS ? HBS : null; }
function cwWrite(key, value, quiet) {
  var hs = cwHBS(), m = cwMerger(), full = CW_P + key;
  cwChanges++;
  function done(text) {
    if (m && text != null) m.wrote(full, text);
    if (hs) hs.saved(full);
    return true;
  }
  function fail(e) {
    var retry = function () { return cwWrite(key, cwMine(key), true); };
    if (hs && hs.failed(full, retry, e, quiet)) alert(hs.text('full'));
    return false;
  }
  if (m && cwOwnStorage) {
    var out = m.write(full, value, CW_SHAPE[key]);
    if (out.merged) cwTake(key, out.value);
    return Promise.resolve(out.ok ? done(null) : fail(out.error));
  }
  // A host's storage is not read here before a write: what this page last read of it is what it merges with.
  var text = m ? m.prepare(full, value, CW_SHAPE[key], null).text : JSON.stringify(value);
  try {
    return Promise.resolve(window.storage.set(key, text, false)).then(function () { return done(text); }, fail);
  } catch (e) { return Promise.resolve(fail(e)); }
}
function safeSet(key, value) { return cwWrite(key, value, false); }

function uid(prefix) {
  return prefix + Date.now().toString(36) + Math.floor(Math.random() * 1e6).toString(36);
}

function esc(s) {
  return String(s == null ? '' : s).replace(/[&<>"']/g, function (c) {
    return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
  });
}

function cwNum(v) {
  var n = typeof v === 'number' ? v : parseFloat(v);
  return isFinite(n) ? n : 0;
}

function cwRtl() { return state.lang === 'he' || state.lang === 'ar'; }

// Digits of a non-negative number as the language writes them: Russian groups thousands with a
// no-break space and marks decimals with a comma, where "122,833" would read as a fraction.
function cwDigits(n, decimals) {
  var ru = state.lang === 'ru';
  var s = Math.abs(n).toFixed(decimals || 0), dot = s.indexOf('.');
  var whole = dot < 0 ? s : s.slice(0, dot);
  whole = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ru ? '\u00A0' : ',');
  return dot < 0 ? whole : whole + (ru ? ',' : '.') + s.slice(dot + 1);
}

// Right to left, a figure starts with a left-to-right mark: the minus then stays in front of it, and an
// Arabic word before it cannot carry the currency sign to the other side of the digits.
function cwLead() { return cwRtl() ? '\u200E' : ''; }
function cwMinus() { return cwLead() + '-'; }

// A plain number (a count, points, a percentage): up to two decimals, none when whole.
function cwNumText(n) {
  n = cwNum(n);
  var r = Math.round(n * 100) / 100;
  var dec = r === Math.round(r) ? 0 : Math.abs(Math.round(r * 10) - r * 10) < 1e-9 ? 1 : 2;
  return (r < 0 ? cwMinus() : '') + cwDigits(r, dec);
}

function cwGroup(n) {
  n = Math.round(cwNum(n));
  return (n < 0 ? cwMinus() : '') + cwDigits(n);
}

function cwSym() { return (CTRY[state.country] || CTRY.IL).sym; }

// One money form everywhere: the sign, the currency, the grouped whole amount ("-₪1,234").
function fmt(n) {
  var v = Math.round(cwNum(n));
  return cwLead() + (v < 0 ? '-' : '') + cwSym() + cwDigits(v);
}

// The same with cents, for mileage deductions.
function fmtCents(n) {
  var v = Math.round(cwNum(n) * 100) / 100;
  return cwLead() + (v < 0 ? '-' : '') + cwSym() + cwDigits(v, 2);
}

function cwToday() { return new Date().toISOString().slice(0, 10); }
function cwYear() { return String(new Date().getFullYear()); }

// dd.mm.yyyy for a yyyy-mm-dd text.
function cwDot(d) {
  var m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(d || ''));
  return m ? m[3] + '.' + m[2] + '.' + m[1] : String(d || '');
}

// A copy of the list in date order, oldest first (dates compared as text, records of one date kept in order).
function cwOldestFirst(list) {
  var key = function (r) { return r.date == null || typeof r.date === 'object' ? '' : String(r.date); };
  return list.slice().sort(function (a, b) { var x = key(a), y = key(b); return x < y ? -1 : x > y ? 1 : 0; });
}

function cwAddDays(d, days) {
  var t = Date.parse(String(d) + 'T00:00:00Z');
  if (!isFinite(t)) t = Date.parse(cwToday() + 'T00:00:00Z');
  return new Date(t + days * 86400000).toISOString().slice(0, 10);
}

// Fills each {#} of a text with the next value, in order.
function tpl(text) {
  var args = arguments, i = 1;
  return String(text).replace(/\{#\}/g, function () { return i < args.length ? String(args[i++]) : ''; });
}

function cwDefaults() {
  return { goal: 0, name: '', status: 'patur', gender: 'm', points: 2.25, pensionDeposit: 0, khDeposit: 0,
    freq: 'monthly', country: 'IL', lang: 'he', langSet: false, ruRegime: 'npd', ruClient: 'ind', usFiling: 'single' };
}

// Each field through its load rule; anything else in the source is dropped.
function cwProfileFrom(src) {
  var p = cwDefaults();
  if (!src || typeof src !== 'object' || Array.isArray(src)) return p;
  var text = function (v) { return typeof v === 'string' && v !== ''; };
  if (typeof src.name === 'string') p.name = src.name;
  if (text(src.status)) p.status = src.status;
  if (text(src.gender)) p.gender = src.gender;
  if (typeof src.points === 'number' && isFinite(src.points) && src.points >= 0) p.points = src.points;
  else if (typeof src.points === 'string' && /^\s*\d+(\.\d+)?\s*$/.test(src.points)) p.points = parseFloat(src.points);
  p.pensionDeposit = Math.max(0, cwNum(src.pensionDeposit));
  p.khDeposit = Math.max(0, cwNum(src.khDeposit));
  p.freq = src.freq === 'bimonthly' ? 'bimonthly' : 'monthly';
  p.country = CTRY.hasOwnProperty(src.country) ? src.country : 'IL';
  p.lang = CW_LANGS.indexOf(src.lang) >= 0 ? src.lang : 'he';
  p.langSet = !!src.langSet;
  p.ruRegime = src.ruRegime === 'usn6' ? 'usn6' : 'npd';
  p.ruClient = src.ruClient === 'org' ? 'org' : 'ind';
  p.usFiling = src.usFiling === 'mfj' ? 'mfj' : 'single';
  p.goal = typeof src.goal === 'number' && isFinite(src.goal) ? src.goal : 0;
  return p;
}

var CW_ID_PREFIX = { income: 'in', recv: 'rv', expenses: 'ex', docs: 'dc', trips: 'tr' };

// Lists from outside may hold anything; only plain objects reach the views. Every record leaves with
// an id of its own, so a row without one (an old backup, another page) can be deleted, and a delete
// never takes a second row that happened to share the id.
function cwCleanList(v, list) {
  if (!Array.isArray(v)) return [];
  var rows = v.filter(function (r) { return r && typeof r === 'object' && !Array.isArray(r); });
  var taken = Object.create(null), seen = Object.create(null);
  rows.forEach(function (r) { if (typeof r.id === 'string') taken[r.id] = true; });
  rows.forEach(function (r) {
    if (typeof r.id !== 'string' || r.id === '' || seen[r.id]) {
      do r.id = uid(CW_ID_PREFIX[list] || 'id'); while (taken[r.id]);
      taken[r.id] = true;
    }
    seen[r.id] = true;
  });
  return rows;
}

var state = (function () {
  var s = cwDefaults();
  CW_LISTS.forEach(function (k) { s[k] = []; });
  s.capdecl = null;
  return s;
})();

function cwSetProfile(p) { CW_PROFILE_FIELDS.forEach(function (f) { state[f] = p[f]; }); }

// The first read takes what is stored; a later one (Toolden asks after it wrote income, or another window
// wrote) takes it in by id, keeping what this page has not written yet.
var cwRead = false;
function loadState() {
  var keys = ['profile'].concat(CW_LISTS, ['capdecl']), first = !cwRead, m = cwMerger();
  cwRead = true;
  var apply = function (texts) {
    keys.forEach(function (k, i) {
      var t = texts[i], full = CW_P + k;
      if (!m) { var p = null; try { p = t == null ? null : JSON.parse(t); } catch (e) { /* unreadable: the default */ } cwTake(k, p); return; }
      if (first) { cwTake(k, m.read(full, CW_SHAPE[k], t).value); return; }
      var r = m.heard(full, cwMine(k), CW_SHAPE[k], t);
      if (r) cwTake(k, r.value);
    });
    var hs = cwHBS();
    if (hs) hs.flush();
    return state;
  };
  try {
    if (window.storage && typeof window.storage.readNow === 'function') {
      return Promise.resolve(apply(keys.map(function (k) { try { return window.storage.readNow(k); } catch (e) { return null; } })));
    }
  } catch (e) { console.error('loadState', e); }
  return Promise.all(keys.map(function (k) {
    try {
      return Promise.resolve(window.storage.get(k, false)).then(function (r) { return r && typeof r.value === 'string' ? r.value : null; }, function () { return null; });
    } catch (e) { return Promise.resolve(null); }
  })).then(apply);
}

function cwProfileNow() {
  var p = {};
  CW_PROFILE_FIELDS.forEach(function (f) { p[f] = state[f]; });
  return p;
}
function saveProfile() { return safeSet('profile', cwProfileNow()); }

function cwSaveList(k) { return safeSet(k, state[k]); }
