// tb-lists: the Tasks and Memory tabs over the shared note and task lists
var TBLists = (function () {
  var $ = function (id) { return document.getElementById(id); };
  function t(k) { return TBT.t(k); }
  function el(tag, cls, text) { var e = document.createElement(tag); if (cls) e.className = cls; if (text != null) e.textContent = text; return e; }
  function x(onclick) { var b = el('button', 'del', '✕'); b.type = 'button'; b.title = t('del'); b.setAttribute('aria-label', t('del')); b.onclick = onclick; return b; }

  function tasks() {
    var ul = $('taskList'); ul.textContent = '';
    var all = TBS.state.tasks;
    var shown = all.filter(function (k) { return !k.done; }).concat(all.filter(function (k) { return k.done; }).slice(0, 10));
    if (!shown.length) { ul.appendChild(el('li', 'empty', t('noTasks'))); return; }
    shown.forEach(function (k) {
      var li = el('li', k.done ? 'done' : '');
      li.dataset.id = k.id;
      var cb = el('input'); cb.type = 'checkbox'; cb.checked = k.done;
      cb.onchange = function () { TBS.setTaskDone(k.id, cb.checked); tasks(); };
      li.appendChild(cb);
      var tx = el('span', 'tx', k.text); tx.dir = 'auto'; li.appendChild(tx);
      // the tick box is named by its task
      tx.id = 'task-' + k.id; cb.setAttribute('aria-labelledby', tx.id);
      if (k.due) { var d = el('span', 'due', k.due); d.dir = 'auto'; li.appendChild(d); }
      li.appendChild(x(function () { TBS.delTask(k.id); tasks(); }));
      ul.appendChild(li);
    });
  }
  function notes() {
    var ul = $('memList'); ul.textContent = '';
    if (!TBS.state.notes.length) { ul.appendChild(el('li', 'empty', t('noMem'))); return; }
    TBS.state.notes.forEach(function (n) {
      var li = el('li'); li.dataset.id = n.id;
      var tx = el('span', 'tx', n.text); tx.dir = 'auto'; li.appendChild(tx);
      li.appendChild(x(function () { TBS.delNote(n.id); notes(); }));
      ul.appendChild(li);
    });
  }
  function render() { tasks(); notes(); }
  function init() {
    $('taskForm').onsubmit = function (e) {
      e.preventDefault();
      var v = $('taskIn').value.trim(); if (!v) return;
      TBS.addTask(v, ''); $('taskIn').value = ''; tasks();
    };
    $('memForm').onsubmit = function (e) {
      e.preventDefault();
      var v = $('memIn').value.trim(); if (!v) return;
      TBS.addNote(v); $('memIn').value = ''; notes();
    };
    // Tools change the same lists while the chat runs.
    TBS.on(function () { render(); });
    TBS.heard(function (names) { if (names.notes || names.tasks) render(); });
    TBT.onChange(render);
    render();
  }
  return { init: init, render: render };
})();
