// Paper: the quote and receipt page of a job — printed figures read back from the PDF, numbering, quote lines,
// business details, logos per profile in the file store, the signature, right-to-left pages and typed markup.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const L = require('./lib');

let app, tmp, pdfs = 0;
before(async () => { app = await L.launch(); tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'toolden-paper-')); });
after(async () => { await app.close(); fs.rmSync(tmp, { recursive: true, force: true }); });

const LINES = [{ key: 'general', label: 'General' }];
function seed(extra = {}, opts = {}) {
  const prof = { name: opts.name || 'Dana', niche: opts.niche === undefined ? 'Plumbing' : opts.niche, palette: 'navy', lines: LINES };
  const o = { 'tl:mode': 'pro', 'tl:profile': JSON.stringify(prof), 'tl:profiles': JSON.stringify([prof]) };
  if (opts.lang) o['tl:lang'] = JSON.stringify(opts.lang);
  for (const k in extra) o['tl:u:' + (opts.slug || 'dana') + ':' + k] = JSON.stringify(extra[k]);
  return o;
}
const JOB = { id: 'j1', client: 'Avi Levi', phone: '050-1234567', address: '12 Herzl St', description: 'Kitchen sink', amount: 1000,
  status: 'Quoted', jobType: 'daily', startDate: '2026-03-10', endDate: '2026-03-12', createdAt: '2026-03-01T08:00:00Z' };
const job = (o = {}) => Object.assign({}, JOB, o);

// The same context with new stored data, as after a fresh start.
async function reseed(page, data) {
  await page.evaluate((d) => { localStorage.clear(); for (const k in d) localStorage.setItem(k, d[k]); }, data);
  await page.reload(); await L.ready(page); await page.click('[data-view="jobs"]');
}
async function openPaper(page, id = 'j1') {
  await page.click(`.job[data-id="${id}"] .paperbtn`);
  await page.waitForSelector('#papIntro');
}
async function openDetails(page) { if (!(await page.$eval('#papDetails', (d) => d.open))) await page.click('#papDetails summary'); }
async function kind(page, k) { await page.click(`.papkinds [data-kind="${k}"]`); await page.waitForSelector(`.papkinds [data-kind="${k}"].on`); }
async function openSheet(page) { await page.click('#papOpen'); await page.waitForSelector('#paperSheet'); }
async function back(page) { await page.click('#papBack'); await page.waitForSelector('#paperSheet', { state: 'detached' }); }
// Prints the open page through the app's own button and reads the PDF with poppler.
async function printed(page, mode = '-layout') {
  await page.evaluate(() => { window.print = () => { window.__printed = (window.__printed || 0) + 1; }; });
  const before = await page.evaluate(() => window.__printed || 0);
  await page.click('#papPrint');
  assert.strictEqual(await page.evaluate(() => window.__printed), before + 1);
  const file = path.join(tmp, `p${pdfs++}.pdf`);
  await page.pdf({ path: file, format: 'A4' });
  return { file, text: execFileSync('pdftotext', [mode, file, '-']).toString() };
}
const squash = (s) => s.replace(/[ \t]+/g, ' ');
const stored = async (page, slug = 'dana') => { const s = await L.stored(page); return { jobs: s[`u:${slug}:jobs`], paper: s[`u:${slug}:paper`] }; };
const fileStore = (page, id) => page.evaluate((k) => HBF.get(k), id);
// A PNG of the given size, drawn in the page.
const png = (page, w, h, color) => page.evaluate(([w, h, c]) => {
  const cv = document.createElement('canvas'); cv.width = w; cv.height = h;
  const g = cv.getContext('2d'); g.fillStyle = c; g.fillRect(0, 0, w, h);
  return cv.toDataURL('image/png');
}, [w, h, color]);
// Waits for something the page does in the background (no time limit is asserted).
async function until(fn) { while (!(await fn())) await new Promise((r) => setTimeout(r, 20)); }
const buf = (dataUrl) => Buffer.from(dataUrl.split(',')[1], 'base64');
const imgSize = (page, src) => page.evaluate((s) => new Promise((r) => { const i = new Image(); i.onload = () => r([i.naturalWidth, i.naturalHeight]); i.src = s; }), src);

test('a ₪1,000 quote with VAT and a 30% deposit prints 1,000, 180, 1,180 and 354; the receipt prints none of it', async () => {
  const { page, ctx } = await app.open({ seed: seed({ jobs: [job()] }) });
  await openPaper(page);
  assert.strictEqual(await page.textContent('#papIntro'), 'Make a clean page with your details to print or save as PDF.');
  assert.deepStrictEqual(await page.locator('.papkinds button').allTextContents(), ['📝 Price quote', '🧾 Payment receipt']);
  assert.strictEqual(await page.textContent('#papNum'), 'Number: 1 · Price: ₪1,000');
  assert.strictEqual(await page.textContent('#papNote'), 'This is not an official tax invoice. If you must give a tax invoice or receipt by law, make it in your accounting software.');
  await openDetails(page);
  await page.fill('#pap-phone', '052-7654321');
  await page.fill('#pap-bizid', '301234567');
  await page.fill('#pap-addr', 'dana@example.com');
  await page.fill('#pap-foot', 'Warranty: one year');
  await page.check('#pap-vat');
  await page.fill('#pap-valid', '14');
  await page.fill('#pap-dep', '30');
  await page.click('#papSave');
  assert.strictEqual(await L.toastText(page), 'Saved.');
  assert.deepStrictEqual((await stored(page)).paper, { no: 1, phone: '052-7654321', bizId: '301234567', addr: 'dana@example.com', foot: 'Warranty: one year', vat: true, valid: 14, dep: 30, logo: false });

  await openSheet(page);
  assert.strictEqual(await page.getAttribute('#paperSheet', 'dir'), 'ltr');
  // The browser's own print command, while the page is open, gives the page alone as well.
  const own = path.join(tmp, `p${pdfs++}.pdf`);
  await page.pdf({ path: own, format: 'A4' });
  assert.doesNotMatch(execFileSync('pdftotext', ['-layout', own, '-']).toString(), /Open the page|Jobs|Back/);
  const q = squash((await printed(page)).text);
  for (const re of [/Dana +Price quote/, /Plumbing · 052-7654321 · 301234567/, /dana@example\.com +No\. 1/, /10 March 2026/,
    /For: Avi Levi · 050-1234567/, /12 Herzl St/, /Description +Amount/, /Kitchen sink +₪1,000/, /10 Mar → 12 Mar/,
    /Price before VAT +₪1,000/, /VAT 18% +₪180/, /Total +₪1,180/, /Valid until: 24 March 2026/, /Deposit to start: 30% = ₪354/,
    /Client signature +Date/, /Warranty: one year/, /Not a tax invoice\./]) assert.match(q, re);
  assert.doesNotMatch(q, /Open the page|Jobs|Back|Print \/ PDF/, 'only the page itself is printed');
  await back(page);
  assert.strictEqual(await page.evaluate(() => document.body.classList.contains('has-print-sheet')), false, 'once closed, the app prints as it is');

  await kind(page, 'receipt');
  assert.strictEqual(await page.locator('#papLines').count(), 0, 'no quote lines on a receipt');
  assert.strictEqual(await page.textContent('#papNum'), 'Number: 2 · Price: ₪1,000');
  await openSheet(page);
  const r = squash((await printed(page)).text);
  for (const re of [/Payment receipt/, /No\. 2/, /Kitchen sink +₪1,000/, /Paid +₪1,000/, /Warranty: one year/, /Not a tax invoice\./]) assert.match(r, re);
  assert.doesNotMatch(r, /VAT|Total|Valid until|Deposit|Client signature|Approved by|₪1,180|₪180/);
  await back(page);
  // the choice of kind holds while the page lives, and each kind keeps its number
  await page.click('#toolsClose');
  await openPaper(page);
  assert.strictEqual(await page.getAttribute('.papkinds [data-kind="receipt"]', 'aria-pressed'), 'true');
  await openSheet(page);
  assert.strictEqual(await page.textContent('#paperSheet .pap-no'), 'No. 2');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#paperSheet', { state: 'detached' });
  assert.ok(await page.isVisible('#m-tools'), 'Escape closes only the page');
  const s = await stored(page);
  assert.deepStrictEqual([s.jobs[0].docNo, s.paper.no], [{ quote: 1, receipt: 2 }, 3]);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('numbers run in one sequence, never repeat one a job holds, and copies of a job get their own', async () => {
  const cases = [
    { name: 'receipt after quote no. 5', paper: { no: 6 }, jobs: [job({ docNo: { quote: 5 } })], open: ['receipt'], want: { quote: 5, receipt: 6 }, next: 7 },
    { name: 'receipt after quote no. 5, counter lost', paper: null, jobs: [job({ docNo: { quote: 5 } })], open: ['receipt'], want: { quote: 5, receipt: 6 }, next: 7 },
    { name: 'kept numbers are not drawn again', paper: { no: 9 }, jobs: [job({ docNo: { quote: 4, receipt: 7 } })], open: ['quote', 'receipt', 'quote'], want: { quote: 4, receipt: 7 }, next: 9 }
  ];
  const { page, ctx } = await app.open();
  for (const c of cases) {
    await reseed(page, seed(Object.assign({ jobs: c.jobs }, c.paper ? { paper: c.paper } : {})));
    await openPaper(page);
    for (const k of c.open) {
      await kind(page, k);
      await openSheet(page);
      assert.strictEqual(await page.textContent('#paperSheet .pap-no'), 'No. ' + c.want[k], c.name);
      await back(page);
    }
    const s = await stored(page);
    assert.deepStrictEqual([s.jobs[0].docNo, s.paper.no], [c.want, c.next], c.name);
  }

  // Duplicate and the monthly repeat (a real checkout) copy the lines but not the numbers.
  const items = [{ d: 'Tiles', q: 2, p: 250 }, { d: 'Labour', q: 1, p: 500 }];
  const src = job({ items, docNo: { quote: 3, receipt: 4 }, invoiceNumber: 9, status: 'Done', repeatMonthly: true, doneAt: '2026-03-09T08:00:00Z' });
  await reseed(page, seed({ jobs: [src], paper: { no: 5 } }));
  await page.evaluate(() => duplicateJob('j1'));
  await page.locator('.job[data-id="j1"] .checkout').click();
  await page.click('#x-close');
  await page.waitForSelector('#m-portpop');
  await page.keyboard.press('Escape');
  const jobs = (await stored(page)).jobs;
  const copies = jobs.filter((j) => j.id !== 'j1');
  assert.strictEqual(copies.length, 2);
  for (const cp of copies) {
    assert.deepStrictEqual([cp.docNo, cp.invoiceNumber, cp.items], [undefined, undefined, items]);
  }
  assert.deepStrictEqual(jobs.find((j) => j.id === 'j1').docNo, { quote: 3, receipt: 4 });
  const got = [];
  for (const cp of copies) {
    await page.evaluate((id) => openTools(id, 'paper'), cp.id);
    await page.waitForSelector('#papIntro');
    await openSheet(page);
    got.push(await page.textContent('#paperSheet .pap-no'));
    assert.deepStrictEqual(await page.locator('#paperSheet tbody td:first-child').allTextContents(), ['Kitchen sink', 'Tiles · 2 × ₪250', 'Labour']);
    await back(page);
    await page.click('#toolsClose');
  }
  assert.deepStrictEqual(got, ['No. 5', 'No. 6']);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('quote lines: refused without a description or price, totals rounded into the job price, the last delete keeps it', async () => {
  const { page, ctx } = await app.open({ seed: seed({ jobs: [job({ amount: 900 })] }) });
  await openPaper(page);
  assert.strictEqual(await page.textContent('#papLines summary'), '🧾 Lines on the quote (0)');
  assert.strictEqual(await page.getAttribute('#papLines', 'open'), null);
  await page.click('#papLines summary');
  assert.strictEqual(await page.textContent('#papLines p'), 'With lines, the job price becomes their total.');
  assert.deepStrictEqual(await page.$$eval('.papadd input', (es) => es.map((e) => e.placeholder)), ['What', 'Qty', 'Price']);
  const add = async (d, q, p) => { await page.fill('#pap-ld', d); await page.fill('#pap-lq', q); await page.fill('#pap-lp', p); await page.click('#papAdd'); };
  for (const [d, q, p] of [['', '1', '100'], ['   ', '1', '100'], ['Tiles', '2', '0'], ['Tiles', '2', '']]) {
    await page.evaluate(() => { document.getElementById('toastMsg').textContent = ''; });
    await add(d, q, p);
    assert.strictEqual(await L.toastText(page), 'Write what and the price.', JSON.stringify([d, q, p]));
  }
  assert.strictEqual((await stored(page)).jobs[0].items, undefined);
  const long = 'x'.repeat(130);
  await add('  Tiles  ', '3', '100');
  await add('Labour', '', '450.5');
  await add(long, '0', '0.2');
  assert.strictEqual(await page.getAttribute('#papLines', 'open'), '');
  assert.strictEqual(await page.textContent('#papLines summary'), '🧾 Lines on the quote (3)');
  assert.deepStrictEqual(await page.locator('#papLineList li').allTextContents(),
    ['Tiles · 3 × ₪100₪300✕', 'Labour · 1 × ₪450.5₪450.5✕', 'x'.repeat(120) + ' · 1 × ₪0.2₪0.2✕']);
  let s = await stored(page);
  assert.deepStrictEqual([s.jobs[0].items, s.jobs[0].amount], [[{ d: 'Tiles', q: 3, p: 100 }, { d: 'Labour', q: 1, p: 450.5 }, { d: 'x'.repeat(120), q: 1, p: 0.2 }], 751]);
  assert.strictEqual(await page.textContent('#papNum'), 'Number: 1 · Price: ₪751');
  await openSheet(page);
  assert.deepStrictEqual(await page.locator('#paperSheet tbody tr').evaluateAll((rs) => rs.map((r) => [...r.cells].map((c) => c.textContent))),
    [['Kitchen sink'], ['Tiles · 3 × ₪100', '₪300'], ['Labour', '₪450.5'], ['x'.repeat(120), '₪0.2']]);
  assert.strictEqual(await page.locator('#paperSheet tbody tr:first-child b').count(), 1);
  await back(page);
  // a receipt is one row of the job price, lines or not
  await kind(page, 'receipt'); await openSheet(page);
  assert.deepStrictEqual(await page.locator('#paperSheet tbody td').allTextContents(), ['Kitchen sink10 Mar → 12 Mar', '₪751']);
  await back(page); await kind(page, 'quote');
  await page.locator('#papLineList .papdel').nth(2).click();
  await page.locator('#papLineList .papdel').first().click();
  s = await stored(page);
  assert.deepStrictEqual([s.jobs[0].items, s.jobs[0].amount], [[{ d: 'Labour', q: 1, p: 450.5 }], 451]);
  await page.locator('#papLineList .papdel').first().click();
  s = await stored(page);
  assert.deepStrictEqual([s.jobs[0].items, s.jobs[0].amount], [[], 451], 'the last line gone keeps the price');
  assert.strictEqual(await page.textContent('#papNum'), 'Number: 1 · Price: ₪451');
  await page.click('#toolsClose');
  assert.match(await page.textContent('.job[data-id="j1"]'), /₪451/);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('saving the details: an emptied phone keeps the old one, days and deposit become whole numbers in range', async () => {
  const cases = [
    { in: { phone: '', bizId: ' 12 3 ', addr: '', foot: 'Line\twith tab', valid: '7.9', dep: '150' }, out: { phone: '050-0000000', bizId: ' 12 3 ', addr: '', foot: 'Line\twith tab', valid: 7, dep: 100 } },
    { in: { phone: '   ', valid: '-5', dep: '-3' }, out: { phone: '050-0000000', valid: 0, dep: 0 } },
    { in: { phone: '03-1111111', valid: '', dep: '' }, out: { phone: '03-1111111', valid: 0, dep: 0 } },
    { in: { valid: '30', dep: '99.99' }, out: { valid: 30, dep: 99 } }
  ];
  const old = { no: 4, phone: '050-0000000', bizId: 'B', addr: 'A', foot: 'F', vat: true, valid: 10, dep: 20, logo: false };
  const { page, ctx } = await app.open({ seed: seed({ jobs: [job()], paper: old }) });
  await openPaper(page);
  await openDetails(page);
  assert.deepStrictEqual(await page.$$eval('#papDetails .fl', (es) => es.map((e) => e.textContent)),
    ['Phone', 'Business number', 'Address or email', 'Note at the bottom', 'Quote valid (days)', 'Deposit %']);
  assert.strictEqual(await page.textContent('#papDetails .check'), ' Quote: add VAT 18% on top of the price');
  assert.deepStrictEqual(await page.locator('#papDetails button').allTextContents(), ['🖼 Logo', '✔ Save details']);
  for (const c of cases) {
    const prev = (await stored(page)).paper || old;
    for (const k in c.in) await page.fill('#pap-' + k.toLowerCase(), c.in[k]);
    await page.click('#papSave');
    assert.deepStrictEqual((await stored(page)).paper, Object.assign({}, prev, c.out), JSON.stringify(c.in));
  }
  await page.uncheck('#pap-vat');
  // typed details survive a redraw of the tab (a quote line added) until saved
  await page.fill('#pap-bizid', 'draft');
  await page.click('#papLines summary');
  await page.fill('#pap-ld', 'Tap'); await page.fill('#pap-lp', '80'); await page.click('#papAdd');
  assert.strictEqual(await page.inputValue('#pap-bizid'), 'draft');
  await openSheet(page);
  const s = (await stored(page)).paper;
  assert.deepStrictEqual([s.bizId, s.vat, s.no], ['draft', false, 5], 'opening the page saves the details first');
  assert.strictEqual(await page.locator('#paperSheet .pap-sub').count(), 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('logos: shrunk into the file store per profile, two profiles keep their own, bad files refused, removal deletes only its own', async () => {
  const { page, ctx } = await app.open({ seed: seed({ jobs: [job()] }) });
  const alerts = [];
  page.on('dialog', (d) => { alerts.push(d.message()); d.accept(); });
  const wide = buf(await png(page, 1200, 300, '#c00000'));
  await openPaper(page);
  await openDetails(page);
  await page.fill('#pap-phone', '054-1');
  await page.setInputFiles('#pap-logofile', { name: 'logo.png', mimeType: 'image/png', buffer: wide });
  await page.waitForSelector('#papLogoRm');
  assert.deepStrictEqual(alerts, []);
  let dana = (await stored(page)).paper;
  assert.deepStrictEqual([dana.logo, dana.phone], [true, '054-1'], 'picking a logo saves the details first');
  assert.match(dana.logoId, /^tl-logo-/);
  let danaImg = await fileStore(page, dana.logoId);
  assert.match(danaImg, /^data:image\/jpeg;base64,/);
  assert.deepStrictEqual(await imgSize(page, danaImg), [600, 150]);
  assert.deepStrictEqual(await page.locator('#papDetails button').allTextContents(), ['🖼 Logo ✓', '✕ Remove logo', '✔ Save details']);
  await openSheet(page);
  assert.strictEqual(await page.getAttribute('#paperSheet .pap-logo', 'src'), danaImg);
  await back(page);

  const bad = [
    { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('not a picture') },
    { name: 'fake.png', mimeType: 'image/png', buffer: Buffer.from('not a picture either') },
    'huge'
  ];
  for (const [i, f] of bad.entries()) {
    if (f === 'huge') {
      // made in the page: a 21 MB file is slow to send from here
      await page.evaluate(() => {
        const dt = new DataTransfer();
        dt.items.add(new File([new Uint8Array(21 * 1024 * 1024)], 'huge.png', { type: 'image/png' }));
        const input = document.getElementById('pap-logofile');
        input.files = dt.files;
        input.dispatchEvent(new Event('change'));
      });
    } else await page.setInputFiles('#pap-logofile', f);
    await until(() => alerts.length === i + 1);
  }
  assert.deepStrictEqual(alerts, ['Logo failed', 'Logo failed', 'Logo failed']);
  assert.deepStrictEqual((await stored(page)).paper.logoId, dana.logoId, 'a refused file changes nothing');
  assert.deepStrictEqual((await page.evaluate(() => HBF.keys())).filter((k) => /^tl-logo/.test(k)), [dana.logoId]);
  // a new logo replaces the old one, which leaves the file store
  const replaced = dana.logoId;
  await page.setInputFiles('#pap-logofile', { name: 'c.png', mimeType: 'image/png', buffer: buf(await png(page, 50, 80, '#00c000')) });
  await until(async () => (await fileStore(page, replaced)) === undefined);
  dana = (await stored(page)).paper;
  danaImg = await fileStore(page, dana.logoId);
  assert.deepStrictEqual([dana.logo, dana.logoId !== replaced, await imgSize(page, danaImg)], [true, true, [50, 80]]);

  // a second profile on the same device
  await page.click('#toolsClose');
  await page.evaluate(() => TL.switchProfile());
  await page.waitForSelector('#profileScreen:not([hidden])');
  await L.createProfile(page, 'Eli');
  await page.evaluate(() => { TL.state.jobs.push(Object.assign({}, TL.state.jobs[0] || {}, { id: 'e1', client: 'Eli client', amount: 50, status: 'Quoted', jobType: 'daily', createdAt: '2026-03-01T00:00:00Z', assignedWorkers: [], assignedContractors: [] })); TL.saveJobs(); renderAll(); });
  await openPaper(page, 'e1');
  assert.strictEqual(await page.locator('#papLogoRm').count(), 0, 'a new profile has no logo');
  await openDetails(page);
  assert.strictEqual(await page.inputValue('#pap-phone'), '', 'details belong to the profile');
  await page.setInputFiles('#pap-logofile', { name: 'b.png', mimeType: 'image/png', buffer: buf(await png(page, 100, 100, '#0000c0')) });
  await page.waitForSelector('#papLogoRm');
  const eli = (await stored(page, 'eli')).paper;
  assert.notStrictEqual(eli.logoId, dana.logoId);
  const eliImg = await fileStore(page, eli.logoId);
  assert.deepStrictEqual(await imgSize(page, eliImg), [100, 100]);
  assert.strictEqual(await fileStore(page, dana.logoId), danaImg, "the other profile's logo is untouched");
  await page.click('#papLogoRm');
  await page.waitForSelector('#papLogoRm', { state: 'detached' });
  assert.deepStrictEqual([(await stored(page, 'eli')).paper.logo, (await stored(page, 'eli')).paper.logoId], [false, undefined]);
  assert.strictEqual(await fileStore(page, eli.logoId), undefined);
  assert.strictEqual(await fileStore(page, dana.logoId), danaImg);
  await page.click('#toolsClose');

  // back to the first profile: its own record and logo
  await page.evaluate(() => TL.switchProfile());
  await page.waitForSelector('#profileScreen:not([hidden])');
  await page.locator('.pcard', { hasText: 'Dana' }).click();
  await page.waitForSelector('#app:not([hidden])');
  await page.click('[data-view="jobs"]');
  await openPaper(page);
  assert.strictEqual(await page.textContent('#papLogo'), '🖼 Logo ✓');
  await openSheet(page);
  assert.strictEqual(await page.getAttribute('#paperSheet .pap-logo', 'src'), danaImg);
  assert.match(await page.textContent('#paperSheet .pap-biz'), /054-1/);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('older records read the one shared logo id, which is deleted only when no other profile still uses it; an unreadable logo is left out', async () => {
  const legacy = { no: 1, logo: true };
  const red = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==';
  const s = seed({ jobs: [job()], paper: legacy });
  s['tl:u:eli:paper'] = JSON.stringify(legacy);
  const { page, ctx } = await app.open({ seed: s });
  await page.evaluate((d) => HBF.put('tl-logo', d), red);
  await openPaper(page);
  await openSheet(page);
  assert.strictEqual(await page.getAttribute('#paperSheet .pap-logo', 'src'), red);
  await back(page);
  await openDetails(page);
  await page.click('#papLogoRm');
  await page.waitForSelector('#papLogoRm', { state: 'detached' });
  assert.strictEqual(await fileStore(page, 'tl-logo'), red, 'still used by the other profile');
  await page.evaluate(() => localStorage.removeItem('tl:u:eli:paper'));
  // a record whose picture is gone: the page shows no logo
  await page.evaluate(() => { localStorage.setItem('tl:u:dana:paper', JSON.stringify({ no: 1, logo: true, logoId: 'tl-logo-missing' })); });
  await page.reload(); await L.ready(page); await page.click('[data-view="jobs"]');
  await openPaper(page);
  await openSheet(page);
  assert.strictEqual(await page.locator('#paperSheet img').count(), 0);
  assert.strictEqual(await page.textContent('#paperSheet .pap-name'), 'Dana');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('a stored signature shows on the quote with who approved it and when; never on the receipt', async () => {
  const signed = (id, sid) => job({ id, sign: { id: sid, name: 'Avi Levi', at: '2026-03-09T10:00:00Z', amount: 1000 } });
  const { page, ctx } = await app.open({ seed: seed({ jobs: [signed('j1', 'sig-ok'), signed('j2', 'sig-gone')] }) });
  const data = await png(page, 300, 90, '#123456');
  // written straight into the shared file store, as the signing tool leaves it
  await page.evaluate(([id, d]) => new Promise((res, rej) => {
    const r = indexedDB.open('tovrin-files', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('files');
    r.onsuccess = () => { const tx = r.result.transaction('files', 'readwrite'); tx.objectStore('files').put(d, id); tx.oncomplete = () => { r.result.close(); res(); }; tx.onerror = rej; };
  }), ['sig-ok', data]);
  for (const c of [{ id: 'j1', name: 'readable', img: 1 }, { id: 'j2', name: 'image gone from the file store', img: 0 }]) {
    await openPaper(page, c.id);
    await kind(page, 'quote');
    await openSheet(page);
    assert.strictEqual(await page.locator('#paperSheet .pap-signimg').count(), c.img, c.name);
    if (c.img) {
      assert.strictEqual(await page.getAttribute('#paperSheet .pap-signimg', 'src'), data);
      assert.ok((await page.locator('#paperSheet .pap-signimg').boundingBox()).height <= 90, 'at most 90 pixels high');
    }
    const text = squash((await printed(page)).text);
    assert.match(text, /Approved by: Avi Levi · 9 March 2026/, c.name);
    assert.doesNotMatch(text, /Client signature/);
    await back(page);
    await kind(page, 'receipt');
    await openSheet(page);
    assert.strictEqual(await page.locator('#paperSheet .pap-sign, #paperSheet img').count(), 0);
    await back(page);
    await page.click('#toolsClose');
  }
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

const english = L.untranslated;

test('pages in Hebrew, Russian and Arabic: translated, dated in the language, and right to left in Hebrew and Arabic', async () => {
  const TITLES = { en: 'Price quote', he: 'הצעת מחיר', ru: 'Смета', ar: 'عرض سعر' };
  const DATES = { en: '10 March 2026', he: '10 במרץ 2026', ru: '10 марта 2026 г.', ar: '10 مارس 2026' };
  const paper = { no: 1, phone: '052-7654321', bizId: '301234567', addr: 'dana@example.com', foot: 'Warranty', vat: true, valid: 14, dep: 30 };
  const report = [];
  const { page, ctx } = await app.open({ seed: seed({ jobs: [job({ items: [{ d: 'Tiles', q: 2, p: 500 }] })], paper }) });
  for (const lang of ['en', 'he', 'ru', 'ar']) {
    if (lang !== 'en') await page.click('#btnLang');
    assert.strictEqual(await page.getAttribute('html', 'lang'), lang);
    await openPaper(page);
    await openDetails(page);
    if (lang !== 'en') for (const s of await english(page, '#m-tools')) report.push(`${lang}/tab: ${s}`);
    await openSheet(page);
    assert.strictEqual(await page.getAttribute('#paperSheet', 'dir'), lang === 'he' || lang === 'ar' ? 'rtl' : 'ltr', lang);
    assert.strictEqual(await page.textContent('#paperSheet h1'), TITLES[lang]);
    assert.strictEqual(await page.textContent('#paperSheet .pap-date'), DATES[lang]);
    if (lang !== 'en') for (const s of await english(page, '#paperSheet')) report.push(`${lang}/page: ${s}`);
    const { file, text: bbox } = await printed(page, '-bbox');
    const words = [...bbox.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)<\/word>/g)].map((m) => ({ x: +m[1], y: +m[2], w: m[3] }));
    // poppler gives right-to-left words in drawing order
    const at = (w) => { const f = words.find((o) => o.w === w || [...o.w].reverse().join('') === w); assert.ok(f, `${lang}: "${w}" in the PDF`); return f; };
    const name = at('Dana'), total = at('₪1,180');
    const first = { en: 'Price', he: 'הצעת', ru: 'Смета', ar: 'عرض' }[lang];
    const rtl = lang === 'he' || lang === 'ar';
    // the business sits on the start side, the title on the other; amounts on the end side
    assert.strictEqual(name.x > at(first).x, rtl, `${lang}: header sides`);
    assert.strictEqual(total.x < at('Tiles').x, rtl, `${lang}: amount column side`);
    execFileSync('pdftoppm', ['-png', '-r', '50', '-f', '1', '-l', '1', file, path.join(tmp, 'page-' + lang)]);
    assert.ok(fs.existsSync(path.join(tmp, `page-${lang}-1.png`)));
    if (process.env.PAPER_PNG_DIR) fs.copyFileSync(path.join(tmp, `page-${lang}-1.png`), path.join(process.env.PAPER_PNG_DIR, `page-${lang}.png`));
    await back(page);
    await page.click('#toolsClose');
  }
  assert.deepStrictEqual(report, []);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('typed markup in the client, description, lines and details shows as text on the tab and the page', async () => {
  const P = ['<img src=x onerror="window.__pwned=1">', '<script>window.__pwned=2</script>', '"><svg onload="window.__pwned=3"> & {name} $1'];
  const { page, ctx } = await app.open({ seed: seed({ jobs: [job({ client: P[0], description: P[1], address: P[2], phone: P[2] })] }, { name: P[2], slug: TLslug(P[2]), niche: P[1] }) });
  await openPaper(page);
  await openDetails(page);
  await page.fill('#pap-phone', P[0]); await page.fill('#pap-bizid', P[1]); await page.fill('#pap-addr', P[2]); await page.fill('#pap-foot', P[0]);
  await page.click('#papSave');
  await page.click('#papLines summary');
  await page.fill('#pap-ld', P[2]); await page.fill('#pap-lq', '2'); await page.fill('#pap-lp', '10'); await page.click('#papAdd');
  assert.strictEqual(await page.textContent('#papLineList .papl bdi'), P[2]);
  await openSheet(page);
  assert.strictEqual(await page.textContent('#paperSheet .pap-name'), P[2]);
  assert.strictEqual(await page.textContent('#paperSheet .pap-biz .pap-small'), `${P[1]} · ${P[0]} · ${P[1]}`);
  assert.strictEqual(await page.textContent('#paperSheet .pap-for'), `For: ${P[0]} · ${P[2]}${P[2]}`);
  assert.deepStrictEqual(await page.locator('#paperSheet tbody td').allTextContents(), [P[1], `${P[2]} · 2 × ₪10`, '₪20']);
  assert.strictEqual(await page.textContent('#paperSheet .pap-foot'), P[0]);
  await page.mouse.move(200, 200);
  assert.strictEqual(await page.evaluate(() => window.__pwned), undefined);
  assert.strictEqual(await page.locator('#paperSheet img, #paperSheet script, #m-tools img, [onerror], [onload]').count(), 0);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

function TLslug(name) {
  return String(name).normalize('NFC').trim().toLowerCase().replace(/[^\p{L}\p{M}0-9]+/gu, '-').replace(/^-+|-+$/g, '') || 'user';
}
