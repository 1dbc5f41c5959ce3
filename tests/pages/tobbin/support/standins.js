// Speech stand-ins the shared ones do not cover: a browser with no speech at all, and recognition that
// delivers interim results on demand (window.__recog.hear).
const noSpeech = () => {
  for (const k of ['speechSynthesis', 'SpeechSynthesisUtterance', 'SpeechRecognition', 'webkitSpeechRecognition']) {
    Object.defineProperty(window, k, { value: undefined, configurable: true, writable: true });
  }
};
const interimRecognition = () => {
  class Recognition {
    constructor() { window.__recog = this; }
    start() {}
    stop() { if (this.onend) this.onend(); }
    hear(parts) {
      const results = parts.map(([text, isFinal]) => Object.assign([{ transcript: text }], { isFinal }));
      this.onresult({ resultIndex: 0, results });
    }
  }
  window.webkitSpeechRecognition = Recognition;
  window.SpeechRecognition = undefined;
};
module.exports = { noSpeech, interimRecognition };
