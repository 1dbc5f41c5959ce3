// tl-storage: the storage object, safe reads and writes, keeping unreadable values, saved indicator and auto-backups.
(function () {
  var PFX = 'tl:';
  var local = {
    get: function (key) {
      return new Promise(function (res, rej) {
        var v = localStorage.getItem(PFX + key);
        if (v === null) rej(new Error('absent: ' + key)); else res({ key: key, value: v });
      });
    },
    set: function (key, value) {
      return new Promise(function (res) { localStorage.setItem(PFX + key, value); res({ key: key, value: value }); });
    },
    delete: function (key) {
      return new Promise(function (res) { localStorage.removeItem(PFX + key); res({ key: key, deleted: true }); });
    },
    list: function (prefix) {
      return new Promise(function (res) {
        var keys = [], p = PFX + (prefix || '');
        for (var i = 0; i < localStorage.length; i++) {
          var k = localStorage.key(i);
          if (k && k.indexOf(p) === 0) keys.push(k.slice(PFX.length));
        }
        res({ keys: keys });
      });
    }
  };
  var host = window.storage;
  var hostOk = host && typeof host.get === 'function' && typeof host.set === 'function' &&
    typeof host.delete === 'function' && typeof host.list === 'function';
  if (!hostOk) { try { window.storage = local; } catch (e) { /* read-only host global */ } }
  TL.store = hostOk ? host : local;
  TL.hostStorage = !!hostOk;

  // Raw text of values that did not parse, by key: they are set aside before any overwrite.
  TL.unreadable = {};
  TL.unreadableSeen = [];

  TL.readKey = function (key) {
    return Promise.resolve().then(function () { return TL.store.get(key, false); }).then(function (r) {
      var raw = r && r.value;
      if (raw === undefined || raw === null) return { state: 'absent', value: null };
      try { return { state: 'ok', value: JSON.parse(raw), raw: raw }; }
      catch (e) { return { state: 'bad', value: null, raw: String(raw) }; }
    }, function () { return { state: 'absent', value: null }; });
  };
  TL.markUnreadable = function (key, raw) {
    if (!(key in TL.unreadable)) { TL.unreadable[key] = raw; TL.unreadableSeen.push(key); }
  };

  window.safeGet = function (key) {
    return TL.readKey(key).then(function (r) {
      if (r.state === 'bad') TL.markUnreadable(key, r.raw);
      return r.value;
    });
  };
  // A list key: an array of objects, or the fallback. Anything else is kept aside before being replaced.
  TL.getList = function (key) {
    return TL.readKey(key).then(function (r) {
      if (r.state === 'absent') return null;
      if (r.state === 'bad' || !Array.isArray(r.value)) { TL.markUnreadable(key, r.raw); return []; }
      var good = r.value.filter(function (x) { return x && typeof x === 'object' && !Array.isArray(x); });
      if (good.length !== r.value.length) TL.markUnreadable(key, r.raw);
      return good;
    });
  };

  function preserve(key) {
    if (!(key in TL.unreadable)) return Promise.resolve(true);
    var aside = key + '~unreadable-' + Date.now().toString(36);
    return Promise.resolve().then(function () { return TL.store.set(aside, TL.unreadable[key], false); })
      .then(function () { delete TL.unreadable[key]; return true; }, function () { return false; });
  }
  TL.preserve = preserve;

  function isList(key) { return /:(jobs|finances|portfolio|notes|crew)$/.test(key); }
  function wait(ms) { return new Promise(function (r) { setTimeout(r, ms); }); }

  // Writes one key; resolves true on success. Never throws; a double failure is shown to the user.
  TL.writeKey = function (key, text) {
    function once() {
      return preserve(key).then(function (ok) {
        if (!ok) throw new Error('could not keep unreadable value of ' + key);
        return TL.store.set(key, text, false);
      });
    }
    return Promise.resolve().then(once).then(function () { return true; }, function () {
      return (isList(key) ? freeRoom() : Promise.resolve()).then(function () { return wait(350); }).then(once).then(function () { return true; }, function (e) {
        console.error('save failed', key, e);
        TL.lastSaveError = e;
        return false;
      });
    });
  };

  // A list that does not fit gets the room of the older auto-backups (copies of what is on screen); the newest stays.
  function freeRoom() {
    var key = TL.state.signedIn ? pkey('snapshots') : null;
    if (!key) return Promise.resolve();
    return TL.getList(key).then(function (list) {
      if (!list || list.length < 2) return;
      return Promise.resolve().then(function () { return TL.store.set(key, JSON.stringify(list.slice(0, 1)), false); }).catch(function (e) { console.error('trim backups', e); });
    });
  }

  window.safeSet = function (key, value, opts) {
    var text;
    try { text = JSON.stringify(value); } catch (e) { return Promise.resolve(false); }
    if (isList(key) && !(opts && opts.noBackup)) scheduleBackup();
    var hbs = window.HBS;
    return TL.writeKey(key, text).then(function (ok) {
      if (ok) { TL.lastSaveAt = Date.now(); refreshSaved(); if (hbs) hbs.saved(PFX + key); return ok; }
      // Kept in memory and written again after the next save that works.
      var full = !!hbs && hbs.isFull(TL.lastSaveError), quiet = !!(opts && opts.quiet);
      var tell = !!hbs && hbs.failed(PFX + key, function () { window.safeSet(key, value, { quiet: true, noBackup: true }); }, TL.lastSaveError, quiet);
      if (!quiet && window.toast && (tell || !full)) toast(full ? hbs.text('full') : t('save_hiccup'));
      return ok;
    });
  };
  window.safeDelete = function (key) {
    return Promise.resolve().then(function () { return TL.store.delete(key, false); }).then(function () { return true; }, function () { return false; });
  };
  TL.listKeys = function (prefix) {
    return Promise.resolve().then(function () { return TL.store.list(prefix, false); })
      .then(function (r) { return (r && r.keys) || []; }, function () { return []; });
  };
  TL.slug = function (name) {
    var s = TL.str(name).normalize('NFC').trim().toLowerCase()
      .replace(/[^\p{L}\p{M}0-9]+/gu, '-').replace(/^-+|-+$/g, '');
    return s || 'user';
  };
  window.pkey = function (base) {
    return 'u:' + TL.slug(TL.state.name || 'user') + ':' + base;
  };

  // Plain local-storage keys written without JSON (the mode).
  TL.rawGet = function (k) { try { return localStorage.getItem(k); } catch (e) { return null; } };
  TL.rawSet = function (k, v) { try { localStorage.setItem(k, v); return true; } catch (e) { return false; } };

  function refreshSaved() {
    TL.guard('saved', function () {
      var el = document.getElementById('savedInd');
      if (!el) return;
      if (!TL.lastSaveAt) { el.textContent = ''; el.classList.remove('fresh'); return; }
      var s = Math.floor((Date.now() - TL.lastSaveAt) / 1000);
      if (s < 8) { el.textContent = t('saved_now'); el.classList.add('fresh'); }
      else {
        el.classList.remove('fresh');
        el.textContent = s < 60 ? TL.plural('saved_s', s) : TL.plural('saved_m', Math.floor(s / 60));
      }
    });
  }
  TL.refreshSaved = refreshSaved;
  setInterval(refreshSaved, 5000);

  var backupTimer = null;
  function scheduleBackup() {
    clearTimeout(backupTimer);
    backupTimer = setTimeout(takeSnapshot, 4000);
  }
  TL.scheduleBackup = scheduleBackup;
  function takeSnapshot() {
    if (!TL.state.signedIn) return Promise.resolve();
    var S = TL.state, key = pkey('snapshots');
    return TL.getList(key).then(function (list) {
      list = list || [];
      list.unshift({ at: new Date().toISOString(), jobs: S.jobs, finances: S.finances, portfolio: S.portfolio, notes: S.notes, crew: S.crew });
      return TL.writeKey(key, JSON.stringify(list.slice(0, 3)));
    }).then(function (ok) { if (!ok) console.error('auto-backup not written'); }, function (e) { console.error('auto-backup', e); });
  }
  TL.takeSnapshot = takeSnapshot;
})();
