// A busy bookkeeping store for the Coinwell benchmarks: income and expenses spread over this year
// (half each), trips if asked, categories in turn, a receipt on some expenses.
const CATS = ['ציוד', 'חומרים', 'רכב ודלק', 'תוכנה ומנויים', 'שכירות', 'אחר'];

function records(n, trips = 0) {
  const income = [], expenses = [], out = [];
  const day = i => `2026-${String(1 + (i % 12)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`;
  for (let i = 0; i < n / 2; i++) {
    income.push({ id: 'in' + i, date: day(i), amount: 100 + (i % 900), source: 'client ' + i });
    expenses.push({ id: 'ex' + i, date: day(i), amount: 10 + (i % 90), category: CATS[i % 6], desc: 'item ' + i, rcpt: i % 50 ? undefined : 'cw-rcpt-ex' + i });
  }
  for (let i = 0; i < trips; i++) out.push({ id: 'tr' + i, date: day(i), dist: 5 + (i % 40) / 2, why: 'site ' + i, unit: i % 3 ? 'km' : 'mi' });
  return { income, expenses, trips: out };
}

module.exports = { records };
