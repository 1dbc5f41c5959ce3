// cw-lang: language layer; translates the Hebrew screen through the dictionaries and follows the chosen language.
var CW_TITLE_HE = 'Coinwell — הכנסות, הוצאות ומסים';
var CW_LOCALES = { he: 'he-IL', ru: 'ru-RU', ar: 'ar-u-nu-latn', en: 'en-US' };
// What the user typed (.cw-data: sources, clients, descriptions, notes, trip texts) is shown as typed:
// never translated, and its ₪ never re-signed.
var CW_SKIP = 'script,style,textarea,pre,code,[contenteditable=""],[contenteditable="true"],[data-notr],.cw-data,' +
  '.ei,.hb-verse,#verse-banner,.hb-bridge-code';
var CW_ATTRS = ['placeholder', 'title', 'aria-label'];

var CWL = (function () {
  var HEB = /[\u0590-\u05FF]/;
  // A figure as the page writes it: "-₪1,234", "₽122 833" (no-break space), "4.5%", led right to left by a mark (cwLead).
  // A separator belongs to the figure only with a digit after it, so "₪5,000." and "₪3,870:" end at the digits.
  var TOK = /\u200E?-?[₪$₽]?\u2212?-?\d(?:\d|[,.:\u00A0](?=\d))*%?/g;
  var EMO = /^((?:\p{Extended_Pictographic}|[\u2600-\u27BF])\uFE0F?\s+)([\s\S]+)$/u;
  var textOrig = new WeakMap(), attrOrig = new WeakMap();
  var busy = false, obs = null;

  function dict(l) {
    var d = { en: typeof CW_EN !== 'undefined' ? CW_EN : null, ru: typeof CW_RU !== 'undefined' ? CW_RU : null,
      ar: typeof CW_AR !== 'undefined' ? CW_AR : null }[l];
    return d && typeof d === 'object' ? d : null;
  }
  function own(d, k) { return Object.prototype.hasOwnProperty.call(d, k) && typeof d[k] === 'string'; }

  // Exact key, else the key with each number token as {#}, filled back in order.
  function lookup(d, t) {
    if (own(d, t)) return d[t];
    var toks = [];
    var k = t.replace(TOK, function (m) { toks.push(m); return '{#}'; });
    if (!toks.length || !own(d, k)) return null;
    var i = 0;
    return d[k].replace(/\{#\}/g, function () { return i < toks.length ? toks[i++] : ''; });
  }

  function inLang(l, core) {
    var d = dict(l);
    if (!d) return null;
    var r = lookup(d, core);
    if (r !== null) return r;
    var e = EMO.exec(core);
    if (e) { r = lookup(d, e[2]); if (r !== null) return e[1] + r; }
    if (core.indexOf(' — ') >= 0 || core.indexOf(' · ') >= 0) {
      var hit = false;
      var parts = core.split(/( — | · )/).map(function (p, i) {
        if (i % 2 || !HEB.test(p)) return p;
        var m = /^(\s*)([\s\S]*?)(\s*)$/.exec(p), x = lookup(d, m[2]);
        if (x === null) return p;
        hit = true;
        return m[1] + x + m[3];
      });
      if (hit) return parts.join('');
    }
    return null;
  }

  function tr(t) {
    t = String(t);
    var heb = HEB.test(t);
    if (!heb && t.indexOf('₪') < 0) return t;
    var out = t;
    if (heb && state.lang !== 'he') {
      var m = /^(\s*)([\s\S]*?)(\s*)$/.exec(t), r = inLang(state.lang, m[2]);
      if (r !== null) out = m[1] + r + m[3];
    }
    if (state.country !== 'IL') out = out.replace(/₪/g, cwSym());
    return out;
  }

  function active() { return state.lang !== 'he' || state.country !== 'IL'; }
  function skipped(el) { return !el || !!el.closest(CW_SKIP); }

  function doText(n) {
    if (skipped(n.parentElement)) return;
    var orig = textOrig.has(n) ? textOrig.get(n) : n.data;
    var res = active() ? tr(orig) : orig;
    if (res !== orig && !textOrig.has(n)) textOrig.set(n, orig);
    if (n.data !== res) n.data = res;
  }
  function doAttrs(el) {
    if (skipped(el)) return;
    var saved = attrOrig.get(el);
    CW_ATTRS.forEach(function (a) {
      var orig = saved && a in saved ? saved[a] : el.getAttribute(a);
      if (orig === null) return;
      var res = active() ? tr(orig) : orig;
      if (res !== orig && !(saved && a in saved)) { saved = saved || {}; saved[a] = orig; attrOrig.set(el, saved); }
      if (el.getAttribute(a) !== res) el.setAttribute(a, res);
    });
  }
  function doTree(root) {
    if (root.nodeType === 3) { doText(root); return; }
    if (root.nodeType !== 1 || skipped(root)) return;
    doAttrs(root);
    var w = document.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT, {
      acceptNode: function (n) {
        if (n.nodeType === 1) return n.closest(CW_SKIP) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT;
        return NodeFilter.FILTER_ACCEPT;
      }
    });
    var n;
    while ((n = w.nextNode())) { if (n.nodeType === 3) doText(n); else doAttrs(n); }
  }

  function watch(recs) {
    if (busy || !active()) return;
    busy = true;
    try {
      recs.forEach(function (r) {
        if (r.type === 'characterData') { textOrig.delete(r.target); doText(r.target); }
        else for (var i = 0; i < r.addedNodes.length; i++) if (r.addedNodes[i].isConnected) doTree(r.addedNodes[i]);
      });
    } catch (e) { console.error('language layer', e); }
    if (obs) obs.takeRecords();
    busy = false;
  }

  function apply() {
    var rtl = state.lang === 'he' || state.lang === 'ar';
    document.documentElement.setAttribute('lang', state.lang);
    document.documentElement.setAttribute('dir', rtl ? 'rtl' : 'ltr');
    var d = dict(state.lang);
    document.title = (d && own(d, CW_TITLE_HE)) ? d[CW_TITLE_HE] : CW_TITLE_HE;
    if (!document.body) return;
    busy = true;
    try { doTree(document.body); } catch (e) { console.error('language layer', e); }
    if (obs) obs.takeRecords();
    busy = false;
    if (!obs && window.MutationObserver) {
      obs = new MutationObserver(watch);
      obs.observe(document.body, { childList: true, subtree: true, characterData: true });
    }
  }

  return { tr: tr, apply: apply, inLang: inLang };
})();

function cwTr(t) { return CWL.tr(t); }
function applyLangCW() { try { CWL.apply(); } catch (e) { console.error('applyLangCW', e); } }
function cwLocale() { return CW_LOCALES[state.lang] || 'he-IL'; }

// A text in a given language from its Hebrew source, with {#} filled in order.
function cwIn(l, he) {
  var args = Array.prototype.slice.call(arguments, 2);
  var t = l === 'he' ? null : CWL.inLang(l, he);
  return tpl.apply(null, [t === null ? he : t].concat(args));
}

function X(o) {
  if (!o || typeof o !== 'object') return '';
  var pick = function (v) { return typeof v === 'string' && v !== '' ? v : null; };
  if (state.lang === 'ar') {
    var arc = typeof ARC !== 'undefined' && ARC && pick(o.en) && Object.prototype.hasOwnProperty.call(ARC, o.en) ? pick(ARC[o.en]) : null;
    return pick(o.ar) || arc || pick(o.en) || pick(o.he) || '';
  }
  return pick(o[state.lang]) || pick(o.en) || pick(o.he) || '';
}

// Texts a block builds in every language at once: {key: {en, he, ru, ar}}. A counted text holds
// plural forms instead of a string ({zero, one, two, few, many, other}); its first value is the count.
var CW_TEXTS = {};
function cwAddTexts(t) {
  if (!t || typeof t !== 'object') return;
  Object.keys(t).forEach(function (k) { CW_TEXTS[k] = t[k]; });
}
if (typeof CW_COUNTS !== 'undefined') cwAddTexts(CW_COUNTS);

var cwPlurals = {};
function cwPluralForm(forms, n) {
  var loc = cwLocale();
  try { if (!cwPlurals[loc]) cwPlurals[loc] = new Intl.PluralRules(loc); } catch (e) { return forms.other; }
  var f = forms[cwPlurals[loc].select(Math.abs(cwNum(n)))];
  return typeof f === 'string' ? f : forms.other;
}

// The text of a key in the current language, each {#} filled in order (numbers written the language's way).
function cwT(key) {
  var o = CW_TEXTS[key], args = Array.prototype.slice.call(arguments, 1), t;
  if (!o || typeof o !== 'object') return String(key);
  var forms = o[state.lang] && typeof o[state.lang] === 'object' ? o[state.lang] : o.en && typeof o.en === 'object' ? o.en : null;
  t = forms ? cwPluralForm(forms, args[0]) : X(o);
  t = t || '';
  // A plural form may say the count in words ("מחר", "بعد يومين"); its places then take the other values.
  if (forms && (t.match(/\{#\}/g) || []).length < args.length) args = args.slice(1);
  return tpl.apply(null, [t].concat(args.map(function (a) { return typeof a === 'number' ? cwNumText(a) : a; })));
}

// The stored category of a record: a missing or unreadable one counts as "Other".
function cwCatKey(c) { return typeof c === 'string' && c.trim() !== '' ? c : 'אחר'; }

// Our six categories in the current language; any other stored value is the user's and shows as stored.
function catName(c) {
  var v = cwCatKey(c);
  var r = state.lang === 'he' || CW_CATS.indexOf(v) < 0 ? null : CWL.inLang(state.lang, v);
  return r === null ? v : r;
}

// A category for the screen: ours translated, any other marked as the user's own text.
function cwCatSpan(c, cls) {
  var v = cwCatKey(c), mine = CW_CATS.indexOf(v) < 0;
  cls = [cls || '', mine ? 'cw-data' : ''].join(' ').trim();
  return '<span' + (cls ? ' class="' + cls + '"' : '') + '>' + esc(catName(v)) + '</span>';
}

function setLang(l) {
  if (CW_LANGS.indexOf(l) < 0) return;
  state.lang = l;
  state.langSet = true;
  saveProfile();
  applyLangCW();
  if (typeof renderAll === 'function') renderAll();
}

// Messages go through the same translation as the screen.
(function () {
  try {
    var a = window.alert, c = window.confirm;
    window.alert = function (m) { return a.call(window, cwTr(String(m))); };
    window.confirm = function (m) { return c.call(window, cwTr(String(m))); };
  } catch (e) { console.error('message wrap', e); }
})();
