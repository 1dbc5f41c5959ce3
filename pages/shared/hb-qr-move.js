/* QR move between devices: the suite's data shown as moving QR codes here, read by the other device's camera */
var HBQ = (function () {
  'use strict';

  var CHUNK = 300, FRAME_MS = 450, SCAN_MS = 120;
  // More than any browser storage holds; a payload that unpacks beyond it is refused, not unpacked.
  var MAX_UNPACKED = 32 * 1024 * 1024;
  var FRAME = /^HQ1\|([^|]*)\|([^|]*)\|([^|]*)\|([\s\S]*)$/;

  var TX = {
    'Send to another device': { he: 'שליחה למכשיר אחר', ru: 'Отправить на другое устройство', ar: 'إرسال إلى جهاز آخر' },
    'On the other phone open any of the apps → Aa → “Receive with camera”, and point it at this screen.': {
      he: 'בטלפון השני פותחים אחת מהאפליקציות ← Aa ← “קבלה במצלמה”, ומכוונים אותו אל המסך הזה.',
      ru: 'На другом телефоне откройте любое из приложений → Aa → «Принять камерой» и наведите его на этот экран.',
      ar: 'على الهاتف الآخر افتح أيّاً من التطبيقات ← Aa ← «الاستلام بالكاميرا»، ووجّهه نحو هذه الشاشة.' },
    'Photos and receipts are not sent this way. Use “Save backup” for them.': {
      he: 'תמונות וקבלות לא נשלחות כך. בשבילן השתמשו ב“שמירת גיבוי”.',
      ru: 'Фото и чеки так не передаются. Для них используйте «Сохранить копию».',
      ar: 'لا تُرسَل الصور والإيصالات بهذه الطريقة. استخدم «حفظ نسخة احتياطية» لها.' },
    'This browser cannot do this. Use “Save backup” instead.': {
      he: 'הדפדפן הזה לא יכול לעשות את זה. השתמשו ב“שמירת גיבוי” במקום.',
      ru: 'Этот браузер так не умеет. Используйте «Сохранить копию».',
      ar: 'هذا المتصفح لا يستطيع ذلك. استخدم «حفظ نسخة احتياطية» بدلاً من ذلك.' },
    'Receive with camera': { he: 'קבלה במצלמה', ru: 'Принять камерой', ar: 'الاستلام بالكاميرا' },
    'Point the camera at the moving code on the other device. Hold still until the bar is full.': {
      he: 'כוונו את המצלמה אל הקוד הנע במכשיר השני. החזיקו יציב עד שהפס מתמלא.',
      ru: 'Наведите камеру на движущийся код на другом устройстве. Держите ровно, пока полоса не заполнится.',
      ar: 'وجّه الكاميرا نحو الرمز المتحرك على الجهاز الآخر. ثبّت يدك حتى يمتلئ الشريط.' },
    'This browser cannot scan codes. On iPhone, use “Save backup” on the old phone and “Restore” on the new one.': {
      he: 'הדפדפן הזה לא יכול לסרוק קודים. באייפון השתמשו ב“שמירת גיבוי” בטלפון הישן וב“שחזור” בחדש.',
      ru: 'Этот браузер не умеет сканировать коды. На iPhone используйте «Сохранить копию» на старом телефоне и «Восстановить» на новом.',
      ar: 'هذا المتصفح لا يستطيع مسح الرموز. على iPhone استخدم «حفظ نسخة احتياطية» على الهاتف القديم و«استعادة» على الجديد.' },
    'This browser cannot scan codes.': { he: 'הדפדפן הזה לא יכול לסרוק קודים.', ru: 'Этот браузер не умеет сканировать коды.', ar: 'هذا المتصفح لا يستطيع مسح الرموز.' },
    'Allow the camera in the browser settings.': { he: 'אפשרו את המצלמה בהגדרות הדפדפן.', ru: 'Разрешите камеру в настройках браузера.', ar: 'اسمح باستخدام الكاميرا في إعدادات المتصفح.' },
    'Data received. Replace the data on this device?': {
      he: 'הנתונים התקבלו. להחליף את הנתונים במכשיר הזה?',
      ru: 'Данные получены. Заменить данные на этом устройстве?',
      ar: 'تم استلام البيانات. هل تريد استبدال البيانات على هذا الجهاز؟' },
    'Done! Reloading…': { he: 'בוצע! טוען מחדש…', ru: 'Готово! Перезагрузка…', ar: 'تم! جارٍ إعادة التحميل…' },
    'The code was not read correctly. Try again.': {
      he: 'הקוד לא נקרא כמו שצריך. נסו שוב.',
      ru: 'Код прочитан с ошибкой. Попробуйте ещё раз.',
      ar: 'لم تتم قراءة الرمز بشكل صحيح. حاول مرة أخرى.' },
    'Storage on this device is full. Nothing was changed.': {
      he: 'האחסון במכשיר הזה מלא. שום דבר לא שונה.',
      ru: 'Память на этом устройстве заполнена. Ничего не изменено.',
      ar: 'مساحة التخزين على هذا الجهاز ممتلئة. لم يتغير شيء.' },
    'Error:': { he: 'שגיאה:', ru: 'Ошибка:', ar: 'خطأ:' },
    'Close': { he: 'סגירה', ru: 'Закрыть', ar: 'إغلاق' }
  };

  function isObj(v) { return !!v && typeof v === 'object' && !Array.isArray(v); }

  /* ---------- frames: pure, no page needed ---------- */
  // The base64 payload cut into QrFrame texts of one sending group.
  function cut(b64, gid) {
    var n = Math.max(1, Math.ceil(b64.length / CHUNK)), out = [];
    for (var i = 0; i < n; i++) out.push('HQ1|' + gid + '|' + (i + 1) + '|' + n + '|' + b64.slice(i * CHUNK, (i + 1) * CHUNK));
    return out;
  }
  // Collects the frames of the first group it sees. add() gives 'ignored' (not a frame, or another group),
  // 'kept', 'complete' or 'bad' (a frame of our group that cannot be right; nothing should be written then).
  function Collector() { this.gid = null; this.count = 0; this.parts = {}; this.have = 0; }
  Collector.prototype.add = function (text) {
    var m = typeof text === 'string' ? FRAME.exec(text) : null;
    if (!m) return 'ignored';
    if (this.gid !== null && m[1] !== this.gid) return 'ignored';
    var no = /^[1-9]\d{0,5}$/.test(m[2]) ? +m[2] : 0, count = /^[1-9]\d{0,5}$/.test(m[3]) ? +m[3] : 0, chunk = m[4];
    if (!/^[0-9a-z]{4}$/.test(m[1]) || !count || !no || no > count || !chunk || chunk.length > CHUNK || !/^[A-Za-z0-9+/=]+$/.test(chunk)) return 'bad';
    if (this.gid === null) { this.gid = m[1]; this.count = count; }
    if (count !== this.count) return 'bad';
    if (Object.prototype.hasOwnProperty.call(this.parts, no)) return this.parts[no] === chunk ? this.state() : 'bad';
    this.parts[no] = chunk;
    this.have++;
    return this.state();
  };
  Collector.prototype.state = function () { return this.have === this.count ? 'complete' : 'kept'; };
  Collector.prototype.joined = function () {
    var s = '';
    for (var i = 1; i <= this.count; i++) s += this.parts[i];
    return s;
  };

  /* ---------- payload ---------- */
  function access() { return typeof HBA === 'object' && HBA && typeof HBA.writeAll === 'function' ? HBA : null; }
  function appName() { try { return (typeof HBAPP === 'object' && HBAPP && HBAPP.name) || 'app'; } catch (e) { return 'app'; } }
  function suiteKeys() {
    var ls = {}, a = access();
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k != null && a.allowed(k)) { var v = localStorage.getItem(k); if (v != null) ls[k] = v; }
      }
    } catch (e) { /* unreadable storage: what was read goes */ }
    return ls;
  }
  function pack() {
    var json = JSON.stringify({ tovrinBackup: 1, at: new Date().toISOString(), from: appName(), ls: suiteKeys(), files: {} });
    var stream = new Blob([json]).stream().pipeThrough(new CompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (buf) { return HBBYTES.base64(new Uint8Array(buf)); });
  }
  function unpack(b64) {
    var bytes = HBBYTES.unbase64(b64);
    if (!bytes || !bytes.length) return Promise.reject(new Error('not base64'));
    var reader = new Blob([new Uint8Array(bytes)]).stream().pipeThrough(new DecompressionStream('gzip')).getReader();
    var parts = [], size = 0;
    function next() {
      return reader.read().then(function (r) {
        if (r.done) return new Blob(parts).text();
        size += r.value.length;
        if (size > MAX_UNPACKED) { reader.cancel(); throw new Error('too big'); }
        parts.push(r.value);
        return next();
      });
    }
    return next().then(function (text) {
      var data = JSON.parse(text);
      if (!isObj(data) || data.tovrinBackup !== 1 || !isObj(data.ls) || Object.prototype.hasOwnProperty.call(data.ls, '__proto__')) throw new Error('not ours');
      var a = access();
      return Object.keys(data.ls).filter(function (k) { return a.allowed(k) && typeof data.ls[k] === 'string'; })
        .map(function (k) { return [k, data.ls[k]]; });
    });
  }
  function groupId() {
    var abc = '0123456789abcdefghijklmnopqrstuvwxyz', out = '', r = new Uint8Array(4);
    try { crypto.getRandomValues(r); } catch (e) { for (var j = 0; j < 4; j++) r[j] = Math.floor(Math.random() * 256); }
    for (var i = 0; i < 4; i++) out += abc[r[i] % 36];
    return out;
  }

  /* ---------- the window ---------- */
  function T(en) { return HBUI.text(TX, en, HBUI.lang()); }
  function el(tag, cls, content) { return HBUI.el(tag, cls, content); }
  var win = null, parts = {}, run = null;

  function build() {
    win = HBUI.leaveAlone(el('div', 'hbq'));
    win.setAttribute('role', 'dialog');
    win.setAttribute('aria-modal', 'true');
    win.setAttribute('aria-labelledby', 'hbq-title');
    win.hidden = true;
    var box = parts.box = el('div', 'hbq-box');
    box.tabIndex = -1;
    parts.title = el('h2', 'hbq-title');
    parts.title.id = 'hbq-title';
    parts.lead = el('p', 'hbq-lead');
    parts.stage = el('div', 'hbq-stage');
    parts.canvas = el('canvas', 'hbq-code');
    parts.canvas.setAttribute('role', 'img');
    parts.video = el('video', 'hbq-video');
    parts.video.muted = true;
    parts.video.setAttribute('playsinline', '');
    parts.video.setAttribute('aria-hidden', 'true');
    parts.stage.appendChild(parts.canvas);
    parts.stage.appendChild(parts.video);
    parts.count = el('p', 'hbq-count');
    parts.count.dir = 'ltr';
    parts.bar = el('div', 'hbq-bar');
    parts.bar.setAttribute('role', 'progressbar');
    parts.bar.setAttribute('aria-valuemin', '0');
    parts.fill = el('div', 'hbq-fill');
    parts.bar.appendChild(parts.fill);
    parts.msg = el('p', 'hbq-msg');
    parts.msg.setAttribute('role', 'status');
    parts.note = el('p', 'hbq-note');
    parts.close = HBUI.button('hbw-b hbq-close', '', close);
    [parts.title, parts.lead, parts.stage, parts.count, parts.bar, parts.msg, parts.note, parts.close].forEach(function (e) { box.appendChild(e); });
    win.appendChild(box);
    document.body.appendChild(win);
    document.addEventListener('keydown', function (ev) {
      if (!win.hidden && (ev.key === 'Escape' || ev.key === 'Esc')) { ev.preventDefault(); ev.stopPropagation(); close(); }
    }, true);
  }
  function show(mode, title, lead) {
    stop();
    if (!win) build();
    var l = HBUI.lang();
    HBUI.speak(win, l);
    win.setAttribute('data-mode', mode);
    parts.title.textContent = title;
    parts.lead.textContent = lead;
    parts.close.textContent = T('Close');
    parts.count.textContent = '';
    parts.note.textContent = '';
    say('', true);
    parts.canvas.hidden = true;
    parts.video.hidden = true;
    parts.bar.hidden = true;
    setBar(0, 1);
    if (win.hidden) HBDLG.hold(win);
    win.hidden = false;
    parts.box.focus();
    run = { mode: mode };
    return run;
  }
  function say(text, ok) {
    parts.msg.textContent = text;
    parts.msg.hidden = !text;
    parts.msg.className = 'hbq-msg' + (text ? (ok ? ' hbw-ok' : ' hbw-bad') : '');
  }
  function setBar(have, count) {
    parts.fill.style.width = (count ? Math.round(have / count * 100) : 0) + '%';
    parts.bar.setAttribute('aria-valuemax', String(count));
    parts.bar.setAttribute('aria-valuenow', String(have));
  }
  function stop() {
    if (!run) return;
    if (run.timer) clearInterval(run.timer);
    if (run.scan) clearInterval(run.scan);
    if (run.stream) run.stream.getTracks().forEach(function (t) { try { t.stop(); } catch (e) { /* already stopped */ } });
    if (parts.video) { try { parts.video.pause(); } catch (e) { /* not playing */ } parts.video.srcObject = null; }
    run.over = true;
    run = null;
  }
  function close() {
    stop();
    if (!win || win.hidden) return;
    win.hidden = true;
    HBDLG.release(win);
  }

  /* ---------- sending ---------- */
  function send() {
    var r = show('send', '📱 ' + T('Send to another device'), T('On the other phone open any of the apps → Aa → “Receive with camera”, and point it at this screen.'));
    if (typeof CompressionStream !== 'function' || !access()) { say(T('This browser cannot do this. Use “Save backup” instead.'), false); return Promise.resolve(null); }
    parts.note.textContent = T('Photos and receipts are not sent this way. Use “Save backup” for them.');
    return pack().then(function (b64) {
      if (r.over) return null;
      var frames = cut(b64, groupId()), at = 0;
      parts.canvas.hidden = false;
      function frame() {
        HBQR.draw(parts.canvas, frames[at], 0);
        parts.canvas.setAttribute('aria-label', (at + 1) + ' / ' + frames.length);
        parts.count.textContent = (at + 1) + ' / ' + frames.length;
        at = (at + 1) % frames.length;
      }
      frame();
      if (frames.length > 1) r.timer = setInterval(frame, FRAME_MS);
      return frames.length;
    }).catch(function (e) {
      if (!r.over) say(T('Error:') + ' ' + (e && e.message || e), false);
      return null;
    });
  }

  /* ---------- receiving ---------- */
  function recv() {
    var r = show('recv', '📷 ' + T('Receive with camera'), T('Point the camera at the moving code on the other device. Hold still until the bar is full.'));
    var md = navigator.mediaDevices;
    if (typeof window.BarcodeDetector !== 'function' || !md || typeof md.getUserMedia !== 'function') {
      say(T('This browser cannot scan codes. On iPhone, use “Save backup” on the old phone and “Restore” on the new one.'), false);
      return Promise.resolve(false);
    }
    var detector;
    try { detector = new window.BarcodeDetector({ formats: ['qr_code'] }); } catch (e) { say(T('This browser cannot scan codes.'), false); return Promise.resolve(false); }
    var got = new Collector();
    return md.getUserMedia({ video: { facingMode: { ideal: 'environment' } }, audio: false }).then(function (stream) {
      if (r.over) { stream.getTracks().forEach(function (t) { t.stop(); }); return false; }
      r.stream = stream;
      parts.video.hidden = false;
      parts.bar.hidden = false;
      parts.video.srcObject = stream;
      var p = parts.video.play();
      if (p && p.catch) p.catch(function () { /* a frame still reaches the detector */ });
      var busy = false;
      r.scan = setInterval(function () {
        if (busy || r.over || r.done) return;
        busy = true;
        Promise.resolve().then(function () { return detector.detect(parts.video); }).then(function (codes) {
          busy = false;
          if (r.over || r.done) return;
          for (var i = 0; i < (codes || []).length; i++) {
            var st = got.add(codes[i] && codes[i].rawValue);
            if (st === 'bad') { fail(r); return; }
            if (st === 'ignored') continue;
            setBar(got.have, got.count);
            parts.count.textContent = got.have + ' / ' + got.count;
            if (st === 'complete') { finish(r, got); return; }
          }
        }, function () { busy = false; /* a frame the detector could not look at */ });
      }, SCAN_MS);
      return true;
    }, function () {
      if (!r.over) say(T('Allow the camera in the browser settings.'), false);
      return false;
    });
  }
  // Scanning stays stopped after a failure until the window is opened again.
  function fail(r) {
    r.done = true;
    stopCamera(r);
    say(T('The code was not read correctly. Try again.'), false);
  }
  function stopCamera(r) {
    if (r.scan) { clearInterval(r.scan); r.scan = null; }
    if (r.stream) { r.stream.getTracks().forEach(function (t) { try { t.stop(); } catch (e) { /* stopped */ } }); r.stream = null; }
  }
  function finish(r, got) {
    r.done = true;
    stopCamera(r);
    var entries;
    return Promise.resolve().then(function () { return unpack(got.joined()); }).then(function (list) {
      entries = list;
      if (r.over) return;
      var ok = false;
      try { ok = confirm(T('Data received. Replace the data on this device?')); } catch (e) { ok = false; }
      if (!ok) { close(); return; }
      var err = access().writeAll(entries);
      if (err) {
        say(access().isQuota(err) ? T('Storage on this device is full. Nothing was changed.') : T('Error:') + ' ' + (err.message || err), false);
        return;
      }
      say(T('Done! Reloading…'), true);
      setTimeout(function () { location.reload(); }, 900);
    }, function () {
      if (!r.over) say(T('The code was not read correctly. Try again.'), false);
    });
  }

  return { send: send, recv: recv, close: close, cut: cut, Collector: Collector };
})();
