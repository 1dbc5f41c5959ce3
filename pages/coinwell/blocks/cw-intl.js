// cw-intl: the Russian and US screens: tax cards and note, the live calculator, payment dates, guide, country fields.
var CWINTL = (function () {
  if (typeof CW_INTL_T !== 'undefined') cwAddTexts(CW_INTL_T);
  var T = cwT;
  var LINKS = { US: ['https://www.irs.gov/', 'irs.gov'], RU: ['https://www.nalog.gov.ru/', 'nalog.gov.ru'] };
  // Fields of the country block: stored value, its text, per field.
  var FIELDS = {
    ruRegime: { label: 'tax_regime', options: [['npd', 'regime_npd'], ['usn6', 'regime_usn']] },
    ruClient: { label: 'main_clients', options: [['ind', 'clients_ind'], ['org', 'clients_org']] },
    usFiling: { label: 'filing', options: [['single', 'filing_single'], ['mfj', 'filing_mfj']] }
  };

  // "More at irs.gov", the address a link that opens in a new tab.
  function moreAt(c) {
    var l = LINKS[c];
    return esc(T('more_at', '\u0001')).replace('\u0001', '<a class="cw-link" target="_blank" rel="noopener" href="' + esc(l[0]) + '">' +
      esc(l[1]) + '</a>');
  }
  function thisMonth() { return new Date().getMonth() + 1; }

  function cardsUS(f) {
    var u = usCalc(f.profit, state.usFiling);
    return cwCard(T('tl_se'), fmt(u.seTax), [T('se_sub', fmt(US26.ssWageBase))]) +
      cwCard(T('tl_fed'), fmt(u.federal), [T('fed_sub', fmt(u.taxable), fmt(u.standardDeduction))]) +
      cwCard(T('quarterly'), fmt(u.total / 4), [T('quarterly_sub')]) +
      cwCard(T('total_set_aside'), fmt(u.total), [T('us_total_sub')], 'cw-brass');
  }

  function cardsRU(f) {
    var r = ruCalc(f.income, f.expenses, state.ruRegime, state.ruClient);
    if (r.regime === 'npd') {
      return cwCard(T('tl_npd'), fmt(r.tax), [T('npd_sub', r.rate * 100, fmt(r.income), fmt(r.deduction))]) +
        cwCard(T('per_month'), fmt(r.tax / thisMonth()), [T('per_month_sub')]) +
        (r.overLimit ? cwCard(T('npd_limit'), fmt(RU26.npdLimit), [{ label: T('npd_over'), cls: 'cw-red' }], 'cw-red')
          : cwCard(T('npd_limit'), fmt(RU26.npdLimit), [{ label: T('npd_used', Math.round(r.income / RU26.npdLimit * 100)), cls: 'cw-green' }], 'cw-green')) +
        cwCard(T('total_set_aside'), fmt(r.total), [T('npd_total_sub')], 'cw-brass');
    }
    return cwCard(T('tl_usn'), fmt(r.tax), [T('usn_sub', fmt(r.gross))]) +
      cwCard(T('ip_contrib'), fmt(r.contributions), [T('ip_contrib_sub', fmt(RU26.ipFixed), fmt(RU26.ipExtraFrom), fmt(r.extra))]) +
      cwCard(T('total_set_aside'), fmt(r.total), [T('usn_total_sub')], 'cw-brass') +
      (r.vat ? cwCard(T('tl_vat'), '22%', [{ label: T('usn_vat', fmt(RU26.usnVatFrom)), cls: 'cw-red' }], 'cw-red') : '');
  }

  function dash(f) {
    return '<h2>' + esc(T('set_aside')) + '</h2><div class="cw-cards">' + (state.country === 'US' ? cardsUS(f) : cardsRU(f)) + '</div>';
  }

  function note() {
    var text = state.country === 'US' ? T('us_note') : T('ru_note', fmt(RU26.npdLimit), fmt(RU26.ipFixed), fmt(RU26.usnVatFrom));
    return '<div class="cw-note"><p>' + esc(text) + ' ' + moreAt(state.country) + '</p></div>';
  }

  // The calculator form stays while the country and language stay, so typing is never interrupted.
  var built = null;
  function calc() {
    var el = document.getElementById('cw-intl-calc');
    if (!el || state.country === 'IL') return;
    var sig = state.country + '|' + state.lang;
    if (built !== sig || !document.getElementById('ci-out')) {
      var keep = [cwVal('ci-income'), cwVal('ci-exp')];
      el.innerHTML = '<div class="cw-panel"><h2>' + esc(T('calc_title')) + '</h2><div class="cw-form">' +
        '<label>' + esc(T('calc_income', cwSym())) + '<input id="ci-income" type="number" min="0" step="any" inputmode="decimal"></label>' +
        '<label>' + esc(T('calc_exp', cwSym())) + '<input id="ci-exp" type="number" min="0" step="any" inputmode="decimal"></label>' +
        '</div><div id="ci-out" class="cw-calc-rows"></div><p class="cw-note">' + esc(T('calc_note')) + '</p></div>';
      cwSetVal('ci-income', keep[0]); cwSetVal('ci-exp', keep[1]);
      built = sig;
    }
    calcRows();
  }

  function calcRows() {
    var out = document.getElementById('ci-out');
    if (!out) return;
    var inc = cwNum(cwVal('ci-income')), exp = cwNum(cwVal('ci-exp')), rows;
    if (state.country === 'US') {
      var u = usCalc(inc - exp, state.usFiling);
      rows = [['row_net', inc - exp], ['tl_se', u.seTax], ['row_taxable', u.taxable], ['tl_fed', u.federal],
        ['row_total_fed', u.total], ['row_left_fed', inc - exp - u.total]];
    } else {
      var r = ruCalc(inc, exp, state.ruRegime, state.ruClient);
      rows = r.regime === 'npd' ? [['row_income', inc], ['tl_npd', r.tax], ['row_left', inc - exp - r.total]]
        : [['row_income', inc], ['row_contrib', r.contributions], ['tl_usn', r.tax], ['row_left_exp', inc - exp - r.total]];
    }
    out.innerHTML = rows.map(function (row, i) {
      return '<div class="cw-calc-row' + (i === rows.length - 1 ? ' cw-calc-last' : '') + '"><span>' + esc(T(row[0])) + '</span><b>' +
        esc(fmt(row[1])) + '</b></div>';
    }).join('');
  }

  function deadlines() {
    var el = document.getElementById('cw-intl-dates');
    if (!el) return;
    if (state.country === 'IL') { el.innerHTML = ''; return; }
    var t = cwToday(), rows = intlDeadlines(state.country, state.ruRegime, t), next = nextIntlDeadline(state.country, state.ruRegime, t);
    el.innerHTML = '<h2>' + esc(T('dates_title')) + '</h2>' + rows.map(function (r) {
      var d = daysUntil(r.due, t), isNext = !!next && r.due === next.due;
      var cls = d < 0 ? 'cw-past' : d <= 7 ? 'cw-red' : isNext ? 'cw-brass-t' : 'cw-green';
      return '<div class="cw-row cw-date-row ' + cls + (isNext ? ' cw-next' : '') + '"><span>' + esc(X(r.label)) + '</span> ' +
        '<span class="cw-date">' + esc(cwDot(r.due)) + '</span> <span class="cw-when">' +
        esc(d < 0 ? T('past') : d === 0 ? T('due_today') : T('in_days', d)) + '</span></div>';
    }).join('') + '<p class="cw-note">' + esc(T(state.country === 'US' ? 'us_dates_note' : 'ru_dates_note')) + ' ' +
      moreAt(state.country) + '</p>';
  }

  // Rebuilt only when the country or language changes, so an open answer stays open across redraws.
  function guide() {
    var el = document.getElementById('cw-intl-guide');
    if (!el || state.country === 'IL') return;
    var c = state.country === 'US' ? 'us' : 'ru', sig = c + '|' + state.lang;
    if (el.getAttribute('data-built') === sig) return;
    el.setAttribute('data-built', sig);
    el.innerHTML = '<div class="cw-panel"><h2>' + esc(T('guide_title')) + '</h2><p>' + esc(T('guide_tap')) + '</p>' +
      [1, 2, 3, 4].map(function (i) {
        var k = 'g_' + c + i;
        return '<details><summary>' + esc(T(k + '_q')) + '</summary><p class="cw-short">' + esc(T(k + '_a')) + '</p><p>' +
          esc(T(k + '_b')) + '</p></details>';
      }).join('') + '<p class="cw-note">' + esc(T('guide_end')) + '</p></div>';
  }

  function select(pre, field) {
    var d = FIELDS[field];
    return '<label data-notr>' + esc(T(d.label)) + '<select data-cw-field="' + field + '" id="' + pre + '-' + field + '">' +
      d.options.map(function (o) {
        return '<option value="' + o[0] + '"' + (state[field] === o[0] ? ' selected' : '') + '>' + esc(T(o[1])) + '</option>';
      }).join('') + '</select></label>';
  }
  function countryFields(pre) {
    if (state.country === 'RU') return select(pre, 'ruRegime') + select(pre, 'ruClient');
    if (state.country === 'US') return select(pre, 'usFiling');
    return '';
  }

  function setField(field, v) {
    var d = FIELDS[field];
    if (!d || !d.options.some(function (o) { return o[0] === v; })) return;
    state[field] = v;
    saveProfile();
    renderAll();
  }

  document.addEventListener('change', function (ev) {
    var t = ev.target, f = t && t.getAttribute && t.getAttribute('data-cw-field');
    if (f) try { setField(f, t.value); } catch (e) { console.error('country field', e); }
  });
  document.addEventListener('input', function (ev) {
    if (ev.target && (ev.target.id === 'ci-income' || ev.target.id === 'ci-exp')) try { calcRows(); } catch (e) { console.error('calculator', e); }
  });

  CW_INTL.dash = dash;
  CW_INTL.note = note;
  CW_INTL.calc = calc;
  CW_INTL.guide = guide;
  CW_INTL.deadlines = deadlines;
  CW_INTL.countryFields = countryFields;
  return { setField: setField };
})();
