// tl-i18n: text lookup in four languages, date locales and the display layer that translates English left on screen.
(function () {
  var EN = window.TLI18N || {}, HE = window.TLI18N_HE || {};
  var LOCALES = { en: 'en-GB', he: 'he-IL', ru: 'ru-RU', ar: 'ar-u-nu-latn' };
  var RTL = { he: true, ar: true };
  TL.LANGS = ['en', 'he', 'ru', 'ar'];

  function withStripped(dict) {
    var out = {};
    Object.keys(dict || {}).forEach(function (k) { out[k] = dict[k]; });
    Object.keys(out).forEach(function (k) {
      var m = /^[\p{Extended_Pictographic}\u{1F1E6}-\u{1F1FF}\uFE0F\u200D\u20E3]+\s*/u.exec(k);
      if (m) {
        var bare = k.slice(m[0].length);
        var v = String(out[k]).replace(/^[\p{Extended_Pictographic}\uFE0F\u200D\u20E3]+\s*/u, '');
        if (bare && !(bare in out)) out[bare] = v;
      }
    });
    return out;
  }
  var DICT = {};
  function buildDicts() {
    var ar = {};
    if (window.ARC && typeof ARC === 'object') Object.keys(ARC).forEach(function (k) { ar[k] = ARC[k]; });
    Object.keys(window.TLAR || {}).forEach(function (k) { ar[k] = TLAR[k]; });
    var he = {};
    Object.keys(EN).forEach(function (k) { if (HE[k] && typeof EN[k] === 'string') he[EN[k]] = HE[k]; });
    Object.keys(window.TLHED || {}).forEach(function (k) { he[k] = TLHED[k]; });
    DICT = { he: withStripped(he), ru: withStripped(window.TLRU || {}), ar: withStripped(ar) };
  }
  buildDicts();
  // Later blocks add their own entries: TL.addDict('ru', {...}). An entry already there is never replaced,
  // so a feature's "📜 Contract" (and the bare "Contract" made from it) cannot change the core's word.
  TL.addDict = function (lang, entries) {
    if (!DICT[lang]) return;
    var add = withStripped(entries);
    Object.keys(add).forEach(function (k) { if (!(k in DICT[lang])) DICT[lang][k] = add[k]; });
    rev = {};
  };
  // A feature's own text table: {key: {en, he, ru, ar}}. English and Hebrew join the keyed tables;
  // Russian and Arabic join the dictionaries under the English text (Arabic without its own text falls back to ARC).
  TL.addTexts = function (table) {
    if (!table || typeof table !== 'object') return;
    var he = {}, ru = {}, ar = {};
    Object.keys(table).forEach(function (k) {
      var e = table[k];
      if (!e || typeof e.en !== 'string') return;
      if (!(k in EN)) EN[k] = e.en;
      if (e.he && !(k in HE)) HE[k] = e.he;
      if (e.he && !(e.en in DICT.he)) he[e.en] = e.he;
      if (e.ru) ru[e.en] = e.ru;
      if (e.ar) ar[e.en] = e.ar;
    });
    TL.addDict('he', he);
    TL.addDict('ru', ru);
    TL.addDict('ar', ar);
  };
  var PAT = {};
  Object.keys(window.TLPAT || {}).forEach(function (lang) {
    PAT[lang] = (TLPAT[lang] || []).map(function (p) {
      try { return { re: new RegExp(p[0], 'u'), out: p[1] }; } catch (e) { return null; }
    }).filter(Boolean);
  });

  TL.locale = function () { return LOCALES[TL.state.lang] || 'en-GB'; };
  TL.isRTL = function () { return !!RTL[TL.state.lang]; };

  // Where one English word has two meanings (the status "Done" and the button "Done"), a key can carry
  // its own Russian or Arabic text ahead of the dictionary.
  var KEYED = window.TLKEYED || {};
  window.t = function (key) {
    var L = TL.state.lang;
    if (L === 'he') return HE[key] || EN[key] || key;
    if (L === 'ru' || L === 'ar') {
      if (KEYED[L] && typeof KEYED[L][key] === 'string') return KEYED[L][key];
      var en = EN[key];
      if (en === undefined) return key;
      var d = DICT[L][en];
      return d === undefined ? en : d;
    }
    return EN[key] !== undefined ? EN[key] : key;
  };
  // A text with {name} slots, filled after lookup (values are plain text, escaped where shown).
  window.tf = function (key, vars) {
    return t(key).replace(/\{(\w+)\}/g, function (m, k) { return vars && vars[k] !== undefined ? String(vars[k]) : m; });
  };
  // The same, as nodes: the {slots} listed in `user` become user text that is shown literally.
  TL.tfNodes = function (key, vars, user) {
    return t(key).split(/(\{\w+\})/).filter(Boolean).map(function (part) {
      var m = /^\{(\w+)\}$/.exec(part);
      if (!m || !vars || vars[m[1]] === undefined) return part;
      return user && user.indexOf(m[1]) >= 0 ? TL.user(vars[m[1]]) : String(vars[m[1]]);
    });
  };
  // Counted texts: {key: {lang: {one, two, few, many, zero, other}}} with {n} and other slots; the form is the one
  // Intl.PluralRules picks for n in the interface language, else "other", else the English text.
  var COUNTS = {};
  TL.addCounts = function (table) {
    Object.keys(table || {}).forEach(function (k) { if (!(k in COUNTS) && table[k] && table[k].en) COUNTS[k] = table[k]; });
  };
  TL.addCounts(window.TLCOUNTS);
  TL.plural = function (key, n, vars) {
    var e = COUNTS[key];
    if (!e) return String(n) + ' ' + key;
    var L = e[TL.state.lang] ? TL.state.lang : 'en';
    return HBN.text(e[L], n, L).replace(/\{(\w+)\}/g, function (m, k) { return vars && vars[k] !== undefined ? String(vars[k]) : m; });
  };
  // The dictionary entry for an English text, for texts that come from data rather than the table.
  TL.tx = function (en) {
    var L = TL.state.lang;
    if (L === 'en') return en;
    var d = DICT[L] && DICT[L][en];
    return d === undefined ? en : d;
  };

  // Dates formatted without a locale follow the interface language.
  ['toLocaleDateString', 'toLocaleString', 'toLocaleTimeString'].forEach(function (m) {
    var orig = Date.prototype[m];
    Date.prototype[m] = function (loc, opts) {
      return orig.call(this, loc === undefined ? TL.locale() : loc, opts);
    };
  });

  TL.applyDocLang = function () {
    var root = document.documentElement;
    root.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    root.setAttribute('lang', TL.state.lang);
  };

  // Sets every fixed text of the shell again; each label on its own guard.
  TL.applyTexts = function (root) {
    root = root || document;
    root.querySelectorAll('[data-t]').forEach(function (e) { TL.guard('label', function () { e.textContent = t(e.getAttribute('data-t')); }); });
    root.querySelectorAll('[data-tp]').forEach(function (e) { TL.guard('ph', function () { e.setAttribute('placeholder', t(e.getAttribute('data-tp'))); }); });
    root.querySelectorAll('[data-tt]').forEach(function (e) { TL.guard('title', function () { e.setAttribute('title', t(e.getAttribute('data-tt'))); }); });
    root.querySelectorAll('[data-ta]').forEach(function (e) { TL.guard('name', function () { e.setAttribute('aria-label', t(e.getAttribute('data-ta'))); }); });
  };

  // ---- display layer ----
  var SKIP = { SCRIPT: 1, STYLE: 1, TEXTAREA: 1, PRE: 1, CODE: 1, BDI: 1, NOSCRIPT: 1 };
  var ATTRS = ['placeholder', 'title', 'aria-label'];
  var orig = new WeakMap();     // text node -> English text
  var origAttr = new WeakMap(); // element -> {attr: English}
  var mine = new WeakMap();     // node -> text we wrote last
  var touched = new Set();
  var rev = {};

  function excluded(el) {
    for (var e = el; e && e.nodeType === 1; e = e.parentElement) {
      if (SKIP[e.tagName] || e.isContentEditable || e.hasAttribute('data-noi18n') ||
        (e.getAttribute('dir') === 'auto') || e.classList.contains('hb-bridge') || e.classList.contains('hbot') ||
        e.classList.contains('hb-verse') || e.classList.contains('notranslate') || e.classList.contains('ei')) return true;
    }
    return false;
  }
  function lookup(L, s) {
    var d = DICT[L];
    if (!d) return null;
    if (d[s] !== undefined) return d[s];
    var ps = PAT[L] || [];
    for (var i = 0; i < ps.length; i++) {
      var m = ps[i].re.exec(s);
      if (m) return ps[i].out.replace(/\$(\d)/g, function (x, n) { var v = m[+n] || ''; return d[v] !== undefined ? d[v] : v; });
    }
    return null;
  }
  function translate(L, s) {
    var trimmed = s.trim();
    if (!trimmed || !/[A-Za-z]/.test(trimmed)) return null;
    var out = lookup(L, trimmed);
    if (out === null) return null;
    var lead = s.slice(0, s.indexOf(trimmed)), tail = s.slice(s.indexOf(trimmed) + trimmed.length);
    return lead + out + tail;
  }
  function doText(n, L) {
    if (mine.get(n) === n.nodeValue) return;
    if (!n.parentElement || excluded(n.parentElement)) return;
    var s = n.nodeValue, out = translate(L, s);
    if (out === null) return;
    orig.set(n, s); touched.add(n);
    mine.set(n, out); n.nodeValue = out;
  }
  function doAttrs(el, L) {
    if (excluded(el)) return;
    ATTRS.forEach(function (a) {
      if (!el.hasAttribute(a)) return;
      var v = el.getAttribute(a), key = el;
      var rec = origAttr.get(key) || {};
      if (rec['~' + a] === v) return;
      var out = translate(L, v);
      if (out === null) return;
      rec[a] = v; rec['~' + a] = out; origAttr.set(key, rec); touched.add(el);
      el.setAttribute(a, out);
    });
  }
  function walk(root, L) {
    if (!root) return;
    if (root.nodeType === 3) { doText(root, L); return; }
    if (root.nodeType !== 1) return;
    if (excluded(root)) return;
    doAttrs(root, L);
    var tw = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: function (n) {
        if (n.nodeType === 1 && (SKIP[n.tagName] || n.hasAttribute('data-noi18n'))) return NodeFilter.FILTER_REJECT;
        return NodeFilter.FILTER_ACCEPT;
      }
    });
    var n;
    while ((n = tw.nextNode())) { if (n.nodeType === 3) doText(n, L); else doAttrs(n, L); }
  }
  function restoreAll(fromLang) {
    touched.forEach(function (n) {
      if (n.nodeType === 3) { if (orig.has(n)) { n.nodeValue = orig.get(n); orig.delete(n); mine.delete(n); } }
      else {
        var rec = origAttr.get(n);
        if (rec) ATTRS.forEach(function (a) { if (a in rec) n.setAttribute(a, rec[a]); });
        origAttr.delete(n);
      }
    });
    touched.clear();
    // Nodes written in the old language by other code: read the dictionary backwards.
    var d = DICT[fromLang];
    if (!d || !document.body) return;
    if (!rev[fromLang]) { rev[fromLang] = {}; Object.keys(d).forEach(function (k) { rev[fromLang][d[k]] = k; }); }
    var r = rev[fromLang];
    var tw = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    var n;
    while ((n = tw.nextNode())) {
      var s = n.nodeValue.trim();
      if (s && r[s] !== undefined && n.parentElement && !excluded(n.parentElement)) n.nodeValue = n.nodeValue.replace(s, r[s]);
    }
  }
  var active = 'en';
  TL.retranslate = function () {
    var L = TL.state.lang;
    if (active !== 'en') restoreAll(active);
    active = L;
    if (L !== 'en' && document.body) walk(document.body, L);
  };
  var obs = new MutationObserver(function (recs) {
    var L = TL.state.lang;
    if (L === 'en') return;
    recs.forEach(function (r) {
      if (r.type === 'childList') r.addedNodes.forEach(function (n) { walk(n, L); });
      else if (r.type === 'characterData') doText(r.target, L);
      else if (r.type === 'attributes') doAttrs(r.target, L);
    });
  });
  TL.startDisplayLayer = function () {
    obs.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true, attributeFilter: ATTRS });
    new MutationObserver(function () {
      var L = document.documentElement.getAttribute('lang');
      if (L && L !== active && DICT[L] !== undefined || L === 'en' && active !== 'en') TL.retranslate();
    }).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
  };
  TL.translateNow = function (root) { if (TL.state.lang !== 'en') walk(root || document.body, TL.state.lang); };
})();
