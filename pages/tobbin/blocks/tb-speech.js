// tb-speech: speech out (host voice or the browser's) and dictation in (host or the browser's recognition)
var TBV = (function () {
  var api = { host: { tts: null, dictation: null }, stateHooks: [] };
  var rec = null, listening = false, base = '';
  function synth() { return typeof window.speechSynthesis === 'object' && window.speechSynthesis && typeof window.SpeechSynthesisUtterance === 'function'; }
  function Recog() { return window.SpeechRecognition || window.webkitSpeechRecognition || null; }
  api.canSpeak = function () { return !!(api.host.tts && typeof api.host.tts.speak === 'function') || synth(); };
  api.canListen = function () { return !!(api.host.dictation && typeof api.host.dictation.start === 'function') || !!Recog(); };
  api.clean = function (text) { return String(text || '').replace(/^[ \t]*[-•*][ \t]+/gm, '').replace(/[*#•]/g, '').slice(0, 1900); };
  api.speak = function (text) {
    var s = api.clean(text);
    if (!s.trim()) return;
    try {
      if (api.host.tts && typeof api.host.tts.speak === 'function') { Promise.resolve(api.host.tts.speak(s)).catch(function () {}); return; }
      if (!synth()) return;
      speechSynthesis.cancel();
      var u = new SpeechSynthesisUtterance(s);
      u.lang = TBT.locale();
      speechSynthesis.speak(u);
    } catch (e) { /* speech is an extra */ }
  };
  function setState(on) {
    listening = on;
    api.stateHooks.forEach(function (fn) { try { fn(on); } catch (e) { /* view only */ } });
  }
  // input: the textarea; partial text is shown after what was typed, finals are appended with a space.
  api.toggle = function (input) {
    if (listening) { api.stop(); return; }
    base = input.value;
    function partial(t) { input.value = base + (base && t ? ' ' : '') + t; }
    function final(t) { t = String(t || '').trim(); if (t) base = base ? base + ' ' + t : t; input.value = base; input.dispatchEvent(new Event('input')); }
    var d = api.host.dictation;
    try {
      if (d && typeof d.start === 'function') {
        d.onState = function (s) { setState(s === 'listening'); };
        d.onPartial = function (t) { partial(String(t || '')); };
        d.onFinal = function (t) { final(t); };
        setState(true);
        Promise.resolve(d.start()).catch(function () { setState(false); });
        return;
      }
      var R = Recog(); if (!R) return;
      rec = new R();
      rec.lang = TBT.locale(); rec.interimResults = true; rec.continuous = false;
      rec.onresult = function (ev) {
        var interim = '';
        for (var i = ev.resultIndex; i < ev.results.length; i++) {
          var r = ev.results[i];
          if (r.isFinal) final(r[0].transcript); else interim += r[0].transcript;
        }
        if (interim) partial(interim);
      };
      rec.onend = function () { rec = null; input.value = base; setState(false); };
      rec.onerror = function () { /* onend follows */ };
      rec.start();
      setState(true);
    } catch (e) { setState(false); }
  };
  api.stop = function () {
    try {
      if (api.host.dictation && typeof api.host.dictation.stop === 'function') api.host.dictation.stop();
      if (rec) rec.stop();
    } catch (e) { /* already stopped */ }
    setState(false);
  };
  api.isListening = function () { return listening; };
  return api;
})();
