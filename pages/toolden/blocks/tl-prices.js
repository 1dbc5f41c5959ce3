// tl-prices: the price list — usual prices per unit, a quick quote from quantities, its text and the job form's amount.
(function () {
  var S = TL.state, el = TL.el;
  TL.addTexts(window.TLX_PRICES);
  var UNITS = ['m²', 'm', 'unit', 'hour', 'day', 'job'];
  var UNIT_KEY = { 'm²': 'pl_u_m2', m: 'pl_u_m', unit: 'pl_u_unit', hour: 'pl_u_hour', day: 'pl_u_day', job: 'pl_u_job' };
  var NAME_MAX = 60, TEXT_SHOWN = 140;
  var rows = [], qty = {};

  // A row needs a name and a positive price; anything else in storage is left out.
  function cleanRow(r) {
    if (!r || typeof r !== 'object') return null;
    var name = TL.cut(TL.str(r.name).trim(), NAME_MAX), price = typeof r.price === 'number' ? r.price : parseFloat(r.price);
    if (!name || !isFinite(price) || price <= 0) return null;
    return { id: TL.str(r.id) || TL.uid('pl'), name: name, unit: UNITS.indexOf(r.unit) >= 0 ? r.unit : 'unit', price: TL.dec.round(price, 2) };
  }
  // Read at every opening: an imported backup or another profile has its own list.
  function load() {
    return TL.getList(pkey('prices')).then(function (list) {
      rows = (list || []).map(cleanRow).filter(Boolean);
      return rows;
    });
  }
  function save() { return safeSet(pkey('prices'), rows); }
  TL.unitLabel = function (u) { return t(UNIT_KEY[u] || 'pl_u_unit'); };

  function q(row) { return TL.dec.field(qty[row.id]); }
  window.plTotal = function () {
    return rows.reduce(function (a, r) { return TL.dec.add(a, TL.dec.round(TL.dec.mul(q(r), r.price), 2)); }, 0);
  };
  window.plText = function () {
    var out = [t('pl_quote') + (S.name ? ' — ' + S.name : '')];
    rows.forEach(function (r) {
      var n = q(r);
      if (n > 0) out.push('• ' + r.name + ' — ' + n + ' ' + TL.unitLabel(r.unit) + ' × ' + fmt(r.price) + ' = ' + fmt(TL.dec.round(TL.dec.mul(n, r.price), 2)));
    });
    out.push(t('pl_total') + ' ' + fmt(plTotal()));
    return out.join('\n');
  };
  function addRow(name, unit, price) {
    var p = parseFloat(TL.str(price).trim()), nm = TL.cut(TL.str(name).trim(), NAME_MAX);
    if (!nm || !isFinite(p) || p <= 0) { toast(t('pl_need')); return false; }
    rows.push({ id: TL.uid('pl'), name: nm, unit: UNITS.indexOf(unit) >= 0 ? unit : 'unit', price: TL.dec.round(p, 2) });
    save();
    return true;
  }
  function removeRow(id) {
    rows = rows.filter(function (r) { return r.id !== id; });
    delete qty[id];
    save();
  }
  // Only into an open job form: the amount always, the description only when it is still empty.
  function useInJobForm() {
    if (!TL.isOpen('jobForm')) { toast(t('pl_need_form')); return false; }
    if (TL.shown !== 'jobs') TL.showView('jobs');
    var amount = document.getElementById('jf-amount'), desc = document.getElementById('jf-description');
    if (amount) { amount.value = String(Math.round(plTotal())); amount.dispatchEvent(new Event('input', { bubbles: true })); }
    if (desc && !desc.value.trim()) {
      desc.value = rows.filter(function (r) { return q(r) > 0; }).map(function (r) { return r.name + ' ' + q(r) + ' ' + TL.unitLabel(r.unit); }).join(', ');
      desc.dispatchEvent(new Event('input', { bubbles: true }));
    }
    TL.closeModal('prices');
    toast(t('pl_used'));
    setTimeout(function () { if (amount && amount.isConnected && amount.scrollIntoView) amount.scrollIntoView({ block: 'center' }); }, 150);
    return true;
  }

  window.openPrices = function () {
    qty = {};
    return load().then(function () {
      TL.openModal('prices', draw, function () { qty = {}; });
    });
  };
  function redraw(focusSel) {
    var body = document.querySelector('#m-prices .modal-body');
    if (!body) return;
    draw(body);
    var f = focusSel && body.querySelector(focusSel);
    if (f) f.focus();
  }
  function draw(body) {
    body.textContent = '';
    body.classList.add('pricedlg');
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    body.appendChild(el('h2', { text: '💲 ' + t('pl_title') }));
    body.appendChild(el('p', { cls: 'dim', text: t('pl_sub') }));
    var total = el('bdi', { cls: 'amt', id: 'plTotal', 'data-noi18n': true, dir: 'ltr', text: fmt(plTotal()) });
    var list = el('div', { cls: 'pllist', id: 'plList' });
    rows.forEach(function (r) {
      var f = el('input', { type: 'number', min: '0', step: 'any', inputmode: 'decimal', cls: 'plqty', 'aria-label': t('pl_qty'), placeholder: t('pl_qty') });
      f.value = TL.str(qty[r.id]);
      f.addEventListener('input', function () { qty[r.id] = f.value; total.textContent = fmt(plTotal()); });
      list.appendChild(el('div', { cls: 'plrow', 'data-id': r.id }, [
        el('span', { cls: 'plname' }, [TL.user(r.name)]),
        el('span', { cls: 'plprice' }, [el('bdi', { 'data-noi18n': true, dir: 'ltr', text: fmt(r.price) }), ' / ' + TL.unitLabel(r.unit)]),
        f,
        el('button', { type: 'button', cls: 'btn mini pldel', title: t('pl_del'), 'aria-label': t('pl_del'), text: '✕', onclick: function () { removeRow(r.id); redraw(); } })]));
    });
    if (!rows.length) list.appendChild(el('p', { cls: 'dim', id: 'plEmpty', text: t('pl_empty') }));
    body.appendChild(list);
    body.appendChild(el('div', { cls: 'row pltotal' }, [el('span', { text: t('pl_total') }), total]));
    body.appendChild(el('div', { cls: 'row' }, [
      el('button', { type: 'button', cls: 'btn primary', id: 'plUse', text: '💰 ' + t('pl_use'), onclick: useInJobForm }),
      el('button', { type: 'button', cls: 'btn', id: 'plCopy', text: '📋 ' + t('pl_copy'), onclick: function () { TL.copyPlain(plText(), 'pl_copied', TEXT_SHOWN); } })]));
    var name = el('input', { type: 'text', id: 'plName', maxlength: String(NAME_MAX), autocomplete: 'off', placeholder: t('pl_name_ph') });
    var unit = el('select', { id: 'plUnit' });
    UNITS.forEach(function (u) { unit.appendChild(el('option', { value: u, text: TL.unitLabel(u) })); });
    var price = el('input', { type: 'number', id: 'plPrice', min: '0', step: 'any', inputmode: 'decimal' });
    function add() { if (addRow(name.value, unit.value, price.value)) redraw('#plName'); }
    [name, price].forEach(function (f) { f.addEventListener('keydown', function (e) { if (e.key === 'Enter' && !e.isComposing) { e.preventDefault(); add(); } }); });
    body.appendChild(el('div', { cls: 'pladd' }, [
      el('label', { cls: 'fld plf-name' }, [el('span', { cls: 'fl', text: t('pl_service') }), name]),
      el('label', { cls: 'fld plf-unit' }, [el('span', { cls: 'fl', text: t('pl_unit') }), unit]),
      el('label', { cls: 'fld plf-price' }, [el('span', { cls: 'fl', text: t('pl_price') }), price]),
      el('button', { type: 'button', cls: 'btn', id: 'plAdd', text: '+ ' + t('pl_add'), onclick: add })]));
    body.appendChild(el('div', { cls: 'row end' }, [el('button', { type: 'button', cls: 'btn', id: 'plClose', text: t('tools_close'), onclick: function () { TL.closeModal('prices'); } })]));
    TL.translateNow(body);
  }

  // The header button, and one in the job form so the quote can go straight into it.
  TL.hook('headerButtons', function (row) {
    TL.headerButton(row, 'btnPrices', '💲', 'cap_prices', function () { openPrices(); });
  });
  TL.hook('jobForm', function (body) {
    var amount = body.querySelector('#jf-amount');
    var lbl = amount && amount.closest('.fld');
    if (!lbl) return;
    lbl.after(el('button', { type: 'button', cls: 'btn mini pro-only', id: 'jf-prices', text: '💲 ' + t('pl_from_list'), onclick: function () { openPrices(); } }));
  });
})();
