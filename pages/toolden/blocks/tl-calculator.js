// tl-calculator: the pocket calculator at the side of the screen — its keys, display and its own expression reader.
(function () {
  var el = TL.el;
  TL.addTexts(window.TLX_CALC);
  var OPS = '+-*/';
  var calc = { expr: '', fresh: false, error: false };

  // Reads digits, points and the four operators with the usual precedence; no eval. Gives a number or NaN.
  TL.calcEval = function (expr) {
    if (!/^[0-9+\-*/.]*$/.test(expr) || !expr) return NaN;
    var toks = expr.match(/\d+\.?\d*|\.\d+|[+\-*/]/g) || [];
    if (toks.join('') !== expr) return NaN;
    var i = 0, sign = 1;
    if (toks[0] === '-') { sign = -1; i = 1; }
    function number() { var n = toks[i++]; return n !== undefined && OPS.indexOf(n) < 0 ? parseFloat(n) : NaN; }
    var terms = [], term = sign * number();
    while (i < toks.length) {
      var op = toks[i++], n = number();
      if (op === '*') term *= n; else if (op === '/') term /= n;
      else { terms.push(term); term = op === '-' ? -n : n; }
    }
    terms.push(term);
    return terms.reduce(function (a, b) { return a + b; }, 0);
  };
  // Six decimals at most, and never an exponent: the result must read back in as an expression.
  var PLAIN = new Intl.NumberFormat('en-US', { useGrouping: false, maximumFractionDigits: 6 });
  TL.calcFormat = function (x) {
    var r = Math.abs(x) < 1e15 ? Math.round(x * 1e6) / 1e6 : x;
    var s = PLAIN.format(r);
    return s === '-0' ? '0' : s;
  };
  function lastNumber() { var m = /[0-9.]*$/.exec(calc.expr); return m ? m[0] : ''; }
  function trailingOp() { var c = calc.expr.slice(-1); return c && OPS.indexOf(c) >= 0; }
  function fail() { calc.expr = ''; calc.fresh = false; calc.error = true; }
  function result(x) {
    if (!isFinite(x)) { fail(); return; }
    calc.expr = TL.calcFormat(x); calc.fresh = true; calc.error = false;
  }
  window.calcKey = function (k) {
    var was = calc.error;
    calc.error = false;
    if (k === 'C') { calc.expr = ''; calc.fresh = false; }
    else if (k === '⌫') { calc.expr = calc.expr.slice(0, -1); calc.fresh = false; }
    else if (/^[0-9]$/.test(k)) { if (calc.fresh) calc.expr = ''; calc.fresh = false; calc.expr += k; }
    else if (k === '.') {
      if (calc.fresh) calc.expr = '';
      calc.fresh = false;
      var n = lastNumber();
      if (n.indexOf('.') < 0) calc.expr += n ? '.' : '0.';
    } else if (OPS.indexOf(k) >= 0 && k.length === 1) {
      calc.fresh = false;
      if (!calc.expr) { if (k === '-') calc.expr = '-'; }
      else if (trailingOp()) { if (calc.expr.length > 1) calc.expr = calc.expr.slice(0, -1) + k; }
      else calc.expr += k;
    } else if (k === '%') {
      if (calc.expr) result(TL.calcEval(trailingOp() ? calc.expr.slice(0, -1) : calc.expr) / 100);
    } else if (k === '=') {
      if (trailingOp()) calc.expr = calc.expr.slice(0, -1);
      if (calc.expr) result(TL.calcEval(calc.expr));
    } else calc.error = was;
    show();
  };
  TL.calcDisplay = function () {
    if (calc.error) return t('ca_error');
    return calc.expr ? calc.expr.replace(/\*/g, '×').replace(/\//g, '÷') : '0';
  };

  // ---- the panel ----
  var KEYS = ['C', '⌫', '%', '/', '7', '8', '9', '*', '4', '5', '6', '-', '1', '2', '3', '+', '0', '.', '='];
  var LABEL = { '/': '÷', '*': '×', '-': '−' };
  var tab = null, panel = null, screen = null;
  function show() { if (screen) screen.textContent = TL.calcDisplay(); }
  function build() {
    tab = el('button', { type: 'button', id: 'calcTab', cls: 'calctab pro-only', title: t('ca_title'), 'data-tt': 'ca_title', 'aria-label': t('ca_title'), 'data-ta': 'ca_title', 'aria-expanded': 'false', text: '🧮',
      onclick: function () { toggleCalc(); } });
    screen = el('div', { cls: 'calcscreen', id: 'calcScreen', role: 'status', 'data-noi18n': true, dir: 'ltr' });
    var keys = el('div', { cls: 'calckeys', dir: 'ltr' });
    KEYS.forEach(function (k) {
      keys.appendChild(el('button', { type: 'button', cls: 'calckey' + (OPS.indexOf(k) >= 0 || k === '=' ? ' op' : '') + (k === '=' ? ' eq' : '') + (k === 'C' ? ' clr' : ''),
        'data-key': k, 'data-noi18n': true, text: LABEL[k] || k, onclick: function () { calcKey(k); } }));
    });
    panel = el('div', { id: 'calcPanel', cls: 'calcpanel pro-only', role: 'dialog', 'aria-label': t('ca_title'), hidden: true }, [screen, keys,
      el('button', { type: 'button', cls: 'btn mini calcest', id: 'calcEst', text: '🧱 ' + t('ca_to_est'), onclick: function () { toggleCalc(false); openEst(); } })]);
    // Inside the app screen, so it goes with the app when the profile screen shows.
    var host = document.getElementById('app') || document.body;
    host.appendChild(tab);
    host.appendChild(panel);
    show();
  }
  window.toggleCalc = function (on) {
    if (!panel) build();
    var open = on === undefined ? panel.hidden : !!on;
    panel.hidden = !open;
    tab.setAttribute('aria-expanded', open ? 'true' : 'false');
    tab.classList.toggle('on', open);
    if (open) TL.translateNow(panel);
    return open;
  };
  function isOpen() { return panel && !panel.hidden; }
  document.addEventListener('pointerdown', function (e) {
    if (isOpen() && !panel.contains(e.target) && !tab.contains(e.target)) toggleCalc(false);
  }, true);
  // Keys work while it is open and no field or dialog takes them; Esc closes it once no dialog is left above it.
  var KEYMAP = { Enter: '=', '=': '=', Backspace: '⌫', Delete: 'C', x: '*', X: '*' };
  document.addEventListener('keydown', function (e) {
    if (!isOpen() || e.ctrlKey || e.metaKey || e.altKey) return;
    if (document.querySelector('#modals .modal')) return;
    if (e.key === 'Escape') { e.preventDefault(); e.stopImmediatePropagation(); toggleCalc(false); return; }
    var a = document.activeElement;
    if (a && /^(INPUT|TEXTAREA|SELECT)$/.test(a.tagName)) return;
    var k = KEYMAP[e.key] || e.key;
    if (/^[0-9]$/.test(k) || OPS.indexOf(k) >= 0 && k.length === 1 || k === '.' || k === '%' || k === '=' || k === '⌫' || k === 'C') {
      e.preventDefault(); e.stopImmediatePropagation(); calcKey(k);
    }
  }, true);
  TL.hook('enterApp', function () { if (!panel) build(); });
  TL.hook('languageChanged', function () { if (panel) { tab.title = t('ca_title'); panel.setAttribute('aria-label', t('ca_title')); show(); } });
})();
