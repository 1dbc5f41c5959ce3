// Steps the shared-layer tests take through a page the way a user does, and readers of
// what the page left in storage.
const fs = require('node:fs');

const PREFIXES = ['tl:', 'coinwell:', 'skillwick:', 'helperbot:', 'hbacc'];
const inBackup = (k) => PREFIXES.some((p) => k.startsWith(p));

// Empties localStorage and the file store of the file:// origin all suite pages share.
async function clearStorage(page) {
  await page.evaluate(() => new Promise((res, rej) => {
    localStorage.clear();
    const q = indexedDB.deleteDatabase('tovrin-files');
    q.onsuccess = () => res();
    q.onerror = () => rej(q.error);
  }));
}

async function readStorage(page) {
  return page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; i++) { const k = localStorage.key(i); out[k] = localStorage.getItem(k); }
    return out;
  });
}

async function readFiles(page) {
  return page.evaluate(() => HBF.all());
}

async function seed(page, ls = {}, files = {}) {
  await page.evaluate(async ([ls, files]) => {
    for (const [k, v] of Object.entries(ls)) localStorage.setItem(k, v);
    for (const [k, v] of Object.entries(files)) await HBF.put(k, v);
  }, [ls, files]);
}

async function openPanel(page) {
  await page.evaluate(() => HBA.open());
  const dialog = page.getByRole('dialog');
  await dialog.waitFor();
  return dialog;
}

// Save backup in the panel; gives the downloaded file's name and parsed content.
async function saveBackup(page) {
  const dialog = await openPanel(page);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    dialog.getByRole('button', { name: 'Save backup' }).click(),
  ]);
  const text = fs.readFileSync(await download.path(), 'utf8');
  return { name: download.suggestedFilename(), text, json: JSON.parse(text) };
}

// Restore in the panel with a file of the given text, as picked in the file chooser.
async function restoreFile(page, text, name = 'backup.json') {
  const dialog = await openPanel(page);
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    dialog.getByRole('button', { name: 'Restore' }).click(),
  ]);
  await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

// The panel's message line once it shows something: its text and whether it is an error.
// Polled from the test side so it also works while the page's clock is paused.
async function panelMessage(page) {
  let seen = null;
  await until(async () => {
    seen = await page.evaluate(() => {
      const m = document.querySelector('.hba-msg');
      return m && m.textContent.trim() ? { text: m.textContent.trim(), error: m.classList.contains('hba-bad') } : null;
    });
    return seen;
  }, 'a panel message');
  return seen;
}

// Waits for a condition on the test side (dialogs seen, events recorded); as patient as
// Playwright's own waits, since a busy machine can be slow.
async function until(check, what = 'condition') {
  for (let i = 0; i < 1200; i++) {
    if (await check()) return;
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`gave up waiting for ${what}`);
}

module.exports = { until,  PREFIXES, inBackup, clearStorage, readStorage, readFiles, seed, openPanel, saveBackup, restoreFile, panelMessage };
