// Screenshots of Coinwell's views for looking over by eye: every country, language, width and colour view asked for.
// Run after the build:
//   node tools/shots/coinwell.js OUT_DIR [--countries IL,RU,US] [--langs en,he,ru,ar] [--widths 1280,390]
//        [--themes dark,light] [--views dashboard,income,expenses,calc,docs,guide,settings,report,first]
// Writes OUT_DIR/<view>-<country>-<lang>-<width>-<theme>.png; the report also as OUT_DIR/print-<country>-<lang>.pdf.
const fs = require('fs');
const path = require('path');
const { openCoinwell, profile } = require('../../tests/pages/coinwell/cw-browser.js');

const arg = (name, def) => { const i = process.argv.indexOf('--' + name); return (i > 0 ? process.argv[i + 1] : def).split(','); };
const OUT = process.argv[2];
if (!OUT || OUT.startsWith('--')) { console.error('usage: node tools/shots/coinwell.js OUT_DIR [options]'); process.exit(2); }
fs.mkdirSync(OUT, { recursive: true });

// A year of work: income and expenses in most months, last year for the comparison, late and open invoices, trips.
function store(country, lang) {
  const income = [], expenses = [];
  const cats = ['ציוד', 'חומרים', 'רכב ודלק', 'תוכנה ומנויים', 'שכירות', 'אחר'];
  for (let m = 1; m <= 10; m++) {
    const mm = String(m).padStart(2, '0');
    income.push({ id: `in${m}`, date: `2026-${mm}-05`, amount: 9000 + m * 850, source: m % 3 ? 'Cohen family — bathroom' : 'שיפוץ מטבח' });
    expenses.push({ id: `ex${m}`, date: `2026-${mm}-12`, amount: 700 + m * 130, category: cats[m % 6], desc: m % 2 ? 'Tiles and grout' : '',
      rcpt: m === 4 ? 'cw-rcpt-ex4' : undefined });
    income.push({ id: `ly${m}`, date: `2025-${mm}-07`, amount: 8000 + m * 400, source: 'Last year job' });
    expenses.push({ id: `le${m}`, date: `2025-${mm}-15`, amount: 900, category: 'חומרים', desc: '' });
  }
  expenses.push({ id: 'exU', date: '2026-09-20', amount: 350, category: 'כלים מיוחדים', desc: 'Laser level' });
  return {
    profile: profile({ lang, country, langSet: true, name: 'Dana Levi', goal: 15000, ruRegime: 'npd', usFiling: 'single' }),
    income, expenses,
    recv: [{ id: 'rv1', who: 'Avi Mizrahi', amount: 4200, date: '2026-09-01', due: '2026-10-01' },
      { id: 'rv2', who: '', amount: 1800, date: '2026-10-15', due: '2026-11-14' }],
    trips: [{ id: 't1', date: '2026-10-02', dist: 42.5, why: 'Supplier in Haifa', unit: country === 'US' ? 'mi' : 'km' },
      { id: 't2', date: '2026-06-30', dist: 12, why: 'Site visit', unit: 'km' }]
  };
}

(async () => {
  const countries = arg('countries', 'IL,RU,US'), langs = arg('langs', 'en,he,ru,ar'), widths = arg('widths', '1280,390').map(Number);
  const themes = arg('themes', 'dark,light'), views = arg('views', 'dashboard,income,expenses,calc,docs,guide,settings,report,first');
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  try {
    for (const theme of themes) for (const c of countries) for (const l of langs) {
      const s = store(c, l);
      await b.load(s, { hbacc: JSON.stringify({ size: 100, light: theme === 'light', easy: false }) });
      for (const w of widths) {
        await b.page.setViewportSize({ width: w, height: 900 });
        for (const v of views) {
          const file = path.join(OUT, `${v}-${c}-${l}-${w}-${theme}.png`);
          if (v === 'first') {
            await b.load(Object.assign({}, s, { profile: profile({ lang: l, country: c, langSet: true, name: '' }) }),
              { hbacc: JSON.stringify({ size: 100, light: theme === 'light', easy: false }) });
            await b.page.setViewportSize({ width: w, height: 900 });
            await b.page.screenshot({ path: file });
            await b.load(s, { hbacc: JSON.stringify({ size: 100, light: theme === 'light', easy: false }) });
            await b.page.setViewportSize({ width: w, height: 900 });
            continue;
          }
          if (v === 'report') {
            await b.tab('docs');
            await b.page.click('#cw-report-panel [data-rep="open"]');
            await b.page.screenshot({ path: file, fullPage: false });
            if (w === widths[0] && theme === themes[0]) {
              await b.page.emulateMedia({ media: 'print' });
              await b.page.pdf({ path: path.join(OUT, `print-${c}-${l}.pdf`), format: 'A4', printBackground: false });
              await b.page.emulateMedia({ media: 'screen' });
            }
            await b.page.click('#cw-year-report [data-rep="back"]');
            continue;
          }
          await b.tab(v);
          if (v === 'calc') {
            if (c === 'IL') { await b.page.fill('#ca-income', '180000'); await b.page.fill('#ca-exp', '30000'); await b.page.click('#ca-go'); }
            else { await b.page.fill('#ci-income', '1500000'); await b.page.fill('#ci-exp', '200000'); }
          }
          if (v === 'guide') await b.page.evaluate(() => document.querySelectorAll('#v-guide details').forEach(x => { x.open = true; }));
          await b.page.screenshot({ path: file, fullPage: true });
        }
      }
    }
  } finally { await b.close(); }
})().catch(e => { console.error(e); process.exit(1); });
