// cw-tax: Israeli 2026 tax rules as pure functions (no page access at load time).
var TAX_BRACKETS_ANNUAL = [
  { upTo: 84120, rate: 0.10 }, { upTo: 120720, rate: 0.14 }, { upTo: 228000, rate: 0.20 },
  { upTo: 301200, rate: 0.31 }, { upTo: 560280, rate: 0.35 }, { upTo: Infinity, rate: 0.47 }
];
var SURTAX_THRESHOLD_ANNUAL = 721560;
var SURTAX_RATE = 0.03;
var CREDIT_POINT_ANNUAL = 2904;
var BL_MONTHLY_LOW_CAP = 7703;
var BL_MONTHLY_CEILING = 51910;
var BL_LOW_RATE = 0.077;
var BL_HIGH_RATE = 0.18;
var VAT_RATE = 0.18;
var OSEK_PATUR_THRESHOLD = 122833;
var AVG_WAGE_MONTHLY = 13769;
var AVG_WAGE_HALF_MONTHLY = 6884.5;
var PENSION_TIER1_RATE = 0.0445;
var PENSION_TIER2_RATE = 0.1255;
var KEREN_HISHTALMUT_INCOME_CEILING = 293397;
var KEREN_HISHTALMUT_DEDUCT_RATE = 0.045;
var PENSION_TAX_BENEFIT_INCOME_CEILING = 232800;
var PENSION_TAX_BENEFIT_RATE = 0.165;
var PENSION_TAX_BENEFIT_MAX = 38412;

var DEADLINES = {
  monthly: [
    { label: 'אוגוסט 2026', due: '2026-09-24', ok: true },
    { label: 'ספטמבר 2026', due: '2026-10-19', ok: true },
    { label: 'אוקטובר 2026', due: '2026-11-16', ok: true },
    { label: 'נובמבר 2026', due: '2026-12-15', ok: true },
    { label: 'דצמבר 2026', due: '2027-01-15', ok: false }
  ],
  bimonthly: [
    { label: 'יולי–אוגוסט 2026', due: '2026-09-24', ok: true },
    { label: 'ספטמבר–אוקטובר 2026', due: '2026-11-16', ok: true },
    { label: 'נובמבר–דצמבר 2026', due: '2027-01-15', ok: false }
  ]
};

function taxNum(v) { var n = typeof v === 'number' ? v : parseFloat(v); return isFinite(n) ? n : 0; }
// Half up; the small nudge keeps x.5 that binary floats store as x.4999… from rounding down.
function taxRound(v) { return Math.floor(v + 0.5 + 1e-9); }

function calcIncomeTax(taxable, points) {
  taxable = taxNum(taxable);
  var credit = taxNum(points) * CREDIT_POINT_ANNUAL;
  if (taxable <= 0) return { owed: 0, gross: 0, credit: credit };
  var tax = 0, prev = 0;
  for (var i = 0; i < TAX_BRACKETS_ANNUAL.length; i++) {
    var b = TAX_BRACKETS_ANNUAL[i];
    if (taxable <= prev) break;
    tax += (Math.min(taxable, b.upTo) - prev) * b.rate;
    prev = b.upTo;
  }
  if (taxable > SURTAX_THRESHOLD_ANNUAL) tax += (taxable - SURTAX_THRESHOLD_ANNUAL) * SURTAX_RATE;
  return { owed: Math.max(0, taxRound(tax - credit)), gross: taxRound(tax), credit: taxRound(credit) };
}

function calcBituachLeumi(income) {
  income = taxNum(income);
  if (income <= 0) return 0;
  var m = income / 12;
  var low = Math.min(m, BL_MONTHLY_LOW_CAP);
  var high = Math.max(0, Math.min(m, BL_MONTHLY_CEILING) - BL_MONTHLY_LOW_CAP);
  return taxRound((low * BL_LOW_RATE + high * BL_HIGH_RATE) * 12);
}

function calcVAT(income, expenses, status) {
  if (status === 'patur') return { owed: 0, output: 0, input: 0 };
  var out = taxNum(income) * VAT_RATE / (1 + VAT_RATE), inp = taxNum(expenses) * VAT_RATE / (1 + VAT_RATE);
  return { owed: taxRound(Math.max(0, out - inp)), output: taxRound(out), input: taxRound(inp) };
}

function calcMandatoryPension(net) {
  var m = Math.max(taxNum(net), 0) / 12;
  var t1 = Math.min(m, AVG_WAGE_HALF_MONTHLY) * PENSION_TIER1_RATE;
  var t2 = Math.max(0, Math.min(m, AVG_WAGE_MONTHLY) - AVG_WAGE_HALF_MONTHLY) * PENSION_TIER2_RATE;
  return taxRound((t1 + t2) * 12);
}

function calcPensionTaxDeduction(deposit, net) {
  var capped = Math.min(Math.max(taxNum(net), 0), PENSION_TAX_BENEFIT_INCOME_CEILING);
  var most = Math.min(PENSION_TAX_BENEFIT_MAX, capped * PENSION_TAX_BENEFIT_RATE);
  return taxRound(Math.min(Math.max(taxNum(deposit), 0), most));
}

function calcKerenHishtalmutDeduction(deposit, net) {
  var capped = Math.min(Math.max(taxNum(net), 0), KEREN_HISHTALMUT_INCOME_CEILING);
  return taxRound(Math.min(Math.max(taxNum(deposit), 0), capped * KEREN_HISHTALMUT_DEDUCT_RATE));
}

// The income-tax side of the estimate for a yearly net profit.
function ilIncomeSide(net, points, pension, kh) {
  var n = Math.max(taxNum(net), 0);
  var bl = calcBituachLeumi(n);
  var blDed = taxRound(bl * 0.52);
  var pDed = calcPensionTaxDeduction(pension, n);
  var kDed = calcKerenHishtalmutDeduction(kh, n);
  var taxable = Math.max(0, n - blDed - pDed - kDed);
  return { net: n, bl: bl, blDed: blDed, pensionDed: pDed, khDed: kDed, deductions: blDed + pDed + kDed,
    taxable: taxable, tax: calcIncomeTax(taxable, points) };
}

// The Israeli year estimate; prof holds status, points, pensionDeposit, khDeposit.
function ilEstimate(income, expenses, prof) {
  prof = prof || {};
  var inc = taxNum(income), exp = taxNum(expenses);
  var r = ilIncomeSide(inc - exp, prof.points, prof.pensionDeposit, prof.khDeposit);
  r.income = inc; r.expenses = exp; r.profit = inc - exp;
  r.vat = calcVAT(inc, exp, prof.status);
  r.total = r.vat.owed + r.tax.owed + r.bl;
  return r;
}

function taxFreeNet(points, pension, kh) {
  var s = typeof state !== 'undefined' ? state : {};
  if (points === undefined) points = s.points;
  if (pension === undefined) pension = s.pensionDeposit;
  if (kh === undefined) kh = s.khDeposit;
  var owed = function (n) { return ilIncomeSide(n, points, pension, kh).tax.owed; };
  var lo = 0, hi = 600000;
  if (owed(hi) === 0) return hi;
  for (var i = 0; i < 40; i++) {
    var mid = (lo + hi) / 2;
    if (owed(mid) === 0) lo = mid; else hi = mid;
  }
  return Math.floor(lo);
}

function daysUntil(date, today) {
  var a = Date.parse(String(today) + 'T00:00:00Z'), b = Date.parse(String(date) + 'T00:00:00Z');
  return Math.round((b - a) / 86400000);
}

function nextDeadline(freq, today) {
  var rows = DEADLINES[freq === 'bimonthly' ? 'bimonthly' : 'monthly'];
  for (var i = 0; i < rows.length; i++) if (rows[i].due >= today) return rows[i];
  return null;
}

// The report period a due date closes: last month before it, or the two months before it.
function vatPeriod(due, freq) {
  var y = +due.slice(0, 4), m = +due.slice(5, 7);
  var end = new Date(Date.UTC(y, m - 1, 0));
  var start = new Date(Date.UTC(end.getUTCFullYear(), end.getUTCMonth() - (freq === 'bimonthly' ? 1 : 0), 1));
  return { start: start.toISOString().slice(0, 10), end: end.toISOString().slice(0, 10) };
}
