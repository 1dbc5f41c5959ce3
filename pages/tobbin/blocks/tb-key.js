// tb-key: the user's API key, kept encrypted at rest with a non-extractable AES-GCM key from this page's own IndexedDB
var TBK = (function () {
  var SLOT = 'tb:key';
  var TAG = 'tbk1.';
  var PREFIX = 'sk-ant-';
  var DB = 'tobbin-vault';
  var memKey = null;      // used only when this browser cannot encrypt
  var tail = '';          // last four characters, for the masked placeholder
  var usable = false;

  function b64(buf) {
    var s = '', a = new Uint8Array(buf);
    for (var i = 0; i < a.length; i++) s += String.fromCharCode(a[i]);
    return btoa(s);
  }
  function unb64(s) {
    var bin = atob(s), a = new Uint8Array(bin.length);
    for (var i = 0; i < bin.length; i++) a[i] = bin.charCodeAt(i);
    return a;
  }
  function req(r) {
    return new Promise(function (ok, no) { r.onsuccess = function () { ok(r.result); }; r.onerror = function () { no(r.error); }; });
  }
  var vault = null;
  // The wrapping key is made once and can never be read out of the browser, only used.
  function cryptoKey() {
    if (vault) return vault;
    vault = (async function () {
      if (!window.crypto || !crypto.subtle || !window.indexedDB) throw new Error('no crypto');
      var open = indexedDB.open(DB, 1);
      open.onupgradeneeded = function () { open.result.createObjectStore('keys'); };
      var db = await req(open);
      var k = await req(db.transaction('keys').objectStore('keys').get('aes'));
      if (!k) {
        var fresh = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
        try { await req(db.transaction('keys', 'readwrite').objectStore('keys').add(fresh, 'aes')); } catch (e) { /* another tab made one first */ }
        k = await req(db.transaction('keys').objectStore('keys').get('aes'));
      }
      db.close();
      if (!k) throw new Error('no key');
      return k;
    })();
    vault.catch(function () { vault = null; });
    return vault;
  }
  async function seal(plain) {
    var k = await cryptoKey();
    var iv = crypto.getRandomValues(new Uint8Array(12));
    var ct = await crypto.subtle.encrypt({ name: 'AES-GCM', iv: iv }, k, new TextEncoder().encode(plain));
    return TAG + b64(iv) + '.' + b64(ct);
  }
  async function open(stored) {
    var parts = stored.slice(TAG.length).split('.');
    var k = await cryptoKey();
    var pt = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: unb64(parts[0]) }, k, unb64(parts[1]));
    return new TextDecoder().decode(pt);
  }

  // Reads the stored key afresh; a plain key left by an older page is sealed in place.
  async function get() {
    if (memKey) return memKey;
    var s = TBS.raw(SLOT);
    if (!s) return null;
    if (s.indexOf(TAG) !== 0) {
      try { var sealed = await seal(s); if (TBS.raw(SLOT) === s) TBS.put(SLOT, sealed); } catch (e) { /* cannot encrypt here: leave it as found */ }
      return s;
    }
    try { return await open(s); } catch (e) { return null; }
  }
  var pending = null;
  function init() { pending = load(); return pending; }
  async function load() {
    var k = null;
    try { k = await get(); } catch (e) { k = null; }
    usable = !!k; tail = k ? k.slice(-4) : '';
    return usable;
  }
  function valid(k) { return typeof k === 'string' && k.indexOf(PREFIX) === 0; }
  async function save(input) {
    var k = String(input == null ? '' : input).trim();
    if (!valid(k)) return { ok: false };
    try {
      TBS.put(SLOT, await seal(k));
      memKey = null;
      if (!TBS.raw(SLOT)) throw new Error('not stored');
    } catch (e) {
      // Never fall back to a clear copy in storage: keep it for this page's life only.
      memKey = k; TBS.del(SLOT);
      usable = true; tail = k.slice(-4);
      return { ok: true, memoryOnly: true };
    }
    usable = true; tail = k.slice(-4);
    return { ok: true };
  }
  function remove() { memKey = null; TBS.del(SLOT); usable = false; tail = ''; }
  function mask() { return usable ? PREFIX + '…' + tail : PREFIX + '...'; }
  function has() { return !!(memKey || (usable && TBS.raw(SLOT))); }
  return { init: init, waitReady: function () { return pending || Promise.resolve(); }, get: get, save: save, remove: remove, has: has, mask: mask, valid: valid, PREFIX: PREFIX };
})();
