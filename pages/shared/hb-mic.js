/* Talk to type: a microphone button inside the focused text field that types what the user says */
(function () {
  'use strict';

  var Recognition = window.SpeechRecognition || window.webkitSpeechRecognition;
  if (typeof Recognition !== 'function') return;

  var SIZE = 40, EDGE = 4, MIN_WIDTH = 60;
  var VOICES = { he: 'he-IL', ru: 'ru-RU', ar: 'ar-IL', en: 'en-US' };
  var TX = {
    'Talk to type': { he: 'דברו כדי להקליד', ru: 'Говорите, чтобы печатать', ar: 'تحدّث لتكتب' },
    'Listening… speak now': { he: 'מקשיב… דברו עכשיו', ru: 'Слушаю… говорите', ar: 'أستمع… تحدّث الآن' },
    'Allow the microphone in the browser settings.': { he: 'אפשרו את המיקרופון בהגדרות הדפדפן.', ru: 'Разрешите микрофон в настройках браузера.', ar: 'اسمح باستخدام الميكروفون في إعدادات المتصفح.' },
    'I did not hear anything. Try again.': { he: 'לא שמעתי כלום. נסו שוב.', ru: 'Ничего не слышно. Попробуйте ещё раз.', ar: 'لم أسمع شيئاً. حاول مرة أخرى.' },
    'The mic stopped. Try again.': { he: 'המיקרופון נעצר. נסו שוב.', ru: 'Микрофон остановился. Попробуйте ещё раз.', ar: 'توقف الميكروفون. حاول مرة أخرى.' }
  };
  var ICON = '<svg viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">' +
    '<rect x="9" y="3" width="6" height="11" rx="3"/><path d="M5.5 11a6.5 6.5 0 0 0 13 0"/><path d="M12 17.5V21"/><path d="M8.5 21h7"/></svg>';

  function T(en) { return HBUI.text(TX, en, HBUI.lang()); }

  // Text areas and one-line text fields that can be typed in, outside anything marked no-microphone.
  function suitable(f) {
    if (!f || f.nodeType !== 1) return false;
    var tag = f.tagName;
    if (tag !== 'TEXTAREA' && !(tag === 'INPUT' && (f.type === 'text' || f.type === 'search'))) return false;
    if (f.disabled || f.readOnly) return false;
    var mode = (f.getAttribute('inputmode') || '').toLowerCase();
    if (mode === 'decimal' || mode === 'numeric') return false;
    return !f.closest('[data-no-mic],.no-mic');
  }

  var btn = null, tip = null, field = null, rec = null, hideTimer = 0, tipTimer = 0;

  function build() {
    btn = HBUI.leaveAlone(HBUI.button('hb-mic'));
    btn.setAttribute('data-no-icon', '');
    btn.innerHTML = ICON;
    btn.hidden = true;
    // The field keeps the focus and its caret while the button is pressed.
    ['mousedown', 'pointerdown'].forEach(function (t) { btn.addEventListener(t, function (e) { e.preventDefault(); }); });
    btn.addEventListener('click', function (e) { e.preventDefault(); toggle(); });
    tip = HBUI.leaveAlone(HBUI.el('div', 'hb-mic-tip'));
    tip.setAttribute('role', 'status');
    tip.hidden = true;
    document.body.appendChild(btn);
    document.body.appendChild(tip);
    window.addEventListener('scroll', place, true);
    window.addEventListener('resize', place);
  }

  function place() {
    if (!btn || !field) return;
    if (!field.isConnected) { if (!rec) hide(); return; }
    var r = field.getBoundingClientRect();
    var out = r.bottom < 0 || r.top > window.innerHeight || r.right < 0 || r.left > window.innerWidth;
    if (r.width < MIN_WIDTH || out) { btn.hidden = true; return; }
    var rtl = getComputedStyle(field).direction === 'rtl';
    btn.style.left = Math.round(rtl ? r.left + EDGE : r.right - SIZE - EDGE) + 'px';
    btn.style.top = Math.round(field.tagName === 'TEXTAREA' ? r.top + EDGE : r.top + (r.height - SIZE) / 2) + 'px';
    btn.hidden = false;
    if (!tip.hidden) placeTip();
  }
  function placeTip() {
    var b = btn.getBoundingClientRect(), w = tip.offsetWidth, h = tip.offsetHeight;
    var left = Math.min(Math.max(8, b.left + b.width / 2 - w / 2), window.innerWidth - w - 8);
    var top = b.top - h - 8 < 8 ? b.bottom + 8 : b.top - h - 8;
    tip.style.left = Math.round(left) + 'px';
    tip.style.top = Math.round(top) + 'px';
  }
  function show(f) {
    if (!btn) build();
    clearTimeout(hideTimer);
    if (rec && rec.field !== f) stop();
    field = f;
    var label = T('Talk to type');
    btn.title = label;
    btn.setAttribute('aria-label', label);
    place();
  }
  function hide() {
    if (btn) btn.hidden = true;
    field = null;
  }

  function say(text, ms) {
    if (!tip) return;
    clearTimeout(tipTimer);
    var l = HBUI.lang();
    HBUI.speak(tip, l);
    tip.textContent = text;
    tip.hidden = false;
    placeTip();
    tipTimer = setTimeout(function () { tip.hidden = true; }, ms);
  }

  function toggle() {
    if (rec) { stop(); return; }
    if (!field) return;
    var r;
    try {
      r = new Recognition();
      r.lang = VOICES[HBUI.lang()];
      r.continuous = false;
      r.interimResults = false;
      r.maxAlternatives = 1;
    } catch (e) { say(T('The mic stopped. Try again.'), 3500); return; }
    var run = { r: r, field: field, heard: [], error: null };
    r.onresult = function (ev) {
      for (var i = ev.resultIndex || 0; i < ev.results.length; i++) {
        var res = ev.results[i];
        if (res && res.isFinal && res[0]) run.heard.push(res[0].transcript);
      }
    };
    r.onerror = function (ev) { run.error = ev && ev.error; };
    r.onend = function () { finish(run); };
    try { r.start(); } catch (e) { say(T('The mic stopped. Try again.'), 3500); return; }
    rec = run;
    btn.classList.add('hb-rec');
    btn.setAttribute('aria-pressed', 'true');
    say(T('Listening… speak now'), 2000);
  }
  function stop() {
    if (!rec) return;
    rec.stopped = true;
    try { rec.r.stop(); } catch (e) { finish(rec); }
  }
  function finish(run) {
    if (run.over) return;
    run.over = true;
    if (rec === run) rec = null;
    if (btn) { btn.classList.remove('hb-rec'); btn.removeAttribute('aria-pressed'); }
    var text = run.heard.join(' ').trim();
    if (text) insert(run.field, text);
    else if (run.error === 'not-allowed' || run.error === 'service-not-allowed') say(T('Allow the microphone in the browser settings.'), 3500);
    else if (run.error === 'no-speech') say(T('I did not hear anything. Try again.'), 3500);
    else if (run.error && !(run.error === 'aborted' && run.stopped)) say(T('The mic stopped. Try again.'), 3500);
    if (field === run.field && document.activeElement !== run.field) hideSoon();
  }

  // At the caret, in place of any selection, with a space after a word; then the page hears it as typing.
  function insert(f, text) {
    if (!f || !f.isConnected) return;
    var v = f.value, start = f.selectionStart, end = f.selectionEnd;
    if (typeof start !== 'number') { start = end = v.length; }
    var before = v.slice(0, start);
    if (before && !/\s$/.test(before)) text = ' ' + text;
    if (f.maxLength > 0) text = Array.from(text).slice(0, Math.max(0, f.maxLength - (v.length - (end - start)))).join('');
    f.value = before + text + v.slice(end);
    var caret = start + text.length;
    try { f.setSelectionRange(caret, caret); } catch (e) { /* no caret in this field */ }
    var active = document.activeElement;
    if (!active || active === document.body) { try { f.focus({ preventScroll: true }); } catch (e) { /* gone */ } }
    f.dispatchEvent(new Event('input', { bubbles: true }));
    f.dispatchEvent(new Event('change', { bubbles: true }));
  }

  function hideSoon() {
    clearTimeout(hideTimer);
    hideTimer = setTimeout(function () { if (!rec) hide(); }, 200);
  }

  document.addEventListener('focusin', function (e) {
    if (btn && e.target === btn) { clearTimeout(hideTimer); return; }
    try { if (suitable(e.target)) show(e.target); else if (!rec) hideSoon(); } catch (x) { if (window.console) console.error('hb-mic', x); }
  }, true);
  document.addEventListener('focusout', function (e) {
    if (e.target === field && !rec) hideSoon();
  }, true);
})();
