// tl-sample: sample data that fills an empty profile with one tap and leaves with one tap, and the three-step start card.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_SAMPLE);
  var PHONE = '050-0000000';
  // status, start offset, days, amount; the client and description texts are sd_c_<n> and sd_d_<n>.
  var JOBS = [['InProgress', -1, 3, 7800], ['Scheduled', 2, 4, 6400], ['Quoted', 6, 1, 1850], ['Done', -12, 2, 3900], ['Quoted', 10, 3, 9200]];

  // Counted on the user's own calendar, written as the date itself.
  function dayFromToday(n) {
    var d = new Date();
    return new Date(Date.UTC(d.getFullYear(), d.getMonth(), d.getDate() + n)).toISOString().slice(0, 10);
  }
  function plusDays(day, n) { return new Date(Date.parse(day + 'T12:00:00Z') + n * 86400000).toISOString().slice(0, 10); }
  TL.sampleRecords = function () {
    var business = (S.lines[0] || {}).key || 'general', now = new Date().toISOString();
    var jobs = JOBS.map(function (r, i) {
      var start = dayFromToday(r[1]), end = plusDays(start, r[2] - 1), done = r[0] === 'Done';
      var j = { id: TL.uid('j'), createdAt: now, business: business, client: t('sd_c_' + (i + 1)), jobType: 'contract', phone: PHONE, address: '',
        status: r[0], startDate: start, endDate: end, days: r[2], rate: 0, amount: r[3], description: t('sd_d_' + (i + 1)), notes: '',
        exclExpenses: false, repeatMonthly: false, deposit: 0, km: 0, photo: '', assignedWorkers: [], assignedContractors: [],
        checkedOut: done, clockInAt: null, hoursWorked: 0, demo: true };
      if (done) j.doneAt = j.closedAt = end + 'T12:00:00.000Z';
      return TL.normJob ? TL.normJob(j) : j;
    });
    function entry(type, amount, desc, category, offset) {
      return { id: TL.uid('f'), type: type, amount: amount, description: desc, category: category, business: business, date: dayFromToday(offset), demo: true };
    }
    var finances = [
      entry('income', 3900, tf('sd_f_pay', { c: jobs[3].client }), 'Job', -10),
      entry('income', 2500, tf('sd_f_dep', { c: jobs[0].client }), 'Job', -3),
      entry('expense', 1260, t('sd_f_tiles'), 'Materials', -4),
      entry('expense', 340, t('sd_f_fuel'), 'Travel', -2),
      entry('expense', 180, t('sd_f_discs'), 'Tools', -1)];
    var crew = [{ id: TL.uid('cr'), createdAt: now, type: 'worker', name: t('sd_worker'), role: t('sd_role'), phone: '', rate: null, avatar: '', notes: '', demo: true }];
    return { jobs: jobs, finances: finances, crew: crew };
  };
  // Resolves true when all three lists were written; a failed write has told the user already.
  function saveAll() {
    return Promise.all([safeSet(pkey('jobs'), S.jobs), safeSet(pkey('finances'), S.finances), safeSet(pkey('crew'), S.crew)])
      .then(function (r) { return r.indexOf(false) < 0; });
  }
  TL.hasSample = function () { return S.jobs.some(function (j) { return j && j.demo; }) || S.finances.some(function (f) { return f && f.demo; }); };
  window.addSampleData = function () {
    if (TL.hasSample()) return Promise.resolve(false);
    var r = TL.sampleRecords();
    S.jobs = r.jobs.concat(S.jobs); S.finances = r.finances.concat(S.finances); S.crew = r.crew.concat(S.crew);
    return saveAll().then(function (ok) { renderAll(); if (ok) toast(t('sd_added')); return ok; });
  };
  // Money booked on a sample job (its expenses, its checkout) leaves with it.
  window.removeSampleData = function () {
    var gone = S.jobs.filter(function (j) { return j && j.demo; }), ids = {};
    gone.forEach(function (j) { ids[j.id] = true; });
    S.jobs = S.jobs.filter(function (j) { return !(j && j.demo); });
    S.finances = S.finances.filter(function (f) { return !(f && (f.demo || f.jobId && ids[f.jobId])); });
    S.crew = S.crew.filter(function (c) { return !(c && c.demo); });
    return saveAll().then(function (ok) {
      // Photos taken on a sample job go once the jobs without it are stored.
      if (ok && TL.images) gone.forEach(function (j) {
        (Array.isArray(j.pics) ? j.pics : []).concat(j.sign ? [j.sign] : []).forEach(function (p) { if (p && typeof p.id === 'string') TL.images.release(p.id); });
      });
      renderAll();
      if (ok) toast(t('sd_removed'));
      return ok;
    });
  };
  function bar() {
    if (TL.hasSample()) {
      return el('div', { cls: 'card samplebar on', id: 'sampleBar' }, [el('span', { text: '🧪 ' + t('sd_looking') }),
        el('button', { type: 'button', cls: 'btn', id: 'sampleRemove', text: '✕ ' + t('sd_remove'), onclick: function () { removeSampleData(); } })]);
    }
    if (S.jobs.length || S.finances.length) return null;
    return el('div', { cls: 'card samplebar', id: 'sampleBar' }, [el('span', { text: '✨ ' + t('sd_offer') }),
      el('button', { type: 'button', cls: 'btn primary', id: 'sampleTry', text: t('sd_try'), onclick: function () { addSampleData(); } })]);
  }

  // ---- start card ----
  window.renderFirstRun = function () {
    var jobs = S.jobs.filter(function (j) { return j && !j.demo; });
    var hasJob = jobs.length > 0, hasDone = jobs.some(function (j) { return j.status === 'Done'; });
    var hasMoney = S.finances.some(function (f) { return f && !f.demo; });
    if (hasJob && hasDone && hasMoney) return null;
    if (!hasJob && S.jobs.some(function (j) { return j && j.demo; })) return null;
    var steps = [
      [hasJob, 'sd_s1', 'sd_s1_sub', '+ ' + t('sd_s1_btn'), function () { TL.showView('jobs'); setTimeout(function () { openJobForm(); }, 150); }],
      [hasDone, 'sd_s2', 'sd_s2_sub'],
      [hasMoney, 'sd_s3', 'sd_s3_sub', '+ ' + t('sd_s3_btn'), function () { TL.openMoneyForm(); }]];
    var list = el('ol', { cls: 'fsteps' });
    steps.forEach(function (s, i) {
      list.appendChild(el('li', { cls: 'fstep' + (s[0] ? ' done' : ''), 'data-step': String(i + 1) }, [
        el('span', { cls: 'fnum', 'aria-hidden': 'true', text: s[0] ? '✓' : String(i + 1) }),
        el('span', { cls: 'ftext' }, [el('b', { text: t(s[1]) }), el('small', { cls: 'dim', text: t(s[2]) })]),
        !s[0] && s[3] ? el('button', { type: 'button', cls: 'btn primary fgo', text: s[3], onclick: s[4] }) : null]));
    });
    return el('div', { cls: 'card firstrun', id: 'firstRun' }, [
      el('h3', {}, ['👋 ', TL.user(S.name), ' — ' + t('sd_start')]),
      el('p', { cls: 'dim small', text: t('sd_start_sub') }), list]);
  };
  TL.hook('homeCards', function (host) {
    var b = TL.guard('sample bar', bar), f = TL.guard('start card', renderFirstRun);
    var btns = host.querySelector('.bigbtns');
    if (f) { if (btns) btns.after(f); else host.insertBefore(f, host.firstChild); }
    if (b) host.insertBefore(b, host.firstChild);
  });
})();
