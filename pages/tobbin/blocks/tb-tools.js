// tb-tools: the tool registry the AI service may call: memory, tasks, calculator and the bridge to the other apps
var TBTools = (function () {
  var defs = typeof TB_TOOLS === 'object' && Array.isArray(TB_TOOLS) ? TB_TOOLS : [];
  var api = { defs: defs, noteHooks: [], blockedHooks: [] };
  function t(k) { return TBT.t(k); }
  function note(text) { api.noteHooks.forEach(function (fn) { try { fn(text); } catch (e) { /* the note is a courtesy */ } }); }
  function obj(input) { return input && typeof input === 'object' && !Array.isArray(input) ? input : null; }
  function need(input, field) {
    var o = obj(input);
    if (!o) throw new Error('input must be an object');
    if (typeof o[field] !== 'string' || !o[field].trim()) throw new Error(field + ' is required');
    return o[field].trim();
  }
  function plain(n) { return String(n); }

  var actions = {
    remember: function (input) {
      var n = TBS.addNote(need(input, 'fact'));
      note(t('savedMem') + ': ' + n.text);
      return { saved: true, id: n.id };
    },
    add_task: function (input) {
      var text = need(input, 'text'), due = input.due;
      if (due != null && typeof due !== 'string') throw new Error('due must be text');
      var task = TBS.addTask(text, (due || '').trim().slice(0, 100));
      note(t('taskAdded') + ': ' + task.text);
      return { added: true, id: task.id };
    },
    list_tasks: function () {
      return { tasks: TBS.state.tasks.slice(0, 50).map(function (x) { return { id: x.id, text: x.text, due: x.due, done: x.done }; }) };
    },
    complete_task: function (input) {
      var task = TBS.task(need(input, 'id'));
      if (!task) throw new Error('No task with that id');
      TBS.setTaskDone(task.id, true);
      note(t('markedDone') + ': ' + task.text);
      return { done: true };
    },
    calc: function (input) {
      var o = obj(input);
      if (!o || o.expression == null) throw new Error('expression is required');
      return { result: TBCalc.calc(o.expression) };
    },
    toolden_data: function () { return TBB.tooldenData(); },
    skillwick_progress: function () { return TBB.skillwickProgress(); },
    open_app: function (input) {
      var o = obj(input) || {};
      var sw = o.app === 'skillwick', file = sw ? 'skillwick.html' : 'toolden.html';
      var name = sw ? 'Skillwick' : 'Toolden', w = null;
      try { w = window.open(file, '_blank'); } catch (e) { w = null; }
      if (w) { note(t('opening') + name); return { opened: true, file: file }; }
      // A reply that took long has lost the tap that allowed a new window: the user opens it from the chat.
      api.blockedHooks.forEach(function (fn) { try { fn(name, file); } catch (e) { /* the button is a courtesy */ } });
      return { opened: false, file: file, note: 'The browser blocked the new window. A button in the chat opens it when the user taps it.' };
    },
    toolden_add_job: function (input) {
      var rec = TBB.enqueue(TBB.jobCommand(input));
      note(t('sentTd') + rec.client + (rec.amount != null ? ' · ₪' + plain(rec.amount) : ''));
      return { sent: true, id: rec.id, note: TBB.NOTE_SENT };
    },
    toolden_add_money: function (input) {
      var rec = TBB.enqueue(TBB.moneyCommand(input));
      note(t('sentTd') + (rec.type === 'income' ? '+' : '\u2212') + '₪' + plain(rec.amount) + (rec.description ? ' · ' + rec.description : ''));
      return { sent: true, id: rec.id, note: TBB.NOTE_SENT };
    }
  };
  // Never throws: every failure becomes an error result for the service.
  api.run = async function (name, input) {
    if (typeof name !== 'string' || !Object.prototype.hasOwnProperty.call(actions, name)) return { error: 'unknown tool' };
    try { return await actions[name](input === undefined ? {} : input); } catch (e) { return { error: String(e && e.message || e) }; }
  };
  api.actions = actions;
  api.note = note;
  return api;
})();
