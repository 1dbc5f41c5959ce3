// Page shell: only the tab row on top, no verse banner or easy-view button, easy-view settings applied.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser.js');

test('page shell', async () => {
  const b = await openCoinwell();
  const { page } = b;
  try {
    await b.load({ profile: profile() }, { hbacc: JSON.stringify({ size: 200, light: true, easy: false }) });
    const r = await page.evaluate(() => ({
      light: document.documentElement.classList.contains('hb-light'),
      zoom: document.body.style.zoom,
      app: HBAPP.name, en: [HBAPP.he(), HBAPP.ru(), HBAPP.ar()],
      banner: !!document.querySelector('.hb-verse'),
      aa: [...document.querySelectorAll('button')].filter(x => x.offsetParent && /^Aa$/.test(x.textContent.trim())).length,
      tabs: [...document.querySelectorAll('#cw-tabs button')].map(x => x.textContent)
    }));
    assert.deepStrictEqual(r, { light: true, zoom: '1.4', app: 'coinwell', en: [false, false, false], banner: false, aa: 0,
      tabs: ['Dashboard', 'Income', 'Expenses', 'Yearly calculator', 'Documents & deadlines', 'Guide', 'Settings'] });
    await b.tab('guide');
    await page.click('#cw-guide summary');
    assert.ok((await b.text('#cw-guide details[open]')).includes('7 years from the end of the year they were received.'));
    await b.tab('docs');
    const rows = await b.text('#cw-deadlines .cw-dl-rows');
    assert.ok(rows.startsWith('August 2026 24.09.2026 past September 2026 19.10.2026 past October 2026 16.11.2026 in 27 days'), rows);
    assert.ok(rows.endsWith('December 2026 (estimated) 15.01.2027 in 87 days'), rows);
    assert.deepStrictEqual(b.errors, []);
  } finally { await b.close(); }
});
