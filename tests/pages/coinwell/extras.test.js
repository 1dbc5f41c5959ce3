// Fixed monthly expenses, receipt photos and the driving log.
const test = require('node:test');
const assert = require('node:assert');
const { openCoinwell, profile } = require('./cw-browser.js');

const tpl = (id, date, extra = {}) => Object.assign({ id, date, amount: 99, category: 'שכירות', desc: 'office', monthly: true }, extra);
const copies = list => list.filter(e => e.fromId).map(e => e.date).sort();

test('fixed monthly expenses across a month boundary', async t => {
  await t.test('a template of the 31st: February clamps, April not yet; a second start adds nothing', async () => {
    const b = await openCoinwell({ now: '2026-04-15T12:00:00Z' });
    try {
      await b.load({ profile: profile(), expenses: [tpl('exT', '2026-01-31')] });
      let ex = await b.stored('expenses');
      assert.deepStrictEqual(copies(ex), ['2026-02-28', '2026-03-31']);
      const c = ex.find(e => e.date === '2026-02-28');
      assert.deepStrictEqual([c.fromId, c.recKey, c.amount, c.category, c.desc, c.monthly, c.rcpt], ['exT', 'exT:2026-02', 99, 'שכירות', 'office', undefined, undefined]);
      assert.deepStrictEqual(ex.map(e => e.date), ['2026-03-31', '2026-02-28', '2026-01-31']);
      await b.page.reload();
      await b.page.waitForSelector('html[data-cw-ready]');
      assert.strictEqual((await b.stored('expenses')).length, 3);
    } finally { await b.close(); }
  });

  await t.test('the next month brings its copy; a deleted copy comes back unless the template is stopped', async () => {
    const b = await openCoinwell({ now: '2026-04-30T21:30:00Z' });
    try {
      // 21:30 UTC is already May 1st in Jerusalem; the copy waits for the UTC date.
      await b.load({ profile: profile(), expenses: [tpl('exT', '2026-03-31')] });
      assert.deepStrictEqual(copies(await b.stored('expenses')), ['2026-04-30']);
      await b.page.clock.setFixedTime(new Date('2026-05-31T08:00:00Z'));
      await b.page.reload();
      await b.page.waitForSelector('html[data-cw-ready]');
      let ex = await b.stored('expenses');
      assert.deepStrictEqual(copies(ex), ['2026-04-30', '2026-05-31']);
      await b.tab('expenses');
      const april = ex.find(e => e.date === '2026-04-30').id;
      await b.page.click(`#cw-exp-list [data-id="${april}"] [data-act="del-exp"]`);
      assert.deepStrictEqual(copies(await b.stored('expenses')), ['2026-05-31']);
      await b.page.reload();
      await b.page.waitForSelector('html[data-cw-ready]');
      assert.deepStrictEqual(copies(await b.stored('expenses')), ['2026-04-30', '2026-05-31']);
      await b.tab('expenses');
      assert.ok((await b.text('#cw-exp-list')).includes('fixed'));
      await b.page.click('#cw-exp-list [data-id="exT"] [data-act="stop"]');
      ex = await b.stored('expenses');
      assert.strictEqual(ex.find(e => e.id === 'exT').monthly, undefined);
      const may = ex.find(e => e.date === '2026-05-31').id;
      await b.page.click(`#cw-exp-list [data-id="${may}"] [data-act="del-exp"]`);
      await b.page.reload();
      await b.page.waitForSelector('html[data-cw-ready]');
      assert.deepStrictEqual(copies(await b.stored('expenses')), ['2026-04-30']);
    } finally { await b.close(); }
  });

  await t.test('an old template catches up 24 months only; adding a ticked expense copies at once', async () => {
    const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
    try {
      await b.load({ profile: profile(), expenses: [tpl('exOld', '2023-01-10')] });
      const ex = await b.stored('expenses');
      assert.strictEqual(copies(ex).length, 24);
      assert.deepStrictEqual([copies(ex)[0], copies(ex)[23]], ['2023-02-10', '2025-01-10']);
      await b.load({ profile: profile() });
      await b.tab('expenses');
      await b.page.fill('#ex-date', '2026-08-20');
      await b.page.fill('#ex-amount', '40');
      await b.page.check('#ex-monthly');
      await b.page.click('#ex-add');
      assert.deepStrictEqual(copies(await b.stored('expenses')), ['2026-09-20', '2026-10-20']);
      assert.strictEqual(await b.page.isChecked('#ex-monthly'), false);
    } finally { await b.close(); }
  });
});

test('receipt photos', async () => {
  const b = await openCoinwell();
  const { page } = b;
  try {
    await b.load({ profile: profile() });
    await b.tab('expenses');
    const png = Buffer.from(await page.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 3000; c.height = 2000;
      const g = c.getContext('2d');
      g.fillStyle = '#c00'; g.fillRect(0, 0, 1500, 2000);
      return c.toDataURL('image/png').split(',')[1];
    }), 'base64');
    await Promise.all([page.waitForEvent('dialog'),
      page.setInputFiles('#ex-photo', { name: 'bad.png', mimeType: 'image/png', buffer: Buffer.from('not an image') })]);
    await page.setInputFiles('#ex-photo', { name: 'r.png', mimeType: 'image/png', buffer: png });
    await page.waitForSelector('#ex-photo-pending img');
    assert.ok((await b.text('#ex-photo-pending')).includes('Receipt attached'));
    assert.deepStrictEqual(b.dialogs, ['Could not read this photo.']);
    await page.fill('#ex-amount', '59');
    await page.click('#ex-add');
    await page.waitForSelector('#cw-exp-list [data-act="rcpt-view"]');
    const [ex] = await b.stored('expenses');
    assert.strictEqual(ex.rcpt, 'cw-rcpt-' + ex.id);
    assert.strictEqual(await page.innerHTML('#ex-photo-pending'), '');

    // After a reload the photo comes from the file store, shrunk to 1500 on the longer side.
    await page.reload();
    await page.waitForSelector('html[data-cw-ready]');
    await b.tab('expenses');
    await page.click('#cw-exp-list [data-act="rcpt-view"]');
    await page.waitForSelector('#cw-rcpt-view img');
    const img = await page.$eval('#cw-rcpt-view img', i => [i.src.slice(0, 23), i.naturalWidth, i.naturalHeight]);
    assert.deepStrictEqual(img, ['data:image/jpeg;base64,', 1500, 1000]);
    const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#cw-rcpt-view a[download]')]);
    assert.strictEqual(dl.suggestedFilename(), 'receipt.jpg');
    await page.click('#cw-rcpt-view', { position: { x: 5, y: 5 } });
    assert.strictEqual(await page.isHidden('#cw-rcpt-view'), true);

    // A row photo for an expense without one, then deleting removes the stored file.
    await page.evaluate(() => { state.expenses.push({ id: 'exB', date: '2026-10-01', amount: 5, category: 'אחר', desc: '' }); renderAll(); });
    await page.click('#cw-exp-list [data-id="exB"] [data-act="rcpt-add"]');
    await page.setInputFiles('#ex-row-photo', { name: 'r.png', mimeType: 'image/png', buffer: png });
    await page.waitForSelector('#cw-exp-list [data-id="exB"] [data-act="rcpt-view"]');
    const keys = () => page.evaluate(() => HBF.keys());
    assert.deepStrictEqual((await keys()).sort(), ['cw-rcpt-' + ex.id, 'cw-rcpt-exB'].sort());
    await page.click(`#cw-exp-list [data-id="${ex.id}"] [data-act="del-exp"]`);
    await page.waitForFunction(() => !state.expenses.some(e => e.id !== 'exB'));
    assert.deepStrictEqual(await keys(), ['cw-rcpt-exB']);

    // A key whose photo is not on this device.
    await b.load({ profile: profile(), expenses: [{ id: 'exC', date: '2026-10-01', amount: 5, category: 'אחר', desc: '', rcpt: 'cw-rcpt-exC' }] });
    await b.tab('expenses');
    await Promise.all([page.waitForEvent('dialog'), page.click('#cw-exp-list [data-act="rcpt-view"]')]);
    assert.deepStrictEqual(b.dialogs, ['Receipt not found on this device.']);
  } finally { await b.close(); }
});

test('driving log', async t => {
  const b = await openCoinwell({ now: '2026-10-20T09:00:00Z' });
  const { page } = b;
  try {
    await t.test('add: distance required, rounded, text cut to 80, newest first', async () => {
      await b.load({ profile: profile() });
      await b.tab('expenses');
      await page.click('#tr-add');
      assert.deepStrictEqual(b.dialogs, ['Please enter the distance']);
      await page.fill('#tr-date', '2026-03-02');
      await page.fill('#tr-dist', '12.345');
      await page.fill('#tr-why', 'x'.repeat(100));
      await page.click('#tr-add');
      await page.fill('#tr-date', '2026-10-20');
      await page.fill('#tr-dist', '7.26');
      await page.fill('#tr-why', ' site visit ');
      await page.click('#tr-add');
      const tr = await b.stored('trips');
      assert.deepStrictEqual(tr.map(x => [x.date, x.dist, x.why.length, x.unit]), [['2026-10-20', 7.3, 10, 'km'], ['2026-03-02', 12.3, 80, 'km']]);
      assert.ok((await b.text('#cw-trips')).startsWith('Trips this year 2 Total distance 20 km'));
    });

    await t.test('US deduction by the date rate; km trips add nothing and keep their own total', async () => {
      await b.load({ profile: profile({ country: 'US' }), trips: [
        { id: 't1', date: '2026-06-30', dist: 100, why: 'a', unit: 'mi' }, { id: 't2', date: '2026-07-01', dist: 100, why: 'b', unit: 'mi' },
        { id: 't3', date: '2026-05-01', dist: 50, why: 'c', unit: 'km' }, { id: 't4', date: '2025-12-31', dist: 100, why: 'd', unit: 'mi' }] });
      await b.tab('expenses');
      const s = await b.text('#cw-trips');
      assert.ok(s.startsWith('Trips this year 3 Total distance 50 km · 200 mi possible deduction $148.50'), s);
      assert.ok(s.includes('2026 IRS business rate: 72.5¢ a mile from January 1, 76¢ from July 1.'));
      assert.ok((await b.text('#v-expenses')).includes('Distance (miles)'));
      await page.click('#cw-trips [data-id="t1"] [data-act="del-trip"]');
      assert.deepStrictEqual((await b.stored('trips')).map(x => x.id), ['t2', 't3', 't4']);
    });
  } finally { await b.close(); }
});
