// Stand-ins for what headless Chromium lacks or must not do for real: printing, the
// barcode detector and camera, the share sheet, speech voices and speech recognition.
// Each records what the page asked of it in window.__hbStand, which tests read back.

function install(opts) {
  const S = (window.__hbStand = { printed: [], shared: [], spoken: [], heard: [], barcodes: [], speech: [], camera: [] });
  const later = (f) => setTimeout(f, 0);

  if (opts.print) {
    window.print = function () { S.printed.push({ title: document.title }); };
  }

  if (opts.share) {
    Object.defineProperty(navigator, 'share', {
      configurable: true,
      value: (data) => { S.shared.push({ title: data && data.title, text: data && data.text, url: data && data.url, files: data && data.files ? data.files.length : 0 }); return Promise.resolve(); },
    });
    Object.defineProperty(navigator, 'canShare', { configurable: true, value: () => true });
  }

  if (opts.barcode) {
    class BarcodeDetector {
      constructor(o) { this.formats = (o && o.formats) || ['qr_code']; }
      static getSupportedFormats() { return Promise.resolve(['qr_code']); }
      detect() {
        const v = S.barcodes.shift();
        return Promise.resolve(v == null ? [] : [{ rawValue: v, format: 'qr_code', boundingBox: { x: 0, y: 0, width: 1, height: 1 }, cornerPoints: [] }]);
      }
    }
    window.BarcodeDetector = BarcodeDetector;
  }

  if (opts.camera) {
    const md = navigator.mediaDevices || {};
    md.getUserMedia = (constraints) => {
      S.camera.push(JSON.parse(JSON.stringify(constraints || {})));
      if (opts.camera === 'deny') return Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
      const c = document.createElement('canvas');
      c.width = 320; c.height = 240;
      const g = c.getContext('2d');
      g.fillStyle = '#777'; g.fillRect(0, 0, 320, 240);
      return Promise.resolve(c.captureStream(10));
    };
    if (!navigator.mediaDevices) Object.defineProperty(navigator, 'mediaDevices', { configurable: true, value: md });
  }

  if (opts.speech) {
    // opts.voices (or later __hbStand.setVoices): [name, tag, local] triples in place of the four default voices.
    // opts.speech 'hold': utterances stay spoken until the test calls __hbStand.endSpeech().
    const toVoices = (list) => list.map(([name, lang, local], i) => ({ name, lang, voiceURI: name, localService: local !== false, default: i === 0 }));
    let voices = toVoices(opts.voices || [['Stand-in English', 'en-US'], ['Stand-in Hebrew', 'he-IL'], ['Stand-in Russian', 'ru-RU'], ['Stand-in Arabic', 'ar-SA']]);
    S.setVoices = (list) => { voices = toVoices(list); };
    const held = [];
    S.cancels = 0;
    const finish = (u) => {
      synth.speaking = held.length > 0;
      try { u.onend && u.onend({ utterance: u }); } catch (e) { /* page handler */ }
      try { u.dispatchEvent && u.dispatchEvent(new Event('end')); } catch (e) { /* not an EventTarget */ }
    };
    S.endSpeech = () => { while (held.length) { const u = held.shift(); finish(u); } };
    const listeners = {};
    const synth = {
      speaking: false, pending: false, paused: false,
      getVoices: () => voices.slice(),
      speak(u) {
        S.spoken.push({ text: u.text, lang: u.lang, rate: u.rate, voice: u.voice && u.voice.name });
        synth.speaking = true;
        if (opts.speech === 'hold') { held.push(u); return; }
        later(() => {
          try { u.onstart && u.onstart({ utterance: u }); } catch (e) { /* page handler */ }
          later(() => { synth.speaking = false; finish(u); });
        });
      },
      // a cancelled utterance is dropped without an end, as a browser drops a queue
      cancel() { S.cancels++; held.length = 0; synth.speaking = false; },
      pause() { synth.paused = true; },
      resume() { synth.paused = false; },
      addEventListener(t, f) { (listeners[t] = listeners[t] || []).push(f); },
      removeEventListener(t, f) { listeners[t] = (listeners[t] || []).filter((x) => x !== f); },
      onvoiceschanged: null,
    };
    Object.defineProperty(window, 'speechSynthesis', { configurable: true, value: synth });
    // the browser's own utterance takes only its own voice objects; this one takes the stand-in's
    class Utterance extends EventTarget {
      constructor(text) { super(); this.text = text == null ? '' : String(text); this.lang = ''; this.rate = 1; this.pitch = 1; this.volume = 1; this.voice = null; }
    }
    window.SpeechSynthesisUtterance = Utterance;
    later(() => {
      (listeners.voiceschanged || []).forEach((f) => f({}));
      if (synth.onvoiceschanged) synth.onvoiceschanged({});
    });
  }

  if (opts.recognition) {
    class SpeechRecognition {
      constructor() { this.lang = ''; this.continuous = false; this.interimResults = false; this.maxAlternatives = 1; this._on = false; }
      start() {
        if (this._on) throw new DOMException('already started', 'InvalidStateError');
        this._on = true;
        S.heard.push({ lang: this.lang, continuous: this.continuous, interimResults: this.interimResults, maxAlternatives: this.maxAlternatives });
        const next = S.speech.shift();
        later(() => {
          if (!this._on) return;
          this.onstart && this.onstart({});
          later(() => {
            if (!this._on) return;
            if (next && next.wait) return;
            if (next && next.error) {
              this.onerror && this.onerror({ error: next.error });
            } else if (next != null) {
              const alt = { transcript: typeof next === 'string' ? next : next.transcript, confidence: 0.9 };
              const result = Object.assign([alt], { isFinal: true });
              this.onresult && this.onresult({ resultIndex: 0, results: [result] });
            }
            this.stop();
          });
        });
      }
      stop() {
        if (!this._on) return;
        this._on = false;
        later(() => { this.onend && this.onend({}); });
      }
      abort() { this.stop(); }
    }
    window.SpeechRecognition = SpeechRecognition;
    window.webkitSpeechRecognition = SpeechRecognition;
  }
}

const ALL = { print: true, share: true, barcode: true, camera: 'allow', speech: true, recognition: true };

// Installs the chosen stand-ins (all by default) in every page of the context.
async function addStandins(context, options = {}) {
  await context.addInitScript(install, { ...ALL, ...options });
}

async function standinLog(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(window.__hbStand)));
}
async function queueBarcode(page, ...texts) {
  await page.evaluate((t) => window.__hbStand.barcodes.push(...t), texts);
}
// A transcript text, { error: 'not-allowed' | 'no-speech' | ... }, or { wait: true } to keep listening until stopped.
async function queueSpeech(page, ...items) {
  await page.evaluate((t) => window.__hbStand.speech.push(...t), items);
}

module.exports = { addStandins, standinLog, queueBarcode, queueSpeech };
