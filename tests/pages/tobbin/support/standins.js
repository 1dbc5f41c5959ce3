// Speech stand-ins: headless Chromium has no voices and its recognition never hears anything.
// Each is an init script run before the page's own code.
const noSpeech = () => {
  for (const k of ['speechSynthesis', 'SpeechSynthesisUtterance', 'SpeechRecognition', 'webkitSpeechRecognition']) {
    Object.defineProperty(window, k, { value: undefined, configurable: true, writable: true });
  }
};
const fakeSpeech = () => {
  window.__spoken = [];
  const synth = { cancel() { window.__spoken.push('cancel'); }, speak(u) { window.__spoken.push({ text: u.text, lang: u.lang }); } };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
  window.SpeechSynthesisUtterance = function (text) { this.text = text; this.lang = ''; };
  class Recognition {
    constructor() { window.__recog = this; this.started = false; }
    start() { this.started = true; }
    stop() { this.started = false; if (this.onend) this.onend(); }
    // Test hook: deliver results as the browser would.
    hear(parts) {
      const results = parts.map(([text, isFinal]) => Object.assign([{ transcript: text }], { isFinal }));
      this.onresult({ resultIndex: 0, results });
    }
  }
  window.webkitSpeechRecognition = Recognition;
  window.SpeechRecognition = undefined;
};
module.exports = { noSpeech, fakeSpeech };
