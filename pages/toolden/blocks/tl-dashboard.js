// tl-dashboard: the Home view — today, the week, overview and business tiles, upcoming jobs, recent clients and activity.
(function () {
  var S = TL.state, el = TL.el;
  var DAY = 86400000;
  function money(n, cls) { return el('span', { cls: 'amt' + (cls ? ' ' + cls : ''), 'data-noi18n': true, text: fmt(n) }); }
  function signed(n) { return el('b', { cls: 'num ' + (n >= 0 ? 'pos' : 'neg'), 'data-noi18n': true, text: TL.signed(n) }); }
  function entryTime(f) { return TL.validDate(f.date) ? Date.parse(f.date.slice(0, 10) + 'T00:00:00Z') : NaN; }
  window.goToJob = function (id) { TL.showView('jobs'); setTimeout(function () { if (window.editJob) editJob(id); }, 150); };

  window.weekStats = function (jobs, finances, now) {
    now = now || new Date();
    var start = new Date(now.getFullYear(), now.getMonth(), now.getDate() - now.getDay()).getTime(), end = now.getTime();
    function inWeek(iso) { var x = Date.parse(iso); return isFinite(x) && x >= start && x <= end; }
    var closed = jobs.filter(function (j) { return j.closedAt && inWeek(j.closedAt); }).length;
    var done = jobs.filter(function (j) { return j.status === 'Done' && inWeek(j.closedAt || j.doneAt); }).length;
    var inc = 0, out = 0;
    finances.forEach(function (f) {
      var x = entryTime(f);
      if (!(x >= start && x <= end)) return;
      if (f.type === 'income') inc += TL.amt(f); else if (f.type === 'expense') out += TL.amt(f);
    });
    var jm = TL.jobMoney(finances);
    var wait = jobs.reduce(function (a, j) { return a + (j.status === 'Done' && !j.checkedOut && j.jobType !== 'hourly' ? TL.owedFor(j, jm) : 0); }, 0);
    return { doneJobs: Math.max(closed, done), inc: inc, out: out, wait: wait };
  };

  function row(icon, kids, onclick, cls) {
    return el('button', { type: 'button', cls: 'trow' + (cls ? ' ' + cls : ''), onclick: onclick }, [el('span', { cls: 'ti', text: icon }), el('span', { cls: 'tt' }, kids)]);
  }
  TL.todayJobs = function () {
    var today = TL.todayLocal();
    return S.jobs.filter(function (j) {
      if (j.status === 'Done' || !j.startDate) return false;
      var end = j.endDate && j.endDate >= j.startDate ? j.endDate : j.startDate;
      return today >= j.startDate && today <= end;
    });
  };
  function todayCard(jm) {
    var card = el('div', { cls: 'card today', id: 'todayCard' });
    var d = new Date();
    card.appendChild(el('h3', {}, ['📅 ' + t('d_today') + ' ', el('span', { cls: 'dim', text: d.toLocaleDateString(TL.locale(), { weekday: 'long', day: 'numeric', month: 'long' }) })]));
    var rows = el('div', { cls: 'trows', id: 'todayRows' }), n = 0;
    S.jobs.filter(function (j) { return j.clockInAt; }).forEach(function (j) {
      var h = TL.num(j.hoursWorked) + Math.max(0, (Date.now() - Date.parse(j.clockInAt)) / 3600000);
      rows.appendChild(row('🟢', [j.client ? TL.user(j.client) : t('x_unnamed'), ' ', t('d_on_clock') + ' · ' + h.toFixed(1) + t('d_h')], function () { goToJob(j.id); }, 'clock')); n++;
    });
    var todays = TL.todayJobs();
    todays.slice(0, 4).forEach(function (j) {
      if (j.clockInAt) return;
      var icon = { contract: '📜', hourly: '⏱️' }[j.jobType] || '🎫';
      rows.appendChild(row(icon, [j.client ? TL.user(j.client) : t('x_unnamed'), ' — ', j.description ? TL.user(j.description) : TL.statusLabel(j.status),
        j.address ? ' · 📍 ' : '', j.address ? TL.user(j.address) : null], function () { goToJob(j.id); }, 'tjob')); n++;
    });
    var owed = S.jobs.filter(function (j) { return j.status === 'Done' && !j.checkedOut; }).reduce(function (a, j) { return a + TL.owedFor(j, jm); }, 0);
    if (owed) { rows.appendChild(row('💸', [money(owed, 'brass'), ' ' + t('d_owed')], function () { TL.showView('jobs'); }, 'owed')); n++; }
    var stops = todays.filter(function (j) { return j.address; }).slice(0, 10).map(function (j) { return j.address; });
    if (stops.length) {
      var url = 'https://www.google.com/maps/dir/?api=1&travelmode=driving&destination=' + encodeURIComponent(stops[stops.length - 1]) +
        (stops.length > 1 ? '&waypoints=' + encodeURIComponent(stops.slice(0, -1).join('|')) : '');
      rows.appendChild(el('a', { cls: 'trow route', id: 'todayRoute', href: url, target: '_blank', rel: 'noopener' }, [el('span', { cls: 'ti', text: '🗺️' }),
        el('span', { cls: 'tt' }, [el('b', { text: t('d_route') }), el('br'), el('small', {}, [TL.plural('stops', stops.length) + ' · ', el('span', { 'data-noi18n': true, text: 'Google Maps' })])])])); n++;
    }
    if (!n) rows.appendChild(el('p', { cls: 'dim', id: 'todayEmpty', text: t('d_nothing_today') }));
    card.appendChild(rows);
    return card;
  }
  function weekCard() {
    var w = weekStats(S.jobs, S.finances, new Date());
    if (!w.doneJobs && !w.inc && !w.out && !w.wait) return null;
    return el('div', { cls: 'card week', id: 'weekCard' }, [el('h3', { text: t('d_week') }),
      el('div', { cls: 'row' }, [el('span', { text: '✅ ' + TL.plural('jobs_done', w.doneJobs) }),
        el('span', { cls: 'pos' }, ['↑ ', money(w.inc), ' ' + t('d_in')]), el('span', { cls: 'neg' }, ['↓ ', money(w.out), ' ' + t('d_out')]),
        w.wait ? el('span', {}, ['⏳ ', money(w.wait), ' ' + t('d_waiting')]) : null])]);
  }
  // Shown while no backup was exported in a week and there is something to lose; ✕ hides it until the next load.
  var nagHidden = false;
  function backupNag() {
    var since = Date.now() - TL.num(S.lastExportAt);
    if (nagHidden || (S.lastExportAt && since <= 7 * DAY) || S.jobs.length + S.finances.length <= 5) return null;
    return el('div', { cls: 'card nag', id: 'backupNag', role: 'status' }, [el('span', { cls: 'nagtext', text: t('backup_nag') }),
      el('button', { type: 'button', cls: 'btn mini', id: 'backupNagClose', 'aria-label': t('d_close'), text: '✕', onclick: function () { nagHidden = true; renderView('dashboard'); } })]);
  }
  function section(id, key, kids, pro) { return el('section', { cls: 'dsec' + (pro ? ' pro-only' : ''), id: id }, [el('h3', { text: t(key) })].concat(kids)); }
  function tile(key, val, cls, id) { return el('div', { cls: 'tile' + (cls ? ' ' + cls : ''), id: id }, [el('small', { text: typeof key === 'string' ? t(key) : '' }, typeof key === 'string' ? [] : key), val]); }
  function monthKey(d) { return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0'); }
  function overview(jm) {
    var jobs = filtered(S.jobs), fins = filtered(S.finances), mk = monthKey(new Date()), inc = 0, out = 0;
    fins.forEach(function (f) { if (!TL.validDate(f.date) || f.date.slice(0, 7) !== mk) return; if (f.type === 'income') inc += TL.amt(f); else if (f.type === 'expense') out += TL.amt(f); });
    var waiting = S.jobs.filter(function (j) { return j.status === 'Done' && !j.checkedOut; });
    var fourth;
    if (waiting.length) {
      fourth = el('div', { cls: 'tile waitpay', id: 'tileWait' }, [el('small', { text: t('d_waitpay') + ' (' + waiting.length + ')' }), money(waiting.reduce(function (a, j) { return a + TL.owedFor(j, jm); }, 0))]);
    } else fourth = tile('d_quotes', el('b', { text: String(jobs.filter(function (j) { return j.status === 'Quoted'; }).length) }), '', 'tileQuotes');
    return section('dOverview', 'd_overview', [el('div', { cls: 'tiles' }, [
      tile('d_active', el('b', { text: String(jobs.filter(function (j) { return j.status !== 'Done'; }).length) }), '', 'tileActive'),
      tile('d_inc_month', money(inc, 'pos'), '', 'tileInc'), tile('d_exp_month', money(out, 'neg'), '', 'tileExp'), fourth])]);
  }
  function health() {
    var mk = monthKey(new Date()), by = {};
    S.lines.forEach(function (l) { by[l.key] = { m: 0, all: 0 }; });
    S.finances.forEach(function (f) {
      var b = by[f.business];
      if (!b) return;
      var v = f.type === 'income' ? TL.amt(f) : f.type === 'expense' ? -TL.amt(f) : 0;
      b.all += v;
      if (TL.validDate(f.date) && f.date.slice(0, 7) === mk) b.m += v;
    });
    return section('dHealth', 'd_health', [el('div', { cls: 'tiles' }, S.lines.map(function (l) {
      var s = TL.stamp(l.key); s.hidden = false;
      return el('div', { cls: 'tile', 'data-line': l.key }, [s, el('small', { text: t('d_net_month') }), signed(by[l.key].m),
        el('div', { cls: 'small' }, [t('d_net_all') + ': ', signed(by[l.key].all)])]);
    }))], true);
  }
  function upcoming() {
    var today = TL.todayLocal();
    var list = S.jobs.filter(function (j) { return j.status !== 'Done' && j.startDate && j.startDate >= today; })
      .sort(function (a, b) { return a.startDate < b.startDate ? -1 : a.startDate > b.startDate ? 1 : 0; }).slice(0, 5);
    var box = el('div', { cls: 'ulist', id: 'upcoming' });
    list.forEach(function (j) {
      box.appendChild(el('button', { type: 'button', cls: 'trow', onclick: function () { goToJob(j.id); } }, [TL.stamp(j.business),
        el('span', { cls: 'tt' }, [el('span', { cls: 'dim', text: fmtDate(j.startDate) + (j.endDate ? (TL.isRTL() ? ' ← ' : ' → ') + fmtDate(j.endDate) : '') }), ' ',
          j.client ? TL.user(j.client) : t('x_unnamed'), j.days ? ' · ' + TL.plural('days', j.days) : '', ' · ', money(j.amount)])]));
    });
    if (!list.length) box.appendChild(el('p', { cls: 'dim', text: t('d_no_upcoming') }));
    return section('dUpcoming', 'd_upcoming', [box]);
  }
  TL.recentClients = function () {
    var groups = Object.create(null), out = [];
    S.jobs.forEach(function (j) {
      if (!j.client) return;
      var k = TL.str(j.client).toLowerCase(), date = j.endDate || j.startDate || TL.str(j.createdAt).slice(0, 10);
      var g = groups[k] || (groups[k] = { count: 0, date: '', name: j.client, phone: j.phone });
      g.count++;
      if (date > g.date) { g.date = date; g.name = j.client; g.phone = j.phone; }
    });
    Object.keys(groups).forEach(function (k) { out.push(groups[k]); });
    return out.sort(function (a, b) { return a.date < b.date ? 1 : a.date > b.date ? -1 : 0; });
  };
  function clients() {
    var list = TL.recentClients().slice(0, 4), box = el('div', { cls: 'clist', id: 'recentClients' });
    list.forEach(function (g) {
      box.appendChild(el('div', { cls: 'crow' }, [el('button', { type: 'button', cls: 'linkish', onclick: function () { openClientSummary(g.name); } }, [TL.user(g.name), ' ›']),
        el('small', { cls: 'dim' }, [TL.plural('jobs', g.count) + ' ' + t('d_last') + ' ', fmtDate(g.date)]),
        g.phone ? el('a', { href: 'tel:' + TL.str(g.phone).replace(/[^\d+]/g, ''), 'data-noi18n': true, text: g.phone }) : null]));
    });
    if (!list.length) box.appendChild(el('p', { cls: 'dim', text: t('d_no_clients') }));
    return section('dClients', 'd_clients', [box], true);
  }
  window.openClientSummary = function (name) {
    var n = TL.str(name).toLowerCase();
    var jobs = S.jobs.filter(function (j) { return TL.str(j.client).toLowerCase() === n; });
    var ids = {}; jobs.forEach(function (j) { ids[j.id] = true; });
    var earned = 0, spent = 0;
    S.finances.forEach(function (f) { if (!f.jobId || !ids[f.jobId]) return; if (f.type === 'income') earned += TL.amt(f); else if (f.type === 'expense') spent += TL.amt(f); });
    var phone = (jobs.filter(function (j) { return j.phone; })[0] || {}).phone;
    TL.openModal('clientSummary', function (body) {
      body.appendChild(el('h2', {}, [TL.user(name)]));
      if (phone) body.appendChild(el('a', { href: 'tel:' + TL.str(phone).replace(/[^\d+]/g, ''), 'data-noi18n': true, text: phone }));
      var p = earned - spent;
      body.appendChild(el('div', { cls: 'tiles', id: 'csTiles' }, [tile('d_cs_jobs', el('b', { text: String(jobs.length) })), tile('d_cs_earned', el('b', { cls: 'num pos', 'data-noi18n': true, text: '+' + fmt(earned) })),
        tile('d_cs_spent', el('b', { cls: 'num neg', 'data-noi18n': true, text: '−' + fmt(spent) })), tile('d_cs_profit', signed(p))]));
      body.appendChild(el('h3', { text: t('d_cs_their') }));
      jobs.slice(0, 8).forEach(function (j) { body.appendChild(el('div', { cls: 'row' }, [j.description ? TL.user(j.description) : t('d_job_word'), el('span', { cls: 'tag', 'data-noi18n': true, text: j.status }), money(j.amount)])); });
      body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'csClose', text: t('d_close'), onclick: function () { TL.closeModal('clientSummary'); } })]));
      TL.translateNow(body);
    });
  };
  function activity() {
    // Only the newest 8 are kept while reading, instead of sorting every job and entry.
    var items = [];
    function keep(it) {
      if (!isFinite(it.at) || (items.length === 8 && it.at <= items[7].at)) return;
      var i = items.length;
      while (i > 0 && items[i - 1].at < it.at) i--;
      items.splice(i, 0, it);
      if (items.length > 8) items.pop();
    }
    filtered(S.jobs).forEach(function (j) { keep({ at: Date.parse(j.createdAt), j: j }); });
    filtered(S.finances).forEach(function (f) { keep({ at: entryTime(f), f: f }); });
    var df = new Intl.DateTimeFormat(TL.locale());
    var box = el('div', { cls: 'alist', id: 'activity' });
    items.slice(0, 8).forEach(function (it) {
      var kids = it.j ? [t('d_act_job') + ' — ', it.j.client ? TL.user(it.j.client) : t('x_unnamed'), ' (' + TL.statusLabel(it.j.status) + ')']
        : [t(it.f.type === 'income' ? 'income' : 'expense') + ' — '].concat(TL.descNodes(it.f.description), [' ', money(TL.amt(it.f))]);
      box.appendChild(el('div', { cls: 'arow' }, [TL.stamp((it.j || it.f).business), el('span', {}, kids), el('small', { cls: 'dim', text: ' ' + df.format(new Date(it.at)) })]));
    });
    if (!items.length) box.appendChild(el('p', { cls: 'dim', text: t('d_no_activity') }));
    return section('dActivity', 'd_activity', [box], true);
  }
  TL.renderDashboard = function (host) {
    host.textContent = '';
    var jm = TL.jobMoney();
    host.appendChild(el('div', { cls: 'row bigbtns' }, [
      el('button', { type: 'button', cls: 'btn big', id: 'dNewJob', text: '🎫 ' + t('d_new_job'), onclick: function () { TL.showView('jobs'); setTimeout(function () { openJobForm(); }, 150); } }),
      el('button', { type: 'button', cls: 'btn big', id: 'dNewMoney', text: '💰 ' + t('d_new_money'), onclick: function () { TL.openMoneyForm(); } })]));
    [function () { return todayCard(jm); }, weekCard, backupNag, function () { return overview(jm); }, health, upcoming, clients, activity].forEach(function (f) {
      var n = TL.guard('dashboard', f);
      if (n) host.appendChild(n);
    });
    TL.runHooks('homeCards', host);
  };
  window.renderTodayStrip = function () { if (TL.shown === 'dashboard') renderView('dashboard'); };
  TL.registerView({ id: 'dashboard', key: 'tab_dashboard', icon: '🏠', order: 10, render: TL.renderDashboard });
  setInterval(function () { if (S.jobs.some(function (j) { return j.clockInAt; })) renderTodayStrip(); }, 60000);
})();
