// tl-storage: the storage object, safe reads and writes, keeping unreadable values, saved indicator and auto-backups.
// With the page open in two windows, a write takes in what the other stored since this one read it, and what the
// other stores is read back in and drawn.
(function () {
  var PFX = 'tl:';
  var M = typeof HBM === 'object' && HBM ? HBM : null;
  var local = {
    get: function (key) {
      return new Promise(function (res, rej) {
        var v = localStorage.getItem(PFX + key);
        if (v === null) rej(new Error('absent: ' + key)); else res({ key: key, value: v });
      });
    },
    set: function (key, value) {
      return new Promise(function (res) {
        localStorage.setItem(PFX + key, value);
        if (merging) wroteNow(key, value);
        res({ key: key, value: value });
      });
    },
    delete: function (key) {
      return new Promise(function (res) {
        localStorage.removeItem(PFX + key);
        if (merging) M.note(PFX + key, null);
        res({ key: key, deleted: true });
      });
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
  // A host's storage cannot be read in the same step as the write, so only our own is merged.
  var merging = !!M && !hostOk;

  // Raw text of values that did not parse, by key: they are set aside before any overwrite.
  TL.unreadable = {};
  var lastRead = {};
  TL.unreadableSeen = [];

  TL.readKey = function (key) {
    return settle().then(function () { return TL.store.get(key, false); }).then(function (r) {
      var raw = r && r.value;
      if (raw === undefined || raw === null) return { state: 'absent', value: null };
      // A value read only to be looked at must not move what a list on screen is merged against: the first
      // read is the base, and entering a profile takes the lists it read (below).
      if (merging) { lastRead[key] = String(raw); if (!M.known(PFX + key)) M.read(PFX + key, null, String(raw)); }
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
  // `text` may be a function giving the text at the moment of writing (merged with what is stored then).
  TL.writeKey = function (key, text) {
    function once() {
      return preserve(key).then(function (ok) {
        if (!ok) throw new Error('could not keep unreadable value of ' + key);
        return TL.store.set(key, typeof text === 'function' ? text() : text, false);
      });
    }
    function failed(e) {
      console.error('save failed', key, e);
      TL.lastSaveError = e;
      return false;
    }
    return Promise.resolve().then(once).then(function () { return true; }, function (e) {
      if (e instanceof Unwritable) return failed(e);
      return (isList(key) ? freeRoom() : Promise.resolve()).then(function () { return wait(350); }).then(once).then(function () { return true; }, failed);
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

  // The last profile used is one record: another window's choice is never mixed into it field by field.
  var SHAPES = { profile: { whole: true } };
  // The text to write for `value`, merged with what is stored now: a list or an object takes the other window's
  // records in place, and the screen is drawn again when it did.
  var pending = {};
  function mergedText(key, value) {
    var out;
    try { out = M.prepare(PFX + key, value, SHAPES[key]); } catch (e) { throw new Unwritable(e); }
    pending[key] = out;
    if (out.merged && out.bad === null) redrawSoon(key);
    return out.text;
  }
  // What a key holds after our own write is the base of its next merge.
  function wroteNow(key, text) {
    var p = pending[key];
    delete pending[key];
    M.wrote(PFX + key, text, p);
  }

  // A value that cannot be turned into text: saving it again would not help, and nothing is told.
  function Unwritable(e) { this.cause = e; }

  window.safeSet = function (key, value, opts) {
    if (isList(key) && !(opts && opts.noBackup)) scheduleBackup();
    if (isList(key) && Array.isArray(value) && value.length >= LONG) return later(key, value, opts);
    return store(key, value, opts);
  };
  function store(key, value, opts) {
    var text;
    if (merging) text = function () { return mergedText(key, value); };
    else { try { text = JSON.stringify(value); } catch (e) { return Promise.resolve(false); } }
    var hbs = window.HBS;
    return TL.writeKey(key, text).then(function (ok) {
      if (ok) { TL.lastSaveAt = Date.now(); refreshSaved(); if (hbs) hbs.saved(PFX + key); return ok; }
      if (TL.lastSaveError instanceof Unwritable) return ok;
      // Kept in memory and written again after the next save that works.
      var full = !!hbs && hbs.isFull(TL.lastSaveError), quiet = !!(opts && opts.quiet);
      var tell = !!hbs && hbs.failed(PFX + key, function () { window.safeSet(key, value, { quiet: true, noBackup: true }); }, TL.lastSaveError, quiet);
      if (!quiet && window.toast && (tell || !full)) toast(full ? hbs.text('full') : t('save_hiccup'));
      return ok;
    });
  }

  // A long list (a year of jobs or money) takes tens of milliseconds to turn into text and store, so it is
  // written when the page is next idle: the tap shows its result first, and saves of one list made meanwhile
  // become one write. Reading, deleting or listing keys, and leaving the page, write it at once.
  var LONG = 200;
  var waiting = {};
  function later(key, value, opts) {
    var w = waiting[key];
    if (!w) { w = waiting[key] = { done: [] }; TL.whenIdle(settle, 300); }
    w.value = value;
    w.opts = opts;
    return new Promise(function (res) { w.done.push(res); });
  }
  function settle() {
    var keys = Object.keys(waiting);
    if (!keys.length) return Promise.resolve();
    return Promise.all(keys.map(function (key) {
      var w = waiting[key];
      delete waiting[key];
      return store(key, w.value, w.opts).then(function (ok) { w.done.forEach(function (res) { res(ok); }); });
    }));
  }
  window.addEventListener('pagehide', settle);
  document.addEventListener('visibilitychange', function () { if (document.hidden) settle(); });

  window.safeDelete = function (key) {
    return settle().then(function () { return TL.store.delete(key, false); }).then(function () { return true; }, function () { return false; });
  };
  TL.listKeys = function (prefix) {
    return settle().then(function () { return TL.store.list(prefix, false); })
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

  // ---- numbers ----
  // Read, take and write in one step, so two windows never give the same number. fn gets the stored value
  // (null when absent or unreadable) and gives the one to store; resolves to it, saved or not (a failed save is told).
  TL.take = function (key, fn) {
    if (!merging) {
      return safeGet(key).then(function (v) {
        var next = fn(v);
        return safeSet(key, next).then(function () { return next; });
      });
    }
    var out = M.update(PFX + key, fn), hbs = window.HBS;
    if (out.ok) { TL.lastSaveAt = Date.now(); refreshSaved(); if (hbs) hbs.saved(PFX + key); return Promise.resolve(out.value); }
    console.error('save failed', key, out.error);
    if (window.toast) toast(hbs && hbs.isFull(out.error) ? hbs.text('full') : t('save_hiccup'));
    return Promise.resolve(out.value);
  };

  // ---- another window ----
  // A list of the signed-in profile stored by another window is read back in and the view drawn again; a form
  // open in a dialog keeps what was typed, only the list under it changes. A value that does not parse or is
  // not a list of records changes nothing.
  var redrawSoon = M ? M.later(function () { if (TL.state.signedIn) renderAll(); }) : function () {};
  function heldList(key) {
    if (!TL.state.signedIn) return null;
    var own = pkey('');
    if (key.indexOf(own) !== 0) return null;
    var name = key.slice(own.length);
    return Array.isArray(TL.state[name]) ? name : null;
  }
  // Entering a profile, its lists as read are what later writes merge against. A list the page tidied on reading
  // (old records given their defaults) is written tidied now, so that both windows start from the same records.
  if (merging) TL.hook('enterApp', function () {
    for (var name in TL.state) {
      var key = pkey(name);
      if (!Array.isArray(TL.state[name]) || !Object.prototype.hasOwnProperty.call(lastRead, key) || key in TL.unreadable) continue;
      M.read(PFX + key, null, lastRead[key]);
      if (JSON.stringify(TL.state[name]) !== lastRead[key]) M.write(PFX + key, TL.state[name]);
    }
  });
  if (merging) M.listen(function (full) {
    if (full.indexOf(PFX) !== 0) return;
    var key = full.slice(PFX.length), name = heldList(key);
    // A write of this list about to go takes in what the other window stored as it is written.
    if (!name || waiting[key]) return;
    var r = M.heard(full, TL.state[name]);
    if (!r) return;
    TL.state[name] = r.value;
    redrawSoon(key);
  });
})();
