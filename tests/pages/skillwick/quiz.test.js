// Method quizzes and the practice test: scoring, pass marks, shuffled options, stored records and the certificate.
const test = require('node:test');
const assert = require('node:assert');
const { openPage, stored, trade, presentTrades, answer } = require('./launch.js');

let s;
test.before(async () => { s = await openPage({ now: new Date('2026-03-15T22:30:00Z'), tz: 'Asia/Jerusalem' }); });
test.after(async () => { if (s) await s.close(); });

async function openMethod(tid, mid) {
  await s.page.click('header [data-act=home]');
  await s.page.click(`#app [data-act=trade][data-id=${tid}]`);
  await s.page.click(`#app [data-act=method][data-id=${mid}]`);
}
// emoji may be drawn as icons, so read the text itself with its spacing folded
const scoreLine = async () => (await s.page.locator('#app .score').textContent()).replace(/\s+/g, ' ').trim();

test('method quiz: scoring against the pass mark, best only rises, unanswered alert', async () => {
  await s.load();
  const { page } = s;
  // [trade, method, questions, right answers, passed]
  const cases = [['tiling', 'thinset', 3, 2, false], ['tiling', 'thinset', 3, 3, true], ['drywall', 'dwboards', 4, 3, true], ['drywall', 'dwboards', 4, 2, false], ['tiling', 'mortar', 2, 1, false]];
  const best = {};
  for (const [tid, mid, n, right, ok] of cases) {
    await openMethod(tid, mid);
    const key = `${tid}/${mid}`;
    // checking with a question unanswered changes nothing
    await page.locator('#app .q').first().locator('button.opt').first().click();
    await page.click('#app [data-act=checkQuiz]');
    assert.deepStrictEqual(await page.evaluate(() => window.__alerts.splice(0)), ['Please answer every question']);
    assert.strictEqual(await page.locator('#app .score').count(), 0);
    assert.strictEqual(await answer(page, trade(tid), right), n);
    await page.click('#app [data-act=checkQuiz]');
    const line = await scoreLine();
    assert.ok(line.startsWith(`Score: ${right}/${n}`), line);
    assert.ok(line.includes(ok ? 'Passed! 🎉' : 'Almost — read the tips and try again.'), line);
    best[key] = Math.max(best[key] ?? -1, right);
    assert.strictEqual((await stored(page, 'progress')).quiz[key], best[key], key);
    assert.ok((await page.locator('#app .bestl').innerText()).includes(`Best: ${best[key]}/${n}`));
    // after checking the options are locked and the right one is marked
    assert.strictEqual(await page.locator('#app .q button.opt:not([disabled])').count(), 0);
    assert.strictEqual(await page.locator('#app .q button.opt.right').count(), n);
  }
});

test('method quiz: options come in a fresh order on each attempt, the right one not always first', async () => {
  await s.load();
  const { page } = s;
  const t = trade('tiling');
  const q0 = t.methods[0].quiz[0];
  const firsts = new Set();
  for (let i = 0; i < 12; i++) {
    if (i === 0) await openMethod('tiling', 'thinset');
    else {
      await answer(page, t, 3);
      await page.click('#app [data-act=checkQuiz]');
      await page.click('#app [data-act=retryQuiz]');
    }
    const opts = await page.locator('#app .q').first().locator('button.opt').allInnerTexts();
    assert.deepStrictEqual([...opts].sort(), q0.o.map((o) => o.en).sort());
    firsts.add(opts[0]);
  }
  assert.ok(firsts.size >= 2, 'the first button never changed');
  // the order holds while the attempt lasts, through redraws
  const before = await page.locator('#app .q').first().locator('button.opt').allInnerTexts();
  await page.locator('#app .q').nth(1).locator('button.opt').first().click();
  assert.deepStrictEqual(await page.locator('#app .q').first().locator('button.opt').allInnerTexts(), before);
});

test('practice test: size and pass mark per trade', async () => {
  await s.load();
  const { page } = s;
  for (const t of presentTrades()) {
    const all = t.methods.reduce((a, m) => a + m.quiz.length, 0);
    const n = Math.min(10, all);
    const need = Math.ceil(n * 0.8 - 1e-9);
    await page.click('header [data-act=home]');
    await page.click(`#app [data-act=trade][data-id=${t.id}]`);
    await page.click('#app [data-act=test]');
    assert.strictEqual(await page.locator('#testLine').innerText(), `${n} questions from all methods. Pass mark 80%.`);
    const texts = await page.locator('#app .q .qt').allInnerTexts();
    assert.strictEqual(new Set(texts).size, n, t.id + ' questions are distinct');
    await answer(page, t, need - 1);
    await page.click('#app [data-act=testCheck]');
    assert.strictEqual(await page.locator('#testScore').innerText(), `${need - 1}/${n}`);
    assert.match(await page.locator('#app .result').innerText(), /Not yet/);
    await page.click('#app .result [data-act=test]');
    await answer(page, t, need);
    await page.click('#app [data-act=testCheck]');
    assert.match(await page.locator('#app .result').innerText(), /Passed! Well done\./, t.id);
    assert.strictEqual(await page.locator('#app .result [data-act=cert]').count(), 1);
  }
});

test('practice test: record rules (pass stays, date only on a passing rewrite)', async () => {
  const { page } = s;
  const t = trade('tiling');
  const run = async (right) => {
    await page.click('#app [data-act=test]');
    await answer(page, t, right);
    await page.click('#app [data-act=testCheck]');
    return (await stored(page, 'tests')).tiling;
  };
  // an older passing date, to see when it is rewritten
  await s.load({ 'skillwick:tests': { tiling: { best: 7, total: 10, pass: false, date: null } } });
  await page.click('#app [data-act=trade][data-id=tiling]');
  assert.match(await page.locator('#app [data-act=test]').innerText(), /Practice test · 7\/10/);
  assert.strictEqual(await page.locator('#app [data-act=cert]').count(), 0);
  assert.deepStrictEqual(await run(7), { best: 7, total: 10, pass: false, date: null });
  // the clock is 22:30 UTC, already the 16th in Jerusalem: the stored date is the UTC one
  assert.deepStrictEqual(await run(8), { best: 8, total: 10, pass: true, date: '2026-03-15' });
  assert.strictEqual(await page.evaluate(() => new Date().getDate()), 16);
  // a record from an earlier day, then a better pass rewrites best and date
  await page.evaluate(() => localStorage.setItem('skillwick:tests', JSON.stringify({ tiling: { best: 8, total: 10, pass: true, date: '2026-02-01' } })));
  assert.deepStrictEqual(await run(9), { best: 9, total: 10, pass: true, date: '2026-03-15' });
  await page.evaluate(() => localStorage.setItem('skillwick:tests', JSON.stringify({ tiling: { best: 9, total: 10, pass: true, date: '2026-02-01' } })));
  assert.deepStrictEqual(await run(3), { best: 9, total: 10, pass: true, date: '2026-02-01' });
  assert.deepStrictEqual(await run(8), { best: 9, total: 10, pass: true, date: '2026-02-01' });
  // the certificate button stays after failed tests
  await page.click('#app [data-act=toTrade]');
  assert.strictEqual(await page.locator('#app [data-act=cert]').count(), 1);
});

test('certificate: name cut at 60 characters, score and the UTC date shown at local noon', async () => {
  const { page } = s;
  await s.load({ 'skillwick:tests': { painting: { best: 5, total: 6, pass: true, date: '2026-03-15' } } });
  await page.click('#app [data-act=trade][data-id=painting]');
  await page.click('#app [data-act=cert]');
  assert.strictEqual(await page.locator('#certWho').innerText(), '—');
  const long = 'Abcdefghij'.repeat(7);
  await page.fill('#certIn', long);
  assert.strictEqual(await page.inputValue('#certIn'), long.slice(0, 60), 'the field takes no more than the certificate shows');
  assert.strictEqual(await stored(page, 'certName'), long.slice(0, 60));
  assert.strictEqual(await page.locator('#certWho').innerText(), long.slice(0, 60));
  const cert = (await page.locator('#cert').textContent()).replace(/\s+/g, ' ');
  for (const part of ['✝ SKILLWICK', 'Certificate of Practice', 'This is to show that', 'passed the practice test in', 'Interior Painting', 'Score: 5/6', 'Date: 15 March 2026',
    'A learning record from the Skillwick app. It is not an official licence or trade certificate.']) assert.ok(cert.includes(part), part + ' in ' + cert);
  await page.click('#app [data-act=print]');
  assert.strictEqual(await page.evaluate(() => window.__printed), 1);
  // the stored name comes back, cut, after a reload; the date follows the language
  await page.reload();
  await page.click('#app [data-act=trade][data-id=painting]');
  await page.click('#app [data-act=cert]');
  assert.strictEqual(await page.inputValue('#certIn'), long.slice(0, 60));
  await page.click('#langBtn');
  assert.match(await page.locator('#certDate').innerText(), /^15 במרץ 2026$/);
  for (let i = 0; i < 3; i++) await page.click('#langBtn');
});

test('what to bring: ticks stored per trade, count, clear button only when something is ticked', async () => {
  const { page } = s;
  await s.load();
  await page.click('#app [data-act=trade][data-id=glass]');
  const tools = page.locator('#app button.tool');
  assert.strictEqual(await tools.count(), 8);
  assert.strictEqual(await page.locator('#bringCount').innerText(), '0/8');
  assert.strictEqual(await page.locator('#app [data-act=bringClear]').count(), 0);
  await tools.nth(0).click();
  await tools.nth(3).click();
  assert.strictEqual(await page.locator('#bringCount').innerText(), '2/8');
  assert.deepStrictEqual(await stored(page, 'bring'), { glass: { 0: true, 3: true } });
  // unticking deletes the entry instead of storing false
  await tools.nth(3).click();
  assert.deepStrictEqual(await stored(page, 'bring'), { glass: { 0: true } });
  await tools.nth(0).click();
  assert.strictEqual(await page.locator('#bringCount').innerText(), '0/8');
  assert.strictEqual(await page.locator('#app [data-act=bringClear]').count(), 0);
  await tools.nth(5).click();
  await page.click('#app [data-act=bringClear]');
  assert.deepStrictEqual(await stored(page, 'bring'), {});
  // the send button comes with the bridge, never as a button that would do nothing
  const bridge = await page.evaluate(() => typeof HB === 'object' && !!HB && typeof HB.sendNow === 'function');
  assert.strictEqual(await page.locator('#app [data-act=bringSend]').count(), bridge ? 1 : 0);
});

test('a stored certificate name with markup stays text', async () => {
  const { page } = s;
  await s.load({ 'skillwick:tests': { glass: { best: 6, total: 6, pass: true, date: '2026-03-10' } }, 'skillwick:certName': '"<img src=x onerror=\\"window.__hit=1\\">Dana"' });
  await page.click('#app [data-act=trade][data-id=glass]');
  await page.click('#app [data-act=cert]');
  assert.strictEqual(await page.locator('#cert img').count(), 0);
  assert.strictEqual(await page.locator('#certWho').textContent(), '<img src=x onerror="window.__hit=1">Dana');
  assert.strictEqual(await page.inputValue('#certIn'), '<img src=x onerror="window.__hit=1">Dana');
  assert.strictEqual(await page.evaluate(() => window.__hit), undefined);
});
