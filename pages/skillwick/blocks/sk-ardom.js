// sk-ardom: translates English text left on screen into Arabic while the page is in Arabic
var ARDOM = (function () {
  var SKIP = { SCRIPT: 1, STYLE: 1, TEXTAREA: 1, INPUT: 1, SELECT: 1, CODE: 1, PRE: 1, SVG: 1 };
  var ATTRS = ['placeholder', 'title', 'aria-label'];
  var busy = false;
  function on() { return document.documentElement.getAttribute('lang') === 'ar'; }
  function dict() { return (typeof ARC === 'object' && ARC) ? ARC : null; }
  function has(d, k) { return Object.prototype.hasOwnProperty.call(d, k) && typeof d[k] === 'string'; }
  function tr(s) {
    var d = dict();
    if (!d || typeof s !== 'string') return null;
    var tt = s.trim();
    if (!tt || !/[A-Za-z]/.test(tt)) return null;
    var out = null;
    if (has(d, tt)) out = d[tt];
    else {
      var m = /^(\d+)\s+([\s\S]+)$/.exec(tt);
      if (m && has(d, m[2])) out = m[1] + ' ' + d[m[2]];
    }
    if (out === null) return null;
    var i = s.indexOf(tt);
    return s.slice(0, i) + out + s.slice(i + tt.length);
  }
  function skipped(el) {
    for (var e = el; e && e.nodeType === 1; e = e.parentNode) {
      if (SKIP[e.nodeName.toUpperCase()] || e.hasAttribute('data-noar') || (e.classList && e.classList.contains('phl'))) return true;
    }
    return false;
  }
  function doText(n) {
    if (!n.parentNode || skipped(n.parentNode)) return;
    var r = tr(n.nodeValue);
    if (r !== null && r !== n.nodeValue) n.nodeValue = r;
  }
  function doEl(el) {
    if (skipped(el)) return;
    for (var i = 0; i < ATTRS.length; i++) {
      var v = el.getAttribute(ATTRS[i]);
      if (v === null) continue;
      var r = tr(v);
      if (r !== null && r !== v) el.setAttribute(ATTRS[i], r);
    }
  }
  function walk(root) {
    if (!on() || !root) return;
    busy = true;
    try {
      if (root.nodeType === 3) { doText(root); return; }
      if (root.nodeType !== 1 && root.nodeType !== 9 && root.nodeType !== 11) return;
      if (root.nodeType === 1) { if (skipped(root)) return; doEl(root); }
      var w = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, null);
      var n;
      while ((n = w.nextNode())) { if (n.nodeType === 3) doText(n); else doEl(n); }
    } catch (e) {} finally { busy = false; }
  }
  try {
    new MutationObserver(function (list) {
      if (busy || !on()) return;
      for (var i = 0; i < list.length; i++) {
        var mu = list[i];
        if (mu.type === 'characterData') walk(mu.target);
        else for (var j = 0; j < mu.addedNodes.length; j++) walk(mu.addedNodes[j]);
      }
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
    new MutationObserver(function () { walk(document.body); })
      .observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
    walk(document.body);
  } catch (e) {}
  return { walk: walk };
})();
