// tl-estimator: how much to buy for tiling, painting, drywall or flooring, priced, and booked as a job's Materials expense.
(function () {
  var S = TL.state, el = TL.el, D = TL.dec;
  TL.addTexts(window.TLX_EST);
  TL.addCounts(window.TLC_EST);
  var TEXT_SHOWN = 120;
  function ceil(x) { return D.ceilTo(x, 1); }
  // Each trade: its inputs [id, default] and its rows [id, unit, quantity from the values].
  var TRADES = {
    tiling: { icon: '🧱', inputs: [['area', 20], ['tw', 60], ['th', 60], ['waste', 10], ['joint', 3], ['thick', 9], ['perbox', 0], ['glue', 5]],
      rows: function (v) {
        var tiles = ceil(D.mul(v.area, 1 + v.waste / 100) / (Math.max(1, D.mul(v.tw, v.th)) / 10000));
        var W = v.tw * 10, H = v.th * 10, g = ((W + H) / (W * H)) * v.joint * v.thick * 1.6;
        return [['tiles', 'pcs', tiles], ['boxes', 'boxes', v.perbox > 0 ? ceil(tiles / v.perbox) : 0],
          ['glue', 'kg', D.ceilTo(D.mul(v.area, v.glue), 0.1)], ['grout', 'kg', D.ceilTo(v.area * g * 1.1, 0.1)]];
      } },
    painting: { icon: '🎨', inputs: [['wall', 40], ['coats', 2], ['cover', 10], ['waste', 5]],
      rows: function (v) { return [['paint', 'litres', D.ceilTo(D.mul(v.wall, v.coats) / Math.max(0.1, v.cover) * (1 + v.waste / 100), 0.5)]]; } },
    drywall: { icon: '🧰', inputs: [['wall', 30], ['bw', 1.2], ['bh', 2.4], ['waste', 10], ['len', 0]],
      rows: function (v) {
        var boards = ceil(D.mul(v.wall, 1 + v.waste / 100) / Math.max(0.1, D.mul(v.bw, v.bh)));
        return [['boards', 'pcs', boards], ['screws', 'pcs', boards * 40],
          ['studs', 'pcs', v.len > 0 ? ceil(v.len / 0.4) + 1 : 0], ['track', 'm', v.len > 0 ? D.ceilTo(v.len * 2, 0.1) : 0]];
      } },
    flooring: { icon: '🪵', inputs: [['area', 20], ['pack', 2.2], ['waste', 7], ['roll', 10], ['per', 0]],
      rows: function (v) {
        return [['packs', 'packs', ceil(D.mul(v.area, 1 + v.waste / 100) / Math.max(0.1, v.pack))], ['underlay', 'rolls', ceil(D.mul(v.area, 1.05) / Math.max(1, v.roll))],
          ['skirting', 'm', v.per > 0 ? D.ceilTo(D.mul(v.per, 1.05), 0.1) : 0], ['spacers', 'pcs', v.per > 0 ? ceil(v.per / 0.4) : 0]];
      } }
  };
  var ORDER = ['tiling', 'painting', 'drywall', 'flooring'];
  var trade = 'tiling', typed = {}, prices = {}, ui = null;

  function values() {
    var v = {}, mine = typed[trade] || {};
    TRADES[trade].inputs.forEach(function (i) { v[i[0]] = i[0] in mine ? D.field(mine[i[0]]) : i[1]; });
    return v;
  }
  // The rows worth showing: a finite quantity above 0.
  TL.estRows = function () {
    return TRADES[trade].rows(values()).filter(function (r) { return isFinite(r[2]) && r[2] > 0; });
  };
  var NF = null;
  function qtyText(r) {
    if (!NF) NF = new Intl.NumberFormat();
    return TL.plural('es_u_' + r[1], r[2], { q: NF.format(r[2]) });
  }
  function total(rows) {
    var sum = rows.reduce(function (a, r) { return D.add(a, D.mul(D.field(prices[r[0]]), r[2])); }, 0);
    return Math.round(sum);
  }
  function tradeName() { return t('es_' + trade); }
  window.estSetTrade = function (tr) {
    if (!TRADES[tr]) return;
    if (tr !== trade) prices = {};
    trade = tr;
    var body = document.querySelector('#m-est .modal-body');
    if (body) draw(body);
  };
  window.estCopy = function () {
    var text = [tradeName() + ':'].concat(TL.estRows().map(function (r) { return '• ' + t('es_r_' + r[0]) + ': ' + qtyText(r); })).join('\n');
    return TL.copyPlain(text, 'es_copied', TEXT_SHOWN);
  };
  window.estAddExpense = function () {
    var sel = document.getElementById('estJob'), j = sel && sel.value ? TL.findJob(sel.value) : null;
    if (!j) { toast(t('es_need_job')); return false; }
    var sum = total(TL.estRows());
    if (!isFinite(sum) || sum <= 0) { toast(t('es_need_price')); return false; }
    S.finances.unshift({ id: TL.uid('f'), type: 'expense', amount: sum, category: 'Materials', jobId: j.id, business: j.business, date: TL.todayUTC(),
      description: tradeName() + ' — ' + t('es_title') + ' — ' + (j.client || 'job') });
    TL.saveFinances();
    renderAll();
    toast('🧱 ' + t('es_added') + ' ' + fmt(sum));
    return true;
  };

  // Only the figures change while typing, so the field being typed in keeps its caret.
  function update() {
    if (!ui) return;
    var shown = {};
    TL.estRows().forEach(function (r) { shown[r[0]] = r; });
    ui.rows.forEach(function (x) {
      var r = shown[x.id];
      x.el.hidden = !r;
      if (r) x.qty.textContent = qtyText(r);
    });
    ui.cost.textContent = fmt(total(TL.estRows()));
  }
  function draw(body) {
    body.textContent = '';
    body.classList.add('toolsdlg', 'estdlg');
    body.setAttribute('dir', TL.isRTL() ? 'rtl' : 'ltr');
    body.appendChild(el('h2', { text: '🧱 ' + t('es_title') }));
    body.appendChild(el('p', { cls: 'dim small', text: t('es_sub') }));
    var tabs = el('div', { cls: 'esttrades', role: 'group', id: 'estTrades' });
    ORDER.forEach(function (tr) {
      tabs.appendChild(el('button', { type: 'button', cls: 'chip' + (tr === trade ? ' on' : ''), 'data-trade': tr, 'aria-pressed': tr === trade ? 'true' : 'false',
        text: TRADES[tr].icon + ' ' + t('es_' + tr), onclick: function () { estSetTrade(tr); } }));
    });
    body.appendChild(tabs);
    var mine = typed[trade] || (typed[trade] = {});
    var grid = el('div', { cls: 'fgrid estinputs', id: 'estInputs' });
    TRADES[trade].inputs.forEach(function (i) {
      var f = el('input', { type: 'number', min: '0', step: 'any', inputmode: 'decimal', 'data-in': i[0] });
      f.value = i[0] in mine ? mine[i[0]] : String(i[1]);
      f.addEventListener('input', function () { mine[i[0]] = f.value; update(); });
      grid.appendChild(el('label', { cls: 'fld' }, [el('span', { cls: 'fl', text: t('es_in_' + trade + '_' + i[0]) }), f]));
    });
    body.appendChild(grid);
    ui = { rows: [], cost: el('bdi', { cls: 'amt', id: 'estCost', 'data-noi18n': true, dir: 'ltr' }) };
    var list = el('div', { cls: 'estrows', id: 'estRows' });
    TRADES[trade].rows(values()).forEach(function (r) {
      var price = el('input', { type: 'number', min: '0', step: 'any', inputmode: 'decimal', cls: 'estprice', placeholder: t('es_price_ph'), 'aria-label': t('es_price_ph') });
      price.value = TL.str(prices[r[0]]);
      price.addEventListener('input', function () { prices[r[0]] = price.value; update(); });
      var qty = el('b', { cls: 'estqty', 'data-noi18n': true });
      var row = el('div', { cls: 'estrow', 'data-row': r[0] }, [el('span', { cls: 'estname', text: t('es_r_' + r[0]) }), qty, price]);
      ui.rows.push({ id: r[0], el: row, qty: qty });
      list.appendChild(row);
    });
    body.appendChild(list);
    body.appendChild(el('div', { cls: 'row estcost' }, [el('span', { text: t('es_cost') }), ui.cost]));
    body.appendChild(el('p', { cls: 'small esttip', text: '💡 ' + t('es_tip') }));
    var sel = el('select', { id: 'estJob', 'aria-label': t('es_to_job') }, [el('option', { value: '', text: t('es_choose') })]);
    S.jobs.forEach(function (j) { if (j && j.status !== 'Done') sel.appendChild(el('option', { value: j.id, 'data-noi18n': true, text: j.client || '—' })); });
    body.appendChild(el('div', { cls: 'lbl', text: t('es_to_job') }));
    body.appendChild(el('div', { cls: 'row estjob' }, [sel, el('button', { type: 'button', cls: 'btn', id: 'estAdd', text: '+ ' + t('es_add'), onclick: function () { estAddExpense(); } })]));
    body.appendChild(el('div', { cls: 'row end' }, [
      el('button', { type: 'button', cls: 'btn', id: 'estCopy', text: '📋 ' + t('es_copy'), onclick: function () { estCopy(); } }),
      el('button', { type: 'button', cls: 'btn primary', id: 'estClose', text: t('tools_close'), onclick: function () { TL.closeModal('est'); } })]));
    update();
    TL.translateNow(body);
  }
  window.openEst = function () {
    NF = null;
    TL.openModal('est', draw, function () { ui = null; });
  };
  TL.hook('enterApp', function () { typed = {}; prices = {}; trade = 'tiling'; });
  TL.hook('headerButtons', function (row) { TL.headerButton(row, 'btnEst', '🧱', 'cap_materials', function () { openEst(); }); });
})();
