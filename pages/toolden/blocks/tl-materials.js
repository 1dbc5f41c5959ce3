// tl-materials: the job's materials tab and card button, the list text sent to WhatsApp,
// and the shopping list over every job not checked out.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_MATS);
  var NAME_MAX = 80, QTY_MAX = 20;

  function items(j) { return j && Array.isArray(j.mats) ? j.mats.filter(function (m) { return m && typeof m === 'object'; }) : []; }
  function left(j) { return items(j).filter(function (m) { return !m.done; }); }
  TL.matsLeft = function (j) { return left(j).length; };
  function cut(v, n) { return TL.cut(TL.str(v).trim(), n); }
  function openJobs() { return S.jobs.filter(function (j) { return j && !j.checkedOut && left(j).length; }); }

  TL.matsText = function (jobs) {
    return (jobs || []).map(function (j) {
      var l = left(j);
      if (!l.length) return '';
      return ['*' + (j.client || t('tools_job')) + '*'].concat(l.map(function (m) {
        return '☐ ' + TL.str(m.n) + (m.q ? ' × ' + TL.str(m.q) : '');
      })).join('\n');
    }).filter(Boolean).join('\n\n');
  };
  // WhatsApp click-to-chat without a number: the user picks the chat there.
  TL.sendMats = function (jobs) {
    var text = TL.matsText(jobs);
    if (!text) return false;
    window.open('https://wa.me/?text=' + encodeURIComponent('🛒 ' + t('mat_shop') + '\n\n' + text), '_blank', 'noopener');
    return true;
  };
  window.sendShoppingList = function () { return TL.sendMats(openJobs()); };

  function changed() {
    TL.saveJobs();
    renderAll();
    TL.toolsRedraw();
    redrawShop();
  }
  function nameNodes(m) {
    return [TL.user(m.n, 'matname'), m.q ? ' × ' : null, m.q ? TL.user(m.q, 'matqty') : null];
  }
  function focusIn(root, sel) {
    var e = root && root.querySelector(sel);
    if (e) e.focus();
  }

  // ---- the tab ----
  function render(pane, j) {
    var all = items(j), n = left(j).length;
    pane.classList.add('matpane');
    pane.appendChild(el('p', { cls: 'matleft', id: 'matLeft', text: all.length ? tf('mat_left', { n: n }) : t('mat_empty') }));
    if (all.length) {
      var ul = el('ul', { cls: 'matlist', id: 'matList' });
      all.forEach(function (m) {
        var cb = el('input', { type: 'checkbox', cls: 'matdone' });
        cb.checked = !!m.done;
        cb.addEventListener('change', function () {
          m.done = cb.checked;
          changed();
          focusIn(document.getElementById('matList'), 'li[data-id="' + CSS.escape(TL.str(m.id)) + '"] .matdone');
        });
        ul.appendChild(el('li', { cls: 'matitem' + (m.done ? ' done' : ''), 'data-id': TL.str(m.id) }, [
          el('label', { cls: 'inl' }, [cb, el('span', { cls: 'mattext' }, nameNodes(m))]),
          el('button', { type: 'button', cls: 'btn mini matdel', title: t('mat_del'), 'aria-label': t('mat_del'), text: '✕', onclick: function () {
            j.mats = j.mats.filter(function (x) { return x !== m; });
            changed();
            focusIn(document, '#matName');
          } })
        ]));
      });
      pane.appendChild(ul);
    }
    var name = el('input', { type: 'text', id: 'matName', autocomplete: 'off', placeholder: t('mat_item_ph'), 'aria-label': t('mat_item') });
    var qty = el('input', { type: 'text', id: 'matQty', autocomplete: 'off', placeholder: t('mat_qty'), 'aria-label': t('mat_qty') });
    function add() {
      var nm = cut(name.value, NAME_MAX);
      if (!nm) { name.focus(); return; }
      if (!Array.isArray(j.mats)) j.mats = [];
      j.mats.push({ id: TL.uid('m'), n: nm, q: cut(qty.value, QTY_MAX), done: false });
      changed();
      focusIn(document, '#matName');
    }
    [name, qty].forEach(function (f) {
      f.addEventListener('keydown', function (e) {
        if (e.key === 'Enter' && !e.isComposing) { e.preventDefault(); add(); }
      });
    });
    pane.appendChild(el('div', { cls: 'row matadd' }, [name, qty,
      el('button', { type: 'button', cls: 'btn primary', id: 'matAdd', title: t('mat_add'), 'aria-label': t('mat_add'), text: '＋', onclick: add })]));
    pane.appendChild(el('div', { cls: 'row matsend' }, [
      el('button', { type: 'button', cls: 'btn', id: 'matSend', disabled: !n, text: '💬 ' + t('mat_send'), onclick: function () { TL.sendMats([j]); } }),
      el('button', { type: 'button', cls: 'btn', id: 'matAll', text: '🛒 ' + t('mat_all'), onclick: function () { openShop(); } }),
      window.HB && HB.open ? el('button', { type: 'button', cls: 'btn', id: 'matReceive', text: '🔗 ' + t('mat_rx_btn'), onclick: function () { target = j.id; HB.open(); } }) : null
    ]));
  }
  TL.addToolTab({ id: 'materials', icon: '🛒', key: 'mat_tab', order: 30, render: render });

  TL.addToolButton(30, function (j) {
    var all = items(j);
    return TL.toolButton('🛒 ' + t('mat_btn') + (all.length ? ' · ' + left(j).length : ''), function () { openTools(j.id, 'materials'); }, 'pro-only matbtn');
  });

  // ---- the shopping list over all open jobs ----
  window.openShop = function () {
    TL.openModal('shop', drawShop, function () { renderAll(); TL.toolsRedraw(); });
  };
  function redrawShop() {
    if (!TL.isOpen('shop')) return;
    var body = document.querySelector('#m-shop .modal-body');
    if (body) drawShop(body);
  }
  function drawShop(body) {
    body.textContent = '';
    body.classList.add('toolsdlg', 'shopdlg');
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    body.appendChild(el('h2', { text: '🛒 ' + t('mat_shop') }));
    body.appendChild(el('p', { cls: 'dim small', text: t('mat_shop_sub') }));
    var jobs = openJobs();
    if (!jobs.length) body.appendChild(el('p', { cls: 'shopnone', id: 'shopNone', text: '✅ ' + t('mat_none') }));
    jobs.forEach(function (j) {
      var ul = el('ul', { cls: 'matlist' });
      left(j).forEach(function (m) {
        var cb = el('input', { type: 'checkbox', cls: 'matdone' });
        cb.addEventListener('change', function () {
          if (!cb.checked) return;
          m.done = true;
          changed();
        });
        ul.appendChild(el('li', { cls: 'matitem', 'data-id': TL.str(m.id) }, [el('label', { cls: 'inl' }, [cb, el('span', { cls: 'mattext' }, nameNodes(m))])]));
      });
      body.appendChild(el('section', { cls: 'shopjob', 'data-job': j.id }, [el('h3', {}, [TL.user(j.client || t('tools_job'))]), ul]));
    });
    body.appendChild(el('div', { cls: 'row end' }, [
      el('button', { type: 'button', cls: 'btn', id: 'shopSend', disabled: !jobs.length, text: '💬 ' + t('mat_wa'), onclick: function () { sendShoppingList(); } }),
      el('button', { type: 'button', cls: 'btn primary', id: 'shopClose', text: t('tools_close'), onclick: function () { TL.closeModal('shop'); } })
    ]));
    TL.translateNow(body);
  }

  // ---- a list sent through the bridge (Skillwick's what-to-bring list and pocket-tool numbers) ----
  // "✓ " marks a line as bought, "☐ " as still to buy; any other line is an item to buy as it stands.
  var LINES_MAX = 200, target = null;
  function fromLine(line) {
    var s = TL.str(line).trim(), done = /^[✓✔]/.test(s);
    return { n: cut(s.replace(/^[✓✔☐]\s*/, ''), NAME_MAX), done: done };
  }
  function jobLabel(j) {
    return TL.str(j.client || t('tools_job')) + (j.startDate ? ' · ' + fmtDate(j.startDate) : '') + (j.description ? ' · ' + cut(j.description, 30) : '');
  }
  function receive(data) {
    var got = (Array.isArray(data.lines) ? data.lines : []).slice(0, LINES_MAX)
      .filter(function (l) { return typeof l === 'string'; }).map(fromLine).filter(function (m) { return m.n; });
    if (!got.length) return { err: t('mat_rx_empty') };
    // The job whose tab opened the window comes first, so it is the one picked unless the user changes it.
    var jobs = S.jobs.filter(function (j) { return j && j.id && !j.checkedOut; });
    jobs.sort(function (a, b) { return (b.id === target) - (a.id === target); });
    if (!jobs.length) return { err: t('mat_rx_nojob') };
    var title = typeof data.title === 'string' ? cut(data.title, 120) : '';
    return {
      text: (title ? title + '\n' : '') + got.map(function (m) { return (m.done ? '✓ ' : '☐ ') + m.n; }).join('\n'),
      pick: { label: t('mat_rx_pick'), options: jobs.map(function (j) { return { v: j.id, l: jobLabel(j) }; }) },
      apply: function (id) {
        var j = TL.findJob(id);
        if (!j || j.checkedOut) throw new Error(t('mat_rx_gone'));
        if (!Array.isArray(j.mats)) j.mats = [];
        got.forEach(function (m) { j.mats.push({ id: TL.uid('m'), n: m.n, q: '', done: m.done }); });
        changed();
        return tf('mat_rx_done', { client: j.client || t('tools_job'), n: got.length });
      }
    };
  }
  if (typeof HBAPP === 'object' && HBAPP) {
    if (!HBAPP.receives || typeof HBAPP.receives !== 'object') HBAPP.receives = {};
    HBAPP.receives.materials = receive;
  }

  TL.hook('settingsRows', function (panel) {
    panel.appendChild(el('button', { type: 'button', cls: 'btn setb pro-only', id: 'setShop', onclick: function () { openShop(); } }, [
      el('span', { cls: 'si', 'aria-hidden': 'true', 'data-noi18n': true, text: '🛒' }),
      el('span', { cls: 'st' }, [el('b', { text: t('mat_shop') })])
    ]));
  });
})();
