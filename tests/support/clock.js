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

module.exports = { fixTime, installClock, TIME_ZONE };
