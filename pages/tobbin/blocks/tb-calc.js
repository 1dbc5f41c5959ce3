// tb-calc: the calculator tool's own small grammar (sums, products, signs, parentheses); nothing is run as code
var TBCalc = (function () {
  var MAX = 500;
  function err(m) { return new Error(m); }
  function calc(expression) {
    if (typeof expression !== 'string' && typeof expression !== 'number') throw err('Bad expression');
    var s = String(expression).replace(/[,₪\s]/g, '');
    if (!/^[0-9+\-*\/().%]*$/.test(s)) throw err('Only numbers and + - * / ( )');
    s = s.replace(/%/g, '/100');
    if (!s || s.length > MAX) throw err('Bad expression');
    var i = 0, depth = 0;
    function sum() {
      var v = product();
      while (s[i] === '+' || s[i] === '-') { var op = s[i++]; var r = product(); v = op === '+' ? v + r : v - r; }
      return v;
    }
    function product() {
      var v = factor();
      while (s[i] === '*' || s[i] === '/') { var op = s[i++]; var r = factor(); v = op === '*' ? v * r : v / r; }
      return v;
    }
    function factor() {
      if (++depth > 200) throw err('Bad expression');
      try {
        var c = s[i];
        if (c === '-') { i++; return -factor(); }
        if (c === '+') { i++; return factor(); }
        if (c === '(') {
          i++;
          var v = sum();
          if (s[i] !== ')') throw err('Missing )');
          i++;
          return v;
        }
        var m = /^[0-9.]+/.exec(s.slice(i));
        if (!m || !/[0-9]/.test(m[0])) throw err('Bad expression');
        i += m[0].length;
        return parseFloat(m[0]);
      } finally { depth--; }
    }
    var v = sum();
    if (i < s.length) throw err('Bad expression');
    if (!isFinite(v)) throw err('Not a number');
    var r = Math.round(v * 100) / 100;
    return r === 0 ? 0 : r;
  }
  return { calc: calc };
})();
