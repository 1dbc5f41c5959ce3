// tb-store: the page's storage wrapper: "tb:" lists (notes, tasks, chat), ids, and raw reads of the shared storage
var TBS = (function () {
  var P = 'tb:';
  var listeners = [];

  function raw(k) { try { return localStorage.getItem(k); } catch (e) { return null; } }
  function put(k, v) { try { localStorage.setItem(k, v); return true; } catch (e) { return false; } }
  function del(k) { try { localStorage.removeItem(k); } catch (e) { /* storage blocked: nothing to remove */ } }
  function json(k) { var t = raw(k); if (t == null) return null; try { return JSON.parse(t); } catch (e) { return null; } }
  function keys() {
    var out = [];
    try { for (var i = 0; i < localStorage.length; i++) out.push(localStorage.key(i)); } catch (e) { /* unavailable: no keys */ }
    return out;
  }

  function nid(p) { return p + Date.now().toString(36) + Math.random().toString(36).slice(2, 6); }
  function str(v) { return typeof v === 'string' ? v : v == null ? '' : String(v); }

  // Records from storage may have been edited by hand: keep only sound ones.
  function clean(name, list) {
    if (!Array.isArray(list)) return [];
    return list.filter(function (r) { return r && typeof r === 'object' && typeof r.id === 'string'; }).map(function (r) {
      if (name === 'notes') return { id: r.id, text: str(r.text).slice(0, 400), ts: +r.ts || 0 };
      if (name === 'tasks') return { id: r.id, text: str(r.text).slice(0, 300), due: str(r.due), done: r.done === true, ts: +r.ts || 0 };
      return { id: r.id, role: r.role === 'assistant' ? 'assistant' : 'user', text: str(r.text), ts: +r.ts || 0 };
    });
  }
  var state = {
    notes: clean('notes', json(P + 'notes')),
    tasks: clean('tasks', json(P + 'tasks')),
    chat: clean('chat', json(P + 'chat'))
  };

  function save() {
    state.chat = state.chat.slice(-60);
    put(P + 'notes', JSON.stringify(state.notes));
    put(P + 'tasks', JSON.stringify(state.tasks));
    put(P + 'chat', JSON.stringify(state.chat));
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
    addChat: addChat, clearChat: clearChat, replace: replace, clean: clean
  };
})();
