// Writes a test's stored values, then reloads the page on them.
// Under heavy load a reload has, now and then, started from the storage as it was before the writes;
// a marker written last tells, and the seed is written again.
const MARK = '__test-seed';

async function seedAndReload(page, write, arg, ready) {
  for (let tries = 0; ; tries++) {
    const token = `${Date.now()}-${tries}`;
    await page.evaluate(write, arg);
    await page.evaluate(([k, t]) => localStorage.setItem(k, t), [MARK, token]);
    await page.reload();
    await ready(page);
    const seen = await page.evaluate(([k, t]) => { const v = localStorage.getItem(k); localStorage.removeItem(k); return v === t; }, [MARK, token]);
    if (seen || tries >= 2) return;
    process.stderr.write('stored values not seen after the reload; writing them again\n');
  }
}
module.exports = { seedAndReload };
