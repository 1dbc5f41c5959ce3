// sk-catalogue: the ordered trade catalogue, gathered from the per-trade data tables
var TRADE_IDS = ['tiling', 'painting', 'drywall', 'flooring', 'paving', 'concrete', 'stone',
  'rope', 'plumbing', 'carpentry', 'waterproof', 'garden', 'aircon', 'glass'];
var TRADES = (function () {
  var out = [];
  for (var i = 0; i < TRADE_IDS.length; i++) {
    try {
      var t = window['SKT_' + TRADE_IDS[i]];
      if (t && typeof t === 'object' && t.id === TRADE_IDS[i]) out.push(t);
    } catch (e) {}
  }
  return out;
})();
function tradeById(id) {
  for (var i = 0; i < TRADES.length; i++) if (TRADES[i].id === id) return TRADES[i];
  return null;
}
function methodById(t, id) {
  var ms = (t && t.methods) || [];
  for (var i = 0; i < ms.length; i++) if (ms[i].id === id) return ms[i];
  return null;
}
