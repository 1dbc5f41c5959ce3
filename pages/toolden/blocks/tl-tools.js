// tl-tools: the job's extra-tools dialog (its tabs come from later blocks), the card's tool row,
// the job images kept in the shared file store, sharing a made picture, and printing one sheet.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_TOOLS);
  function find(id) { return S.jobs.filter(function (j) { return j && j.id === id; })[0]; }
  TL.findJob = find;

  // ---- registries ----
  //  TL.addToolTab({id, icon, key, order, render(body, job)}): a tab of the dialog
  //  TL.addToolButton(order, fn(job) -> element or null): a button of the card's tool row
  var tabs = [], buttons = [];
  TL.addToolTab = function (tab) {
    tabs = tabs.filter(function (x) { return x.id !== tab.id; }).concat([tab]);
    tabs.sort(function (a, b) { return a.order - b.order; });
  };
  TL.addToolButton = function (order, fn) {
    buttons.push({ order: order, fn: fn });
    buttons.sort(function (a, b) { return a.order - b.order; });
  };
  TL.hook('cardSections', function (j, card) {
    var row = el('div', { cls: 'row tools' });
    buttons.forEach(function (b) {
      var e = TL.guard('tool button', function () { return b.fn(j); });
      if (e) row.appendChild(e);
    });
    if (row.childNodes.length) card.appendChild(row);
  });
  TL.toolButton = function (label, onclick, cls) {
    return el('button', { type: 'button', cls: 'btn mini tool' + (cls ? ' ' + cls : ''), onclick: onclick }, [label]);
  };

  // ---- the dialog ----
  var cur = null; // {id, tab}
  window.openTools = function (id, tab) {
    if (!find(id) || !tabs.length) return;
    cur = { id: id, tab: tabs.some(function (x) { return x.id === tab; }) ? tab : tabs[0].id };
    TL.openModal('tools', draw, function () { cur = null; renderAll(); });
  };
  window.closeTools = function () { TL.closeModal('tools'); };
  window.toolsTab = function (tab) {
    if (!cur || !tabs.some(function (x) { return x.id === tab; })) return;
    cur.tab = tab;
    TL.toolsRedraw();
  };
  TL.toolsJob = function () { return cur && find(cur.id); };
  TL.toolsRedraw = function () {
    if (!cur || !TL.isOpen('tools')) return;
    var body = document.querySelector('#m-tools .modal-body');
    if (body) draw(body);
  };
  function draw(body) {
    var j = cur && find(cur.id);
    body.textContent = '';
    body.classList.add('toolsdlg');
    if (!j) { TL.closeModal('tools'); return; }
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    body.appendChild(el('h2', {}, [TL.user(j.client || t('tools_job'))]));
    var sub = [];
    if (j.description) sub.push(TL.user(j.description));
    if (j.address) { sub.push(' · '); sub.push(TL.user(j.address)); }
    if (sub.length) body.appendChild(el('p', { cls: 'dim small' }, sub));
    var bar = el('div', { cls: 'tooltabs', role: 'tablist' });
    tabs.forEach(function (x) {
      bar.appendChild(el('button', { type: 'button', role: 'tab', cls: 'chip' + (x.id === cur.tab ? ' on' : ''), 'data-tab': x.id,
        'aria-selected': x.id === cur.tab ? 'true' : 'false', onclick: function () { toolsTab(x.id); } }, [x.icon + ' ' + t(x.key)]));
    });
    body.appendChild(bar);
    var pane = el('div', { cls: 'toolpane', id: 'toolPane', 'data-tab': cur.tab });
    body.appendChild(pane);
    var tab = tabs.filter(function (x) { return x.id === cur.tab; })[0];
    TL.guard('tool tab ' + cur.tab, function () { tab.render(pane, j); });
    body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'toolsClose', text: t('tools_close'), onclick: closeTools })]));
    TL.translateNow(body);
  }
  // A job deleted while the dialog is open closes it at the next redraw.
  TL.hook('afterRender', function () { if (cur && TL.isOpen('tools') && !find(cur.id)) TL.closeModal('tools', true); });

  // ---- job images in the file store ----
  // A duplicated job shares its source's images, so an image goes only when no job refers to it.
  var cache = {};
  function jobImageIds(j) {
    var ids = [];
    if (j && Array.isArray(j.pics)) j.pics.forEach(function (p) { if (p && typeof p.id === 'string') ids.push(p.id); });
    if (j && j.sign && typeof j.sign.id === 'string') ids.push(j.sign.id);
    return ids;
  }
  TL.images = {
    get: function (id) {
      if (!id) return Promise.resolve(null);
      if (Object.prototype.hasOwnProperty.call(cache, id)) return Promise.resolve(cache[id]);
      if (!window.HBF) return Promise.resolve(null);
      return HBF.get(id).then(function (v) {
        var ok = typeof v === 'string' && /^data:image\//.test(v) ? v : null;
        if (ok) cache[id] = ok;
        return ok;
      }, function () { return null; });
    },
    cached: function (id) { return Object.prototype.hasOwnProperty.call(cache, id) ? cache[id] : null; },
    put: function (id, data) {
      if (!window.HBF) return Promise.reject(new Error('no file store'));
      return HBF.put(id, data).then(function () { cache[id] = data; return id; });
    },
    inUse: function (id) { return S.jobs.some(function (j) { return jobImageIds(j).indexOf(id) >= 0; }); },
    // Call after the job no longer refers to the image.
    release: function (id) {
      if (!id || TL.images.inUse(id)) return Promise.resolve(false);
      delete cache[id];
      if (!window.HBF) return Promise.resolve(false);
      return HBF.del(id).then(function () { return true; }, function () { return false; });
    }
  };

  // ---- pictures made by the page ----
  // Non-word runs become "_" so the name is safe on every system.
  TL.fileName = function (stem, fallback, ext) {
    return stem + (TL.str(fallback).replace(/\W+/g, '_') || 'job') + ext;
  };
  TL.canvasBlob = function (canvas, type, quality) {
    return new Promise(function (res, rej) {
      try { canvas.toBlob(function (b) { if (b) res(b); else rej(new Error('no image')); }, type, quality); } catch (e) { rej(e); }
    });
  };
  // The share sheet where the browser can share files; otherwise the file is downloaded. Resolves 'shared', 'cancelled' or 'downloaded'.
  TL.shareFile = function (blob, name, text) {
    var file = null;
    try { file = new File([blob], name, { type: blob.type }); } catch (e) { file = null; }
    var can = false;
    try { can = !!(file && navigator.share && navigator.canShare && navigator.canShare({ files: [file] })); } catch (e) { can = false; }
    if (can) {
      return navigator.share({ files: [file], text: text }).then(function () { return 'shared'; }, function (e) {
        if (e && e.name === 'AbortError') return 'cancelled';
        TL.download(name, blob);
        return 'downloaded';
      });
    }
    TL.download(name, blob);
    return Promise.resolve('downloaded');
  };

  // ---- printing one sheet ----
  // While a sheet is held (a document page is open), it is all that prints, even from the browser's own
  // print command; a sheet printed once is let go after printing.
  function mark(sheet) {
    document.querySelectorAll('.print-sheet.printing').forEach(function (e) { if (e !== sheet) e.classList.remove('printing'); });
    sheet.classList.add('print-sheet', 'printing');
    document.body.classList.add('has-print-sheet');
  }
  function unmarkAll(keepHeld) {
    document.querySelectorAll('.print-sheet.printing').forEach(function (e) {
      if (!(keepHeld && e.hasAttribute('data-held'))) { e.classList.remove('printing'); e.removeAttribute('data-held'); }
    });
    if (!document.querySelector('.print-sheet.printing')) document.body.classList.remove('has-print-sheet');
  }
  TL.holdPrintSheet = function (sheet) { mark(sheet); sheet.setAttribute('data-held', ''); };
  TL.releasePrintSheet = function (sheet) {
    if (!sheet) return;
    sheet.classList.remove('printing'); sheet.removeAttribute('data-held');
    if (!document.querySelector('.print-sheet.printing')) document.body.classList.remove('has-print-sheet');
  };
  TL.printSheet = function (sheet) {
    mark(sheet);
    TL.guard('print', function () { window.print(); });
  };
  window.addEventListener('afterprint', function () { unmarkAll(true); });
})();
