// tb-render: escaping and the safe formatting of answers (escape first, then lists and bold)
var TBR = (function () {
  function esc(s) {
    return String(s == null ? '' : s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
  }
  var ITEM = /^\s*(?:[-•*]|(\d+)[.)])\s+(.*)$/;
  function inline(s) { return s.replace(/\*\*(.+?)\*\*/g, '<b>$1</b>'); }

  // Lines stay lines; runs of list lines become one list each.
  function answer(text) {
    var lines = esc(text).replace(/[\r\n]+$/, '').split(/\r?\n/);
    var out = [], list = null, prevText = false;
    lines.forEach(function (line) {
      var m = ITEM.exec(line);
      if (m) {
        var kind = m[1] ? 'ol' : 'ul';
        if (!list || list.kind !== kind) {
          if (list) out.push('</' + list.kind + '>');
          list = { kind: kind };
          out.push(kind === 'ol' ? '<ol start="' + (+m[1] || 1) + '">' : '<ul>');
        }
        out.push('<li>' + inline(m[2]) + '</li>');
        prevText = false;
        return;
      }
      if (list) { out.push('</' + list.kind + '>'); list = null; prevText = false; }
      out.push((prevText ? '<br>' : '') + inline(line));
      prevText = true;
    });
    if (list) out.push('</' + list.kind + '>');
    return out.join('');
  }
  return { esc: esc, answer: answer };
})();
