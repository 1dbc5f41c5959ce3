// tl-inbox: commands from the AI helper (queue key and inbox file) become jobs and money entries; the helper's header button.
var TLIN = (function () {
  var S = TL.state;
  var IN = { applied: 0, fileLoads: 0 };
  var STATUSES = ['Quoted', 'Scheduled', 'InProgress', 'Done'];
  var DONE_MAX = 300;

  function text(v, max) { return typeof v === 'string' ? v.slice(0, max) : (typeof v === 'number' && isFinite(v) ? String(v).slice(0, max) : ''); }
  function date(v) {
    if (typeof v !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(v)) return TL.todayUTC();
    return isNaN(Date.parse(v + 'T00:00:00Z')) ? TL.todayUTC() : v;
  }
  function amount(v) { return typeof v === 'number' && isFinite(v) && v > 0 ? v : 0; }
  function isObj(c) { return c && typeof c === 'object' && !Array.isArray(c); }
  function cmdId(c) { return typeof c.id === 'string' ? c.id : typeof c.id === 'number' && isFinite(c.id) ? String(c.id) : ''; }

  function readDone() {
    try { var v = JSON.parse(TL.rawGet('tl:tobbin:done')); return Array.isArray(v) ? v.filter(function (x) { return typeof x === 'string'; }) : []; }
    catch (e) { return []; }
  }

  function newJob(c, business) {
    var start = date(c.startDate);
    var job = {
      id: TL.uid('j'), createdAt: new Date().toISOString(), business: business,
      client: text(c.client, 80).trim() || t('new_client'), phone: text(c.phone, 30), address: text(c.address, 120),
      description: text(c.description, 300), status: STATUSES.indexOf(c.status) >= 0 ? c.status : 'Quoted',
      amount: amount(c.amount), jobType: 'contract', startDate: start, endDate: start, days: 1, rate: 0, deposit: 0, km: 0,
      photo: '', repeatMonthly: false, exclExpenses: false, assignedWorkers: [], assignedContractors: [],
      notes: '🐻 Tobbin', checkedOut: false
    };
    return TL.normJob ? TL.normJob(job) : job;
  }
  function newEntry(c, business) {
    var income = c.type === 'income';
    return { id: TL.uid('f'), type: c.type, amount: amount(c.amount), description: text(c.description, 120),
      category: text(c.category, 30) || (income ? 'Job' : 'Other'), business: business, date: date(c.date) };
  }

  // The entry point for the queue and the inbox file; safe against any input.
  window.__tobbin = function (cmds) {
    try {
      if (!Array.isArray(cmds) || !S.signedIn) return 0;
      var done = readDone(), seen = Object.create(null);
      done.forEach(function (id) { seen[id] = true; });
      var business = (S.lines && S.lines[0] && S.lines[0].key) || 'general';
      var jobs = [], money = [], any = false;
      cmds.forEach(function (c) {
        try {
          if (!isObj(c)) return;
          var id = cmdId(c);
          if (!id || seen[id]) return;
          seen[id] = true; done.push(id); any = true;
          if (c.type === 'job') jobs.push(newJob(c, business));
          else if ((c.type === 'income' || c.type === 'expense') && amount(c.amount) > 0) money.push(newEntry(c, business));
        } catch (e) { console.error('inbox command', e); }
      });
      if (!any) return 0;
      // Ids are stored before anything is created, so nothing is ever applied twice.
      TL.rawSet('tl:tobbin:done', JSON.stringify(done.slice(-DONE_MAX)));
      if (!jobs.length && !money.length) return 0;
      // Newest at the front, in the order they came.
      if (jobs.length) { S.jobs = jobs.reverse().concat(S.jobs || []); safeSet(pkey('jobs'), S.jobs); }
      if (money.length) { S.finances = money.reverse().concat(S.finances || []); safeSet(pkey('finances'), S.finances); }
      IN.applied += jobs.length + money.length;
      renderAll();
      var parts = [];
      if (jobs.length) parts.push(TL.plural('jobs', jobs.length));
      if (money.length) parts.push(TL.plural('money_entries', money.length));
      toast('🐻 ' + t('tb_added') + ' ' + parts.join(t('list_sep')));
      return jobs.length + money.length;
    } catch (e) { console.error('inbox', e); return 0; }
  };

  function pollQueue() {
    TL.guard('inbox queue', function () {
      var q;
      try { q = JSON.parse(TL.rawGet('tl:tobbin:inbox')); } catch (e) { return; }
      if (Array.isArray(q) && q.length) window.__tobbin(q);
    });
  }
  IN.pollQueue = pollQueue;

  var fileEl = null, fileRunning = false;
  function loadFile() {
    TL.guard('inbox file', function () {
      if (location.protocol !== 'file:' || document.visibilityState === 'hidden') return;
      if (fileEl) fileEl.remove();
      var s = document.createElement('script');
      s.src = 'tobbin-inbox.js?t=' + Date.now();
      s.onerror = function () { fileRunning = false; s.remove(); if (fileEl === s) fileEl = null; };
      s.onload = function () { fileRunning = false; IN.fileLoads++; };
      fileEl = s; fileRunning = true;
      document.head.appendChild(s);
    });
  }
  IN.loadFile = loadFile;

  // A broken inbox file is outside input: its error (muted, as from any file: script) must not raise the page's
  // error toast. The shell's listener comes first at the window, so the toast is let go while the file runs.
  window.addEventListener('error', function (e) {
    var f = TL.str(e && e.filename);
    if (/tobbin-inbox\.js/.test(f) || (fileRunning && (!f || f === 'null'))) e.preventDefault();
  }, true);
  TL.guard('inbox toast', function () {
    var base = window.toast;
    if (typeof base !== 'function') return;
    window.toast = function (msg) {
      if (fileRunning && msg === t('err_generic')) return;
      return base.apply(this, arguments);
    };
  });

  function tick() { pollQueue(); loadFile(); }
  setTimeout(function () {
    tick();
    setInterval(tick, 6000);
  }, 60);
  // Commands that waited for sign-in are taken as soon as a profile opens.
  TL.hook('enterApp', function () { setTimeout(pollQueue, 60); });
  window.addEventListener('storage', function (e) { if (e.key === 'tl:tobbin:inbox' || e.key === null) pollQueue(); });
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'visible') loadFile(); });

  // ---- header button ----
  function addButton() {
    TL.guard('tobbin button', function () {
      if (document.getElementById('btnTobbin')) return;
      if (/^https?:$/.test(location.protocol) && /claude/i.test(location.hostname)) return;
      var row = document.getElementById('hdrBtns');
      if (!row) return;
      var b = TL.el('button', { type: 'button', id: 'btnTobbin', cls: 'icb', title: 'Tobbin', 'data-noi18n': true,
        onclick: function () { window.open('tobbin.html', 'tobbin'); } },
        [TL.el('span', { text: '🐻' }), ' ', TL.el('small', { text: 'Tobbin' })]);
      row.insertBefore(b, row.firstChild);
    });
  }
  TL.hook('headerButtons', addButton);
  setTimeout(addButton, 1500);
  return IN;
})();
