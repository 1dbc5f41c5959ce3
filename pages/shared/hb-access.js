/* Easy view + family backup + file store (same in all 3 apps) */
(function () {
  'use strict';

  var PREFIXES = ['tl:', 'coinwell:', 'skillwick:', 'helperbot:', 'hbacc'];
  var APPS = [['toolden', 'Toolden', 'tl:'], ['coinwell', 'Coinwell', 'coinwell:'], ['skillwick', 'Skillwick', 'skillwick:']];
  var KEY = 'hbacc';
  var DEFAULTS = { size: 100, easy: false, light: false };
  var FONTS = 'https://fonts.googleapis.com/css2?family=Lexend:wght@400;600;700&family=Rubik:wght@400;600;700&display=swap';

  // Hebrew and Russian are complete here; Arabic only where the wording must not depend
  // on the page's dictionary (dialogs and restore results). The rest comes from ARC.
  var TX = {
    'Easy view': { he: 'תצוגה נוחה', ru: 'Удобный вид', ar: 'عرض مريح' },
    'Text size': { he: 'גודל טקסט', ru: 'Размер текста' },
    'Easy-read letters': { he: 'אותיות קלות לקריאה', ru: 'Буквы для лёгкого чтения' },
    'Clearer letters and more space between them. Good for dyslexia.': {
      he: 'אותיות ברורות יותר ויותר רווח ביניהן. מתאים לדיסלקציה.',
      ru: 'Более чёткие буквы и больше места между ними. Хорошо при дислексии.' },
    'Off': { he: 'כבוי', ru: 'Выкл.' },
    'On': { he: 'פועל', ru: 'Вкл.' },
    'Colours': { he: 'צבעים', ru: 'Цвета' },
    'Dark': { he: 'כהה', ru: 'Тёмные' },
    'Light': { he: 'בהיר', ru: 'Светлые' },
    'Backup all apps in one file': { he: 'גיבוי כל האפליקציות בקובץ אחד', ru: 'Резервная копия всех приложений в одном файле' },
    'Saves Toolden, Coinwell and Skillwick data that is on this device, with photos.': {
      he: 'שומר את הנתונים של Toolden,‏ Coinwell ו-Skillwick שנמצאים במכשיר הזה, כולל תמונות.',
      ru: 'Сохраняет данные Toolden, Coinwell и Skillwick, которые есть на этом устройстве, вместе с фото.' },
    'An app with “—” has no data here yet, or was opened from a different place. Open it once from the same place, then save again.': {
      he: 'לאפליקציה עם “—” עוד אין כאן נתונים, או שהיא נפתחה ממקום אחר. פתחו אותה פעם אחת מאותו מקום, ואז שמרו שוב.',
      ru: 'У приложения с «—» здесь ещё нет данных, или оно было открыто из другого места. Откройте его один раз из того же места и сохраните снова.' },
    'Save backup': { he: 'שמירת גיבוי', ru: 'Сохранить копию' },
    'Restore': { he: 'שחזור', ru: 'Восстановить' },
    'Move to another phone or computer': { he: 'העברה לטלפון או למחשב אחר', ru: 'Перенос на другой телефон или компьютер' },
    'Show a moving code here and scan it with the camera on the other device. No file needed.': {
      he: 'מציגים כאן קוד נע וסורקים אותו במצלמה של המכשיר השני. לא צריך קובץ.',
      ru: 'Покажите здесь движущийся код и отсканируйте его камерой другого устройства. Файл не нужен.' },
    'Send': { he: 'שליחה', ru: 'Отправить' },
    'Receive with camera': { he: 'קבלה במצלמה', ru: 'Принять камерой' },
    'Close': { he: 'סגירה', ru: 'Закрыть' },
    'Backup saved.': { he: 'הגיבוי נשמר.', ru: 'Копия сохранена.', ar: 'تم حفظ النسخة الاحتياطية.' },
    '{n} photos included.': { he: 'נכללו {n} תמונות.', ru: 'Фото в копии: {n}.', ar: 'تم تضمين {n} صورة.' },
    'Restore this backup? It replaces the data on this device.': {
      he: 'לשחזר את הגיבוי הזה? הוא מחליף את הנתונים במכשיר הזה.',
      ru: 'Восстановить эту копию? Она заменит данные на этом устройстве.',
      ar: 'هل تريد استعادة هذه النسخة الاحتياطية؟ ستحل محل البيانات الموجودة على هذا الجهاز.' },
    'This is not a Tovrin Apps backup file.': {
      he: 'זה לא קובץ גיבוי של Tovrin Apps.',
      ru: 'Это не файл резервной копии Tovrin Apps.',
      ar: 'هذا ليس ملف نسخة احتياطية من Tovrin Apps.' },
    'Restored. Reloading…': { he: 'שוחזר. טוען מחדש…', ru: 'Восстановлено. Перезагрузка…', ar: 'تمت الاستعادة. جارٍ إعادة التحميل…' },
    'Not enough space on this device to restore. Nothing was changed.': {
      he: 'אין מספיק מקום במכשיר הזה לשחזור. שום דבר לא שונה.',
      ru: 'На этом устройстве не хватает места для восстановления. Ничего не изменено.',
      ar: 'لا توجد مساحة كافية على هذا الجهاز للاستعادة. لم يتغير شيء.' },
    'Error:': { he: 'שגיאה:', ru: 'Ошибка:', ar: 'خطأ:' },
    'Storage used: {p}%': { he: 'נפח האחסון שבשימוש: {p}%', ru: 'Хранилище занято на {p}%', ar: 'المستخدم من مساحة التخزين: {p}%' },
    'App data: {a} of {b} MB': { he: 'נתוני האפליקציות: {a} מתוך \u2066{b} MB\u2069', ru: 'Данные приложений: {a} из {b} МБ', ar: 'بيانات التطبيقات: {a} من {b} ميغابايت' },
    'Photos and files: {c} MB': { he: 'תמונות וקבצים: \u2066{c} MB\u2069', ru: 'Фото и файлы: {c} МБ', ar: 'الصور والملفات: {c} ميغابايت' },
    'Last backup: {d}': { he: 'גיבוי אחרון: {d}', ru: 'Последняя копия: {d}', ar: 'آخر نسخة احتياطية: {d}' },
    'Last backup: not yet': { he: 'גיבוי אחרון: עדיין לא נשמר', ru: 'Последняя копия: ещё не сохранялась', ar: 'آخر نسخة احتياطية: لم تُحفظ بعد' }
  };
  var LOCALES = { en: 'en-GB', he: 'he-IL', ru: 'ru-RU', ar: 'ar-u-nu-latn' };

  function own(o, k) { return !!o && Object.prototype.hasOwnProperty.call(o, k); }
  // Keys that could reach an object's prototype when copied.
  function bad(k) { return k === '__proto__' || k === 'constructor' || k === 'prototype'; }
  function isObj(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }

  // The page may define its descriptor after this block, so it is looked up on every use.
  function app() {
    try { if (typeof HBAPP !== 'undefined' && HBAPP) return HBAPP; } catch (e) { /* not yet defined */ }
    return {};
  }
  function ask(fn) { try { return typeof fn === 'function' && !!fn(); } catch (e) { return false; } }
  function lang() {
    var a = app();
    return ask(a.he) ? 'he' : ask(a.ru) ? 'ru' : ask(a.ar) ? 'ar' : 'en';
  }
  function arc() {
    try { if (typeof ARC !== 'undefined' && ARC) return ARC; } catch (e) { /* absent */ }
    return null;
  }
  function T(en) {
    var l = lang(), row = own(TX, en) ? TX[en] : null;
    if (l === 'en') return en;
    if (row && typeof row[l] === 'string') return row[l];
    if (l === 'ar') { var d = arc(); if (own(d, en) && typeof d[en] === 'string' && d[en]) return d[en]; }
    return en;
  }

  function allowed(k) {
    for (var i = 0; i < PREFIXES.length; i++) if (k.indexOf(PREFIXES[i]) === 0) return true;
    return false;
  }
  function lsKeys() {
    var out = [];
    try { for (var i = 0; i < localStorage.length; i++) { var k = localStorage.key(i); if (k != null) out.push(k); } } catch (e) { /* no storage */ }
    return out;
  }
  function safeParse(text) {
    return JSON.parse(text, function (k, v) { return bad(k) ? undefined : v; });
  }

  /* ---------- file store ---------- */
  var dbp = null;
  function db() {
    if (dbp) return dbp;
    dbp = new Promise(function (res, rej) {
      if (!window.indexedDB) { rej(new Error('no IndexedDB')); return; }
      var r = indexedDB.open('tovrin-files', 1);
      r.onupgradeneeded = function () { if (!r.result.objectStoreNames.contains('files')) r.result.createObjectStore('files'); };
      r.onsuccess = function () {
        var d = r.result;
        d.onversionchange = function () { d.close(); dbp = null; };
        res(d);
      };
      r.onerror = function () { rej(r.error || new Error('IndexedDB open failed')); };
      r.onblocked = function () { rej(new Error('IndexedDB blocked')); };
    });
    dbp.catch(function () { dbp = null; });
    return dbp;
  }
  function tx(mode, work) {
    return db().then(function (d) {
      return new Promise(function (res, rej) {
        var t = d.transaction('files', mode), out;
        work(t.objectStore('files'), function (v) { out = v; });
        t.oncomplete = function () { res(out); };
        t.onerror = function () { rej(t.error || new Error('IndexedDB failed')); };
        t.onabort = function () { rej(t.error || new Error('IndexedDB aborted')); };
      });
    });
  }
  function req(r, set) { r.onsuccess = function () { set(r.result); }; }

  var HBF = {
    put: function (key, value) { return tx('readwrite', function (s, set) { s.put(value, key); set(key); }); },
    get: function (key) { return tx('readonly', function (s, set) { req(s.get(key), set); }); },
    del: function (key) { return tx('readwrite', function (s) { s.delete(key); }); },
    keys: function () {
      return tx('readonly', function (s, set) {
        if (s.getAllKeys) { req(s.getAllKeys(), set); return; }
        var ks = []; set(ks);
        var c = s.openCursor();
        c.onsuccess = function () { var cur = c.result; if (cur) { ks.push(cur.key); cur.continue(); } };
      });
    },
    all: function () {
      return HBF.keys().then(function (ks) {
        var out = {}, i = 0;
        function next() {
          if (i >= ks.length) return out;
          var k = ks[i++];
          return HBF.get(k).then(function (v) { if (v !== undefined) out[k] = v; return next(); });
        }
        return next();
      });
    },
    shrink: function (file, largest, quality) {
      largest = largest > 0 ? largest : 1280;
      quality = quality > 0 && quality <= 1 ? quality : 0.72;
      return new Promise(function (res, rej) {
        var fail = function () { rej(new Error('bad image')); };
        var fr;
        try { fr = new FileReader(); } catch (e) { fail(); return; }
        fr.onerror = fail;
        fr.onload = function () {
          var img = new Image();
          img.onerror = fail;
          img.onload = function () {
            try {
              var w = img.naturalWidth, h = img.naturalHeight;
              if (!w || !h) { fail(); return; }
              var k = Math.min(1, largest / Math.max(w, h));
              var cw = Math.max(1, Math.round(w * k)), ch = Math.max(1, Math.round(h * k));
              var c = document.createElement('canvas');
              c.width = cw; c.height = ch;
              var g = c.getContext('2d');
              g.fillStyle = '#fff'; g.fillRect(0, 0, cw, ch);
              g.drawImage(img, 0, 0, cw, ch);
              res(c.toDataURL('image/jpeg', quality));
            } catch (e) { fail(); }
          };
          img.src = fr.result;
        };
        try { fr.readAsDataURL(file); } catch (e) { fail(); }
      });
    }
  };

  /* ---------- settings ---------- */
  function readStored() {
    var out = {};
    try {
      var v = safeParse(localStorage.getItem(KEY));
      if (isObj(v)) for (var k in v) if (own(v, k) && !bad(k)) out[k] = v[k];
    } catch (e) { /* malformed or missing: defaults */ }
    return out;
  }
  function merged() {
    var s = { size: DEFAULTS.size, easy: DEFAULTS.easy, light: DEFAULTS.light }, st = readStored();
    for (var k in st) if (own(st, k)) s[k] = st[k];
    return s;
  }
  var S = merged();

  // Re-read before writing so fields another page wrote meanwhile (Toolden's size) survive.
  function set(patch) {
    var s = merged();
    for (var k in patch) if (own(patch, k) && !bad(k)) s[k] = patch[k];
    S = s;
    try { localStorage.setItem(KEY, JSON.stringify(s)); } catch (e) { /* ignored: settings still apply for this visit */ }
    apply();
    if (isOpen()) render();
  }
  function sizeOf(v) {
    if (typeof v !== 'number' || !isFinite(v)) return 100;
    return Math.min(140, Math.max(100, v));
  }
  function addFonts() {
    if (document.getElementById('hb-fonts')) return;
    var l = document.createElement('link');
    l.id = 'hb-fonts'; l.rel = 'stylesheet'; l.href = FONTS;
    (document.head || document.documentElement).appendChild(l);
  }
  function apply() {
    try {
      var root = document.documentElement, a = app();
      root.classList.toggle('hb-easy', !!S.easy);
      root.classList.toggle('hb-light', !!S.light);
      if (typeof a.light === 'function') { try { a.light(!!S.light); } catch (e) { /* page's own colours */ } }
      var sz = sizeOf(S.size), b = document.body;
      if (typeof a.size === 'function') {
        try { a.size(sz); } catch (e) { /* page sizes itself */ }
        if (b) b.style.zoom = '';
      } else if (b) {
        b.style.zoom = sz === 100 ? '' : String(sz / 100);
      }
      if (S.easy) addFonts();
    } catch (e) { if (window.console) console.error('hb-access apply', e); }
  }

  /* ---------- panel ---------- */
  var CSS = [
    '.hba-back{position:fixed;inset:0;z-index:2147483000;background:rgba(3,10,18,.62);display:flex;align-items:center;justify-content:center;padding:16px;box-sizing:border-box}',
    '.hba-back[hidden]{display:none}',
    '.hba-dlg{box-sizing:border-box;width:100%;max-width:440px;max-height:calc(100vh - 32px);overflow:auto;padding:18px 18px 14px;border-radius:16px;',
    'background:var(--navy-800,#10263a);color:var(--accent-text,#e6eff6);border:1px solid var(--line,#2c5270);box-shadow:0 18px 48px rgba(0,0,0,.45);',
    'font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;text-align:start}',
    '.hba-dlg:focus{outline:none}',
    '.hba-h{display:flex;align-items:center;gap:10px;margin:0 0 10px;font-size:20px;font-weight:700}',
    '.hba-aa{display:inline-flex;align-items:center;justify-content:center;width:36px;height:36px;border-radius:10px;background:var(--gold,#c9a227);color:#1a1405;font-weight:800;font-size:17px}',
    '.hba-sec{border-top:1px solid var(--line,#2c5270);padding:12px 0}',
    '.hba-t{font-weight:700;margin:0 0 6px}',
    '.hba-d{margin:0 0 8px;font-size:13.5px;color:var(--accent-text-2,#9db8cc)}',
    '.hba-row{display:flex;flex-wrap:wrap;gap:8px;align-items:center}',
    '.hba-b{min-height:44px;min-width:48px;padding:6px 14px;border-radius:10px;border:1px solid var(--line,#2c5270);background:var(--navy-700,#16324a);color:inherit;font:inherit;cursor:pointer}',
    '.hba-b:hover{background:var(--navy-600,#1e3f5c)}',
    '.hba-b:focus-visible{outline:2px solid var(--gold,#c9a227);outline-offset:2px}',
    '.hba-b[aria-pressed="true"]{background:var(--accent-text,#e6eff6);color:var(--navy-800,#10263a);border-color:var(--accent-text,#e6eff6);font-weight:700}',
    '.hba-chip{padding:3px 10px;border-radius:999px;border:1px solid var(--line,#2c5270);font-size:13.5px}',
    '.hba-chip.hba-has{border-color:var(--ok,#3fb37f)}',
    '.hba-msg{min-height:1.4em;margin:4px 0 10px;font-weight:600}',
    '.hba-msg.hba-ok{color:var(--ok,#3fb37f)}.hba-msg.hba-bad{color:var(--bad,#e5554f)}',
    '.hba-close{width:100%}',
    '.hba-gauge{margin:0 0 10px}',
    '.hba-bar{height:10px;border-radius:6px;background:var(--navy-600,#1e3f5c);overflow:hidden;margin:2px 0 6px}',
    '.hba-bar i{display:block;height:100%;background:var(--ok,#3fb37f)}',
    '.hba-bar.hba-high i{background:var(--bad,#e5554f)}',
    '.hba-gauge .hba-d{margin:0 0 2px}'
  ].join('');

  var back = null, dlg = null, body = null, fileIn = null;
  var msg = { text: '', ok: true };
  var figures = null;

  function isOpen() { return !!back && !back.hidden; }
  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text != null) e.textContent = text;
    return e;
  }
  function button(text, onClick, pressed) {
    var b = el('button', 'hba-b', text);
    b.type = 'button';
    if (pressed != null) b.setAttribute('aria-pressed', pressed ? 'true' : 'false');
    b.addEventListener('click', function (ev) {
      ev.preventDefault();
      try { onClick(); } catch (e) { say(T('Error:') + ' ' + (e && e.message || e), false); }
    });
    return b;
  }
  function section(title, desc) {
    var s = el('div', 'hba-sec');
    s.appendChild(el('div', 'hba-t', title));
    if (desc) s.appendChild(el('p', 'hba-d', desc));
    return s;
  }
  function row() { return el('div', 'hba-row'); }

  function build() {
    if (!document.getElementById('hb-access-style')) {
      var st = document.createElement('style');
      st.id = 'hb-access-style';
      st.textContent = CSS;
      (document.head || document.documentElement).appendChild(st);
    }
    back = el('div', 'hba-back');
    back.hidden = true;
    dlg = el('div', 'hba-dlg');
    dlg.setAttribute('role', 'dialog');
    dlg.setAttribute('aria-modal', 'true');
    dlg.setAttribute('aria-labelledby', 'hba-title');
    dlg.tabIndex = -1;
    body = el('div');
    dlg.appendChild(body);
    back.appendChild(dlg);
    back.addEventListener('click', function (ev) { if (ev.target === back) close(); });
    fileIn = el('input');
    fileIn.type = 'file';
    fileIn.accept = '.json,application/json';
    fileIn.hidden = true;
    fileIn.addEventListener('change', function () {
      var f = fileIn.files && fileIn.files[0];
      fileIn.value = '';
      if (f) restore(f);
    });
    back.appendChild(fileIn);
    document.body.appendChild(back);
    document.addEventListener('keydown', function (ev) {
      if (isOpen() && (ev.key === 'Escape' || ev.key === 'Esc')) { ev.preventDefault(); close(); }
    }, true);
  }

  function qrMove() {
    var w = window;
    if (w.HBQ && typeof w.HBQ.send === 'function') return { send: function () { w.HBQ.send(); }, recv: function () { w.HBQ.recv(); } };
    if (w.HBQR && typeof w.HBQR.send === 'function') return { send: function () { w.HBQR.send(); }, recv: function () { (w.HBQR.receive || w.HBQR.recv).call(w.HBQR); } };
    return null;
  }
  function present() {
    var has = {}, ks = lsKeys();
    APPS.forEach(function (a) {
      has[a[0]] = ks.some(function (k) { return k.indexOf(a[2]) === 0; });
    });
    return has;
  }

  function guard() { return typeof window.HBS === 'object' && window.HBS ? window.HBS : null; }
  function when(iso) {
    var d = new Date(iso);
    if (!isFinite(d.getTime())) return null;
    try { return d.toLocaleString(LOCALES[lang()], { day: 'numeric', month: 'long', year: 'numeric', hour: '2-digit', minute: '2-digit' }); } catch (e) { return iso; }
  }
  function fill(t, vars) { return t.replace(/\{(\w+)\}/g, function (m, k) { return k in vars ? vars[k] : m; }); }
  // How full the shared storage is, and when the family backup was last saved.
  function gauge() {
    var g = el('div', 'hba-gauge'), hs = guard();
    if (hs && figures) {
      var p = hs.percent(figures.share), bar = el('div', 'hba-bar' + (figures.share > hs.WARN_AT ? ' hba-high' : ''));
      bar.setAttribute('role', 'img');
      var fillBar = el('i');
      fillBar.style.width = p + '%';
      bar.appendChild(fillBar);
      var used = el('p', 'hba-d hba-used', fill(T('Storage used: {p}%'), { p: hs.number(p) }));
      bar.setAttribute('aria-label', used.textContent);
      g.appendChild(used);
      g.appendChild(bar);
      var mb = function (n) { return hs.number(n / 1048576, 1); };
      var parts = [fill(T('App data: {a} of {b} MB'), { a: mb(figures.data.used), b: mb(figures.data.limit) })];
      if (figures.files) parts.push(fill(T('Photos and files: {c} MB'), { c: mb(figures.files.used) }));
      g.appendChild(el('p', 'hba-d hba-parts', parts.join(' · ')));
    }
    var at = typeof S.backupAt === 'string' ? when(S.backupAt) : null;
    g.appendChild(el('p', 'hba-d hba-last', at ? fill(T('Last backup: {d}'), { d: at }) : T('Last backup: not yet')));
    return g;
  }

  function render() {
    if (!body) return;
    var l = lang();
    dlg.dir = l === 'he' || l === 'ar' ? 'rtl' : 'ltr';
    dlg.lang = l;
    body.textContent = '';

    var h = el('div', 'hba-h');
    h.appendChild(el('span', 'hba-aa', 'Aa'));
    var ht = el('span', null, T('Easy view'));
    ht.id = 'hba-title';
    h.appendChild(ht);
    body.appendChild(h);

    var s1 = section(T('Text size')), r1 = row();
    [[100, 'A', 15], [115, 'A+', 18], [130, 'A++', 21]].forEach(function (o) {
      var b = button(o[1], function () { set({ size: o[0] }); }, S.size === o[0]);
      b.style.fontSize = o[2] + 'px';
      b.dir = 'ltr';
      b.setAttribute('data-size', String(o[0]));
      r1.appendChild(b);
    });
    s1.appendChild(r1);
    body.appendChild(s1);

    var s2 = section(T('Easy-read letters'), T('Clearer letters and more space between them. Good for dyslexia.')), r2 = row();
    r2.appendChild(button(T('Off'), function () { set({ easy: false }); }, !S.easy));
    r2.appendChild(button(T('On'), function () { set({ easy: true }); }, !!S.easy));
    s2.appendChild(r2);
    body.appendChild(s2);

    var s3 = section(T('Colours')), r3 = row();
    r3.appendChild(button('🌙 ' + T('Dark'), function () { set({ light: false }); }, !S.light));
    r3.appendChild(button('☀ ' + T('Light'), function () { set({ light: true }); }, !!S.light));
    s3.appendChild(r3);
    body.appendChild(s3);

    var s4 = section(T('Backup all apps in one file'), T('Saves Toolden, Coinwell and Skillwick data that is on this device, with photos.'));
    s4.appendChild(gauge());
    var has = present(), r4 = row(), missing = false;
    APPS.forEach(function (a) {
      var c = el('span', 'hba-chip' + (has[a[0]] ? ' hba-has' : ''), a[1] + ' ' + (has[a[0]] ? '✓' : '—'));
      c.setAttribute('data-app', a[0]);
      if (!has[a[0]]) missing = true;
      r4.appendChild(c);
    });
    s4.appendChild(r4);
    if (missing) {
      var hint = el('p', 'hba-d', T('An app with “—” has no data here yet, or was opened from a different place. Open it once from the same place, then save again.'));
      hint.style.margin = '8px 0 0';
      s4.appendChild(hint);
    }
    var r4b = row();
    r4b.style.marginTop = '10px';
    r4b.appendChild(button('💾 ' + T('Save backup'), function () { backup(); }));
    r4b.appendChild(button('📂 ' + T('Restore'), function () { fileIn.click(); }));
    s4.appendChild(r4b);
    body.appendChild(s4);

    if (qrMove()) {
      var s5 = section('📱 ' + T('Move to another phone or computer'), T('Show a moving code here and scan it with the camera on the other device. No file needed.')), r5 = row();
      r5.appendChild(button('📤 ' + T('Send'), function () { var q = qrMove(); close(); if (q) q.send(); }));
      r5.appendChild(button('📷 ' + T('Receive with camera'), function () { var q = qrMove(); close(); if (q) q.recv(); }));
      s5.appendChild(r5);
      body.appendChild(s5);
    }

    var m = el('div', 'hba-msg' + (msg.text ? (msg.ok ? ' hba-ok' : ' hba-bad') : ''), msg.text);
    m.setAttribute('role', 'status');
    body.appendChild(m);
    var cb = button(T('Close'), close);
    cb.className += ' hba-close';
    body.appendChild(cb);
  }

  function say(text, ok) {
    msg = { text: text, ok: !!ok };
    if (isOpen()) render();
    else if (!ok) { try { alert(text); } catch (e) { /* no dialogs */ } }
  }

  function open() {
    try {
      if (!back) build();
      msg = { text: '', ok: true };
      figures = null;
      var opener = document.activeElement;
      back.hidden = false;
      render();
      HBDLG.hold(dlg, opener);
      dlg.focus();
      var hs = guard();
      if (hs) {
        hs.persist();
        hs.measure().then(function (m) { figures = m; if (isOpen()) render(); }, function () { /* no figures */ });
      }
    } catch (e) { if (window.console) console.error('hb-access open', e); }
  }
  function close() {
    if (!back || back.hidden) return;
    back.hidden = true;
    HBDLG.release(dlg);
  }

  /* ---------- family backup ---------- */
  function utcToday() { return new Date().toISOString().slice(0, 10); }
  function download(name, text, type) {
    var url = URL.createObjectURL(new Blob([text], { type: type }));
    var a = document.createElement('a');
    a.href = url; a.download = name; a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 30000);
  }

  function backup() {
    // Noted first, so the file itself carries the time it was made.
    set({ backupAt: new Date().toISOString() });
    var ls = {};
    lsKeys().forEach(function (k) {
      if (!allowed(k)) return;
      try { var v = localStorage.getItem(k); if (v != null) ls[k] = v; } catch (e) { /* unreadable key */ }
    });
    var has = present();
    return HBF.all().catch(function () { return {}; }).then(function (files) {
      var obj = {
        tovrinBackup: 1,
        at: new Date().toISOString(),
        from: app().name || 'app',
        apps: { toolden: has.toolden, coinwell: has.coinwell, skillwick: has.skillwick },
        ls: ls,
        files: files
      };
      download('tovrin-apps-backup-' + utcToday() + '.json', JSON.stringify(obj), 'application/json');
      var n = Object.keys(files).length;
      say(T('Backup saved.') + (n ? ' ' + T('{n} photos included.').replace('{n}', String(n)) : ''), true);
      return obj;
    }).catch(function (e) {
      say(T('Error:') + ' ' + (e && e.message || e), false);
      throw e;
    });
  }

  function isQuota(e) {
    return !!e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22 || e.code === 1014);
  }

  // Writes every entry or none: old values are kept so a storage-full error can be undone.
  function writeAll(entries) {
    var old = [], done = [];
    try {
      entries.forEach(function (kv) { old.push([kv[0], localStorage.getItem(kv[0])]); });
      entries.forEach(function (kv) { localStorage.setItem(kv[0], kv[1]); done.push(kv[0]); });
      return null;
    } catch (e) {
      done.forEach(function (k) { try { localStorage.removeItem(k); } catch (x) { /* keep going */ } });
      old.forEach(function (kv) {
        if (kv[1] == null || done.indexOf(kv[0]) < 0) return;
        try { localStorage.setItem(kv[0], kv[1]); } catch (x) { /* keep going */ }
      });
      return e;
    }
  }

  function readText(file) {
    if (typeof file === 'string') return Promise.resolve(file);
    if (file && typeof file.text === 'function') return file.text();
    return new Promise(function (res, rej) {
      var fr = new FileReader();
      fr.onload = function () { res(String(fr.result)); };
      fr.onerror = function () { rej(fr.error || new Error('read failed')); };
      fr.readAsText(file);
    });
  }

  function restore(file) {
    var ok = false;
    try { ok = confirm(T('Restore this backup? It replaces the data on this device.')); } catch (e) { ok = false; }
    if (!ok) return Promise.resolve(false);
    var NOT = T('This is not a Tovrin Apps backup file.');
    return readText(file).then(function (text) {
      var data;
      try { data = safeParse(text); } catch (e) { data = null; }
      if (!isObj(data) || data.tovrinBackup !== 1 || !isObj(data.ls)) { say(NOT, false); return false; }
      var entries = [];
      Object.keys(data.ls).forEach(function (k) {
        if (allowed(k) && typeof data.ls[k] === 'string') entries.push([k, data.ls[k]]);
      });
      var err = writeAll(entries);
      if (err) {
        say(isQuota(err) ? T('Not enough space on this device to restore. Nothing was changed.') : T('Error:') + ' ' + (err.message || err), false);
        return false;
      }
      var files = isObj(data.files) ? data.files : {};
      var chain = Promise.resolve();
      Object.keys(files).forEach(function (k) {
        if (typeof files[k] !== 'string') return;
        chain = chain.then(function () { return HBF.put(k, files[k]).catch(function () { /* single failures ignored */ }); });
      });
      return chain.then(function () {
        say(T('Restored. Reloading…'), true);
        setTimeout(function () { location.reload(); }, 900);
        return true;
      });
    }).catch(function (e) {
      say(T('Error:') + ' ' + (e && e.message || e), false);
      return false;
    });
  }

  window.HBF = HBF;
  window.HBA = {
    open: open,
    close: close,
    apply: apply,
    get: function () { var c = {}; for (var k in S) if (own(S, k)) c[k] = S[k]; return c; },
    set: set,
    backup: backup,
    restore: restore,
    download: download,
    // The QR move writes what it receives by the same all-or-nothing rule.
    allowed: allowed,
    writeAll: writeAll,
    isQuota: isQuota
  };

  // Classes at once so the page never shows in the wrong colours; the rest once the body
  // and the page's descriptor (which may come after this block) are there.
  try {
    document.documentElement.classList.toggle('hb-easy', !!S.easy);
    document.documentElement.classList.toggle('hb-light', !!S.light);
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', apply);
    else apply();
  } catch (e) { if (window.console) console.error('hb-access', e); }
})();
