// Headless Chromium for page tests: Debian's browser driven by playwright-core,
// one fresh profile per launch, removed again on close.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const EXECUTABLE = process.env.CHROMIUM_PATH || '/usr/bin/chromium';
const FLAGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
// The only outside address a page may name is the optional fonts sheet; tests never reach it.
const OUTSIDE = /^https?:\/\//;

async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hb-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: EXECUTABLE,
    headless: true,
    args: FLAGS,
    acceptDownloads: true,
    timezoneId: options.timezoneId || 'Asia/Jerusalem',
    locale: options.locale || 'en-US',
    viewport: options.viewport || { width: 480, height: 900 },
  });
  const outside = [];
  await context.route(OUTSIDE, (route) => { outside.push(route.request().url()); return route.abort(); });
  const errors = [];
  context.on('page', (p) => watch(p, errors));
  for (const p of context.pages()) watch(p, errors);
  return {
    context,
    errors,
    outside,
    // A new tab at the given address, with script errors collected in `errors`.
    async open(url) {
      const page = await context.newPage();
      if (url) await page.goto(url);
      return page;
    },
    async close() {
      try { await context.close(); } finally { fs.rmSync(profile, { recursive: true, force: true }); }
    },
  };
}

function watch(page, errors) {
  page.on('pageerror', (e) => errors.push(`${page.url()}: ${e.message}`));
}

// Confirm dialogs answered as given; every dialog text is recorded.
function answerDialogs(page, accept = true) {
  const seen = [];
  page.on('dialog', async (d) => {
    seen.push({ type: d.type(), message: d.message() });
    if (accept) await d.accept(); else await d.dismiss();
  });
  return seen;
}

module.exports = { launch, answerDialogs, FLAGS, EXECUTABLE };
