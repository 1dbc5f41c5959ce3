// tb-chat: the chat pane: welcome, bubbles, sending through the client, system notes, copy and read-aloud
var TBChat = (function () {
  var api = { busy: false, needKeyHooks: [] };
  var $ = function (id) { return document.getElementById(id); };
  var pending = null;
  function t(k) { return TBT.t(k); }
  function el(tag, cls, text) { var e = document.createElement(tag); if (cls) e.className = cls; if (text != null) e.textContent = text; return e; }
  function scroll() { var m = $('msgs'); m.scrollTop = m.scrollHeight; }
  function status(text) { $('status').textContent = text; }

  function welcome() {
    var w = el('div', 'welcome'); w.id = 'welcome';
    var pic = el('canvas', 'wpic'); pic.width = 32; pic.height = 36; TBBear.draw(pic); w.appendChild(pic);
    w.appendChild(el('h2', null, t('hello')));
    w.appendChild(el('p', null, t('hiSub')));
    var chips = el('div', 'chips');
    (t('chips') || []).forEach(function (c) {
      var b = el('button', 'chip', c); b.type = 'button';
      b.onclick = function () { $('input').value = c; api.send(); };
      chips.appendChild(b);
    });
    w.appendChild(chips);
    return w;
  }
  function actions(box, raw) {
    var acts = el('div', 'acts');
    var cp = el('button', 'copy', '📋 ' + t('copy')); cp.type = 'button';
    cp.onclick = function () {
      var done = function () { cp.textContent = '✓ ' + t('copied'); };
      try {
        navigator.clipboard.writeText(raw).then(done, function () { legacyCopy(raw); done(); });
      } catch (e) { legacyCopy(raw); done(); }
    };
    acts.appendChild(cp);
    if (TBV.canSpeak()) {
      var rd = el('button', 'read', '🔊 ' + t('say')); rd.type = 'button';
      rd.onclick = function () { TBV.speak(raw); };
      acts.appendChild(rd);
    }
    box.appendChild(acts);
  }
  function legacyCopy(text) {
    var ta = el('textarea'); ta.value = text; document.body.appendChild(ta); ta.select();
    try { document.execCommand('copy'); } catch (e) { /* nothing more to try */ }
    ta.remove();
  }
  function bubble(role, text) {
    var box = el('div', 'msg ' + (role === 'user' ? 'user' : 'bot'));
    var b = el('div', 'bubble'); b.dir = 'auto';
    if (role === 'user') b.textContent = text; else b.innerHTML = TBR.answer(text);
    box.appendChild(b);
    if (role !== 'user') actions(box, text);
    return box;
  }
  api.render = function () {
    var m = $('msgs'); m.textContent = '';
    if (!TBS.state.chat.length) { m.appendChild(welcome()); return; }
    TBS.state.chat.forEach(function (c) { m.appendChild(bubble(c.role, c.text)); });
    scroll();
  };
  // A small centred line just above the answer being written (or at the end).
  api.note = function (text) {
    var n = el('div', 'sys', text); n.dir = 'auto';
    var m = $('msgs');
    if (pending && pending.parentNode === m) m.insertBefore(n, pending); else m.appendChild(n);
    scroll();
    return n;
  };
  // The browser refused a window the service asked for: the user's own tap opens it.
  api.openButton = function (name, file) {
    var n = api.note(t('blocked') + ' ');
    n.classList.add('blocked');
    var b = el('button', 'openapp', t('openApp').replace('{app}', name)); b.type = 'button';
    b.onclick = function () { try { window.open(file, '_blank'); } catch (e) { /* nothing more to try */ } };
    n.appendChild(b);
  };
  function conversation() {
    var last = TBS.state.chat.slice(-16);
    while (last.length && last[0].role !== 'user') last.shift();
    var conv = last.map(function (c) { return { role: c.role, content: c.text }; });
    if (conv.length) {
      conv[0].content = '<instructions>\n' + TBP.build(TBS.state.notes, TBS.state.tasks, new Date()) + '\n</instructions>\n\n' + conv[0].content;
    }
    return conv;
  }
  function failText(e) {
    if (e && e.code === 'rate_limited') return t('rate');
    if (e && e.code === 'bad_key') return t('badKey');
    return e && e.serviceMessage ? e.serviceMessage : t('err');
  }
  api.send = async function () {
    var input = $('input');
    var text = input.value.trim();
    if (!text || api.busy) return;
    if (!TBK.has()) { try { await TBK.waitReady(); } catch (e) { /* no key */ } }
    if (api.busy) return;
    if (!TBK.has()) {
      api.note(t('noKey'));
      api.needKeyHooks.forEach(function (fn) { try { fn(); } catch (e) { /* keep going */ } });
      return;
    }
    api.busy = true; document.body.classList.add('busy');
    input.value = ''; grow();
    var w = $('welcome'); if (w) w.remove();
    var long = text.length > TBS.MSG_MAX;
    if (long) text = TBS.cut(text, TBS.MSG_MAX);
    TBS.addChat('user', text);
    var m = $('msgs');
    m.appendChild(bubble('user', text));
    if (long) api.note(t('cutNote').replace('{n}', HBN.number(TBT.lang, TBS.MSG_MAX)));
    pending = el('div', 'msg bot pending');
    var b = el('div', 'bubble think', t('think')); b.dir = 'auto';
    pending.appendChild(b); m.appendChild(pending); scroll();
    status(t('think'));
    try {
      var answer = await TBC.chat(conversation(), $('optDeep').checked ? 'complex' : 'default', TBTools, function (so) {
        b.classList.remove('think'); b.innerHTML = TBR.answer(so); scroll();
      });
      answer = answer || '…';
      b.classList.remove('think'); b.innerHTML = TBR.answer(answer);
      actions(pending, answer);
      TBS.addChat('assistant', answer);
      if ($('optAloud').checked) TBV.speak(answer);
    } catch (e) {
      b.classList.remove('think'); b.classList.add('error');
      b.textContent = failText(e);
    } finally {
      if (pending) pending.classList.remove('pending');
      pending = null; api.busy = false; document.body.classList.remove('busy');
      status(t('st')); scroll();
    }
  };
  function grow() { var i = $('input'); i.style.height = 'auto'; i.style.height = Math.min(i.scrollHeight, 140) + 'px'; }
  api.clear = function () { TBS.clearChat(); api.render(); };
  api.init = function () {
    var i = $('input');
    i.addEventListener('input', grow);
    i.addEventListener('keydown', function (e) { if (e.key === 'Enter' && !e.shiftKey && !e.isComposing) { e.preventDefault(); api.send(); } });
    $('sendBtn').onclick = function () { api.send(); };
    $('newChat').onclick = function () { if (!api.busy) api.clear(); };
    TBTools.noteHooks.push(api.note);
    TBTools.blockedHooks.push(api.openButton);
    var mic = $('micBtn');
    mic.hidden = !TBV.canListen();
    mic.onclick = function () { TBV.toggle(i); };
    TBV.stateHooks.push(function (on) { mic.classList.toggle('on', on); status(on ? t('listening') : t('st')); });
    TBT.onChange(function () { if (!api.busy) api.render(); });
    api.render();
  };
  return api;
})();
