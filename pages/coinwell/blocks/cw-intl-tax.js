// cw-intl-tax: the 2026 rules for Russia and the United States and their payment dates, as pure functions.
var US26 = {
  brackets: {
    single: [[12400, 0.10], [50400, 0.12], [105700, 0.22], [201775, 0.24], [256225, 0.32], [640600, 0.35], [Infinity, 0.37]],
    mfj: [[24800, 0.10], [100800, 0.12], [211400, 0.22], [403550, 0.24], [512450, 0.32], [768700, 0.35], [Infinity, 0.37]]
  },
  standardDeduction: { single: 16100, mfj: 32200 },
  addlMedicareFrom: { single: 200000, mfj: 250000 },
  ssWageBase: 184500,
  seFactor: 0.9235,
  ssRate: 0.124,
  medicareRate: 0.029,
  addlMedicareRate: 0.009
};

var RU26 = {
  npdLimit: 2400000,
  npdDeduction: 10000,
  ipFixed: 57390,
  ipExtraFrom: 300000,
  ipExtraRate: 0.01,
  ipExtraMax: 321818,
  usnRate: 0.06,
  usnVatFrom: 20000000
};

function intlNum(v) { var n = typeof v === 'number' ? v : parseFloat(v); return isFinite(n) ? n : 0; }

// Self-employment and federal income tax of a sole proprietor, unrounded.
function usCalc(profit, filing) {
  var f = filing === 'mfj' ? 'mfj' : 'single';
  var net = Math.max(0, intlNum(profit));
  var se = net * US26.seFactor;
  var ss = Math.min(se, US26.ssWageBase) * US26.ssRate;
  var medicare = se * US26.medicareRate;
  var addl = Math.max(0, se - US26.addlMedicareFrom[f]) * US26.addlMedicareRate;
  var seTax = ss + medicare + addl;
  // Additional Medicare is not part of the deductible half.
  var half = (ss + medicare) / 2;
  var taxable = Math.max(0, net - half - US26.standardDeduction[f]);
  var federal = 0, prev = 0;
  US26.brackets[f].forEach(function (b) {
    if (taxable > prev) federal += (Math.min(taxable, b[0]) - prev) * b[1];
    prev = b[0];
  });
  return { filing: f, net: net, seEarnings: se, socialSecurity: ss, medicare: medicare, addlMedicare: addl, seTax: seTax,
    seHalf: half, standardDeduction: US26.standardDeduction[f], taxable: taxable, federal: federal, total: seTax + federal };
}

// NPD or USN 6% on the year's income; expenses never lower either, unrounded.
function ruCalc(income, expenses, regime, client) {
  var inc = Math.max(0, intlNum(income));
  if (regime === 'usn6') {
    var extra = Math.min(RU26.ipExtraMax, Math.max(0, inc - RU26.ipExtraFrom) * RU26.ipExtraRate);
    var contributions = RU26.ipFixed + extra, gross = inc * RU26.usnRate;
    var tax = Math.max(0, gross - contributions);
    return { regime: 'usn6', income: inc, rate: RU26.usnRate, gross: gross, deduction: 0, extra: extra,
      contributions: contributions, tax: tax, total: tax + contributions, overLimit: false, vat: inc > RU26.usnVatFrom };
  }
  var org = client === 'org';
  var rate = org ? 0.06 : 0.04, g = inc * rate, ded = Math.min(RU26.npdDeduction, inc * (org ? 0.02 : 0.01));
  return { regime: 'npd', income: inc, rate: rate, gross: g, deduction: ded, extra: 0, contributions: 0, tax: g - ded,
    total: g - ded, overLimit: inc > RU26.npdLimit, vat: false };
}

// Each row's label is a four-language text of the page's tables (the NPD month named in each language).
var INTL_DATES = {
  US: [['2026-04-15', 'dl_us_q1'], ['2026-06-15', 'dl_us_q2'], ['2026-09-15', 'dl_us_q3'], ['2027-01-15', 'dl_us_q4'],
    ['2027-04-15', 'dl_us_return']],
  usn6: [['2026-04-28', 'dl_usn_q1'], ['2026-07-28', 'dl_usn_h1'], ['2026-10-28', 'dl_usn_9m'], ['2026-12-28', 'dl_ip_fixed', '₽57,390'],
    ['2027-04-28', 'dl_usn_year'], ['2027-07-01', 'dl_ip_1pct', '₽300,000']]
};
var INTL_LOCALES = { en: 'en-US', ru: 'ru-RU', he: 'he-IL', ar: 'ar-u-nu-latn' };

function intlLabel(key, value, texts) {
  var t = texts && texts[key], out = {};
  Object.keys(INTL_LOCALES).forEach(function (l) {
    var s = t && typeof t[l] === 'string' ? t[l] : key;
    var v = typeof value === 'function' ? value(l) : value;
    if (v != null && l === 'ru') v = String(v).replace(/(\d),(?=\d{3})/g, '$1\u00A0');
    out[l] = v == null ? s : s.replace('{#}', v);
  });
  return out;
}

// Payment dates of a country (and Russian regime), or [] for Israel. NPD: the 28th of this UTC month
// and the next three, each for the month before it.
function intlDeadlines(country, regime, today, texts) {
  var s = typeof state !== 'undefined' ? state : {};
  if (country === undefined) country = s.country;
  if (regime === undefined) regime = s.ruRegime;
  today = today || new Date().toISOString().slice(0, 10);
  if (texts === undefined) texts = typeof CW_TEXTS !== 'undefined' ? CW_TEXTS : {};
  var rows = country === 'US' ? INTL_DATES.US : country === 'RU' && regime === 'usn6' ? INTL_DATES.usn6 : null;
  if (rows) return rows.map(function (r) { return { due: r[0], label: intlLabel(r[1], r[2], texts) }; });
  if (country !== 'RU') return [];
  var y = +today.slice(0, 4), m = +today.slice(5, 7) - 1, out = [];
  for (var i = 0; i < 4; i++) {
    var due = new Date(Date.UTC(y, m + i, 28)), before = new Date(Date.UTC(y, m + i - 1, 1));
    out.push({ due: due.toISOString().slice(0, 10), label: intlLabel('dl_npd', function (l) {
      try { return new Intl.DateTimeFormat(INTL_LOCALES[l], { month: 'long', year: 'numeric', timeZone: 'UTC' }).format(before); }
      catch (e) { return before.toISOString().slice(0, 7); }
    }, texts) });
  }
  return out;
}

function nextIntlDeadline(country, regime, today, texts) {
  today = today || new Date().toISOString().slice(0, 10);
  var rows = intlDeadlines(country, regime, today, texts);
  for (var i = 0; i < rows.length; i++) if (rows[i].due >= today) return rows[i];
  return null;
}
