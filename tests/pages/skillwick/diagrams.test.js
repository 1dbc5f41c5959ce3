// Lesson diagrams on drawing paper: each drawing's size and caption, the label table's coverage, and the
// fitter that translates labels and keeps them inside their drawing in English, Hebrew and Russian.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { openPage, ROOT } = require('./launch.js');

const DATA = path.join(ROOT, 'pages', 'skillwick', 'data');
const TR = JSON.parse(fs.readFileSync(path.join(DATA, 'diagram-labels.json'), 'utf8'));
const CAP = JSON.parse(fs.readFileSync(path.join(DATA, 'diagram-capstone.json'), 'utf8'));
const DIAGRAMS = [
  ['td_paper', 340, 170, 'ISO 5457 · ISO 7200'], ['td_lines', 420, 178, null], ['td_scale', 360, 150, 'ISO 5455 · the number is ALWAYS the real size'],
  ['td_ortho', 360, 210, 'ISO 5456-2'], ['td_hidden', 360, 170, 'ISO 128-2 · ISO 128-3'], ['td_iso', 360, 190, 'ISO 5456-3'],
  ['td_dim', 380, 210, 'ISO 129-1 · units mm'], ['td_section', 380, 200, 'ISO 128-3 · ISO 128-50'], ['td_tol', 380, 190, 'ISO 2768-1 · ISO 286 · ISO 21920-1'],
  ['td_thread', 380, 170, 'ISO 6410-1'], ['td_asm', 380, 190, 'ISO 6433 balloons · ISO 7573 parts list'], ['td_cap', 420, 250, null],
  ['types', 420, 175, 'Plan · Elevation · Section'], ['scale', 380, 150, 'ISO 5455'], ['tape', 380, 150, 'Metric tape'], ['tri', 360, 200, '3-4-5 rule'],
  ['hier', 380, 190, 'NIOSH hierarchy of controls'], ['five', 380, 120, '5S'], ['math', 400, 170, 'Area · Volume · Waste'], ['plan', 420, 210, 'Floor plan'],
  ['dims', 400, 190, 'Chain dimensions · levels (mm / m)'], ['conc', 400, 190, 'EN 206 · ASTM C143'], ['mort', 400, 170, 'ASTM C270 · EN 998-2'],
  ['heat', 420, 200, 'NIOSH heat guidance'], ['price', 420, 170, 'Example numbers'], ['openbiz', 420, 150, 'gov.il'],
  ['clients', 420, 140, 'Trade marketing basics'], ['stonehist', 400, 170, 'Ashlar bonding'], ['std', 420, 130, 'Standards']
];
// labels that read the same in every language: sheet and part codes, standards and symbols
const SAME = new Set(['A2', 'A3', 'A4', 'A5', 'A', 'S1', 'S2', 'S3', 'S4', 'S5', 'S235', '5S', 'gov.il', 'ISO · IEC', 'ASTM · ANSI · UL', 'Ra 3.2',
  'M12×1.75 — 50', '≈ M20', '≈ M10', '≈ M5', '≈ M2.5', 'ISO 5457 · ISO 7200', 'ISO 5456-2', 'ISO 128-2 · ISO 128-3', 'ISO 5456-3', 'ISO 128-3 · ISO 128-50',
  'ISO 2768-1 · ISO 286 · ISO 21920-1', 'ISO 6410-1', 'ISO 5455', 'EN 206 · ASTM C143', 'ASTM C270 · EN 998-2']);

let s, page;
test.before(async () => { s = await openPage(); page = s.page; });
test.after(async () => { await s.close(); });

// every diagram drawn into lesson-diagram containers, in the given language, with the fitter settled
async function drawAll(lang, width) {
  await page.setViewportSize({ width, height: 900 });
  await page.evaluate((l) => {
    lang = l; applyLang();
    document.getElementById('app').innerHTML = Object.keys(DIA).map((k) => '<figure class="adia" dir="ltr" data-dia="' + k + '">' + DIA[k]() + '</figure>').join('');
  }, lang);
  await settle();
}
// passes run one frame after a change; done once a frame goes by without one
async function settle() {
  await page.waitForFunction(() => new Promise((r) => {
    const n = skFitSvg.passes();
    requestAnimationFrame(() => requestAnimationFrame(() => r(skFitSvg.passes() === n)));
  }));
}

test('each of the 29 diagrams is well-formed SVG of its size, with its caption in the corner', async () => {
  await s.load({});
  const got = await page.evaluate(() => Object.fromEntries(Object.keys(DIA).map((k) => {
    const doc = new DOMParser().parseFromString(DIA[k](), 'image/svg+xml'), svg = doc.documentElement;
    const texts = [...svg.getElementsByTagName('text')], last = texts[texts.length - 1];
    const corner = texts.filter((t) => t.getAttribute('x') === String(+svg.getAttribute('width') - 6) && t.getAttribute('y') === String(+svg.getAttribute('height') - 6));
    return [k, {
      ok: svg.localName === 'svg' && !doc.getElementsByTagName('parsererror').length,
      box: [svg.getAttribute('viewBox'), svg.getAttribute('width'), svg.getAttribute('height'), svg.getAttribute('class'), svg.style.direction],
      caption: corner.length ? corner[0].textContent : null,
      captionLast: corner.length ? last === corner[0] && last.getAttribute('text-anchor') === 'end' && last.getAttribute('font-size') === '9' : null,
      texts: texts.map((t) => t.textContent)
    }];
  })));
  assert.deepStrictEqual(Object.keys(got).sort(), DIAGRAMS.map((d) => d[0]).sort());
  for (const [id, w, h, caption] of DIAGRAMS) {
    const g = got[id];
    assert.ok(g.ok, id + ' parses');
    assert.deepStrictEqual(g.box, [`0 0 ${w} ${h}`, String(w), String(h), 'tdsvg', 'ltr'], id);
    assert.strictEqual(g.caption, caption, id + ' caption');
    if (caption) assert.strictEqual(g.captionLast, true, id + ' caption drawn last, right-aligned, size 9');
  }
  // what some drawings must show
  const has = (id, ...want) => want.forEach((w) => assert.ok(got[id].texts.includes(w), `${id}: ${w}`));
  has('td_paper', 'A0 = 841×1189 · each size is half the one before');
  has('td_thread', 'M12×1.75 — 50');
  has('td_dim', '2× ⌀30');
  has('td_tol', 'Fit ⌀20 H7/g6', 'ISO 2768-m (medium)');
  has('td_cap', CAP.part, CAP.material, CAP.scale, CAP.sheet, CAP.tolerance, CAP.number, CAP.holeLabel, String(CAP.length), String(CAP.height), String(CAP.holeX));
  has('five', 'Sort', 'Set in order', 'Shine', 'Standardize', 'Sustain', 'Seiri', 'Seiton', 'Seiso', 'Seiketsu', 'Shitsuke');
  has('hier', 'Remove the hazard', 'PPE (gear)', 'BEST', 'LAST');
  has('tri', '3² + 4² = 5²', '60 cm', '80 cm', '100 cm');
  // the price is summed in the drawing, with the browser's grouping (en-US here) and the shekel sign
  has('price', '2,400 ₪', '3,200 ₪', '400 ₪', '900 ₪', '1,242 ₪', '8,142 ₪', '6,900 ₪', 'VAT 18%');
});

test('label table: Hebrew and Russian for every English label drawn, and no entry for a label that is not drawn', async () => {
  await s.load({});
  const labels = await page.evaluate(() => {
    const set = new Set();
    for (const k of Object.keys(DIA)) {
      const d = document.createElement('div');
      d.innerHTML = DIA[k]();
      d.querySelectorAll('text').forEach((t) => set.add(t.textContent.trim()));
    }
    return [...set];
  });
  assert.deepStrictEqual(Object.keys(TR).sort(), ['he', 'ru']);
  assert.deepStrictEqual(Object.keys(TR.he).sort(), Object.keys(TR.ru).sort());
  const need = labels.filter((l) => /[A-Za-z]/.test(l) && !SAME.has(l));
  for (const l of need) for (const lang of ['he', 'ru']) assert.ok(typeof TR[lang][l] === 'string' && TR[lang][l].trim(), `${lang}: ${l}`);
  for (const k of Object.keys(TR.he)) assert.ok(labels.includes(k), 'not drawn: ' + k);
  // Hebrew entries are Hebrew, Russian entries Cyrillic, where the label has words
  for (const l of need.filter((x) => /[a-z]{3}/.test(x) && !/^(Seiri|Seiton|Seiso|Seiketsu|Shitsuke)$/.test(x))) {
    assert.match(TR.he[l], /[\u0590-\u05ff]/, 'he ' + l);
    assert.match(TR.ru[l], /[\u0400-\u04ff]/, 'ru ' + l);
  }
  assert.ok(need.length >= 166, 'labels needing a translation: ' + need.length);
});

test('after fitting, no label leaves its drawing in English, Hebrew and Russian at 360 and 1280 px; rotated labels only shrink; nothing below 55%', async () => {
  await s.load({});
  for (const width of [360, 1280]) {
    for (const lang of ['en', 'he', 'ru']) {
      await drawAll(lang, width);
      const bad = await page.evaluate((lang) => {
        const out = [];
        document.querySelectorAll('#app figure.adia').forEach((f) => {
          const svg = f.querySelector('svg'), vb = svg.viewBox.baseVal;
          const src = document.createElement('div');
          src.innerHTML = DIA[f.dataset.dia]();
          const orig = [...src.querySelectorAll('text')];
          [...svg.querySelectorAll('text')].forEach((t, i) => {
            const at = `${f.dataset.dia} "${t.textContent}"`;
            const b = t.getBBox();
            // the box as drawn, rotation included, in the drawing's own units
            const m = svg.getScreenCTM().inverse().multiply(t.getScreenCTM());
            const pts = [[b.x, b.y], [b.x + b.width, b.y], [b.x, b.y + b.height], [b.x + b.width, b.y + b.height]].map(([x, y]) => new DOMPoint(x, y).matrixTransform(m));
            const xs = pts.map((p) => p.x), ys = pts.map((p) => p.y);
            if (Math.min(...xs) < -0.01 || Math.min(...ys) < -0.01 || Math.max(...xs) > vb.width + 0.01 || Math.max(...ys) > vb.height + 0.01) out.push('outside: ' + at);
            // the label's own box, as the fitter measures it, keeps inside too
            if (b.x < -0.01 || b.x + b.width > vb.width + 0.01) out.push('box outside: ' + at);
            const base = parseFloat(t.getAttribute('data-fs0') || orig[i].getAttribute('font-size'));
            const size = parseFloat(getComputedStyle(t).fontSize);
            if (size < base * 0.55 - 0.01) out.push('below 55%: ' + at);
            if (orig[i].getAttribute('transform') && (t.getAttribute('y') !== orig[i].getAttribute('y') || t.getAttribute('transform') !== orig[i].getAttribute('transform'))) out.push('rotated label moved: ' + at);
            const want = lang === 'en' ? orig[i].textContent : null;
            if (want !== null && t.textContent !== want) out.push('changed in English: ' + at);
          });
        });
        return out;
      }, lang);
      assert.deepStrictEqual(bad, [], `${lang} at ${width} px`);
    }
  }
});

test('switching languages on the same drawings: Hebrew → Russian → Hebrew equals English → Hebrew; an unknown label stays English', async () => {
  await s.load({});
  const labels = () => page.evaluate(() => [...document.querySelectorAll('#app figure.adia text')].map((t) => t.textContent));
  await drawAll('he', 1000);
  const fromEnglish = await labels();
  for (const l of ['ru', 'he']) { await page.evaluate((x) => { lang = x; skFitSvg(); }, l); }
  assert.deepStrictEqual(await labels(), fromEnglish);
  // the Hebrew drawn is the table's Hebrew, read in its own direction
  assert.ok(fromEnglish.includes('\u2067' + TR.he['Front view'] + '\u2069'));
  // labels not in the table stay English in Hebrew and Russian; Arabic has no table
  const fixture = '<svg class="tdsvg" viewBox="0 0 200 60" style="direction:ltr"><text x="10" y="20" text-anchor="start" font-size="10">No such label anywhere</text>' +
    '<text x="10" y="40" text-anchor="start" font-size="10">Front view</text></svg>';
  for (const [l, second] of [['he', '\u2067' + TR.he['Front view'] + '\u2069'], ['ru', TR.ru['Front view']], ['ar', 'Front view'], ['en', 'Front view']]) {
    const got = await page.evaluate(([x, fx]) => {
      lang = x;
      const d = document.getElementById('app');
      d.innerHTML = fx;
      skFitSvg(d);
      return [...d.querySelectorAll('text')].map((t) => t.textContent);
    }, [l, fixture]);
    assert.deepStrictEqual(got, ['No such label anywhere', second], l);
  }
});

test('fitting rules on a small drawing', async () => {
  await s.load({});
  const long = 'A label that is far too long to fit here';
  // x, y, anchor, rotation, text → what must hold after the pass
  const cases = [
    ['shrinks past the right edge', 120, 30, 'start', 0, 'Right edge overflow'],
    ['moves in from the right edge, then fits', 195, 30, 'start', 0, 'Near edge'],
    ['moves in from the left edge', 6, 30, 'end', 0, 'Left edge'],
    ['never below 55%', 100, 30, 'middle', 0, long + ' ' + long],
    ['moves down from above the top', 100, 2, 'middle', 0, 'Top'],
    ['moves up from below the bottom', 100, 99, 'middle', 0, 'Bottom'],
    ['rotated: shrinks or moves sideways only', 150, 50, 'start', -90, 'Rotated value 1234']
  ];
  const got = await page.evaluate((cases) => {
    lang = 'en';
    const d = document.getElementById('app');
    d.innerHTML = '<svg class="tdsvg" viewBox="0 0 200 100" width="400" height="200" style="direction:ltr">' + cases.map((c) =>
      `<text x="${c[1]}" y="${c[2]}" text-anchor="${c[3]}" font-size="10"${c[4] ? ` transform="rotate(${c[4]} ${c[1]} ${c[2]})"` : ''}>${c[5]}</text>`).join('') + '</svg>';
    const natural = [...d.querySelectorAll('text')].map((t) => t.getBBox().width);
    skFitSvg(d);
    const once = d.innerHTML;
    skFitSvg(d);
    return {
      stable: once === d.innerHTML,
      items: [...d.querySelectorAll('text')].map((t, i) => {
        const b = t.getBBox();
        return { x: +t.getAttribute('x'), y: +t.getAttribute('y'), k: parseFloat(getComputedStyle(t).fontSize) / 10, left: b.x, right: b.x + b.width, top: b.y, bottom: b.y + b.height, natural: natural[i], transform: t.getAttribute('transform') };
      })
    };
  }, cases);
  assert.ok(got.stable, 'a second pass changes nothing');
  const [shrink, near, left, floor, top, bottom, rotated] = got.items;
  assert.ok(shrink.k < 1 && shrink.k >= 0.55 && shrink.right <= 197.5 && shrink.x === 120, JSON.stringify(shrink));
  assert.ok(near.x < 195 && near.right <= 197.5 && near.left >= 2.5, JSON.stringify(near));
  assert.ok(left.x > 6 && left.left >= 2.5, JSON.stringify(left));
  assert.ok(Math.abs(floor.k - 0.55) < 0.005, JSON.stringify(floor));
  assert.ok(top.top >= 0.99 && top.y > 2 && top.k === 1, JSON.stringify(top));
  assert.ok(bottom.bottom <= 99.01 && bottom.y < 99, JSON.stringify(bottom));
  assert.ok(rotated.y === 50 && rotated.transform === 'rotate(-90 150 50)' && rotated.k < 1 && rotated.k >= 0.55, JSON.stringify(rotated));
});
