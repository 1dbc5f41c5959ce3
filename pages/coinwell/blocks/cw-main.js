// cw-main: redraw order, tabs and start-up.
var CW_VIEWS = ['dashboard', 'income', 'expenses', 'calc', 'docs', 'guide', 'settings'];
// Later blocks add their own drawing steps here; each runs guarded like the rest.
var CW_RENDER_HOOKS = [];

function renderAll() {
  // Blocks are named at call time, so one that failed to load costs only its own step.
  var part = function (block, fn) { return function () { window[block][fn](); }; };
  var steps = [applyCountry, part('CWSUM', 'summary'), renderDashboard, renderDashRecv, renderRecv, renderIncome, renderExpenses,
    renderSettings, renderDeadlines, part('CWCHART', 'render'), renderNextVat,
    function () { if (state.country !== 'IL' && typeof CW_INTL.calc === 'function') CW_INTL.calc(); },
    function () { if (state.country !== 'IL' && typeof CW_INTL.guide === 'function') CW_INTL.guide(); },
    renderCountryBlock, part('CWSUM', 'safe'), renderTrips, part('CWREPORT', 'renderButton'), part('CWSUM', 'goal'),
    part('CWSUM', 'yoy'), part('CWSUM', 'cats')].concat(CW_RENDER_HOOKS);
  steps.forEach(function (fn) {
    try { fn(); } catch (e) { console.error('render step', fn && fn.name, e); }
  });
}

function cwShowView(v) {
  if (CW_VIEWS.indexOf(v) < 0) v = 'dashboard';
  CW_VIEWS.forEach(function (x) { var e = document.getElementById('v-' + x); if (e) e.hidden = x !== v; });
  document.querySelectorAll('#cw-tabs [data-view]').forEach(function (b) {
    b.classList.toggle('active', b.getAttribute('data-view') === v);
  });
  renderAll();
}

function init() {
  return loadState().catch(function (e) { console.error('loadState', e); }).then(function () {
    try { applyRecurring(); } catch (e) { console.error('applyRecurring', e); }
    var t = cwToday();
    [function () {
      document.querySelectorAll('#cw-tabs [data-view]').forEach(function (b) {
        b.addEventListener('click', function () { cwShowView(b.getAttribute('data-view')); });
      });
      // On a phone the tab bar scrolls sideways, and the browser leaves a half-hidden tab where it is when it
      // takes the focus: the whole tab comes into view.
      document.getElementById('cw-tabs').addEventListener('focusin', function (ev) {
        if (ev.target.scrollIntoView) ev.target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      });
    }, function () { ['in-date', 'ex-date', 'rv-date', 'tr-date', 'dc-date'].forEach(function (id) { cwSetVal(id, t); }); },
    function () { if (typeof CW_INTL.docForm === 'function') CW_INTL.docForm(); },
    cwWireRecords, cwWireExtras, cwWireSettings,
    function () { document.getElementById('ca-go').addEventListener('click', cwCalcIL); },
    function () {
      // Nothing to go back to before the first-run card: Esc leaves it open.
      var first = document.getElementById('cw-first');
      if (state.name) first.hidden = true; else CWOVERLAY.show(first, { nameFrom: 'cw-first-title', focus: false });
    }
    ].forEach(function (fn) { try { fn(); } catch (e) { console.error('start-up', e); } });
    applyCountry();
    applyLangCW();
    renderAll();
    document.documentElement.setAttribute('data-cw-ready', '1');
  });
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init); else init();
