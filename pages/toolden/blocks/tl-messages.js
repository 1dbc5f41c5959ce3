// tl-messages: ready-made client messages, and the quote, follow-up and payment-reminder buttons on the job cards.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_MSGS);
  TL.addCounts(window.TLC_MSGS);
  var DAY = 86400000, FOLLOW_UP_DAYS = 5;
  var TEMPLATES = [['way', '🚗'], ['late', '⏰'], ['tmrw', '📅'], ['done', '✅'], ['thanks', '⭐']];

  // What the client pays at checkout: the price, the expenses they repay, less the deposits already received.
  function due(j) { return TL.closing ? TL.closing(j).collect : TL.num(j.amount); }
  function visitDay(j) {
    var m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(TL.str(j.startDate));
    if (!m) return t('ms_tomorrow');
    return S.lang === 'he' || S.lang === 'ru' ? m[3] + '.' + m[2] + '.' + m[1] : fmtDate(j.startDate);
  }
  TL.messageText = function (key, j) {
    return tf('ms_' + key + '_text', { c: TL.str(j.client), n: S.name, a: fmt(due(j)), d: visitDay(j) }).replace(/\s+,/g, ',');
  };
  window.openMsgs = function (id) {
    var j = TL.findJob(id);
    if (!j) return;
    TL.openModal('msgs', function (body) {
      body.classList.add('msgdlg');
      body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
      body.appendChild(el('h2', { text: '💬 ' + t('ms_title') }));
      body.appendChild(el('p', { cls: 'dim' }, [j.client ? TL.user(j.client) : t('tools_job'), j.phone ? ' · ' : '', j.phone ? el('span', { 'data-noi18n': true, dir: 'ltr', text: j.phone }) : null]));
      var list = el('div', { cls: 'msglist', id: 'msgList' });
      TEMPLATES.forEach(function (tp) {
        var text = TL.messageText(tp[0], j);
        list.appendChild(TL.waAnchor(j.phone, text, { cls: 'msgitem', 'data-key': tp[0] }, [
          el('b', { text: tp[1] + ' ' + t('ms_' + tp[0]) }), el('span', { cls: 'msgtext', 'data-noi18n': true, text: text })]));
      });
      body.appendChild(list);
      body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'msgClose', text: t('tools_close'), onclick: function () { TL.closeModal('msgs'); } })]));
      TL.translateNow(body);
    });
  };

  // ---- on the cards (the messages themselves are in English) ----
  function what(j) { return j.description || 'the work'; }
  TL.quoteText = function (j) {
    var line, days = TL.num(j.days), rate = TL.num(j.rate);
    if (j.jobType === 'contract') line = '📜 Total price: ' + fmt(j.amount);
    else if (j.jobType === 'hourly') line = '⏱️ Rate: ' + fmt(rate) + ' per hour';
    else if (days && rate) line = days + (days === 1 ? ' day' : ' days') + ' × ' + fmt(rate) + '/day = ' + fmt(j.amount);
    else line = '💰 Price: ' + fmt(j.amount);
    return 'Hi ' + TL.str(j.client) + '! 👋 Here\'s my quote for ' + what(j) + ':\n\n' + line + (j.exclExpenses ? '\n(+ materials & expenses)' : '') +
      '\n\nLet me know! 🙏 — ' + S.name;
  };
  TL.paymentText = function (j) {
    return 'Hi ' + TL.str(j.client) + '! 👋 Just a friendly reminder about the payment for ' + what(j) + ' — ' + fmt(due(j)) + '. Thanks! 🙏';
  };
  TL.quoteAge = function (j) {
    var at = Date.parse(j.createdAt);
    return isFinite(at) ? Math.max(0, Math.floor((Date.now() - at) / DAY)) : 0;
  };
  function waButton(j, text, label, cls) {
    return TL.waAnchor(j.phone, text, { cls: 'btn mini wa ' + cls }, [].concat(label));
  }
  TL.hook('cardSections', function (j, card) {
    if (j.phone) {
      var tel = card.querySelector('a[href^="tel:"]');
      var b = el('button', { type: 'button', cls: 'btn mini msgbtn', text: '💬 ' + t('ms_btn'), onclick: function () { openMsgs(j.id); } });
      if (tel) tel.after(' ', b); else card.appendChild(b);
    }
    var lines = [];
    if (j.status === 'Quoted') {
      var age = TL.quoteAge(j);
      if (age >= FOLLOW_UP_DAYS) lines.push(el('div', { cls: 'followup small', text: '⏰ ' + t('ms_follow') + ' · ' + TL.plural('ms_days', age) }));
      if (j.phone) lines.push(age < FOLLOW_UP_DAYS ? waButton(j, TL.quoteText(j), ['📤 ' + t('ms_send_quote') + ' ', TL.user(j.client)], 'quotebtn')
        : waButton(j, TL.quoteText(j), '💬 ' + t('ms_follow_wa'), 'followbtn'));
    }
    if (j.status === 'Done' && !j.checkedOut && j.phone) lines.push(waButton(j, TL.paymentText(j), ['💬 ' + t('ms_remind') + ' ', TL.user(j.client)], 'paybtn'));
    if (!lines.length) return;
    var row = el('div', { cls: 'row msgrow' }, lines);
    var waiting = card.querySelector('.waiting');
    if (waiting) waiting.after(row); else card.appendChild(row);
  });
})();
