/* Storage guard (all four apps): says when the shared storage is full, keeps failed writes to retry, measures how full it is */
(function () {
  'use strict';

  // One localStorage area holds about this many characters of keys and values in Chromium-family
  // browsers; the browser's own estimate does not count it, so it is measured here.
  var LS_LIMIT = 5 * 1024 * 1024;
  var WARN_AT = 0.8;

  var TX = {
    full: {
      en: 'Not saved: this browser\u2019s storage is full. Save a backup and delete old photos or chats.',
      he: 'לא נשמר: האחסון של הדפדפן הזה מלא. שמרו גיבוי ומחקו תמונות או שיחות ישנות.',
      ru: 'Не сохранено: хранилище этого браузера заполнено. Сохраните резервную копию и удалите старые фото или чаты.',
      ar: 'لم يُحفظ: مساحة التخزين في هذا المتصفح ممتلئة. احفظ نسخة احتياطية واحذف الصور أو المحادثات القديمة.' },
    warn: {
      en: 'This browser\u2019s storage is {p}% full. Save a backup and delete old photos or chats, or new work may not be saved.',
      he: 'האחסון של הדפדפן הזה מלא ב-{p}%. שמרו גיבוי ומחקו תמונות או שיחות ישנות, אחרת עבודה חדשה עלולה לא להישמר.',
      ru: 'Хранилище этого браузера заполнено на {p}%. Сохраните резервную копию и удалите старые фото или чаты, иначе новая работа может не сохраниться.',
      ar: 'مساحة التخزين في هذا المتصفح ممتلئة بنسبة {p}%. احفظ نسخة احتياطية واحذف الصور أو المحادثات القديمة، وإلا فقد لا يُحفظ العمل الجديد.' },
    open: { en: 'Storage and backup', he: 'אחסון וגיבוי', ru: 'Хранилище и копия', ar: 'التخزين والنسخ الاحتياطي' },
    close: { en: 'Close', he: 'סגירה', ru: 'Закрыть', ar: 'إغلاق' }
  };
  var LOCALES = { en: 'en-GB', he: 'he-IL', ru: 'ru-RU', ar: 'ar-u-nu-latn' };

  // Every page keeps <html lang> on its current language.
  function lang() {
    var l = String(document.documentElement.lang || '').toLowerCase().slice(0, 2);
    return TX.full[l] ? l : 'en';
  }
  function text(name, vars) {
    var row = TX[name];
    if (!row) return name;
    return String(row[lang()] || row.en).replace(/\{(\w+)\}/g, function (m, k) { return vars && k in vars ? String(vars[k]) : m; });
  }

  function isFull(e) {
    return !!e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22 || e.code === 1014 ||
      /quota/i.test(String(e.message || '')));
  }

  /* ---------- writes kept for later ---------- */
  var pending = {}, flushing = false, told = false;

  // A write failed: its retry runs after the next write that works. True when the page should say so now
  // (a full storage, not a quiet retry, not already said for this same action).
  function failed(key, retry, err, quiet) {
    if (typeof retry === 'function') pending[key] = retry;
    if (quiet || told || !isFull(err)) return false;
    told = true;
    setTimeout(function () { told = false; }, 0);
    return true;
  }
  function saved(key) {
    delete pending[key];
    persist();
    hideNote();
    flush();
  }
  function flush() {
    if (flushing) return;
    flushing = true;
    try {
      Object.keys(pending).forEach(function (k) {
        var retry = pending[k];
        delete pending[k];
        try { retry(); } catch (e) { /* it registers itself again when it fails */ }
      });
    } finally { flushing = false; }
  }
  function waiting(key) { return Object.prototype.hasOwnProperty.call(pending, key); }

  /* ---------- keeping the storage ---------- */
  var askedPersist = null;
  // Asked once per visit; the browser remembers the answer for the whole folder.
  function persist() {
    if (askedPersist) return askedPersist;
    askedPersist = Promise.resolve().then(function () {
      var st = navigator.storage;
      if (!st || typeof st.persist !== 'function') return false;
      return Promise.resolve(typeof st.persisted === 'function' ? st.persisted() : false)
        .then(function (on) { return on || st.persist(); });
    }).catch(function () { return false; });
    return askedPersist;
  }

  /* ---------- how full ---------- */
  function lsUsed() {
    var n = 0;
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k == null) continue;
        var v = localStorage.getItem(k);
        n += k.length + (v ? v.length : 0);
      }
    } catch (e) { /* unreadable storage counts as empty */ }
    return n;
  }
  // Resolves to { data: {used, limit} in characters, files: {used, quota} in bytes or null, share 0..1 }.
  function measure() {
    var data = { used: lsUsed(), limit: LS_LIMIT };
    return Promise.resolve().then(function () {
      var st = navigator.storage;
      return st && typeof st.estimate === 'function' ? st.estimate() : null;
    }).catch(function () { return null; }).then(function (e) {
      var files = e && +e.quota > 0 ? { used: Math.max(0, +e.usage || 0), quota: +e.quota } : null;
      var share = Math.max(data.used / data.limit, files ? files.used / files.quota : 0);
      return { data: data, files: files, share: Math.min(1, Math.max(0, share)) };
    });
  }
  function percent(share) { return Math.min(100, Math.round(share * 100)); }
  function number(n, digits) {
    try { return new Intl.NumberFormat(LOCALES[lang()], { maximumFractionDigits: digits || 0 }).format(n); } catch (e) { return String(n); }
  }

  /* ---------- on screen ---------- */
  var CSS = [
    '.hbs-warn{display:flex;flex-wrap:wrap;align-items:center;gap:8px 12px;padding:9px 14px;background:#fff1c2;color:#3b2c00;',
    'border-bottom:2px solid #b8860b;font:14px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;text-align:start}',
    '.hbs-warn[hidden],.hbs-note[hidden]{display:none}',
    '.hbs-warn p,.hbs-note p{flex:1 1 240px;margin:0}',
    '.hbs-b{min-height:36px;padding:4px 12px;border-radius:9px;border:1px solid currentColor;background:transparent;color:inherit;font:inherit;font-weight:600;cursor:pointer}',
    '.hbs-b:focus-visible{outline:2px solid currentColor;outline-offset:2px}',
    '.hbs-x{min-width:36px;padding:4px 8px}',
    '.hbs-note{position:fixed;z-index:2147482000;left:12px;right:12px;bottom:var(--hbs-note-bottom,12px);max-width:560px;margin:0 auto;display:flex;align-items:center;gap:10px;',
    'padding:10px 12px;border-radius:12px;background:#8c1c13;color:#fff;box-shadow:0 8px 28px rgba(0,0,0,.35);',
    'font:15px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;text-align:start}'
  ].join('');
  function style() {
    if (document.getElementById('hbs-style')) return;
    var st = document.createElement('style');
    st.id = 'hbs-style';
    st.textContent = CSS;
    (document.head || document.documentElement).appendChild(st);
  }
  function el(tag, cls, txt) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (txt != null) e.textContent = txt;
    return e;
  }
  function button(txt, cls, onClick) {
    var b = el('button', 'hbs-b' + (cls ? ' ' + cls : ''), txt);
    b.type = 'button';
    b.addEventListener('click', function (ev) { ev.preventDefault(); try { onClick(); } catch (e) { /* nothing more to do */ } });
    return b;
  }
  // Translation layers and the icon set leave these lines alone: they are written in the page language already.
  function quiet(e) {
    e.setAttribute('data-notr', '');
    e.setAttribute('data-noi18n', '');
    e.setAttribute('data-noar', '');
    e.setAttribute('data-no-icon', '');
    e.setAttribute('translate', 'no');
    e.dir = lang() === 'he' || lang() === 'ar' ? 'rtl' : 'ltr';
    e.lang = lang();
  }
  function panel() { return window.HBA && typeof window.HBA.open === 'function' ? window.HBA : null; }

  // The warning sits on the page's first screen: in the element marked data-hb-warn, or at the top of the page.
  var warnBox = null, warnShare = 0, warnClosed = false;
  function framed() { try { return window.top !== window; } catch (e) { return true; } }
  function drawWarn() {
    if (!warnBox) return;
    warnBox.textContent = '';
    quiet(warnBox);
    warnBox.appendChild(el('p', null, '⚠️ ' + text('warn', { p: number(percent(warnShare)) })));
    if (panel()) warnBox.appendChild(button(text('open'), 'hbs-open', function () { panel().open(); }));
    var x = button('✕', 'hbs-x', function () { warnClosed = true; warnBox.hidden = true; });
    x.setAttribute('aria-label', text('close'));
    x.title = text('close');
    warnBox.appendChild(x);
  }
  function showWarn(share) {
    warnShare = share;
    if (!warnBox) {
      style();
      warnBox = el('div', 'hbs-warn');
      warnBox.id = 'hbs-warn';
      warnBox.setAttribute('role', 'status');
      var mount = document.querySelector('[data-hb-warn]'), verse = document.getElementById('hb-verse');
      if (mount) mount.insertBefore(warnBox, mount.firstChild);
      else if (verse && verse.parentNode === document.body) document.body.insertBefore(warnBox, verse.nextSibling);
      else document.body.insertBefore(warnBox, document.body.firstChild);
    }
    drawWarn();
    warnBox.hidden = warnClosed;
  }
  // Framed pages leave it to the page around them.
  function check() {
    if (framed()) return Promise.resolve(null);
    return measure().then(function (m) {
      if (m.share > WARN_AT) showWarn(m.share);
      else if (warnBox) warnBox.hidden = true;
      return m;
    });
  }

  // A page that has no message line of its own shows save failures here, until a save works again.
  var noteBox = null;
  function say(txt) {
    style();
    if (!noteBox) {
      noteBox = el('div', 'hbs-note');
      noteBox.id = 'hbs-note';
      noteBox.setAttribute('role', 'alert');
      document.body.appendChild(noteBox);
    }
    noteBox.textContent = '';
    quiet(noteBox);
    noteBox.appendChild(el('p', null, txt));
    var x = button('✕', 'hbs-x', hideNote);
    x.setAttribute('aria-label', text('close'));
    x.title = text('close');
    noteBox.appendChild(x);
    noteBox.hidden = false;
  }
  function hideNote() { if (noteBox) noteBox.hidden = true; }

  window.HBS = {
    text: text, isFull: isFull, failed: failed, saved: saved, flush: flush, waiting: waiting,
    persist: persist, measure: measure, percent: percent, number: number, check: check, say: say,
    LS_LIMIT: LS_LIMIT, WARN_AT: WARN_AT
  };

  function start() {
    try {
      new MutationObserver(function () { if (warnBox && !warnBox.hidden) drawWarn(); })
        .observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
      // Reading every stored value takes a few milliseconds: after the first screen, not before it.
      var later = window.requestIdleCallback ? function (f) { window.requestIdleCallback(f, { timeout: 3000 }); } : function (f) { setTimeout(f, 200); };
      later(function () { check().catch(function () { /* no warning */ }); });
    } catch (e) { if (window.console) console.error('hb-storage', e); }
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start); else start();
})();
