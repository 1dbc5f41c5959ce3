// A browser storage area that is full, as the suite's pages meet it when photos and chats have taken the room,
// and a stand-in for the browser's storage estimate and its keep-my-data request.

// Fills the storage area until the browser refuses more; returns how many filler keys were written.
async function fillStorage(page) {
  return page.evaluate(() => {
    let n = 0, size = 1 << 20;
    while (size >= 16) {
      try { localStorage.setItem('fill:' + n, 'x'.repeat(size)); n++; } catch (e) { size = size >> 1; }
    }
    return n;
  });
}
async function freeStorage(page) {
  await page.evaluate(() => { Object.keys(localStorage).filter((k) => k.startsWith('fill:')).forEach((k) => localStorage.removeItem(k)); });
}

// Init script: navigator.storage answers with the given usage and quota in bytes and counts persist() calls
// in window.__persist; persisted() is false until persist() has been asked.
function storageEstimate({ usage, quota }) {
  let kept = false;
  window.__persist = 0;
  Object.defineProperty(navigator, 'storage', {
    configurable: true,
    value: {
      estimate: () => Promise.resolve({ usage, quota }),
      persisted: () => Promise.resolve(kept),
      persist: () => { window.__persist++; kept = true; return Promise.resolve(true); },
    },
  });
}

// The browser refusing every write as a full storage does, at once (filling the area for real takes
// seconds); `on` false gives the writes back.
async function refuseWrites(page, on) {
  await page.evaluate((on) => {
    if (!window.__setItem) window.__setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = on ? function () { throw new DOMException('full', 'QuotaExceededError'); } : window.__setItem;
  }, on);
}

module.exports = { fillStorage, freeStorage, storageEstimate, refuseWrites };
