// tl-core: the page namespace TL, its extension hooks, escaping, formatting and ids; the HBAPP descriptor.
var TL = (function () {
  var TL = {
    state: {
      name: '', niche: '', palette: 'navy', lines: [], linesExplicit: false,
      search: '', lang: 'en', filter: 'all',
      jobs: [], finances: [], portfolio: [], notes: [], crew: [],
      profiles: [], textScale: 'md', vat: false, vatRate: 18, favItems: [],
      lastExportAt: 0, noteSize: 'md', signedIn: false
    },
    // Later blocks extend the page only through these lists (see TL.hook).
    //  afterRender(): after every renderAll
    //  cardSections(job, cardEl): append sections to a job card
    //  settingsRows(panelEl): append rows to the Settings panel
    //  headerButtons(rowEl): append buttons to the header row
    //  enterApp(), profileChanged(), languageChanged(): after sign-in, profile edit, language switch
    //  homeCards(hostEl): after the Home view is drawn, to place cards among its own
    //  jobForm(bodyEl): after the job form is built
    // A new tab comes from TL.registerView({id, key, icon, order, pro, render(el)}); dictionaries grow by TL.addDict.
    hooks: { afterRender: [], cardSections: [], settingsRows: [], headerButtons: [], enterApp: [], profileChanged: [], languageChanged: [] }
  };

  TL.hook = function (name, fn) {
    if (!TL.hooks[name]) TL.hooks[name] = [];
    TL.hooks[name].push(fn);
  };
  TL.runHooks = function (name) {
    var args = Array.prototype.slice.call(arguments, 1);
    (TL.hooks[name] || []).forEach(function (fn) {
      try { fn.apply(null, args); } catch (e) { console.error('hook ' + name, e); }
    });
  };
  TL.guard = function (label, fn) {
    try { return fn(); } catch (e) { console.error(label, e); return undefined; }
  };

  // Runs fn once when the page is next idle, or after `ms` at the latest (idle time can be late in a busy or
  // hidden tab): work the screen does not wait for.
  TL.whenIdle = function (fn, ms) {
    var ran = false;
    function go() { if (!ran) { ran = true; fn(); } }
    if (window.requestIdleCallback) requestIdleCallback(go, { timeout: ms });
    setTimeout(go, ms + 100);
  };

  var counter = 0;
  TL.uid = function (prefix) {
    return prefix + Date.now().toString(36) + (counter++).toString(36) + Math.floor(Math.random() * 36).toString(36);
  };

  TL.todayUTC = function () { return new Date().toISOString().slice(0, 10); };
  // The user's own calendar day: what "today" means on the Today card and the calendar.
  TL.todayLocal = function () {
    var d = new Date();
    return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0') + '-' + String(d.getDate()).padStart(2, '0');
  };
  TL.num = function (v) { var n = parseFloat(v); return isFinite(n) ? n : 0; };
  TL.str = function (v) { return v === null || v === undefined ? '' : String(v); };
  // Cut by characters rather than UTF-16 units, so an emoji at the edge is not split in half.
  TL.cut = function (v, n) { return Array.from(TL.str(v)).slice(0, n).join(''); };

  // Builds an element; text goes in through textContent only.
  TL.el = function (tag, attrs, kids) {
    var e = document.createElement(tag);
    if (attrs) Object.keys(attrs).forEach(function (k) {
      var v = attrs[k];
      if (v === null || v === undefined || v === false) return;
      if (k === 'text') e.textContent = v;
      else if (k === 'cls') e.className = v;
      else if (k.slice(0, 2) === 'on') e.addEventListener(k.slice(2), v);
      else e.setAttribute(k, v === true ? '' : v);
    });
    (kids || []).forEach(function (c) {
      if (c === null || c === undefined || c === false) return;
      e.appendChild(typeof c === 'string' ? document.createTextNode(c) : c);
    });
    return e;
  };
  // User text: shown literally, never translated by the display layer.
  TL.user = function (text, cls) {
    return TL.el('bdi', { cls: 'u' + (cls ? ' ' + cls : ''), 'data-noi18n': true, text: TL.str(text) });
  };
  return TL;
})();

function esc(v) {
  return TL.str(v).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
}
// Formatters are costly to build, so one is kept per locale.
var TLFMT = { num: null, date: {} };
function fmt(n) {
  if (!TLFMT.num) TLFMT.num = new Intl.NumberFormat();
  return '₪' + TLFMT.num.format(TL.num(n));
}
function fmtDate(d) {
  if (!d) return '';
  var s = TL.str(d), plain = /^\d{4}-\d{2}-\d{2}$/.test(s);
  var dt = plain ? new Date(s + 'T12:00:00Z') : new Date(s);
  if (isNaN(dt)) return '';
  var loc = (TL.locale ? TL.locale() : 'en-GB') + (plain ? '|utc' : '');
  if (!TLFMT.date[loc]) TLFMT.date[loc] = new Intl.DateTimeFormat(loc.split('|')[0], { day: 'numeric', month: 'short', timeZone: plain ? 'UTC' : undefined });
  return TLFMT.date[loc].format(dt);
}
function normalizeUrl(text) {
  var s = TL.str(text).trim();
  if (/^https?:\/\//i.test(s)) return s;
  if (/^www\.[^\s]/i.test(s) || /^[a-z0-9-]+(\.[a-z0-9-]+)+\//i.test(s)) return 'https://' + s;
  return s;
}
function safeLink(u) {
  var s = TL.str(u).trim();
  return /^https?:\/\/[^\s"'<>]+$/i.test(s) ? s : '';
}
function safeImgSrc(u) {
  var s = TL.str(u).trim();
  if (/^https?:\/\/[^\s"'<>]+$/i.test(s)) return s;
  if (/^data:image\/(png|jpeg|webp|gif);base64,[A-Za-z0-9+\/=]+$/.test(s)) return s;
  return '';
}

var HBAPP = {
  name: 'toolden',
  he: function () { return TL.state.lang === 'he'; },
  ru: function () { return TL.state.lang === 'ru'; },
  ar: function () { return TL.state.lang === 'ar'; },
  light: function (on) { TL.guard('light', function () { TL.lightOn = !!on; if (TL.applyPalette) TL.applyPalette(); }); },
  size: function (sz) {
    TL.guard('size', function () {
      var map = { 100: 'md', 115: 'lg', 130: 'xl' };
      var want = map[sz] || (sz >= 130 ? 'xl' : sz >= 115 ? 'lg' : 'md');
      var cur = TL.state.textScale;
      if (want === cur || (want === 'md' && cur === 'sm')) return;
      if (TL.setTextScale) TL.setTextScale(want, false);
    });
  }
};
