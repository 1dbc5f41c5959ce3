// Fixed wall clock for page tests; the time zone is fixed at launch (browser.js).
// setFixedTime keeps timers running, so reloads and animation frames still happen.
const TIME_ZONE = 'Asia/Jerusalem';

async function fixTime(target, when) {
  await target.clock.setFixedTime(new Date(when));
}

// Fake timers as well, advanced only by runFor/fastForward.
async function installClock(target, when) {
  await target.clock.install({ time: new Date(when) });
}

// Fake timers stopped at `when`: nothing a page schedules (a reload 900 ms later, a poll)
// happens until the test moves the clock on with runFor. Holds across reloads.
async function pauseClock(target, when) {
  const t = new Date(when).getTime();
  await target.clock.install({ time: new Date(t - 60000) });
  await target.clock.pauseAt(new Date(t));
}

module.exports = { fixTime, installClock, pauseClock, TIME_ZONE };
