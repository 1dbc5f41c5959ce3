// tl-settings: the Settings panel — profile summary, data buttons, tax, text size, palettes, restore; rows from later blocks.
(function () {
  var S = TL.state, el = TL.el;

  // A label that carries the icon already ("🕐 Restore auto-backup") shows it once.
  function btn(icon, key, sub, onclick, cls, id) {
    var label = t(key);
    if (label.indexOf(icon) === 0) label = label.slice(icon.length).replace(/^\uFE0F?\s*/, '');
    return el('button', { type: 'button', cls: 'btn setb' + (cls ? ' ' + cls : ''), id: id, onclick: onclick }, [
      el('span', { cls: 'si', 'aria-hidden': 'true', 'data-noi18n': true, text: icon }),
      el('span', { cls: 'st' }, [el('b', { text: label }), sub ? el('small', { text: t(sub) }) : null])
    ]);
  }
  TL.settingsButton = btn;
  TL.openSettings = function () {
    TL.openModal('settings', function (body) {
      body.classList.add('settings');
      body.appendChild(el('h2', { cls: 'hb-sr', text: t('cap_settings') }));
      var emoji = TL.tradeEmoji(S.niche);
      body.appendChild(el('div', { cls: 'sprof' }, [
        TL.avatar(S.name),
        el('div', {}, [
          el('div', { cls: 'hey' }, [t('hey') + ' ', TL.user(S.name), ' ' + emoji]),
          el('div', { cls: 'dim' }, [S.niche ? TL.user(S.niche) : t('no_trade')]),
          el('div', { cls: 'dim' }, S.lines.map(function (l, i) {
            var s = el('span', {}, [i ? ' · ' : '', l.key === 'general' && l.label === 'General' ? TL.lineLabel(l) : TL.user(l.label)]);
            return s;
          }))
        ])
      ]));
      var file = el('input', { type: 'file', id: 'importFile', accept: '.json,application/json', hidden: true,
        onchange: function () { TL.importBackup(file); } });
      var grid = el('div', { cls: 'sgrid' }, [
        window.HBA && typeof HBA.open === 'function' ? btn('Aa', 'easy_view', 'easy_view_sub', function () { HBA.open(); }) : null,
        btn('👤', 'edit_profile', null, function () { TL.closeModal('settings', true); TL.openEditProfile(); }, '', 'setEdit'),
        btn('⬇', 'export_d', null, function () { TL.exportBackup(); }, '', 'setExport'),
        btn('⬆', 'import_d', null, function () { file.click(); }, '', 'setImport'),
        file
      ]);
      body.appendChild(grid);
      var later = el('div', { cls: 'sgrid', id: 'settingsRows' });
      body.appendChild(later);
      TL.runHooks('settingsRows', later);
      body.appendChild(el('div', { cls: 'sgrid' }, [
        btn('🔁', 'switch_profile', null, function () { TL.switchProfile(); }, 'pro-only', 'setSwitch'),
        btn('🗑', 'reset_all', 'reset_sub', function () { TL.openReset(); }, 'danger', 'setReset'),
        btn('❌', 'delete_profile', 'delete_sub', function () { TL.openDeleteProfile(); }, 'danger pro-only', 'setDelete')
      ]));

      // tax
      var rate = el('input', { type: 'number', id: 'vatRate', min: '0', max: '100', step: '0.1', value: String(S.vatRate) });
      var chk = el('input', { type: 'checkbox', id: 'vatOn' });
      chk.checked = !!S.vat;
      chk.addEventListener('change', function () {
        S.vat = chk.checked;
        safeSet(pkey('vat'), S.vat);
        toast(S.vat ? tf('tax_on', { rate: S.vatRate }) : t('tax_off'));
      });
      rate.addEventListener('change', function () {
        var v = parseFloat(rate.value);
        if (!isFinite(v) || v < 0) v = 0;
        if (v > 100) v = 100;
        rate.value = String(v); S.vatRate = v;
        safeSet(pkey('vatrate'), v);
      });
      var tl = t('tax_label').split('{rate}');
      body.appendChild(el('div', { cls: 'srow' }, [el('label', { cls: 'inl' }, [chk, ' ' + tl[0] + ' ', rate, ' ' + (tl[1] || '')]),
        el('p', { cls: 'dim small', text: t('tax_note') })]));

      // text size
      var sizes = el('div', { cls: 'row', id: 'textSizes' });
      ['sm', 'md', 'lg', 'xl'].forEach(function (k) {
        sizes.appendChild(el('button', { type: 'button', cls: 'btn' + (S.textScale === k ? ' on' : ''), 'data-size': k, text: t('size_' + k), onclick: function (e) {
          TL.setTextScale(k, true);
          sizes.querySelectorAll('button').forEach(function (b) { b.classList.toggle('on', b === e.currentTarget); });
        } }));
      });
      body.appendChild(el('div', { cls: 'srow' }, [el('div', { cls: 'lbl', text: t('text_size') }), sizes]));

      body.appendChild(el('div', { cls: 'srow' }, [el('div', { cls: 'lbl', text: t('palette') }), TL.swatches(S.palette, function (k) {
        S.palette = k; TL.applyPalette();
        safeSet('profile', { name: S.name, niche: S.niche, palette: S.palette, lines: S.lines });
        S.profiles = S.profiles.map(function (p) { return TL.slug(p.name) === TL.slug(S.name) ? { name: p.name, niche: p.niche, palette: k, lines: p.lines } : p; });
        safeSet('profiles', S.profiles);
      })]));

      body.appendChild(el('div', { cls: 'sgrid' }, [btn('🕐', 'restore_backup', null, function () { TL.openRestore(); }, '', 'setRestore')]));
      var sc = t('shortcut_line').split(/(\*[^*]+\*)/);
      body.appendChild(el('p', { cls: 'dim small shortcuts' }, sc.map(function (p) { return /^\*.*\*$/.test(p) ? el('b', { 'data-noi18n': true, text: p.slice(1, -1) }) : p; })));
      body.appendChild(el('button', { type: 'button', cls: 'btn primary wide', id: 'setDone', text: t('done_btn'), onclick: function () { TL.closeModal('settings'); } }));
      TL.translateNow(body);
    });
  };
})();
