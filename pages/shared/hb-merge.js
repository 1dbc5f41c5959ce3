/* Two windows of one page: a list is merged with what is stored just before it is written, and a change written by another window is read back in */
(function () {
  'use strict';

  var own = Object.prototype.hasOwnProperty;
  function plain(v) { return v !== null && typeof v === 'object' && !Array.isArray(v); }
  function records(v) {
    if (!Array.isArray(v)) return false;
    for (var i = 0; i < v.length; i++) if (!plain(v[i])) return false;
    return true;
  }
  function text(v) { return v === undefined ? undefined : JSON.stringify(v); }
  // A record is known by its id; one without an id by its whole text.
  function idOf(r, t) {
    var id = r.id;
    return typeof id === 'string' || typeof id === 'number' ? 'i' + id : 't' + t;
  }
  // The object keeps its identity (an open form may hold it) and takes the other's fields in their order.
  function become(obj, src) {
    for (var k in obj) if (own.call(obj, k)) delete obj[k];
    for (var j in src) if (own.call(src, j)) obj[j] = src[j];
    return obj;
  }

  /* ---------- the merge ---------- */
  // base: what this window last knew was stored; mine: what it holds now; theirs: what is stored now.
  // A record changed (or added) here wins; one unchanged here takes the stored version or goes with it;
  // one deleted here stays deleted (gone remembers it, so a stale copy never brings it back).

  // Per record: key and text; `at` maps key to text and serves as the base of the next merge.
  function index(list) {
    var keys = new Array(list.length), texts = new Array(list.length), at = {};
    for (var i = 0; i < list.length; i++) {
      var t = JSON.stringify(list[i]), k = idOf(list[i], t);
      keys[i] = k; texts[i] = t; at[k] = t;
    }
    return { keys: keys, texts: texts, at: at };
  }
  // Merges into `mine` (the array and the records keep their identity). { value, texts, at, theirsAt }.
  function mergeList(bAt, mine, theirs, gone, mi) {
    mi = mi || index(mine);
    var ti = index(theirs), mPos = {}, used = {}, out = [], outTexts = [], outMine = [];
    var i, k;
    for (i = 0; i < mi.keys.length; i++) mPos[mi.keys[i]] = i;
    for (i = 0; i < theirs.length; i++) {
      k = ti.keys[i];
      if (own.call(mPos, k)) {
        var m = mPos[k];
        used[k] = true;
        if (own.call(bAt, k) && bAt[k] === mi.texts[m]) {
          out.push(ti.texts[i] === mi.texts[m] ? mine[m] : become(mine[m], theirs[i])); outTexts.push(ti.texts[i]);
        } else {
          out.push(mine[m]); outTexts.push(mi.texts[m]);
        }
        outMine.push(true);
      } else if (own.call(bAt, k)) {
        if (gone) gone[k] = bAt[k];
      } else if (!(gone && gone[k] === ti.texts[i])) {
        out.push(theirs[i]); outTexts.push(ti.texts[i]); outMine.push(false);
      }
    }
    // Records of this window the stored list lacks: added or changed here they stay, placed after the record
    // before them here (past what another window added right there), or first when they were first.
    var groups = {}, front = [], group = front, extra = 0;
    for (i = 0; i < mine.length; i++) {
      k = mi.keys[i];
      if (gone) delete gone[k];
      if (used[k]) { group = groups[k] = []; continue; }
      if (own.call(bAt, k) && bAt[k] === mi.texts[i]) continue;
      group.push(i);
      extra++;
    }
    var list = out, texts = outTexts;
    if (extra) {
      list = []; texts = [];
      var put = function (g) { for (var n = 0; n < g.length; n++) { list.push(mine[g[n]]); texts.push(mi.texts[g[n]]); } };
      put(front);
      var waiting = null;
      for (i = 0; i < out.length; i++) {
        if (waiting && outMine[i]) { put(waiting); waiting = null; }
        list.push(out[i]); texts.push(outTexts[i]);
        if (outMine[i]) {
          var g = groups[idOf(out[i], outTexts[i])];
          if (g && g.length) waiting = g;
        }
      }
      if (waiting) put(waiting);
    }
    var at = {};
    mine.length = 0;
    for (i = 0; i < list.length; i++) { mine.push(list[i]); at[idOf(list[i], texts[i])] = texts[i]; }
    return { value: mine, texts: texts, at: at, theirsAt: ti.at };
  }

  // Key by key, into nested objects down to `depth` levels; lists of records inside merge by id.
  function mergeObject(b, m, t, depth) {
    var seen = {}, keys = [], k;
    for (k in m) if (own.call(m, k)) { seen[k] = 1; keys.push(k); }
    for (k in t) if (own.call(t, k) && !seen[k]) { seen[k] = 1; keys.push(k); }
    for (k in b) if (own.call(b, k) && !seen[k]) { seen[k] = 1; keys.push(k); }
    for (var i = 0; i < keys.length; i++) {
      k = keys[i];
      var inB = own.call(b, k), inM = own.call(m, k), inT = own.call(t, k);
      if (inM && inT && depth > 0 && plain(m[k]) && plain(t[k]) && (!inB || plain(b[k]))) {
        mergeObject(inB ? b[k] : {}, m[k], t[k], depth - 1);
      } else if (inM && inT && records(m[k]) && records(t[k]) && (!inB || records(b[k])) && (m[k].length || t[k].length)) {
        mergeList(inB ? index(b[k]).at : {}, m[k], t[k], null);
      } else {
        var changedHere = inM ? (!inB || text(m[k]) !== text(b[k])) : inB;
        if (changedHere) continue;
        if (inT) m[k] = t[k]; else if (inM) delete m[k];
      }
    }
    return m;
  }

  // The whole merge, for a value of any kind. Lists and objects are merged into `mine` in place.
  function merge(base, mine, theirs, opts) {
    opts = opts || {};
    if (theirs === undefined || theirs === null) return mine;
    if (records(mine) && records(theirs) && (base == null || records(base))) {
      return mergeList(base == null ? {} : index(base).at, mine, theirs, opts.gone || null).value;
    }
    if (plain(mine) && plain(theirs) && (base == null || plain(base))) {
      return mergeObject(base == null ? {} : base, mine, theirs, opts.depth == null ? 8 : opts.depth);
    }
    return text(mine) !== text(base) ? mine : theirs;
  }

  /* ---------- one storage key ---------- */
  // What this window knows of a key: the text it last read, wrote or heard of there, that text's records by key
  // (worked out when a merge first needs them), the keys of those records, and the records it deleted.
  var keys = {};
  function track(key) {
    return keys[key] || (keys[key] = { text: null, at: null, ids: null, gone: {}, good: null });
  }
  // The keys of a list's records, without writing each out: only a record without an id needs its text.
  function idsOf(list) {
    var ids = {};
    for (var i = 0; i < list.length; i++) {
      var id = list[i].id;
      ids[typeof id === 'string' || typeof id === 'number' ? 'i' + id : 't' + JSON.stringify(list[i])] = true;
    }
    return ids;
  }
  function raw(key) { try { return localStorage.getItem(key); } catch (e) { return null; } }
  function note(key, t, at, ids) {
    var tr = track(key);
    tr.text = t == null ? null : String(t);
    tr.at = at || null;
    tr.ids = ids || at || null;
    return tr;
  }
  function parse(t) {
    if (t == null || t === '') return { ok: false, value: null };
    try { return { ok: true, value: JSON.parse(t) }; } catch (e) { return { ok: false, value: null, bad: true }; }
  }
  function base(tr) {
    var p = parse(tr.text);
    return p.ok ? p.value : null;
  }
  function baseAt(tr) {
    if (!tr.at) { var b = base(tr); tr.at = records(b) ? index(b).at : {}; }
    return tr.at;
  }
  // Another window's value must be of the kind this window holds: a list of records for a list of records,
  // an object for an object; the page may ask more of it.
  function fits(mine, theirs, opts) {
    if (Array.isArray(mine) && (!Array.isArray(theirs) || (records(mine) && !records(theirs)))) return false;
    if (plain(mine) && !plain(theirs)) return false;
    return !(opts && typeof opts.check === 'function') || !!opts.check(theirs);
  }
  // `mine` with what is stored now taken in. { value, text, at, merged, bad }: bad is the stored text when it
  // does not parse or does not fit; it is not taken in.
  function take(tr, now, mine, opts, writing) {
    var out = { value: mine, merged: false, bad: null };
    var p = parse(now);
    if (!p.ok || !fits(mine, p.value, opts)) { out.bad = now; return out; }
    if (records(mine) && records(p.value)) {
      var r = mergeList(baseAt(tr), mine, p.value, tr.gone);
      out.value = r.value;
      out.text = '[' + r.texts.join(',') + ']';
      out.at = r.at;
      out.theirsAt = r.theirsAt;
    } else if (plain(mine) && plain(p.value) && !(opts && opts.whole)) {
      out.value = merge(base(tr), mine, p.value, { depth: opts && opts.depth });
    } else if (!writing) {
      // A single value (or a record kept whole): heard, the other window's wins unless this one has not written its own yet.
      out.value = mine == null || text(mine) === text(base(tr)) ? p.value : mine;
    }
    // Written, a single value is this window's choice: the later save wins.
    out.merged = true;
    return out;
  }
  // What to write for `mine` now: merged with the stored value when another window wrote it since this one knew it.
  // `now` is the stored text when the page reads it itself (a host's storage); otherwise it is read here.
  function prepare(key, mine, opts, now) {
    var tr = track(key), out;
    if (now === undefined) now = raw(key);
    if (now !== null && now !== tr.text) out = take(tr, now, mine, opts, true);
    else out = { value: mine, merged: false, bad: null };
    if (out.text === undefined) {
      // Nothing to take in, the common case: one plain write, the records' texts left until a merge needs them.
      out.text = JSON.stringify(out.value);
      if (records(out.value)) {
        var ids = idsOf(out.value);
        out.ids = ids;
        // What this window deleted since it last wrote, remembered against a stale copy written back later.
        if (!out.merged && tr.text !== null) {
          var was = tr.ids || baseAt(tr), at = null;
          for (var g in was) if (own.call(was, g) && !own.call(ids, g)) { at = at || baseAt(tr); tr.gone[g] = at[g]; }
          for (var h in tr.gone) if (own.call(ids, h)) delete tr.gone[h];
        }
      }
    }
    return out;
  }
  // The write went through: the key holds this text now. `prepared` is what prepare gave for it.
  function wrote(key, t, prepared) {
    var p = prepared && prepared.text === t ? prepared : null;
    note(key, t, p && p.at, p && p.ids).good = t;
  }
  // Writes `mine` merged with what is stored, in one step. { ok, value, text, merged, bad, error }.
  function write(key, mine, opts) {
    var out = prepare(key, mine, opts);
    try {
      localStorage.setItem(key, out.text);
      wrote(key, out.text, out);
      out.ok = true;
    } catch (e) {
      out.ok = false;
      out.error = e;
    }
    return out;
  }
  // Reads a key and remembers what it held. { value, text, state: 'absent' | 'ok' | 'bad' | 'kept' }: once this
  // window has read a sound value, one that does not parse or is of another kind reads as that value ('kept').
  function read(key, opts, now) {
    var tr = track(key), t = now === undefined ? raw(key) : now, p = parse(t);
    if (t !== null && tr.good != null && t !== tr.good) {
      var was = parse(tr.good).value;
      if (!p.ok || !fits(was, p.value, opts)) return { value: was, text: t, state: 'kept' };
    }
    note(key, t, null, p.ok && records(p.value) ? idsOf(p.value) : null);
    if (p.ok) tr.good = t;
    return { value: p.ok ? p.value : null, text: t, state: t === null ? 'absent' : p.ok ? 'ok' : 'bad' };
  }
  // Another window wrote the key: `mine` takes in what it stored, keeping what this window has not written yet.
  // Null when there is nothing new, or what is stored does not parse or does not fit (then nothing changes).
  function heard(key, mine, opts, now) {
    var tr = track(key);
    if (now === undefined) now = raw(key);
    if (now === null || now === tr.text) return null;
    var out = take(tr, now, mine, opts);
    if (out.bad !== null) return null;
    note(key, now, out.theirsAt || null).good = now;
    return { value: out.value };
  }
  // Read, change and write in one step, so that two windows never both take the same number.
  // fn gets what is stored now (null when absent or unreadable) and gives the value to store.
  function update(key, fn) {
    var r = read(key), next = fn(r.state === 'ok' ? r.value : null), t = JSON.stringify(next);
    try {
      localStorage.setItem(key, t);
      wrote(key, t);
      return { ok: true, value: next };
    } catch (e) { return { ok: false, value: next, error: e }; }
  }
  // Whether this window has read or written the key yet.
  function known(key) { return !!keys[key] && keys[key].text !== null; }

  /* ---------- the storage event ---------- */
  var listeners = [];
  function listen(fn) { listeners.push(fn); }
  function onStorage(e) {
    try {
      if (e.storageArea && e.storageArea !== window.localStorage) return;
      if (typeof e.key !== 'string') return;
    } catch (x) { return; }
    for (var i = 0; i < listeners.length; i++) {
      try { listeners[i](e.key); } catch (err) { if (window.console) console.error('hb-merge', err); }
    }
  }
  try { window.addEventListener('storage', onStorage); } catch (e) { /* no events: saves still merge */ }

  // Redraws wait for the events that arrive together (one save writes several keys).
  function later(fn) {
    var timer = null, keysNow = {};
    return function (key) {
      if (key != null) keysNow[key] = true;
      if (timer) return;
      timer = setTimeout(function () {
        timer = null;
        var ks = keysNow; keysNow = {};
        try { fn(ks); } catch (e) { if (window.console) console.error('hb-merge redraw', e); }
      }, 0);
    };
  }

  window.HBM = {
    prepare: prepare, wrote: wrote, write: write, read: read, heard: heard, update: update,
    note: note, known: known, listen: listen, later: later
  };
})();
