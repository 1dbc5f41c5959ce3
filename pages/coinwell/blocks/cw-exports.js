// cw-exports: downloads, and the page's CSV files: the year report's and the one for bookkeeping.
function cwDownload(name, blob) {
  var a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}

// Every CSV cell of the page goes through here. Texts come from outside (bank files, the main app,
// the helper's commands, restored backups), so a cell that a spreadsheet would run as a formula is
// made text with a leading apostrophe; plain numbers (a negative amount) stay numbers.
var CWCSV = (function () {
  var FORMULA = /^[=+\-@\t\r]/, NUMBER = /^-?\d+(\.\d+)?$/;
  function text(v) { return v == null || typeof v === 'object' ? '' : String(v); }
  function guard(s) { return FORMULA.test(s) && !NUMBER.test(s) ? "'" + s : s; }
  function quoted(v) { return '"' + guard(text(v)).replace(/"/g, '""') + '"'; }
  // Bare when safe; quoted when it would otherwise shift the columns or run as a formula.
  function bare(v) {
    var s = text(v);
    return guard(s) !== s || /[",\r\n]/.test(s) ? quoted(s) : s;
  }
  // UTF-8 with its byte-order mark (spreadsheets then read Hebrew right), lines joined by a line feed.
  function file(lines) { return '\uFEFF' + lines.join('\n'); }
  function save(name, lines) { cwDownload(name, new Blob([file(lines)], { type: 'text/csv;charset=utf-8' })); }
  return { text: text, guard: guard, quoted: quoted, bare: bare, file: file, save: save };
})();

var CWEXPORT = (function () {
  var C = CWCSV;
  // An amount as stored; missing ones count as 0.
  function amountText(v) {
    if (typeof v === 'number') return isFinite(v) ? String(v) : '0';
    return v == null || v === '' || typeof v === 'object' ? '0' : String(v);
  }
  // The same records the report shows: those whose date text starts with the year.
  function inYear(y) { return function (r) { return typeof r.date === 'string' && r.date.slice(0, 4) === y; }; }

  // type, date, category, details, amount, receipt; the report year's records in list order.
  function yearLines(year) {
    var y = String(year), keep = inYear(y), out = ['type,date,category,details,amount,receipt'];
    state.income.forEach(function (r) {
      if (keep(r)) out.push(['income', C.bare(r.date), '', C.quoted(r.source), C.bare(amountText(r.amount)), ''].join(','));
    });
    state.expenses.forEach(function (r) {
      if (keep(r)) out.push(['expense', C.bare(r.date), C.quoted(catName(r.category)), C.quoted(r.desc), C.bare(amountText(r.amount)),
        r.rcpt ? 'yes' : ''].join(','));
    });
    state.trips.forEach(function (r) {
      if (keep(r)) out.push(['trip', C.bare(r.date), '', C.quoted(r.why), C.bare(amountText(r.dist) + ' ' + C.text(r.unit)), ''].join(','));
    });
    return out;
  }

  // Every field quoted; Hebrew headers and the stored Hebrew category, whatever the language.
  function moneyLines() {
    var out = [['סוג', 'תאריך', 'סכום', 'קטגוריה / מקור', 'תיאור'].map(C.quoted).join(',')];
    cwOldestFirst(state.income).forEach(function (r) {
      out.push(['הכנסה', r.date, amountText(r.amount), r.source, ''].map(C.quoted).join(','));
    });
    cwOldestFirst(state.expenses).forEach(function (r) {
      out.push(['הוצאה', r.date, amountText(r.amount), r.category, r.desc].map(C.quoted).join(','));
    });
    return out;
  }

  function saveYear(year) { C.save('coinwell-' + year + '.csv', yearLines(year)); }
  function saveMoney() { C.save('coinwell-income-expenses-' + cwToday() + '.csv', moneyLines()); }

  document.addEventListener('click', function (ev) {
    if (ev.target.closest && ev.target.closest('#bk-csv')) try { saveMoney(); } catch (e) { console.error('money CSV', e); }
  });

  return { yearLines: yearLines, moneyLines: moneyLines, saveYear: saveYear, saveMoney: saveMoney };
})();
