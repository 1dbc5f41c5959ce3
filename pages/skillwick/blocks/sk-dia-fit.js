// sk-dia-fit: translates the English labels of lesson diagrams and keeps every label inside its drawing
var skFitSvg = (function () {
  var PAD = 3, MIN = 0.55, RTL_CHARS = /[\u0590-\u08ff]/;
  function table() {
    var t = (typeof SK_DIA_TR === 'object' && SK_DIA_TR) ? SK_DIA_TR[lang] : null;
    return (t && typeof t === 'object') ? t : null;
  }
  function svgsUnder(root) {
    var found = [], seen = [];
    var list = root.querySelectorAll('.adia svg[viewBox], svg.tdsvg[viewBox]');
    for (var i = 0; i < list.length; i++) if (seen.indexOf(list[i]) < 0) { seen.push(list[i]); found.push(list[i]); }
    return found;
  }
  function viewBox(svg) {
    var v = (svg.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
    return v.length === 4 && v.every(isFinite) ? { x: v[0], y: v[1], w: v[2], h: v[3] } : null;
  }
  // the English source is remembered on first sight, so any language is translated from English
  function translate(t, tr) {
    if (t.childElementCount) return;
    var src = t.getAttribute('data-en');
    if (src === null) {
      src = (t.textContent || '').trim();
      t.setAttribute('data-en', src);
      t.setAttribute('data-x0', t.getAttribute('x') || '');
      t.setAttribute('data-y0', t.getAttribute('y') || '');
    }
    var want = (tr && Object.prototype.hasOwnProperty.call(tr, src) && typeof tr[src] === 'string') ? tr[src] : src;
    // a right-to-left label reads in its own order inside the left-to-right drawing
    if (want !== src && RTL_CHARS.test(want)) want = '\u2067' + want + '\u2069';
    if (t.textContent !== want) {
      t.textContent = want;
      // a new text is fitted afresh from where it was drawn
      t.style.fontSize = '';
      if (t.getAttribute('data-x0')) t.setAttribute('x', t.getAttribute('data-x0'));
      if (t.getAttribute('data-y0')) t.setAttribute('y', t.getAttribute('data-y0'));
    }
  }
  function num(v, dflt) { var x = parseFloat(v); return isFinite(x) ? x : dflt; }
  // one reading per label, taken for all labels before anything is changed, so the page lays out once
  function measure(t) {
    var b;
    try { b = t.getBBox(); } catch (e) { return null; }
    if (!b || !(b.width > 0)) return null;
    var cs = getComputedStyle(t);
    return { b: b, size: num(cs.fontSize, 12), anchor: t.getAttribute('text-anchor') || cs.textAnchor || 'start' };
  }
  function fit(t, m, vb) {
    var b = m.b, left = vb.x + PAD, right = vb.x + vb.w - PAD;
    if (!t.getAttribute('transform')) {
      var y = num(t.getAttribute('y'), 0);
      if (b.y < vb.y + 1) { y += vb.y + 1 - b.y; t.setAttribute('y', String(Math.round(y * 100) / 100)); }
      else if (b.y + b.height > vb.y + vb.h - 1) { y -= b.y + b.height - (vb.y + vb.h - 1); t.setAttribute('y', String(Math.round(y * 100) / 100)); }
    }
    // a label drawn inside a box keeps to the box's width as well
    var box = num(t.getAttribute('data-room'), 0);
    var inBand = b.x >= left - 0.5 && b.x + b.width <= right + 0.5;
    if (inBand && !box) return;
    // the label's natural width: as drawn, not as an earlier pass shrank it
    var base = num(t.getAttribute('data-fs0'), 0);
    if (!base) { base = m.size; t.setAttribute('data-fs0', String(base)); }
    var width = b.width * base / m.size, room = Infinity, anchor = m.anchor;
    if (!inBand) {
      var x = t.hasAttribute('x') ? num(t.getAttribute('x'), b.x) : b.x;
      if (anchor === 'middle') room = 2 * Math.min(x - left, right - x);
      else if (anchor === 'end') room = x - left;
      else room = right - x;
      if (room < 20) {
        var half = width / 2, c = Math.min(Math.max(x, left + half), right - half);
        if (left + half > right - half) c = (left + right) / 2;
        if (anchor === 'middle') x = c;
        else if (anchor === 'end') x = Math.min(c + half, right);
        else x = Math.max(c - half, left);
        t.setAttribute('x', String(Math.round(x * 100) / 100));
        room = anchor === 'middle' ? 2 * Math.min(c - left, right - c) : right - left;
      }
    }
    if (box) room = Math.min(room, box);
    var k = Math.min(1, Math.max(MIN, room / width));
    t.style.fontSize = k < 1 ? (Math.round(base * k * 100) / 100) + 'px' : '';
  }
  function pass(root) {
    pass.count++;
    var tr = table(), svgs = svgsUnder(root || document), work = [], i, j;
    for (i = 0; i < svgs.length; i++) {
      var vb = viewBox(svgs[i]);
      if (!vb) continue;
      var ts = svgs[i].getElementsByTagName('text');
      for (j = 0; j < ts.length; j++) { try { translate(ts[j], tr); work.push([ts[j], vb]); } catch (e) {} }
    }
    var seen = work.map(function (w) { try { return measure(w[0]); } catch (e) { return null; } });
    for (i = 0; i < work.length; i++) { if (seen[i]) try { fit(work[i][0], seen[i], work[i][1]); } catch (e) {} }
  }
  pass.count = 0;
  function skFit(root) { try { pass(root); } catch (e) {} }
  // every document change asks for one pass in the next frame; a burst folds into that one pass
  var queued = false;
  function schedule() {
    if (queued) return;
    queued = true;
    requestAnimationFrame(function () { queued = false; skFit(document); });
  }
  try {
    new MutationObserver(function (list) {
      for (var i = 0; i < list.length; i++) if (list[i].type === 'childList') { schedule(); return; }
    }).observe(document.documentElement, { childList: true, subtree: true });
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', schedule); else schedule();
  } catch (e) {}
  skFit.passes = function () { return pass.count; };
  return skFit;
})();
