// Easy view: one setting record read by every page, applied to the page, and the panel
// that changes it, in each interface language.
const test = require('node:test');
const assert = require('node:assert');
const { launch } = require('../../support/browser');
const { makeAppFolder } = require('../../support/appfolder');
const { sharedLayerFolder, fixturePage } = require('../../support/fixture');
const S = require('../../support/shared-layer');

let b, folder, fx;
test.before(async () => {
  folder = sharedLayerFolder();
  // Language and descriptor variants only the fixture pages offer.
  fx = makeAppFolder({ from: null });
  fx.write('plain.html', fixturePage({ name: 'toolden' }));
  fx.write('sized.html', fixturePage({ name: 'toolden', size: true, light: true }));
  fx.write('late.html', fixturePage({ name: 'skillwick', descriptor: 'after', size: true }));
  fx.write('bare.html', fixturePage({ descriptor: false }));
  b = await launch();
});
test.after(async () => { await b.close(); folder.remove(); fx.remove(); });

const look = (page) => page.evaluate(() => ({
  easy: document.documentElement.classList.contains('hb-easy'),
  light: document.documentElement.classList.contains('hb-light'),
  zoom: document.body.style.zoom,
}));

async function withSetting(page, stored) {
  await S.clearStorage(page);
  if (stored !== undefined) await page.evaluate((v) => localStorage.setItem('hbacc', v), stored);
  await page.reload();
}

test('settings chosen in one app apply in the other', async () => {
  const a = await b.open(folder.url('toolden.html'));
  await withSetting(a);
  const dialog = await S.openPanel(a);
  await dialog.getByRole('button', { name: 'A++', exact: true }).click();
  await dialog.getByRole('button', { name: 'On', exact: true }).click();
  await dialog.getByRole('button', { name: 'Light' }).click();
  assert.deepStrictEqual(await a.evaluate(() => JSON.parse(localStorage.getItem('hbacc'))), { size: 130, easy: true, light: true });
  const pressed = await dialog.locator('[aria-pressed="true"]').allTextContents();
  assert.deepStrictEqual(pressed, ['A++', 'On', '☀ Light']);
  const mine = await look(a);
  assert.deepStrictEqual([mine.easy, mine.light], [true, true]);

  const s = await b.open(folder.url('skillwick.html'));
  const theirs = await look(s);
  assert.deepStrictEqual([theirs.easy, theirs.light], [true, true]);
  if (!folder.real.skillwick) assert.strictEqual(theirs.zoom, '1.3');
  assert.strictEqual(await s.evaluate(() => HBA.get().size), 130);
  await a.close();
  await s.close();
});

const STORED = [
  { name: 'size above the range', stored: '{"size":200}', look: { easy: false, light: false, zoom: '1.4' }, sized: 140 },
  { name: 'size as text', stored: '{"size":"abc"}', look: { easy: false, light: false, zoom: '' }, sized: 100 },
  { name: 'number written as text', stored: '{"size":"130"}', look: { easy: false, light: false, zoom: '' }, sized: 100 },
  { name: 'size below the range', stored: '{"size":90}', look: { easy: false, light: false, zoom: '' }, sized: 100 },
  { name: 'size in range', stored: '{"size":115,"easy":true,"light":true}', look: { easy: true, light: true, zoom: '1.15' }, sized: 115 },
  { name: 'not JSON', stored: '{size:', look: { easy: false, light: false, zoom: '' }, sized: 100 },
  { name: 'a list', stored: '[130,true,true]', look: { easy: false, light: false, zoom: '' }, sized: 100 },
  { name: 'fields under __proto__', stored: '{"__proto__":{"easy":true,"size":130}}', look: { easy: false, light: false, zoom: '' }, sized: 100 },
  { name: 'nothing stored', stored: undefined, look: { easy: false, light: false, zoom: '' }, sized: 100 },
];

test('a stored record applies clamped, and broken records give the defaults', async (t) => {
  const plain = await b.open(fx.url('plain.html'));
  const sized = await b.open(fx.url('sized.html'));
  for (const c of STORED) {
    await t.test(c.name, async () => {
      await withSetting(plain, c.stored);
      assert.deepStrictEqual(await look(plain), c.look, 'page without a size hook zooms its body');
      assert.strictEqual(await plain.evaluate(() => ({}).easy), undefined);
      await sized.reload();
      const got = await sized.evaluate(() => ({ sizes: window.__sizes, lights: window.__lights, zoom: document.body.style.zoom }));
      assert.deepStrictEqual(got, { sizes: [c.sized], lights: [c.look.light], zoom: '' }, 'a page with a size hook sizes itself');
    });
  }
  await plain.close();
  await sized.close();
});

test('a descriptor defined after the blocks is still used', async () => {
  const p = await b.open(fx.url('late.html'));
  await withSetting(p, '{"size":115}');
  assert.deepStrictEqual(await p.evaluate(() => [window.__sizes, document.body.style.zoom]), [[115], '']);
  const bare = await b.open(fx.url('bare.html'));
  assert.strictEqual(await bare.evaluate(() => document.body.style.zoom), '1.15');
  const { json } = await S.saveBackup(bare);
  assert.strictEqual(json.from, 'app');
  await p.close();
  await bare.close();
});

test('changing a setting keeps fields other pages wrote', async () => {
  const p = await b.open(fx.url('plain.html'));
  await withSetting(p, '{"size":115,"theme":"sea"}');
  // Another page rewrites the size meanwhile; the panel must not undo it.
  await p.evaluate(() => localStorage.setItem('hbacc', '{"size":130,"theme":"sea"}'));
  const dialog = await S.openPanel(p);
  await dialog.getByRole('button', { name: 'On', exact: true }).click();
  assert.deepStrictEqual(await p.evaluate(() => JSON.parse(localStorage.getItem('hbacc'))), { size: 130, theme: 'sea', easy: true, light: false });
  await p.close();
});

test('easy-read letters bring the fonts sheet once and the reading rules', async () => {
  const p = await b.open(fx.url('plain.html', { lang: 'he' }));
  await withSetting(p, '{"easy":false}');
  assert.strictEqual(await p.locator('link#hb-fonts').count(), 0);
  const dialog = await S.openPanel(p);
  for (const name of ['פועל', 'כבוי', 'פועל']) await dialog.getByRole('button', { name, exact: true }).click();
  const links = await p.locator('link[rel="stylesheet"]').evaluateAll((ls) => ls.map((l) => l.href));
  assert.strictEqual(links.length, 1);
  assert.match(links[0], /^https:\/\/fonts\.googleapis\.com\/css2\?family=Lexend:wght@400;600;700&family=Rubik:wght@400;600;700/);
  await p.evaluate(() => { document.getElementById('main').innerHTML = '<p id="para">שלום עולם</p><ul><li id="item">x</li></ul>'; });
  const css = await p.evaluate(() => {
    const s = getComputedStyle(document.getElementById('para'));
    return { font: s.fontFamily, letter: s.letterSpacing, word: s.wordSpacing, line: s.lineHeight, size: s.fontSize, li: getComputedStyle(document.getElementById('item')).lineHeight };
  });
  assert.match(css.font, /^Lexend, Rubik, Arial, /);
  assert.match(css.font, /Hebrew/);
  const px = parseFloat(css.size);
  assert.ok(Math.abs(parseFloat(css.letter) - 0.02 * px) < 0.05, css.letter);
  assert.ok(Math.abs(parseFloat(css.word) - 0.1 * px) < 0.05, css.word);
  assert.strictEqual(parseFloat(css.line), 1.65 * px);
  assert.strictEqual(parseFloat(css.li), 1.65 * px);
  await p.close();
});

test('light view switches the colour variables to the light palette', async () => {
  const p = await b.open(fx.url('plain.html'));
  await withSetting(p, '{"light":true}');
  const vars = await p.evaluate(() => {
    const s = getComputedStyle(document.documentElement);
    const names = ['--navy-900', '--navy-800', '--navy-700', '--navy-600', '--line', '--accent-text', '--accent-text-2', '--bg', '--text'];
    const out = Object.fromEntries(names.map((n) => [n, s.getPropertyValue(n).trim().toUpperCase()]));
    out.body = [getComputedStyle(document.body).backgroundColor, getComputedStyle(document.body).color];
    return out;
  });
  assert.deepStrictEqual(vars, {
    '--navy-900': '#E7EEF3', '--navy-800': '#D6E2EA', '--navy-700': '#DCE6EE', '--navy-600': '#C9D8E3',
    '--line': '#9FB6C7', '--accent-text': '#123A57', '--accent-text-2': '#41627A', '--bg': '#E7EEF3', '--text': '#123A57',
    body: ['rgb(231, 238, 243)', 'rgb(18, 58, 87)'],
  });
  await p.close();
});

// Hebrew and Russian come from the block; Arabic from the block where it has a text, else from ARC, else English.
const TEXTS = [
  { lang: 'en', title: 'Easy view', size: 'Text size', close: 'Close', dir: 'ltr' },
  { lang: 'he', title: 'תצוגה נוחה', size: 'גודל טקסט', close: 'סגירה', dir: 'rtl' },
  { lang: 'ru', title: 'Удобный вид', size: 'Размер текста', close: 'Закрыть', dir: 'ltr' },
  { lang: 'ar', title: 'عرض مريح', size: 'حجم النص', close: 'إغلاق', dir: 'rtl' },
];

test('the panel speaks the page language', async (t) => {
  for (const c of TEXTS) {
    await t.test(c.lang, async () => {
      const p = await b.open(fx.url('plain.html', { lang: c.lang }));
      const dialog = await S.openPanel(p);
      assert.strictEqual(await dialog.locator('#hba-title').textContent(), c.title);
      assert.strictEqual(await dialog.locator('.hba-t').first().textContent(), c.size);
      await dialog.getByRole('button', { name: c.close, exact: true }).waitFor();
      assert.strictEqual(await dialog.evaluate((d) => d.dir), c.dir);
      await p.close();
    });
  }
});

test('Arabic falls back from the block to ARC to English', async () => {
  const p = await b.open(fx.url('plain.html', { lang: 'ar' }));
  // The block's own Arabic wins over the dictionary.
  await p.evaluate(() => { ARC['Easy view'] = 'من القاموس'; ARC['Text size'] = 'نص القاموس'; delete ARC['Colours']; });
  const dialog = await S.openPanel(p);
  const heads = await dialog.locator('.hba-t').allTextContents();
  assert.strictEqual(await dialog.locator('#hba-title').textContent(), 'عرض مريح');
  assert.strictEqual(heads[0], 'نص القاموس');
  assert.strictEqual(heads[2], 'Colours');
  await p.close();
});

test('the panel offers the QR move only when the QR block is there', async (t) => {
  const p = await b.open(fx.url('plain.html'));
  await t.test('without it the row is hidden', async () => {
    const dialog = await S.openPanel(p);
    assert.strictEqual(await dialog.getByText('Move to another phone or computer').count(), 0);
    await p.keyboard.press('Escape');
    assert.strictEqual(await dialog.isVisible(), false);
  });
  for (const [global, send, recv] of [['HBQ', 'send', 'recv'], ['HBQR', 'send', 'receive']]) {
    await t.test(`${global}.${send} and ${global}.${recv}`, async () => {
      await p.evaluate(([g, s, r]) => {
        window.__qr = [];
        window[g] = { [s]: () => window.__qr.push('send'), [r]: () => window.__qr.push('receive') };
      }, [global, send, recv]);
      let dialog = await S.openPanel(p);
      await dialog.getByText('Show a moving code here and scan it with the camera on the other device. No file needed.').waitFor();
      await dialog.getByRole('button', { name: 'Send' }).click();
      assert.strictEqual(await dialog.isVisible(), false, 'the panel closes first');
      dialog = await S.openPanel(p);
      await dialog.getByRole('button', { name: 'Receive with camera' }).click();
      assert.deepStrictEqual(await p.evaluate(() => window.__qr), ['send', 'receive']);
      await p.evaluate((g) => { delete window[g]; }, global);
    });
  }
  await t.test('a click on the backdrop closes the panel', async () => {
    const dialog = await S.openPanel(p);
    await p.mouse.click(5, 5);
    assert.strictEqual(await dialog.isVisible(), false);
  });
  await p.close();
});

test('no page reported a script error', () => {
  assert.deepStrictEqual(b.errors, []);
});
