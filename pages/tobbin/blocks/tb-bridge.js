// tb-bridge: reads Toolden, Coinwell and Skillwick records from the shared storage and queues commands for Toolden
var TBB = (function () {
  var QUEUE = 'tl:tobbin:inbox', QMAX = 40;
  var NOTE_NONE = 'No data found yet. Open Toolden once and try again.';
  var NOTE_SENT = 'Shows in Toolden right away if it is open, or the next time it opens.';

  function today() { return new Date().toISOString().slice(0, 10); }
  function arr(v) { return Array.isArray(v) ? v.filter(function (x) { return x && typeof x === 'object'; }) : []; }
  function num(v) { return typeof v === 'number' && isFinite(v) ? v : 0; }
  function txt(v, n) { return typeof v === 'string' ? v.slice(0, n || 300) : ''; }
  function total(list) { return Math.round(list.reduce(function (s, e) { return s + num(e.amount); }, 0)); }
  function dateOf(v) { return typeof v === 'string' ? v : ''; }

  function profiles() {
    var found = {}, order = [], coinwell = false;
    TBS.keys().forEach(function (k) {
      if (typeof k !== 'string') return;
      if (k.indexOf('coinwell:') === 0) coinwell = true;
      var m = /^tl:u:(.+):(jobs|finances|crew)$/.exec(k);
      if (!m) return;
      if (!found[m[1]]) { found[m[1]] = { slug: m[1], jobs: [], finances: [], crew: [] }; order.push(found[m[1]]); }
      found[m[1]][m[2]] = arr(TBS.json(k));
    });
    return { list: order, coinwell: coinwell };
  }
  function pickProfile(list) {
    var best = null;
    list.forEach(function (p) { if (!best || p.jobs.length > best.jobs.length) best = p; });
    return best;
  }
  function byStart(a, b) { return a.s < b.s ? -1 : a.s > b.s ? 1 : a.i - b.i; }

  function tooldenData() {
    var ps;
    try { ps = profiles(); } catch (e) { return { found: false, note: NOTE_NONE }; }
    var p = pickProfile(ps.list);
    if (!p && !ps.coinwell) return { found: false, note: NOTE_NONE };
    var d = today(), month = d.slice(0, 7), year = d.slice(0, 4);
    var jobs = p ? p.jobs.filter(function (j) { return !j.demo; }) : [];
    var fin = p ? p.finances.filter(function (f) { return !f.demo; }) : [];
    var crew = p ? p.crew : [];
    function jobRow(j) { return { client: txt(j.client, 80), what: txt(j.description), start: dateOf(j.startDate), price: num(j.amount) }; }
    var indexed = jobs.map(function (j, i) { return { j: j, i: i, s: dateOf(j.startDate) }; });
    var upcoming = indexed.filter(function (x) { return x.j.status !== 'Done' && x.s && x.s >= d; })
      .sort(byStart).slice(0, 15).map(function (x) { return jobRow(x.j); });
    // Start date descending; jobs without one go last, in stored order.
    var list = indexed.slice().sort(function (a, b) {
      if (!a.s !== !b.s) return a.s ? -1 : 1;
      return a.s < b.s ? 1 : a.s > b.s ? -1 : a.i - b.i;
    }).slice(0, 60).map(function (x) {
      var j = x.j, r = jobRow(j);
      r = { client: r.client, what: r.what, status: txt(j.status, 20), start: r.start, end: dateOf(j.endDate), price: r.price, paid: j.checkedOut === true };
      if (txt(j.phone)) r.phone = txt(j.phone, 40);
      if (txt(j.address)) r.address = txt(j.address, 160);
      return r;
    });
    function money(prefix) {
      var in_ = fin.filter(function (f) { return f.type === 'income' && dateOf(f.date).indexOf(prefix) === 0; });
      var out = fin.filter(function (f) { return f.type === 'expense' && dateOf(f.date).indexOf(prefix) === 0; });
      return { in: total(in_), out: total(out) };
    }
    function cw(name) { return arr(TBS.json('coinwell:' + name)); }
    function ofYear(l) { return l.filter(function (e) { return dateOf(e.date).slice(0, 4) === year; }); }
    return {
      found: true, today: d,
      jobs: {
        total: jobs.length,
        open: jobs.filter(function (j) { return j.status !== 'Done'; }).length,
        doneNotPaid: jobs.filter(function (j) { return j.status === 'Done' && j.checkedOut !== true; })
          .map(function (j) { return { client: txt(j.client, 80), price: num(j.amount) }; }),
        upcoming: upcoming, list: list
      },
      money: {
        thisMonth: money(month), thisYear: money(year),
        last: fin.slice(0, 15).map(function (f) {
          return { type: txt(f.type, 10), amount: num(f.amount), what: txt(f.description), category: txt(f.category, 30), date: dateOf(f.date) };
        })
      },
      crew: crew.map(function (c) { return txt(c.name, 80).trim(); }).filter(Boolean).slice(0, 20),
      coinwell: {
        incomeThisYear: total(ofYear(cw('income'))),
        expensesThisYear: total(ofYear(cw('expenses'))),
        waitingForPayment: cw('recv').slice(0, 20).map(function (r) { return { who: txt(r.who, 80), amount: num(r.amount), due: dateOf(r.due) }; })
      }
    };
  }

  function skillwickProgress() {
    var out = { found: false };
    try {
      TBS.keys().forEach(function (k) {
        if (typeof k !== 'string' || k.indexOf('skillwick:') !== 0) return;
        out.found = true;
        var name = k.slice(10), v = TBS.json(k);
        if (name === 'progress') {
          var steps = v && typeof v.steps === 'object' && v.steps ? v.steps : {};
          out.stepsDone = Object.keys(steps).length;
          out.quizzes = v && typeof v.quiz === 'object' && v.quiz ? v.quiz : {};
        } else if (['tests', 'wordsBest', 'certName', 'safe'].indexOf(name) >= 0) {
          out[name] = v;
        }
      });
    } catch (e) { return { found: false, note: NOTE_NONE }; }
    if (!out.found) return { found: false, note: NOTE_NONE };
    if (!('stepsDone' in out)) { out.stepsDone = 0; out.quizzes = {}; }
    return out;
  }

  // Commands are outside input: check each field and queue only known, well-typed ones.
  var JOB = { client: 80, description: 300, startDate: 10, phone: 30, address: 120 };
  var MONEY = { description: 120, category: 30, date: 10 };
  var STATUS = ['Quoted', 'Scheduled', 'InProgress', 'Done'];
  var DAY = /^\d{4}-\d{2}-\d{2}$/;
  function bad(m) { var e = new Error(m); e.bad = true; throw e; }
  function texts(input, limits, cmd) {
    Object.keys(limits).forEach(function (f) {
      if (input[f] == null) return;
      if (typeof input[f] !== 'string') bad(f + ' must be text');
      var v = input[f].trim();
      if ((f === 'startDate' || f === 'date') && v && !DAY.test(v)) bad(f + ' must be YYYY-MM-DD');
      if (v) cmd[f] = v.slice(0, limits[f]);
    });
  }
  function amountOf(v, required) {
    if (v == null) { if (required) bad('amount is required'); return undefined; }
    if (typeof v !== 'number' || !isFinite(v)) bad('amount must be a number');
    if (v < 0) bad('amount must be 0 or more');
    return v;
  }
  function jobCommand(input) {
    if (!input || typeof input !== 'object' || Array.isArray(input)) bad('input must be an object');
    if (typeof input.client !== 'string' || !input.client.trim()) bad('client is required');
    var cmd = { type: 'job' };
    texts(input, JOB, cmd);
    var a = amountOf(input.amount, false); if (a !== undefined) cmd.amount = a;
    if (input.status != null) { if (STATUS.indexOf(input.status) < 0) bad('status must be one of ' + STATUS.join(', ')); cmd.status = input.status; }
    return cmd;
  }
  function moneyCommand(input) {
    if (!input || typeof input !== 'object' || Array.isArray(input)) bad('input must be an object');
    if (input.type !== 'income' && input.type !== 'expense') bad('type must be income or expense');
    var cmd = { type: input.type, amount: amountOf(input.amount, true) };
    texts(input, MONEY, cmd);
    return cmd;
  }
  function enqueue(cmd) {
    var q = TBS.json(QUEUE);
    if (!Array.isArray(q)) q = [];
    var rec = JSON.parse(JSON.stringify(cmd));
    rec.id = 'm' + TBS.nid('');
    q.push(rec);
    if (!TBS.put(QUEUE, JSON.stringify(q.slice(-QMAX)))) throw new Error('Could not save');
    return rec;
  }
  // What the apps card reports: the main app's job count and the learning steps, each when that app has data.
  function status() {
    var out = {}, p = null;
    try { p = pickProfile(profiles().list); } catch (e) { p = null; }
    if (p) out.jobs = p.jobs.filter(function (j) { return !j.demo; }).length;
    var sw = skillwickProgress();
    if (sw.found) out.steps = sw.stepsDone;
    return out;
  }
  return {
    tooldenData: tooldenData, skillwickProgress: skillwickProgress, jobCommand: jobCommand, moneyCommand: moneyCommand,
    enqueue: enqueue, status: status, NOTE_NONE: NOTE_NONE, NOTE_SENT: NOTE_SENT, QUEUE: QUEUE
  };
})();
