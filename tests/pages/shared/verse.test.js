// Verse banner: the page language's verse, changing at UTC midnight, a tap for the other one.
const test = require('node:test');
const assert = require('node:assert');
const { launch } = require('../../support/browser');
const { makeAppFolder } = require('../../support/appfolder');
const { sharedLayerFolder, fixturePage } = require('../../support/fixture');

let b, folder, fx;
test.before(async () => {
  folder = sharedLayerFolder();
  fx = makeAppFolder({ from: null });
  fx.write('toolden.html', fixturePage({ name: 'toolden' }));
  fx.write('coinwell.html', fixturePage({ name: 'coinwell' }));
  fx.write('late.html', fixturePage({ name: 'coinwell', descriptor: 'after' }));
  fx.write('ruc.html', fixturePage({ beforeShared: '<script>var RUC = { "Tap for the next verse": "Коснитесь для следующего стиха" };</script>' }));
  b = await launch();
});
test.after(async () => { await b.close(); folder.remove(); fx.remove(); });

const shown = (page) => page.evaluate(() => {
  const box = document.getElementById('hb-verse');
  const groups = [...box.querySelectorAll('.hb-verse-g')].filter((g) => !g.hidden);
  return groups.map((g) => ({
    lang: g.getAttribute('data-g'), dir: g.dir,
    verse: g.querySelector('.hb-verse-t').textContent, ref: g.querySelector('.hb-verse-r').textContent, hint: g.querySelector('.hb-verse-h').textContent,
  }));
});

// Pages opened inside `fn` run with the wall clock fixed at `when`.
async function at(when, fn) {
  await b.context.clock.setFixedTime(new Date(when));
  await fn(b);
  assert.deepStrictEqual(b.errors, []);
}

// 23:30 UTC is already the next day in Jerusalem; only the UTC day may count.
const MOMENTS = ['2026-03-09T12:00:00Z', '2026-03-09T23:30:00Z', '2026-03-10T00:10:00Z'];

test('each group shows a verse by the UTC day and changes at UTC midnight', async () => {
  const seen = {};
  for (const when of MOMENTS) {
    await at(when, async (b) => {
      for (const lang of ['en', 'he', 'ru', 'ar']) {
        const p = await b.open(fx.url('toolden.html', { lang }));
        const [g] = await shown(p);
        (seen[lang] = seen[lang] || []).push(g.verse + ' ' + g.ref);
        assert.strictEqual(g.lang, lang);
        assert.strictEqual(g.dir, lang === 'he' || lang === 'ar' ? 'rtl' : 'ltr');
        await p.close();
      }
    });
  }
  for (const [lang, [noon, late, next]] of Object.entries(seen)) {
    assert.strictEqual(noon, late, `${lang}: same UTC day, same verse`);
    assert.notStrictEqual(late, next, `${lang}: next UTC day, other verse`);
  }
});

test('the built pages show the banner too and change it by day', async (t) => {
  if (!folder.real.toolden && !folder.real.skillwick) { t.skip('the built pages do not carry the shared layer yet'); return; }
  const verses = [];
  for (const when of ['2026-03-09T12:00:00Z', '2026-03-10T12:00:00Z']) {
    await at(when, async (b) => {
      const p = await b.open(folder.url(folder.real.toolden ? 'toolden.html' : 'skillwick.html'));
      const groups = await shown(p);
      assert.strictEqual(groups.length, 1);
      verses.push(groups[0].verse);
      await p.close();
    });
  }
  assert.notStrictEqual(verses[0], verses[1]);
});

test('a tap shows the other verse; the hint follows the language', async () => {
  await at('2026-03-09T12:00:00Z', async (b) => {
    const p = await b.open(fx.url('toolden.html'));
    const first = (await shown(p))[0];
    assert.strictEqual(first.hint, 'Tap for the next verse');
    await p.click('#hb-verse');
    const second = (await shown(p))[0];
    assert.notStrictEqual(second.verse, first.verse);
    await p.keyboard.press('Enter');
    assert.strictEqual((await shown(p))[0].verse, first.verse);

    // Only the current group shows, and it follows a change of the page language.
    const hints = {};
    for (const lang of ['he', 'ru', 'ar', 'en']) {
      await p.evaluate((l) => { document.documentElement.lang = l; }, lang);
      const groups = await shown(p);
      assert.deepStrictEqual(groups.map((g) => g.lang), [lang]);
      hints[lang] = groups[0].hint;
    }
    assert.strictEqual(hints.ru, 'Нажмите, чтобы увидеть следующий стих');
    assert.ok(hints.he && hints.ar && hints.he !== hints.en && hints.ar !== hints.en);

    const r = await b.open(fx.url('ruc.html', { lang: 'ru' }));
    assert.strictEqual((await shown(r))[0].hint, 'Коснитесь для следующего стиха');
  });
});

test('translation layers and the icon set are told to leave the banner alone', async () => {
  await at('2026-03-09T12:00:00Z', async (b) => {
    const p = await b.open(fx.url('toolden.html'));
    const marks = await p.$eval('#hb-verse', (e) => ({
      noi18n: e.hasAttribute('data-noi18n'), translate: e.getAttribute('translate'), noIcon: e.classList.contains('no-icon'),
      first: e === document.body.firstElementChild, cross: !!e.querySelector('svg.hb-cross path'),
    }));
    assert.deepStrictEqual(marks, { noi18n: true, translate: 'no', noIcon: true, first: true, cross: true });
  });
});

test('the bookkeeping page hides the banner, also when its descriptor comes late', async () => {
  await at('2026-03-09T12:00:00Z', async (b) => {
    for (const file of ['coinwell.html', 'late.html']) {
      const p = await b.open(fx.url(file));
      assert.strictEqual(await p.isVisible('#hb-verse'), false, file);
      await p.close();
    }
  });
});
