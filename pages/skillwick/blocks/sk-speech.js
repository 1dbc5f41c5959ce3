// sk-speech: read-aloud of a lesson panel and spoken phrases, through the browser's speech synthesis
var SPEECH_CODES = { en: 'en-US', he: 'he-IL', ru: 'ru-RU', ar: 'ar-SA' };
var SAY_NORMAL = 0.95, SAY_SLOW = 0.75, PHRASE_MAX_RATE = 0.9, SAY_PART = 220;
function readSayRate() {
  var r = sget('sayRate');
  // anything but a sane stored speed reads as normal, so speech never runs faster than normal
  return (typeof r === 'number' && isFinite(r) && r >= 0.5 && r <= SAY_NORMAL) ? r : SAY_NORMAL;
}
var SAY = { rate: readSayRate(), busy: false, run: 0 };
function synth() { try { return window.speechSynthesis || null; } catch (e) { return null; } }
function voiceTag(v) { return String((v && v.lang) || '').toLowerCase().replace(/_/g, '-'); }
function voices() { var s = synth(); try { return (s && s.getVoices()) || []; } catch (e) { return []; } }
function sayCant() { alert(textIn(SAYX, 'cant')); }
function langMatch(tag, lc) { return tag.indexOf(lc) === 0 || (lc === 'he' && tag.indexOf('iw') === 0); }
// a panel's visible text without its buttons, tabs, drawings, fields and marks
function sayText(el) {
  var copy = el.cloneNode(true);
  // step rows and checklist lines are buttons that carry the lesson itself; every other button is dropped
  var drop = copy.querySelectorAll('button:not(.step):not([data-read]), .tabs, [data-noread], svg, canvas, img, script, style, input, select, textarea');
  for (var i = 0; i < drop.length; i++) if (drop[i].parentNode) drop[i].parentNode.removeChild(drop[i]);
  // laid out off screen, so block boundaries come out as line breaks
  var box = document.createElement('div');
  box.setAttribute('aria-hidden', 'true');
  box.style.cssText = 'position:absolute;left:-10000px;top:0;width:' + Math.max(320, el.offsetWidth || 0) + 'px';
  box.appendChild(copy);
  document.body.appendChild(box);
  var t = copy.innerText || copy.textContent || '';
  document.body.removeChild(box);
  return t.replace(/✔|✓|💡/g, '').replace(/⚠\uFE0F?/g, '').replace(/[ \t\u00a0]*\n\s*/g, '\n').trim();
}
function sayParts(text) {
  var out = [];
  String(text).split('\n').forEach(function (line) {
    line = line.trim();
    while (line.length > SAY_PART) {
      var cut = line.lastIndexOf('. ', SAY_PART);
      if (cut < 60) cut = line.lastIndexOf(' ', SAY_PART);
      if (cut < 1) cut = SAY_PART;
      out.push(line.slice(0, cut + 1));
      line = line.slice(cut + 1).trim();
    }
    if (line) out.push(line);
  });
  // a line of symbols alone (a step's emoji) would be spoken as its name
  return out.filter(function (p) { return /[\p{L}\p{N}]/u.test(p); });
}
function sayBar(sel) {
  var slow = SAY.rate < PHRASE_MAX_RATE;
  return '<div class="saybar" data-noread data-sel="' + esc(sel) + '"><button class="btn say" data-act="sayToggle" data-sel="' + esc(sel) + '" title="' +
    esc(textIn(SAYX, 'read')) + '">🔊 <span class="saylbl">' + esc(textIn(SAYX, SAY.busy ? 'stop' : 'listen')) + '</span></button>' +
    '<button class="btn slow' + (slow ? ' on' : '') + '" data-act="saySlow" title="' + esc(textIn(SAYX, 'slower')) + '" aria-pressed="' + slow + '">🐢 ' +
    esc(textIn(SAYX, 'slow')) + '</button><span class="small saynote" hidden></span></div>';
}
function sayRelabel() {
  var bars = document.querySelectorAll('.saybar');
  for (var i = 0; i < bars.length; i++) {
    var l = bars[i].querySelector('.saylbl'), s = bars[i].querySelector('.slow'), slow = SAY.rate < PHRASE_MAX_RATE;
    if (l) l.textContent = textIn(SAYX, SAY.busy ? 'stop' : 'listen');
    if (s) { s.classList.toggle('on', slow); s.setAttribute('aria-pressed', String(slow)); }
  }
}
function sayNote(bar, text) {
  var n = bar && bar.querySelector('.saynote');
  if (!n) return;
  n.textContent = text || '';
  n.hidden = !text;
}
function sayStop() {
  var s = synth();
  SAY.run++;
  var was = SAY.busy;
  SAY.busy = false;
  try { if (s) s.cancel(); } catch (e) {}
  if (was) sayRelabel();
}
function sayToggle(sel, btn) {
  var s = synth();
  if (!s || typeof SpeechSynthesisUtterance === 'undefined') { sayCant(); return; }
  if (SAY.busy) { sayStop(); return; }
  var el = document.querySelector(sel);
  if (!el) return;
  var parts = sayParts(sayText(el));
  if (!parts.length) return;
  var code = SPEECH_CODES[lang] || 'en-US', two = code.slice(0, 2);
  var fit = voices().filter(function (v) { var t = voiceTag(v); return t === code.toLowerCase() || langMatch(t, two); });
  var voice = fit.filter(function (v) { return v.localService; })[0] || fit[0] || null;
  var bar = btn && btn.closest ? btn.closest('.saybar') : null;
  sayNote(bar, voice ? '' : textIn(SAYX, 'noVoiceBar'));
  try { s.cancel(); } catch (e) {}
  var run = ++SAY.run;
  SAY.busy = true;
  sayRelabel();
  var finish = function () { if (run === SAY.run && SAY.busy) { SAY.busy = false; sayRelabel(); } };
  parts.forEach(function (p, i) {
    var u = new SpeechSynthesisUtterance(p);
    u.lang = code;
    if (voice) u.voice = voice;
    u.rate = SAY.rate;
    if (i === parts.length - 1) { u.onend = finish; u.onerror = finish; }
    s.speak(u);
  });
}
function saySlow() {
  SAY.rate = SAY.rate < PHRASE_MAX_RATE ? SAY_NORMAL : SAY_SLOW;
  sset('sayRate', SAY.rate);
  sayStop();
  sayRelabel();
}
// one phrase in its own language, never faster than a learner can follow
function speakAs(txt, lc) {
  var s = synth();
  if (!s || typeof SpeechSynthesisUtterance === 'undefined') { sayCant(); return null; }
  sayStop();
  var v = voices().filter(function (x) { return langMatch(voiceTag(x), lc); })[0] || null;
  var u = new SpeechSynthesisUtterance(String(txt).replace(/\s*\([^)]*\)/g, '').replace(/…/g, '').replace(/\s+/g, ' ').trim());
  u.lang = SPEECH_CODES[lc] || 'en-US';
  if (v) u.voice = v;
  u.rate = Math.min(SAY.rate, PHRASE_MAX_RATE);
  s.speak(u);
  return v ? '' : textIn(SAYX, 'noVoice').replace('{lang}', textIn(SAYX, 'name_' + lc));
}
(function () {
  try {
    SK.stopSpeech = sayStop;
    SK.readBar = function () { return sayBar('#app .method'); };
    SK.lessonReadBar = function () { return sayBar('#app .alesson'); };
    SK.acts.sayToggle = function (el) { sayToggle(el.getAttribute('data-sel'), el); };
    SK.acts.saySlow = function () { saySlow(); };
    document.addEventListener('visibilitychange', function () { if (document.hidden) sayStop(); });
    window.addEventListener('pagehide', function () { sayStop(); });
    // the voice list fills in late in some browsers; asking once now has it ready by the first tap
    voices();
  } catch (e) {}
})();
