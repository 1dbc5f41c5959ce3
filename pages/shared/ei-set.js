/* Icon set: draws line icons in place of the emoji of the EI table */
(function () {
  'use strict';

  var NS = 'http://www.w3.org/2000/svg';
  var SKIP = 'script,style,textarea,select,input,option,svg,title,noscript,code,pre,' +
    '.ei,.ei-kc,.no-icon,[data-no-icon],[contenteditable]:not([contenteditable="false"])';
  var TAGS = { path: 1, circle: 1, rect: 1, ellipse: 1, line: 1, polyline: 1, polygon: 1, g: 1 };
  var ATTRS = { d: 1, cx: 1, cy: 1, r: 1, rx: 1, ry: 1, x: 1, y: 1, width: 1, height: 1,
    x1: 1, y1: 1, x2: 1, y2: 1, points: 1, fill: 1, 'fill-rule': 1, transform: 1, opacity: 1 };
  var CSS = [
    '.ei{display:inline-block;position:relative;width:1.15em;height:1.15em;vertical-align:-0.2em;line-height:1}',
    '.ei>svg{display:block;width:100%;height:100%;overflow:visible}',
    // The emoji stays in the text (copying, screen readers) but is not seen.
    '.ei-e{position:absolute;left:0;top:0;width:100%;height:100%;overflow:hidden;opacity:0;font-size:1em;line-height:1}',
    '.ei-kc{display:inline-flex;position:relative;align-items:center;justify-content:center;box-sizing:border-box;width:1.35em;height:1.35em;',
    'vertical-align:-0.3em;border-radius:50%;background:radial-gradient(circle at 35% 30%,#f3dc8e,#c9a227 55%,#8a6a14);',
    'border:1px solid #7a5c0e;color:#2a1d05;font-weight:700;line-height:1;box-shadow:inset 0 -1px 1px rgba(0,0,0,.25)}',
    '.ei-kc::after{content:attr(data-d);font-size:.8em}'
  ].join('');

  function own(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
  function hex(s) {
    var out = '';
    for (var i = 0; i < s.length; i++) out += '\\u' + ('000' + s.charCodeAt(i).toString(16)).slice(-4);
    return out;
  }

  var table;
  try { table = typeof EI !== 'undefined' && EI && typeof EI === 'object' ? EI : {}; } catch (e) { table = {}; }
  // A page may redraw a few of the shared icons; new keys are not accepted so every page keeps the same set.
  try {
    if (typeof EI_OVERRIDES !== 'undefined' && EI_OVERRIDES && typeof EI_OVERRIDES === 'object') {
      for (var ok in EI_OVERRIDES) {
        if (own(EI_OVERRIDES, ok) && own(table, ok) && typeof EI_OVERRIDES[ok] === 'string' && EI_OVERRIDES[ok]) table[ok] = EI_OVERRIDES[ok];
      }
    }
  } catch (e) { /* overrides unreadable: shared drawings stay */ }
  window.EI = table;

  var draw = {}, firsts = {}, alts = [];
  Object.keys(table).forEach(function (k) {
    var n = k.replace(/\uFE0F/g, '');
    if (!n || typeof table[k] !== 'string') return;
    draw[n] = table[k];
    firsts[n.charAt(0)] = 1;
    alts.push(n);
  });
  alts.sort(function (a, b) { return b.length - a.length; });
  // Group 1: keycap digit. Otherwise a table emoji, longest first, with an optional VS16.
  var RX = new RegExp('([0-9])\\uFE0F?\\u20E3' + (alts.length ? '|(?:' + alts.map(hex).join('|') + ')\\uFE0F?' : ''), 'g');
  var HINT = new RegExp('[' + hex(Object.keys(firsts).join('')) + '\\u20E3]');
  var LEAD = /^(?:[0-9#*]\uFE0F?\u20E3|[\p{Extended_Pictographic}\p{Emoji_Modifier}\u200D\uFE0F\u20E3])+\s*/u;

  var tpl = {};
  function clean(node) {
    Array.prototype.slice.call(node.childNodes).forEach(function (c) {
      if (c.nodeType !== 1 || !own(TAGS, c.localName) || c.namespaceURI !== NS) { c.remove(); return; }
      Array.prototype.slice.call(c.attributes).forEach(function (a) {
        var bad = !own(ATTRS, a.name) || (a.name === 'fill' && a.value !== 'none' && a.value !== 'currentColor') ||
          (a.name === 'transform' && /[^-\d.,\s a-z()]/i.test(a.value));
        if (bad) c.removeAttribute(a.name);
      });
      clean(c);
    });
  }
  function template(key) {
    if (own(tpl, key)) return tpl[key];
    var svg = null;
    try {
      var doc = new DOMParser().parseFromString('<svg xmlns="' + NS + '">' + draw[key] + '</svg>', 'image/svg+xml');
      var src = doc.documentElement;
      if (src && src.localName === 'svg' && !src.getElementsByTagName('parsererror').length) {
        clean(src);
        svg = document.createElementNS(NS, 'svg');
        svg.setAttribute('viewBox', '0 0 24 24');
        svg.setAttribute('aria-hidden', 'true');
        svg.setAttribute('focusable', 'false');
        // Each shape twice: a light tint of the text colour under the outline.
        var fill = document.createElementNS(NS, 'g');
        fill.setAttribute('fill', 'currentColor');
        fill.setAttribute('fill-opacity', '0.16');
        fill.setAttribute('stroke', 'none');
        var line = document.createElementNS(NS, 'g');
        line.setAttribute('fill', 'none');
        line.setAttribute('stroke', 'currentColor');
        line.setAttribute('stroke-width', '1.8');
        line.setAttribute('stroke-linecap', 'round');
        line.setAttribute('stroke-linejoin', 'round');
        Array.prototype.forEach.call(src.childNodes, function (c) {
          fill.appendChild(document.importNode(c, true));
          line.appendChild(document.importNode(c, true));
        });
        svg.appendChild(fill);
        svg.appendChild(line);
      }
    } catch (e) { svg = null; }
    tpl[key] = svg;
    return svg;
  }

  function hidden(text) {
    var h = document.createElement('span');
    h.className = 'ei-e';
    h.textContent = text;
    return h;
  }
  // One finished icon per key, cloned for every occurrence.
  var made = {};
  function icon(found) {
    var key = found.replace(/\uFE0F/g, '');
    if (!own(made, key)) {
      var t = own(draw, key) ? template(key) : null, s = null;
      if (t) {
        s = document.createElement('span');
        s.className = 'ei';
        s.setAttribute('data-ei', key);
        s.appendChild(hidden(key));
        s.appendChild(t);
      }
      made[key] = s;
    }
    if (!made[key]) return null;
    var c = made[key].cloneNode(true);
    if (found !== key) c.firstChild.textContent = found;
    return c;
  }
  function badge(digit, found) {
    var s = document.createElement('span');
    s.className = 'ei-kc';
    s.setAttribute('data-d', digit);
    s.appendChild(hidden(found));
    return s;
  }

  function doText(node) {
    var s = node.nodeValue, p = node.parentNode;
    if (!s || !p || !HINT.test(s)) return;
    RX.lastIndex = 0;
    var m, last = 0, frag = null;
    while ((m = RX.exec(s))) {
      var made = m[1] ? badge(m[1], m[0]) : icon(m[0]);
      if (!made) continue;
      frag = frag || document.createDocumentFragment();
      if (m.index > last) frag.appendChild(document.createTextNode(s.slice(last, m.index)));
      frag.appendChild(made);
      last = RX.lastIndex;
    }
    if (!frag) return;
    if (last < s.length) frag.appendChild(document.createTextNode(s.slice(last)));
    p.replaceChild(frag, node);
  }

  // Options cannot hold drawings: a leading run of pictographs goes, unless nothing would be left.
  function doOption(opt) {
    if (opt.closest('.no-icon,[data-no-icon]')) return;
    var t = opt.textContent, m = LEAD.exec(t);
    if (!m || !m[0]) return;
    var rest = t.slice(m[0].length);
    if (rest.trim()) opt.textContent = rest;
  }

  function walk(root) {
    if (!root) return;
    if (root.nodeType === 3) {
      var pe = root.parentElement;
      if (!pe) return;
      if (pe.localName === 'option') { doOption(pe); return; }
      if (!pe.closest(SKIP)) doText(root);
      return;
    }
    if (root.nodeType !== 1 && root.nodeType !== 11) return;
    if (root.nodeType === 1) {
      if (root.localName === 'option') { doOption(root); return; }
      var opts = root.querySelectorAll ? root.querySelectorAll('option') : [];
      for (var i = 0; i < opts.length; i++) doOption(opts[i]);
      if (root.closest(SKIP)) return;
    }
    // Most texts hold no emoji: those are passed over before asking where they sit.
    var texts = [];
    var w = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (var n = w.nextNode(); n; n = w.nextNode()) {
      if (HINT.test(n.nodeValue) && !(n.parentElement && n.parentElement.closest(SKIP))) texts.push(n);
    }
    texts.forEach(doText);
  }

  var queue = [], pending = false, obs = null;
  var OBSERVE = { childList: true, subtree: true, characterData: true };
  function collect(records) {
    records.forEach(function (r) {
      if (r.type === 'characterData') queue.push(r.target);
      else for (var i = 0; i < r.addedNodes.length; i++) queue.push(r.addedNodes[i]);
    });
  }
  function frame() {
    pending = false;
    if (!obs) return;
    collect(obs.takeRecords());
    var list = queue;
    queue = [];
    obs.disconnect();
    try {
      list.forEach(function (n) { if (n.isConnected) { try { walk(n); } catch (e) { /* one node must not stop the rest */ } } });
    } finally {
      obs.observe(document.body, OBSERVE);
    }
  }
  function schedule() {
    if (pending) return;
    pending = true;
    (window.requestAnimationFrame || function (f) { return setTimeout(f, 16); })(frame);
  }
  function scan(root) {
    var r = root || document.body;
    if (!r) return;
    if (obs) { collect(obs.takeRecords()); obs.disconnect(); }
    try { walk(r); } finally { if (obs) obs.observe(document.body, OBSERVE); }
  }
  function start() {
    try {
      if (!document.getElementById('ei-set-style')) {
        var st = document.createElement('style');
        st.id = 'ei-set-style';
        st.textContent = CSS;
        (document.head || document.documentElement).appendChild(st);
      }
      if (!obs && window.MutationObserver) {
        obs = new MutationObserver(function (recs) { collect(recs); schedule(); });
        obs.observe(document.body, OBSERVE);
      }
      scan(document.body);
    } catch (e) { if (window.console) console.error('ei-set', e); }
  }

  // Helpers for pages that draw icons themselves; hidden from key listings.
  try {
    Object.defineProperty(table, 'make', { value: function (emoji) { return icon(String(emoji)); }, enumerable: false, configurable: true });
    Object.defineProperty(table, 'scan', { value: scan, enumerable: false, configurable: true });
  } catch (e) { /* frozen table */ }

  if (document.body) start();
  else document.addEventListener('DOMContentLoaded', start);
})();
