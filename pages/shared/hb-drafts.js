/* Drafts: a field being filled in keeps its text, its caret and its focus while the screen is redrawn under it */
(function () {
  'use strict';

  var FIELDS = 'input,textarea,select';
  // What the page itself last put in each field; a field that differs from it holds the user's draft.
  var shown = new WeakMap();

  function checkable(el) { return el.tagName === 'INPUT' && (el.type === 'checkbox' || el.type === 'radio'); }
  function skip(el) { return el.tagName === 'INPUT' && /^(button|submit|reset|file|hidden|image)$/.test(el.type); }
  function valueOf(el) { return checkable(el) ? (el.checked ? '1' : '0') : String(el.value); }
  function defaultOf(el) {
    if (checkable(el)) return el.defaultChecked ? '1' : '0';
    if (el.tagName === 'SELECT') {
      for (var i = 0; i < el.options.length; i++) if (el.options[i].defaultSelected) return el.options[i].value;
      return el.options.length ? el.options[0].value : '';
    }
    return String(el.defaultValue);
  }
  function setValue(el, v) { if (checkable(el)) el.checked = v === '1'; else el.value = v; }
  function fields(root) {
    var list = (root || document).querySelectorAll(FIELDS), out = [];
    for (var i = 0; i < list.length; i++) if (!skip(list[i])) out.push(list[i]);
    return out;
  }

  // After the page has drawn: what each field shows now is the page's, not a draft.
  function seen(root) {
    var f = fields(root);
    for (var i = 0; i < f.length; i++) shown.set(f[i], valueOf(f[i]));
  }
  function isDraft(el) {
    var v = valueOf(el);
    return shown.has(el) ? shown.get(el) !== v : defaultOf(el) !== v;
  }

  // Runs a redraw of `root`; each field the user changed gets its text back, in the same element or in the one
  // drawn in its place (same id), and the focused field keeps its focus and caret.
  function keep(root, redraw) {
    root = root || document;
    var drafts = [], f = fields(root), a = document.activeElement, focus = null;
    for (var i = 0; i < f.length; i++) if (isDraft(f[i])) drafts.push({ el: f[i], id: f[i].id, value: valueOf(f[i]) });
    if (a && a !== document.body && root.contains(a) && a.matches && a.matches(FIELDS)) {
      focus = { el: a, id: a.id, from: null, to: null };
      try { focus.from = a.selectionStart; focus.to = a.selectionEnd; } catch (e) { /* no caret in this field */ }
    }
    redraw();
    var kept = [];
    drafts.forEach(function (d) {
      var el = d.el.isConnected ? d.el : (d.id ? document.getElementById(d.id) : null);
      if (!el) return;
      kept.push(el);
      if (valueOf(el) === d.value) return;
      var drawn = valueOf(el);
      setValue(el, d.value);
      shown.set(el, drawn);
    });
    f = fields(root);
    for (var j = 0; j < f.length; j++) if (kept.indexOf(f[j]) < 0) shown.set(f[j], valueOf(f[j]));
    if (focus) {
      var el = focus.el.isConnected ? focus.el : (focus.id ? document.getElementById(focus.id) : null);
      if (el && el !== document.activeElement) {
        try { el.focus({ preventScroll: true }); } catch (e) { /* not focusable now */ }
        try { if (focus.from != null) el.setSelectionRange(focus.from, focus.to); } catch (e) { /* no caret here */ }
      }
    }
  }

  window.HBD = { seen: seen, keep: keep };
})();
