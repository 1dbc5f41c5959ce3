// Small steps a user takes on the Tobbin page, shared by the test files.
async function setKey(page, key) {
  await page.click('[data-tab=tools]');
  await page.fill('#keyIn', key);
  await page.click('#keyForm button');
  await page.waitForFunction(() => !document.getElementById('keyDel').hidden);
  await page.click('[data-tab=chat]');
}
// Types a message, sends it with Enter and waits for the answer bubble to settle.
async function send(page, text) {
  await page.fill('#input', text);
  await page.press('#input', 'Enter');
  await page.waitForFunction(() => !document.body.classList.contains('busy'));
  return lastBot(page);
}
function lastBot(page) {
  return page.evaluate(() => {
    const b = [...document.querySelectorAll('.msg.bot .bubble')].pop();
    return b ? { text: b.textContent, html: b.innerHTML, error: b.classList.contains('error') } : null;
  });
}
const notes = (page) => page.$$eval('#msgs .sys', (n) => n.map((x) => x.textContent));
const stored = (page, name) => page.evaluate((n) => JSON.parse(localStorage.getItem('tb:' + n) || '[]'), name);

module.exports = { setKey, send, lastBot, notes, stored };
