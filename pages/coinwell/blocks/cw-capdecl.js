// cw-capdecl: the Israeli capital declaration aid: its guide, a worksheet of the household's assets and
// debts on the declaration date, and a rough wealth-gap check against the previous declaration.
var CD_CATS = [
  ['biz_fixed', 'biz'], ['biz_stock', 'biz'], ['biz_recv', 'biz'], ['biz_cash', 'biz'],
  ['re', 'priv'], ['car', 'priv'], ['bank', 'priv'], ['cash', 'priv'], ['dep', 'priv'], ['sec', 'priv'], ['fund', 'priv'],
  ['lent', 'priv'], ['val', 'priv'], ['abroad', 'priv'], ['other', 'priv'],
  ['mortgage', 'debt'], ['loan', 'debt'], ['bizdebt', 'debt'], ['odebt', 'debt']
].map(function (c) { return { key: c[0], sec: c[1] }; });

var CWCAPDECL = (function () {
  if (typeof CW_CAPDECL_T !== 'undefined') cwAddTexts(CW_CAPDECL_T);
  var T = cwT;
  var SECTIONS = ['biz', 'priv', 'debt'], OWNERS = ['me', 'sp', 'kid'];
  var GAP_FIELDS = ['prevNet', 'inc', 'other', 'living'];
  var GUIDE = [1, 3, 3, 5, 2, 2, 5];
  var tab = 'guide';

  function lastYearEnd() { return String(+cwYear() - 1) + '-12-31'; }
  function isDate(d) { return typeof d === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(d); }
  // Always the record in state, so a backup restored meanwhile is the one edited.
  function rec() {
    var r = state.capdecl;
    if (!r || typeof r !== 'object' || Array.isArray(r)) r = state.capdecl = { rows: [] };
    if (!Array.isArray(r.rows)) r.rows = [];
    if (!isDate(r.date)) r.date = lastYearEnd();
    return r;
  }
  function save() { return safeSet('capdecl', state.capdecl); }
  // A stored or typed value as a number: "1,200,000" is 1200000; anything that is not a number is 0.
  function num(v) { var n = toNum(typeof v === 'number' ? v : String(v == null ? '' : v)); return n === null ? 0 : n; }
  function catOf(key) { for (var i = 0; i < CD_CATS.length; i++) if (CD_CATS[i].key === key) return CD_CATS[i]; return null; }
  function cut(s, n) { var a = Array.from(String(s || '').trim()); return a.slice(0, n).join(''); }

  /* ---------- figures ---------- */

  // Section sums; a line whose category is not ours is shown nowhere and counted nowhere.
  function totals(r) {
    var s = { biz: 0, priv: 0, debt: 0 };
    r.rows.forEach(function (row) { var c = row && catOf(row.cat); if (c) s[c.sec] += num(row.val); });
    s.assets = s.biz + s.priv;
    s.net = s.assets - s.debt;
    return s;
  }
  // The business profit recorded here between the two declarations.
  function suggestion(r) {
    var from = String(r.prevDate || ''), to = r.date, inRange = function (x) { var d = x.date; return typeof d === 'string' && d > from && d <= to; };
    return Math.round(cwSum(state.income, inRange) - cwSum(state.expenses, inRange));
  }
  function gap(r) {
    var expected = num(r.prevNet) + num(r.inc) + num(r.other) - num(r.living), real = totals(r).net, g = real - expected;
    var compare = !!String(r.prevDate || '').trim() && String(r.prevNet == null ? '' : r.prevNet).trim() !== '';
    return { expected: expected, real: real, gap: g, compare: compare, big: compare && Math.abs(g) > Math.max(20000, 0.1 * Math.abs(expected)) };
  }

  /* ---------- drawing ---------- */

  function guide() {
    var h = GUIDE.map(function (n, i) {
      var k = 'cd_g' + (i + 1), items = [];
      for (var j = 1; j <= n; j++) items.push('<li>' + esc(T(k + '_' + j, fmt(980))) + '</li>');
      return '<h2>' + (i + 1) + '. ' + esc(T(k + '_t')) + '</h2><ul>' + items.join('') + '</ul>';
    }).join('');
    h += '<h2>' + esc(T('cd_steps_t')) + '</h2><ol>' + [1, 2, 3, 4, 5].map(function (i) { return '<li>' + esc(T('cd_s' + i)) + '</li>'; }).join('') + '</ol>' +
      '<p class="cw-noprint"><button type="button" class="cw-main-btn" data-cd-tab="sheet">' + esc(T('cd_to_sheet')) + '</button></p>';
    return h + '<p class="cw-rep-foot">' + esc(T('cd_source')) + '</p>';
  }

  function ownerName(o) { return OWNERS.indexOf(o) >= 0 ? T('cd_own_' + o) : '—'; }
  function sectionHtml(r, sec, sums) {
    var rows = r.rows.filter(function (row) { var c = row && catOf(row.cat); return c && c.sec === sec; });
    var h = '<h2 class="cw-cd-sec"><span>' + esc(T('cd_sec_' + sec)) + '</span> <span class="cw-num">' + esc(fmt(sums[sec])) + '</span></h2>';
    if (!rows.length) return h + '<p class="cw-empty">' + esc(T('cd_none')) + '</p>';
    return h + '<table class="cw-rep-table cw-cd-table"><thead><tr><th>' + esc(T('cd_col_item')) + '</th><th>' + esc(T('cd_owner')) + '</th><th class="cw-num">' +
      esc(T('cd_col_amount')) + '</th><th class="cw-noprint"></th></tr></thead><tbody>' + rows.map(function (row) {
        return '<tr data-cd-row="' + esc(row.id) + '"><td>' + esc(T('cd_cat_' + row.cat)) +
          (row.desc ? ' — <span class="cw-data">' + esc(row.desc) + '</span>' : '') +
          (row.doc ? '<div class="cw-sub">📎 <span class="cw-data">' + esc(row.doc) + '</span></div>' : '') + '</td><td>' + esc(ownerName(row.own)) +
          '</td><td class="cw-num">' + esc(fmt(num(row.val))) + '</td><td class="cw-noprint"><button type="button" class="cw-del" data-cd="del" title="' +
          esc(T('cd_delete')) + '" aria-label="' + esc(T('cd_delete')) + '">✕</button></td></tr>';
      }).join('') + '</tbody></table>';
  }

  function keepFields(ids) {
    var v = {};
    ids.forEach(function (id) { var e = document.getElementById(id); if (e) v[id] = e.value; });
    return v;
  }

  function sheet() {
    var r = rec(), sums = totals(r), keep = keepFields(['cd-cat', 'cd-own', 'cd-desc', 'cd-val', 'cd-doc']);
    var opt = function (v, text, on) { return '<option value="' + esc(v) + '"' + (on ? ' selected' : '') + '>' + esc(text) + '</option>'; };
    var cats = SECTIONS.map(function (sec) {
      return '<optgroup label="' + esc(T('cd_sec_' + sec)) + '">' + CD_CATS.filter(function (c) { return c.sec === sec; }).map(function (c) {
        return opt(c.key, T('cd_cat_' + c.key), keep['cd-cat'] === c.key);
      }).join('') + '</optgroup>';
    }).join('');
    var h = '<label class="cw-noprint cw-cd-date">' + esc(T('cd_date')) + ' <input id="cd-date" type="date" value="' + esc(r.date) + '"></label>' +
      '<p class="cw-printonly" id="cd-date-line">' + esc(T('cd_date_line', cwDot(r.date))) + '</p>' +
      '<div class="cw-form cw-noprint cw-cd-add">' +
      '<label>' + esc(T('cd_cat')) + '<select id="cd-cat">' + cats + '</select></label>' +
      '<label>' + esc(T('cd_owner')) + '<select id="cd-own">' + OWNERS.map(function (o) { return opt(o, T('cd_own_' + o), keep['cd-own'] === o); }).join('') + '</select></label>' +
      '<label>' + esc(T('cd_desc')) + '<input id="cd-desc" type="text" maxlength="80" value="' + esc(keep['cd-desc'] || '') + '"></label>' +
      '<label>' + esc(T('cd_val', cwSym())) + '<input id="cd-val" type="text" inputmode="decimal" autocomplete="off" value="' + esc(keep['cd-val'] || '') + '"></label>' +
      '<label>' + esc(T('cd_doc')) + '<input id="cd-doc" type="text" maxlength="60" value="' + esc(keep['cd-doc'] || '') + '"></label>' +
      '<button type="button" class="cw-main-btn" data-cd="add">' + esc(T('cd_add')) + '</button></div>';
    h += SECTIONS.map(function (sec) { return sectionHtml(r, sec, sums); }).join('');
    h += '<table class="cw-rep-table cw-cd-totals"><tbody>' +
      '<tr><th scope="row">' + esc(T('cd_total_assets')) + '</th><td class="cw-num">' + esc(fmt(sums.assets)) + '</td></tr>' +
      '<tr><th scope="row">' + esc(T('cd_total_debts')) + '</th><td class="cw-num">' + esc(fmt(sums.debt)) + '</td></tr>' +
      '<tr class="cw-rep-bold"><th scope="row">' + esc(T('cd_net')) + '</th><td class="cw-num">' + esc(fmt(sums.net)) + '</td></tr></tbody></table>';
    return h + '<p class="cw-note">' + esc(T('cd_sheet_note')) + '</p>';
  }

  function gapTab() {
    var r = rec(), g = gap(r), sug = String(r.prevDate || '').trim() ? suggestion(r) : 0;
    var field = function (key, label, type) {
      var v = r[key] == null ? '' : String(r[key]);
      return '<tr><th scope="row">' + esc(label) + '</th><td><input class="cw-noprint" data-cd-field="' + key + '" type="' + type + '"' +
        (type === 'text' ? ' inputmode="decimal" autocomplete="off"' : '') + ' value="' + esc(v) + '" aria-label="' + esc(label) + '">' +
        '<span class="cw-printonly">' + esc(type === 'date' ? cwDot(v) : v) + '</span></td></tr>';
    };
    var h = '<p>' + esc(T('cd_idea')) + '</p><table class="cw-rep-table cw-cd-fields"><tbody>' +
      field('prevDate', T('cd_prev_date'), 'date') + field('prevNet', T('cd_prev_net', cwSym()), 'text') + field('inc', T('cd_inc'), 'text') +
      field('other', T('cd_other'), 'text') + field('living', T('cd_living'), 'text') + '</tbody></table>';
    if (sug !== 0) h += '<p class="cw-noprint"><button type="button" class="cw-btn" data-cd="suggest">' + esc(T('cd_suggest', fmt(sug))) + '</button> ' +
      '<span class="cw-sub">' + esc(T('cd_suggest_hint')) + '</span></p>';
    h += '<table class="cw-rep-table cw-cd-totals"><tbody>' +
      '<tr><th scope="row">' + esc(T('cd_expected')) + '</th><td class="cw-num">' + esc(fmt(g.expected)) + '</td></tr>' +
      '<tr><th scope="row">' + esc(T('cd_real')) + '</th><td class="cw-num">' + esc(fmt(g.real)) + '</td></tr>' +
      '<tr class="cw-rep-bold' + (g.big ? ' cw-cd-big' : '') + '"><th scope="row">' + esc(T('cd_gap')) + '</th><td class="cw-num">' + esc(fmt(g.gap)) + '</td></tr></tbody></table>';
    h += '<p class="cw-cd-verdict' + (g.big ? ' cw-cd-big' : '') + '">' + esc(T(!g.compare ? 'cd_first' : g.big ? 'cd_big' : 'cd_small')) + '</p>';
    return h + '<p class="cw-note">' + esc(T('cd_rough')) + '</p>';
  }

  function draw() {
    var tabs = [['guide', T('cd_open_guide')], ['sheet', T('cd_open_sheet')], ['gap', T('cd_tab_gap')]];
    return '<h1>' + esc(T('cd_title')) + '</h1><div class="cw-sheet-tabs cw-noprint" role="group" aria-label="' + esc(T('cd_tabs')) + '">' +
      tabs.map(function (t) {
        return '<button type="button" class="cw-btn' + (t[0] === tab ? ' active' : '') + '" aria-pressed="' + (t[0] === tab) + '" data-cd-tab="' + t[0] + '">' +
          esc(t[1]) + '</button>';
      }).join('') + '</div><div class="cw-cd-body">' + (tab === 'sheet' ? sheet() : tab === 'gap' ? gapTab() : guide()) + '</div>';
  }

  function open(which) { tab = which; rec(); CWSHEET.show('capdecl', draw); }

  /* ---------- changes ---------- */

  // A line is kept only once stored; a refused save leaves the sheet as stored and the form as typed.
  function addRow() {
    var val = toNum(cwVal('cd-val'));
    if (val === null || val <= 0) { alert('נא להזין סכום'); return Promise.resolve(false); }
    var cat = cwVal('cd-cat'), own = cwVal('cd-own'), r = rec();
    var row = { id: uid('cd'), cat: catOf(cat) ? cat : CD_CATS[0].key, own: OWNERS.indexOf(own) >= 0 ? own : 'me',
      desc: cut(cwVal('cd-desc'), 80), val: val, doc: cut(cwVal('cd-doc'), 60) };
    r.rows.push(row);
    return save().then(function (ok) {
      if (ok) ['cd-desc', 'cd-val', 'cd-doc'].forEach(function (id) { cwSetVal(id, ''); });
      else {
        r.rows = r.rows.filter(function (x) { return x !== row; });
        alert(T('cd_not_saved'));
      }
      CWSHEET.redraw();
      return ok;
    });
  }
  function delRow(id) {
    var r = rec();
    r.rows = r.rows.filter(function (x) { return !x || x.id !== id; });
    save();
    CWSHEET.redraw();
  }

  function renderBox() {
    var el = document.getElementById('cw-capdecl-box');
    if (!el) return;
    if (state.country !== 'IL') { el.innerHTML = ''; return; }
    el.innerHTML = '<h2>' + esc(T('cd_box_title')) + '</h2><p class="cw-sub">' + esc(T('cd_box_text')) + '</p><div class="cw-row-btns cw-start">' +
      '<button type="button" class="cw-btn" data-cd-open="guide">' + esc(T('cd_open_guide')) + '</button>' +
      '<button type="button" class="cw-btn" data-cd-open="sheet">' + esc(T('cd_open_sheet')) + '</button></div>';
  }

  function guarded(fn) { return function (ev) { try { fn(ev); } catch (e) { console.error('capital declaration', e); } }; }
  document.addEventListener('click', guarded(function (ev) {
    var t = ev.target, b;
    if ((b = t.closest && t.closest('[data-cd-open]'))) { open(b.getAttribute('data-cd-open')); return; }
    if (!CWSHEET.isOpen('capdecl')) return;
    if ((b = t.closest && t.closest('[data-cd-tab]'))) { tab = b.getAttribute('data-cd-tab'); CWSHEET.redraw(); return; }
    b = t.closest && t.closest('[data-cd]');
    if (!b) return;
    switch (b.getAttribute('data-cd')) {
      case 'add': addRow(); break;
      case 'del': var row = b.closest('[data-cd-row]'); if (row) delRow(row.getAttribute('data-cd-row')); break;
      case 'suggest': var r = rec(); r.inc = suggestion(r); save(); CWSHEET.redraw(); break;
    }
  }));
  document.addEventListener('change', guarded(function (ev) {
    var t = ev.target;
    if (!CWSHEET.isOpen('capdecl') || !t.closest || !t.closest('#cw-aid-overlay')) return;
    var r = rec();
    if (t.id === 'cd-date') {
      // Saved without a redraw, so the date field keeps its focus.
      r.date = isDate(t.value) ? t.value : lastYearEnd();
      save();
      var line = document.getElementById('cd-date-line');
      if (line) line.textContent = T('cd_date_line', cwDot(r.date));
      return;
    }
    var key = t.getAttribute('data-cd-field');
    if (key === 'prevDate' || GAP_FIELDS.indexOf(key) >= 0) {
      r[key] = key === 'prevDate' ? (isDate(t.value) ? t.value : '') : t.value;
      save();
      CWSHEET.redraw();
    }
  }));

  CW_RENDER_HOOKS.push(renderBox);
  return { open: open };
})();
