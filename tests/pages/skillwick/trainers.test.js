// Word trainer and plan reader, with the page's random source replaced by a seeded one so rounds repeat.
const test = require('node:test');
const assert = require('node:assert');
const { openPractice, readData } = require('./practice-page.js');

const MANUAL = readData('manual.json');
const SPOTS = readData('plan-spots.json');
const byEn = new Map(MANUAL.map((r) => [r[2], r]));
const byHe = new Map(MANUAL.map((r) => [r[3], r]));
// a small linear congruential source, the same numbers on every run
const seeded = { fn: (seed) => { let x = seed; Math.random = () => { x = (x * 1103515245 + 12345) % 2147483648; return x / 2147483648; }; }, arg: 20260315 };

let s;
test.before(async () => { s = await openPractice({ now: '2026-03-15T09:30:00Z', init: seeded }); });
test.after(async () => { if (s) await s.close(); });

async function question() {
  const word = await s.page.locator('#app .wword').innerText();
  const opts = await s.page.locator('#app [data-act=wPick]').allInnerTexts();
  return { word, opts, counter: await s.text('#app .wcount') };
}
// plays one round in English mode, right for the first `right` questions; checks every question on the way
async function playRound(right, check) {
  for (let i = 0; i < 10; i++) {
    const q = await question();
    assert.strictEqual(q.counter, `${i + 1}/10 · ${Math.min(i, right)} ✓`);
    const item = byEn.get(q.word);
    assert.ok(item, 'a manual row: ' + q.word);
    if (check) check(item, q.opts.map((o) => byHe.get(o)), q.opts);
    const pick = i < right ? item[3] : q.opts.find((o) => o !== item[3]);
    await s.page.locator('#app .wopts').getByRole('button', { name: pick, exact: true }).click();
    assert.strictEqual(await s.text('#app .wcount'), `${i + 1}/10 · ${Math.min(i + 1, right)} ✓`, 'the answered question keeps its number');
    assert.strictEqual(await s.text('#app .wans b'), `${item[2]} = ${item[3]}`);
    await s.page.locator('#app [data-act=wNext]').click();
  }
}

test('word trainer: four distinct options from the item\'s category, the counter, the score and the best kept', async () => {
  await s.openCard('Word Trainer');
  assert.match(await s.text('#app .sub'), /Best: 0\/10$/);
  await playRound(9, (item, rows, texts) => {
    assert.strictEqual(rows.length, 4, item[2]);
    assert.ok(rows.every(Boolean), 'every option is a manual row: ' + texts);
    assert.strictEqual(new Set(rows.map((r) => r[2])).size, 4, 'distinct English names');
    assert.strictEqual(new Set(rows.map((r) => r[3])).size, 4, 'distinct Hebrew names');
    assert.ok(rows.includes(item), 'the item among its options');
    assert.ok(rows.every((r) => r[0] === item[0]), 'options from the category ' + item[0]);
  });
  assert.strictEqual(await s.text('#app .wdone .big'), 'Score: 9/10');
  assert.match(await s.text('#app .wdone'), /Great work!/);
  assert.strictEqual(await s.stored('wordsBest'), 9);
  // a lower round keeps the best
  await s.page.locator('#app [data-act=wAgain]').click();
  await playRound(7);
  assert.match(await s.text('#app .wdone'), /Score: 7\/10 Practice makes perfect\. Try again\./);
  assert.strictEqual(await s.stored('wordsBest'), 9);
  assert.match(await s.text('#app .sub'), /Best: 9\/10$/);
  // the Hebrew word, right to left, with English options
  await s.page.locator('#app [data-act=wDir][data-d=he2en]').click();
  assert.strictEqual(await s.page.locator('#app [data-act=wDir][data-d=he2en]').getAttribute('aria-pressed'), 'true');
  const q = await question();
  assert.ok(byHe.has(q.word) && await s.page.locator('#app .wword').getAttribute('dir') === 'rtl', q.word);
  assert.ok(q.opts.every((o) => byEn.has(o)) && q.opts.includes(byHe.get(q.word)[2]), q.opts.join());
  assert.strictEqual(q.counter, '1/10 · 0 ✓');
});

test('word trainer: a category with under 3 other names draws from them all; equal names never twice', async () => {
  const rope = MANUAL.filter((r) => r[0] === 'rope').slice(0, 5), mat = MANUAL.filter((r) => r[0] === 'mat').slice(0, 2);
  // a sixth rope row sharing the first one's Hebrew name
  const twin = ['rope', '🪢', 'Twin rope', rope[0][3], 'A test row.', 'שורת בדיקה.'];
  const rows = rope.concat(mat, [twin]);
  await s.home();
  await s.page.evaluate((rows) => { MANUAL.splice(0, MANUAL.length, ...rows); }, rows);
  await s.openCard('Word Trainer');
  await s.page.locator('#app [data-act=wDir][data-d=en2he]').click();
  let matItems = 0;
  for (let i = 0; i < 10; i++) {
    const q = await question();
    const item = rows.find((r) => r[2] === q.word), opts = q.opts.map((o) => rows.filter((r) => r[3] === o));
    assert.strictEqual(q.opts.length, 4, q.word);
    assert.strictEqual(new Set(q.opts).size, 4, 'distinct Hebrew names: ' + q.opts);
    const cats = new Set(opts.map((m) => m[0][0]));
    if (item[0] === 'mat') { matItems++; assert.ok(cats.has('rope'), 'drawn from every category: ' + q.opts); } else assert.deepStrictEqual([...cats], ['rope']);
    await s.page.locator('#app [data-act=wPick]').first().click();
    await s.page.locator('#app [data-act=wNext]').click();
  }
  assert.ok(matItems > 0, 'the seeded round asked a small-category item');
});

test('word trainer: a stored best of the wrong shape reads as 0', async () => {
  for (const v of ['"text"', '-1', '11', '3.5', '{not json', '[9]']) {
    await s.put({ wordsBest: v });
    await s.openCard('Word Trainer');
    assert.match(await s.text('#app .sub'), /Best: 0\/10$/, v);
  }
});

test('word trainer in Arabic: the English word and the Hebrew options stay as they are', async () => {
  await s.load({}, 'ar');
  await s.openCard('مدرّب الكلمات');
  await s.page.locator('#app [data-act=wDir][data-d=en2he]').click();
  const q = await question();
  assert.ok(byEn.has(q.word), q.word);
  assert.ok(q.opts.every((o) => byHe.has(o)), q.opts.join());
  await s.page.locator('#app [data-act=wPick]').first().click();
  assert.strictEqual(await s.text('#app .wans b'), `${q.word} = ${byEn.get(q.word)[3]}`);
  await s.load({}, 'en');
});

// a tap on the drawing at plan units (x, y)
async function tapPlan(x, y) {
  const svg = s.page.locator('#planArt');
  await svg.scrollIntoViewIfNeeded();
  const b = await svg.boundingBox();
  await s.page.mouse.click(b.x + x * b.width / 620, b.y + y * b.height / 420);
}
const spot = (name) => SPOTS.find((p) => p.n.en === name);

test('plan reader: a tap learns the circle under it; (300, 180) is the door, (300, 186) is nothing', async () => {
  await s.reload();
  await s.openCard('Plan Reader');
  assert.strictEqual(await s.text('#prCard'), 'Tap a circle on the plan to learn what it is.');
  await tapPlan(300, 186);
  assert.strictEqual(await s.text('#prCard'), 'Tap a circle on the plan to learn what it is.');
  await tapPlan(300, 180);
  assert.strictEqual(await s.text('#prCard h3'), 'Door and swing');
  const ring = await s.page.locator('#planArt .pl-spot.sel').evaluate((c) => [c.getAttribute('data-id'), getComputedStyle(c).stroke, getComputedStyle(c).strokeWidth]);
  assert.deepStrictEqual(ring, ['door', 'rgb(232, 83, 43)', '4px']);
  await tapPlan(300, 186);
  assert.strictEqual(await s.text('#prCard h3'), 'Door and swing');
  // every circle where the table puts it, with its name and description
  for (const p of SPOTS) {
    await tapPlan(p.x, p.y);
    assert.strictEqual(await s.text('#prCard'), `${p.n.en} ${p.d.en}`);
  }
});

test('plan reader challenge: never the same spot twice running; 7 of 8 reads well, 6 does not', async () => {
  await s.openCard('Plan Reader');
  const targets = [];
  for (const [right, score, line] of [[7, 'Done: 7/8', 'You read plans well!'], [6, 'Done: 6/8', 'Go back to learn mode and try again.'], [8, 'Done: 8/8', 'You read plans well!']]) {
    await s.page.locator('#app [data-act=prMode][data-m=quiz]').click();
    const round = [];
    for (let i = 0; i < 8; i++) {
      assert.match(await s.text('#prCard .small'), new RegExp(`^${i}/8 · ${Math.min(i, right)} ✓`));
      const name = (await s.text('#prCard h3')).replace(/^Find it: /, '');
      round.push(name);
      const tap = i < right ? spot(name) : SPOTS.find((p) => p.n.en !== name);
      await tapPlan(tap.x, tap.y);
      if (i < 7) assert.match(await s.text('#prCard .small'), i < right ? /✓$/ : /✗$/);
    }
    assert.strictEqual(await s.text('#prCard'), `${score} ${line}`);
    targets.push(round);
  }
  for (const round of targets) for (let i = 1; i < round.length; i++) assert.notStrictEqual(round[i], round[i - 1], round.join(' → '));
  await s.page.locator('#app [data-act=prMode][data-m=learn]').click();
  assert.strictEqual(await s.text('#prCard'), 'Tap a circle on the plan to learn what it is.');
  assert.deepStrictEqual(s.errors, []);
});
