// The academy in the browser: lesson rules, the knowledge check and its stored best, practice items,
// damaged stored records, the course certificate on paper, home cards and resume, languages, and the
// shuffled option order under a stubbed random source.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { openPage, stored, ROOT } = require('./launch.js');

const DATA = path.join(ROOT, 'pages', 'skillwick', 'data');
const lesson = (id) => JSON.parse(fs.readFileSync(path.join(DATA, `academy-${id}.json`), 'utf8'));
const IDS = ['blue', 'scale', 'tape', 'square', 'math', 'safe', 'std', 'jp', 'conc', 'mort', 'plan', 'dims', 'sheet', 'stonehist', 'heat',
  'price', 'clients', 'openbiz', 'td1', 'td2', 'td3', 'td4', 'td5', 'td6', 'td7', 'td8', 'td9', 'td10', 'td11', 'td12'];
const COURSE = IDS.filter((id) => id.startsWith('td'));
const LEVELS = [1, 1, 2, 2, 3, 1, 3, 1, 1, 2, 1, 2, 3, 2, 2, 1, 2, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4];
// the text as read, with the line icons' hidden emoji in place
const text = async (loc) => (await loc.textContent()).replace(/\s+/g, ' ').trim();
const scores = (entries) => ({ 'skillwick:academy': Object.fromEntries(entries) });

// one browser for the file; each test starts from its own stored values
let s, page;
test.before(async () => {
  s = await openPage();
  page = s.page;
  // a random source stubbed to 0 for the loads that ask for it
  await page.addInitScript(() => { if (sessionStorage.getItem('stub-random')) Math.random = () => 0; });
});
test.after(async () => { await s.close(); });
async function fresh(preset = {}) { await s.load(preset); }

async function openAcademy(page) {
  await page.click('#app [data-act=card] >> nth=0');
  await page.waitForSelector('#acadCount');
}
async function openLesson(page, id) {
  await openAcademy(page);
  await page.click(`#app .acard[data-id=${id}]`);
  await page.waitForSelector('#acCheck');
}
// answers the knowledge check on screen: the first `nRight` questions right, the rest wrong
async function takeCheck(page, id, nRight) {
  const l = lesson(id);
  for (let i = 0; i < l.q.length; i++) {
    const text = await page.locator('#acCheck .qt').innerText();
    const q = l.q.find((x) => x.q.en === text);
    assert.ok(q, 'unknown question ' + text);
    const want = i < nRight ? q.o[q.a].en : q.o[(q.a + 1) % q.o.length].en;
    await page.locator('#acCheck').getByRole('button', { name: want, exact: true }).click();
    await page.click('#acCheck [data-act=aNext]');
  }
  return page.locator('#acResult').innerText();
}

test('lesson rules: the level of every lesson, reading time and the next module', async () => {
  await fresh();
  {
    assert.deepStrictEqual(await page.evaluate(() => ACAD.map((l) => aLevel(l))), LEVELS);
    assert.deepStrictEqual(await page.evaluate(() => ACAD.map((l) => aNum(l.id))), IDS.map((_, i) => 'M' + String(i + 1).padStart(2, '0')));
    // reading time: words of the English sections ÷ 150, rounded, plus one, at least two minutes
    const minutes = await page.evaluate(() => [0, 150, 225].map((n) => aReadMin({ secs: [{ p: [{ en: 'word '.repeat(n) }] }] })));
    assert.deepStrictEqual(minutes, [2, 2, 3]);
    // the next module: the rest of the track, then the next lesson in order; none after the last
    for (const [id, next] of [['math', 'Job-site safety'], ['heat', 'Standards and marks'], ['blue', 'Scale'], ['td12', null]]) {
      await page.click('header [data-act=home]');
      await openLesson(page, id);
      const result = await takeCheck(page, id, 0);
      const btn = page.locator('#acResult .btn.main[data-act=aOpen]');
      if (next) assert.strictEqual(await btn.innerText(), `Next module: ${next} →`, id);
      else assert.strictEqual(await btn.count(), 0, id + ': ' + result);
    }
    // previous and next buttons walk the track
    await page.click('header [data-act=home]');
    await openLesson(page, 'td1');
    assert.deepStrictEqual(await page.locator('#app .anav .btn').allInnerTexts(), ['Next lesson →']);
    await page.click('#app .anav .btn');
    await page.locator('#app .ahead h1', { hasText: 'Line types and line weights' }).waitFor();
    assert.deepStrictEqual(await page.locator('#app .anav .btn').allInnerTexts(), ['← Previous lesson', 'Next lesson →']);
  }
});

test('knowledge check: the best score only rises, pass marks, and a 25% lesson counts as finished without a tick', async () => {
  await fresh();
  {
    await openLesson(page, 'blue');
    const cases = [[1, 25, 25, 'Score: 1 / 4 · 25%', 'Review the sections and try again. Pass mark: 70%.'],
      [4, 100, 100, 'Score: 4 / 4 · 100%', 'Module passed.'],
      [2, 50, 100, 'Score: 2 / 4 · 50%', 'Review the sections'],
      [3, 75, 100, 'Score: 3 / 4 · 75%', 'Module passed.']];
    for (const [right, , best, score, verdict] of cases) {
      const result = await takeCheck(page, 'blue', right);
      assert.ok(result.includes(score) && result.includes(verdict), result);
      assert.deepStrictEqual(await stored(page, 'academy'), { blue: best }, score);
      await page.click('#acResult [data-act=aOpen][data-id=blue]');
      await page.waitForSelector('#acCheck');
      if (best === 25) {
        // finished at 25%: counted and marked on the list, yet its path button shows its number
        assert.match(await page.locator('#app .adone').innerText(), /✓ Completed · best score 25%/);
        await page.click('#app [data-act=aBack]');
        assert.strictEqual(await page.locator('#acadCount').innerText(), '1 of 30 modules completed');
        assert.match(await page.locator('#app .acard[data-id=blue]').innerText(), /✓ 25%/);
        assert.strictEqual(await page.locator('#trk-f + .apath .apb').first().innerText(), '1');
        await page.click('#app [data-act=home]');
        assert.match(await page.locator('#app [data-act=card] >> nth=0').innerText(), /Full lessons · practice · quizzes · 1\/30/);
        await openLesson(page, 'blue');
      }
    }
    // a passed lesson ticks its path button and its connector
    await page.click('#app [data-act=aBack]');
    assert.strictEqual(await page.locator('#trk-f + .apath .apb').first().innerText(), '✓');
    assert.strictEqual(await page.locator('#trk-f + .apath .aconn.done').count(), 1);
    // five questions: three right is 60%, not a pass
    await page.click(`#app .acard[data-id=td12]`);
    assert.match(await takeCheck(page, 'td12', 3), /Score: 3 \/ 5 · 60%\s+Review the sections/);
    assert.strictEqual((await stored(page, 'academy')).td12, 60);
  }
});

test('a stored academy record from outside: damaged values read as no score and break nothing', async () => {
  // stored text, finished count on the list, course passes on the home card
  const cases = [
    ['[1,2]', 0, 0], ['"blue"', 0, 0], ['42', 0, 0], ['{not json', 0, 0], ['null', 0, 0],
    [{ blue: 50.5, scale: '80', tape: -1, square: 101, math: null, nosuch: 90, td1: true }, 0, 0],
    [{ blue: 0, td1: 70, td2: 69, td3: 100, nosuch: 100 }, 4, 2]
  ];
  await fresh();
  {
    for (const [rec, done, course] of cases) {
      await s.load({ 'skillwick:academy': rec });
      const cards = await page.locator('#app [data-act=card]').allInnerTexts();
      assert.match(cards[0], new RegExp(`· ${done}/30$`), JSON.stringify(rec));
      assert.match(cards[1], new RegExp(`· ${course}/12$`), JSON.stringify(rec));
      await openAcademy(page);
      assert.strictEqual(await page.locator('#acadCount').innerText(), `${done} of 30 modules completed`);
      assert.strictEqual(await page.locator('#app .acard').count(), 30);
      assert.strictEqual(await page.locator('#app .acerth').count(), 1);
    }
    // a finished lesson is stored beside the foreign entries, which are kept as they were
    await page.click('#app [data-act=home]');
    await openLesson(page, 'scale');
    await takeCheck(page, 'scale', 4);
    assert.deepStrictEqual(await stored(page, 'academy'), { blue: 0, td1: 70, td2: 69, td3: 100, nosuch: 100, scale: 100 });
  }
});

function pdfText(buf) {
  const f = path.join(os.tmpdir(), `acert-${process.pid}-${Date.now()}.pdf`);
  fs.writeFileSync(f, buf);
  try { return execFileSync('pdftotext', ['-layout', f, '-'], { encoding: 'utf8' }); } finally { fs.rmSync(f, { force: true }); }
}

test('course certificate: locked below 70 in any lesson, the average, the name stored whole and escaped, printed alone', async () => {
  const locked = scores(COURSE.map((id, i) => [id, i === 5 ? 69 : 100]));
  // 1,014 ÷ 12 = 84.5, shown as 85
  const open = scores(COURSE.map((id, i) => [id, i < 10 ? 85 : 82]));
  await fresh(locked);
  {
    await openAcademy(page);
    assert.strictEqual(await text(page.locator('#app .acerth')), '🎓 Pass all 12 lessons (70%+) to unlock a certificate.');
    assert.strictEqual(await page.locator('#app [data-act=aCert]').count(), 0);
    await fresh(open);
    assert.match(await page.locator('#app [data-act=card] >> nth=1').innerText(), /· 12\/12$/);
    await page.click('#app [data-act=card] >> nth=1');
    await page.click('#app [data-act=aCert]');
    const name = '<b>Dana</b> & "Levi"';
    await page.fill('#acCertIn', name);
    assert.strictEqual(await stored(page, 'cert-name'), name);
    assert.strictEqual(await page.locator('#acCertWho').innerText(), name);
    assert.strictEqual(await page.locator('#acCertWho b').count(), 0);
    const printed = pdfText(await page.pdf({ format: 'A4', printBackground: true }));
    for (const want of ['Certificate of completion', name, 'has completed the course', 'Technical drawing — from zero to reading a shop drawing',
      '12 lessons · average score 85% · ISO 128 · 129 · 2768 · 5455 · 5456', '15 March 2026', 'Skillwick']) {
      assert.ok(printed.includes(want), `printed: ${want}\n${printed}`);
    }
    // the certificate alone: no bar, no page behind it
    for (const gone of ['Print / PDF', 'Trade Academy', 'Foundations', 'M01']) assert.ok(!printed.includes(gone), 'printed ' + gone);
    await page.click('#acOverlay [data-act=aCertPrint]');
    assert.strictEqual(await page.evaluate(() => window.__printed), 1);
    // no length limit: 10,000 characters are stored and wrap inside the printed certificate
    const long = 'Ab'.repeat(5000);
    await page.fill('#acCertIn', long);
    assert.strictEqual((await stored(page, 'cert-name')).length, 10000);
    await page.emulateMedia({ media: 'print' });
    const fit = await page.evaluate(() => { const e = document.getElementById('acCertWho'), c = document.getElementById('acCert'); return [e.scrollWidth <= c.clientWidth, e.offsetHeight > 100]; });
    assert.deepStrictEqual(fit, [true, true]);
    await page.emulateMedia({ media: null });
    await page.click('#acOverlay [data-act=aCertClose]');
    assert.strictEqual(await page.locator('#acOverlay').count(), 0);
    // Hebrew: right to left with a Hebrew date; the stored name comes back into the field
    await page.click('#langBtn');
    await page.click('#app [data-act=aCert]');
    assert.deepStrictEqual(await page.evaluate(() => [document.getElementById('acCert').dir, document.getElementById('acCertIn').value.length, document.getElementById('acCertDate').textContent]),
      ['rtl', 10000, '15 במרץ 2026']);
    await page.fill('#acCertIn', 'דנה לוי');
    const he = pdfText(await page.pdf({ format: 'A4' }));
    assert.ok(/2026/.test(he) && /85%/.test(he) && !/Trade Academy|M01|M19/.test(he), he);
  }
});

test('practice items: a comma is a decimal point, empty and non-numbers do nothing, the tolerance holds, picks can change', async () => {
  await fresh();
  {
    await openLesson(page, 'square');
    const item = (i) => page.locator('#app .apr').nth(i);
    const check = async (i, v) => { await item(i).locator('input').fill(v); await item(i).locator('[data-act=tdCheck]').click(); };
    // first item: 1.5 exactly (no tolerance); an entry that is not a number leaves everything as it was
    let last = null;
    for (const [v, want] of [['', null], ['abc', null], ['1..5', null], ['1,5', '✓ Correct'], ['1.6', '✗ Not yet'], ['x', null], [' 1.5 ', '✓ Correct']]) {
      await check(0, v);
      const sol = item(0).locator('.asol');
      const now = (await sol.count()) ? await sol.innerText() : null;
      if (want === null) assert.strictEqual(now, last, JSON.stringify(v));
      else assert.ok(now.startsWith(want), JSON.stringify(v) + ' ' + now);
      last = now;
    }
    // tolerance: second item expects 3.61; with a tolerance of 0.06, 0.05 away is right and 0.07 is not
    await page.evaluate(() => { aLesson('square').prac[1].tol = 0.06; });
    for (const [v, ok] of [['3.66', true], ['3,56', true], ['3.68', false], ['3.54', false]]) {
      await check(1, v);
      assert.strictEqual((await item(1).locator('.asol').innerText()).startsWith('✓'), ok, v);
    }
    // Enter in the field checks it too
    await item(1).locator('input').fill('3.61');
    await item(1).locator('input').press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#app .apr')[1].querySelector('.asol').textContent.startsWith('✓'));
    // pick items: a wrong tap marks it and the right one; the answer can change
    await page.click('header [data-act=home]');
    await openLesson(page, 'blue');
    const pick = item(1), l = lesson('blue').prac[1];
    await pick.locator('.opt', { hasText: l.o[0].en }).click();
    assert.deepStrictEqual(await pick.locator('.opt.right').allInnerTexts(), [l.o[l.a].en]);
    assert.deepStrictEqual(await pick.locator('.opt.wrong').allInnerTexts(), [l.o[0].en]);
    assert.ok((await pick.locator('.asol').innerText()).startsWith('✗ Not yet — '));
    await pick.locator('.opt', { hasText: l.o[l.a].en }).click();
    assert.strictEqual(await pick.locator('.opt.wrong').count(), 0);
    assert.ok((await pick.locator('.asol').innerText()).startsWith('✓ Correct — ' + l.sol.en.slice(0, 20)));
    // practice answers count towards nothing
    assert.strictEqual(await stored(page, 'academy'), null);
  }
});

test('home: the academy cards lead the grid, the course card scrolls to the course, the resume card reopens a lesson', async () => {
  await fresh();
  {
    const cards = await page.locator('#app [data-act=card]').allInnerTexts();
    assert.match(cards[0], /Trade Academy\s*Full lessons · practice · quizzes · 0\/30/);
    assert.match(cards[1], /Technical drawing course\s*12 full lessons · worked examples · practice · certificate · 0\/12/);
    await page.click('#app [data-act=card] >> nth=1');
    await page.waitForFunction(() => { const r = document.getElementById('trk-td').getBoundingClientRect(); return window.scrollY > 0 && Math.abs(r.top) < 120; });
    await page.click(`#app .acard[data-id=td4]`);
    await page.waitForSelector('#acCheck');
    assert.deepStrictEqual(await stored(page, 'last'), { k: 'lesson', id: 'td4' });
    // the open lesson wears the gold ring on its path
    assert.strictEqual(await page.locator('#app .ahead .apb.cur').innerText(), '4');
    await page.click('header [data-act=home]');
    const resume = page.locator('#resumeCard');
    await resume.waitFor();
    assert.match(await resume.innerText(), /Orthographic projection/);
    await resume.click();
    await page.locator('#app .ahead h1', { hasText: 'Orthographic projection' }).waitFor();
  }
});

test('languages: Hebrew and Arabic lessons run right to left with their diagrams left to right; business lessons carry Russian', async () => {
  await fresh();
  {
    const look = () => page.evaluate(() => {
      const svg = document.querySelector('#app figure.adia svg');
      return [document.documentElement.dir, document.querySelector('#app .ahead h1').textContent, getComputedStyle(svg).direction, getComputedStyle(document.querySelector('#app .alesson')).direction];
    });
    // a language change redraws the open lesson
    await openLesson(page, 'openbiz');
    const want = [['rtl', /פתיחת עסק בישראל/], ['ltr', /Открытие бизнеса в Израиле/], ['rtl', /فتح مصلحة في إسرائيل/], ['ltr', /Opening a business in Israel/]];
    for (const [dir, title] of want) {
      await page.click('#langBtn');
      const [d, h1, svgDir, textDir] = await look();
      assert.deepStrictEqual([d, svgDir, textDir], [dir, 'ltr', dir], h1);
      assert.match(h1, title);
    }
    // Russian body text of the business lessons is their own; the others reach Russian through the dictionary
    await page.click('#langBtn'); await page.click('#langBtn');
    assert.match(await page.locator('#app .aintro').innerText(), /Работа на себя в Израиле/);
    await page.click('#app [data-act=aBack]');
    assert.match(await page.locator('#app .acard[data-id=td4]').innerText(), /Ортогональное проецирование/);
    assert.match(await page.locator('#trk-td').innerText(), /Техническое черчение/);
  }
});

test('Arabic: once a lesson has opened, the fitter, the Arabic layer and the icons settle', async () => {
  await fresh({ 'skillwick:lang': '"ar"' });
  {
    await openLesson(page, 'td12');
    await page.waitForFunction(() => skFitSvg.passes() > 0 && document.querySelector('#app .ei') && document.querySelector('#app figure.adia text[data-en]'));
    // let the frames that are already queued run, then stop time and watch one more second of it
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(r)))));
    await page.clock.pauseAt(new Date(await page.evaluate(() => Date.now()) + 1000));
    // what the jump itself set off (the helper's greeting, a lazy photo) gets its frame before the watch starts
    await page.clock.runFor(100);
    const before = await page.evaluate(() => {
      window.__mut = 0;
      new MutationObserver((l) => { window.__mut += l.length; }).observe(document.documentElement, { childList: true, subtree: true, characterData: true, attributes: true });
      return skFitSvg.passes();
    });
    try {
      await page.clock.runFor(1000);
      assert.deepStrictEqual(await page.evaluate(() => [window.__mut, skFitSvg.passes()]), [0, before]);
    } finally { await page.clock.resume(); }
    // diagram labels stay English in Arabic; the lesson's own texts do not
    assert.strictEqual(await page.locator('#app figure.adia text', { hasText: 'ANGLE BRACKET' }).count(), 1);
    assert.match(await page.locator('#app .ahead h1').innerText(), /المشروع النهائي/);
  }
});

test('option order: with a stubbed random source the right answer moves with its option, and a second tap changes nothing', async () => {
  await fresh();
  {
    // Math.random always 0: Fisher–Yates turns [a, b, c] into [b, c, a] and [a, b] into [b, a]
    await page.evaluate(() => sessionStorage.setItem('stub-random', '1'));
    await fresh();
    assert.deepStrictEqual(await page.evaluate(() => [sessionStorage.getItem('stub-random'), Math.random(), location.href]), ['1', 0, s.url]);
    const shown = await page.evaluate(() => ACAD.map((l) => l.q.map((q) => [q.o.map((o) => o.en), q.a])));
    IDS.forEach((id, li) => {
      lesson(id).q.forEach((q, qi) => {
        const order = q.o.length === 3 ? [1, 2, 0] : [1, 0];
        assert.deepStrictEqual(shown[li][qi], [order.map((k) => q.o[k].en), order.indexOf(q.a)], `${id} q${qi}`);
      });
    });
    await openLesson(page, 'conc');
    const q = lesson('conc').q[0];
    const opts = page.locator('#acCheck .opt');
    assert.deepStrictEqual(await opts.allInnerTexts(), [q.o[1].en, q.o[2].en, q.o[0].en]);
    await opts.nth(2).click();
    const marks = () => page.evaluate(() => [...document.querySelectorAll('#acCheck .opt')].map((b) => b.className).concat(String(aView.score)));
    const after = await marks();
    assert.deepStrictEqual(after, ['opt', 'opt', 'opt right', '1']);
    await opts.nth(0).click();
    assert.deepStrictEqual(await marks(), after);
    await page.evaluate(() => sessionStorage.removeItem('stub-random'));
  }
});
