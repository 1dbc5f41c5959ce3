// A stand-in for the optional host object window.claude, run as an init script; every call is logged in window.__calls.
function hostStandin(o) {
  const calls = (window.__calls = []);
  const log = (name, ...args) => { calls.push([name, ...args.map((a) => (typeof a === 'function' ? 'fn' : a))]); };
  const db = (window.__db = o.db || {});
  const docs = (path) => Object.entries(db[path] || {}).map(([id, rec]) => ({ id, data: () => ({ ...rec }) }));
  const answer = (list) => (o.dbFails ? Promise.reject(new Error('offline')) : Promise.resolve({ docs: list, fromCache: false }));
  const caps = {};
  if (o.db) {
    caps.user = { id: () => 'u1' };
    caps.db = {
      collection(path) {
        return {
          get: () => answer(docs(path)),
          orderBy: (f, dir) => ({ limit: (n) => ({ get: () => answer(docs(path).sort((a, b) => b.data()[f] - a.data()[f]).slice(0, n)) }) }),
          doc: (id) => ({
            set: (rec) => { log('set', path, id, rec.text); (db[path] = db[path] || {})[id] = rec; return Promise.resolve(); },
            delete: () => { log('delete', path, id); delete (db[path] || {})[id]; return Promise.resolve(); },
          }),
        };
      },
    };
  }
  if (o.tts) caps.tts = { speak: (t) => { log('speak', t); return Promise.resolve(); } };
  if (o.dictation) {
    caps.dictation = window.__dict = {
      start() { log('dict.start'); this.onState && this.onState('listening'); },
      stop() { log('dict.stop'); this.onState && this.onState('idle'); },
    };
  }
  if (o.desktop) {
    const perm = o.perms || {};
    const d = (caps.desktop = {
      permissions: { state: (n) => Promise.resolve(perm[n] || 'prompt'), request: (n) => { log('request', n); perm[n] = o.grant && o.grant[n] || perm[n] || 'denied'; return Promise.resolve(perm[n]); } },
      install: { state: () => Promise.resolve(o.install || 'unavailable'), request: () => log('install.request'), open: () => log('install.open') },
      app: { dock: { setIcon: (url) => log('setIcon', url.slice(0, 22), url.length > 1000) } },
      globalShortcut: { register: (k, fn) => { log('shortcut', k); window.__shortcut = fn; } },
      tray: { set: (t) => { log('tray', t.tooltip, t.menu.map((m) => m.label)); } },
    });
    if (o.window) {
      let bounds = { x: 1700, y: 850, width: 170, height: 190 };
      d.window = {
        setOptions: (x) => { log('setOptions', x.width, x.height); if (o.failPop && x.transparent) return Promise.reject(new Error('no')); return Promise.resolve(); },
        place: (x) => { log('place', x.width, x.height); return Promise.resolve(); },
        getBounds: () => Promise.resolve({ ...bounds }),
        setBounds: (b) => { log('setBounds', b); bounds = b; return Promise.resolve(); },
        show: () => log('show'), hide: () => log('hide'),
      };
    }
  }
  if (o.storage) {
    window.storage = { get: (k) => { log('storage.get', k); return Promise.reject(new Error('nf')); }, set: (k, v) => { log('storage.set', k, v); return Promise.resolve(); }, delete: (k) => log('storage.delete', k), list: () => Promise.resolve({ keys: [] }) };
  }
  window.claude = { use: (name) => Promise.resolve(caps[name]) };
}
module.exports = { hostStandin };
