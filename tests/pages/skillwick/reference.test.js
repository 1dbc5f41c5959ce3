// Manual, phrasebook and speech: searching as plain text, the count per keystroke, rows and categories,
// phrase lines per language, and what the speech stand-in is asked to say, in which voice and how fast.
const test = require('node:test');
const assert = require('node:assert');
const { openPractice, readData } = require('./practice-page.js');

const MANUAL = readData('manual.json');
const PHR = readData('phrases.json');
const PHRASES = PHR.flatMap((c) => c.items);
const RU = Object.assign({}, readData('practice-ru.json'), readData('ru.json'));
const f = (r, i) => r[i] || '';
// rows the search keeps: the names and descriptions, and in Russian also the names and descriptions shown
function manualMatches(q, lang = 'en', cat = 'all') {
  const t = q.trim().toLowerCase();
  return MANUAL.filter((r) => (cat === 'all' || r[0] === cat) && (!t ||
    [f(r, 2), f(r, 3), f(r, 4), f(r, 5)].concat(lang === 'ru' ? [RU[r[2]] || r[2], RU[r[4]] || r[4]] : []).join(' ').toLowerCase().includes(t)));
}

let s;
test.before(async () => { s = await openPractice({ now: '2026-03-15T09:30:00Z', standins: { speech: 'hold' } }); });
test.after(async () => { if (s) await s.close(); });

const shownNames = () => s.page.locator('#mList .mrow:not([hidden]) .mnames b').allInnerTexts();
const count = () => s.text('#mCount');
const items = (n) => `${n} ${n === 1 ? 'item' : 'items'}`;
async function search(sel, text) { await s.page.fill(sel, ''); await s.page.click(sel); await s.page.keyboard.type(text); }

test('manual: a Hebrew word finds rows by name or description; the count follows each keystroke; focus stays', async () => {
  await s.openCard("Tradesman's Manual");
  assert.strictEqual(await count(), '190 items');
  await s.page.click('#mSearch');
  for (const word of ['פלס', 'מלט']) {
    await s.page.fill('#mSearch', '');
    for (let i = 1; i <= word.length; i++) {
      await s.page.keyboard.type(word[i - 1]);
      const want = manualMatches(word.slice(0, i));
      assert.strictEqual(await count(), items(want.length), word.slice(0, i));
      assert.strictEqual(await s.page.evaluate(() => document.activeElement.id), 'mSearch');
    }
    assert.deepStrictEqual(await shownNames(), manualMatches(word).map((r) => r[2]), word);
  }
  // "מלט" (cement) is also found through descriptions alone
  assert.ok(manualMatches('מלט').some((r) => !r[3].includes('מלט')));
});

test('manual: brackets, backslashes and markup match as plain text and show as typed', async () => {
  await s.openCard("Tradesman's Manual");
  for (const q of ['(', '[', '\\', 'mm)', '.*', '<img src=x onerror="window.__hit=1">', '<b>x</b>', '5%']) {
    await s.page.fill('#mSearch', q);
    const want = manualMatches(q);
    assert.strictEqual(await count(), items(want.length), q);
    assert.deepStrictEqual(await shownNames(), want.map((r) => r[2]), q);
    assert.strictEqual(await s.page.inputValue('#mSearch'), q);
    assert.strictEqual(await s.page.locator('#mNone').isVisible(), want.length === 0, q);
  }
  assert.strictEqual(await s.text('#mNone'), 'Nothing found. Try another word.');
  assert.strictEqual(await s.page.evaluate(() => [window.__hit, document.querySelectorAll('#app img, #mList b b').length].join()), ',0');
  await s.page.fill('#mSearch', '');
});

test('manual: a category, one open row at a time with its tip and brand note, a new search closes it', async () => {
  await s.openCard("Tradesman's Manual");
  await s.page.locator('#app [data-act=mCat][data-k=tile]').click();
  assert.strictEqual(await s.page.getAttribute('#app [data-act=mCat][data-k=tile]', 'aria-pressed'), 'true');
  assert.strictEqual(await count(), '13 items');
  const row = (name) => s.page.locator('#mList .mrow', { hasText: name });
  await row('Tile adhesive').locator('.mhead').click();
  const adhesive = MANUAL.find((r) => r[2] === 'Tile adhesive');
  assert.strictEqual(await s.text('#mList .mrow.open .mbody'), `${adhesive[4]} 💡 ${adhesive[6]} 🏷️ ${adhesive[8].split('|')[0]}`);
  await row('Grout float').locator('.mhead').click();
  assert.deepStrictEqual(await s.page.locator('#mList .mrow.open .mnames b').allInnerTexts(), ['Grout float']);
  assert.strictEqual(await row('Grout float').locator('.mhead').getAttribute('aria-expanded'), 'true');
  await row('Grout float').locator('.mhead').click();
  assert.strictEqual(await s.page.locator('#mList .mrow.open').count(), 0);
  await row('Grout').first().locator('.mhead').click();
  await search('#mSearch', 'g');
  assert.strictEqual(await s.page.locator('#mList .mrow.open').count(), 0);
  assert.strictEqual(await count(), items(manualMatches('g', 'en', 'tile').length));
  await s.page.locator('#app [data-act=mCat][data-k=all]').click();
  assert.strictEqual(await count(), items(manualMatches('g').length));
  await s.page.fill('#mSearch', '');
});

test('manual in Hebrew and Russian: the names shown, and a Russian word finds its rows', async () => {
  await s.load({}, 'he');
  await s.openCard('מדריך בעל המקצוע');
  assert.deepStrictEqual(await s.page.locator('#mList .mrow').first().locator('.mnames').innerText().then((t) => t.split('\n')), ['חבל סטטי', 'Static rope']);
  await s.load({}, 'ru');
  await s.openCard('Справочник мастера');
  assert.deepStrictEqual(await s.page.locator('#mList .mrow').first().locator('.mnames').innerText().then((t) => t.split('\n')), ['Статическая верёвка', 'Static rope · חבל סטטי']);
  await search('#mSearch', 'молот');
  const want = manualMatches('молот', 'ru');
  assert.ok(want.length >= 2);
  assert.deepStrictEqual(await shownNames(), want.map((r) => RU[r[2]] || r[2]));
  await s.load({}, 'en');
});

const lineCodes = (card) => card.locator('.phc').allInnerTexts();
test('phrasebook: a search across every category by any language, the chips, and the line order per language', async () => {
  await s.openCard('Work phrasebook');
  assert.strictEqual(await s.page.getAttribute('#app [data-act=phCat][data-k=site]', 'aria-pressed'), 'true');
  assert.strictEqual(await s.page.locator('#phList .phrase').count(), 18);
  for (const q of ['вод', 'الإسمنت', 'THE', '(', 'zzz']) {
    await s.page.fill('#phSearch', q);
    const want = PHRASES.filter((p) => ['en', 'he', 'ru', 'ar'].some((l) => p[l].toLowerCase().includes(q.toLowerCase())));
    assert.deepStrictEqual(await s.page.locator('#phList .phl.first .pht').allInnerTexts(), want.map((p) => p.en), q);
    if (!want.length) assert.strictEqual(await s.text('#phList'), 'Nothing found.');
    assert.strictEqual(await s.page.locator('#app [data-act=phCat][aria-pressed=true]').count(), 0, q);
  }
  assert.ok(new Set(PHR.filter((c) => c.items.some((p) => p.ru.includes('вод'))).map((c) => c.k)).size > 1, 'Russian search spans categories');
  await s.page.locator('#app [data-act=phCat][data-k=meas]').click();
  assert.strictEqual(await s.page.inputValue('#phSearch'), '');
  assert.strictEqual(await s.page.locator('#phList .phrase').count(), 14);
  assert.deepStrictEqual(await lineCodes(s.page.locator('#phList .phrase').first()), ['EN', 'HE', 'AR', 'RU']);
  for (const [lang, title, codes] of [['ru', 'Рабочий разговорник', ['RU', 'HE', 'AR', 'EN']], ['ar', 'دليل عبارات العمل', ['AR', 'HE', 'RU', 'EN']],
    ['he', 'שיחון לעבודה', ['HE', 'AR', 'RU', 'EN']]]) {
    await s.load({}, lang);
    await s.openCard(title);
    assert.deepStrictEqual(await lineCodes(s.page.locator('#phList .phrase').first()), codes, lang);
    assert.strictEqual(await s.page.locator('#phList .phl[lang=he] .pht').first().getAttribute('dir'), 'rtl');
  }
});

test('phrasebook in Arabic: the on-screen layer leaves phrase lines alone', async () => {
  await s.load({}, 'ar');
  // with a dictionary entry for a phrase's English text, the line still shows the English
  await s.page.evaluate(() => { ARC['Good morning!'] = 'صباح الخير!'; ARC['Stop!'] = 'قف!'; });
  await s.openCard('دليل عبارات العمل');
  const en = await s.page.locator('#phList .phl[lang=en] .pht').allInnerTexts();
  assert.deepStrictEqual(en, PHR[0].items.map((p) => p.en));
  await s.load({}, 'en');
});

// what the speech stand-in was asked to say since the last call
async function spoken() {
  return s.page.evaluate(() => window.__hbStand.spoken.splice(0));
}
const say = (card, lang) => card.locator(`.phl[lang=${lang}] [data-act=phSay]`).click();
const phraseCard = (en) => s.page.locator('#phList .phrase', { has: s.page.locator('.pht', { hasText: en }) }).first();

test('speaking a phrase: brackets and "…" dropped, its speech code, at most 0.9, voice tags with iw and _, the no-voice note', async () => {
  await s.openCard('Work phrasebook');
  await spoken();
  // [category, phrase, line, text spoken, speech code]
  const cases = [['tools', 'Bring the hammer.', 'ar', 'أحضر المطرقة.', 'ar-SA'], ['meas', 'Cut it at … centimetres.', 'en', 'Cut it at centimetres.', 'en-US'],
    ['meas', 'Cut it at … centimetres.', 'he', 'תחתוך ב סנטימטרים.', 'he-IL'], ['site', 'Good job!', 'ar', 'عمل جيد!', 'ar-SA'], ['site', 'Stop!', 'ru', 'Стой!', 'ru-RU']];
  for (const [cat, en, lang, text, code] of cases) {
    await s.page.locator(`#app [data-act=phCat][data-k=${cat}]`).click();
    await say(phraseCard(en), lang);
    const [u] = await spoken();
    assert.deepStrictEqual([u.text, u.lang, u.rate], [text, code, 0.9], en + ' ' + lang);
  }
  // voice tags compared lower-cased with "_" as "-"; Hebrew also by the old "iw" tag; none for Russian here
  await s.page.evaluate(() => window.__hbStand.setVoices([['Old Hebrew', 'iw_IL'], ['English UK', 'EN_gb']]));
  await s.page.locator('#app [data-act=phCat][data-k=site]').click();
  const card = phraseCard('Good morning!');
  for (const [lang, voice] of [['he', 'Old Hebrew'], ['en', 'English UK'], ['ru', null]]) {
    await say(card, lang);
    assert.strictEqual((await spoken())[0].voice, voice, lang);
  }
  assert.strictEqual(await s.text('#phNote'), 'No Русский voice on this device. Add one in phone settings: Text-to-speech.');
  await say(card, 'en');
  assert.strictEqual(await s.page.locator('#phNote').isVisible(), false);
  // a stored speed of 10 reads as normal: the phrase still at 0.9; a slow speed is kept
  for (const [rate, want] of [['10', 0.9], ['0.75', 0.75]]) {
    await s.put({ sayRate: rate });
    await s.reload();
    await s.openCard('Work phrasebook');
    await say(phraseCard('Good morning!'), 'en');
    assert.strictEqual((await spoken())[0].rate, want, rate);
  }
});

// a 500-character paragraph without full stops, and one with two, put into the method panel
const LONG = Array.from({ length: 84 }, (_, i) => 'word' + String(i).padStart(2, '0')).join(' ').slice(0, 500);
const DOTS = 'First short sentence here. ' + 'a'.repeat(70) + '. ' + 'b '.repeat(90) + 'end';
test('read-aloud of a method panel: parts cut at full stops or spaces, marks dropped, the steps read, the voice', async () => {
  // a stored speed of 10 reads as normal
  await s.load({ sayRate: '10' }, 'en');
  await s.openCard('Work phrasebook');
  await s.home();
  await s.page.locator('#app [data-act=trade][data-id=tiling]').click();
  await s.page.evaluate(([a, b]) => {
    const m = document.querySelector('#app .method');
    for (const t of [a, b]) { const p = document.createElement('p'); p.textContent = t; m.appendChild(p); }
  }, [LONG, DOTS]);
  await spoken();
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  const parts = await spoken();
  assert.ok(parts.every((p) => p.lang === 'en-US' && p.rate === 0.95 && p.voice === 'Stand-in English'));
  assert.ok(parts.every((p) => p.text.length <= 221), parts.map((p) => p.text.length).join());
  assert.deepStrictEqual(parts.filter((p) => /✔|✓|💡|⚠|Listen|Slow|^[^\p{L}\p{N}]*$/u.test(p.text)), [], 'no marks, bar labels or lines of symbols alone');
  const long = parts.filter((p) => p.text.startsWith('word') || /^word\d\d/.test(p.text));
  assert.ok(long.length >= 3, 'the long paragraph in several parts');
  assert.strictEqual(long.map((p) => p.text.trim()).join(' '), LONG);
  const dots = parts.find((p) => p.text.startsWith('First short'));
  assert.strictEqual(dots.text, 'First short sentence here. ' + 'a'.repeat(70) + '.', 'cut after the last full stop before 220');
  const tiling = readData('trade-tiling.json');
  assert.ok(parts.some((p) => p.text.includes(tiling.methods[0].steps[0].t.en)), 'the steps are read');
  assert.strictEqual(await s.text('#app .method .saylbl'), 'Stop');
});

test('read-aloud: a tick goes on speaking, Slow stops and is kept, a screen change stops, the end relabels', async () => {
  const cancels = () => s.page.evaluate(() => window.__hbStand.cancels);
  const label = () => s.text('#app .method .saylbl');
  let c = await cancels();
  await s.page.locator('#app .method .step').first().click();
  assert.deepStrictEqual([await label(), await cancels()], ['Stop', c]);
  await s.page.locator('#app .method [data-act=saySlow]').click();
  assert.deepStrictEqual([await label(), await cancels() > c], ['Listen', true]);
  assert.strictEqual(await s.stored('sayRate'), 0.75);
  assert.strictEqual(await s.page.getAttribute('#app .method [data-act=saySlow]', 'aria-pressed'), 'true');
  await spoken();
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  assert.ok((await spoken()).every((p) => p.rate === 0.75));
  c = await cancels();
  await s.page.locator('#app [data-act=method]').nth(1).click();
  assert.ok(await cancels() > c, 'another method stops it');
  assert.strictEqual(await label(), 'Listen');
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  assert.strictEqual(await label(), 'Stop');
  await s.page.evaluate(() => window.__hbStand.endSpeech());
  assert.strictEqual(await label(), 'Listen');
  await s.page.locator('#app .method [data-act=saySlow]').click();
  assert.strictEqual(await s.stored('sayRate'), 0.95);
});

test('read-aloud of an academy lesson: the lesson text is read, another lesson stops it', async () => {
  await s.load({}, 'en');
  await s.page.click('#app [data-act=card] >> nth=0');
  await s.page.click('#app .acard[data-id=blue]');
  await spoken();
  await s.page.locator('#app [data-act=sayToggle]').click();
  const text = (await spoken()).map((p) => p.text).join(' ');
  const blue = readData('academy-blue.json');
  assert.ok(text.includes(blue.secs[0].h.en), 'the first section heading is read');
  assert.ok(!/Listen|Slow|Next lesson/.test(text), 'no bar or button labels');
  const c = await s.page.evaluate(() => window.__hbStand.cancels);
  await s.page.locator('#app .anav [data-act=aOpen]').last().click();
  assert.ok(await s.page.evaluate(() => window.__hbStand.cancels) > c, 'the next lesson stops it');
  assert.strictEqual(await s.text('#app .saylbl'), 'Listen');
});

test('read-aloud in Hebrew prefers a local voice; no voice shows the note; no speech at all is an alert', async () => {
  await s.load({}, 'he');
  await s.page.evaluate(() => window.__hbStand.setVoices([['Stand-in English', 'en-US'], ['Stand-in Hebrew', 'he-IL', false], ['Local Hebrew', 'iw-IL']]));
  await s.page.locator('#app [data-act=trade][data-id=painting]').click();
  await spoken();
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  const [u] = await spoken();
  assert.deepStrictEqual([u.lang, u.voice], ['he-IL', 'Local Hebrew']);
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  await s.page.evaluate(() => window.__hbStand.setVoices([]));
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  assert.strictEqual(await s.text('#app .method .saynote'), 'אין במכשיר קול לשפה הזאת. הוסיפו קול בהגדרות הטלפון: המרת טקסט לדיבור.');
  assert.strictEqual((await spoken()).length > 0, true, 'still spoken with the default voice');
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  await s.load({}, 'en');
  await s.page.evaluate(() => Object.defineProperty(window, 'speechSynthesis', { value: undefined, configurable: true }));
  await s.page.locator('#app [data-act=trade][data-id=painting]').click();
  await s.page.locator('#app .method [data-act=sayToggle]').click();
  await s.openCard('Work phrasebook');
  await say(s.page.locator('#phList .phrase').first(), 'en');
  assert.deepStrictEqual(s.alerts.splice(0), ['This browser cannot read aloud.', 'This browser cannot read aloud.']);
  assert.deepStrictEqual(s.errors, []);
});
