/* Bridge between the apps: small data as an "HB1." text code to copy, save or share, read by the other app; also the shared Russian dictionary RUC */
var RUC = (typeof RUC === 'object' && RUC) ? RUC : {
  // the bridge
  'Bridge': 'Мост',
  'Move data between your apps. Send makes a code. Receive reads one.': 'Переносите данные между приложениями. «Отправить» создаёт код, «Принять» читает его.',
  'Send': 'Отправить',
  'Nothing to send yet.': 'Пока нечего отправлять.',
  'Code is ready. Copy it or save it as a file.': 'Код готов. Скопируйте его или сохраните как файл.',
  'Copy code': 'Скопировать код',
  'Copied. Now open the other app, tap 🔗 and paste.': 'Скопировано. Теперь откройте другое приложение, нажмите 🔗 и вставьте.',
  'Copied.': 'Скопировано.',
  'Press and hold the code to copy it.': 'Нажмите на код и удерживайте, чтобы скопировать.',
  'Save file': 'Сохранить файл',
  'Share': 'Поделиться',
  'Receive: paste a code or load a file': 'Принять: вставьте код или загрузите файл',
  'Paste': 'Вставить',
  'Cannot read the clipboard. Paste into the box by hand.': 'Не удаётся прочитать буфер обмена. Вставьте в поле вручную.',
  'Load file': 'Загрузить файл',
  'File is too big.': 'Файл слишком большой.',
  'Read': 'Прочитать',
  'This is not a Bridge code.': 'Это не код моста.',
  'This app does not use this kind of code.': 'Это приложение не использует такие коды.',
  'Nothing to do.': 'Делать нечего.',
  'Apply': 'Применить',
  'Done.': 'Готово.',
  'Close': 'Закрыть',
  // the helper bot
  'Helper': 'Помощник',
  'your helper': 'ваш помощник',
  'Here is what needs you:': 'Вот что требует внимания:',
  'All good! Nothing needs you now.': 'Всё хорошо! Сейчас ничего не нужно.',
  'Got it': 'Понятно',
  'Tip': 'Совет',
  'Next tip': 'Следующий совет',
  'Quiet mode': 'Тихий режим',
  'Turn alerts on': 'Включить напоминания',
  'Hi! I am {name}. Tap me for tips and reminders.': 'Привет! Я {name}. Нажмите на меня, чтобы увидеть советы и напоминания.',
  // the verse banner
  'Tap for the next verse': 'Нажмите, чтобы увидеть следующий стих'
};

var HB = (function () {
  'use strict';

  var MAX_FILE = 2000000;
  var CODE = /HB1\.([A-Za-z0-9_-]+)/;
  // Hebrew and Arabic here; Russian comes from RUC.
  var TX = {
    'Bridge': { he: 'גשר', ar: 'الجسر' },
    'Move data between your apps. Send makes a code. Receive reads one.': { he: 'העברת נתונים בין האפליקציות. שליחה יוצרת קוד, קבלה קוראת אותו.', ar: 'انقل البيانات بين تطبيقاتك. «إرسال» يصنع رمزاً و«استلام» يقرؤه.' },
    'Send': { he: 'שליחה', ar: 'إرسال' },
    'Nothing to send yet.': { he: 'עדיין אין מה לשלוח.', ar: 'لا شيء للإرسال بعد.' },
    'Code is ready. Copy it or save it as a file.': { he: 'הקוד מוכן. העתיקו אותו או שמרו אותו כקובץ.', ar: 'الرمز جاهز. انسخه أو احفظه كملف.' },
    'Copy code': { he: 'העתקת הקוד', ar: 'نسخ الرمز' },
    'Copied. Now open the other app, tap 🔗 and paste.': { he: 'הועתק. עכשיו פתחו את האפליקציה השנייה, הקישו על 🔗 והדביקו.', ar: 'تم النسخ. افتح الآن التطبيق الآخر واضغط 🔗 والصق.' },
    'Copied.': { he: 'הועתק.', ar: 'تم النسخ.' },
    'Press and hold the code to copy it.': { he: 'לחצו לחיצה ארוכה על הקוד כדי להעתיק אותו.', ar: 'اضغط مطولاً على الرمز لنسخه.' },
    'Save file': { he: 'שמירת קובץ', ar: 'حفظ ملف' },
    'Share': { he: 'שיתוף', ar: 'مشاركة' },
    'Receive: paste a code or load a file': { he: 'קבלה: הדביקו קוד או טענו קובץ', ar: 'الاستلام: الصق رمزاً أو حمّل ملفاً' },
    'Paste': { he: 'הדבקה', ar: 'لصق' },
    'Cannot read the clipboard. Paste into the box by hand.': { he: 'אי אפשר לקרוא את הלוח. הדביקו לתיבה ידנית.', ar: 'تعذّرت قراءة الحافظة. الصق في المربع يدوياً.' },
    'Load file': { he: 'טעינת קובץ', ar: 'تحميل ملف' },
    'File is too big.': { he: 'הקובץ גדול מדי.', ar: 'الملف كبير جداً.' },
    'Read': { he: 'קריאה', ar: 'قراءة' },
    'This is not a Bridge code.': { he: 'זה לא קוד של גשר.', ar: 'هذا ليس رمز جسر.' },
    'This app does not use this kind of code.': { he: 'האפליקציה הזו לא משתמשת בקוד מהסוג הזה.', ar: 'هذا التطبيق لا يستخدم هذا النوع من الرموز.' },
    'Nothing to do.': { he: 'אין מה לעשות.', ar: 'لا شيء لفعله.' },
    'Apply': { he: 'החלה', ar: 'تطبيق' },
    'Done.': { he: 'בוצע.', ar: 'تم.' },
    'Close': { he: 'סגירה', ar: 'إغلاق' }
  };
  function T(en) { return HBUI.text(TX, en, HBUI.lang()); }
  function isObj(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }

  /* ---------- codes: pure ---------- */
  function enc(envelope) { return 'HB1.' + HBBYTES.base64url(HBBYTES.utf8(JSON.stringify(envelope))); }
  function dec(text) {
    var m = CODE.exec(typeof text === 'string' ? text : '');
    if (!m) return null;
    var bytes = HBBYTES.unbase64url(m[1]);
    var json = bytes && HBBYTES.text(bytes);
    if (json == null) return null;
    var env;
    try { env = JSON.parse(json); } catch (e) { return null; }
    if (!isObj(env) || env.hb !== 1 || typeof env.type !== 'string' || !env.type || !isObj(env.data)) return null;
    return env;
  }

  /* ---------- the window ---------- */
  var back = null, w = {}, code = '', reading = null;
  function el(tag, cls, content) { return HBUI.el(tag, cls, content); }
  function app() { try { return (typeof HBAPP === 'object' && HBAPP) || {}; } catch (e) { return {}; } }

  function build() {
    back = el('div', 'hb-bridge-back');
    back.hidden = true;
    back.addEventListener('click', function (e) { if (e.target === back) close(); });
    var box = HBUI.leaveAlone(el('div', 'hb-bridge'));
    box.tabIndex = -1;
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-labelledby', 'hb-bridge-title');
    w.box = box;
    w.title = el('h2');
    w.title.id = 'hb-bridge-title';
    w.lead = el('p', 'hb-bridge-lead');

    w.send = el('section', 'hb-bridge-sec');
    w.sendH = el('h3');
    w.sendBtns = el('div', 'hb-bridge-row');
    w.sendMsg = el('p', 'hb-bridge-msg');
    w.note = el('div', 'hb-bridge-note');
    w.code = el('textarea', 'hb-bridge-code');
    w.code.readOnly = true;
    w.code.setAttribute('data-no-mic', '');
    w.out = el('div', 'hb-bridge-row');
    w.copy = HBUI.button('hbw-b', '', copy);
    w.save = HBUI.button('hbw-b', '', save);
    w.share = HBUI.button('hbw-b', '', share);
    w.out.appendChild(w.copy); w.out.appendChild(w.save); w.out.appendChild(w.share);
    [w.sendH, w.sendBtns, w.note, w.sendMsg, w.code, w.out].forEach(function (e) { w.send.appendChild(e); });

    w.recv = el('section', 'hb-bridge-sec');
    w.recvH = el('h3');
    w.input = el('textarea', 'hb-bridge-in');
    w.input.setAttribute('data-no-mic', '');
    w.input.spellcheck = false;
    w.inRow = el('div', 'hb-bridge-row');
    w.paste = HBUI.button('hbw-b', '', paste);
    w.load = HBUI.button('hbw-b', '', function () { w.file.click(); });
    w.read = HBUI.button('hbw-b hbw-main', '', function () { read(w.input.value); });
    w.file = el('input');
    w.file.type = 'file';
    w.file.accept = '.txt,.hbridge,.json,text/plain,application/json';
    w.file.hidden = true;
    w.file.addEventListener('change', function () {
      var f = w.file.files && w.file.files[0];
      w.file.value = '';
      if (f) loadFile(f);
    });
    w.inRow.appendChild(w.paste); w.inRow.appendChild(w.load); w.inRow.appendChild(w.read);
    w.preview = el('div', 'hb-bridge-preview');
    w.pickWrap = el('label', 'hb-bridge-pick');
    w.pickLabel = el('span');
    w.pick = el('select');
    w.pickWrap.appendChild(w.pickLabel); w.pickWrap.appendChild(w.pick);
    w.applyRow = el('div', 'hb-bridge-row');
    w.apply = HBUI.button('hbw-b hbw-main', '', apply);
    w.applyRow.appendChild(w.apply);
    w.recvMsg = el('p', 'hb-bridge-msg');
    w.recvMsg.setAttribute('role', 'status');
    [w.recvH, w.input, w.inRow, w.file, w.preview, w.pickWrap, w.applyRow, w.recvMsg].forEach(function (e) { w.recv.appendChild(e); });

    w.close = HBUI.button('hbw-b hb-bridge-close', '', close);
    [w.title, w.lead, w.send, w.recv, w.close].forEach(function (e) { box.appendChild(e); });
    back.appendChild(box);
    document.body.appendChild(back);
    document.addEventListener('keydown', function (e) {
      if (back && !back.hidden && (e.key === 'Escape' || e.key === 'Esc')) { e.preventDefault(); e.stopPropagation(); close(); }
    }, true);
  }

  function texts() {
    HBUI.speak(w.box, HBUI.lang());
    w.title.textContent = '🔗 ' + T('Bridge');
    w.lead.textContent = T('Move data between your apps. Send makes a code. Receive reads one.');
    w.sendH.textContent = T('Send');
    w.copy.textContent = '📋 ' + T('Copy code');
    w.save.textContent = '💾 ' + T('Save file');
    w.share.textContent = '📤 ' + T('Share');
    w.recvH.textContent = T('Receive: paste a code or load a file');
    w.input.placeholder = 'HB1....';
    w.input.setAttribute('aria-label', T('Receive: paste a code or load a file'));
    w.code.setAttribute('aria-label', T('Code is ready. Copy it or save it as a file.'));
    w.paste.textContent = '📥 ' + T('Paste');
    w.load.textContent = '📂 ' + T('Load file');
    w.read.textContent = '🔍 ' + T('Read');
    w.apply.textContent = '✔ ' + T('Apply');
    w.close.textContent = T('Close');
  }
  function sends() { var s = app().sends; return Array.isArray(s) ? s.filter(function (a) { return a && typeof a.make === 'function'; }) : []; }
  function label(a) { try { return String(typeof a.label === 'function' ? a.label() : a.label || a.type); } catch (e) { return String(a.type); } }

  function message(node, text, ok) {
    node.textContent = text || '';
    node.className = 'hb-bridge-msg' + (text ? (ok ? ' hbw-ok' : ' hbw-bad') : '');
  }
  // Each line in its own direction, so an English list reads right in a Hebrew window and the other way round.
  function lines(node, text) {
    node.textContent = '';
    String(text || '').split('\n').forEach(function (l) {
      var d = el('div', null, l || '\u00a0');
      d.dir = 'auto';
      node.appendChild(d);
    });
  }
  function showCode(c, note) {
    code = c;
    w.code.value = c;
    lines(w.note, note);
    w.note.hidden = !note;
    w.code.hidden = !c;
    w.out.hidden = !c;
    w.share.hidden = !(c && navigator.share);
    message(w.sendMsg, c ? T('Code is ready. Copy it or save it as a file.') : '', true);
  }
  function clearPreview() {
    reading = null;
    w.preview.hidden = true;
    w.preview.textContent = '';
    w.pickWrap.hidden = true;
    w.applyRow.hidden = true;
    w.apply.disabled = false;
  }
  function drawSends() {
    w.sendBtns.textContent = '';
    sends().forEach(function (a) {
      w.sendBtns.appendChild(HBUI.button('hbw-b', label(a), function () { make(a); }));
    });
    w.sendBtns.hidden = !w.sendBtns.childNodes.length;
    w.send.hidden = w.sendBtns.hidden && !code;
  }

  function open() {
    try {
      if (!back) build();
      var opener = document.activeElement;
      texts();
      showCode('', '');
      w.input.value = '';
      message(w.recvMsg, '');
      clearPreview();
      drawSends();
      back.hidden = false;
      HBDLG.hold(w.box, opener);
      w.box.focus();
    } catch (e) { if (window.console) console.error('hb-bridge open', e); }
  }
  function close() {
    if (!back || back.hidden) return;
    back.hidden = true;
    HBDLG.release(w.box);
  }
  function envelope(type, data) { return { hb: 1, from: app().name || 'app', type: type, at: new Date().toISOString(), data: data }; }

  function make(a) {
    var r;
    try { r = a.make(); } catch (e) { r = { err: e && e.message || String(e) }; }
    if (!r || r.err || !isObj(r.data)) {
      showCode('', '');
      message(w.sendMsg, r && r.err ? String(r.err) : T('Nothing to send yet.'), false);
      return;
    }
    showCode(enc(envelope(a.type, r.data)), r.note);
  }
  function sendNow(type, data, note) {
    open();
    if (!back || !isObj(data)) return;
    showCode(enc(envelope(String(type), data)), note);
    w.send.hidden = false;
  }

  function copy() {
    var done = function () { message(w.sendMsg, T('Copied. Now open the other app, tap 🔗 and paste.'), true); };
    var fallback = function () {
      var ok = false;
      try { w.code.focus(); w.code.select(); ok = document.execCommand('copy'); } catch (e) { ok = false; }
      message(w.sendMsg, ok ? T('Copied.') : T('Press and hold the code to copy it.'), ok);
    };
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) { navigator.clipboard.writeText(code).then(done, fallback); return; }
    } catch (e) { /* fall back below */ }
    fallback();
  }
  function save() {
    HBA.download('bridge-' + (app().name || 'app') + '-' + new Date().toISOString().slice(0, 10) + '.hbridge.txt', code, 'text/plain;charset=utf-8');
  }
  function share() {
    try { navigator.share({ title: T('Bridge'), text: code }).catch(function () { /* cancelled */ }); } catch (e) { /* no share sheet */ }
  }
  function paste() {
    var fail = function () { message(w.recvMsg, T('Cannot read the clipboard. Paste into the box by hand.'), false); };
    try {
      if (!navigator.clipboard || !navigator.clipboard.readText) { fail(); return; }
      navigator.clipboard.readText().then(function (t) { w.input.value = t; read(t); }, fail);
    } catch (e) { fail(); }
  }
  function loadFile(f) {
    if (f.size > MAX_FILE) { message(w.recvMsg, T('File is too big.'), false); return; }
    f.text().then(function (t) { w.input.value = t; read(t); }, function (e) { message(w.recvMsg, e && e.message || String(e), false); });
  }

  function read(text) {
    clearPreview();
    var env = dec(text);
    if (!env) { message(w.recvMsg, T('This is not a Bridge code.'), false); return; }
    var handlers = app().receives, h = isObj(handlers) && Object.prototype.hasOwnProperty.call(handlers, env.type) ? handlers[env.type] : null;
    if (typeof h !== 'function') { message(w.recvMsg, T('This app does not use this kind of code.'), false); return; }
    var r;
    try { r = h(env.data, env); } catch (e) { r = { err: e && e.message || String(e) }; }
    if (!r || r.err || !r.text || typeof r.apply !== 'function') { message(w.recvMsg, r && r.err ? String(r.err) : T('Nothing to do.'), false); return; }
    message(w.recvMsg, '');
    reading = r;
    lines(w.preview, r.text);
    w.preview.hidden = false;
    w.pick.textContent = '';
    var opts = r.pick && Array.isArray(r.pick.options) ? r.pick.options : [];
    opts.forEach(function (o) {
      var op = el('option', null, String(o.l));
      op.value = String(o.v);
      w.pick.appendChild(op);
    });
    w.pickLabel.textContent = r.pick ? String(r.pick.label || '') : '';
    w.pickWrap.hidden = !opts.length;
    w.applyRow.hidden = false;
  }
  function apply() {
    var r = reading;
    if (!r || w.apply.disabled) return;
    w.apply.disabled = true;
    var value = w.pickWrap.hidden ? undefined : w.pick.value;
    Promise.resolve().then(function () { return r.apply(value); }).then(function (m) {
      if (reading !== r) return;
      clearPreview();
      w.input.value = '';
      message(w.recvMsg, m ? String(m) : T('Done.'), true);
    }, function (e) {
      if (reading !== r) return;
      w.apply.disabled = false;
      message(w.recvMsg, e && e.message || String(e), false);
    });
  }

  return { open: open, close: close, enc: enc, dec: dec, sendNow: sendNow };
})();
