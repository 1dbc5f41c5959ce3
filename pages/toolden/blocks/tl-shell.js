// tl-shell: views and tabs, redraw, search and filter, toasts, tap-again, modals, modes, palettes, text size, keys.
(function () {
  var S = TL.state;
  var $ = function (id) { return document.getElementById(id); };
  var views = [];      // {id, key, icon, render, pro, wideOnly, order}
  var dirty = {};
  TL.shown = null;
  TL.addTexts(window.TLX_ACCESS);

  // Later blocks add a tab: TL.registerView({id, key, icon, order, pro, render(el)}).
  TL.registerView = function (v) {
    views = views.filter(function (x) { return x.id !== v.id; });
    views.push(v);
    views.sort(function (a, b) { return (a.order || 0) - (b.order || 0); });
    dirty[v.id] = true;
    if (document.getElementById('tabs')) buildTabs();
  };
  TL.views = function () { return views.slice(); };

  function buildTabs() {
    TL.guard('tabs', function () {
      var nav = $('tabs'), host = $('views');
      nav.textContent = '';
      views.forEach(function (v) {
        var b = TL.el('button', { type: 'button', role: 'tab', cls: 'tab' + (v.pro ? ' pro-only' : '') + (v.wideOnly ? ' wide-only' : ''),
          'data-view': v.id, onclick: function () { showView(v.id); } },
          [TL.el('span', { cls: 'ti', 'aria-hidden': 'true', text: v.icon || '' }), TL.el('span', { cls: 'tl', 'data-t': v.key, text: t(v.key) })]);
        nav.appendChild(b);
        if (!document.getElementById('view-' + v.id)) host.appendChild(TL.el('section', { id: 'view-' + v.id, cls: 'view', hidden: true }));
      });
      markTabs();
    });
  }
  function markTabs() {
    document.querySelectorAll('#tabs .tab').forEach(function (b) {
      var on = b.getAttribute('data-view') === TL.shown;
      b.classList.toggle('active', on); b.setAttribute('aria-selected', on ? 'true' : 'false');
    });
    views.forEach(function (v) { var e = $('view-' + v.id); if (e) e.hidden = v.id !== TL.shown; });
  }
  function showView(id) {
    if (!views.some(function (v) { return v.id === id; })) id = views.length ? views[0].id : null;
    TL.shown = id;
    markTabs();
    if (dirty[id]) renderView(id);
  }
  TL.showView = showView;

  window.renderView = function (id) {
    var v = views.filter(function (x) { return x.id === id; })[0];
    var host = v && $('view-' + id);
    if (!host) return;
    dirty[id] = false;
    try { v.render(host); } catch (e) {
      console.error('view ' + id, e);
      host.textContent = '';
      host.appendChild(TL.el('p', { cls: 'empty', text: t('err_generic') }));
    }
    TL.guard('heading', function () { headView(host, v); });
  };
  // Every view opens with a first-level heading; one the view shows itself stays, else the tab's name is
  // there for screen readers only.
  function headView(host, v) {
    var h = host.querySelector('h1');
    if (h && !h.classList.contains('hb-sr')) return;
    if (!h) h = TL.el('h1', { cls: 'hb-sr', 'data-t': v.key });
    h.textContent = t(v.key);
    if (host.firstChild !== h) host.insertBefore(h, host.firstChild);
  }
  // `patch`, when given, may redraw only what changed in the shown view and return true; otherwise the view is
  // drawn whole. Every other view is drawn again when its tab opens, as always.
  window.renderAll = function (patch) {
    views.forEach(function (v) { dirty[v.id] = true; });
    if (TL.shown && typeof patch === 'function' && TL.guard('patch', patch)) dirty[TL.shown] = false;
    else if (TL.shown) renderView(TL.shown);
    TL.guard('count', updateCount);
    TL.runHooks('afterRender');
  };

  // ---- search and filter ----
  function valueText(v) {
    if (v === null || v === undefined || v === '' || typeof v === 'object' && !Array.isArray(v)) return '';
    if (Array.isArray(v)) return v.map(valueText).join(' ');
    return String(v);
  }
  TL.matches = function (rec, q) {
    if (!q) return true;
    q = q.toLowerCase();
    for (var k in rec) {
      if (!Object.prototype.hasOwnProperty.call(rec, k)) continue;
      var s = valueText(rec[k]);
      if (s && s.toLowerCase().indexOf(q) >= 0) return true;
    }
    return false;
  };
  TL.lineKeys = function () { return (S.lines || []).map(function (l) { return l.key; }); };
  window.filtered = function (list, opts) {
    var f = S.filter;
    if (f !== 'all' && TL.lineKeys().indexOf(f) < 0) f = S.filter = 'all';
    return (list || []).filter(function (r) {
      if (!(opts && opts.searchOnly) && f !== 'all' && r.business !== f) return false;
      return TL.matches(r, S.search);
    });
  };
  function updateCount() {
    var el = $('searchCount');
    if (!el) return;
    if (!S.search) { el.textContent = ''; return; }
    var n = filtered(S.jobs).length + filtered(S.finances).length + filtered(S.portfolio).length +
      S.notes.filter(function (x) { return TL.str(x.text).toLowerCase().indexOf(S.search.toLowerCase()) >= 0; }).length +
      filtered(S.crew, { searchOnly: true }).length;
    el.textContent = TL.plural('results', n);
  }
  TL.buildFilterBar = function () {
    TL.guard('filterbar', function () {
      var p = $('pills');
      p.textContent = '';
      if ((S.lines || []).length < 2) { p.hidden = true; return; }
      p.hidden = false;
      if (S.filter !== 'all' && TL.lineKeys().indexOf(S.filter) < 0) S.filter = 'all';
      [{ key: 'all', label: t('all') }].concat(S.lines.map(function (l) { return { key: l.key, label: TL.lineLabel(l), user: true }; })).forEach(function (l) {
        var b = TL.el('button', { type: 'button', cls: 'pill' + (S.filter === l.key ? ' on' : ''), 'aria-pressed': S.filter === l.key ? 'true' : 'false', onclick: function () { S.filter = l.key; TL.buildFilterBar(); renderAll(); } },
          [l.user && !(l.key === 'general') ? TL.user(l.label) : l.label]);
        p.appendChild(b);
      });
    });
  };
  var searchTimer = null;
  function wireSearch() {
    $('search').addEventListener('input', function () {
      clearTimeout(searchTimer);
      var el = this;
      searchTimer = setTimeout(function () { S.search = el.value.trim(); renderAll(); }, 200);
    });
  }

  // ---- feedback ----
  // An undo belongs to the profile it was offered in: a switch, a new profile or sign-out drops it.
  var toastTimer = null, toastUndo = null, undoOwner = null;
  function owner() { return S.signedIn ? TL.slug(S.name) : null; }
  TL.dropUndo = function () {
    if (!toastUndo) return;
    toastUndo = null;
    TL.guard('toast', function () { $('toast').hidden = true; clearTimeout(toastTimer); });
  };
  window.toast = function (msg, undo) {
    TL.guard('toast', function () {
      var box = $('toast'), u = $('toastUndo');
      var box0 = $('toastMsg');
      box0.textContent = '';
      (Array.isArray(msg) ? msg : [TL.str(msg)]).forEach(function (m) { box0.appendChild(typeof m === 'string' ? document.createTextNode(m) : m); });
      toastUndo = typeof undo === 'function' ? undo : null;
      undoOwner = owner();
      u.hidden = !toastUndo;
      box.hidden = false;
      clearTimeout(toastTimer);
      toastTimer = setTimeout(function () { box.hidden = true; toastUndo = null; }, toastUndo ? 6000 : 2600);
    });
  };
  function wireToast() {
    $('toastUndo').addEventListener('click', function () {
      var fn = toastUndo; toastUndo = null;
      $('toast').hidden = true; clearTimeout(toastTimer);
      if (fn && undoOwner !== null && undoOwner === owner()) TL.guard('undo', fn);
    });
  }
  var armed = {};
  window.armThenRun = function (key, btn, armedLabel, action) {
    var a = armed[key];
    if (a && Date.now() - a.at < 2800) {
      clearTimeout(a.timer); delete armed[key];
      btn.textContent = a.label; btn.classList.remove('armed');
      return action();
    }
    if (a) clearTimeout(a.timer);
    var label = a ? a.label : btn.textContent;
    btn.textContent = armedLabel; btn.classList.add('armed');
    armed[key] = { at: Date.now(), label: label, timer: setTimeout(function () {
      if (armed[key]) { btn.textContent = label; btn.classList.remove('armed'); delete armed[key]; }
    }, 2800) };
  };

  // ---- modals: a stack, so Esc closes the topmost ----
  // opts.keepTyping: a tap on the dim area or Esc closes the form only when nothing was changed in it,
  // or at a second try within 2.8 s (the toast says so); its own buttons close it at once.
  // Every dialog is named by its heading, keeps the keyboard focus inside while open and gives it back to
  // what opened it on close. A dialog drawn again in place keeps its first opener.
  var stack = [];
  TL.openModal = function (id, build, onClose, opts) {
    var before = stack.filter(function (x) { return x.id === id; })[0];
    var opener = before ? before.opener : document.activeElement;
    TL.closeModal(id, true);
    var body = TL.el('div', { cls: 'modal-body' });
    var wrap = TL.el('div', { cls: 'modal', id: 'm-' + id }, [body]);
    wrap.addEventListener('mousedown', function (e) { if (e.target === wrap) TL.requestClose(id); });
    $('modals').appendChild(wrap);
    var m = { id: id, el: wrap, body: body, onClose: onClose, keep: !!(opts && opts.keepTyping), opener: opener };
    stack.push(m);
    build(body);
    if (m.keep) m.typed = formState(body);
    TL.holdDialog(wrap, opener);
    return body;
  };
  // Any window over the page (a dialog, a document page): named by its heading, the focus moved in and kept
  // inside until TL.releaseDialog gives it back to `opener`.
  TL.holdDialog = function (box, opener) {
    TL.guard('dialog', function () {
      box.setAttribute('role', 'dialog'); box.setAttribute('aria-modal', 'true'); box.setAttribute('tabindex', '-1');
      var h = box.querySelector('h1, h2, h3');
      if (h) {
        if (!h.id) h.id = (box.id || TL.uid('dlg')) + '-title';
        box.setAttribute('aria-labelledby', h.id);
      } else box.setAttribute('aria-label', t('a_dialog'));
      if (window.HBDLG) HBDLG.hold(box, opener);
      box.tlOpener = where(opener);
      // The window itself takes the focus, so a phone's keyboard does not cover a form at once; Tab goes on inside.
      if (!box.contains(document.activeElement)) box.focus({ preventScroll: true });
    });
  };
  TL.releaseDialog = function (box) {
    TL.guard('dialog', function () {
      if (window.HBDLG) HBDLG.release(box);
      // A list drawn again on close has a new button in the old one's place: the focus goes there.
      var a = document.activeElement;
      if ((!a || a === document.body) && box.tlOpener) {
        var again = document.querySelector(box.tlOpener);
        if (again) again.focus();
      }
    });
  };
  // Where the opener sits, to find it again after a redraw: its id, or its card and its classes.
  function where(e) {
    if (!e || e === document.body || !e.tagName) return null;
    if (e.id) return '#' + CSS.escape(e.id);
    var holder = e.closest('[data-id]'), cls = Array.prototype.map.call(e.classList, function (c) { return '.' + CSS.escape(c); }).join('');
    return holder && cls ? '[data-id="' + CSS.escape(holder.getAttribute('data-id')) + '"] ' + e.tagName.toLowerCase() + cls : null;
  }
  function formState(root) {
    return Array.prototype.map.call(root.querySelectorAll('input, select, textarea, .on'), function (e) {
      return e.matches('input, select, textarea') ? (e.type === 'checkbox' || e.type === 'radio' ? e.checked : e.value) : e.className + TL.str(e.getAttribute('data-kind'));
    }).join('\u0001');
  }
  TL.requestClose = function (id) {
    var m = null;
    for (var i = stack.length - 1; i >= 0; i--) if (id === undefined || stack[i].id === id) { m = stack[i]; break; }
    if (!m) return false;
    if (m.keep && formState(m.body) !== m.typed && !(m.askedAt && Date.now() - m.askedAt < 2800)) {
      m.askedAt = Date.now();
      toast(t('discard_again'));
      return true;
    }
    return TL.closeModal(m.id);
  };
  TL.closeModal = function (id, silent) {
    for (var i = stack.length - 1; i >= 0; i--) {
      if (id === undefined || stack[i].id === id) {
        var m = stack.splice(i, 1)[0];
        m.el.remove();
        if (!silent && m.onClose) TL.guard('close', m.onClose);
        TL.releaseDialog(m.el);
        return true;
      }
    }
    return false;
  };
  TL.isOpen = function (id) { return stack.some(function (m) { return m.id === id; }); };

  // ---- modes ----
  window.setMode = function (mode, quiet) {
    mode = mode === 'pro' ? 'pro' : 'simple';
    TL.mode = mode;
    var root = document.documentElement;
    root.classList.toggle('mode-simple', mode === 'simple');
    root.classList.toggle('mode-pro', mode === 'pro');
    document.querySelectorAll('#modeSwitch button').forEach(function (b) {
      var on = b.getAttribute('data-mode') === mode;
      b.classList.toggle('on', on); b.setAttribute('aria-pressed', on ? 'true' : 'false');
    });
    // The business filter is Pro's: Simple shows everything, never a filter it cannot show.
    if (mode === 'simple' && S.filter !== 'all') { S.filter = 'all'; if (S.signedIn) TL.guard('filter', TL.buildFilterBar); }
    if (quiet) return;
    TL.rawSet('tl:mode', mode);
    if (mode === 'simple') {
      var cur = views.filter(function (v) { return v.id === TL.shown; })[0];
      if (cur && cur.pro) showView(views.some(function (v) { return v.id === 'dashboard'; }) ? 'dashboard' : views[0].id);
    }
    toast(t(mode === 'pro' ? 'mode_pro_toast' : 'mode_simple_toast'));
    renderAll();
  };

  // ---- palettes ----
  var PAL = window.TLPAL || {};
  TL.palettes = function () { return PAL; };
  function hex(c) { c = c.replace('#', ''); return [0, 2, 4].map(function (i) { return parseInt(c.substr(i, 2), 16); }); }
  function mix(a, b, f) {
    var A = hex(a), B = hex(b);
    return '#' + A.map(function (x, i) { var v = Math.round(x + (B[i] - x) * f); v = Math.max(0, Math.min(255, v)); return (v < 16 ? '0' : '') + v.toString(16); }).join('');
  }
  TL.mix = mix;
  function luminance(c) {
    return hex(c).map(function (v) { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); })
      .reduce(function (s, v, i) { return s + v * [0.2126, 0.7152, 0.0722][i]; }, 0);
  }
  TL.contrast = function (a, b) {
    var x = luminance(a), y = luminance(b);
    return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
  };
  // The palette's own shade, moved toward `toward` only as far as it takes to read at `ratio` on every ground.
  function readable(c, grounds, ratio, toward) {
    for (var f = 0; f < 1; f += 0.02) {
      var m = f ? mix(c, toward, f) : c;
      if (grounds.every(function (g) { return TL.contrast(m, g) >= ratio; })) return m;
    }
    return toward;
  }
  TL.applyPalette = function () {
    TL.guard('palette', function () {
      var p = PAL[S.palette] || PAL.navy;
      if (!p) return;
      var st = document.documentElement.style, v, grounds, ink;
      var light = TL.lightOn || document.documentElement.classList.contains('hb-light');
      // Text reads at 4.5:1 on the page and on cards, control edges and the focus ring at 3:1,
      // and dark text on the accent fill of the main buttons and chosen chips at 4.5:1.
      if (light) {
        v = { deep: mix(p.skyTop, '#ffffff', 0.84), bg: mix(p.skyBottom, '#ffffff', 0.90), line: 'rgba(18,58,87,0.14)', text: mix(p.skyTop, '#000000', 0.10) };
        grounds = [v.deep, v.bg]; ink = '#000000';
        v.accent = readable(mix(p.accent, '#000000', 0.12), ['#111111'], 4.5, '#ffffff');
        v.dim = readable(mix(p.skyBottom, '#555555', 0.35), grounds, 4.6, ink);
        v.edge = readable(mix(p.skyBottom, '#ffffff', 0.45), grounds, 3, ink);
        v.neg = readable('#a6443e', grounds, 4.6, ink); v.pos = readable('#2f6b3d', grounds, 4.6, ink);
      } else {
        v = { accent: readable(p.accent, ['#111111'], 4.5, '#ffffff'), deep: p.skyTop, bg: mix(p.skyTop, p.skyBottom, 0.40), line: mix(p.skyBottom, p.star, 0.30), text: p.star };
        grounds = [v.deep, v.bg]; ink = p.star;
        v.dim = readable(mix(p.star, p.skyTop, 0.45), grounds, 4.6, ink);
        v.edge = readable(v.line, grounds, 3, ink);
        v.neg = readable('#e0645a', grounds, 4.6, '#ffffff'); v.pos = readable('#4caf6a', grounds, 4.6, '#ffffff');
      }
      v.accentText = readable(v.accent, grounds, 4.6, ink);
      v.owed = readable('#C08A2E', grounds, 4.6, ink);
      // The header's own ground is the sky gradient in the dark view.
      v['focus-ring'] = readable(v.accentText, grounds.concat(light ? [] : [p.skyTop, p.skyBottom]), 3.2, ink);
      Object.keys(v).forEach(function (k) { st.setProperty('--' + k, v[k]); });
      st.setProperty('--skyTop', p.skyTop); st.setProperty('--skyBottom', p.skyBottom);
    });
  };
  TL.avatar = function (name, palKey) {
    var p = PAL[palKey || S.palette] || PAL.navy || {};
    var a = TL.el('span', { cls: 'avatar', 'data-noi18n': true, text: (TL.str(name).trim()[0] || '?').toUpperCase() });
    a.style.background = 'linear-gradient(' + (p.skyBottom || '#16405E') + ',' + (p.skyTop || '#091C2E') + ')';
    a.style.borderColor = p.accent || '#C08A2E';
    return a;
  };
  // Business stamps carry white capitals, so each shade holds 4.5:1 under white.
  var STAMP = TL.STAMPS = ['#986D24', '#A6443E', '#4C7A52', '#338080', '#8067B2', '#B15874'];
  TL.lineLabel = function (l) { return l && l.key === 'general' && l.label === 'General' ? t('line_general') : (l ? l.label : ''); };
  TL.capWords = function (key) { return TL.str(key).split('-').map(function (w) { return w ? w[0].toUpperCase() + w.slice(1) : w; }).join(' '); };
  TL.stamp = function (business) {
    var keys = TL.lineKeys(), i = keys.indexOf(business);
    var line = i >= 0 ? S.lines[i] : null;
    var s = TL.el('span', { cls: 'stamp', 'data-noi18n': true, text: (line ? TL.lineLabel(line) : TL.capWords(business)).toUpperCase() });
    s.style.background = STAMP[(i < 0 ? 0 : i) % STAMP.length];
    if (keys.length < 2) s.hidden = true;
    return s;
  };

  // ---- text size ----
  var SIZES = { sm: '87.5%', md: '100%', lg: '114%', xl: '128%' };
  TL.applyTextScale = function () { document.documentElement.style.fontSize = SIZES[S.textScale] || '100%'; };
  TL.setTextScale = function (sz, writeHbacc) {
    if (!SIZES[sz]) return;
    S.textScale = sz;
    TL.applyTextScale();
    safeSet('textscale', sz);
    if (writeHbacc) {
      var rec = {};
      try { var cur = JSON.parse(TL.rawGet('hbacc')); if (cur && typeof cur === 'object' && !Array.isArray(cur)) rec = cur; } catch (e) { /* unreadable: start fresh */ }
      rec.size = { sm: 100, md: 100, lg: 115, xl: 130 }[sz];
      TL.rawSet('hbacc', JSON.stringify(rec));
    }
  };

  // ---- keys ----
  function isField(el) {
    return el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' || el.isContentEditable);
  }
  function wireKeys() {
    document.addEventListener('keydown', function (e) {
      if (e.key === 'Escape') {
        if (TL.requestClose()) { e.preventDefault(); return; }
        if (isField(document.activeElement)) document.activeElement.blur();
        return;
      }
      // Ctrl+S is the page's own save everywhere in the app, so the browser's save dialog never opens over it.
      if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 's' || e.key === 'S')) {
        e.preventDefault();
        if (S.signedIn && !isField(document.activeElement) && TL.exportBackup) TL.exportBackup();
        return;
      }
      if (!S.signedIn || isField(document.activeElement) || stack.length) return;
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      if (e.key === '/') { e.preventDefault(); $('search').focus(); }
      else if ((e.key === 'n' || e.key === 'N') && window.openJobForm) { e.preventDefault(); showView('jobs'); openJobForm(); }
    });
  }

  window.addEventListener('error', function () { toast(t('err_generic')); });
  window.addEventListener('unhandledrejection', function () { toast(t('err_generic')); });

  // A Pro tool's icon button in the header, before Settings, with its caption for phones.
  TL.headerButton = function (row, id, icon, capKey, onclick) {
    if (document.getElementById(id)) return null;
    var b = TL.el('button', { type: 'button', id: id, cls: 'icb pro-only', title: t(capKey), 'data-tt': capKey, onclick: onclick },
      [TL.el('span', { 'aria-hidden': 'true', text: icon }), ' ', TL.el('small', { 'data-t': capKey, text: t(capKey) })]);
    row.insertBefore(b, document.getElementById('btnSettings'));
    return b;
  };
  TL.langLabel = function () { return { en: 'EN', he: 'עב', ru: 'RU', ar: 'عر' }[S.lang]; };
  // The language switch: en -> he -> ru -> ar -> en.
  TL.switchLanguage = function (to) {
    var i = TL.LANGS.indexOf(S.lang);
    S.lang = to || TL.LANGS[(i + 1) % TL.LANGS.length];
    safeSet('lang', S.lang);
    TL.applyLanguage();
  };
  TL.applyLanguage = function () {
    TL.guard('doclang', TL.applyDocLang);
    TL.guard('texts', function () { TL.applyTexts(); });
    TL.guard('langbtn', function () { $('langLabel').textContent = '🌐 ' + TL.langLabel(); });
    if (S.signedIn) {
      TL.guard('filter', TL.buildFilterBar);
      TL.guard('saved', TL.refreshSaved);
      TL.runHooks('languageChanged');
      renderAll();
    } else if (TL.renderProfileScreen) TL.guard('profiles', TL.renderProfileScreen);
  };

  TL.initShell = function () {
    buildTabs();
    wireSearch(); wireToast(); wireKeys();
    document.querySelectorAll('#modeSwitch button').forEach(function (b) {
      b.addEventListener('click', function () { setMode(b.getAttribute('data-mode')); });
    });
    $('btnLang').addEventListener('click', function () { TL.switchLanguage(); });
    TL.runHooks('headerButtons', $('hdrBtns'));
  };
})();

// Photo picker shared by the forms: scaled to 1280 px, JPEG 0.72, into a text field as a data address.
function uploadPhotoToField(input, target, after) {
  var f = input && input.files && input.files[0];
  if (!f) return;
  if (!/^image\//.test(f.type)) { toast(t('need_image')); return; }
  var url = URL.createObjectURL(f), img = new Image();
  img.onload = function () {
    TL.guard('photo', function () {
      var k = Math.min(1, 1280 / Math.max(img.width, img.height));
      var c = document.createElement('canvas');
      c.width = Math.round(img.width * k); c.height = Math.round(img.height * k);
      c.getContext('2d').drawImage(img, 0, 0, c.width, c.height);
      target.value = c.toDataURL('image/jpeg', 0.72);
      URL.revokeObjectURL(url);
      toast(t('photo_added'));
      if (after) after();
    });
  };
  img.onerror = function () { URL.revokeObjectURL(url); toast(t('bad_image')); };
  img.src = url;
}
