// Accessibility checks the page suites run on the views and dialogs they already open:
// axe-core's WCAG 2.1 A/AA rules (serious and critical findings fail), a walk of the Tab order,
// the dialog round trip (focus inside, Esc closes, focus back on the opener) and thumb-sized taps on a phone.
const assert = require('node:assert');
const path = require('node:path');

const AXE = path.join(path.dirname(require.resolve('axe-core')), 'axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const FAILING = new Set(['serious', 'critical']);
// Structure rules axe files as best practice and rates moderate; every view must pass them too:
// one main landmark, a first-level heading, nothing outside a landmark.
const STRUCTURE = ['landmark-one-main', 'page-has-heading-one', 'region'];

// The two passes every view gets: English, dark, wide; right to left, light, phone.
const WIDE = { width: 1280, height: 800 };
const PHONE = { width: 390, height: 844 };

// Runs axe on the page (or on `include`, a CSS selector) and fails with every serious or critical
// finding and every structure finding. `skip` maps a rule id to the reason it cannot apply to this view; a rule is never
// skipped without one.
async function expectNoViolations(page, label, { include, skip = {} } = {}) {
  for (const [rule, why] of Object.entries(skip)) {
    assert.ok(typeof why === 'string' && why.trim().length > 10, `${label}: rule ${rule} is skipped without a reason`);
  }
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: AXE });
  const result = await page.evaluate(async ({ include, tags, skip, structure }) => {
    const ids = window.axe.getRules(tags).map((r) => r.ruleId).concat(include ? [] : structure);
    const r = await window.axe.run(include ? { include: [include] } : document, {
      runOnly: { type: 'rule', values: ids.filter((id) => !skip.includes(id)) }, resultTypes: ['violations'],
    });
    return r.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help,
      nodes: v.nodes.map((n) => ({ target: n.target.join(' '), html: n.html.slice(0, 160), why: n.failureSummary })),
    }));
  }, { include: include || null, tags: TAGS, skip: Object.keys(skip), structure: STRUCTURE });
  const bad = result.filter((v) => FAILING.has(v.impact) || STRUCTURE.includes(v.id));
  assert.deepStrictEqual(bad.map(describe), [], `${label}: accessibility violations`);
}

function describe(v) {
  const nodes = v.nodes.slice(0, 6).map((n) => `    ${n.target}  ${n.html}\n      ${String(n.why).replace(/\n/g, ' | ')}`);
  const more = v.nodes.length > 6 ? `\n    … and ${v.nodes.length - 6} more` : '';
  return `${v.impact} ${v.id}: ${v.help}\n${nodes.join('\n')}${more}`;
}

// What has the focus: a short name for order checks, the contrast of its focus ring (an
// outline of 2px or more) against what lies under it (0 for no ring), and its box for reading order.
async function focused(page) {
  return page.evaluate(() => {
    let el = document.activeElement;
    while (el && el.shadowRoot && el.shadowRoot.activeElement) el = el.shadowRoot.activeElement;
    if (!el || el === document.body) return null;
    const cs = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    const rgb = (c) => (/rgba?\(([^)]+)\)/.exec(c) || [0, '0,0,0,0'])[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    const lum = (c) => c.slice(0, 3).map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; })
      .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
    // The outline sits outside the element, on whatever its parents paint.
    let under = [255, 255, 255];
    for (let e = el.parentElement; e; e = e.parentElement) {
      const c = rgb(getComputedStyle(e).backgroundColor);
      if (c.length > 3 ? c[3] > 0.5 : c.length === 3) { under = c; break; }
    }
    const outline = cs.outlineStyle !== 'none' && parseFloat(cs.outlineWidth) >= 2;
    const a = lum(rgb(cs.outlineColor)), b = lum(under);
    const ringRatio = outline ? Math.round(((Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)) * 100) / 100 : 0;
    const name = (el.getAttribute('aria-label') || el.textContent || el.getAttribute('placeholder') || el.value || '').trim().replace(/\s+/g, ' ');
    return { id: el.id, tag: el.tagName.toLowerCase(), name: name.slice(0, 40), ringRatio, x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
  });
}

// Tabs `count` times from the start of the page and gives each stop.
async function tabStops(page, count) {
  await page.evaluate(() => { if (document.activeElement) document.activeElement.blur(); window.scrollTo(0, 0); });
  const stops = [];
  for (let i = 0; i < count; i++) {
    await page.keyboard.press('Tab');
    stops.push(await focused(page));
  }
  return stops;
}

// Every stop is visible, has a focus ring of 3:1, and follows the one before as the eye reads:
// further down, or on the same line further along (rightwards, or leftwards right to left).
function expectReadingOrder(stops, rtl, label) {
  stops.forEach((s, i) => {
    assert.ok(s, `${label}: Tab stop ${i + 1} lands on something`);
    assert.ok(s.ringRatio >= 3, `${label}: the focus ring on "${s.name}" has ${s.ringRatio}:1`);
    if (!i) return;
    const p = stops[i - 1];
    const sameLine = Math.abs(s.y - p.y) < Math.min(s.h, p.h) / 2;
    const along = rtl ? s.x < p.x : s.x > p.x;
    assert.ok(sameLine ? along : s.y > p.y, `${label}: "${s.name}" (${Math.round(s.x)},${Math.round(s.y)}) follows "${p.name}" (${Math.round(p.x)},${Math.round(p.y)}) as the eye reads`);
  });
}

// Opens a dialog by pressing Enter on its opener, then checks that Tab keeps the focus inside,
// that Esc closes it and that the focus is back on the opener.
async function expectDialogRoundTrip(page, opener, dialog, label) {
  await opener.focus();
  await page.keyboard.press('Enter');
  await dialog.waitFor({ state: 'visible' });
  const inside = () => dialog.evaluate((d) => d.contains(document.activeElement));
  assert.ok(await inside(), `${label}: the focus moves into the dialog when it opens`);
  for (let i = 0; i < 25; i++) {
    await page.keyboard.press(i % 5 === 4 ? 'Shift+Tab' : 'Tab');
    assert.ok(await inside(), `${label}: Tab keeps the focus inside the dialog`);
  }
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'hidden' });
  assert.ok(await opener.evaluate((o) => o === document.activeElement), `${label}: Esc closes it and gives the focus back to its opener`);
}

// What a thumb taps on a phone is at least 44 × 44 CSS px: every control drawn on the screen, less links inside
// running text; a tick box is tapped through the label around it. `skip` maps a selector to the reason its
// controls may be smaller.
async function expectThumbTargets(page, label, { skip = {} } = {}) {
  for (const [sel, why] of Object.entries(skip)) {
    assert.ok(typeof why === 'string' && why.trim().length > 10, `${label}: ${sel} is let off the 44 px taps without a reason`);
  }
  const small = await page.evaluate((skipped) => Array.from(document.querySelectorAll(
    'button, a[href], select, input:not([type=hidden]), summary, [role=button], [tabindex="0"]')).filter((el) => {
    const r = el.getBoundingClientRect();
    if (!r.width || !r.height || getComputedStyle(el).visibility === 'hidden' || !el.checkVisibility()) return false;
    if (el.matches('a') && getComputedStyle(el).display === 'inline') return false;
    if (skipped && el.matches(skipped)) return false;
    const box = el.matches('input[type=checkbox], input[type=radio]') && el.closest('label') ? el.closest('label').getBoundingClientRect() : r;
    return box.width < 44 || box.height < 44;
  }).map((el) => `${el.tagName.toLowerCase()}.${el.className} "${(el.textContent || '').trim().slice(0, 20)}" ${Math.round(el.getBoundingClientRect().width)}×${Math.round(el.getBoundingClientRect().height)}`),
  Object.keys(skip).join(', ') || null);
  assert.deepStrictEqual(small, [], `${label}: controls under 44 × 44 px on a phone`);
}

module.exports = { expectNoViolations, expectThumbTargets, tabStops, focused, expectReadingOrder, expectDialogRoundTrip, WIDE, PHONE, AXE };
