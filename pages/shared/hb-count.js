/* Counted texts: the plural form a number takes in a language (one, two, few, many...), with the number written in */
var HBN = (function () {
  'use strict';
  var rules = {}, formats = {};
  // Arabic keeps Latin digits, as the rest of the suite writes them.
  function locale(l) { return l === 'ar' ? 'ar-u-nu-latn' : l; }
  function category(l, n) {
    try {
      if (!rules[l]) rules[l] = new Intl.PluralRules(locale(l));
      return rules[l].select(n);
    } catch (e) { return n === 1 ? 'one' : 'other'; }
  }
  function number(l, n) {
    try {
      if (!formats[l]) formats[l] = new Intl.NumberFormat(locale(l));
      return formats[l].format(n);
    } catch (e) { return String(n); }
  }
  // forms: { one: '{n} job', other: '{n} jobs', ... } for language l; a missing form falls back to "other".
  function text(forms, n, l) {
    if (!forms || typeof forms !== 'object') return String(n);
    var f = forms[category(l, n)];
    if (typeof f !== 'string') f = forms.other;
    return String(f == null ? n : f).replace(/\{n\}/g, number(l, n));
  }
  return { text: text, category: category, number: number };
})();
