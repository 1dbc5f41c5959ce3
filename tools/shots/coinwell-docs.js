// Screenshots of Coinwell's documents tab and what opens from it: the bank import window with a Hebrew,
// a US and a Russian file, the capital declaration sheets and the late fines, and both sheets printed.
// Run after the build:
//   node tools/shots/coinwell-docs.js OUT_DIR [--langs en,he,ru,ar] [--widths 1280,390] [--themes dark,light]
// Writes OUT_DIR/<shot>-<lang>-<width>-<theme>.png and OUT_DIR/print-<sheet>-<lang>.pdf.
const fs = require('fs');
const path = require('path');
const { openCoinwell, profile } = require('../../tests/pages/coinwell/cw-browser.js');
const { HEBREW, US, RUSSIAN } = require('../../tests/pages/coinwell/bank-files.js');

const arg = (name, def) => { const i = process.argv.indexOf('--' + name); return (i > 0 ? process.argv[i + 1] : def).split(','); };
const OUT = process.argv[2];
if (!OUT || OUT.startsWith('--')) { console.error('usage: node tools/shots/coinwell-docs.js OUT_DIR [options]'); process.exit(2); }
fs.mkdirSync(OUT, { recursive: true });

const docs = [
  { id: 'd1', date: '2026-10-05', type: 'invoice', dir: 'issued', amount: 11800, party: 'Cohen Renovations Ltd', note: 'Bathroom, second floor', bizcust: true, alloc: '' },
  { id: 'd2', date: '2026-09-12', type: 'invoice', dir: 'issued', amount: 23600, party: 'מרכז הבנייה', note: '', bizcust: true, alloc: '123456789' },
  { id: 'd3', date: '2026-08-01', type: 'cert', dir: 'received', amount: 350, party: '', note: 'Withholding certificate' }
];
const capdecl = { date: '2025-12-31', prevDate: '2022-12-31', prevNet: '600,000', inc: '200000', other: '', living: '150000',
  rows: [{ id: 'a', cat: 're', own: 'me', desc: 'Flat in Haifa', val: 1200000, doc: 'Purchase contract' },
    { id: 'b', cat: 'car', own: 'sp', desc: '2019 Mazda 3', val: 95000 }, { id: 'c', cat: 'biz_fixed', own: 'me', desc: 'Tile cutter, drills', val: 18000 },
    { id: 'd', cat: 'mortgage', own: 'me', desc: '', val: 500000, doc: 'Bank letter' }] };

(async () => {
  const langs = arg('langs', 'en,he,ru,ar'), widths = arg('widths', '1280,390').map(Number), themes = arg('themes', 'dark,light');
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const { page } = b;
  const acc = theme => ({ hbacc: JSON.stringify({ size: 100, light: theme === 'light', easy: false }) });
  const shot = (name, full) => page.screenshot({ path: path.join(OUT, name + '.png'), fullPage: !!full });
  async function bank(country, lang, theme, buffer) {
    await b.load({ profile: profile({ lang, country, ruRegime: 'usn6' }), income: [{ id: 'i1', date: '2026-03-01', amount: 5000, source: 'x' }] }, acc(theme));
    await b.tab('income');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cw-bank-pick')]);
    await chooser.setFiles({ name: 'bank.csv', mimeType: 'text/csv', buffer });
    await page.waitForSelector('#cw-bank-win:not([hidden]) .cw-bank-box');
    await page.click('#cw-bank-win .cw-bank-cols summary');
  }
  try {
    for (const theme of themes) for (const l of langs) for (const w of widths) {
      const tag = `${l}-${w}-${theme}`;
      await page.setViewportSize({ width: w, height: w > 600 ? 900 : 844 });
      for (const [country, file] of [['IL', HEBREW], ['US', US], ['RU', RUSSIAN]]) {
        await bank(country, l, theme, file);
        await shot(`bank-${country}-${tag}`);
      }
      await b.load({ profile: profile({ lang: l, country: 'US' }), docs }, acc(theme));
      await b.tab('docs');
      await shot(`docs-US-${tag}`, true);
      await b.load({ profile: profile({ lang: l }), docs, capdecl, income: [{ id: 'i', date: '2024-05-01', amount: 90000, source: '' }] }, acc(theme));
      await b.tab('docs');
      await page.check('#dc-biz');
      await page.fill('#dc-amount', '6000');
      await shot(`docs-IL-${tag}`, true);
      await b.tab('income');
      await page.fill('#in-amount', '8000');
      await shot(`hint-IL-${tag}`);
      await b.tab('docs');
      for (const t of ['guide', 'sheet', 'gap']) {
        await page.click('[data-cd-open="guide"]');
        await page.click(`#cw-aid-overlay [data-cd-tab="${t}"]`);
        await shot(`cd-${t}-${tag}`);
        if (t === 'sheet' && w === widths[0] && theme === themes[0]) await page.pdf({ path: path.join(OUT, `print-sheet-${l}.pdf`), format: 'A4' });
        if (t === 'gap' && w === widths[0] && theme === themes[0]) await page.pdf({ path: path.join(OUT, `print-gap-${l}.pdf`), format: 'A4' });
        await page.click('#cw-aid-overlay [data-sheet="back"]');
      }
      await page.click('[data-lf-open]');
      await page.fill('#cw-aid-overlay [data-lf="amount"]', '10000');
      await page.fill('#cw-aid-overlay [data-lf="days"]', '30');
      await page.evaluate(() => document.getElementById('lf-out').scrollIntoView({ block: 'center' }));
      await shot(`fines-${tag}`);
      if (w === widths[0] && theme === themes[0]) await page.pdf({ path: path.join(OUT, `print-fines-${l}.pdf`), format: 'A4' });
      await page.click('#cw-aid-overlay [data-sheet="back"]');
    }
  } finally { await b.close(); }
})().catch(e => { console.error(e); process.exit(1); });
