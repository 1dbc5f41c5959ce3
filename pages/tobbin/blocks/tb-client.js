// tb-client: the Messages API client with its tool loop (the service address is fixed here on purpose)
var TBC = (function () {
  var URL = 'https://api.anthropic.com/v1/messages';
  var MODELS = { complex: 'claude-sonnet-5-5', default: 'claude-haiku-5-5' };
  var ROUNDS = 8, RESULT_MAX = 30000, OPEN = '<instructions>\n', CLOSE = '\n</instructions>\n\n';

  function fail(code, message) { var e = new Error(message || code); e.code = code; e.serviceMessage = message || ''; return e; }
  // Cut without splitting a surrogate pair, so the body stays valid text.
  function cut(s, n) {
    if (s.length <= n) return s;
    var c = s.charCodeAt(n - 1);
    return s.slice(0, c >= 0xd800 && c <= 0xdbff ? n - 1 : n);
  }
  function splitSystem(messages) {
    var first = messages[0];
    if (!first || typeof first.content !== 'string' || first.content.indexOf(OPEN) !== 0) return '';
    var end = first.content.indexOf(CLOSE);
    if (end < 0) return '';
    var sys = first.content.slice(OPEN.length, end);
    first.content = first.content.slice(end + CLOSE.length);
    return sys;
  }
  async function post(key, body) {
    var res;
    try {
      res = await fetch(URL, {
        method: 'POST',
        headers: {
          'x-api-key': key, 'anthropic-version': '2023-06-01', 'content-type': 'application/json',
          'anthropic-dangerous-direct-browser-access': 'true'
        },
        body: JSON.stringify(body)
      });
    } catch (e) { throw fail('err', ''); }
    var data = null;
    try { data = await res.json(); } catch (e) { data = null; }
    if (!res.ok) {
      var msg = data && data.error && typeof data.error.message === 'string' && data.error.message ? data.error.message : 'HTTP ' + res.status;
      var code = res.status === 401 || res.status === 403 ? 'bad_key' : res.status === 429 || res.status === 529 ? 'rate_limited' : 'err';
      throw fail(code, msg.slice(0, 500));
    }
    if (!data || !Array.isArray(data.content)) throw fail('err', '');
    return data;
  }
  async function runTool(tools, block) {
    var out;
    try { out = await tools.run(block.name, block.input); } catch (e) { out = { error: String(e && e.message || e) }; }
    var text;
    try { text = JSON.stringify(out === undefined ? null : out); } catch (e) { text = JSON.stringify({ error: 'result could not be read' }); }
    var r = { type: 'tool_result', tool_use_id: block.id, content: cut(text, RESULT_MAX) };
    if (out && typeof out === 'object' && 'error' in out) r.is_error = true;
    return r;
  }

  // conversation: [{role, content}], tools: {defs: [...], run(name, input)}
  async function chat(conversation, tier, tools, onText) {
    var key = await TBK.get();
    if (!key) throw fail('bad_key', '');
    var messages = conversation.map(function (m) { return { role: m.role, content: m.content }; });
    var system = splitSystem(messages);
    var model = tier === 'complex' ? MODELS.complex : MODELS.default;
    var defs = tools.defs.map(function (t) { return { name: t.name, description: t.description, input_schema: t.input_schema }; });
    var text = '';
    for (var round = 0; round < ROUNDS; round++) {
      if (round) key = (await TBK.get()) || key;
      var data = await post(key, { model: model, max_tokens: 2000, system: system, messages: messages, tools: defs });
      var said = data.content.filter(function (b) { return b && b.type === 'text' && typeof b.text === 'string'; })
        .map(function (b) { return b.text; }).join('\n').trim();
      if (said) {
        text = text ? text + '\n\n' + said : said;
        try { onText && onText(text); } catch (e) { /* a drawing failure does not end the request */ }
      }
      var uses = data.content.filter(function (b) { return b && b.type === 'tool_use' && typeof b.id === 'string'; });
      if (data.stop_reason !== 'tool_use' || !uses.length) return text;
      messages.push({ role: 'assistant', content: data.content });
      var results = [];
      for (var i = 0; i < uses.length; i++) results.push(await runTool(tools, uses[i]));
      messages.push({ role: 'user', content: results });
    }
    return text || '…';
  }
  return { chat: chat, MODELS: MODELS, ROUNDS: ROUNDS };
})();
