// tl-profiles: profile screen, entering the app, profile edit/switch/delete/reset, backup file, auto-backup restore.
(function () {
  var S = TL.state;
  var $ = function (id) { return document.getElementById(id); };
  var LISTS = ['jobs', 'finances', 'portfolio', 'notes', 'crew'];
  var el = TL.el;

  var EMOJI = [
    [['studio', 'video', 'film', 'vfx', 'camera', 'edit', 'photo', 'anim', '3d', 'motion'], '🎥'],
    [['electri', 'wiring', 'cable'], '⚡'],
    [['driv', 'deliver', 'courier', 'truck', 'taxi', 'transport'], '🚚'],
    [['tovrin', 'repair', 'carpen', 'plumb', 'build', 'construct'], '👷'],
    [['design', 'art', 'illustr'], '🎨'],
    [['cook', 'chef', 'bak', 'food'], '👨‍🍳']
  ];
  TL.tradeEmoji = function (niche) {
    var n = TL.str(niche).toLowerCase();
    for (var i = 0; i < EMOJI.length; i++) if (EMOJI[i][0].some(function (s) { return n.indexOf(s) >= 0; })) return EMOJI[i][1];
    return '🛠️';
  };
  TL.DEFAULT_LINES = function () { return [{ key: 'general', label: 'General' }]; };
  TL.parseLines = function (text) {
    return TL.str(text).split(/[,\/&]+/).map(function (s) { return s.trim(); }).filter(Boolean).slice(0, 6)
      .map(function (l) { return { key: TL.slug(l), label: l }; });
  };
  TL.linesFromData = function () {
    var seen = [];
    [S.jobs, S.finances, S.portfolio].forEach(function (list) {
      (list || []).forEach(function (r) { var b = TL.str(r.business); if (b && seen.indexOf(b) < 0) seen.push(b); });
    });
    return seen.slice(0, 6).map(function (k) { return { key: k, label: TL.capWords(k) }; });
  };
  function cleanLines(lines) {
    return Array.isArray(lines) ? lines.filter(function (l) { return l && l.key; }).slice(0, 6)
      .map(function (l) { return { key: TL.str(l.key), label: TL.str(l.label || l.key) }; }) : [];
  }
  function record() { return { name: S.name, niche: S.niche, palette: S.palette, lines: S.lines }; }
  function normProfile(p) {
    if (!p || typeof p !== 'object' || !TL.str(p.name).trim()) return null;
    return { name: TL.str(p.name).trim(), niche: TL.str(p.niche), palette: TL.palettes()[p.palette] ? p.palette : 'navy', lines: cleanLines(p.lines) };
  }
  function sortProfiles() {
    S.profiles.sort(function (a, b) { return a.name.localeCompare(b.name); });
  }
  function putProfile(rec, dropSlug) {
    var slug = TL.slug(rec.name);
    S.profiles = S.profiles.filter(function (p) { var s = TL.slug(p.name); return s !== slug && s !== dropSlug; });
    S.profiles.push(rec);
    sortProfiles();
    return safeSet('profiles', S.profiles);
  }
  function loadProfiles() {
    return safeGet('profiles').then(function (v) {
      S.profiles = (Array.isArray(v) ? v : []).map(normProfile).filter(Boolean);
      if (v !== null && !Array.isArray(v)) TL.markUnreadable('profiles', JSON.stringify(v));
      sortProfiles();
    });
  }

  // ---- profile screen ----
  var draft = { name: '', niche: '', palette: 'navy' };
  TL.renderProfileScreen = function () {
    var root = $('profileScreen');
    root.textContent = '';
    var langNames = { en: 'English', he: 'עברית', ru: 'Русский', ar: 'العربية' };
    var big = el('div', { cls: 'bigemoji', id: 'psEmoji', text: TL.tradeEmoji(draft.niche) });
    root.appendChild(el('div', { cls: 'card welcome' }, [
      big,
      el('h1', { text: t('welcome') }),
      el('p', { text: t('welcome_sub') }),
      el('p', { cls: 'dim', text: t('welcome_sub2') }),
      el('button', { type: 'button', id: 'psLang', cls: 'btn', onclick: function () { TL.switchLanguage(); } },
        ['🌐 ', el('span', { 'data-noi18n': true, text: langNames[S.lang] })])
    ]));
    if (S.profiles.length) {
      var cards = el('div', { cls: 'pcards', id: 'savedProfiles' });
      S.profiles.forEach(function (p) {
        var pal = TL.palettes()[p.palette] || TL.palettes().navy;
        var c = el('button', { type: 'button', cls: 'pcard', onclick: function () { pickProfile(p); } }, [
          TL.avatar(p.name, p.palette),
          el('span', { cls: 'pcname' }, [TL.user(p.name)]),
          el('span', { cls: 'pcniche' }, p.niche ? [TL.tradeEmoji(p.niche) + ' ', TL.user(p.niche)] : [TL.tradeEmoji(p.niche) + ' ' + t('no_niche')])
        ]);
        c.style.background = 'linear-gradient(135deg,' + pal.skyTop + ',' + pal.skyBottom + ')';
        c.style.borderColor = pal.accent;
        cards.appendChild(c);
      });
      root.appendChild(el('div', { cls: 'card' }, [el('h2', { text: t('welcome_back') }), cards, el('p', { cls: 'or', text: t('or_new') })]));
    }
    var name = el('input', { id: 'psName', type: 'text', maxlength: '60', autocomplete: 'off', value: draft.name });
    var niche = el('input', { id: 'psNiche', type: 'text', maxlength: '80', autocomplete: 'off', value: draft.niche });
    var prev = el('div', { cls: 'preview', id: 'psPreview' });
    function drawPreview() {
      prev.textContent = '';
      var pal = TL.palettes()[draft.palette] || TL.palettes().navy;
      prev.style.background = 'linear-gradient(135deg,' + pal.skyTop + ',' + pal.skyBottom + ')';
      prev.style.borderColor = pal.accent;
      prev.appendChild(TL.avatar(draft.name || '?', draft.palette));
      prev.appendChild(el('div', {}, [
        el('div', { cls: 'pvname' }, [draft.name ? TL.user(draft.name) : t('your_name')]),
        el('div', { cls: 'pvniche' }, [draft.niche ? TL.user(draft.niche) : t('your_trade')])
      ]));
      big.textContent = TL.tradeEmoji(draft.niche);
    }
    name.addEventListener('input', function () { draft.name = name.value; drawPreview(); });
    niche.addEventListener('input', function () { draft.niche = niche.value; drawPreview(); });
    var sw = TL.swatches(draft.palette, function (k) { draft.palette = k; drawPreview(); });
    root.appendChild(el('div', { cls: 'card' }, [
      el('label', {}, [el('span', { text: t('l_name') }), name]),
      el('label', {}, [el('span', { text: t('l_niche') }), niche]),
      el('div', { cls: 'lbl', text: t('palette') }), sw,
      el('div', { cls: 'lbl', text: t('preview') }), prev,
      el('button', { type: 'button', id: 'psEnter', cls: 'btn primary big', text: t('enter'), onclick: createProfile })
    ]));
    drawPreview();
    TL.translateNow(root);
  };
  TL.swatches = function (current, onPick) {
    var box = el('div', { cls: 'swatches' });
    Object.keys(TL.palettes()).forEach(function (k) {
      var p = TL.palettes()[k];
      var b = el('button', { type: 'button', cls: 'swatch' + (k === current ? ' on' : ''), 'data-pal': k, onclick: function () {
        box.querySelectorAll('.swatch').forEach(function (x) { x.classList.toggle('on', x === b); });
        onPick(k);
      } }, [el('span', { text: t('pal_' + k) })]);
      b.style.background = 'linear-gradient(135deg,' + p.skyTop + ',' + p.skyBottom + ')';
      b.style.borderColor = p.accent;
      box.appendChild(b);
    });
    return box;
  };
  function showScreen(app) {
    $('profileScreen').hidden = app;
    $('app').hidden = !app;
  }

  function createProfile() {
    var nm = TL.str($('psName').value).trim();
    if (!nm) { toast(t('need_name')); return; }
    // A name that is already a profile opens that profile as it is: its trade and lines are not typed over.
    var have = S.profiles.filter(function (p) { return TL.slug(p.name) === TL.slug(nm); })[0];
    if (have) { draft = { name: '', niche: '', palette: 'navy' }; return pickProfile(have); }
    var niche = TL.str($('psNiche').value).trim();
    var lines = TL.parseLines(niche);
    S.name = nm; S.niche = niche; S.palette = draft.palette;
    S.lines = lines.length ? lines : TL.DEFAULT_LINES(); S.linesExplicit = true;
    safeSet('profile', record());
    putProfile(record());
    draft = { name: '', niche: '', palette: 'navy' };
    return enterApp();
  }
  function pickProfile(p) {
    S.name = p.name; S.niche = p.niche; S.palette = p.palette;
    S.linesExplicit = p.lines.length > 0;
    S.lines = p.lines.length ? p.lines : TL.DEFAULT_LINES();
    safeSet('profile', p);
    return enterApp().then(function () { toast(TL.tfNodes('welcome_back_name', { name: p.name, emoji: TL.tradeEmoji(p.niche) }, ['name'])); });
  }
  TL.pickProfile = pickProfile;

  // ---- entering the app ----
  function loadLists(prefixFn) {
    return Promise.all(LISTS.map(function (b) { return TL.getList(prefixFn(b)); }));
  }
  function migrateOld() {
    // Old global lists move into this profile; the globals go only after every copy is stored.
    var bases = ['jobs', 'finances', 'portfolio'];
    return Promise.all(bases.map(function (b) { return TL.getList(b); })).then(function (old) {
      if (!old.some(function (x) { return x !== null; })) return;
      var written = [];
      return old.reduce(function (p, list, i) {
        return p.then(function (ok) {
          if (!ok || list === null) return ok;
          return safeSet(pkey(bases[i]), list, { quiet: true }).then(function (w) { if (w) written.push(bases[i]); return w; });
        });
      }, Promise.resolve(true)).then(function (allOk) {
        bases.forEach(function (b, i) { if (old[i] !== null) S[b] = old[i]; });
        if (allOk) return Promise.all(bases.map(function (b) {
          return TL.preserve(b).then(function (kept) { return kept ? safeDelete(b) : false; });
        }));
        // Undo the partial copy so the move is tried whole on the next start.
        toast(t('move_failed'));
        return Promise.all(written.map(function (b) { return safeDelete(pkey(b)); }));
      });
    });
  }
  function enterApp() {
    TL.dropUndo();
    S.signedIn = true;
    showScreen(true);
    TL.guard('badge', function () { $('badgeName').textContent = S.name; });
    TL.applyPalette();
    return loadLists(pkey).then(function (l) {
      LISTS.forEach(function (b, i) { S[b] = l[i]; });
      return Promise.all([safeGet(pkey('vat')), safeGet(pkey('vatrate')), TL.getList(pkey('favitems')), safeGet(pkey('lastexport')), safeGet(pkey('notesize'))]);
    }).then(function (v) {
      S.vat = v[0] === true;
      S.vatRate = typeof v[1] === 'number' && v[1] >= 0 && v[1] <= 100 ? v[1] : 18;
      S.favItems = (v[2] || []).slice(0, 12);
      S.lastExportAt = typeof v[3] === 'number' ? v[3] : 0;
      S.noteSize = ['sm', 'md', 'lg'].indexOf(v[4]) >= 0 ? v[4] : 'md';
      if (S.jobs === null && S.finances === null && S.portfolio === null) return migrateOld();
    }).then(function () {
      LISTS.forEach(function (b) { if (!Array.isArray(S[b])) S[b] = []; });
      if (TL.normJob) S.jobs = S.jobs.map(TL.normJob);
      if (!S.linesExplicit) {
        var d = TL.linesFromData(), n = TL.parseLines(S.niche);
        S.lines = d.length ? d : n.length ? n : TL.DEFAULT_LINES();
        S.linesExplicit = true;
        safeSet('profile', record());
        putProfile(record());
      }
      TL.buildFilterBar();
      TL.runHooks('enterApp');
      TL.applyLanguage();
      if (!TL.shown) TL.showView(TL.views().some(function (x) { return x.id === 'dashboard'; }) ? 'dashboard' : 'jobs');
      else renderAll();
      if (TL.unreadableSeen.length) toast(t('unreadable_kept'));
    });
  }
  TL.enterApp = enterApp;

  function clearState() {
    TL.dropUndo();
    S.signedIn = false; S.name = ''; S.niche = ''; S.palette = 'navy'; S.lines = []; S.linesExplicit = false;
    LISTS.forEach(function (b) { S[b] = []; });
    S.search = ''; S.filter = 'all';
    TL.guard('search', function () { $('search').value = ''; });
  }
  TL.switchProfile = function () {
    TL.closeModal('settings', true);
    return safeDelete('profile').then(function () {
      clearState();
      return loadProfiles();
    }).then(function () { showScreen(false); TL.renderProfileScreen(); });
  };

  // ---- edit profile ----
  TL.openEditProfile = function () {
    var before = S.palette, picked = S.palette;
    TL.openModal('editProfile', function (body) {
      var name = el('input', { id: 'epName', type: 'text', value: S.name, maxlength: '60' });
      var niche = el('input', { id: 'epNiche', type: 'text', value: S.niche, maxlength: '80' });
      var lines = el('input', { id: 'epLines', type: 'text', value: S.lines.map(function (l) { return l.label; }).join(', ') });
      body.appendChild(el('h2', { text: t('edit_profile') }));
      body.appendChild(el('label', {}, [el('span', { text: t('l_name') }), name]));
      body.appendChild(el('label', {}, [el('span', { text: t('l_niche') }), niche]));
      body.appendChild(el('label', {}, [el('span', { text: t('l_lines') }), lines]));
      body.appendChild(TL.swatches(S.palette, function (k) { picked = k; S.palette = k; TL.applyPalette(); }));
      body.appendChild(el('div', { cls: 'row end' }, [
        el('button', { type: 'button', cls: 'btn', text: t('cancel'), onclick: function () { TL.closeModal('editProfile'); } }),
        el('button', { type: 'button', id: 'epSave', cls: 'btn primary', text: t('save'), onclick: function () {
          saveEditProfile(name.value, niche.value, lines.value, picked).then(function (ok) { if (ok) { before = S.palette; TL.closeModal('editProfile'); } });
        } })
      ]));
    }, function () { S.palette = before; TL.applyPalette(); }, { keepTyping: true });
  };
  function saveEditProfile(nameIn, nicheIn, linesIn, palette) {
    var nm = TL.str(nameIn).trim();
    if (!nm) { toast(t('name_empty')); return Promise.resolve(false); }
    var oldSlug = TL.slug(S.name), newSlug = TL.slug(nm);
    if (newSlug !== oldSlug && S.profiles.some(function (p) { return TL.slug(p.name) === newSlug; })) {
      toast(t('name_taken')); return Promise.resolve(false);
    }
    var parsed = TL.parseLines(linesIn);
    var lines = parsed.length ? parsed : S.lines.length ? S.lines : TL.DEFAULT_LINES();
    var rec = { name: nm, niche: TL.str(nicheIn).trim(), palette: palette, lines: lines };
    var move = newSlug === oldSlug ? Promise.resolve(true) : moveNamespace(oldSlug, newSlug);
    return move.then(function (ok) {
      if (!ok) { toast(t('rename_failed')); return false; }
      S.name = rec.name; S.niche = rec.niche; S.palette = rec.palette; S.lines = lines; S.linesExplicit = true;
      safeSet('profile', rec);
      putProfile(rec, oldSlug);
      $('badgeName').textContent = S.name;
      TL.applyPalette(); TL.buildFilterBar();
      TL.runHooks('profileChanged');
      renderAll();
      return true;
    });
  }
  // Copies the whole namespace first; old keys are deleted only when every copy is stored.
  function moveNamespace(oldSlug, newSlug) {
    var from = 'u:' + oldSlug + ':', to = 'u:' + newSlug + ':';
    // Unreadable lists are set aside first, so their text moves with the other keys.
    return Promise.all(LISTS.map(function (b) { return TL.preserve(from + b); })).then(function (kept) {
      if (kept.indexOf(false) >= 0) return null;
      return TL.listKeys(from);
    }).then(function (keys) {
      if (keys === null) return false;
      var written = [];
      var jobs = LISTS.map(function (b) { return { base: b, text: JSON.stringify(S[b]) }; });
      return Promise.all(keys.filter(function (k) { return LISTS.indexOf(k.slice(from.length)) < 0; }).map(function (k) {
        return TL.store.get(k, false).then(function (r) { return { base: k.slice(from.length), text: r.value }; }, function () { return null; });
      })).then(function (others) {
        var all = jobs.concat(others.filter(Boolean));
        return all.reduce(function (p, item) {
          return p.then(function (ok) {
            if (!ok) return false;
            return TL.writeKey(to + item.base, item.text).then(function (w) { if (w) written.push(to + item.base); return w; });
          });
        }, Promise.resolve(true));
      }).then(function (ok) {
        if (!ok) return Promise.all(written.map(safeDelete)).then(function () { return false; });
        return Promise.all(keys.map(safeDelete)).then(function () { return true; });
      });
    });
  }

  // ---- typed confirmation boxes ----
  function yesBox(id, title, lines, btnLabel, run) {
    TL.openModal(id, function (body) {
      var f = el('input', { type: 'text', id: id + 'Field', autocomplete: 'off', 'aria-labelledby': id + 'Ask' });
      body.appendChild(el('h2', {}, Array.isArray(title) ? title : [title]));
      lines.forEach(function (l) { body.appendChild(el('p', {}, Array.isArray(l) ? l : [l])); });
      var ask = t('type_yes').split('{yes}');
      body.appendChild(el('p', { id: id + 'Ask' }, [ask[0], el('b', { 'data-noi18n': true, text: 'YES' }), ask[1] || '']));
      body.appendChild(f);
      body.appendChild(el('div', { cls: 'row end' }, [
        el('button', { type: 'button', cls: 'btn', text: t('cancel'), onclick: function () { TL.closeModal(id); } }),
        el('button', { type: 'button', cls: 'btn danger', id: id + 'Go', text: btnLabel, onclick: function () {
          if (f.value.trim().toUpperCase() !== 'YES') { toast(t('type_yes_toast')); return; }
          TL.closeModal(id, true);
          run();
        } })
      ]));
    });
  }
  TL.openDeleteProfile = function () {
    var nm = S.name;
    yesBox('delProfile', TL.tfNodes('del_profile_q', { name: nm }, ['name']), [
      tf('del_counts', { list: [TL.plural('jobs', S.jobs.length), TL.plural('money_entries', S.finances.length), TL.plural('pieces', S.portfolio.length), TL.plural('notes', S.notes.length)].join(t('list_sep')) }),
      t('del_gone')
    ], t('delete_profile_btn'), function () {
      var slug = TL.slug(nm);
      TL.listKeys('u:' + slug + ':').then(function (keys) { return Promise.all(keys.map(safeDelete)); })
        .then(function () { return safeDelete('profile'); })
        .then(function () {
          S.profiles = S.profiles.filter(function (p) { return TL.slug(p.name) !== slug; });
          return safeSet('profiles', S.profiles);
        }).then(function () {
          clearState();
          TL.closeModal('settings', true);
          showScreen(false); TL.renderProfileScreen();
          toast(TL.tfNodes('profile_deleted', { name: nm }, ['name']));
        });
    });
  };
  TL.openReset = function () {
    yesBox('resetAll', t('reset_q'), [t('cannot_undo')], t('reset_all'), function () {
      LISTS.forEach(function (b) { S[b] = []; });
      Promise.all(LISTS.map(function (b) { return safeSet(pkey(b), []); })).then(function () {
        TL.closeModal('settings', true);
        renderAll();
        toast(t('reset_done'));
      });
    });
  };

  // ---- backup file ----
  // Saves a file: data is a Blob, or text of the given type.
  TL.download = function (name, data, type) {
    var blob = data instanceof Blob ? data : new Blob([data], { type: type });
    var a = el('a', { download: name, href: URL.createObjectURL(blob) });
    a.style.display = 'none';
    document.body.appendChild(a); a.click(); a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 4000);
  };
  TL.exportBackup = function () {
    if (!S.signedIn) return Promise.resolve();
    S.lastExportAt = Date.now();
    safeSet(pkey('lastexport'), S.lastExportAt);
    return TL.getList(pkey('prices')).then(function (prices) {
      var file = { app: 'toolden', version: 1, exportedAt: new Date().toISOString(),
        profile: { name: S.name, niche: S.niche, palette: S.palette, lines: S.lines } };
      LISTS.forEach(function (b) { file[b] = S[b]; });
      file.prices = prices || [];
      TL.download('toolden-' + TL.slug(S.name || 'profile') + '-' + TL.todayUTC() + '.json', JSON.stringify(file, null, 2), 'application/json');
      toast(t('exported'));
      renderAll();
    });
  };
  // Import replaces the profile's lists at once, so it first says what goes and what comes, and asks a second tap.
  function isRecord(x) { return x && typeof x === 'object' && !Array.isArray(x); }
  TL.importBackup = function (input) {
    var f = input.files && input.files[0];
    if (!f) return Promise.resolve();
    return f.text().then(function (txt) {
      var d;
      try { d = JSON.parse(txt); } catch (e) { toast(t('import_unreadable')); input.value = ''; return; }
      if (!d || d.app !== 'toolden' || !Array.isArray(d.jobs)) { toast(t('import_bad')); input.value = ''; return; }
      var lists = {};
      LISTS.forEach(function (b) { lists[b] = (Array.isArray(d[b]) ? d[b] : []).filter(isRecord); });
      var prices = Array.isArray(d.prices) ? d.prices.filter(function (p) { return isRecord(p) && p.name; }) : null;
      input.value = '';
      confirmImport(lists, prices);
    }, function () { toast(t('import_unreadable')); input.value = ''; });
  };
  function counts(jobs, fins) { return TL.plural('jobs', jobs.length) + t('list_sep') + TL.plural('entries', fins.length); }
  function confirmImport(lists, prices) {
    TL.closeModal('settings', true);
    TL.openModal('importCheck', function (body) {
      body.appendChild(el('h2', { text: t('imp_title') }));
      body.appendChild(el('div', { cls: 'figures', id: 'impCounts' }, [
        el('div', { cls: 'row', id: 'impNow' }, [el('span', { text: t('imp_now') }), el('b', { text: counts(S.jobs, S.finances) })]),
        el('div', { cls: 'row', id: 'impFile' }, [el('span', { text: t('imp_file') }), el('b', { text: counts(lists.jobs, lists.finances) })])
      ]));
      body.appendChild(el('p', { cls: 'dim', text: t('imp_note') }));
      var go = el('button', { type: 'button', cls: 'btn danger', id: 'impGo', text: t('imp_go') });
      go.addEventListener('click', function () {
        armThenRun('import', go, t('imp_again'), function () { TL.closeModal('importCheck', true); applyImport(lists, prices); });
      });
      body.appendChild(el('div', { cls: 'row end' }, [
        el('button', { type: 'button', cls: 'btn', id: 'impCancel', text: t('cancel'), onclick: function () { TL.closeModal('importCheck'); } }), go]));
    });
  }
  function applyImport(lists, prices) {
    LISTS.forEach(function (b) { S[b] = lists[b]; });
    if (TL.normJob) S.jobs = S.jobs.map(TL.normJob);
    var w = LISTS.map(function (b) { return safeSet(pkey(b), S[b]); });
    if (prices) w.push(safeSet(pkey('prices'), prices));
    return Promise.all(w).then(function () {
      renderAll();
      toast(tf('imported', { list: TL.plural('jobs', S.jobs.length) + t('list_sep') + TL.plural('finance_entries', S.finances.length) }));
    });
  }

  TL.openRestore = function () {
    TL.getList(pkey('snapshots')).then(function (list) {
      list = (list || []).filter(function (s) { return s.at; });
      if (!list.length) { toast(t('no_snapshots')); return; }
      TL.openModal('restore', function (body) {
        body.appendChild(el('h2', { text: t('restore_backup') }));
        list.forEach(function (s) {
          var when = new Date(s.at).toLocaleString();
          body.appendChild(el('button', { type: 'button', cls: 'btn wide', onclick: function () {
            LISTS.forEach(function (b) { S[b] = Array.isArray(s[b]) ? s[b].filter(isRecord) : []; });
            if (TL.normJob) S.jobs = S.jobs.map(TL.normJob);
            Promise.all(LISTS.map(function (b) { return safeSet(pkey(b), S[b], { noBackup: true }); })).then(function () {
              TL.closeModal('restore', true); TL.closeModal('settings', true);
              renderAll();
              toast(tf('restored', { when: when }));
            });
          }, text: tf('snapshot_row', { when: when, list: TL.plural('jobs', (s.jobs || []).length) + t('list_sep') + TL.plural('entries', (s.finances || []).length) }) }));
        });
        body.appendChild(el('button', { type: 'button', cls: 'btn', text: t('cancel'), onclick: function () { TL.closeModal('restore'); } }));
      });
    });
  };

  // ---- page start ----
  TL.startPage = function () {
    return Promise.all([safeGet('lang'), safeGet('textscale')]).then(function (v) {
      S.lang = TL.LANGS.indexOf(v[0]) >= 0 ? v[0] : 'en';
      S.textScale = ['sm', 'md', 'lg', 'xl'].indexOf(v[1]) >= 0 ? v[1] : 'md';
      TL.applyDocLang(); TL.applyTextScale();
      TL.applyTexts();
      $('langLabel').textContent = '🌐 ' + TL.langLabel();
      return loadProfiles();
    }).then(function () { return safeGet('profile'); }).then(function (p) {
      var rec = normProfile(p);
      if (!rec) { showScreen(false); TL.renderProfileScreen(); if (TL.unreadableSeen.length) toast(t('unreadable_kept')); return; }
      S.name = rec.name; S.niche = rec.niche; S.palette = rec.palette;
      S.linesExplicit = rec.lines.length > 0;
      S.lines = rec.lines.length ? rec.lines : TL.DEFAULT_LINES();
      return enterApp();
    });
  };
})();
