// Step pictures, the layered cutaway and the rope picture on the trade screen: which picture a step
// shows, the cutaway's geometry and labels in both reading directions, ids, lazy photos, the rope system.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { openPage, ROOT } = require('./launch.js');

const DATA = path.join(ROOT, 'pages', 'skillwick', 'data');
const TEXTS = JSON.parse(fs.readFileSync(path.join(DATA, 'pictures-texts.json'), 'utf8'));
const PHOTOS = Object.keys(JSON.parse(fs.readFileSync(path.join(DATA, 'photos.json'), 'utf8')));
// the picture ids of each mapped method, step by step ('' for none)
const MAP = {
  thinset: ['prep', 'primer', 'comb', 'place', 'tap', 'grout'],
  mortar: ['compact', 'mortar', 'place', 'level', 'grout', 'cure'],
  screed: ['prep', 'screed', 'level', 'cure', 'comb', 'place'],
  gravel: ['compact', 'mortar', 'place', 'tap', 'grout', 'cure'],
  dry: ['pedestal', 'pedestal', 'place', 'level', 'seal', 'finished'],
  roller: ['protect', 'fillhole', 'primewall', 'cutin', 'roll', 'coat2'],
  spray: ['protect', 'thin', 'spraytest', 'spray', 'mask', 'clean'],
  trim: ['degrease', 'woodsand', 'woodprime', 'woodbrush', 'woodsand', 'coat2'],
  dwboards: ['dwMark', 'dwCut', 'dwLift', 'dwScrew', 'dwOpen', 'dwCheck'],
  dwfinish: ['dwScrew', 'dwMix', 'dwTape', 'dwCoat1', 'dwCoat2', 'dwSand'],
  flfloat: ['flCheck', 'flUnder', 'flSpacer', 'flClick', 'flTap', 'flTrim'],
  flglue: ['flCheck', 'flLay', 'flLine', 'flTap', 'flRoll', 'cure'],
  cmix: ['', 'cmeas', '', 'cwater', 'mixphoto', 'cplace', 'ccure', ''],
  cblock: ['', 'cbfirst', '', 'cbspread', 'cbset', 'cbstagger', ''],
  pvsand: ['pvdig', 'compact', 'pvbase', 'pvedge', 'pvscreed', 'pvlay', 'pvcut', 'pvjoint'],
  pvfix: ['', 'pvlift', 'compact', 'pvscreed', 'pvjoint']
};
const TRADE_OF = { thinset: 'tiling', mortar: 'tiling', screed: 'tiling', gravel: 'tiling', dry: 'tiling', roller: 'painting', spray: 'painting', trim: 'painting',
  dwboards: 'drywall', dwfinish: 'drywall', flfloat: 'flooring', flglue: 'flooring', cmix: 'concrete', cblock: 'concrete', pvsand: 'paving', pvfix: 'paving', sdry: 'stone' };
const DRAWN = ['pvdig', 'pvbase', 'pvedge', 'pvscreed', 'pvlay', 'pvcut', 'pvjoint', 'pvlift', 'cmeas', 'cwater', 'cplace', 'ccure', 'cbfirst', 'cbspread', 'cbset', 'cbstagger',
  'prep', 'primer', 'comb', 'place', 'level', 'tap', 'grout', 'compact', 'mortar', 'screed', 'cure', 'pedestal', 'seal', 'finished', 'protect', 'fillhole', 'primewall', 'cutin',
  'roll', 'spray', 'spraytest', 'mask', 'clean', 'thin', 'degrease', 'woodsand', 'woodprime', 'woodbrush', 'coat2', 'sand'];
const PHOTO_IDS = ['mixphoto', 'clean', 'coat2', 'comb', 'compact', 'cure', 'cutin', 'degrease', 'fillhole', 'finished', 'grout', 'level', 'mask', 'mortar', 'pedestal', 'place',
  'prep', 'primer', 'primewall', 'protect', 'roll', 'screed', 'seal', 'spray', 'spraytest', 'tap', 'thin', 'woodbrush', 'woodprime', 'woodsand', 'dwMark', 'dwCut', 'dwLift',
  'dwScrew', 'dwOpen', 'dwCheck', 'dwMix', 'dwTape', 'dwCoat1', 'dwCoat2', 'dwSand', 'flCheck', 'flUnder', 'flSpacer', 'flClick', 'flTap', 'flTrim', 'flLine', 'flLay', 'flRoll'];
// the example stack of the thin-set method, top to bottom
const THINSET = [
  { k: 'tile', h: 16, n: { en: 'Tile' } },
  { k: 'adh', h: 14, n: { en: 'Tile adhesive' }, d: { en: 'combed with a notched trowel' } },
  { k: 'prime', h: 6, opt: true, n: { en: 'Primer' }, d: { en: 'if the surface is dusty or very absorbent' } },
  { k: 'slab', h: 36, n: { en: 'Concrete slab / other solid base' } }
];

let s;
const errors = [];
test.before(async () => { s = await openPage(); s.page.on('pageerror', (e) => errors.push(e.message)); });
test.after(async () => {
  if (s) await s.close();
  assert.deepStrictEqual(errors, [], 'no script errors');
});

async function openMethod(mid) {
  const { page } = s;
  await page.click('header [data-act=home]');
  await page.click(`#app [data-act=trade][data-id=${TRADE_OF[mid] || mid}]`);
  await page.click(`#app [data-act=method][data-id=${mid}]`);
}
// what each step row shows: ['photo', id], ['drawing', id] or ['emoji']
const shown = () => s.page.$$eval('#app .step', (rows) => rows.map((r) => {
  const img = r.querySelector('img[data-photo]'), svg = r.querySelector('svg[data-ill]');
  if (img) return ['photo', img.getAttribute('data-photo')];
  if (svg) return ['drawing', svg.getAttribute('data-ill')];
  return r.querySelector('.sic') ? ['emoji'] : ['none'];
}));
// a cutaway drawn from a layer list, read back as numbers
function readCut(layers) {
  return s.page.evaluate((layers) => {
    const box = document.createElement('div');
    box.innerHTML = isoDiagram(layers);
    const svg = box.firstChild;
    const nums = (d) => (d.match(/-?\d+(\.\d+)?/g) || []).map(Number);
    const left = [...svg.querySelectorAll('.layer:not(.ly-ped) .fl')].map((p) => nums(p.getAttribute('d')));
    return {
      markup: box.innerHTML,
      height: Number(svg.getAttribute('viewBox').split(' ')[3]),
      // drawn bottom layer first; a left face runs (0,96,z0), (96,96,z0), (96,96,z1), (0,96,z1)
      heights: left.map((n) => Math.round((n[1] - n[7]) * 10) / 10).reverse(),
      base: left.length ? left[0][1] - 48 : null,
      anchors: [...svg.querySelectorAll('.lbl circle')].map((c) => Number(c.getAttribute('cx'))),
      labelY: [...svg.querySelectorAll('.lbl polyline')].map((p) => nums(p.getAttribute('points')).slice(-1)[0]),
      leader: [...svg.querySelectorAll('.lbl polyline')].map((p) => nums(p.getAttribute('points'))),
      names: [...svg.querySelectorAll('.lbl')].map((g) => [...g.querySelectorAll('text.nm')].map((t) => t.textContent)),
      details: [...svg.querySelectorAll('.lbl')].map((g) => { const d = g.querySelector('text.dt'); return d ? d.textContent : null; }),
      nameX: [...svg.querySelectorAll('text.nm')].map((t) => Number(t.getAttribute('x'))),
      tops: [...svg.querySelectorAll('.layer .ft')].map((p) => p.getAttribute('fill')).reverse(),
      dashed: [...svg.querySelectorAll('.layer')].map((g) => !!g.querySelector('[stroke-dasharray="4 3"]')).reverse(),
      peds: [...svg.querySelectorAll('.ped')].map((g) => g.getAttribute('data-at')),
      tile: (() => {
        const g = svg.querySelector('.ly-tile');
        if (!g) return null;
        const lines = [...g.querySelectorAll('line')].map((l) => l.getAttribute('stroke') + '/' + l.getAttribute('stroke-width'));
        return { grout: lines.filter((x) => x === '#7d7f7a/3').length, side: lines.filter((x) => x === '#6e716c/2').length,
          gloss: (g.querySelector('.gloss') || { getAttribute: () => '' }).getAttribute('fill') };
      })()
    };
  }, layers);
}

test('step pictures: the photo, else the drawing, else the emoji, step by step', async () => {
  const { page } = s;
  await s.load();
  assert.deepStrictEqual(PHOTOS.filter((id) => !PHOTO_IDS.includes(id)), [], 'photos only under the known ids');
  assert.deepStrictEqual((await page.evaluate(() => Object.keys(ILL))).sort(), [...DRAWN].sort());
  let trade = null;
  for (const [mid, ids] of Object.entries(MAP)) {
    if (TRADE_OF[mid] !== trade) await openMethod(mid);
    else await page.click(`#app [data-act=method][data-id=${mid}]`);
    trade = TRADE_OF[mid];
    const want = ids.map((id) => (PHOTOS.includes(id) ? ['photo', id] : DRAWN.includes(id) ? ['drawing', id] : ['emoji']));
    assert.deepStrictEqual(await shown(), want, mid);
  }
  // a made-up map on a method that has none: empty entry, drawing only, unknown id, id in both tables, missing positions
  await page.evaluate(() => {
    const c = document.createElement('canvas'); c.width = 16; c.height = 10;
    IMG.prep = c.toDataURL('image/jpeg').split(',')[1];
    ILMAP.sdry = ['', 'pvdig', 'nosuch', 'prep'];
  });
  await openMethod('sdry');
  assert.deepStrictEqual(await shown(), [['emoji'], ['drawing', 'pvdig'], ['emoji'], ['photo', 'prep'], ['emoji'], ['emoji']]);
  await page.click('#app [data-act=method][data-id=smort]');
  assert.deepStrictEqual((await shown()).map((x) => x[0]), Array(7).fill('emoji'), 'a method without a map');
  await page.evaluate(() => { delete IMG.prep; delete ILMAP.sdry; });
});

test('speckles: reproducible, and the sequence steps before the first x', async () => {
  const r = await s.page.evaluate(() => {
    const a = dots(3, 0, 0, 100, 100, '#000'), b = dots(3, 0, 0, 100, 100, '#000');
    const box = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    box.innerHTML = a;
    const d = box.querySelector('path').getAttribute('d');
    const dot = box.querySelector('path');
    return { same: a === b, pts: [...d.matchAll(/M(-?[\d.]+) (-?[\d.]+)h0/g)].map((m) => m.slice(1)),
      look: [dot.getAttribute('stroke'), dot.getAttribute('stroke-width'), dot.getAttribute('stroke-linecap')], seeded: dots(2, 0, 0, 100, 100, '#000', 2, 4) !== a, none: dots(0, 0, 0, 10, 10, '#000') };
  });
  assert.ok(r.same);
  assert.deepStrictEqual(r.pts.slice(0, 2), [['33.1', '21.7'], ['93.3', '38.4']]);
  assert.strictEqual(r.pts.length, 3);
  assert.deepStrictEqual(r.look, ['#000', '2.8', 'round'], 'round dots of radius 1.4');
  assert.ok(r.seeded);
  assert.strictEqual(r.none, '');
});

test('cutaway: heights, anchors and labels of the thin-set stack on a wide and a narrow window', async () => {
  const { page } = s;
  const wide = await readCut(THINSET);
  assert.deepStrictEqual(wide.heights, [18, 16, 8, 41]);
  assert.strictEqual(wide.base, 119);
  assert.deepStrictEqual(wide.anchors, [171.6, 171.6, 171.6, 171.6]);
  assert.deepStrictEqual(wide.labelY, [117, 139, 175, 211]);
  assert.strictEqual(wide.height, 261);
  assert.deepStrictEqual(wide.names, [['Tile'], ['Tile adhesive'], ['Primer (optional)'], ['Concrete slab / other', 'solid base']]);
  assert.deepStrictEqual(wide.details, [null, 'combed with a notched trowel', 'if the surface is dusty or ve…', null]);
  assert.ok(wide.nameX.every((x) => x === 262));
  assert.deepStrictEqual(wide.dashed, [false, false, true, false], 'only the optional layer has a dashed top');
  assert.strictEqual(wide.tops[0], '#e1e4e7', 'tile top lightened from #cfd3d8');
  assert.deepStrictEqual({ grout: wide.tile.grout, side: wide.tile.side }, { grout: 2, side: 1 });
  assert.match(wide.tile.gloss, /^url\(#sk\w+\)$/);

  await page.setViewportSize({ width: 390, height: 900 });
  const narrow = await readCut(THINSET);
  assert.deepStrictEqual(narrow.labelY, [117, 142, 184, 226]);
  assert.strictEqual(narrow.height, 282);
  assert.ok(narrow.nameX.every((x) => x === 236));
  assert.deepStrictEqual(narrow.names[3], ['Concrete slab /', 'other solid base']);
  assert.strictEqual(narrow.details[1], 'combed with a notched…');
  await page.setViewportSize({ width: 1000, height: 900 });
});

test('cutaway: thin, odd and hostile layers', async () => {
  const one = await readCut([{ k: 'tile', h: 4, n: { en: 'Thin' } }]);
  assert.deepStrictEqual(one.heights, [8]);
  // [nominal height, drawn height]
  const heights = [[undefined, 8], [-5, 8], ['abc', 8], [null, 8], [Infinity, 8], [6.9, 8], [7, 8], [20, 23]];
  const odd = await readCut(heights.map(([h]) => ({ k: 'wall', h, n: { en: 'x' } })));
  assert.deepStrictEqual(odd.heights, heights.map(([, d]) => d));
  assert.ok(!/NaN|Infinity|undefined/.test(odd.markup), 'no broken numbers in the markup');
  // an unknown kind draws as a slab
  const kinds = await readCut([{ k: 'zzz', h: 10, n: { en: 'a' } }, { k: 'slab', h: 10, n: { en: 'b' } }, { h: 10, n: { en: 'c' } }]);
  assert.deepStrictEqual(kinds.tops, [kinds.tops[1], kinds.tops[1], kinds.tops[1]]);
  // names and details are text, never markup; a long name keeps three lines
  const evil = 'A & B <img src=x onerror=alert(1)> "q" \'s';
  const long = Array(30).fill('word').join(' ');
  const hostile = await readCut([{ k: 'tile', h: 10, n: { en: evil }, d: { en: '<b>&</b>' } }, { k: 'slab', h: 10, n: { en: long } }, 'junk', null]);
  assert.strictEqual(hostile.names[0].join(' '), evil);
  assert.strictEqual(hostile.details[0], '<b>&</b>');
  assert.ok(!hostile.markup.includes('<img') && !hostile.markup.includes('<b>'));
  assert.strictEqual(hostile.names[1].length, 3);
  assert.ok(hostile.names[1][2].endsWith('…'), hostile.names[1][2]);
  assert.strictEqual(hostile.heights.length, 2, 'entries that are not layers are left out');
  // two thin neighbours: the second label is pushed below the first and the drawing grows for them
  const thin = await readCut([{ k: 'paint', h: 1, n: { en: 'Top coat' }, d: { en: 'satin' } }, { k: 'prime', h: 1, n: { en: 'Primer' }, d: { en: 'thin' } }, { k: 'wall', h: 1, n: { en: 'Wall' }, d: { en: 'old plaster' } }]);
  assert.strictEqual(thin.labelY[1], thin.labelY[0] + 36);
  assert.strictEqual(thin.labelY[2], thin.labelY[1] + 36);
  assert.ok(thin.height > 30 + 24 + 6 + 96 + 14, 'taller than the block alone');
  assert.strictEqual(thin.height, thin.labelY[2] + 36 + 14);
  // pedestals stand back to front, in order of x + y
  const ped = await readCut([{ k: 'tile', h: 10, n: { en: 'Slab' } }, { k: 'ped', h: 20, n: { en: 'Pedestals' } }, { k: 'slab', h: 10, n: { en: 'Roof' } }]);
  assert.deepStrictEqual(ped.peds, ['8,8', '76,8', '8,76', '76,76']);
});

test('Hebrew and Arabic: the cutaway turns round, labels end at the left of the block', async () => {
  const { page } = s;
  await s.load({ 'skillwick:lang': '"he"' });
  for (const [lang, width, x] of [['he', 1000, 178], ['he', 390, 204], ['ar', 390, 204], ['ar', 1000, 178]]) {
    await page.setViewportSize({ width, height: 900 });
    if ((await page.evaluate(() => document.documentElement.lang)) !== lang) {
      while ((await page.evaluate(() => document.documentElement.lang)) !== lang) await page.click('#langBtn');
    }
    if (!(await page.locator('#app svg.sk-cut').count())) await openMethod('thinset');
    // crossing the narrow width redraws the screen with the other label layout
    await page.waitForFunction((x) => { const t = document.querySelector('#app svg.sk-cut text.nm'); return t && Number(t.getAttribute('x')) === x; }, x);
    const r = await page.evaluate(() => {
      const svg = document.querySelector('#app svg.sk-cut');
      const nums = (s) => s.match(/-?\d+(\.\d+)?/g).map(Number);
      return {
        dir: getComputedStyle(svg).direction,
        transform: svg.querySelector('.block').getAttribute('transform'),
        anchors: [...svg.querySelectorAll('.lbl circle')].map((c) => Number(c.getAttribute('cx'))),
        leaders: [...svg.querySelectorAll('.lbl polyline')].map((p) => nums(p.getAttribute('points')).filter((_, i) => i % 2 === 0)),
        right: [...svg.querySelectorAll('.lbl text')].map((t) => { const b = t.getBBox(); return Math.round((b.x + b.width) * 10) / 10; }),
        left: [...svg.querySelectorAll('.lbl text')].map((t) => t.getBBox().x)
      };
    });
    const at = `${lang} ${width}`;
    assert.strictEqual(r.dir, 'rtl', at);
    assert.strictEqual(r.transform, 'matrix(-1 0 0 1 440 0)', at);
    assert.ok(r.anchors.every((a) => a === 268.4), at + ' anchors mirrored');
    assert.ok(r.leaders.every((l) => l[0] === 268.4 && l[1] === x + 8 && l[2] === x + 2), at + ' leaders from the right');
    assert.ok(r.right.every((v) => Math.abs(v - x) < 1), `${at} labels end at ${x}: ${r.right}`);
    assert.ok(r.left.every((v) => v >= 0), at);
  }
  await page.setViewportSize({ width: 1000, height: 900 });
});

test('a trade screen full of drawings: unique ids, and a redraw draws the same pictures', async () => {
  const { page } = s;
  await s.load();
  await openMethod('pvsand');
  const pictures = () => page.evaluate(() => [...document.querySelectorAll('#app svg.sk-cut, #app svg.sk-ill')].map((x) => x.outerHTML.replace(/sk[a-z]+\d+/g, 'ID')));
  const ids = () => page.evaluate(() => [...document.querySelectorAll('[id]')].map((e) => e.id));
  const before = await pictures();
  assert.strictEqual(before.length, 1 + 8, 'the cutaway and eight step drawings');
  let all = await ids();
  assert.strictEqual(new Set(all).size, all.length, 'no id twice in the document');
  await page.locator('#app .step').nth(2).click();
  assert.strictEqual(await page.locator('#app .step.done').count(), 1);
  assert.deepStrictEqual(await pictures(), before);
  all = await ids();
  assert.strictEqual(new Set(all).size, all.length);
  // every gradient and clip a drawing uses is its own
  const refs = await page.evaluate(() => [...document.querySelectorAll('#app svg.sk-cut, #app svg.sk-ill')].every((svg) =>
    [...svg.querySelectorAll('[fill^="url(#"], [clip-path^="url(#"]')].every((el) => {
      const id = (el.getAttribute('fill') || el.getAttribute('clip-path')).slice(5, -1);
      return svg.querySelector('#' + id) !== null;
    })));
  assert.ok(refs);
});

test('no label runs out of its drawing, in every language and on both widths', async () => {
  const { page } = s;
  await s.load();
  for (const lang of ['en', 'he', 'ru', 'ar']) {
    while ((await page.evaluate(() => document.documentElement.lang)) !== lang) await page.click('#langBtn');
    for (const width of [1280, 390]) {
      await page.setViewportSize({ width, height: 900 });
      await page.evaluate(() => {
        // the step drawings that carry words, the rope picture and every cutaway
        let h = ropeDiagram() + Object.keys(ILL).map(illSVG).filter((x) => x.includes('<text')).join('');
        TRADES.forEach((t) => t.methods.forEach((m) => { if (m.layers && m.layers.length) h += isoDiagram(m.layers); }));
        document.getElementById('app').innerHTML = h;
      });
      const out = await page.evaluate(() => {
        const bad = [];
        document.querySelectorAll('#app svg').forEach((svg, i) => {
          const vb = svg.getAttribute('viewBox').split(' ').map(Number);
          svg.querySelectorAll('text').forEach((t) => {
            const b = t.getBBox();
            if (b.x < vb[0] - 0.5 || b.y < vb[1] - 0.5 || b.x + b.width > vb[2] + 0.5 || b.y + b.height > vb[3] + 0.5) bad.push(`${svg.getAttribute('class')}#${i} "${t.textContent}"`);
          });
        });
        return { bad, texts: document.querySelectorAll('#app svg text').length };
      });
      assert.ok(out.texts > 100);
      assert.deepStrictEqual(out.bad, [], `${lang} ${width}`);
    }
  }
  await page.setViewportSize({ width: 1000, height: 900 });
});

test('photos load only when scrolled near; the home screen loads none', async () => {
  const { page } = s;
  await s.load();
  assert.strictEqual(await page.locator('img').count(), 0);
  await page.click('#app [data-act=trade][data-id=drywall]');
  const state = () => page.$$eval('#app img[data-photo]', (imgs) => imgs.map((i) => (i.getAttribute('src') ? (i.complete && i.naturalWidth ? 'shown' : 'loading') : 'waiting')));
  const first = await state();
  assert.strictEqual(first.length, 6);
  assert.strictEqual(first[5], 'waiting', 'the last step is far below the screen');
  await page.locator('#app .step').last().scrollIntoViewIfNeeded();
  await page.waitForFunction(() => [...document.querySelectorAll('#app img[data-photo]')].slice(-1)[0].naturalWidth > 0);
  const img = await page.$$eval('#app img[data-photo]', (all) => { const i = all[all.length - 1]; return [i.naturalWidth, i.naturalHeight, i.src.slice(0, 23)]; });
  assert.deepStrictEqual(img, [720, 450, 'data:image/jpeg;base64,']);
});

test('rope access: the two-rope picture, each rope on its own anchor with its own device', async () => {
  const { page } = s;
  await s.load();
  await page.click('#app [data-act=trade][data-id=rope]');
  for (const lang of ['en', 'he', 'ru', 'ar']) {
    while ((await page.evaluate(() => document.documentElement.lang)) !== lang) await page.click('#langBtn');
    const r = await page.evaluate(() => {
      const svg = document.querySelector('#app .method svg.sk-rope');
      if (!svg) return null;
      const nums = (s) => s.match(/-?\d+(\.\d+)?/g).map(Number);
      const anchors = [...svg.querySelectorAll('.anchor circle')].map((c) => [Number(c.getAttribute('cx')), Number(c.getAttribute('cy'))]);
      const rope = (cls) => {
        const g = svg.querySelector('.' + cls), n = nums(g.querySelector('path').getAttribute('d'));
        const knot = g.querySelector('circle');
        return { start: [n[0], n[1]], end: [n[n.length - 2], n[n.length - 1]], x: n[n.length - 2], knot: [Number(knot.getAttribute('cx')), Number(knot.getAttribute('cy'))] };
      };
      const dev = (cls) => { const b = svg.querySelector('.' + cls + ' rect').getBBox(); return { cx: b.x + b.width / 2, top: b.y, bottom: b.y + b.height }; };
      return {
        heading: svg.closest('.sk-figure').previousElementSibling.textContent,
        texts: [...svg.querySelectorAll('text')].map((t) => t.textContent),
        anchors, work: rope('rope-working'), safety: rope('rope-safety'), descender: dev('descender'), backup: dev('backup'),
        zone: svg.querySelector('.zone').getAttribute('fill'), protector: !!svg.querySelector('.protector')
      };
    });
    assert.ok(r, lang + ': the rope method shows its picture');
    assert.strictEqual(r.heading, TEXTS.ropeHead[lang]);
    const labels = ['ropeWork', 'ropeSafety', 'ropeEdge', 'ropeDescender', 'ropeBackup', 'ropeHarness', 'ropeZone'].map((k) => TEXTS[k][lang]);
    assert.deepStrictEqual([...r.texts].sort(), ['⚓ ' + TEXTS.ropeAnchors[lang], ...labels].sort(), lang);
    // two anchors apart from each other, and each rope starts at its own one
    assert.strictEqual(r.anchors.length, 2);
    const near = (p, q, d) => Math.hypot(p[0] - q[0], p[1] - q[1]) <= d;
    assert.ok(!near(r.anchors[0], r.anchors[1], 20), 'anchors are separate');
    const [wa, sa] = [r.anchors.findIndex((a) => near(a, r.work.start, 4)), r.anchors.findIndex((a) => near(a, r.safety.start, 4))];
    assert.ok(wa >= 0 && sa >= 0 && wa !== sa, 'one anchor per rope');
    // the descender rides the working rope, the back-up device the safety rope, above it
    assert.ok(Math.abs(r.descender.cx - r.work.x) < 0.5 && Math.abs(r.backup.cx - r.safety.x) < 0.5);
    assert.ok(r.work.x !== r.safety.x);
    assert.ok(r.backup.bottom < r.descender.top, 'the back-up device is kept above');
    // both ropes end in a stopper knot above the ground, over the closed zone
    for (const rp of [r.work, r.safety]) assert.ok(near(rp.knot, rp.end, 4) && rp.end[1] < 272);
    assert.match(r.zone, /^url\(#sk\w+\)$/);
    assert.ok(r.protector);
  }
});
