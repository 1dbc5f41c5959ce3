// tl-decimal: arithmetic on numbers as the user typed them — no binary noise in sums, products and rounding.
(function () {
  // Typed measures and prices carry a few decimals; float noise starts far beyond twelve significant digits.
  function clean(x) { return typeof x === 'number' && isFinite(x) ? parseFloat(x.toPrecision(12)) : x; }
  // Shifts by powers of ten through the decimal text, so 1.005 is one thousand and five thousandths, not a hair less.
  function shift(x, places) {
    var s = String(clean(x));
    if (s.indexOf('e') >= 0) return x * Math.pow(10, places);
    return Number(s + 'e' + places);
  }
  TL.dec = {
    clean: clean,
    // A field's number; empty, not a number or below 0 counts as 0.
    field: function (v) {
      var n = typeof v === 'number' ? v : parseFloat(TL.str(v).trim());
      return isFinite(n) && n > 0 ? n : 0;
    },
    // Round up to a step: 1, 0.5 or 0.1 (0.1 × 3 is 0.3, not 0.4).
    ceilTo: function (x, step) {
      if (!isFinite(x)) return x;
      return clean(Math.ceil(clean(x / step)) * step);
    },
    // Half away from zero at the given decimals: 1.005 gives 1.01.
    round: function (x, places) {
      if (!isFinite(x)) return x;
      var r = Math.round(Math.abs(shift(x, places)));
      return clean((x < 0 ? -1 : 1) * shift(r, -places));
    },
    add: function (a, b) { return clean(a + b); },
    mul: function (a, b) { return clean(a * b); }
  };
})();
