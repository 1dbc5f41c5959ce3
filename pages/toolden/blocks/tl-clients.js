// tl-clients: a client's whole history (tapping the name on a card) and the review request after a finished job.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_CLIENTS);
  TL.addCounts(window.TLC_CLIENTS);
  function money(n, cls) { return el('bdi', { cls: 'amt' + (cls ? ' ' + cls : ''), 'data-noi18n': true, dir: 'ltr', text: fmt(n) }); }
  function telHref(p) { return 'tel:' + TL.str(p).replace(/[^\d+]/g, ''); }
  function key(name) { return TL.str(name).trim().toLowerCase(); }

  // ---- client history ----
  TL.clientHistory = function (name) {
    var k = key(name);
    var jobs = S.jobs.filter(function (j) { return j && key(j.client) === k; }).map(function (j) {
      return { j: j, at: TL.str(j.startDate) || TL.str(j.createdAt).slice(0, 10) };
    }).sort(function (a, b) { return a.at < b.at ? 1 : a.at > b.at ? -1 : 0; }).map(function (x) { return x.j; });
    var paid = 0, waiting = 0, addrs = [];
    jobs.forEach(function (j) {
      if (j.checkedOut) paid = TL.dec.add(paid, TL.num(j.amount));
      else if (j.status === 'Done') waiting = TL.dec.add(waiting, TL.num(j.amount));
      var a = TL.str(j.address).trim();
      if (a && addrs.indexOf(a) < 0) addrs.push(a);
    });
    var withPhone = jobs.filter(function (j) { return TL.str(j.phone).trim(); })[0] || null;
    return { jobs: jobs, paid: paid, waiting: waiting, addresses: addrs, phone: withPhone ? withPhone.phone : '', phoneJob: withPhone };
  };
  window.client = function (name) {
    var H = TL.clientHistory(name);
    TL.openModal('client', function (body) {
      body.classList.add('clientdlg');
      body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
      body.appendChild(el('h2', {}, ['👤 ', TL.user(TL.str(name).trim())]));
      body.appendChild(el('p', { cls: 'dim' }, [H.phone ? el('a', { href: telHref(H.phone), 'data-noi18n': true, dir: 'ltr', text: H.phone }) : null,
        H.phone ? ' · ' : '', el('span', { id: 'clCount', text: TL.plural('cl_jobs', H.jobs.length) })]));
      body.appendChild(el('div', { cls: 'clboxes' }, [
        el('div', { cls: 'clbox paid', id: 'clPaid' }, [el('small', { text: t('cl_paid') }), money(H.paid, 'pos')]),
        el('div', { cls: 'clbox wait' + (H.waiting ? ' owed' : ''), id: 'clWait' }, [el('small', { text: t('cl_waiting') }), money(H.waiting, H.waiting ? 'neg' : '')])]));
      if (H.addresses.length) body.appendChild(el('p', { cls: 'small claddr', id: 'clAddr' }, ['📍 '].concat(H.addresses.reduce(function (a, x, i) { if (i) a.push(' · '); a.push(TL.user(x)); return a; }, []))));
      var list = el('div', { cls: 'cljobs', id: 'clJobs' });
      H.jobs.forEach(function (j) {
        var n = Array.isArray(j.pics) ? j.pics.length : 0;
        var info = [j.startDate ? fmtDate(j.startDate) + ' · ' : '', TL.statusLabel(j.status), j.checkedOut ? ' · ✅' : '', n ? ' · 📸 ' + n : '',
          j.sign && j.sign.id ? ' · ✍' : ''].join('');
        list.appendChild(el('button', { type: 'button', cls: 'cljob', 'data-id': j.id, onclick: function () { TL.closeModal('client'); goToJob(j.id); } }, [
          el('span', { cls: 'cldesc' }, [j.description ? TL.user(j.description) : t('tools_job'), el('small', { cls: 'dim', text: info })]), money(j.amount)]));
      });
      body.appendChild(list);
      body.appendChild(el('div', { cls: 'row end' }, [
        H.phoneJob ? el('button', { type: 'button', cls: 'btn', id: 'clMsg', text: '💬 ' + t('cl_message'), onclick: function () { TL.closeModal('client', true); openMsgs(H.phoneJob.id); } }) : null,
        el('button', { type: 'button', cls: 'btn primary', id: 'clClose', text: t('tools_close'), onclick: function () { TL.closeModal('client'); } })]));
      TL.translateNow(body);
    });
  };
  // The client name on a card opens the history.
  TL.hook('cardSections', function (j, card) {
    var h = card.querySelector('h3.client');
    if (!h || !TL.str(j.client).trim()) return;
    var b = el('button', { type: 'button', cls: 'linkish clname', title: t('cl_open'), onclick: function () { client(j.client); } });
    while (h.firstChild) b.appendChild(h.firstChild);
    h.appendChild(b);
  });

  // ---- review request ----
  // The link belongs to the profile, so it is read each time the dialog opens.
  function linkKey() { return pkey('reviewLink'); }
  TL.reviewMessage = function (j, link) {
    var safe = safeLink(link);
    return tf('rv_msg', { c: TL.str(j.client) }).replace(/\s+,/g, ',') + (safe ? '\n' + safe : '') + '\n— ' + S.name;
  };
  window.revSave = function (link) {
    var s = TL.str(link).trim();
    if (s && !/^https?:\/\//i.test(s)) s = 'https://' + s;
    return safeSet(linkKey(), s).then(function () { return s; });
  };
  window.review = function (id) {
    var j = TL.findJob(id);
    if (!j) return Promise.resolve(false);
    return safeGet(linkKey()).then(function (v) {
      var link = typeof v === 'string' ? v : '';
      TL.openModal('review', function (body) { draw(body, j, link); });
      return true;
    });
  };
  function draw(body, j, link) {
    body.textContent = '';
    body.classList.add('reviewdlg');
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    var msg = TL.reviewMessage(j, link);
    var field = el('input', { type: 'url', id: 'rvLink', dir: 'ltr', autocomplete: 'off', value: link, placeholder: 'https://g.page/r/…' });
    field.addEventListener('change', function () {
      revSave(field.value).then(function (saved) { if (TL.isOpen('review')) draw(body, j, saved); });
    });
    body.appendChild(el('h2', { text: '⭐ ' + t('rv_title') }));
    body.appendChild(el('p', { cls: 'dim' }, [j.client ? TL.user(j.client) : t('tools_job'), j.phone ? ' · ' : '', j.phone ? el('span', { 'data-noi18n': true, dir: 'ltr', text: j.phone }) : null]));
    body.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('rv_link') }), field]));
    body.appendChild(el('p', { cls: 'dim small', text: t('rv_hint') }));
    body.appendChild(el('div', { cls: 'msgpreview', id: 'rvMsg', 'data-noi18n': true, text: msg }));
    body.appendChild(el('div', { cls: 'row end' }, [
      TL.waAnchor(j.phone, msg, { cls: 'btn primary wa', id: 'rvSend' }, ['💬 ' + t('rv_send')]),
      el('button', { type: 'button', cls: 'btn', id: 'rvClose', text: t('tools_close'), onclick: function () { TL.closeModal('review'); } })]));
    TL.translateNow(body);
  }
  TL.addToolButton(40, function (j) {
    if (j.status !== 'Done') return null;
    return TL.toolButton('⭐ ' + t('rv_btn'), function () { review(j.id); }, 'pro-only revbtn');
  });
})();
