// Small stores shared by the bookkeeping tests.
const { profile } = require('./cw-browser.js');

// Every view has something to draw: receivables late and not, copies of a template, a receipt key, trips.
const busy = lang => ({
  profile: profile({ lang, status: 'murshe', pensionDeposit: 1000, khDeposit: 500 }),
  income: [{ id: 'in1', date: '2026-10-05', amount: 11800, source: 'משה' }, { id: 'in2', date: '2026-03-01', amount: 50000, source: '' }],
  recv: [{ id: 'rv1', who: 'Dan', amount: 500, date: '2026-09-01', due: '2026-10-01' },
    { id: 'rv2', who: '', amount: 700, date: '2026-10-20', due: '2026-10-20' },
    { id: 'rv3', who: 'Noa', amount: 900, date: '2026-10-10', due: '2026-11-09' }],
  expenses: [{ id: 'ex1', date: '2026-10-02', amount: 2360, category: 'ציוד', desc: 'מקדחה' },
    { id: 'ex2', date: '2026-09-15', amount: 100, category: 'תוכנה ומנויים', desc: '', monthly: true },
    { id: 'ex3', date: '2026-08-01', amount: 50, category: 'נעליים', desc: 'x', rcpt: 'cw-rcpt-ex3' }],
  trips: [{ id: 'tr1', date: '2026-10-01', dist: 12.5, why: 'לקוח בחיפה', unit: 'km' }]
});

module.exports = { busy };
