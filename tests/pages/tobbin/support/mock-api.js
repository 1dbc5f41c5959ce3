// A local stand-in for the Messages API: checks every request against the client contract and answers from a script.
const http = require('node:http');

const TOOLS = ['remember', 'add_task', 'list_tasks', 'complete_task', 'calc', 'toolden_data', 'skillwick_progress',
  'open_app', 'toolden_add_job', 'toolden_add_money'];
const MODELS = ['claude-sonnet-5-5', 'claude-haiku-5-5'];
const BODY_KEYS = ['max_tokens', 'messages', 'model', 'system', 'tools'];

function check(req, body, key) {
  const bad = [];
  const h = req.headers;
  if (req.method !== 'POST') bad.push('method ' + req.method);
  if (req.url !== '/v1/messages') bad.push('path ' + req.url);
  if (h['x-api-key'] !== key) bad.push('x-api-key');
  if (h['anthropic-version'] !== '2023-06-01') bad.push('anthropic-version');
  if (!/^application\/json/.test(h['content-type'] || '')) bad.push('content-type');
  if (h['anthropic-dangerous-direct-browser-access'] !== 'true') bad.push('direct-browser-access');
  if (!body || typeof body !== 'object') return bad.concat('body is not JSON');
  if (JSON.stringify(Object.keys(body).sort()) !== JSON.stringify(BODY_KEYS)) bad.push('body keys ' + Object.keys(body));
  if (!MODELS.includes(body.model)) bad.push('model ' + body.model);
  if (body.max_tokens !== 2000) bad.push('max_tokens');
  if (typeof body.system !== 'string' || !body.system) bad.push('system');
  if (!Array.isArray(body.tools) || JSON.stringify(body.tools.map((t) => t.name)) !== JSON.stringify(TOOLS)) bad.push('tool names');
  for (const t of body.tools || []) {
    if (JSON.stringify(Object.keys(t).sort()) !== '["description","input_schema","name"]') bad.push('tool keys ' + t.name);
    if (!t.input_schema || t.input_schema.type !== 'object' || !Array.isArray(t.input_schema.required)) bad.push('schema ' + t.name);
    for (const r of (t.input_schema && t.input_schema.required) || []) if (!(r in t.input_schema.properties)) bad.push('required ' + r);
  }
  const m = body.messages;
  if (!Array.isArray(m) || !m.length) return bad.concat('messages');
  if (m[0].role !== 'user' || typeof m[0].content !== 'string') bad.push('first message');
  if (m.filter((x) => typeof x.content === 'string').length > 16) bad.push('more than 16 chat messages');
  if (/<\/?instructions>/.test(m[0].content)) bad.push('instructions left in the message');
  m.forEach((msg, i) => {
    if (msg.role !== 'user' && msg.role !== 'assistant') bad.push('role ' + i);
    if (msg.role === 'assistant' && Array.isArray(msg.content)) {
      const ids = msg.content.filter((b) => b.type === 'tool_use').map((b) => b.id);
      if (!ids.length) return;
      const next = m[i + 1];
      const res = next && next.role === 'user' && Array.isArray(next.content) ? next.content : null;
      if (!res) { bad.push('no tool results after ' + i); return; }
      const got = res.map((b) => b.type === 'tool_result' && b.tool_use_id);
      if (JSON.stringify(got) !== JSON.stringify(ids)) bad.push('tool result ids ' + got + ' vs ' + ids);
      for (const b of res) {
        if (typeof b.content !== 'string') bad.push('tool result content type');
        else if (b.content.length > 30000) bad.push('tool result longer than 30000');
      }
    }
  });
  return bad;
}

class MockApi {
  constructor() { this.key = 'sk-ant-test-0000-abcd'; this.script = []; this.requests = []; this.problems = []; this.fallback = null; }
  start() {
    this.server = http.createServer((req, res) => {
      let raw = '';
      req.on('data', (c) => { raw += c; });
      req.on('end', () => {
        const cors = { 'access-control-allow-origin': '*', 'access-control-allow-headers': '*', 'access-control-allow-methods': 'POST, OPTIONS' };
        if (req.method === 'OPTIONS') { res.writeHead(204, cors); res.end(); return; }
        let body = null;
        try { body = JSON.parse(raw); } catch (e) { body = null; }
        const n = this.requests.length;
        this.requests.push({ headers: req.headers, body });
        const bad = check(req, body, this.key);
        if (bad.length) this.problems.push(`request ${n}: ${bad.join('; ')}`);
        const step = this.script.length ? this.script.shift() : this.fallback;
        const out = typeof step === 'function' ? step(body, n) : step || MockApi.text('ok');
        if (out.raw != null) { res.writeHead(out.status, Object.assign({ 'content-type': 'text/html' }, cors)); res.end(out.raw); return; }
        res.writeHead(out.status, Object.assign({ 'content-type': 'application/json' }, cors));
        res.end(JSON.stringify(out.json));
      });
    });
    return new Promise((ok) => this.server.listen(0, '127.0.0.1', () => { this.port = this.server.address().port; ok(this); }));
  }
  // Sends the page's requests for the real service address here; the page itself is unchanged.
  async attach(context) {
    await context.route('https://api.anthropic.com/**', async (route) => {
      const u = new URL(route.request().url());
      const response = await route.fetch({ url: `http://127.0.0.1:${this.port}${u.pathname}${u.search}` });
      await route.fulfill({ response });
    });
  }
  reset(...steps) { this.script = steps; this.requests = []; this.problems = []; this.fallback = null; }
  stop() { return new Promise((ok) => this.server.close(ok)); }

  static text(t) {
    return { status: 200, json: { id: 'msg_1', type: 'message', role: 'assistant', stop_reason: 'end_turn', content: [{ type: 'text', text: t }] } };
  }
  static tools(calls, text) {
    const content = (text ? [{ type: 'text', text }] : []).concat(calls.map((c, i) => ({
      type: 'tool_use', id: c.id || `toolu_${i}_${Math.random().toString(36).slice(2, 8)}`, name: c.name, input: c.input === undefined ? {} : c.input,
    })));
    return { status: 200, json: { id: 'msg_2', type: 'message', role: 'assistant', stop_reason: 'tool_use', content } };
  }
  static error(status, message) {
    return { status, json: { type: 'error', error: { type: 'x', message } } };
  }
  static raw(status, text) { return { status, raw: text }; }
}

// The tool results the page sent back in a request body, by tool-use id order.
function toolResults(body) {
  const last = body.messages[body.messages.length - 1];
  return Array.isArray(last.content) ? last.content.map((b) => ({ ...b, value: JSON.parse(b.content) })) : [];
}

module.exports = { MockApi, toolResults, TOOLS };
