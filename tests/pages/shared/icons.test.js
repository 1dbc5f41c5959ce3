// Icon set: emoji on screen become drawn icons where the table has them, nowhere the user
// types or the page opts out, and copying still gives the emoji.
const test = require('node:test');
const assert = require('node:assert');
const { launch } = require('../../support/browser');
const { makeAppFolder } = require('../../support/appfolder');
const { sharedLayerFolder, fixturePage } = require('../../support/fixture');

let b, folder, fx, page;
test.before(async () => {
  folder = sharedLayerFolder();
  fx = makeAppFolder({ from: null });
  fx.write('override.html', fixturePage({
    beforeShared: '<script>var EI_OVERRIDES = { "💰": "<rect x=\\"4\\" y=\\"4\\" width=\\"16\\" height=\\"16\\"/>", "🦄": "<circle cx=\\"12\\" cy=\\"12\\" r=\\"8\\"/>",' +
      ' "🎫": "<script>window.__ran=1<\\/script><image href=\\"x.png\\"/><circle cx=\\"12\\" cy=\\"12\\" r=\\"5\\" onclick=\\"window.__ran=2\\" fill=\\"url(#x)\\"/>" };</script>',
  }));
  b = await launch();
  page = await b.open(folder.url('toolden.html'));
});
test.after(async () => { await b.close(); folder.remove(); fx.remove(); });

// Puts markup into a fresh area of the page and waits for the next frame's replacements.
async function show(html) {
  return page.evaluate((h) => new Promise((res) => {
    let box = document.getElementById('t-box');
    if (!box) { box = document.createElement('div'); box.id = 't-box'; document.body.appendChild(box); }
    box.innerHTML = h;
    requestAnimationFrame(() => requestAnimationFrame(() => res()));
  }), html);
}
const read = () => page.evaluate(() => {
  const box = document.getElementById('t-box');
  const walk = (n) => [...n.childNodes].map((c) => {
    if (c.nodeType === 3) return c.data;
    if (c.classList && c.classList.contains('ei')) return `[${c.getAttribute('data-ei')}]`;
    if (c.classList && c.classList.contains('ei-kc')) return `(${c.getAttribute('data-d')})`;
    return walk(c);
  }).join('');
  return { seen: walk(box), text: box.textContent };
});

const CASES = [
  { name: 'wrench, a space and a word', html: '<p>🔧 Wrench</p>', seen: '[🔧] Wrench' },
  { name: 'with the variation selector', html: '<p>⚠️ Careful</p>', seen: '[⚠] Careful' },
  { name: 'two icons side by side', html: '<b>📏📐</b>', seen: '[📏][📐]' },
  { name: 'inside a longer text and nested markup', html: '<p>Pay <i>💰 now</i> or ✅</p>', seen: 'Pay [💰] now or [✅]' },
  { name: 'keycap three', html: '<p>3️⃣ steps</p>', seen: '(3) steps' },
  { name: 'keycap without selector', html: '<p>7⃣</p>', seen: '(7)' },
  { name: 'emoji not in the table', html: '<p>🦄 unicorn</p>', seen: '🦄 unicorn' },
  { name: 'code', html: '<code>🔧</code>', seen: '🔧' },
  { name: 'preformatted', html: '<pre>🔧</pre>', seen: '🔧' },
  { name: 'text area', html: '<textarea>🔧</textarea>', seen: '🔧' },
  { name: 'marked no-icon', html: '<div class="no-icon"><span>🔧</span></div><div data-no-icon>🔨</div>', seen: '🔧🔨' },
  { name: 'editable area', html: '<div contenteditable="true">🔧 typed</div>', seen: '🔧 typed' },
  { name: 'drawing', html: '<svg><text>🔧</text></svg>', seen: '🔧' },
  { name: 'noscript', html: '<noscript>🔧</noscript>', seen: '🔧' },
];

test('emoji become icons only where the rules allow', async (t) => {
  for (const c of CASES) {
    await t.test(c.name, async () => {
      await show(c.html);
      const got = await read();
      assert.strictEqual(got.seen, c.seen);
      assert.strictEqual(got.text.replace(/\s+/g, ''), c.html.replace(/<[^>]+>/g, '').replace(/\s+/g, ''), 'the emoji stays in the text');
    });
  }
});

test('an icon is drawn in the text colour at 1.15 em and the keycap is a brass badge', async () => {
  await show('<p style="font-size:20px;color:rgb(10, 20, 30)">🔧 and 3️⃣</p>');
  const got = await page.evaluate(() => {
    const i = document.querySelector('#t-box .ei'), k = document.querySelector('#t-box .ei-kc');
    const line = i.querySelector('svg g[stroke-width]');
    return {
      icon: [i.getBoundingClientRect().width, i.getBoundingClientRect().height],
      stroke: [line.getAttribute('stroke'), line.getAttribute('stroke-width'), line.getAttribute('stroke-linecap'), line.getAttribute('stroke-linejoin')],
      color: getComputedStyle(i).color,
      hidden: getComputedStyle(i.querySelector('.ei-e')).opacity,
      badge: k.getBoundingClientRect().width,
      digit: getComputedStyle(k, '::after').content,
      round: getComputedStyle(k).borderRadius,
    };
  });
  assert.deepStrictEqual(got.icon, [23, 23]);
  assert.deepStrictEqual(got.stroke, ['currentColor', '1.8', 'round', 'round']);
  assert.strictEqual(got.color, 'rgb(10, 20, 30)');
  assert.strictEqual(got.hidden, '0');
  assert.strictEqual(got.badge, 27);
  assert.strictEqual(got.digit, '"3"');
  assert.strictEqual(got.round, '50%');
});

test('copying replaced text gives the emoji back', async () => {
  await show('<p id="copy-me">🔧 Wrench 3️⃣</p><textarea id="paste"></textarea>');
  await page.evaluate(() => {
    const r = document.createRange();
    r.selectNodeContents(document.getElementById('copy-me'));
    getSelection().removeAllRanges();
    getSelection().addRange(r);
  });
  await page.keyboard.press('Control+C');
  await page.focus('#paste');
  await page.keyboard.press('Control+V');
  assert.strictEqual(await page.inputValue('#paste'), '🔧 Wrench 3️⃣');
});

const OPTIONS = [
  ['📷 Camera', 'Camera'],
  ['📷', '📷'],
  ['📷   ', '📷   '],
  ['📷✅  Both', 'Both'],
  ['📷 ✅ Only the first run', '✅ Only the first run'],
  ['🦄 Not in the table either', 'Not in the table either'],
  ['3️⃣ Third', 'Third'],
  ['Plain 📷', 'Plain 📷'],
  ['2024 report', '2024 report'],
];

test('option texts lose their leading pictographs unless nothing would remain', async () => {
  await show(`<select id="sel">${OPTIONS.map(([o]) => `<option>${o}</option>`).join('')}</select>`);
  const got = await page.$$eval('#sel option', (os) => os.map((o) => o.textContent));
  assert.deepStrictEqual(got, OPTIONS.map(([, want]) => want));
  // An option added later follows the same rule.
  await page.evaluate(() => new Promise((res) => {
    const o = document.createElement('option');
    o.textContent = '🔧 Later';
    document.getElementById('sel').appendChild(o);
    requestAnimationFrame(() => requestAnimationFrame(res));
  }));
  assert.strictEqual(await page.$eval('#sel option:last-child', (o) => o.textContent), 'Later');
});

test('text typed into a field is never replaced', async () => {
  await show('<input id="in"><textarea id="ta"></textarea>');
  await page.fill('#in', '🔧 typed');
  await page.type('#ta', '🔨 typed');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.strictEqual(await page.inputValue('#in'), '🔧 typed');
  assert.strictEqual(await page.inputValue('#ta'), '🔨 typed');
  assert.strictEqual(await page.locator('#t-box .ei').count(), 0);
});

test('later changes are replaced: added nodes and changed text', async () => {
  await show('<p id="live">nothing yet</p>');
  await page.evaluate(() => new Promise((res) => {
    document.getElementById('live').firstChild.data = 'now 🔨 here';
    requestAnimationFrame(() => requestAnimationFrame(res));
  }));
  assert.strictEqual((await read()).seen, 'now [🔨] here');
  // A burst of changes in one frame is handled together, the icons themselves not again.
  await page.evaluate(() => new Promise((res) => {
    const p = document.getElementById('live');
    for (let i = 0; i < 20; i++) p.appendChild(document.createTextNode(' 🧱'));
    requestAnimationFrame(() => requestAnimationFrame(res));
  }));
  const after = await read();
  assert.strictEqual(after.seen, 'now [🔨] here' + ' [🧱]'.repeat(20));
  assert.strictEqual(await page.locator('#live .ei .ei').count(), 0);
});

test('every table icon has a real drawing', async () => {
  const got = await page.evaluate(() => {
    const keys = Object.keys(EI);
    const box = document.createElement('div');
    box.style.fontSize = '48px';
    document.body.appendChild(box);
    const blank = [];
    for (const k of keys) {
      const el = EI.make(k);
      if (!el) { blank.push(k); continue; }
      box.appendChild(el);
      const bb = el.querySelector('svg').getBBox();
      if (!(Math.max(bb.width, bb.height) > 6)) blank.push(k);
    }
    box.remove();
    return { count: keys.length, blank, hiddenHelpers: ['make', 'scan'].every((h) => typeof EI[h] === 'function' && !keys.includes(h)) };
  });
  assert.deepStrictEqual(got, { count: 172, blank: [], hiddenHelpers: true });
});

test('a page may redraw shared icons but neither add keys nor bring markup of its own', async () => {
  const p = await b.open(fx.url('override.html'));
  await p.evaluate(() => { document.getElementById('main').innerHTML = '<p id="o">💰 🎫 🦄</p>'; });
  await p.waitForFunction(() => document.querySelectorAll('#o .ei').length === 2);
  const got = await p.evaluate(() => ({
    count: Object.keys(EI).length,
    unicorn: '🦄' in EI,
    bag: document.querySelector('#o .ei[data-ei="💰"] svg g').innerHTML,
    ticket: [...document.querySelectorAll('#o .ei[data-ei="🎫"] svg *')].map((e) => e.outerHTML.replace(/ xmlns="[^"]*"/g, '')),
    ran: window.__ran,
  }));
  assert.strictEqual(got.count, 172);
  assert.strictEqual(got.unicorn, false);
  assert.strictEqual(got.bag, '<rect x="4" y="4" width="16" height="16"></rect>');
  assert.ok(got.ticket.every((h) => !/script|image|onclick|url\(/.test(h)), got.ticket.join(''));
  assert.ok(got.ticket.some((h) => h.startsWith('<circle')));
  assert.strictEqual(got.ran, undefined);
  await p.close();
});

test('no page reported a script error', () => {
  assert.deepStrictEqual(b.errors, []);
});
