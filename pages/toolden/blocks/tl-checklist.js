// tl-checklist: the job's 20-point checklist — its dialog and the card's button.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_CHK);
  var GROUPS = ['pre', 'safe', 'punch', 'sign'], PER = 5;
  var KEYS = [];
  GROUPS.forEach(function (g) { for (var i = 0; i < PER; i++) KEYS.push(g + i); });
  window.chkTotal = KEYS.length;

  function marks(j) { return j && j.chk && typeof j.chk === 'object' && !Array.isArray(j.chk) ? j.chk : {}; }
  // Only the known keys count, so a stray stored key cannot push the count past the total.
  window.chkDone = function (j) {
    var m = marks(j);
    return KEYS.filter(function (k) { return Object.prototype.hasOwnProperty.call(m, k) && m[k]; }).length;
  };

  var openId = null;
  window.openChk = function (id) {
    if (!TL.findJob(id)) return;
    openId = id;
    TL.openModal('chk', draw, function () { openId = null; });
  };
  function redraw(focusKey) {
    var body = document.querySelector('#m-chk .modal-body');
    if (body) draw(body);
    if (focusKey && body) {
      var box = body.querySelector('input[data-key="' + focusKey + '"]');
      if (box) box.focus();
    }
  }
  function change(fn, focusKey) {
    fn();
    TL.saveJobs();
    renderAll();
    if (TL.isOpen('chk')) redraw(focusKey);
  }
  function draw(body) {
    var j = openId && TL.findJob(openId);
    body.textContent = '';
    if (!j) { openId = null; TL.closeModal('chk', true); return; }
    body.classList.add('toolsdlg', 'chkdlg');
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    var done = chkDone(j);
    body.appendChild(el('h2', { text: '✅ ' + t('chk_title') }));
    body.appendChild(el('p', { cls: 'dim small chkhead' }, [TL.user(j.client || t('tools_job')), ' · ',
      el('b', { cls: 'chkcount', 'data-noi18n': true, text: done + '/' + chkTotal })]));
    GROUPS.forEach(function (g) {
      var box = el('fieldset', { cls: 'chkgroup', 'data-group': g }, [el('legend', { text: t('chk_g_' + g) })]);
      for (var i = 0; i < PER; i++) {
        var key = g + i, on = !!marks(j)[key];
        var cb = el('input', { type: 'checkbox', 'data-key': key });
        cb.checked = on;
        cb.addEventListener('change', (function (key, cb) {
          return function () {
            change(function () {
              if (!j.chk || typeof j.chk !== 'object' || Array.isArray(j.chk)) j.chk = {};
              if (cb.checked) j.chk[key] = 1; else delete j.chk[key];
            }, key);
          };
        })(key, cb));
        box.appendChild(el('label', { cls: 'inl chkitem' + (on ? ' on' : '') }, [cb, el('span', { text: t('chk_' + key) })]));
      }
      body.appendChild(box);
    });
    body.appendChild(el('div', { cls: 'row end' }, [
      el('button', { type: 'button', cls: 'btn', id: 'chkClear', text: t('chk_clear'), disabled: !done,
        onclick: function () { change(function () { j.chk = {}; }); } }),
      el('button', { type: 'button', cls: 'btn primary', id: 'chkClose', text: t('tools_close'), onclick: function () { TL.closeModal('chk'); } })
    ]));
    TL.translateNow(body);
  }
  // A job deleted while its checklist is open closes the checklist at the next redraw.
  TL.hook('afterRender', function () {
    if (openId && TL.isOpen('chk') && !TL.findJob(openId)) { openId = null; TL.closeModal('chk', true); }
  });

  TL.addToolButton(5, function (j) {
    return TL.toolButton('✅ ' + t('chk_label') + ' · ' + chkDone(j) + '/' + chkTotal, function () { openChk(j.id); }, 'pro-only chkbtn');
  });
})();
