// tl-crew: the Crew, Portfolio and Notes lists — add and edit forms, cards, delete with undo, crew clients and the portfolio prompt.
(function () {
  var S = TL.state, el = TL.el;
  var KIND = { worker: ['WORKER', TL.STAMPS[2]], contractor: ['CONTRACTOR', TL.STAMPS[0]], client: ['CLIENT', TL.STAMPS[3]] };
  var crewOpts = { filter: 'all' }, noteForm = null, crewForm = null, portOpen = false, portDraft = null;
  function saveList(name) { return safeSet(pkey(name), S[name]); }
  function field(key, input, cls) { return el('label', { cls: 'fld' + (cls ? ' ' + cls : '') }, [el('span', { cls: 'fl', text: t(key) }), input]); }
  function inp(id, val, attrs) { var a = { type: 'text', id: id, autocomplete: 'off' }; Object.keys(attrs || {}).forEach(function (k) { a[k] = attrs[k]; }); var e = el('input', a); e.value = TL.str(val); return e; }
  function delBtn(key, fn) {
    var b = el('button', { type: 'button', cls: 'btn mini del', 'aria-label': t('m_delete'), text: '✕' });
    b.addEventListener('click', function () { armThenRun(key, b, t('m_sure'), fn); });
    return b;
  }
  function removeById(list, id) { var i = -1; list.forEach(function (x, k) { if (x.id === id) i = k; }); return i < 0 ? null : list.splice(i, 1)[0]; }

  TL.nameHash = function (s) { var h = 0; s = TL.str(s); for (var i = 0; i < s.length; i++) h = (h * 31 + s.charCodeAt(i)) >>> 0; return h; };
  TL.initials = function (name) {
    var w = TL.str(name).trim().split(/\s+/).filter(Boolean);
    return w.length ? w.slice(0, 2).map(function (x) { return x[0]; }).join('').toUpperCase() : '?';
  };
  window.crewAvatarHTML = function (p, size) {
    var src = safeImgSrc(p && p.avatar), a;
    if (src) a = el('img', { cls: 'cavatar', src: src, alt: '' });
    else {
      a = el('span', { cls: 'cavatar', 'data-noi18n': true, text: TL.initials(p && p.name) });
      a.style.background = TL.STAMPS[TL.nameHash((p && (p.id || p.name)) || 'x') % 6];
    }
    a.style.width = a.style.height = size + 'px'; a.style.borderRadius = '50%';
    return a;
  };
  window.isClientInCrew = function (name) {
    var n = TL.str(name).trim().toLowerCase();
    if (!n) return true;
    return S.crew.some(function (c) { return c && c.type === 'client' && TL.str(c.name).trim().toLowerCase() === n; });
  };
  window.addClientToCrewRecord = function (name, phone) {
    var n = TL.str(name).trim();
    if (!n || isClientInCrew(n)) return null;
    var rec = { id: TL.uid('cr'), createdAt: new Date().toISOString(), type: 'client', name: n, role: '', phone: TL.str(phone).trim(), rate: null, avatar: '', notes: '' };
    S.crew.unshift(rec);
    saveList('crew');
    return rec;
  };
  window.quickAddClientToCrew = function (jobId) {
    var j = S.jobs.filter(function (x) { return x.id === jobId; })[0];
    if (!j) return;
    var rec = addClientToCrewRecord(j.client, j.phone);
    renderAll();
    if (rec) toast([t('c_added_a') + ' ', TL.user(rec.name), ' ' + t('c_added_b')]); else toast(t('c_already'));
  };

  // ---- crew ----
  window.setCrewFilter = function (f) { crewOpts.filter = ['worker', 'contractor', 'client'].indexOf(f) >= 0 ? f : 'all'; renderView('crew'); };
  window.openCrewForm = function () { crewForm = { id: null, type: 'worker', name: '', role: '', phone: '', rate: '', avatar: '', notes: '' }; TL.showView('crew'); renderView('crew'); };
  window.editCrewPerson = function (id) {
    var p = S.crew.filter(function (x) { return x.id === id; })[0];
    if (!p) return;
    crewForm = { id: id, type: KIND[p.type] ? p.type : 'worker', name: TL.str(p.name), role: TL.str(p.role), phone: TL.str(p.phone), rate: p.rate ? String(p.rate) : '', avatar: TL.str(p.avatar), notes: TL.str(p.notes) };
    TL.showView('crew'); renderView('crew');
  };
  window.saveCrewForm = function () {
    var d = crewForm;
    if (!d) return;
    var name = TL.str(d.name).trim();
    if (!name) { toast(t('c_need_name')); return; }
    var rate = TL.num(d.rate);
    var data = { type: d.type, name: name, role: TL.str(d.role).trim(), phone: TL.str(d.phone).trim(), rate: rate ? rate : null, avatar: normalizeUrl(d.avatar), notes: TL.str(d.notes) };
    var cur = d.id && S.crew.filter(function (x) { return x.id === d.id; })[0];
    if (cur) Object.keys(data).forEach(function (k) { cur[k] = data[k]; });
    else { data.id = TL.uid('cr'); data.createdAt = new Date().toISOString(); S.crew.unshift(data); }
    saveList('crew');
    crewForm = null;
    renderAll();
    toast(t(cur ? 'c_saved' : 'c_added'));
  };
  window.deleteCrewPerson = function (id) {
    var gone = removeById(S.crew, id);
    if (!gone) return;
    if (crewForm && crewForm.id === id) crewForm = null;
    saveList('crew'); renderAll();
    toast(t('c_removed'), function () { if (!S.crew.some(function (x) { return x.id === gone.id; })) { S.crew.unshift(gone); saveList('crew'); renderAll(); } });
  };
  function crewFormBox() {
    var d = crewForm, box = el('div', { cls: 'card form', id: 'crewForm' });
    function bind(e, k) { e.value = TL.str(d[k]); e.addEventListener('input', function () { d[k] = e.value; }); e.addEventListener('change', function () { d[k] = e.value; }); return e; }
    var type = el('select', { id: 'cf-type' });
    ['worker', 'contractor', 'client'].forEach(function (k) { type.appendChild(el('option', { value: k, text: t('c_t_' + k) })); });
    var file = el('input', { type: 'file', accept: 'image/*', id: 'cf-file', 'aria-label': t('a_photo_file') });
    var av = bind(inp('cf-avatar', ''), 'avatar');
    file.addEventListener('change', function () { uploadPhotoToField(file, av, function () { d.avatar = av.value; }); });
    var notes = el('textarea', { id: 'cf-notes', rows: '2' });
    box.appendChild(el('div', { cls: 'fgrid' }, [field('c_type', bind(type, 'type')), field('c_name', bind(inp('cf-name', ''), 'name')), field('c_role', bind(inp('cf-role', ''), 'role')),
      field('c_phone', bind(inp('cf-phone', '', { type: 'tel' }), 'phone')), field('c_rate', bind(inp('cf-rate', '', { type: 'number', min: '0', step: 'any' }), 'rate')),
      field('c_avatar', av), file, field('c_notes', bind(notes, 'notes'), 'wide')]));
    box.appendChild(el('div', { cls: 'row end' }, [
      d.id ? el('button', { type: 'button', cls: 'btn danger', id: 'cf-delete', text: t('c_delete'), onclick: function () { deleteCrewPerson(d.id); } }) : null,
      el('button', { type: 'button', cls: 'btn', id: 'cf-cancel', text: t('cancel'), onclick: function () { crewForm = null; renderView('crew'); } }),
      el('button', { type: 'button', cls: 'btn primary', id: 'cf-save', text: t(d.id ? 'c_save_changes' : 'c_add'), onclick: function () { saveCrewForm(); } })]));
    return box;
  }
  function renderCrew(host) {
    host.textContent = '';
    host.appendChild(el('h1', { text: '👷 ' + t('tab_crew') }));
    var pills = el('div', { cls: 'pills', id: 'crewPills' });
    [['all', 'c_all'], ['worker', 'c_workers'], ['contractor', 'c_contractors'], ['client', 'c_clients']].forEach(function (p) {
      var n = p[0] === 'all' ? 0 : S.crew.filter(function (c) { return c && c.type === p[0]; }).length;
      pills.appendChild(el('button', { type: 'button', cls: 'pill' + (crewOpts.filter === p[0] ? ' on' : ''), 'data-f': p[0], text: t(p[1]) + (n ? ' · ' + n : ''), onclick: function () { setCrewFilter(p[0]); } }));
    });
    host.appendChild(pills);
    if (crewForm) host.appendChild(crewFormBox());
    var list = filtered(S.crew, { searchOnly: true }).filter(function (c) { return crewOpts.filter === 'all' || c.type === crewOpts.filter; });
    var grid = el('div', { cls: 'cards', id: 'crewCards' });
    grid.appendChild(el('button', { type: 'button', cls: 'card addtile', id: 'addCrew', onclick: function () { openCrewForm(); } }, [el('span', { cls: 'plus', text: '👷' }), el('span', { text: t('c_add') })]));
    list.slice(0, 60).forEach(function (p) {
      var k = KIND[p.type] || KIND.worker, stamp = el('span', { cls: 'stamp', text: t('c_k_' + (KIND[p.type] ? p.type : 'worker')) });
      stamp.style.background = k[1];
      grid.appendChild(el('article', { cls: 'card crew', 'data-id': p.id }, [
        el('div', { cls: 'row top' }, [stamp, el('button', { type: 'button', cls: 'btn mini edit', 'aria-label': t('edit'), text: '✎', onclick: function () { editCrewPerson(p.id); } }), delBtn('crew-' + p.id, function () { deleteCrewPerson(p.id); })]),
        crewAvatarHTML(p, 52), el('h3', { cls: 'cname' }, [TL.user(p.name)]),
        p.role ? el('div', { cls: 'dim' }, [TL.user(p.role)]) : null,
        p.phone ? el('div', { cls: 'small' }, ['📞 ', TL.user(p.phone)]) : null,
        TL.num(p.rate) ? el('div', { cls: 'small', 'data-noi18n': true, text: fmt(p.rate) }) : null,
        p.notes ? el('p', { cls: 'small notes' }, [TL.user(p.notes)]) : null]));
    });
    host.appendChild(grid);
    if (!list.length) host.appendChild(el('div', { cls: 'empty' }, [el('h3', { text: t('c_empty') }), el('p', { text: t('c_empty_sub') })]));
  }

  // ---- portfolio ----
  function blankPiece() { return { business: (S.lines[0] || {}).key || 'general', title: '', tags: '', link: '', image: '', description: '' }; }
  function makePiece(d, tags) {
    return { id: TL.uid('p'), business: d.business, title: TL.str(d.title).trim(), description: TL.str(d.description).trim(), tags: tags,
      link: normalizeUrl(d.link), image: normalizeUrl(d.image), createdAt: new Date().toISOString() };
  }
  window.addPortfolio = function () {
    var d = portDraft;
    if (!d) return;
    if (!TL.str(d.title).trim()) { toast(t('p_need_title')); return; }
    S.portfolio.unshift(makePiece(d, TL.str(d.tags).split(',').map(function (s) { return s.trim(); }).filter(Boolean)));
    saveList('portfolio');
    portOpen = false; portDraft = blankPiece();
    renderAll();
  };
  window.deletePortfolio = function (id) {
    var i = -1; S.portfolio.forEach(function (x, k) { if (x.id === id) i = k; });
    if (i < 0) return;
    var gone = S.portfolio.splice(i, 1)[0];
    saveList('portfolio'); renderAll();
    toast(t('p_deleted'), function () { if (!S.portfolio.some(function (x) { return x.id === gone.id; })) { S.portfolio.splice(Math.min(i, S.portfolio.length), 0, gone); saveList('portfolio'); renderAll(); } });
  };
  function imageField(d, id) {
    var url = inp(id, d.image, { 'aria-label': t('p_image') }), file = el('input', { type: 'file', accept: 'image/*', id: id + '-file', 'aria-label': t('a_photo_file') });
    url.addEventListener('input', function () { d.image = url.value; });
    file.addEventListener('change', function () { uploadPhotoToField(file, url, function () { d.image = url.value; }); });
    var rm = el('button', { type: 'button', cls: 'btn mini', text: t('p_remove'), onclick: function () { d.image = url.value = ''; } });
    return el('div', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('p_image') }), url, file, rm]);
  }
  function portForm() {
    var d = portDraft || (portDraft = blankPiece()), box = el('div', { cls: 'card form', id: 'portForm' });
    function bind(e, k) { e.value = TL.str(d[k]); e.addEventListener('input', function () { d[k] = e.value; }); e.addEventListener('change', function () { d[k] = e.value; }); return e; }
    var biz = el('select', { id: 'pf-business' });
    S.lines.forEach(function (l) { var std = l.key === 'general' && l.label === 'General'; biz.appendChild(el('option', { value: l.key, 'data-noi18n': !std, text: std ? TL.lineLabel(l) : l.label })); });
    box.appendChild(el('div', { cls: 'fgrid' }, [field('l_business', bind(biz, 'business'), S.lines.length < 2 ? 'hide' : ''), field('p_title', bind(inp('pf-title', ''), 'title')),
      field('p_tags', bind(inp('pf-tags', ''), 'tags')), field('p_link', bind(inp('pf-link', ''), 'link')), imageField(d, 'pf-image'),
      field('p_desc', bind(el('textarea', { id: 'pf-desc', rows: '2' }), 'description'), 'wide')]));
    box.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', text: t('cancel'), onclick: function () { portOpen = false; renderView('portfolio'); } }),
      el('button', { type: 'button', cls: 'btn primary', id: 'pf-save', text: t('p_save'), onclick: function () { addPortfolio(); } })]));
    return box;
  }
  function renderPortfolio(host) {
    host.textContent = '';
    host.appendChild(el('div', { cls: 'row toolbar' }, [el('h1', { text: t('tab_portfolio') }),
      el('button', { type: 'button', cls: 'btn primary', id: 'addPiece', text: t('p_add'), onclick: function () { portOpen = !portOpen; portDraft = blankPiece(); renderView('portfolio'); } })]));
    if (portOpen) host.appendChild(portForm());
    var list = filtered(S.portfolio), grid = el('div', { cls: 'cards', id: 'pieces' });
    list.slice(0, 60).forEach(function (p) {
      var img = safeImgSrc(p.image), link = safeLink(p.link);
      var im = img ? el('img', { cls: 'photo', src: img, alt: '', loading: 'lazy' }) : null;
      if (im) im.addEventListener('click', function () { openImageLightbox(img, p.title); });
      grid.appendChild(el('article', { cls: 'card piece', 'data-id': p.id }, [
        el('div', { cls: 'row top' }, [TL.stamp(p.business), delBtn('piece-' + p.id, function () { deletePortfolio(p.id); })]), im,
        el('h3', { cls: 'ptitle' }, [TL.user(p.title)]), p.description ? el('p', { cls: 'pdesc' }, [TL.user(p.description)]) : null,
        Array.isArray(p.tags) && p.tags.length ? el('div', { cls: 'tags' }, p.tags.map(function (x) { return el('span', { cls: 'tag' }, [TL.user(x)]); })) : null,
        link ? el('a', { href: link, target: '_blank', rel: 'noopener', 'data-noi18n': true, text: link }) : null]));
    });
    host.appendChild(grid);
    if (!list.length) host.appendChild(el('p', { cls: 'empty', text: t('p_empty') }));
  }
  window.openPortpop = function (jobId) {
    var j = S.jobs.filter(function (x) { return x.id === jobId; })[0];
    if (!j) return;
    // Typed into fields, so the words come in the page's language here (the display layer leaves fields alone).
    var dates = j.startDate ? j.startDate + (j.endDate ? (TL.isRTL() ? ' ← ' : ' → ') + j.endDate : '') : '';
    var d = { business: TL.lineKeys().indexOf(j.business) >= 0 ? j.business : (S.lines[0] || {}).key || 'general',
      title: j.description || tf('p_work_for', { client: j.client || t('p_client_word') }),
      description: [j.client ? tf('p_client_is', { client: j.client }) : '', dates].filter(Boolean).join(' · '), image: TL.str(j.photo) };
    TL.openModal('portpop', function (body) {
      var title = inp('pp-title', d.title), desc = el('textarea', { id: 'pp-desc', rows: '2' });
      desc.value = d.description;
      title.addEventListener('input', function () { d.title = title.value; });
      desc.addEventListener('input', function () { d.description = desc.value; });
      body.appendChild(el('div', { cls: 'big', text: '📸' }));
      body.appendChild(el('h2', { text: t('p_pop_title') }));
      body.appendChild(el('p', { cls: 'dim', text: t('p_pop_sub') }));
      body.appendChild(field('p_title', title)); body.appendChild(field('p_desc', desc)); body.appendChild(imageField(d, 'pp-image'));
      body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'pp-skip', text: t('p_skip'), onclick: function () { TL.closeModal('portpop'); } }),
        el('button', { type: 'button', cls: 'btn primary', id: 'pp-save', text: t('p_add_it'), onclick: function () { savePortpop(); } })]));
      TL.portpop = d;
      TL.translateNow(body);
    });
  };
  window.savePortpop = function () {
    var d = TL.portpop;
    if (!d || !TL.isOpen('portpop')) return;
    if (!TL.str(d.title).trim()) { toast(t('p_need_title2')); return; }
    S.portfolio.unshift(makePiece({ business: d.business, title: d.title, description: d.description, link: '', image: d.image }, []));
    saveList('portfolio');
    TL.closeModal('portpop');
    renderAll();
    toast(t('p_added'));
  };

  // ---- notes ----
  var SIZE = { sm: 0.74, md: 0.9, lg: 1.25 };
  window.setNoteSize = function (s) { if (!SIZE[s]) return; S.noteSize = s; safeSet(pkey('notesize'), s); renderView('notes'); };
  window.openNoteForm = function () { noteForm = { id: null, text: '' }; TL.showView('notes'); renderView('notes'); };
  window.editNote = function (id) { var n = S.notes.filter(function (x) { return x.id === id; })[0]; if (!n) return; noteForm = { id: id, text: TL.str(n.text) }; TL.showView('notes'); renderView('notes'); };
  window.addNote = function () {
    if (!noteForm) return;
    var text = TL.str(noteForm.text).trim();
    if (!text) { toast(t('n_need_text')); return; }
    var cur = noteForm.id && S.notes.filter(function (x) { return x.id === noteForm.id; })[0];
    if (cur) { cur.text = text; cur.editedAt = new Date().toISOString(); }
    else S.notes.unshift({ id: TL.uid('n'), text: text, createdAt: new Date().toISOString() });
    saveList('notes');
    noteForm = null;
    renderAll();
    toast('📝 ' + t('note_saved'));
  };
  window.deleteNote = function (id) {
    var i = -1; S.notes.forEach(function (x, k) { if (x.id === id) i = k; });
    if (i < 0) return;
    var gone = S.notes.splice(i, 1)[0];
    saveList('notes'); renderAll();
    toast(t('n_deleted'), function () { if (!S.notes.some(function (x) { return x.id === gone.id; })) { S.notes.splice(Math.min(i, S.notes.length), 0, gone); saveList('notes'); renderAll(); } });
  };
  function renderNotes(host) {
    host.textContent = '';
    var sizes = el('div', { cls: 'pills', id: 'noteSizes' });
    ['sm', 'md', 'lg'].forEach(function (s) { sizes.appendChild(el('button', { type: 'button', cls: 'pill' + (S.noteSize === s ? ' on' : ''), 'data-size': s, 'data-noi18n': true, text: 'A', onclick: function () { setNoteSize(s); } })); });
    sizes.childNodes.forEach(function (b, i) { b.style.fontSize = [0.8, 1, 1.25][i] + 'em'; });
    host.appendChild(el('div', { cls: 'row toolbar' }, [el('h1', { text: '📝 ' + t('tab_notes') }), sizes]));
    if (noteForm) {
      var ta = el('textarea', { id: 'nf-text', rows: '4' }); ta.value = noteForm.text;
      ta.addEventListener('input', function () { noteForm.text = ta.value; });
      host.appendChild(el('div', { cls: 'card form', id: 'noteForm' }, [el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t(noteForm.id ? 'n_edit_title' : 'n_form_title') }), ta]),
        el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', text: t('cancel'), onclick: function () { noteForm = null; renderView('notes'); } }),
          el('button', { type: 'button', cls: 'btn primary', id: 'nf-save', text: t('n_add'), onclick: function () { addNote(); } })])]));
    }
    var q = TL.str(S.search).toLowerCase();
    var list = S.notes.filter(function (n) { return TL.str(n.text).toLowerCase().indexOf(q) >= 0; });
    var grid = el('div', { cls: 'cards', id: 'noteCards' });
    grid.appendChild(el('button', { type: 'button', cls: 'card addtile', id: 'addNote', onclick: function () { openNoteForm(); } }, [el('span', { cls: 'plus', text: '📝' }), el('span', { text: t('n_create') })]));
    list.slice(0, 60).forEach(function (n) {
      var when = n.createdAt ? new Date(n.createdAt) : null, stamp = when && !isNaN(when) ? when.toLocaleDateString(TL.locale()) + ' ' + when.toLocaleTimeString(TL.locale(), { hour: '2-digit', minute: '2-digit' }) : '';
      var txt = el('p', { cls: 'ntext' }, [TL.user(n.text)]);
      txt.style.whiteSpace = 'pre-wrap'; txt.style.fontSize = (SIZE[S.noteSize] || 0.9) + 'rem';
      grid.appendChild(el('article', { cls: 'card note', 'data-id': n.id }, [
        el('div', { cls: 'row top' }, [el('button', { type: 'button', cls: 'btn mini edit', 'aria-label': t('edit'), text: '✎', onclick: function () { editNote(n.id); } }), delBtn('note-' + n.id, function () { deleteNote(n.id); })]),
        txt, el('div', { cls: 'dim small' }, ['🕐 ' + stamp + (n.editedAt ? ' · ' + t('n_edited') : '')])]));
    });
    host.appendChild(grid);
  }

  TL.registerView({ id: 'portfolio', key: 'tab_portfolio', icon: '📸', order: 50, pro: true, render: renderPortfolio });
  TL.registerView({ id: 'notes', key: 'tab_notes', icon: '📝', order: 60, pro: true, render: renderNotes });
  TL.registerView({ id: 'crew', key: 'tab_crew', icon: '👷', order: 70, pro: true, wideOnly: true, render: renderCrew });
})();
