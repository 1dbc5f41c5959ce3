// tb-prompt: the system prompt, rebuilt for every request from the persona, the rules, memory and open tasks
var TBP = (function () {
  var D = typeof TB_PROMPT === 'object' ? TB_PROMPT : {};
  function lines(v) { return Array.isArray(v) ? v.join('\n') : String(v || ''); }
  // User texts must not be able to close the instructions wrapper early.
  function tame(s) { return String(s).replace(/<\/?instructions>/gi, '').replace(/[\r\n]+/g, ' '); }
  function now(d) {
    try {
      return new Intl.DateTimeFormat('en-GB', {
        timeZone: 'Asia/Jerusalem', weekday: 'long', day: 'numeric', month: 'long', year: 'numeric',
        hour: '2-digit', minute: '2-digit', hour12: false
      }).format(d);
    } catch (e) { return d.toISOString(); }
  }
  function build(notes, tasks, date) {
    var mem = notes.length ? notes.map(function (n) { return '- ' + tame(n.text); }).join('\n') : D.memoryNone;
    var open = tasks.filter(function (t) { return !t.done; }).slice(0, 30);
    var tl = open.length ? open.map(function (t) {
      return '- [' + t.id + '] ' + tame(t.text) + (t.due ? ' (due ' + tame(t.due) + ')' : '');
    }).join('\n') : D.tasksNone;
    return [D.persona, lines(D.about), lines(D.how), lines(D.tools), lines(D.safety),
      D.now + now(date || new Date()) + D.nowTail,
      D.memory + '\n' + mem, D.tasks + '\n' + tl].join('\n\n');
  }
  return { build: build };
})();
