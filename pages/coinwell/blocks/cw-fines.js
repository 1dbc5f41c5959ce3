// cw-fines: what filing or paying late costs in Israel (income tax, VAT, National Insurance), with a small calculator.
var CWFINES = (function () {
  if (typeof CW_FINES_T !== 'undefined') cwAddTexts(CW_FINES_T);
  var T = cwT;
  // The calculator keeps its fields while the page is open.
  var calc = { kind: 'tax', amount: '', days: '', infl: '3' };
  var TABLE = [
    ['lf_sec_tax', [['lf_tax1', [600]], ['lf_tax2', [2125, 4250, 8500]], ['lf_tax3'], ['lf_tax4'], ['lf_tax5']]],
    ['lf_sec_vat', [['lf_vat1', [239]], ['lf_vat2'], ['lf_vat3']]],
    ['lf_sec_bl', [['lf_bl1'], ['lf_bl2'], ['lf_bl3']]],
    ['lf_sec_law', [['lf_law1']]]
  ];

  // What paying a = amount late by d days costs, at a yearly inflation of inflPct percent; null without an amount or days.
  function cost(kind, a, d, inflPct) {
    a = cwNum(a);
    d = Math.max(0, Math.floor(cwNum(d)));
    if (a <= 0 || d === 0) return null;
    var c = cwNum(inflPct) / 100, y = d / 365, linkage = a * c * y, interest = 0, fine = 0;
    if (kind === 'bl') {
      var first = Math.min(d, 15), rest = Math.max(0, d - 15);
      fine = a * 0.0007 * first + a * 0.002 * Math.ceil(rest / 7);
      linkage = a * c * rest / 365;
    } else if (kind === 'vat') {
      interest = (a + linkage) * 0.04 * y;
    } else if (d <= 7) {
      linkage = 0;
    } else {
      interest = (a + linkage) * 0.04 * y;
    }
    return { linkage: linkage, interest: interest, fine: fine, total: linkage + interest + fine };
  }

  function figure(v) { var n = toNum(String(v)); return n === null ? 0 : n; }

  function results() {
    var r = cost(calc.kind, figure(calc.amount), figure(calc.days), figure(calc.infl));
    if (!r) return '<p class="cw-sub">' + esc(T('lf_enter')) + '</p>';
    var row = function (k, v, cls) { return '<tr' + (cls ? ' class="' + cls + '"' : '') + '><th scope="row">' + esc(T(k)) + '</th><td class="cw-num">' + esc(fmt(v)) + '</td></tr>'; };
    return '<table class="cw-rep-table cw-cd-totals"><tbody>' + row('lf_linkage', r.linkage) + row('lf_interest', r.interest) + row('lf_fine', r.fine) +
      row('lf_total', r.total, 'cw-rep-bold') + '</tbody></table>';
  }

  function draw() {
    var h = '<h1>' + esc(T('lf_title')) + '</h1><p>' + esc(T('lf_intro')) + '</p>';
    h += TABLE.map(function (sec) {
      return '<h2>' + esc(T(sec[0])) + '</h2><table class="cw-rep-table cw-lf-table"><thead><tr><th>' + esc(T('lf_col_item')) + '</th><th>' +
        esc(T('lf_col_what')) + '</th></tr></thead><tbody>' + sec[1].map(function (it) {
          var d = T.apply(null, [it[0] + '_d'].concat((it[1] || []).map(fmt)));
          return '<tr><th scope="row">' + esc(T(it[0])) + '</th><td>' + esc(d) + '</td></tr>';
        }).join('') + '</tbody></table>';
    }).join('');
    var opt = function (v) { return '<option value="' + v + '"' + (calc.kind === v ? ' selected' : '') + '>' + esc(T('lf_kind_' + v)) + '</option>'; };
    h += '<h2>' + esc(T('lf_calc_title')) + '</h2><div class="cw-form cw-noprint">' +
      '<label>' + esc(T('lf_kind')) + '<select data-lf="kind">' + opt('tax') + opt('vat') + opt('bl') + '</select></label>' +
      '<label>' + esc(T('lf_amount', cwSym())) + '<input data-lf="amount" type="text" inputmode="decimal" autocomplete="off" value="' + esc(calc.amount) + '"></label>' +
      '<label>' + esc(T('lf_days')) + '<input data-lf="days" type="text" inputmode="numeric" autocomplete="off" value="' + esc(calc.days) + '"></label>' +
      '<label>' + esc(T('lf_infl')) + '<input data-lf="infl" type="text" inputmode="decimal" autocomplete="off" value="' + esc(calc.infl) + '"></label></div>' +
      '<div id="lf-out" role="status">' + results() + '</div><p class="cw-note">' + esc(T('lf_calc_note', fmt(600), fmt(239))) + '</p>';
    h += '<h2>' + esc(T('lf_tips_t')) + '</h2><ul>' + [1, 2, 3, 4, 5].map(function (i) { return '<li>' + esc(T('lf_tip' + i)) + '</li>'; }).join('') + '</ul>';
    return h + '<p class="cw-rep-foot">' + esc(T('lf_source')) + '</p>';
  }

  function renderBox() {
    var el = document.getElementById('cw-fines-box');
    if (!el) return;
    if (state.country !== 'IL') { el.innerHTML = ''; return; }
    el.innerHTML = '<h2>' + esc(T('lf_title')) + '</h2><p class="cw-sub">' + esc(T('lf_box_text')) + '</p><div class="cw-row-btns cw-start">' +
      '<button type="button" class="cw-btn" data-lf-open>' + esc(T('lf_open')) + '</button></div>';
  }

  document.addEventListener('click', function (ev) {
    if (ev.target.closest && ev.target.closest('[data-lf-open]')) try { CWSHEET.show('fines', draw); } catch (e) { console.error('late fines', e); }
  });
  // Every keystroke recomputes the figures only, so typing is never interrupted.
  ['input', 'change'].forEach(function (type) {
    document.addEventListener(type, function (ev) {
      var k = ev.target && ev.target.getAttribute && ev.target.getAttribute('data-lf');
      if (!k || !CWSHEET.isOpen('fines')) return;
      try {
        calc[k] = ev.target.value;
        var out = document.getElementById('lf-out');
        if (out) out.innerHTML = results();
      } catch (e) { console.error('late fines', e); }
    });
  });

  CW_RENDER_HOOKS.push(renderBox);
  return { cost: cost };
})();
