// tb-store: the page's storage wrapper: "tb:" lists (notes, tasks, chat), ids, and raw reads of the shared storage
var TBS = (function () {
  var P = 'tb:';
  // A pasted message and the stored chat stay small enough that the helper never takes the other apps' room.
  var MSG_MAX = 20000, CHAT_BUDGET = 200000, CHAT_MAX = 60;
  var listeners = [], lastError = null;

  function raw(k) { try { return localStorage.getItem(k); } catch (e) { return null; } }
  function put(k, v) { try { localStorage.setItem(k, v); return true; } catch (e) { lastError = e; return false; } }
  function del(k) { try { localStorage.removeItem(k); } catch (e) { /* storage blocked: nothing to remove */ } }
  function json(k) { var t = raw(k); if (t == null) return null; try { return JSON.parse(t); } catch (e) { return null; } }
  function keys() {
    var out = [];
    try { for (var i = 0; i < localStorage.length; i++) out.push(localStorage.key(i)); } catch (e) { /* unavailable: no keys */ }
    return out;
  }

  function nid(p) { return p + Date.now().toString(36) + Math.random().toString(36).slice(2, 6); }
  function str(v) { return typeof v === 'string' ? v : v == null ? '' : String(v); }
  // The first n characters, never half of a character written as two code units.
  function cut(text, n) {
    if (text.length <= n) return text;
    var c = text.charCodeAt(n - 1);
    return text.slice(0, c >= 0xD800 && c <= 0xDBFF ? n - 1 : n);
  }
  // The last messages that fit the budget, newest first in; the newest is kept even when it alone is over.
  function fit(chat) {
    var list = chat.slice(-CHAT_MAX), total = 0, i = list.length;
    while (i > 0 && total + list[i - 1].text.length <= CHAT_BUDGET) { total += list[i - 1].text.length; i--; }
    if (i === list.length && i > 0) {
      var last = list[i - 1];
      return [{ id: last.id, role: last.role, text: cut(last.text, CHAT_BUDGET), ts: last.ts }];
    }
    return list.slice(i);
  }

  // Records from storage may have been edited by hand: keep only sound ones.
  function clean(name, list) {
    if (!Array.isArray(list)) return [];
    return list.filter(function (r) { return r && typeof r === 'object' && typeof r.id === 'string'; }).map(function (r) {
      if (name === 'notes') return { id: r.id, text: str(r.text).slice(0, 400), ts: +r.ts || 0 };
      if (name === 'tasks') return { id: r.id, text: str(r.text).slice(0, 300), due: str(r.due), done: r.done === true, ts: +r.ts || 0 };
      var role = r.role === 'assistant' ? 'assistant' : 'user';
      return { id: r.id, role: role, text: role === 'user' ? cut(str(r.text), MSG_MAX) : str(r.text), ts: +r.ts || 0 };
    });
  }
  var state = {
    notes: clean('notes', json(P + 'notes')),
    tasks: clean('tasks', json(P + 'tasks')),
    chat: fit(clean('chat', json(P + 'chat')))
  };

  // All three lists are written on every change, so what is on screen is written by the next save that works.
  function save() {
    state.chat = fit(state.chat);
    lastError = null;
    var ok = [['notes', state.notes], ['tasks', state.tasks], ['chat', state.chat]].map(function (l) {
      return put(P + l[0], JSON.stringify(l[1]));
    }).every(Boolean);
    var hs = typeof HBS === 'object' && HBS ? HBS : null;
    if (hs && ok) hs.saved(P + 'lists');
    else if (hs && hs.failed(P + 'lists', null, lastError)) hs.say(hs.text('full'));
    return ok;
  }
  // Listeners hear every change (kind "set" or "delete", the list's name, the record).
  function on(fn) { listeners.push(fn); }
  function emit(kind, name, rec) {
    listeners.forEach(function (fn) { try { fn(kind, name, rec); } catch (e) { /* a mirror failing never stops a change */ } });
  }
  function changed(kind, name, rec) { save(); emit(kind, name, rec); }

  function addNote(text) {
    var n = { id: nid('n'), text: str(text).slice(0, 400), ts: Date.now() };
    state.notes.push(n); changed('set', 'notes', n); return n;
  }
  function delNote(id) {
    var n = state.notes.filter(function (x) { return x.id === id; })[0];
    if (!n) return null;
    state.notes = state.notes.filter(function (x) { return x.id !== id; }); changed('delete', 'notes', n); return n;
  }
  function addTask(text, due) {
    var t = { id: nid('t'), text: str(text).slice(0, 300), due: str(due), done: false, ts: Date.now() };
    state.tasks.unshift(t); changed('set', 'tasks', t); return t;
  }
  function task(id) { return state.tasks.filter(function (x) { return x.id === id; })[0] || null; }
  function setTaskDone(id, done) {
    var t = task(id); if (!t) return null;
    t.done = !!done; changed('set', 'tasks', t); return t;
  }
  function delTask(id) {
    var t = task(id); if (!t) return null;
    state.tasks = state.tasks.filter(function (x) { return x.id !== id; }); changed('delete', 'tasks', t); return t;
  }
  function addChat(role, text) {
    var c = { id: nid('c'), role: role, text: str(text), ts: Date.now() };
    state.chat.push(c); changed('set', 'chat', c); return c;
  }
  function clearChat() {
    var old = state.chat; state.chat = []; save();
    old.forEach(function (c) { emit('delete', 'chat', c); });
  }
  function replace(name, list) { state[name] = clean(name, list); }

  return {
    raw: raw, put: put, del: del, json: json, keys: keys, nid: nid, state: state, save: save, on: on,
    addNote: addNote, delNote: delNote, addTask: addTask, task: task, setTaskDone: setTaskDone, delTask: delTask,
    addChat: addChat, clearChat: clearChat, replace: replace, clean: clean, cut: cut, MSG_MAX: MSG_MAX
  };
})();
