// tb-text: the page's language, text lookup (Hebrew fallback) and drawing of the fixed texts
var TBT = (function () {
  var tables = { he: typeof TB_HE === 'object' ? TB_HE : {}, en: typeof TB_EN === 'object' ? TB_EN : {}, ru: typeof TB_RU === 'object' ? TB_RU : {} };
  var order = ['he', 'en', 'ru'];
  var hooks = [];

  function pick() {
    var s = TBS.raw('tb:lang');
    if (order.indexOf(s) >= 0) return s;
    var b = '';
    try { b = String(navigator.language || '').slice(0, 2).toLowerCase(); } catch (e) { /* no navigator language */ }
    return b === 'he' || b === 'ru' ? b : 'en';
  }
  var api = { lang: pick() };

  api.t = function (k) {
    var v = tables[api.lang] && tables[api.lang][k];
    if (v == null) v = tables.he[k];
    return v == null ? '' : v;
  };
  api.apply = function (root) {
    var doc = document.documentElement;
    doc.lang = api.lang; doc.dir = api.lang === 'he' ? 'rtl' : 'ltr';
    (root || document).querySelectorAll('[data-t]').forEach(function (el) { el.textContent = api.t(el.getAttribute('data-t')); });
    (root || document).querySelectorAll('[data-tp]').forEach(function (el) { el.placeholder = api.t(el.getAttribute('data-tp')); });
    (root || document).querySelectorAll('[data-tt]').forEach(function (el) {
      el.title = api.t(el.getAttribute('data-tt')); el.setAttribute('aria-label', el.title);
    });
  };
  // A counted text: its table entry holds one form per plural category of the language.
  api.count = function (k, n) { return HBN.text(api.t(k), n, api.lang); };
  api.onChange = function (fn) { hooks.push(fn); };
  api.set = function (l) {
    if (order.indexOf(l) < 0) return;
    api.lang = l; TBS.put('tb:lang', l);
    try { api.apply(); } catch (e) { /* a missing element keeps its old text */ }
    hooks.forEach(function (fn) { try { fn(l); } catch (e) { /* one view failing leaves the others */ } });
  };
  api.cycle = function () { api.set(order[(order.indexOf(api.lang) + 1) % order.length]); };
  api.locale = function () { return { he: 'he-IL', en: 'en-US', ru: 'ru-RU' }[api.lang]; };
  return api;
})();
