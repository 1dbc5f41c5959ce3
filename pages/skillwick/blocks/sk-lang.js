// sk-lang: language choice, text lookup with dictionary fallbacks, escaping and the app descriptor
var LANGS = ['en', 'he', 'ru', 'ar'];
var LANG_SHORT = { en: 'EN', he: 'עב', ru: 'RU', ar: 'عر' };
var lang = (function () {
  var s = sget('lang');
  if (LANGS.indexOf(s) >= 0) return s;
  var nav = '';
  try { nav = String(navigator.language || ''); } catch (e) {}
  return nav.toLowerCase().indexOf('he') === 0 ? 'he' : 'en';
})();

// the shared dictionary loads first; this page's own entries are added over it
(function () {
  try {
    var base = (typeof ARC === 'object' && ARC) ? ARC : null;
    var own = (typeof ARC_SK === 'object' && ARC_SK) ? ARC_SK : null;
    if (!base && !own) return;
    var merged = base || {};
    if (own) for (var k in own) if (Object.prototype.hasOwnProperty.call(own, k)) merged[k] = own[k];
    window.ARC = merged;
  } catch (e) {}
})();

function esc(v) {
  if (v === null || v === undefined) return '';
  return String(v).replace(/[&<>"']/g, function (c) {
    return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
  });
}
function own(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
function RUX(s) {
  return (typeof RU === 'object' && RU && own(RU, s) && RU[s]) ? RU[s] : s;
}
function ARX(s) {
  return (typeof ARC === 'object' && ARC && own(ARC, s) && ARC[s]) ? ARC[s] : s;
}
function isRTL() { return lang === 'he' || lang === 'ar'; }
function L(o) {
  if (!o || typeof o !== 'object' || Array.isArray(o)) return o;
  var t = o[lang];
  if (typeof t === 'string' && t !== '') return t;
  if (typeof o.en === 'string') {
    if (lang === 'ru') return RUX(o.en);
    if (lang === 'ar') return ARX(o.en);
  }
  return o.en;
}
// screen texts beyond the interface table share the same lookup
function T(k) {
  var tbl = (typeof UI === 'object' && UI) || {};
  if (own(tbl, k)) return L(tbl[k]);
  var more = (typeof SKTX === 'object' && SKTX) || {};
  if (own(more, k)) return L(more[k]);
  return k;
}
// counted texts take the plural form of their number in the current language
function TN(k, n) {
  var row = (typeof SKN === 'object' && SKN && own(SKN, k)) ? SKN[k] : null;
  if (!row || typeof HBN !== 'object') return n + ' ' + T(k);
  return HBN.text(row[lang] || row.en, n, lang);
}
function levelName(i) {
  try {
    var ln = UI.levelNames;
    var arr = ln[lang] || ln.en;
    return arr[i] || ln.en[i];
  } catch (e) { return ['Skillwick', 'Journeyman', 'Master'][i]; }
}
function applyLang() {
  try {
    var root = document.documentElement;
    root.setAttribute('lang', lang);
    root.setAttribute('dir', isRTL() ? 'rtl' : 'ltr');
    var tg = document.getElementById('tagline');
    if (tg) tg.textContent = T('tagline');
    var b = document.getElementById('langBtn');
    if (b) {
      b.textContent = '🌐 ' + LANG_SHORT[lang];
      // the name starts with what the button shows, so it can be found by what one sees
      b.setAttribute('aria-label', LANG_SHORT[lang] + ' · Language · שפה · Язык · اللغة');
      b.setAttribute('data-noar', '');
    }
    document.title = T('winTitle');
  } catch (e) {}
}
function toggleLang() {
  lang = LANGS[(LANGS.indexOf(lang) + 1) % LANGS.length];
  sset('lang', lang);
  applyLang();
  if (typeof render === 'function') render(true);
}
var HBAPP = {
  name: 'skillwick',
  he: function () { return lang === 'he'; },
  ru: function () { return lang === 'ru'; },
  ar: function () { return lang === 'ar'; },
  // the pocket tools add their bridge entry here when they arrive
  sends: [],
  receives: {}
};
