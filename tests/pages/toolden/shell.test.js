// Page shell: Simple and Pro, palette colours, text sizes and the easy-view size, tap-again timing.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

const seed = (extra = {}) => Object.assign({ 'tl:profile': JSON.stringify({ name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'a', label: 'A' }, { key: 'b', label: 'B' }] }),
  'tl:profiles': JSON.stringify([{ name: 'Dana', niche: '', palette: 'navy', lines: [{ key: 'a', label: 'A' }, { key: 'b', label: 'B' }] }]),
  'tl:u:dana:jobs': JSON.stringify([{ id: 'j1', client: 'One', createdAt: '2026-03-01T00:00:00Z' }]) }, extra);

test('Simple and Pro: stored, announced, and Simple hides the extras', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  const shown = async () => Promise.all(['#badge', '#btnSwitch', '#pills', '[data-jv="board"]', '#jobSort', '.job button[title]'].map((s) => page.isVisible(s)));
  assert.deepStrictEqual(await shown(), [false, false, false, false, false, false], 'Simple by default');
  await page.click('#modeSwitch [data-mode="pro"]');
  assert.strictEqual(await L.toastText(page), 'Pro mode: all tools are on.');
  assert.deepStrictEqual(await shown(), [true, true, true, true, true, true]);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('tl:mode')), 'pro');
  await page.reload(); await L.ready(page);
  assert.ok(await page.isVisible('#badge'), 'Pro kept over a reload');
  await page.click('#modeSwitch [data-mode="simple"]');
  assert.strictEqual(await L.toastText(page), 'Simple mode: only the basics.');
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('tl:mode')), 'simple');
  await ctx.close();
});

test('palette colours follow the mixing rules, dark and light', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  await page.click('#btnSettings');
  await page.click('#m-settings .swatch[data-pal="forest"]');
  const vars = () => page.evaluate(() => ['accent', 'deep', 'bg', 'line', 'text', 'dim'].map((k) => document.documentElement.style.getPropertyValue('--' + k)));
  // the dim shade moves toward the text until it reads at 4.5:1
  assert.deepStrictEqual(await vars(), ['#B87333', '#0B1F16', '#132f22', '#537765', '#CFE8D8', '#80978a']);
  const s = await L.stored(page);
  assert.strictEqual(s.profile.palette, 'forest');
  assert.strictEqual(s.profiles[0].palette, 'forest');
  await page.evaluate(() => HBAPP.light(true));
  // the accent fill lightens until dark text on it reads at 4.5:1
  assert.deepStrictEqual(await vars(), ['#a9713e', '#d8dbda', '#e9edeb', 'rgba(18,58,87,0.14)', '#0a1c14', '#314b40']);
  await ctx.close();
});

test('text sizes: the buttons, the easy-view record and the size the shared panel asks for', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  const font = () => page.evaluate(() => document.documentElement.style.fontSize);
  await page.click('#btnSettings');
  const rows = [];
  for (const k of ['sm', 'md', 'lg', 'xl']) {
    await page.click(`#textSizes [data-size="${k}"]`);
    const s = await L.stored(page);
    rows.push([k, await font(), s.textscale, JSON.parse(await page.evaluate(() => localStorage.getItem('hbacc'))).size]);
  }
  assert.deepStrictEqual(rows, [['sm', '87.5%', 'sm', 100], ['md', '100%', 'md', 100], ['lg', '114%', 'lg', 115], ['xl', '128%', 'xl', 130]]);
  const cases = [['sm', 100, 'sm'], ['sm', 115, 'lg'], ['md', 130, 'xl'], ['xl', 100, 'md']];
  for (const [from, size, want] of cases) {
    const got = await page.evaluate(([f, sz]) => { TL.setTextScale(f, false); HBAPP.size(sz); return TL.state.textScale; }, [from, size]);
    assert.strictEqual(got, want, `${from} + ${size}`);
  }
  await page.click('#textSizes [data-size="lg"]');
  await page.reload(); await L.ready(page);
  assert.strictEqual(await font(), '114%', 'stored size applies at start');
  await ctx.close();
});

test('a second tap 3 s after the first only arms the button again', async () => {
  const { page, ctx } = await app.open({ seed: seed() });
  await page.click('.job >> text=Edit');
  await page.click('#jf-delete');
  await page.clock.fastForward(3000);
  assert.strictEqual(await page.textContent('#jf-delete'), 'Delete Job');
  await page.click('#jf-delete');
  assert.strictEqual(await page.textContent('#jf-delete'), 'Tap again to delete');
  assert.strictEqual((await L.stored(page))['u:dana:jobs'].length, 1);
  await ctx.close();
});

test('Simple after a Pro filter shows everything and hides what Pro owns; Ctrl+S saves the backup even over a dialog', async () => {
  const jobs = [{ id: 'j1', client: 'In A', business: 'a', createdAt: '2026-03-01T00:00:00Z' }, { id: 'j2', client: 'In B', business: 'b', createdAt: '2026-03-02T00:00:00Z' }];
  const { page, ctx } = await app.open({ seed: seed({ 'tl:mode': 'pro', 'tl:u:dana:jobs': JSON.stringify(jobs) }) });
  await page.click('#pills .pill:has-text("B")');
  assert.strictEqual(await page.locator('.job').count(), 1);
  await page.click('#modeSwitch [data-mode="simple"]');
  await page.click('[data-view="jobs"]');
  assert.strictEqual(await page.locator('.job').count(), 2, 'the hidden filter is reset to All');
  assert.deepStrictEqual(await Promise.all(['.job .chkbtn', '#tabs [data-view="crew"]'].map((s) => page.isVisible(s))), [false, false]);
  await page.click('#btnSettings');
  assert.strictEqual(await page.isVisible('#setShop'), false, 'the shopping list is Pro\'s');
  // With Settings open and no field focused, Ctrl+S is the page's backup, not the browser's save dialog.
  const [dl] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.match(dl.suggestedFilename(), /^toolden-dana-\d{4}-\d{2}-\d{2}\.json$/);
  let later = 0;
  page.on('download', () => { later++; });
  await page.focus('#vatRate');
  await page.evaluate(() => window.addEventListener('keydown', (e) => { if (e.key === 's') window.__saveKept = e.defaultPrevented; }));
  await page.keyboard.press('Control+s');
  assert.strictEqual(await page.evaluate(() => window.__saveKept), true, 'in a field it still keeps the browser dialog away');
  assert.strictEqual(later, 0, 'and downloads nothing');
  await page.keyboard.press('Escape'); await page.keyboard.press('Escape');
  // Phone width: Crew stays off the bottom bar, and Simple drops the lists' add tiles.
  await page.setViewportSize({ width: 390, height: 800 });
  assert.deepStrictEqual(await Promise.all(['#tabs [data-view="crew"]', '#addJob'].map((s) => page.isVisible(s))), [false, false]);
  await page.click('#modeSwitch [data-mode="pro"]');
  assert.deepStrictEqual(await Promise.all(['#tabs [data-view="crew"]', '#addJob', '#tabs [data-view="notes"]'].map((s) => page.isVisible(s))), [false, true, true]);
  await ctx.close();
});

test('the page draws its own money bag, worker and ticket; every other icon is the shared one', async () => {
  const fs = require('fs'), path = require('path');
  const shared = JSON.parse(fs.readFileSync(path.join(L.ROOT, 'pages/shared/data/icons.json'), 'utf8'));
  const own = JSON.parse(fs.readFileSync(path.join(L.ROOT, 'pages/toolden/data/icons-over.json'), 'utf8'));
  assert.deepStrictEqual(Object.keys(own).sort(), ['🎫', '👷', '💰'].sort());
  const { page, ctx } = await app.open({ seed: seed() });
  const ei = await page.evaluate(() => Object.assign({}, EI));
  assert.strictEqual(Object.keys(ei).length, Object.keys(shared).length);
  for (const k in shared) assert.strictEqual(ei[k], own[k] || shared[k], k);
  for (const k in own) assert.notStrictEqual(own[k], shared[k], k + ' is redrawn');
  // The Money tab's icon on screen is the page's bag, with the shekel sign.
  await page.waitForFunction(() => document.querySelector('#tabs [data-view="finances"] .ei svg'));
  assert.match(await page.innerHTML('#tabs [data-view="finances"] .ei svg'), /M9 18\.5v-6h3\.2/);
  await ctx.close();
});
