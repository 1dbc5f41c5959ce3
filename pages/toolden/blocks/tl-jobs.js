// tl-jobs: job tickets — the form, status moves, clock, duplicate, and the list, board and calendar of the Jobs tab.
(function () {
  var S = TL.state, el = TL.el;
  var STATUSES = ['Quoted', 'Scheduled', 'InProgress', 'Done'];
  var COLORS = { Quoted: ['#ecdada', '#6b2c2c'], Scheduled: ['#d8e2ec', '#2c4560'], InProgress: ['#f0dcbf', '#6b4a1e'], Done: ['#cfe0cf', '#365038'] };
  var TINT = { contract: 'rgba(192,138,46,.07)', hourly: 'rgba(76,122,82,.07)', daily: 'rgba(127,166,186,.06)' };
  var KINDS = ['daily', 'hourly', 'contract'];
  var DAY = 86400000;
  var opts = { view: 'list', sort: 'new', status: 'all', old: false, month: null };

  var TEXT = ['id', 'createdAt', 'business', 'client', 'phone', 'address', 'startDate', 'endDate', 'description', 'notes', 'photo'];
  var NUM = ['days', 'rate', 'amount', 'deposit', 'km', 'hoursWorked'];
  var BOOL = ['exclExpenses', 'repeatMonthly', 'checkedOut'];
  TL.normJob = function (j) {
    var o = {};
    Object.keys(j || {}).forEach(function (k) { o[k] = j[k]; });
    TEXT.forEach(function (k) { o[k] = TL.str(o[k]); });
    NUM.forEach(function (k) { o[k] = TL.num(o[k]); });
    BOOL.forEach(function (k) { o[k] = !!o[k]; });
    if (!o.id) o.id = TL.uid('j');
    if (KINDS.indexOf(o.jobType) < 0) o.jobType = 'daily';
    if (STATUSES.indexOf(o.status) < 0) o.status = 'Quoted';
    if (!Array.isArray(o.assignedWorkers)) o.assignedWorkers = [];
    if (!Array.isArray(o.assignedContractors)) o.assignedContractors = [];
    if (o.clockInAt === undefined || o.clockInAt === '') o.clockInAt = null;
    return o;
  };
  function find(id) { return S.jobs.filter(function (j) { return j.id === id; })[0]; }
  function saveJobs() { return safeSet(pkey('jobs'), S.jobs); }
  TL.saveJobs = saveJobs;
  TL.statusLabel = function (s) { return t('st_' + String(s).replace(/\s/g, '')); };
  // Expenses by job, built once per drawing of the Jobs view instead of once per card.
  var expIndex = null;
  TL.jobExpenses = function (job) {
    if (expIndex) return expIndex[job.id] || [];
    return S.finances.filter(function (f) { return f && f.type === 'expense' && f.jobId === job.id; });
  };
  function indexExpenses() {
    expIndex = Object.create(null);
    S.finances.forEach(function (f) { if (f && f.type === 'expense' && f.jobId) (expIndex[f.jobId] = expIndex[f.jobId] || []).push(f); });
  }
  function sum(list) { return list.reduce(function (a, f) { return a + TL.num(f.amount); }, 0); }
  function dayDiff(a, b) { return Math.round((Date.parse(b + 'T00:00:00Z') - Date.parse(a + 'T00:00:00Z')) / DAY); }

  // ---- actions ----
  window.updateJobStatus = function (id, status) {
    var j = find(id);
    if (!j || STATUSES.indexOf(status) < 0) return;
    if (status === 'Done' && j.status !== 'Done') j.doneAt = new Date().toISOString();
    j.status = status;
    if (status !== 'Done') j.checkedOut = false;
    saveJobs(); renderAll(patchJob(id));
  };
  window.moveJobStatus = function (id, step) {
    var j = find(id);
    if (!j) return;
    var i = STATUSES.indexOf(j.status) + step;
    if (i < 0 || i >= STATUSES.length) return;
    updateJobStatus(id, STATUSES[i]);
  };
  // A copy of a job for Duplicate and the monthly repeat. Document numbers belong to the source alone;
  // quote lines, photos and the signature may be shared (images go only when no job refers to them).
  TL.cloneJob = function (j) {
    var c = JSON.parse(JSON.stringify(j));
    delete c.invoiceNumber; delete c.docNo;
    return c;
  };
  window.duplicateJob = function (id) {
    var j = find(id);
    if (!j) return;
    var c = TL.cloneJob(j);
    c.id = TL.uid('j'); c.status = 'Quoted'; c.checkedOut = false; c.clockInAt = null; c.hoursWorked = 0;
    c.doneAt = null; c.closedAt = null; c.createdAt = new Date().toISOString();
    if (c.jobType === 'hourly') c.amount = 0;
    S.jobs.unshift(c);
    saveJobs(); renderAll();
    var msg = t('dup_toast');
    toast(msg.indexOf('⧉') === 0 ? [dupGlyph(), msg.slice(1)] : msg);
  };
  // ⧉ is drawn: few fonts carry it. The character stays inside for copying and screen readers.
  function dupGlyph() {
    var NS = 'http://www.w3.org/2000/svg', svg = document.createElementNS(NS, 'svg');
    svg.setAttribute('viewBox', '0 0 24 24'); svg.setAttribute('aria-hidden', 'true');
    [[3, 3], [9, 9]].forEach(function (p) {
      var r = document.createElementNS(NS, 'rect');
      r.setAttribute('x', p[0]); r.setAttribute('y', p[1]); r.setAttribute('width', 12); r.setAttribute('height', 12); r.setAttribute('rx', 2);
      svg.appendChild(r);
    });
    return el('span', { cls: 'glyph', 'data-noi18n': true }, [el('span', { cls: 'glyph-t', text: '⧉' }), svg]);
  }
  window.clockIn = function (id) {
    var j = find(id);
    if (!j || j.clockInAt || j.checkedOut) return;
    j.clockInAt = new Date().toISOString();
    if (j.status === 'Quoted' || j.status === 'Scheduled') j.status = 'InProgress';
    saveJobs(); renderAll(patchJob(id));
    toast(t('clocked_in'));
  };
  window.clockOut = function (id) {
    var j = find(id);
    if (!j || !j.clockInAt) return;
    var worked = Math.max(0, (Date.now() - Date.parse(j.clockInAt)) / 3600000);
    j.hoursWorked = Math.round((TL.num(j.hoursWorked) + worked) * 100) / 100;
    j.clockInAt = null;
    j.amount = Math.round(j.hoursWorked * TL.num(j.rate));
    saveJobs(); renderAll(patchJob(id));
    toast(tf('clocked_out', { w: worked.toFixed(2), h: j.hoursWorked.toFixed(1) }));
  };
  window.setJobsView = function (v) {
    if (['list', 'board', 'calendar'].indexOf(v) < 0) return;
    opts.view = v;
    renderView('jobs');
  };

  // ---- form ----
  var form = null; // {id, kind}
  function field(key, input, cls) {
    return el('label', { cls: 'fld' + (cls ? ' ' + cls : '') }, [el('span', { cls: 'fl', text: t(key) }), input]);
  }
  window.openJobForm = function (preset) { openForm(null, preset || {}); };
  window.editJob = function (id) { var j = find(id); if (j) openForm(j, {}); };
  function openForm(job, preset) {
    var isNew = !job;
    var j = job || TL.normJob({ business: (S.lines[0] || {}).key || 'general', status: 'Quoted', jobType: 'daily', startDate: preset.startDate || '' });
    form = { id: isNew ? null : j.id, kind: j.jobType };
    TL.openModal('jobForm', function (body) {
      body.classList.add('jobform');
      body.appendChild(el('h2', { text: t(isNew ? 'new_ticket' : 'edit_job') }));
      var kinds = el('div', { cls: 'kinds', role: 'group' });
      var f = {};
      function inp(name, type, val, attrs) {
        var a = { type: type || 'text', id: 'jf-' + name, autocomplete: 'off' };
        Object.keys(attrs || {}).forEach(function (k) { a[k] = attrs[k]; });
        var e = el('input', a);
        e.value = val === undefined || val === null ? '' : String(val);
        f[name] = e; return e;
      }
      KINDS.forEach(function (k) {
        kinds.appendChild(el('button', { type: 'button', cls: 'kind' + (form.kind === k ? ' on' : ''), 'data-kind': k, onclick: function () { setKind(k); } }, [
          el('span', { cls: 'ki', text: { daily: '🗓️', hourly: '⏱️', contract: '📜' }[k] }),
          el('b', { text: t(k) }), el('small', { text: t(k + '_sub') })
        ]));
      });
      body.appendChild(el('div', { cls: 'lbl', text: t('what_kind') }));
      body.appendChild(kinds);
      var biz = el('select', { id: 'jf-business' });
      S.lines.forEach(function (l) {
        var std = l.key === 'general' && l.label === 'General';
        biz.appendChild(el('option', { value: l.key, 'data-noi18n': !std, text: std ? TL.lineLabel(l) : l.label }));
      });
      if (TL.lineKeys().indexOf(j.business) < 0 && j.business) biz.appendChild(el('option', { value: j.business, 'data-noi18n': true, text: TL.capWords(j.business) }));
      biz.value = j.business;
      f.business = biz;
      var clients = el('datalist', { id: 'jf-clients', 'data-noi18n': true });
      var names = [];
      S.jobs.forEach(function (x) { if (x.client && names.indexOf(x.client) < 0) names.push(x.client); });
      S.crew.forEach(function (c) { if (c && c.type === 'client' && c.name && names.indexOf(c.name) < 0) names.push(c.name); });
      names.forEach(function (n) { clients.appendChild(el('option', { value: n })); });
      var st = el('select', { id: 'jf-status' });
      STATUSES.forEach(function (s) { st.appendChild(el('option', { value: s, text: TL.statusLabel(s) })); });
      st.value = j.status;
      f.status = st;
      var grid = el('div', { cls: 'fgrid' }, [
        field('l_business', biz, S.lines.length < 2 ? 'hide' : ''),
        field('l_client', inp('client', 'text', j.client, { list: 'jf-clients', maxlength: '120' })),
        field('l_phone', inp('phone', 'tel', j.phone)),
        field('l_address', inp('address', 'text', j.address)),
        field('l_status', st),
        field('l_start', inp('startDate', 'date', j.startDate)),
        field('l_end', inp('endDate', 'date', j.endDate)),
        field('l_days', inp('days', 'number', j.days || '', { min: '0', step: '1' }), 'k-days'),
        el('label', { cls: 'fld k-rate' }, [el('span', { cls: 'fl', id: 'jf-rate-l' }), inp('rate', 'number', j.rate || '', { min: '0', step: 'any' })]),
        el('label', { cls: 'fld' }, [el('span', { cls: 'fl', id: 'jf-amount-l' }), inp('amount', 'number', j.amount || '', { min: '0', step: 'any' })]),
        field('l_desc', inp('description', 'text', j.description), 'wide')
      ]);
      body.appendChild(clients);
      body.appendChild(grid);
      // more details
      var more = el('details', { id: 'jf-more' });
      var hasMore = !isNew && (j.deposit || j.km || j.photo || j.notes || j.repeatMonthly || j.exclExpenses || j.assignedWorkers.length || j.assignedContractors.length);
      if (hasMore) more.open = true;
      more.appendChild(el('summary', { text: t('more_details') }));
      var excl = el('input', { type: 'checkbox', id: 'jf-excl' }); excl.checked = j.exclExpenses;
      var rep = el('input', { type: 'checkbox', id: 'jf-repeat' }); rep.checked = j.repeatMonthly;
      var repNote = el('p', { cls: 'dim small', text: t('repeat_note'), hidden: !j.repeatMonthly });
      rep.addEventListener('change', function () { repNote.hidden = !rep.checked; });
      var notes = el('textarea', { id: 'jf-notes', rows: '3' }); notes.value = j.notes;
      more.appendChild(el('label', { cls: 'inl' }, [excl, ' ' + t('l_excl')]));
      more.appendChild(el('label', { cls: 'inl' }, [rep, ' ' + t('l_repeat')]));
      more.appendChild(repNote);
      var photoFile = el('input', { type: 'file', accept: 'image/*', id: 'jf-photofile', 'aria-label': t('a_photo_file') });
      more.appendChild(field('l_photo', inp('photo', 'text', j.photo)));
      more.appendChild(photoFile);
      photoFile.addEventListener('change', function () { if (window.uploadPhotoToField) uploadPhotoToField(photoFile, f.photo); });
      more.appendChild(field('l_deposit', inp('deposit', 'number', j.deposit || '', { min: '0', step: 'any' }), 'k-deposit'));
      more.appendChild(field('l_km', inp('km', 'number', j.km || '', { min: '0', step: 'any' })));
      ['worker', 'contractor'].forEach(function (type) {
        var people = S.crew.filter(function (c) { return c && c.type === type; });
        var box = el('div', { cls: 'people', 'data-type': type }, [el('div', { cls: 'lbl', text: t(type === 'worker' ? 'l_workers' : 'l_contractors') })]);
        if (!people.length) box.appendChild(el('p', { cls: 'dim small', text: t(type === 'worker' ? 'no_workers' : 'no_contractors') }));
        var have = type === 'worker' ? j.assignedWorkers : j.assignedContractors;
        people.forEach(function (c) {
          var cb = el('input', { type: 'checkbox', value: c.id }); cb.checked = have.indexOf(c.id) >= 0;
          box.appendChild(el('label', { cls: 'inl' }, [cb, TL.avatar(c.name), ' ', TL.user(c.name), c.role ? ' · ' : '', c.role ? TL.user(c.role) : null]));
        });
        more.appendChild(box);
      });
      more.appendChild(field('l_notes', notes, 'wide'));
      body.appendChild(more);
      var bar = el('div', { cls: 'row end formbar' }, [
        !isNew ? el('button', { type: 'button', cls: 'btn danger', id: 'jf-delete', text: t('delete_job'), onclick: function (e) { deleteJobFromForm(e.currentTarget); } }) : null,
        el('button', { type: 'button', cls: 'btn', id: 'jf-cancel', text: t('cancel'), onclick: function () { cancelJobForm(); } }),
        el('button', { type: 'button', cls: 'btn primary', id: 'jf-save', text: t(isNew ? 'save_job' : 'update_job'), onclick: function () { saveJobForm(); } })
      ]);
      body.appendChild(bar);
      form.f = f; form.body = body; form.more = more; form.excl = excl; form.rep = rep; form.notes = notes;

      function setKind(k) {
        form.kind = k;
        kinds.querySelectorAll('.kind').forEach(function (b) { b.classList.toggle('on', b.getAttribute('data-kind') === k); });
        body.querySelector('.k-days').hidden = k !== 'daily';
        body.querySelector('.k-rate').hidden = k === 'contract';
        body.querySelector('.k-deposit').hidden = k !== 'contract';
        document.getElementById('jf-rate-l').textContent = t(k === 'hourly' ? 'l_rate_hr' : 'l_rate_day');
        document.getElementById('jf-amount-l').textContent = t(k === 'hourly' ? 'l_earned_auto' : k === 'contract' ? 'l_budget' : 'l_amount');
        f.amount.readOnly = k === 'hourly';
        document.body.style.backgroundImage = 'linear-gradient(' + TINT[k] + ',' + TINT[k] + ')';
      }
      setKind(form.kind);
      function auto(changed) {
        if (form.kind === 'hourly') return;
        if (changed !== 'days' && f.startDate.value && f.endDate.value) {
          f.days.value = String(Math.max(0, dayDiff(f.startDate.value, f.endDate.value)));
        }
        var d = TL.num(f.days.value), r = TL.num(f.rate.value);
        if (d && r) f.amount.value = String(d * r);
      }
      ['startDate', 'endDate', 'days', 'rate'].forEach(function (k) { f[k].addEventListener('input', function () { auto(k); }); f[k].addEventListener('change', function () { auto(k); }); });
      if (isNew) f.client.addEventListener('input', function () { lookupClient(f); });
      if (isNew && window.matchMedia && matchMedia('(pointer: fine)').matches) setTimeout(function () {
        // Never pull the caret away from a field the user already went to.
        var a = document.activeElement;
        if (f.client.isConnected && !(a && /^(INPUT|TEXTAREA|SELECT)$/.test(a.tagName))) f.client.focus();
      }, 400);
      TL.runHooks('jobForm', body);
      TL.translateNow(body);
    }, function () { form = null; document.body.style.backgroundImage = ''; }, { keepTyping: true });
  }
  function lookupClient(f) {
    var nm = f.client.value.trim();
    if (!nm) return;
    var c = S.crew.filter(function (x) { return x && x.type === 'client' && TL.str(x.name).trim() === nm && x.phone; })[0];
    if (c) { if (!f.phone.value) f.phone.value = c.phone; return; }
    var j = S.jobs.filter(function (x) { return x.client === nm && (x.phone || x.address); })[0];
    if (!j) return;
    if (!f.phone.value) f.phone.value = j.phone;
    if (!f.address.value) f.address.value = j.address;
  }
  window.cancelJobForm = function () { TL.closeModal('jobForm'); };
  window.saveJobForm = function () {
    if (!form) return;
    var f = form.f;
    var client = f.client.value.trim();
    if (!client) { toast(t('need_client')); return; }
    var people = function (type) {
      return Array.prototype.map.call(form.body.querySelectorAll('.people[data-type="' + type + '"] input:checked'), function (c) { return c.value; });
    };
    var d = {
      business: f.business.value, client: client, jobType: form.kind, phone: f.phone.value.trim(), address: f.address.value.trim(),
      status: f.status.value, startDate: f.startDate.value, endDate: f.endDate.value, days: TL.num(f.days.value), rate: TL.num(f.rate.value),
      amount: TL.num(f.amount.value), description: f.description.value.trim(), notes: form.notes.value, exclExpenses: form.excl.checked,
      repeatMonthly: form.rep.checked, deposit: TL.num(f.deposit.value), km: TL.num(f.km.value), photo: normalizeUrl(f.photo.value),
      assignedWorkers: people('worker'), assignedContractors: people('contractor')
    };
    // A price, rate or count below 0 or past the ceiling would book a wrong figure at checkout.
    if (['days', 'rate', 'amount', 'deposit', 'km'].some(function (k) { return TL.typedAmount(f[k].value) === null; })) { toast(t('j_bad_number')); return; }
    var diff, job;
    if (form.id) {
      job = find(form.id);
      if (!job) { TL.closeModal('jobForm'); return; }
      if (d.jobType === 'hourly') d.amount = Math.round(TL.num(job.hoursWorked) * d.rate);
      diff = d.deposit - TL.num(job.deposit);
      Object.keys(d).forEach(function (k) { job[k] = d[k]; });
      if (job.status !== 'Done') job.checkedOut = false;
    } else {
      if (d.jobType === 'hourly') { d.amount = 0; d.hoursWorked = 0; }
      diff = d.deposit;
      job = TL.normJob(d);
      job.id = TL.uid('j'); job.createdAt = new Date().toISOString(); job.checkedOut = false;
      S.jobs.unshift(job);
    }
    if (diff > 0 && job.jobType === 'contract') {
      S.finances.unshift({ id: TL.uid('f'), type: 'income', kind: 'deposit', amount: diff, category: 'Job', business: job.business,
        description: 'Deposit — ' + (job.client || 'job'), date: TL.todayUTC(), jobId: job.id });
      safeSet(pkey('finances'), S.finances);
    }
    saveJobs();
    TL.closeModal('jobForm');
    renderAll(patchJob(job.id));
  };
  window.deleteJobFromForm = function (btn) {
    if (!form || !form.id) return;
    var id = form.id;
    armThenRun('deljob-' + id, btn, t('tap_again'), function () {
      var i = -1;
      S.jobs.forEach(function (j, k) { if (j.id === id) i = k; });
      if (i < 0) return;
      var gone = S.jobs.splice(i, 1)[0];
      saveJobs();
      TL.closeModal('jobForm');
      renderAll();
      toast(t('job_deleted'), function () {
        if (!find(gone.id)) { S.jobs.unshift(gone); saveJobs(); renderAll(); }
      });
    });
  };

  // ---- cards ----
  function money(n, cls) {
    var s = fmt(n);
    return el('span', { cls: 'amt' + (s.length > 7 ? ' small' : '') + (cls ? ' ' + cls : ''), text: s });
  }
  function statusSelect(j) {
    var s = el('select', { cls: 'stsel', 'aria-label': t('l_status'), onchange: function () { updateJobStatus(j.id, s.value); } });
    STATUSES.forEach(function (x) { s.appendChild(el('option', { value: x, text: TL.statusLabel(x) })); });
    s.value = j.status;
    s.style.background = COLORS[j.status][0]; s.style.color = COLORS[j.status][1];
    return s;
  }
  function stat(key, val) { return el('div', { cls: 'stat' }, [el('small', { text: t(key) }), val]); }
  function profitLine(j, earned) {
    var ex = sum(TL.jobExpenses(j));
    if (!ex) return el('div', { cls: 'dim small', text: t('no_expenses') });
    var profit = earned - (j.exclExpenses ? 0 : ex);
    return el('div', { cls: 'small' }, [t('expenses') + ' −', money(ex, 'neg'), ' · ' + t('profit') + ' ', money(profit, profit < 0 ? 'neg' : 'pos')]);
  }
  function moneyBlock(j) {
    var box = el('div', { cls: 'money' });
    if (j.jobType === 'hourly') {
      var running = j.clockInAt ? Math.max(0, (Date.now() - Date.parse(j.clockInAt)) / 3600000) : 0;
      var hours = TL.num(j.hoursWorked) + running;
      var earned = Math.round(hours * TL.num(j.rate));
      box.appendChild(el('div', { cls: 'stats' }, [stat('hours', el('b', { text: hours.toFixed(1) })), stat('rate_hr', money(j.rate)), stat('earned', money(earned, 'pos'))]));
      if (j.clockInAt) {
        var tm = new Date(j.clockInAt).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });
        box.appendChild(el('div', { cls: 'small' }, [el('span', { cls: 'dot' }), ' ' + t('on_clock') + ' ' + tm]));
        box.appendChild(el('button', { type: 'button', cls: 'btn clockout', text: t('clock_out'), onclick: function () { clockOut(j.id); } }));
      } else if (!j.checkedOut) {
        box.appendChild(el('button', { type: 'button', cls: 'btn clockin', text: t('clock_in'), onclick: function () { clockIn(j.id); } }));
      }
      var ex = sum(TL.jobExpenses(j));
      if (ex) box.appendChild(profitLine(j, earned));
    } else if (j.jobType === 'contract') {
      var exps = TL.jobExpenses(j), spent = sum(exps), left = TL.num(j.amount) - spent;
      box.appendChild(el('div', { cls: 'stats' }, [stat('budget', money(j.amount)), stat('spent', money(spent, 'neg')), stat('left', money(left, left < 0 ? 'neg' : 'pos'))]));
      if (left < 0) box.appendChild(el('div', { cls: 'neg small', text: t('over_budget') }));
      var cats = {};
      exps.forEach(function (e) { var c = e.category || 'Other'; cats[c] = (cats[c] || 0) + TL.num(e.amount); });
      Object.keys(cats).forEach(function (c) { box.appendChild(el('span', { cls: 'tag' }, [(TL.catLabel ? TL.catLabel(c) : t('cat_' + c)) + ' ', money(cats[c])])); });
      if (j.startDate && j.endDate) {
        var T = Math.max(1, dayDiff(j.startDate, j.endDate));
        var D = Math.max(0, Math.min(T, Math.round((Date.now() - Date.parse(j.startDate + 'T00:00:00Z')) / DAY)));
        var bar = el('div', { cls: 'bar' }, [el('i')]);
        bar.firstChild.style.width = Math.round(D / T * 100) + '%';
        box.appendChild(el('div', { cls: 'small' }, ['📅 ' + TL.plural('days_done', T, { d: D })]));
        box.appendChild(bar);
      }
    } else {
      box.appendChild(profitLine(j, TL.num(j.amount)));
    }
    return box;
  }
  TL.jobCard = function (j) {
    var c = el('article', { cls: 'card job', 'data-id': j.id });
    var dup = el('button', { type: 'button', cls: 'btn mini pro-only dup', title: t('dup_job'), 'aria-label': t('dup_job'), onclick: function () { duplicateJob(j.id); } }, [dupGlyph()]);
    c.appendChild(el('div', { cls: 'row top' }, [dup, el('button', { type: 'button', cls: 'btn mini', text: t('edit'), onclick: function () { editJob(j.id); } }),
      TL.stamp(j.business),
      j.jobType === 'contract' ? el('span', { cls: 'stamp k', text: j.repeatMonthly ? '🔁 ' + t('st_retainer') : '📜 ' + t('st_contract') }) : null]));
    c.appendChild(el('h3', { cls: 'client' }, [TL.user(j.client || t('unnamed'))]));
    var ppl = j.assignedWorkers.concat(j.assignedContractors).map(function (id) { return S.crew.filter(function (x) { return x && x.id === id; })[0]; }).filter(Boolean);
    if (ppl.length) {
      var pr = el('div', { cls: 'ppl' });
      ppl.slice(0, 4).forEach(function (p) { pr.appendChild(TL.avatar(p.name)); });
      if (ppl.length > 4) pr.appendChild(el('span', { cls: 'more', text: '+' + (ppl.length - 4) }));
      c.appendChild(pr);
    }
    if (j.description) c.appendChild(el('p', { cls: 'desc' }, [TL.user(j.description)]));
    if (j.startDate) {
      var parts = [fmtDate(j.startDate)];
      if (j.endDate) parts.push((TL.isRTL() ? ' ← ' : ' → ') + fmtDate(j.endDate));
      if (j.jobType !== 'hourly') parts.push(' · ' + TL.plural('days', j.days));
      if (j.jobType !== 'contract' && j.rate) parts.push(' · ' + fmt(j.rate) + ' ' + t(j.jobType === 'hourly' ? 'per_hr' : 'per_day'));
      c.appendChild(el('div', { cls: 'dates small', text: parts.join('') }));
    }
    var img = safeImgSrc(j.photo);
    if (img) {
      var im = el('img', { cls: 'photo', alt: '', src: img, loading: 'lazy' });
      im.addEventListener('click', function () { openImageLightbox(img, [j.client, j.description].filter(Boolean).join(' — ')); });
      c.appendChild(im);
    }
    if (j.phone) c.appendChild(el('div', { cls: 'small' }, ['📞 ', el('a', { href: 'tel:' + j.phone.replace(/[^\d+]/g, ''), 'data-noi18n': true, text: j.phone })]));
    if (j.address) {
      var q = encodeURIComponent(j.address);
      c.appendChild(el('div', { cls: 'small addr' }, ['📍 ', TL.user(j.address), ' ',
        el('a', { href: 'https://waze.com/ul?q=' + q + '&navigate=yes', target: '_blank', rel: 'noopener', text: t('waze') }), ' · ',
        el('a', { href: 'https://www.google.com/maps/search/?api=1&query=' + q, target: '_blank', rel: 'noopener', text: t('maps') })]));
    }
    var tags = [];
    if (j.exclExpenses) tags.push(el('span', { cls: 'tag', text: t('excl_exp') }));
    if (j.repeatMonthly) tags.push(el('span', { cls: 'tag', text: '🔁 ' + t('monthly_tag') }));
    if (tags.length) c.appendChild(el('div', { cls: 'tags' }, tags));
    var sr = el('div', { cls: 'row' }, [statusSelect(j)]);
    if (j.jobType === 'daily') sr.appendChild(money(j.amount));
    c.appendChild(sr);
    c.appendChild(moneyBlock(j));
    if (j.notes) c.appendChild(el('p', { cls: 'notes small' }, [TL.user(j.notes)]));
    if (j.status === 'Done' && j.checkedOut) c.appendChild(el('div', { cls: 'pos small', text: t('checked_out') }));
    TL.runHooks('cardSections', j, c);
    return c;
  };

  // ---- the Jobs view ----
  function isOld(j) { return j.checkedOut && j.closedAt && Date.now() - Date.parse(j.closedAt) > 60 * DAY; }
  function sorted(list) {
    var l = list.slice();
    if (opts.sort === 'old') l.sort(function (a, b) { return a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0; });
    else if (opts.sort === 'big') l.sort(function (a, b) { return TL.num(b.amount) - TL.num(a.amount); });
    else if (opts.sort === 'az') l.sort(function (a, b) { return TL.str(a.client).localeCompare(TL.str(b.client)); });
    else l.sort(function (a, b) { return a.createdAt < b.createdAt ? 1 : a.createdAt > b.createdAt ? -1 : 0; });
    return l;
  }
  function toolbar() {
    var vs = el('div', { cls: 'seg', role: 'group' });
    [['list', 'list', ''], ['board', 'board', 'pro-only'], ['calendar', 'calendar', '']].forEach(function (v) {
      vs.appendChild(el('button', { type: 'button', cls: 'btn' + (opts.view === v[0] ? ' on' : '') + (v[2] ? ' ' + v[2] : ''), 'data-jv': v[0], text: t(v[1]), onclick: function () { setJobsView(v[0]); } }));
    });
    var sort = el('select', { id: 'jobSort', cls: 'pro-only', 'aria-label': t('sort'), onchange: function () { opts.sort = sort.value; renderView('jobs'); } });
    [['new', 'sort_new'], ['old', 'sort_old'], ['big', 'sort_big'], ['az', 'sort_az']].forEach(function (o) { sort.appendChild(el('option', { value: o[0], text: t(o[1]) })); });
    sort.value = opts.sort;
    return el('div', { cls: 'row toolbar' }, [el('h1', { text: t('jobs') }), vs, opts.view === 'list' ? sort : null]);
  }
  // What the list shows: its jobs in order (the first 60 are drawn) and the old jobs it hides or shows.
  function listed(base) {
    var list = base.filter(function (j) { return opts.status === 'all' || j.status === opts.status; });
    var old = list.filter(isOld);
    if (!opts.old) list = list.filter(function (j) { return !isOld(j); });
    return { list: sorted(list), old: old };
  }
  function statusPills(base) {
    var pills = el('div', { cls: 'pills', id: 'jobPills' });
    ['all'].concat(STATUSES).forEach(function (s) {
      var n = s === 'all' ? 0 : base.filter(function (j) { return j.status === s; }).length;
      pills.appendChild(el('button', { type: 'button', cls: 'pill' + (opts.status === s ? ' on' : ''), 'data-st': s,
        text: (s === 'all' ? t('all') : TL.statusLabel(s)) + (n ? ' · ' + n : ''), onclick: function () { opts.status = s; renderView('jobs'); } }));
    });
    return pills;
  }
  function listFoot(L) {
    var list = L.list;
    return el('div', { id: 'jobsFoot' }, [
      list.length ? null : el('div', { cls: 'empty' }, [el('h3', { text: t('no_jobs') }), el('p', { text: t('no_jobs_sub') })]),
      list.length > 60 ? el('p', { cls: 'dim', id: 'moreNote', text: tf('showing_of', { n: 60, total: list.length }) }) : null,
      L.old.length ? el('button', { type: 'button', cls: 'btn', id: 'oldToggle', text: t(opts.old ? 'hide_archive' : 'show_archive') + ' (' + L.old.length + ')',
        onclick: function () { opts.old = !opts.old; renderView('jobs'); } }) : null]);
  }
  function renderList(host, base) {
    var L = listed(base);
    host.appendChild(statusPills(base));
    var grid = el('div', { cls: 'cards', id: 'jobCards' });
    grid.appendChild(el('button', { type: 'button', cls: 'card addtile', id: 'addJob', onclick: function () { openJobForm(); } }, [el('span', { cls: 'plus', text: '+' }), el('span', { text: t('new_ticket') })]));
    var shown = L.list.slice(0, 60);
    var add = function (j) { grid.appendChild(TL.guard('card', function () { return TL.jobCard(j); }) || el('div')); };
    host.appendChild(grid);
    var first = shown.length > SHORT ? firstScreen(grid) : shown.length;
    shown.slice(0, first).forEach(add);
    host.appendChild(listFoot(L));
    // The cards past the first screen come once it is shown, so a long list opens as fast as a short one.
    if (shown.length > first) TL.whenIdle(function () {
      if (!grid.isConnected) return;
      indexExpenses();
      try { shown.slice(first).forEach(add); } finally { expIndex = null; }
    }, 100);
  }
  // A short list is drawn whole at once; a longer one first draws what two rows of the grid hold beside the
  // new-ticket tile, at least three (twelve when the grid is not laid out).
  var SHORT = 24;
  function firstScreen(grid) {
    var cols = TL.guard('columns', function () {
      return getComputedStyle(grid).gridTemplateColumns.split(' ').filter(function (c) { return /px$/.test(c); }).length;
    });
    return cols ? Math.max(3, cols * 2 - 1) : 12;
  }
  // After a change to one job alone: while the list keeps the same cards in the same order, only that card, the
  // status counts and the foot are drawn again, so a save stays quick however long the list is. A card section
  // therefore shows its own job's data (and other lists'), never other jobs'.
  function patchJob(id) {
    return function () {
      var grid = document.getElementById('jobCards'), pills = document.getElementById('jobPills'), foot = document.getElementById('jobsFoot');
      if (TL.shown !== 'jobs' || opts.view !== 'list' || !grid || !pills || !foot) return false;
      var base = filtered(S.jobs), L = listed(base);
      var have = [], cards = grid.children;
      for (var i = 1; i < cards.length; i++) have.push(cards[i].getAttribute('data-id'));
      if (have.join('\n') !== L.list.slice(0, 60).map(function (x) { return x.id; }).join('\n')) return false;
      var was = grid.querySelector(':scope > [data-id="' + CSS.escape(id) + '"]'), j = find(id);
      // One card looks up its own expenses; indexing them all would cost more than it saves.
      if (was && j) was.replaceWith(TL.jobCard(j));
      pills.replaceWith(statusPills(base));
      foot.replaceWith(listFoot(L));
      return true;
    };
  }
  // Columns and months run from the right in right-to-left languages, so "back" points right there.
  function arrow(step) { return (step < 0) !== TL.isRTL() ? '◀' : '▶'; }
  function renderBoard(host, base) {
    var board = el('div', { cls: 'board', id: 'jobBoard' });
    STATUSES.forEach(function (s, i) {
      var jobs = sorted(base.filter(function (j) { return j.status === s; }));
      var col = el('div', { cls: 'col', 'data-st': s }, [el('h3', { text: t('b_' + s) + ' · ' + jobs.length })]);
      col.addEventListener('dragover', function (e) { e.preventDefault(); col.classList.add('over'); });
      col.addEventListener('dragleave', function () { col.classList.remove('over'); });
      col.addEventListener('drop', function (e) { e.preventDefault(); col.classList.remove('over'); var id = e.dataTransfer.getData('text/plain'); if (id) updateJobStatus(id, s); });
      jobs.slice(0, 60).forEach(function (j) {
        var card = el('div', { cls: 'bcard', draggable: 'true', 'data-id': j.id, onclick: function (e) { if (!e.target.closest('button')) editJob(j.id); } }, [
          TL.stamp(j.business), el('div', { cls: 'client' }, [j.client ? TL.user(j.client) : t('unnamed')]),
          el('div', {}, [money(j.amount), j.checkedOut ? ' ✓' : '']),
          el('div', { cls: 'row' }, [
            el('button', { type: 'button', cls: 'btn mini', 'data-step': '-1', 'aria-label': t('step_back'), text: arrow(-1), disabled: i === 0, onclick: function () { moveJobStatus(j.id, -1); } }),
            el('button', { type: 'button', cls: 'btn mini', 'data-step': '1', 'aria-label': t('step_fwd'), text: arrow(1), disabled: i === STATUSES.length - 1, onclick: function () { moveJobStatus(j.id, 1); } })])
        ]);
        card.addEventListener('dragstart', function (e) { e.dataTransfer.setData('text/plain', j.id); });
        col.appendChild(card);
      });
      if (jobs.length > 60) col.appendChild(el('p', { cls: 'dim small', text: tf('showing_of', { n: 60, total: jobs.length }) }));
      board.appendChild(col);
    });
    host.appendChild(board);
  }
  function renderCalendar(host, base) {
    var now = new Date();
    if (!opts.month) opts.month = { y: now.getFullYear(), m: now.getMonth() };
    var y = opts.month.y, m = opts.month.m;
    var first = new Date(Date.UTC(y, m, 1));
    var title = first.toLocaleDateString(TL.locale(), { month: 'long', year: 'numeric', timeZone: 'UTC' });
    function step(d) { var mm = m + d; opts.month = { y: y + Math.floor(mm / 12), m: (mm % 12 + 12) % 12 }; renderView('jobs'); }
    host.appendChild(el('div', { cls: 'row calhead' }, [
      el('button', { type: 'button', cls: 'btn mini', id: 'calPrev', 'aria-label': t('prev_month'), text: arrow(-1), onclick: function () { step(-1); } }),
      el('h3', { id: 'calTitle', text: title }),
      el('button', { type: 'button', cls: 'btn mini', id: 'calNext', 'aria-label': t('next_month'), text: arrow(1), onclick: function () { step(1); } })]));
    var grid = el('div', { cls: 'cal', id: 'jobCal' });
    for (var w = 0; w < 7; w++) grid.appendChild(el('div', { cls: 'wd', text: new Date(Date.UTC(2026, 1, 1 + w)).toLocaleDateString(TL.locale(), { weekday: 'short', timeZone: 'UTC' }) }));
    for (var b = 0; b < first.getUTCDay(); b++) grid.appendChild(el('div', { cls: 'day blank' }));
    var dim = new Date(Date.UTC(y, m + 1, 0)).getUTCDate(), today = TL.todayLocal();
    var withStart = base.filter(function (j) { return j.startDate; });
    for (var d = 1; d <= dim; d++) {
      (function (iso, d) {
        var jobs = withStart.filter(function (j) { var end = j.endDate && j.endDate >= j.startDate ? j.endDate : j.startDate; return iso >= j.startDate && iso <= end; });
        var cell = el('div', { cls: 'day' + (iso === today ? ' today' : '') + (jobs.length ? ' has' : ''), 'data-date': iso }, [el('span', { cls: 'dn', text: String(d) })]);
        jobs.slice(0, 2).forEach(function (j) {
          cell.appendChild(el('button', { type: 'button', cls: 'cj', onclick: function (e) { e.stopPropagation(); editJob(j.id); } }, [j.client ? TL.user(j.client) : t('job_word')]));
        });
        if (jobs.length > 2) cell.appendChild(el('span', { cls: 'cmore', text: '+' + (jobs.length - 2) + ' ' + t('more') }));
        if (!jobs.length) cell.addEventListener('click', function () { openJobForm({ startDate: iso }); });
        grid.appendChild(cell);
      })(y + '-' + String(m + 1).padStart(2, '0') + '-' + String(d).padStart(2, '0'), d);
    }
    host.appendChild(grid);
    host.appendChild(el('p', { cls: 'dim small', text: t('cal_foot') }));
  }
  TL.renderJobs = function (host) {
    host.textContent = '';
    host.appendChild(toolbar());
    var base = filtered(S.jobs);
    var body = el('div', { id: 'jobsBody' });
    host.appendChild(body);
    indexExpenses();
    try {
      if (opts.view === 'board' && TL.mode === 'pro') renderBoard(body, base);
      else if (opts.view === 'calendar') renderCalendar(body, base);
      else renderList(body, base);
    } finally { expIndex = null; }
  };
  window.renderJobs = function () { renderView('jobs'); };
  TL.registerView({ id: 'jobs', key: 'tab_jobs', icon: '🎫', order: 20, render: TL.renderJobs });

  setInterval(function () {
    if (TL.shown === 'jobs' && S.jobs.some(function (j) { return j.clockInAt; })) renderView('jobs');
  }, 60000);
})();
