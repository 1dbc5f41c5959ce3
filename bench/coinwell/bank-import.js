// Benchmark: a 20,000-line bank file against 10,000 stored records, from the file chosen to the import
// window drawn, and the window's redraw after one choice and after one column change.
// Run: node bench/coinwell/bank-import.js   (after the build; goal: the window under 1 s)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { openCoinwell, profile } = require('../../tests/pages/coinwell/cw-browser.js');
const { records } = require('./records.js');

const RUNS = 5;
const median = a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const frame = page => page.evaluate(() => new Promise(r => requestAnimationFrame(() => setTimeout(r, 0))));

// Hebrew headers, separate debit and credit columns, quoted thousands, every tenth line already recorded.
function bankFile(n, store) {
  const lines = ['תאריך,תיאור הפעולה,אסמכתא,חובה,זכות,יתרה'];
  for (let i = 0; i < n; i++) {
    const known = i % 10 === 0 ? store.income[(i / 10) % store.income.length] : null;
    const [y, m, d] = (known ? known.date : `2026-${String(1 + (i % 12)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`).split('-');
    const amt = known ? known.amount : 50 + (i % 4000) + 0.25;
    const money = `"${amt.toLocaleString('en-US', { minimumFractionDigits: 2 })}"`;
    lines.push(`${d}/${m}/${y},תנועה ${i},${100000 + i},${i % 3 && !known ? money : ''},${i % 3 && !known ? '' : money},"12,345.00"`);
  }
  return lines.join('\r\n');
}

(async () => {
  const store = records(10000);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cw-bank-bench-'));
  const file = path.join(dir, 'osh.csv');
  fs.writeFileSync(file, bankFile(20000, store));
  const b = await openCoinwell({ tz: 'UTC' });
  const { page } = b;
  try {
    await b.load(Object.assign({ profile: profile({ lang: 'he' }) }, store));
    await b.tab('income');
    const open = [], choice = [], column = [];
    for (let i = 0; i <= RUNS; i++) {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cw-bank-pick')]);
      const t0 = Date.now();
      await chooser.setFiles(file);
      await page.waitForSelector('#cw-bank-win:not([hidden]) .cw-bank-line');
      await frame(page);
      const t1 = Date.now();
      await page.selectOption('#cw-bank-win [data-bank-act="1"]', 'ex:ציוד');
      await frame(page);
      if (!await page.isVisible('#cw-bank-win [data-bank-col="desc"]')) await page.click('#cw-bank-win .cw-bank-cols summary');
      const t2 = Date.now();
      await page.selectOption('#cw-bank-win [data-bank-col="desc"]', '2');
      await frame(page);
      const t3 = Date.now();
      if (i) { open.push(t1 - t0); choice.push(t2 - t1); column.push(t3 - t2); } // the first run warms up
      const dups = await page.evaluate(() => document.querySelectorAll('#cw-bank-win .cw-bank-dup').length);
      if (!dups) throw new Error('no line marked as already added');
      await page.click('#cw-bank-win [data-bank="cancel"]');
    }
    console.log(`20,000 lines against 10,000 records: window drawn ${median(open)} ms (goal < 1000), ` +
      `after one choice ${median(choice)} ms, after a column change ${median(column)} ms`);
  } finally {
    await b.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
})();
