// cw-bank: reading a bank's account activity file (CSV) and adding its lines as income and expenses.

// A bank's number as text: "₪ 1,200", "(120.50)", "120.50-", "1.234,56" and "-3500,00" all read; anything
// else (words, "1e3", "0x10", "Infinity") is no number (null).
function toNum(text) {
  if (typeof text === 'number') return isFinite(text) ? text : null;
  if (typeof text !== 'string') return null;
  var s = text.replace(/[₪$₽€\s\u200E\u200F\u061C\u202A-\u202E\u2066-\u2069]/g, '');
  if (s === '') return null;
  var neg = false;
  if (/^\(.*\)$/.test(s)) { neg = true; s = s.slice(1, -1); }
  if (/-$/.test(s)) { neg = true; s = s.slice(0, -1); }
  if (/^[-\u2212]/.test(s)) { neg = true; s = s.slice(1); } else if (/^\+/.test(s)) s = s.slice(1);
  var comma = s.lastIndexOf(','), dot = s.lastIndexOf('.');
  if (comma >= 0 && dot >= 0) {
    // Both marks: the later one is the decimal mark, and it stands once; the other one groups thousands.
    var mark = comma > dot ? ',' : '.', other = mark === ',' ? '.' : ',';
    if (s.split(mark).length > 2) return null;
    s = s.split(other).join('').replace(mark, '.');
  } else if (comma >= 0) {
    s = /,\d{1,2}$/.test(s) ? s.slice(0, comma).replace(/,/g, '') + '.' + s.slice(comma + 1) : s.replace(/,/g, '');
  }
  if (!/^(\d+(\.\d*)?|\.\d+)$/.test(s)) return null;
  var n = parseFloat(s);
  return neg ? -n : n;
}

// A bank's date as yyyy-mm-dd, or null. Year first, or day first with a two- or four-digit year; in the
// United States a first number of 12 or less is the month. A month above 12 swaps with the day.
function toDate(text, country) {
  if (typeof text !== 'string') return null;
  if (country === undefined) country = typeof state !== 'undefined' ? state.country : 'IL';
  var s = text.trim(), y, m, d;
  var a = /^(\d{4})([-\/.])(\d{1,2})\2(\d{1,2})(?!\d)/.exec(s);
  if (a) { y = +a[1]; m = +a[3]; d = +a[4]; }
  else {
    var b = /^(\d{1,2})([-\/.])(\d{1,2})\2(\d{4}|\d{2})(?!\d)/.exec(s);
    if (!b) return null;
    var first = +b[1], second = +b[3];
    y = +(b[4].length === 2 ? '20' + b[4] : b[4]);
    if (country === 'US' && first <= 12) { m = first; d = second; } else { d = first; m = second; }
    if (m > 12) { var t = m; m = d; d = t; }
  }
  if (m < 1 || m > 12 || d < 1 || d > 31) return null;
  return String(y) + '-' + (m < 10 ? '0' : '') + m + '-' + (d < 10 ? '0' : '') + d;
}

var CWBANK = (function () {
  if (typeof CW_BANK_T !== 'undefined') cwAddTexts(CW_BANK_T);
  var T = cwT;
  var MAX_BYTES = 10 * 1024 * 1024, PAGE = 500, NONE = -1;
  var ROLES = ['date', 'cr', 'dr', 'amt', 'desc'], SHOWN_ROLES = ['date', 'desc', 'amt', 'cr', 'dr'], DELIMS = [',', ';', '\t'];
  // Header words per role, matched in lower case; roles are taken in this order, one role per header cell.
  var WORDS = {
    date: /date|תאריך|дата/,
    cr: /credit|זכות|deposit|приход|поступ/,
    dr: /debit|חובה|withdraw|расход|списан/,
    amt: /^amount|סכום|сумма/,
    desc: /desc|detail|payee|memo|name|תיאור|פרטים|הפעולה|описан|назнач/
  };
  var LETTER = /[A-Za-z\u00C0-\u024F\u05D0-\u05EA\u0400-\u04FF]/;
  var imp = null;

  /* ---------- reading the file ---------- */

  function decode(bytes, enc) {
    return new TextDecoder(enc).decode(bytes).replace(/^\uFEFF/, '');
  }
  // UTF-8 first; a file that is not UTF-8 is the country's old code page: Cyrillic for Russia, else Hebrew.
  function firstEncoding(bytes) {
    if (new TextDecoder('utf-8').decode(bytes).indexOf('\uFFFD') < 0) return 'utf-8';
    return state.country === 'RU' ? 'windows-1251' : 'windows-1255';
  }
  function otherEncoding(enc) { return enc === 'windows-1251' ? 'windows-1255' : enc === 'windows-1255' ? 'windows-1251' : null; }

  // A PDF, a zipped spreadsheet or anything with NUL bytes in its first kilobytes is not a text file.
  function looksBinary(bytes) {
    var head = String.fromCharCode.apply(null, bytes.subarray(0, 5));
    if (head === '%PDF-' || head.slice(0, 4) === 'PK\u0003\u0004' || head.slice(0, 4) === '\u00D0\u00CF\u0011\u00E0') return true;
    var n = Math.min(bytes.length, 8192);
    for (var i = 0; i < n; i++) if (bytes[i] === 0) return true;
    return false;
  }

  // Fields of one line for a delimiter, with quoted stretches kept whole.
  function fieldCount(line, delim) {
    var n = 1, q = false;
    for (var i = 0; i < line.length; i++) {
      var c = line[i];
      if (c === '"') q = !q;
      else if (c === delim && !q) n++;
    }
    return n;
  }
  // The first line that splits at all chooses (a title line above the table does not): the most fields
  // wins, comma on a tie, then semicolon.
  function guessDelimiter(text) {
    var lines = text.slice(0, 65536).split(/\r\n|\r|\n/);
    for (var i = 0; i < lines.length; i++) {
      var best = null, most = 1;
      for (var k = 0; k < DELIMS.length; k++) {
        var n = fieldCount(lines[i], DELIMS[k]);
        if (n > most) { most = n; best = DELIMS[k]; }
      }
      if (best) return best;
    }
    return ',';
  }

  // Rows of trimmed fields; a quoted stretch may hold the delimiter and line breaks; blank rows are dropped.
  function parse(text, delim) {
    var rows = [], row = [], field = '', i = 0, n = text.length, q = false, start;
    function endField() { row.push(field.trim()); field = ''; }
    function endRow() {
      endField();
      for (var k = 0; k < row.length; k++) if (row[k] !== '') { rows.push(row); break; }
      row = [];
    }
    while (i < n) {
      var c = text[i];
      if (q) {
        if (c === '"') {
          if (text[i + 1] === '"') { field += '"'; i += 2; continue; }
          q = false; i++; continue;
        }
        start = i;
        i = text.indexOf('"', i);
        if (i < 0) i = n;
        field += text.slice(start, i);
        continue;
      }
      if (c === '"') { q = true; i++; }
      else if (c === delim) { endField(); i++; }
      else if (c === '\n' || c === '\r') { endRow(); i += c === '\r' && text[i + 1] === '\n' ? 2 : 1; }
      else {
        start = i;
        while (i < n && text[i] !== '"' && text[i] !== delim && text[i] !== '\n' && text[i] !== '\r') i++;
        field += text.slice(start, i);
      }
    }
    if (field !== '' || row.length) endRow();
    return rows;
  }

  /* ---------- header and columns ---------- */

  function letterCells(row) { var k = 0; for (var i = 0; i < row.length; i++) if (LETTER.test(row[i])) k++; return k; }
  function rolesByName(header) {
    var cols = { date: NONE, cr: NONE, dr: NONE, amt: NONE, desc: NONE }, taken = {};
    var low = header.map(function (h) { return String(h).toLowerCase(); });
    ROLES.forEach(function (role) {
      for (var i = 0; i < low.length; i++) {
        if (taken[i] || !WORDS[role].test(low[i])) continue;
        // A cell that names a date is the date's or no one's ("תאריך הפעולה" is not a description).
        if (role !== 'date' && WORDS.date.test(low[i])) continue;
        cols[role] = i; taken[i] = true; break;
      }
    });
    return cols;
  }
  // Header: a row naming a date and an amount column, else the first row with two cells holding letters;
  // a row holding a date is a line of the table, never its header. When no row qualifies and the first
  // row holds a date, the file has no header at all (-1).
  function findHeader(rows) {
    var n = Math.min(10, rows.length), i, can = [];
    for (i = 0; i < n; i++) can[i] = !rows[i].some(function (cell) { return toDate(cell) !== null; });
    for (i = 0; i < n; i++) {
      var c = can[i] && rolesByName(rows[i]);
      if (c && c.date !== NONE && (c.amt !== NONE || c.cr !== NONE || c.dr !== NONE)) return i;
    }
    for (i = 0; i < n; i++) if (can[i] && letterCells(rows[i]) >= 2) return i;
    return can[0] ? 0 : -1;
  }

  function firstBody(body, col, test) {
    var seen = body.slice(0, 5);
    return test(seen.map(function (r) { return r[col] == null ? '' : r[col]; }));
  }
  // Columns by their names, then by what the first body rows hold.
  function guessColumns(named, body, width) {
    var cols = Object.assign({}, named), c;
    if (cols.date === NONE && body.length) {
      for (c = 0; c < width; c++) {
        if (firstBody(body, c, function (v) { return v.every(function (x) { return toDate(x) !== null; }); })) { cols.date = c; break; }
      }
    }
    if (cols.amt === NONE && cols.cr === NONE && cols.dr === NONE) {
      for (c = 0; c < width; c++) {
        if (c === cols.date) continue;
        if (firstBody(body, c, function (v) { return v.some(function (x) { return toNum(x) !== null; }); })) { cols.amt = c; break; }
      }
    }
    if (cols.desc === NONE) {
      for (c = 0; c < width; c++) {
        if (c !== cols.date && c !== cols.amt && c !== cols.cr && c !== cols.dr) { cols.desc = c; break; }
      }
    }
    return cols;
  }

  /* ---------- the lines ---------- */

  function cut(s, n) { var a = Array.from(String(s || '')); return a.length > n ? a.slice(0, n).join('') : a.join(''); }
  function cell(row, c) { return c === NONE || row[c] == null ? '' : row[c]; }
  function amountOf(row, cols) {
    if (cols.amt !== NONE) return toNum(cell(row, cols.amt));
    // One column picked for both money in and money out holds signed amounts.
    if (cols.cr !== NONE && cols.cr === cols.dr) return toNum(cell(row, cols.cr));
    var cr = cols.cr === NONE ? null : toNum(cell(row, cols.cr)), dr = cols.dr === NONE ? null : toNum(cell(row, cols.dr));
    if (cr === null && dr === null) return null;
    return Math.round(((cr || 0) - Math.abs(dr || 0)) * 100) / 100;
  }

  // Dates to amounts of what is stored, so each line looks up only its own day.
  function byDate(list) {
    var m = Object.create(null);
    for (var i = 0; i < list.length; i++) {
      var r = list[i], d = r.date;
      if (typeof d !== 'string') continue;
      (m[d] || (m[d] = [])).push(Math.abs(cwNum(r.amount)));
    }
    return m;
  }
  function recorded(index, date, amt) {
    var a = index[date];
    if (!a) return false;
    for (var i = 0; i < a.length; i++) if (Math.abs(a[i] - amt) <= 0.01 + 1e-9) return true;
    return false;
  }

  function buildItems() {
    var inc = byDate(state.income), exp = byDate(state.expenses), out = [];
    imp.body.forEach(function (row, i) {
      var date = toDate(cell(row, imp.cols.date)), amt = amountOf(row, imp.cols);
      if (!date || amt === null || amt === 0) return;
      var abs = Math.abs(amt);
      out.push({ i: i, date: date, desc: cut(cell(row, imp.cols.desc), 80), amt: amt, dup: recorded(amt > 0 ? inc : exp, date, abs) });
    });
    imp.items = out;
    imp.choices = {};
    imp.shown = PAGE;
  }
  function choiceOf(it) {
    if (Object.prototype.hasOwnProperty.call(imp.choices, it.i)) return imp.choices[it.i];
    return !it.dup && it.amt > 0 ? 'in' : 'skip';
  }
  function counts() {
    var a = 0, b = 0;
    imp.items.forEach(function (it) { var c = choiceOf(it); if (c === 'in') a++; else if (c.slice(0, 3) === 'ex:') b++; });
    return { income: a, expenses: b };
  }

  /* ---------- reading a picked file into the window ---------- */

  // Decodes, splits and guesses; false (after saying why) when the file cannot be read as a bank file.
  function load(bytes, enc) {
    var text = decode(bytes, enc), delim = guessDelimiter(text), rows = parse(text, delim);
    if (rows.length < 2) { alert(T('bk_empty')); return false; }
    var h = findHeader(rows), width = 0;
    var body = rows.slice(h + 1).filter(function (r) { return r.length >= 2; });
    body.forEach(function (r) { if (r.length > width) width = r.length; });
    var header = h < 0 ? [] : rows[h].slice();
    width = Math.max(width, header.length);
    for (var c = 0; c < width; c++) if (!header[c]) header[c] = '#' + (c + 1);
    var named = h >= 0 ? rolesByName(rows[h]) : { date: NONE, cr: NONE, dr: NONE, amt: NONE, desc: NONE };
    imp = { bytes: bytes, enc: enc, header: header, body: body, width: width, cols: guessColumns(named, body, width),
      // No column found by its name under a guessed code page: the other one may be the file's.
      wrongCode: enc !== 'utf-8' && h >= 0 && ROLES.every(function (r) { return named[r] === NONE; }) };
    buildItems();
    return true;
  }

  function pick(file) {
    if (!file) return Promise.resolve(false);
    if (file.size > MAX_BYTES) { alert(T('bk_too_big', 10)); return Promise.resolve(false); }
    return Promise.resolve().then(function () { return file.arrayBuffer(); }).then(function (buf) {
      var bytes = new Uint8Array(buf);
      if (!bytes.length) { alert(T('bk_empty')); return false; }
      if (looksBinary(bytes)) { alert(T('bk_binary')); return false; }
      if (!load(bytes, firstEncoding(bytes))) return false;
      open();
      return true;
    }, function () { alert(T('bk_unreadable')); return false; });
  }

  /* ---------- the window ---------- */

  function win() { return document.getElementById('cw-bank-win'); }
  function isOpen() { var w = win(); return !!w && !w.hidden; }

  function options(current) {
    var h = '<option value="' + NONE + '"' + (current === NONE ? ' selected' : '') + '>—</option>';
    for (var c = 0; c < imp.width; c++) h += '<option value="' + c + '"' + (current === c ? ' selected' : '') + '>' + esc(imp.header[c]) + '</option>';
    return h;
  }
  var actionList = null;
  function actions() {
    if (!actionList || actionList.lang !== state.lang) {
      actionList = { lang: state.lang, list: [['skip', T('bk_skip')], ['in', T('bk_income')]].concat(CW_CATS.map(function (c) {
        return ['ex:' + c, T('bk_expense', catName(c))];
      })) };
    }
    return actionList.list;
  }
  function lineHtml(it) {
    var ch = choiceOf(it);
    return '<div class="cw-bank-line" data-i="' + it.i + '"><span class="cw-bank-desc cw-data">' + esc(it.desc || '—') + '</span>' +
      '<span class="cw-date">' + esc(cwDot(it.date)) + '</span>' +
      (it.dup ? '<span class="cw-tag cw-bank-dup">' + esc(T('bk_already')) + '</span>' : '') +
      '<b class="cw-num ' + (it.amt > 0 ? 'cw-green' : 'cw-red') + '">' + esc(fmtCents(it.amt)) + '</b>' +
      '<select data-bank-act="' + it.i + '" aria-label="' + esc(T('bk_action_for', it.desc || cwDot(it.date))) + '">' +
      actions().map(function (o) { return '<option value="' + esc(o[0]) + '"' + (o[0] === ch ? ' selected' : '') + '>' + esc(o[1]) + '</option>'; }).join('') +
      '</select></div>';
  }
  function footHtml() {
    var n = counts(), none = !n.income && !n.expenses;
    return '<button type="button" class="cw-main-btn" data-bank="add"' + (none ? ' disabled' : '') + '>' +
      esc(T('bk_add', T('bk_n_income', n.income), T('bk_n_expenses', n.expenses))) + '</button>' +
      '<button type="button" class="cw-btn" data-bank="cancel">' + esc(T('bk_cancel')) + '</button>';
  }
  function moreHtml() {
    var left = imp.items.length - imp.shown;
    return left > 0 ? '<div class="cw-more"><span>' + esc(T('bk_showing', Math.min(imp.shown, imp.items.length), imp.items.length)) + '</span> ' +
      '<button type="button" class="cw-btn" data-bank="more">' + esc(T('bk_more')) + '</button></div>' : '';
  }

  function draw() {
    var w = win();
    if (!w || !imp) return;
    var rtl = cwRtl(), other = otherEncoding(imp.enc), open = imp.colsOpen ? ' open' : '';
    var cols = SHOWN_ROLES.map(function (r) {
      return '<label>' + esc(T('bk_col_' + r)) + '<select data-bank-col="' + r + '">' + options(imp.cols[r]) + '</select></label>';
    }).join('');
    var code = other ? '<button type="button" class="cw-btn" data-bank="code">' + esc(T(other === 'windows-1251' ? 'bk_as_ru' : 'bk_as_he')) + '</button>' : '';
    w.setAttribute('dir', rtl ? 'rtl' : 'ltr');
    w.setAttribute('lang', state.lang);
    var html = '<div class="cw-bank-box">' +
      '<h2 id="cw-bank-title">' + esc(T('bk_title')) + '</h2>' +
      (imp.wrongCode && other ? '<p class="cw-bank-warn">' + esc(T('bk_no_columns')) + ' ' + code + '</p>' : '') +
      '<p>' + esc(T('bk_intro')) + '</p>' +
      '<details class="cw-bank-cols"' + open + '><summary>' + esc(T('bk_cols')) + '</summary><div class="cw-form">' + cols + '</div>' +
      (imp.wrongCode ? '' : code) + '</details>' +
      '<div class="cw-bank-lines">' + (imp.items.length ? imp.items.slice(0, imp.shown).map(lineHtml).join('')
        : '<p class="cw-empty">' + esc(T('bk_no_lines')) + '</p>') + '</div>' + moreHtml() +
      '<div class="cw-bank-foot">' + footHtml() + '</div></div>';
    CWOVERLAY.redraw(w, function () { w.innerHTML = html; });
  }

  function open() {
    var w = win();
    if (!w) return;
    draw();
    CWOVERLAY.show(w, { nameFrom: 'cw-bank-title', close: close });
    w.scrollTop = 0;
  }
  function close() {
    var w = win();
    imp = null;
    if (w) { CWOVERLAY.hide(w); w.innerHTML = ''; }
  }

  function byDateDesc(list) {
    var key = function (r) { return typeof r.date === 'string' ? r.date : ''; };
    return list.slice().sort(function (a, b) { var x = key(a), y = key(b); return x < y ? 1 : x > y ? -1 : 0; });
  }

  // Both lists are saved before anything is reported; when storage refuses either, both stay as stored.
  function add() {
    if (!imp) return Promise.resolve(false);
    var newInc = [], newExp = [];
    imp.items.forEach(function (it) {
      var c = choiceOf(it), amount = Math.abs(it.amt);
      if (c === 'in') newInc.push({ id: uid('in'), date: it.date, amount: amount, source: it.desc });
      else if (c.slice(0, 3) === 'ex:') newExp.push({ id: uid('ex'), date: it.date, amount: amount, category: c.slice(3), desc: it.desc });
    });
    if (!newInc.length && !newExp.length) return Promise.resolve(false);
    var was = { income: state.income, expenses: state.expenses };
    state.income = byDateDesc(newInc.reverse().concat(state.income));
    state.expenses = byDateDesc(newExp.reverse().concat(state.expenses));
    return Promise.all([cwSaveList('income'), cwSaveList('expenses')]).then(function (ok) {
      if (ok[0] && ok[1]) {
        close();
        renderAll();
        alert(T('bk_added', T('bk_n_income', newInc.length), T('bk_n_expenses', newExp.length)));
        return true;
      }
      state.income = was.income;
      state.expenses = was.expenses;
      var back = [];
      if (ok[0]) back.push(cwSaveList('income'));
      if (ok[1]) back.push(cwSaveList('expenses'));
      renderAll();
      alert(T('bk_not_saved'));
      return Promise.all(back).then(function () { return false; });
    });
  }

  function renderBox() {
    var el = document.getElementById('cw-bank-box');
    if (!el) return;
    // Drawn once per language, so a file picker that is open never loses its input.
    if (el.getAttribute('data-built') !== state.lang) {
      el.setAttribute('data-built', state.lang);
      el.innerHTML = '<h2>' + esc(T('bk_box_title')) + '</h2><p class="cw-sub">' + esc(T('bk_box_text')) + '</p>' +
        '<button type="button" class="cw-btn" id="cw-bank-pick">' + esc(T('bk_choose')) + '</button>' +
        '<input type="file" id="cw-bank-file" accept=".csv,text/csv,text/plain" hidden>';
    }
    if (isOpen()) draw();
  }

  function guarded(fn) { return function (ev) { try { fn(ev); } catch (e) { console.error('bank import', e); } }; }
  document.addEventListener('click', guarded(function (ev) {
    var t = ev.target;
    if (t.closest && t.closest('#cw-bank-pick')) { var f = document.getElementById('cw-bank-file'); if (f) f.click(); return; }
    var b = t.closest && t.closest('#cw-bank-win [data-bank]');
    if (!b || !imp) return;
    switch (b.getAttribute('data-bank')) {
      case 'cancel': close(); break;
      case 'add': add(); break;
      case 'more': imp.shown += PAGE; draw(); break;
      case 'code':
        var enc = otherEncoding(imp.enc), keep = imp.colsOpen;
        if (enc && load(imp.bytes, enc)) { imp.colsOpen = keep; draw(); } else if (!enc) close();
        break;
    }
  }));
  document.addEventListener('change', guarded(function (ev) {
    var t = ev.target;
    if (t.id === 'cw-bank-file') {
      var f = t.files && t.files[0];
      t.value = '';
      pick(f);
      return;
    }
    if (!imp || !t.closest || !t.closest('#cw-bank-win')) return;
    var act = t.getAttribute('data-bank-act'), col = t.getAttribute('data-bank-col');
    if (act !== null) {
      imp.choices[act] = t.value;
      var foot = document.querySelector('#cw-bank-win .cw-bank-foot');
      if (foot) foot.innerHTML = footHtml();
    } else if (col !== null) {
      imp.cols[col] = +t.value;
      imp.colsOpen = true;
      buildItems();
      draw();
    }
  }));
  document.addEventListener('toggle', function (ev) {
    if (imp && ev.target && ev.target.classList && ev.target.classList.contains('cw-bank-cols')) imp.colsOpen = ev.target.open;
  }, true);

  CW_RENDER_HOOKS.push(renderBox);
  return { pick: pick, close: close, isOpen: isOpen };
})();
