'use strict';
// Finds Setup's dialogs on the test X server, reads them through probe.exe
// and answers them with real key presses.

const { run, waitFor, CAPTION } = require('./wineenv');

const NAME_RE = `^${CAPTION}$`;

async function xdo(world, args, timeout = 15000) {
  return run('xdotool', args, { env: world.env, timeout });
}

async function visibleWindows(world) {
  const r = await xdo(world, ['search', '--onlyvisible', '--name', NAME_RE]);
  return r.stdout.split('\n').filter(Boolean);
}

// Wine shows a task dialog as static texts (instruction, content, footer),
// icon statics (main and footer icon) and buttons whose text is the whole
// label, note included.
const SS_TYPEMASK = 0x1f;
const SS_ICON = 0x3;

function parse(d) {
  const texts = d.children
    .filter((c) => c.class.toLowerCase() === 'static' && c.visible && (c.style & SS_TYPEMASK) !== SS_ICON)
    .map((c) => c.text);
  const buttons = d.children
    .filter((c) => c.class.toLowerCase() === 'button' && c.visible)
    .map((c) => ({ id: c.id, text: c.text }));
  return {
    hwnd: d.hwnd,
    title: texts[0] ?? '',
    text: texts[1] ?? '',
    footer: texts[2] ?? '',
    extra: texts.slice(3),
    hasIcon: d.children.some((c) => c.class.toLowerCase() === 'static' && (c.style & SS_TYPEMASK) === SS_ICON),
    buttons,
  };
}

function describe(d) {
  return d ? JSON.stringify({ title: d.title, text: d.text, buttons: d.buttons.map((b) => b.id) }) : 'none';
}

// Waits until exactly one Setup dialog is up (with the given title, if any).
async function waitDialog(world, { title, timeout = 60000 } = {}) {
  let seen;
  try {
    return await waitFor(
      async () => {
        const xids = await visibleWindows(world);
        if (xids.length === 0) return null;
        const all = (await world.dialogs()).map(parse);
        if (all.length > 1) throw new Error(`more than one Setup dialog is open: ${all.map(describe).join(', ')}`);
        if (all.length === 0 || xids.length !== 1) return null;
        seen = all[0];
        if (title !== undefined && seen.title !== title) return null;
        const pid = Number((await xdo(world, ['getwindowpid', xids[0]])).stdout.trim()) || null;
        return { ...seen, xid: xids[0], pid };
      },
      { timeout, interval: 200, what: `Setup dialog${title ? ` "${title}"` : ''}` },
    );
  } catch (e) {
    if (seen) e.message += `; last dialog seen: ${describe(seen)}`;
    throw e;
  }
}

// Focuses the dialog, types the keys, and waits for the window to go away.
async function press(world, dialog, keys) {
  // Keep the pointer off the dialogs, which Wine may place at the origin.
  await xdo(world, ['mousemove', '1279', '1023']);
  const f = await xdo(world, ['windowfocus', '--sync', dialog.xid]);
  if (f.code !== 0) throw new Error(`could not focus dialog "${dialog.title}": ${f.stderr}`);
  const k = await xdo(world, ['key', '--clearmodifiers', '--delay', '60', ...keys.split(' ')]);
  if (k.code !== 0) throw new Error(`xdotool key ${keys} failed: ${k.stderr}`);
  await waitFor(async () => !(await visibleWindows(world)).includes(dialog.xid), {
    timeout: 15000,
    what: `dialog "${dialog.title}" to close after keys "${keys}"`,
  });
}

async function answer(world, title, keys, opts = {}) {
  const d = await waitDialog(world, { title, ...opts });
  await press(world, d, keys);
  return d;
}

// No Setup dialog may be left open, e.g. after a flow that should have ended.
async function assertNoDialog(world) {
  const xids = await visibleWindows(world);
  if (xids.length) throw new Error(`unexpected Setup dialog still open: ${describe((await world.dialogs()).map(parse)[0])}`);
}

// After a failed case: ends every process that still shows a dialog on this
// world's display, and everything the world started, so later cases start clean.
async function reap(world) {
  for (const xid of await visibleWindows(world)) {
    const pid = Number((await xdo(world, ['getwindowpid', xid])).stdout.trim());
    if (pid > 1) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        /* already gone */
      }
    }
  }
  world.killStarted();
}

// Key sequences for the buttons of each dialog, first button focused.
const KEYS = {
  first: 'Return',
  second: 'Down Return',
  third: 'Down Down Return',
  escape: 'Escape',
  ok: 'Return',
};

module.exports = { waitDialog, press, answer, assertNoDialog, visibleWindows, reap, KEYS };
