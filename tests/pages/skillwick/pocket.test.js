// Pocket tools: the six calculators with their default and typed figures, input that is not a number,
// and the numbers sent on as a materials list.
const test = require('node:test');
const assert = require('node:assert');
const { openPractice } = require('./practice-page.js');

let s;
test.before(async () => { s = await openPractice({ now: '2026-03-15T09:30:00Z' }); });
test.after(async () => { if (s) await s.close(); });

const field = (k) => s.page.locator(`#pocket [data-k=${k}]`);
const result = (id) => s.page.locator('#r-' + id).innerText();
async function results(ids) { const out = {}; for (const id of ids) out[id] = await result(id); return out; }
// the values as typed into the fields; a select takes its option
async function type(values) {
  for (const [k, v] of Object.entries(values)) {
    if (await field(k).evaluate((el) => el.tagName) === 'SELECT') await field(k).selectOption(v);
    else await field(k).fill(v);
  }
}
async function openTools() {
  await s.openCard('Pocket Tools');
  await s.page.waitForSelector('#pocket');
}

test('the default figures', async () => {
  await openTools();
  assert.deepStrictEqual(await results(['conv', 'need', 'buy', 'diag', 'diffl', 'verdict', 'real', 'cbv', 'cbc', 'cbs', 'cbg', 'pct', 'deg']), {
    conv: '1000 mm · 1 m · 39.37 in (≈ 39 3/8″) · 3.281 ft', need: '12 m²', buy: '13.2 m²', diag: '—', diffl: '4 mm',
    verdict: 'Not square. Push the corners of the longer diagonal inward.', real: '300 cm = 3 m',
    cbv: '0.63 m³', cbc: '5 (233 kg)', cbs: '0.32 m³', cbg: '0.49 m³', pct: '2%', deg: '1.15°'
  });
  assert.match(await s.text('#app'), /Quick math for the job\. Numbers are estimates\./);
});

test('typed figures: inch fractions, diagonals, scale, slab and slope', async () => {
  await openTools();
  // [typed values, result id, expected text]
  const cases = [
    [{ cv: '15.875', cu: 'mm' }, 'conv', '1.59 cm · 0.0159 m · 0.625 in (≈ 5/8″) · 0.052 ft'],
    [{ cv: '25.4', cu: 'mm' }, 'conv', '2.54 cm · 0.0254 m · 1 in (≈ 1″) · 0.083 ft'],
    [{ cv: '0.99', cu: 'in' }, 'conv', '25.15 mm · 2.51 cm · 0.0251 m · 0.99 in (≈ 1″) · 0.083 ft'],
    [{ cv: '100', cu: 'mm' }, 'conv', '10 cm · 0.1 m · 3.937 in (≈ 3 15/16″) · 0.328 ft'],
    [{ cv: '2', cu: 'ft' }, 'conv', '609.6 mm · 60.96 cm · 0.6096 m · 24 in (≈ 24″) · 2 ft'],
    [{ al: '2,5', aw: '4', ap: '10' }, 'need', '10 m²'],
    [{ al: '2,5', aw: '4', ap: '10' }, 'buy', '11 m²'],
    [{ d1: '5000', d2: '5000' }, 'verdict', 'Square. Good.'],
    [{ d1: '5000', d2: '5000' }, 'diffl', '0 mm'],
    [{ d1: '5000', d2: '5002.9' }, 'verdict', 'Almost square (under 3 mm).'],
    [{ d1: '5000', d2: '5003' }, 'verdict', 'Not square. Push the corners of the longer diagonal inward.'],
    // 1024.1 − 1021.1 is a hair under 3 in floating point; the verdict goes by the 3 mm shown
    [{ d1: '1024.1', d2: '1021.1' }, 'diffl', '3 mm'],
    [{ d1: '1024.1', d2: '1021.1' }, 'verdict', 'Not square. Push the corners of the longer diagonal inward.'],
    [{ sw: '3000', sl: '4000' }, 'diag', '5000 mm'],
    [{ sw: '3000', sl: '0' }, 'diag', '—'],
    [{ sc: '100', sn: '7.5' }, 'real', '750 cm = 7.5 m'],
    [{ cl: '4', cw: '2.5', ct: '12', cm: '1:1.5:3' }, 'cbv', '1.26 m³'],
    [{ cl: '4', cw: '2.5', ct: '12', cm: '1:1.5:3' }, 'cbc', '11 (508 kg)'],
    [{ sr: '0', sr2: '0' }, 'pct', '—'],
    [{ sr: '5', sr2: '0' }, 'deg', '—'],
    [{ sr: '0', sr2: '100' }, 'pct', '0%'],
    [{ sr: '100', sr2: '100' }, 'deg', '45°'],
  ];
  for (const [values, id, want] of cases) {
    await type(values);
    assert.strictEqual(await result(id), want, JSON.stringify(values));
  }
});

test('input that is not a usable number shows "—", never NaN or Infinity', async () => {
  await openTools();
  const bad = ['-1', '', 'abc', '1e400', '2,5,1', ' ', '--3'];
  // [field, the results that depend on it]
  const fields = [['cv', ['conv']], ['al', ['need', 'buy']], ['ap', ['buy']], ['d2', ['diffl']], ['sn', ['real']], ['ct', ['cbv', 'cbc', 'cbs', 'cbg']], ['sr2', ['pct', 'deg']]];
  for (const [k, ids] of fields) {
    for (const v of bad) {
      await type({ [k]: v });
      for (const id of ids) assert.strictEqual(await result(id), '—', `${k}=${JSON.stringify(v)} → ${id}`);
      assert.doesNotMatch(await s.text('#pocket'), /NaN|Infinity|undefined/, `${k}=${v}`);
    }
    await type({ [k]: '3' });
  }
  // no verdict at all without both diagonals
  await type({ d1: '', d2: '5000' });
  assert.strictEqual(await result('verdict'), '');
  assert.deepStrictEqual(s.errors, []);
});

test('results follow each keystroke, the field keeps focus, and the numbers stay until a reload', async () => {
  await openTools();
  await field('al').fill('');
  await field('aw').fill('4');
  await field('al').click();
  // after each key of "2,5"
  for (const [key, want] of [['2', '8 m²'], [',', '8 m²'], ['5', '10 m²']]) {
    await s.page.keyboard.type(key);
    assert.strictEqual(await result('need'), want, key);
    assert.strictEqual(await s.page.evaluate(() => document.activeElement.getAttribute('data-k')), 'al');
  }
  await s.home();
  await openTools();
  assert.strictEqual(await field('al').inputValue(), '2,5');
  await s.reload();
  await openTools();
  assert.strictEqual(await field('al').inputValue(), '4');
});

// What reached the bridge: the stand-in's record here, or the code the bridge window shows once it is on the page.
async function sent() {
  return s.page.evaluate(() => {
    if (window.__sent) return window.__sent.pop() || null;
    const box = [...document.querySelectorAll('textarea, input')].find((e) => /HB1\./.test(e.value) && e.checkVisibility());
    const env = box ? HB.dec(box.value) : null;
    return env && { type: env.type, data: env.data };
  });
}
test('sending the numbers: the lines per language, concrete lines alone, nothing to send', async () => {
  await s.page.evaluate(() => {
    if (typeof HB !== 'undefined') return;
    window.__sent = [];
    window.HB = { open() {}, sendNow(type, data, note) { window.__sent.push({ type, data, note }); } };
  });
  const send = async () => {
    await s.page.locator('#app [data-act=tSend]').click();
    const got = await sent();
    // The bridge window covers the page: closed as the user closes it, before the next figures.
    const win = s.page.locator('.hb-bridge');
    if (await win.isVisible()) { await s.page.keyboard.press('Escape'); await win.waitFor({ state: 'hidden' }); }
    return got;
  };
  await openTools();
  const entry = await s.page.evaluate(() => HBAPP.sends.map((e) => [e.type, e.label()]));
  assert.deepStrictEqual(entry, [['materials', '🧱 Send my numbers to Toolden']]);
  let got = await send();
  assert.strictEqual(got.type, 'materials');
  assert.deepStrictEqual(got.data, { title: 'Skillwick', lines: ['Area to buy: 13.2 m² (incl. waste 10%)', 'Concrete 0.63 m³ (1:2:3)',
    'Cement: 5 bags of 50 kg', 'Sand: 0.32 m³', 'Gravel: 0.49 m³'] });
  if (got.note !== undefined) assert.strictEqual(got.note, got.data.lines.join('\n'));
  await type({ al: '', aw: '' });
  got = await send();
  assert.deepStrictEqual(got.data.lines, ['Concrete 0.63 m³ (1:2:3)', 'Cement: 5 bags of 50 kg', 'Sand: 0.32 m³', 'Gravel: 0.49 m³']);
  await type({ cl: '0' });
  assert.strictEqual(await send(), null);
  assert.strictEqual(await s.text('#tSendMsg'), 'No numbers yet. Open Pocket Tools and fill in the numbers.');
  await type({ cl: '3', al: '4', aw: '3' });
  // worded in Hebrew or Russian in those languages, in English otherwise
  const words = [['he', 'שטח לקנייה: 13.2 מ״ר (כולל פחת 10%)', 'מלט: 5 שקים של 50 ק״ג'],
    ['ru', 'Площадь к покупке: 13.2 м² (с запасом на отходы 10%)', 'Цемент: 5 мешков по 50 кг'],
    ['ar', 'Area to buy: 13.2 m² (incl. waste 10%)', 'Cement: 5 bags of 50 kg']];
  for (const [lang, area, cement] of words) {
    while (await s.page.evaluate(() => lang) !== lang) await s.page.click('#langBtn');
    got = await send();
    assert.deepStrictEqual([got.data.lines[0], got.data.lines[2]], [area, cement], lang);
  }
  await s.page.click('#langBtn');
});
