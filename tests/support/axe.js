// Accessibility checks the page suites run on the views and dialogs they already open:
// axe-core's WCAG 2.1 A/AA rules (serious and critical findings fail), a walk of the Tab order,
// and the dialog round trip (focus inside, Esc closes, focus back on the opener).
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

// What has the focus: a short name for order checks, the focus ring's visibility, and the
// element's box for reading order.
async function focused(page) {
  return page.evaluate(() => {
    let el = document.activeElement;
    while (el && el.shadowRoot && el.shadowRoot.activeElement) el = el.shadowRoot.activeElement;
    if (!el || el === document.body) return null;
    const cs = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    const ring = (cs.outlineStyle !== 'none' && parseFloat(cs.outlineWidth) > 0) || cs.boxShadow !== 'none';
    const name = (el.getAttribute('aria-label') || el.textContent || el.getAttribute('placeholder') || el.value || '').trim().replace(/\s+/g, ' ');
    return { id: el.id, tag: el.tagName.toLowerCase(), name: name.slice(0, 40), ring, x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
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

module.exports = { expectNoViolations, tabStops, focused, expectDialogRoundTrip, WIDE, PHONE, AXE };
