// tb-host: optional host capabilities (window.claude): private database mirror, host voice and dictation, desktop window
var TBH = (function () {
  var api = { present: false, pop: false, db: null, desktop: null };
  var LAYOUT = {
    POP: { frame: false, transparent: true, alwaysOnTop: true, resizable: false, shadow: false, dragHeight: 0, width: 170, height: 190 },
    NORMAL: { frame: true, transparent: false, alwaysOnTop: false, resizable: true, shadow: true, width: 460, height: 780, minWidth: 340, minHeight: 480 },
    SMALL: { anchor: 'bottom-right', margin: 24, width: 170, height: 190 },
    WIDE: { anchor: 'bottom-right', margin: 24, width: 360, height: 190 },
    CHAT: { anchor: 'bottom-right', margin: 24, width: 440, height: 700 }
  };
  api.LAYOUT = LAYOUT;
  var $ = function (id) { return document.getElementById(id); };
  function t(k) { return TBT.t(k); }
  // Every host call may be missing or fail: the answer is then null.
  async function call(fn) { try { var v = await fn(); return v === undefined ? null : v; } catch (e) { return null; } }
  async function use(name) {
    var c = window.claude;
    if (!c || typeof c.use !== 'function') return null;
    return call(function () { return c.use(name); });
  }

  // --- private database ---
  function docsOf(ans) {
    var docs = ans && (Array.isArray(ans.docs) ? ans.docs : Array.isArray(ans) ? ans : []);
    return (docs || []).map(function (d) {
      var data = d && (typeof d.data === 'function' ? d.data() : d.data);
      var rec = Object.assign({}, data || {}); rec.id = d && d.id != null ? String(d.id) : rec.id;
      return rec;
    });
  }
  function timeout(ms) { return new Promise(function (_, no) { setTimeout(function () { no(new Error('timeout')); }, ms); }); }
  async function loadDb() {
    var user = await use('user'), db = await use('db');
    if (!user || !db || typeof db.collection !== 'function') return;
    var uid = await call(function () { return user.id(); });
    if (!uid) return;
    var base = 'data/users/' + uid + '/lists/';
    function coll(n) { return db.collection(base + n); }
    try {
      var ans = await Promise.race([Promise.all([
        coll('notes').get(), coll('tasks').get(), coll('chat').orderBy('ts', 'desc').limit(40).get()
      ]), timeout(10000)]);
      var notes = docsOf(ans[0]), tasks = docsOf(ans[1]), chat = docsOf(ans[2]).reverse();
      // Notes and tasks merge by id: the database's version of a record wins, records only this device has stay.
      function merge(name, list, newestFirst) {
        var seen = {};
        list.forEach(function (r) { seen[r.id] = 1; });
        var all = list.concat(TBS.state[name].filter(function (r) { return !seen[r.id]; }));
        all.sort(function (a, b) { var d = (+a.ts || 0) - (+b.ts || 0); return newestFirst ? -d : d; });
        TBS.replace(name, all);
      }
      merge('notes', notes, false);
      merge('tasks', tasks, true);
      if (chat.length) TBS.replace('chat', chat);
      var have = { notes: {}, tasks: {} };
      notes.forEach(function (n) { have.notes[n.id] = 1; });
      tasks.forEach(function (n) { have.tasks[n.id] = 1; });
      ['notes', 'tasks'].forEach(function (name) {
        TBS.state[name].forEach(function (r) { if (!have[name][r.id]) call(function () { return coll(name).doc(r.id).set(r); }); });
      });
      TBS.save();
      api.db = coll;
      redraw();
    } catch (e) { api.db = null; }
  }
  function redraw() {
    try { TBLists.render(); } catch (e) { /* tab not ready */ }
    try { if (!TBChat.busy) TBChat.render(); } catch (e) { /* chat not ready */ }
  }
  TBS.on(function (kind, name, rec) {
    var coll = api.db; if (!coll) return;
    call(function () { var d = coll(name).doc(rec.id); return kind === 'delete' ? d.delete() : d.set(rec); });
  });

  // --- desktop window ---
  var D = null, saved = null, chatOpen = false, bubbleTimer = null;
  function win() { return D && D.window; }
  async function apply(layout) {
    var w = win(); if (!w) return false;
    var L = LAYOUT[layout], fn = L.anchor ? w.place : w.setOptions;
    return (await call(function () { return Promise.resolve(fn.call(w, L)).then(function () { return true; }); })) === true;
  }
  function place(layout) { var w = win(); if (w) call(function () { return w.place(LAYOUT[layout]); }); }
  function say(text, ms) {
    var b = $('petBubble'); b.textContent = text; b.hidden = false;
    place('WIDE');
    clearTimeout(bubbleTimer);
    bubbleTimer = setTimeout(function () { b.hidden = true; if (!chatOpen) place('SMALL'); }, ms || 7000);
  }
  async function openChat() {
    if (!api.pop) { focusInput(); return; }
    if (chatOpen) { focusInput(); return; }
    var w = win();
    saved = await call(function () { return w.getBounds(); });
    chatOpen = true;
    document.body.classList.remove('petmode');
    $('petView').hidden = true; $('app').hidden = false;
    var sw = screen.availWidth || screen.width, sh = screen.availHeight || screen.height;
    var ok = false;
    if (saved) {
      var width = Math.min(440, sw - 16), height = Math.max(440, Math.min(720, sh - 24));
      var x = saved.x + saved.width - width, y = saved.y + saved.height - height;
      x = Math.max(8, Math.min(x, sw - width - 8)); y = Math.max(8, Math.min(y, sh - height - 8));
      ok = (await call(function () { return Promise.resolve(w.setBounds({ x: x, y: y, width: width, height: height })).then(function () { return true; }); })) === true;
    }
    if (!ok) place('CHAT');
    focusInput();
  }
  async function closeChat() {
    if (!api.pop || !chatOpen) return false;
    chatOpen = false;
    var w = win(), ok = false;
    if (saved) ok = (await call(function () { return Promise.resolve(w.setBounds(saved)).then(function () { return true; }); })) === true;
    if (!ok) place('SMALL');
    $('app').hidden = true; $('petView').hidden = false; document.body.classList.add('petmode');
    return true;
  }
  function focusInput() { try { TBShell.tab('chat'); } catch (e) { /* shell not ready */ } var i = $('input'); if (i) i.focus(); }
  async function extras() {
    if (!D) return;
    var sc = await call(function () { return D.permissions.state('shortcuts'); });
    var mb = await call(function () { return D.permissions.state('menu-bar'); });
    if (sc === 'granted') call(function () {
      return D.globalShortcut.register('Control+Shift+K', function () { call(function () { return win().show(); }); openChat(); });
    });
    if (mb === 'granted') call(function () {
      return D.tray.set({
        tooltip: t('trayTip'),
        menu: [
          { label: t('trayOpen'), click: function () { call(function () { return win().show(); }); openChat(); } },
          { label: t('trayHide'), click: function () { call(function () { return win().hide(); }); } },
          { label: t('trayNormal'), click: function () { popOff(); } }
        ]
      });
    });
  }
  async function popOff() {
    TBS.del('tb:pop'); api.pop = false; chatOpen = false;
    $('petView').hidden = true; $('app').hidden = false; document.body.classList.remove('petmode');
    await apply('NORMAL');
  }
  async function popButton() {
    if (api.pop) { await popOff(); return; }
    var perms = D.permissions || {};
    var ov = await call(function () { return perms.request('overlay'); });
    await call(function () { return perms.request('shortcuts'); });
    await call(function () { return perms.request('menu-bar'); });
    if (ov !== 'granted' && ov !== true) ov = await call(function () { return perms.state('overlay'); });
    if (ov !== 'granted' && ov !== true) { TBChat.note(t('allowFloat')); return; }
    TBS.put('tb:pop', '1');
    TBChat.note(t('floatOn'));
    extras();
    setTimeout(function () { apply('POP').then(function (ok) { if (ok) place('SMALL'); }); }, 900);
  }
  function openTasks() { return TBS.state.tasks.filter(function (k) { return !k.done; }).length; }
  async function loadDesktop() {
    D = await use('desktop');
    if (!D) return;
    if (!D.window) {
      var st = D.install && await call(function () { return D.install.state(); });
      if (st === 'available' || st === 'installed') {
        var b = document.createElement('button'); b.type = 'button'; b.id = 'installBtn'; b.className = 'wide';
        b.textContent = st === 'available' ? t('install') : t('openAsApp');
        b.onclick = function () { call(function () { return st === 'available' ? D.install.request() : D.install.open(); }); };
        $('installBox').appendChild(b);
      }
      return;
    }
    call(function () { return D.app.dock.setIcon(TBBear.icon()); });
    setTimeout(function () { try { TBToolsTab.apps(); } catch (e) { /* card not ready */ } }, 1500);
    $('popBtn').hidden = false; $('hideBtn').hidden = false;
    $('popBtn').onclick = function () { popButton(); };
    $('hideBtn').onclick = async function () { if (!(await closeChat())) call(function () { return win().hide(); }); };
    document.addEventListener('keydown', function (e) { if (e.key === 'Escape') closeChat(); });
    var want = TBS.raw('tb:pop') === '1';
    var ov = want && await call(function () { return D.permissions.state('overlay'); });
    api.pop = want && (ov === 'granted' || ov === true) && await apply('POP');
    if (!api.pop) { if (want) TBS.del('tb:pop'); await apply('NORMAL'); }
    else {
      document.body.classList.add('petmode');
      $('app').hidden = true; $('petView').hidden = false;
      var pet = $('petBear'); TBBear.draw(pet);
      pet.onclick = openChat;
      pet.onkeydown = function (e) { if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); openChat(); } };
      place('SMALL');
      setTimeout(function () { say(t('greet'), 6000); }, 900);
      setInterval(function () { var n = openTasks(); if (n && !chatOpen) say(TBT.count('openTasks', n), 9000); }, 45 * 60 * 1000);
    }
    extras();
  }

  api.init = async function () {
    api.present = !!(window.claude && typeof window.claude.use === 'function');
    if (!api.present) return;
    var tts = await use('tts'), dict = await use('dictation');
    if (tts && typeof tts.speak === 'function') TBV.host.tts = tts;
    if (dict && typeof dict.start === 'function') TBV.host.dictation = dict;
    try { $('micBtn').hidden = !TBV.canListen(); } catch (e) { /* no mic button */ }
    await Promise.all([loadDb().catch(function () { api.db = null; }), loadDesktop().catch(function () { /* desktop extras off */ })]);
  };
  api.openChat = openChat;
  api.closeChat = closeChat;
  return api;
})();
