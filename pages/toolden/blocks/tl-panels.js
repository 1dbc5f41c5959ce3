// tl-panels: "How this app works", the quick-start guide and the support panel with sharing the app.
(function () {
  var el = TL.el;
  TL.addTexts(window.TLX_PANELS);
  // Donation addresses shown on the Crypto Tip tab: [label, address]. None is set up.
  var TIPS = [];

  function panel(id, title, kids, btnKey) {
    TL.closeModal('settings', true);
    TL.openModal(id, function (body) {
      body.classList.add('infodlg');
      body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
      body.appendChild(el('h2', { text: title }));
      kids.forEach(function (k) { body.appendChild(k); });
      body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn primary', id: id + 'Close', text: t(btnKey || 'tools_close'), onclick: function () { TL.closeModal(id); } })]));
      TL.translateNow(body);
    });
  }
  function para(lead, text) { return el('p', { cls: 'infop' }, [el('b', { text: t(lead) }), ' ' + t(text)]); }
  window.openAbout = function () {
    panel('about', 'ℹ️ ' + t('pn_about'), [para('pn_a1', 'pn_a1_t'), para('pn_a2', 'pn_a2_t'), para('pn_a3', 'pn_a3_t'), para('pn_a4', 'pn_a4_t')], 'pn_got_it');
  };
  window.openGuide = function () {
    var list = el('ol', { cls: 'guide' });
    for (var i = 1; i <= 6; i++) list.appendChild(el('li', {}, [el('b', { text: t('pn_g_' + i) }), ' ' + t('pn_g_' + i + '_t')]));
    panel('guide', '🚀 ' + t('pn_guide'), [el('p', { cls: 'dim', text: t('pn_guide_sub') }), list]);
  };

  // A page opened from the disk has an address that works on this computer alone (and shows the Windows
  // user name), so from there the app is passed on as its installer and no address is copied.
  window.shareToolden = function () {
    if (location.protocol === 'file:') { toast(t('pn_share_file')); return Promise.resolve('installer'); }
    var url = location.href.split('#')[0];
    function copy() {
      var cb = navigator.clipboard;
      if (!cb || typeof cb.writeText !== 'function') { toast(t('pn_copy_fail')); return Promise.resolve('failed'); }
      return Promise.resolve().then(function () { return cb.writeText(url); })
        .then(function () { toast(t('pn_copied')); return 'copied'; }, function () { toast(t('pn_copy_fail')); return 'failed'; });
    }
    if (navigator.share) {
      return navigator.share({ title: 'Toolden', text: t('pn_share_text'), url: url }).then(function () { return 'shared'; }, copy);
    }
    return copy();
  };
  var supportTab = 'share';
  window.openSupport = function () {
    TL.closeModal('settings', true);
    TL.openModal('support', drawSupport);
  };
  function drawSupport(body) {
    body.textContent = '';
    body.classList.add('infodlg', 'supportdlg');
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    body.appendChild(el('h2', { text: '❤ ' + t('pn_support') }));
    body.appendChild(el('p', { text: t('pn_thanks') }));
    body.appendChild(el('p', { cls: 'dim', text: t('pn_tell') }));
    var bar = el('div', { cls: 'tooltabs', role: 'tablist' });
    [['share', '🔗 ', 'pn_tab_share'], ['tip', '₿ ', 'pn_tab_tip']].forEach(function (x) {
      bar.appendChild(el('button', { type: 'button', role: 'tab', cls: 'chip' + (supportTab === x[0] ? ' on' : ''), 'data-tab': x[0], 'aria-selected': supportTab === x[0] ? 'true' : 'false',
        text: x[1] + t(x[2]), onclick: function () { supportTab = x[0]; drawSupport(body); } }));
    });
    body.appendChild(bar);
    var pane = el('div', { cls: 'toolpane', id: 'supportPane', 'data-tab': supportTab });
    if (supportTab === 'share') {
      pane.appendChild(el('p', { text: t('pn_share_desc') }));
      pane.appendChild(el('button', { type: 'button', cls: 'btn primary', id: 'shareBtn', text: '📤 ' + t('pn_share_btn'), onclick: function () { shareToolden(); } }));
    } else {
      pane.appendChild(el('p', { text: t('pn_tip_desc') }));
      if (!TIPS.length) pane.appendChild(el('p', { cls: 'dim', id: 'tipNone', text: t('pn_tip_none') }));
      TIPS.forEach(function (x) {
        pane.appendChild(el('div', { cls: 'row tiprow' }, [el('b', { 'data-noi18n': true, text: x[0] }), el('code', { text: x[1] }),
          el('button', { type: 'button', cls: 'btn mini', text: t('pn_copy'), onclick: function () { TL.copyPlain(x[1], 'pn_copied_addr', 200); } })]));
      });
    }
    body.appendChild(pane);
    body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'supportClose', text: t('tools_close'), onclick: function () { TL.closeModal('support'); } })]));
    TL.translateNow(body);
  }

  TL.hook('settingsRows', function (panelEl) {
    panelEl.appendChild(TL.settingsButton('ℹ️', 'pn_about', null, openAbout, '', 'setAbout'));
    panelEl.appendChild(TL.settingsButton('🚀', 'pn_guide', 'pn_guide_sub', openGuide, '', 'setGuide'));
    panelEl.appendChild(TL.settingsButton('❤', 'pn_support', null, openSupport, 'pro-only', 'setSupport'));
  });
})();
