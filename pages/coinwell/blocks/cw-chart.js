// cw-chart: this year's income and expenses by month, as a bar chart with a tip, or as a table.
// The top of the scale: 1, 2, 5 or 10 times the power of ten below the largest value (1000 for nothing).
function niceMax(v) {
  v = cwNum(v);
  if (v <= 0) return 1000;
  var p = Math.pow(10, Math.floor(Math.log10(v)));
  var steps = [1, 2, 5, 10];
  for (var i = 0; i < steps.length; i++) if (steps[i] * p >= v * (1 - 1e-12)) return steps[i] * p;
  return 10 * p;
}

var CWCHART = (function () {
  var T = cwT;
  var HE_MONTHS = ['ינו׳', 'פבר׳', 'מרץ', 'אפר׳', 'מאי', 'יוני', 'יולי', 'אוג׳', 'ספט׳', 'אוק׳', 'נוב׳', 'דצמ׳'];
  var INCOME = '#2f6db0', EXPENSE = '#c0711c';
  var M = { left: 40, right: 8, top: 12, bottom: 26 };
  var asTable = false, months = null, wired = false, width = 0;

  function monthSums(year) {
    var out = [];
    for (var i = 0; i < 12; i++) out.push({ income: 0, expenses: 0 });
    [['income', 'income'], ['expenses', 'expenses']].forEach(function (k) {
      var list = state[k[0]];
      for (var i = 0; i < list.length; i++) {
        var d = list[i].date;
        // A record's month is its first seven characters, "yyyy-mm" (read by character codes: this runs
        // over every record at each redraw).
        if (typeof d !== 'string' || d.length < 7 || d.charCodeAt(4) !== 45 || d.slice(0, 4) !== year) continue;
        var a = d.charCodeAt(5) - 48, b = d.charCodeAt(6) - 48, m = a * 10 + b;
        if (a >= 0 && a <= 9 && b >= 0 && b <= 9 && m >= 1 && m <= 12) out[m - 1][k[1]] += cwNum(list[i].amount);
      }
    });
    return out;
  }

  function monthName(i, form) {
    if (state.lang === 'he' && form === 'short') return HE_MONTHS[i];
    try { return new Intl.DateTimeFormat(cwLocale(), { month: form, timeZone: 'UTC' }).format(new Date(Date.UTC(2026, i, 1))); }
    catch (e) { return String(i + 1); }
  }

  function gridLabel(v) { return v >= 1000 ? Math.round(v / 1000) + 'K' : String(Math.round(v)); }

  function r2(n) { return Math.round(n * 100) / 100; }
  // A bar whose top corners are rounded.
  function bar(x, y, w, h, color) {
    var r = Math.min(4, h, w / 2);
    return '<path fill="' + color + '" d="M' + r2(x) + ',' + r2(y + h) + 'V' + r2(y + r) + 'A' + r2(r) + ',' + r2(r) + ' 0 0 1 ' +
      r2(x + r) + ',' + r2(y) + 'H' + r2(x + w - r) + 'A' + r2(r) + ',' + r2(r) + ' 0 0 1 ' + r2(x + w) + ',' + r2(y + r) +
      'V' + r2(y + h) + 'Z"/>';
  }

  function svg(data, boxWidth) {
    var W = Math.max(300, Math.min(760, (boxWidth > 0 ? boxWidth : 640) - 26)), H = W < 500 ? 200 : 230;
    var iw = W - M.left - M.right, ih = H - M.top - M.bottom, col = iw / 12;
    var top = niceMax(Math.max.apply(null, data.map(function (d) { return Math.max(d.income, d.expenses); })));
    var bw = Math.max(3, Math.min(18, (col - 6) / 2 - 1));
    var h = '<svg class="cw-chart" xmlns="http://www.w3.org/2000/svg" direction="ltr" viewBox="0 0 ' + W + ' ' + H + '" width="' + W +
      '" height="' + H + '" role="img" aria-label="' + esc(T('chart_title')) + '">';
    for (var g = 0; g <= 4; g++) {
      var gy = M.top + ih - ih * g / 4;
      h += '<line class="cw-grid" x1="' + M.left + '" x2="' + (W - M.right) + '" y1="' + r2(gy) + '" y2="' + r2(gy) + '"/>' +
        '<text class="cw-axis" x="' + (M.left - 4) + '" y="' + r2(gy + 4) + '" text-anchor="end">' + esc(gridLabel(top * g / 4)) + '</text>';
    }
    // Month names that do not fit their column are written for every other month.
    var names = data.map(function (d, i) { return monthName(i, 'short'); });
    var every = names.some(function (n) { return n.length * 6.4 > col - 2; }) ? 2 : 1;
    data.forEach(function (d, i) {
      var x0 = M.left + col * i, start = x0 + (col - (2 * bw + 2)) / 2;
      [[d.income, INCOME, 0], [d.expenses, EXPENSE, bw + 2]].forEach(function (b) {
        if (!(b[0] > 0)) return;
        var bh = Math.max(1.5, b[0] / top * ih);
        h += bar(start + b[2], M.top + ih - bh, bw, bh, b[1]);
      });
      if (i % every === 0) h += '<text class="cw-axis" x="' + r2(x0 + col / 2) + '" y="' + (H - 8) + '" text-anchor="middle">' + esc(names[i]) + '</text>';
    });
    // Pointing areas last, so they lie over the bars.
    data.forEach(function (d, i) {
      h += '<rect class="cw-hit" data-m="' + i + '" x="' + r2(M.left + col * i) + '" y="' + M.top + '" width="' + r2(col) + '" height="' + ih + '"/>';
    });
    return h + '</svg>';
  }

  function table(data) {
    return '<div class="cw-scroll"><table class="cw-table"><thead><tr><th>' + esc(T('month')) + '</th><th class="cw-num">' + esc(T('income')) +
      '</th><th class="cw-num">' + esc(T('expenses')) + '</th><th class="cw-num">' + esc(T('net')) + '</th></tr></thead><tbody>' +
      data.map(function (d, i) {
        return '<tr><th scope="row">' + esc(monthName(i, 'long')) + '</th><td class="cw-num">' + esc(fmt(d.income)) + '</td><td class="cw-num">' +
          esc(fmt(d.expenses)) + '</td><td class="cw-num">' + esc(fmt(d.income - d.expenses)) + '</td></tr>';
      }).join('') + '</tbody></table></div>';
  }

  // The box's width is read at the first drawing only; a resize observer keeps it after that, so a
  // redraw never makes the browser lay out the whole page in the middle of drawing it.
  function boxWidth(el) {
    if (!wired || !window.ResizeObserver) width = el.clientWidth;
    return width;
  }

  function render() {
    var el = document.getElementById('cw-chart-box');
    if (!el) return;
    var y = cwYear(), data = monthSums(y);
    if (!data.some(function (d) { return d.income || d.expenses; })) { el.innerHTML = ''; months = null; return; }
    months = data;
    el.innerHTML = '<div class="cw-panel cw-chart-panel"><div class="cw-chart-head"><h2>' + esc(T('chart_title')) + '</h2>' +
      '<button type="button" class="cw-btn" data-act="chart-toggle">' + esc(T(asTable ? 'show_chart' : 'show_table')) + '</button></div>' +
      (asTable ? table(data) : '<div class="cw-legend"><span><i style="background:' + INCOME + '"></i>' + esc(T('income')) + '</span>' +
        '<span><i style="background:' + EXPENSE + '"></i>' + esc(T('expenses')) + '</span></div>' +
        '<div class="cw-chart-wrap">' + svg(data, boxWidth(el)) + '<div class="cw-tip" hidden></div></div>') + '</div>';
    wire(el);
  }

  function tip(el, i) {
    var wrap = el.querySelector('.cw-chart-wrap'), box = wrap && wrap.querySelector('.cw-tip');
    if (!box || !months) return;
    wrap.querySelectorAll('.cw-hit').forEach(function (r) { r.classList.toggle('on', +r.getAttribute('data-m') === i); });
    if (i < 0) { box.hidden = true; return; }
    var d = months[i];
    box.innerHTML = '<b>' + esc(monthName(i, 'long')) + '</b><div>' + esc(T('income')) + ': ' + esc(fmt(d.income)) + '</div><div>' +
      esc(T('expenses')) + ': ' + esc(fmt(d.expenses)) + '</div><div>' + esc(T('net')) + ': ' + esc(fmt(d.income - d.expenses)) + '</div>';
    box.hidden = false;
    var hit = wrap.querySelector('.cw-hit[data-m="' + i + '"]'), w = wrap.getBoundingClientRect(), r = hit.getBoundingClientRect();
    var left = r.left - w.left + r.width / 2 - box.offsetWidth / 2;
    box.style.left = Math.max(0, Math.min(wrap.clientWidth - box.offsetWidth, left)) + 'px';
  }

  // The box stays while the page is open; its listeners are set once.
  function wire(el) {
    if (wired) return;
    wired = true;
    if (window.ResizeObserver) new ResizeObserver(function () {
      var w = el.clientWidth;
      if (w && w !== width) { width = w; if (months) render(); }
    }).observe(el);
    var at = function (ev) { var h = ev.target.closest && ev.target.closest('.cw-hit'); return h ? +h.getAttribute('data-m') : -1; };
    el.addEventListener('pointermove', function (ev) { tip(el, at(ev)); });
    el.addEventListener('pointerdown', function (ev) { tip(el, at(ev)); });
    el.addEventListener('pointerleave', function () { tip(el, -1); });
    el.addEventListener('click', function (ev) {
      if (ev.target.closest && ev.target.closest('[data-act="chart-toggle"]')) { asTable = !asTable; render(); }
    });
  }

  return { render: render, monthSums: monthSums, gridLabel: gridLabel };
})();
