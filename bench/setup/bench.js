#!/usr/bin/env node
'use strict';
// Setup.exe's own weight (size minus payload) and its install time under Wine
// against a plain copy of the same bytes. Usage:
//   node bench/setup/bench.js [runs]        (default 5; SETUP_EXE as in tests)

const fs = require('node:fs');
const path = require('node:path');
const { WineWorld, SETUP_EXE, PAYLOAD_DIR, sleep } = require('../../tests/setup-wine/support/wineenv');
const { waitDialog, press, visibleWindows, KEYS } = require('../../tests/setup-wine/support/dialogs');
const S = require('../../tests/setup-wine/support/setup');

const RUNS = Number(process.argv[2] || process.env.BENCH_RUNS || 5);
const GOAL_KB = 200;

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

// From the choice key press until the done dialog is up, polled tightly.
async function timeInstall(w) {
  const h = w.start(SETUP_EXE, [], { env: S.psEnv(w).env });
  const choice = await waitDialog(w);
  const t0 = process.hrtime.bigint();
  await press(w, choice, KEYS.first);
  for (;;) {
    if ((await visibleWindows(w)).length) break;
    await sleep(20);
  }
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  const done = await waitDialog(w, { title: 'All set!' });
  await press(w, done, KEYS.second);
  await S.finish(h, 'Setup');
  return ms;
}

async function timeCopy(w, destWin) {
  const bat = path.join(w.root, 'plain-copy.bat');
  fs.writeFileSync(
    bat,
    [
      '@echo off',
      `mkdir "${destWin}"`,
      `xcopy /y /q "${w.win(PAYLOAD_DIR)}\\*" "${destWin}\\" >nul`,
      `copy /y "${w.win(SETUP_EXE)}" "${destWin}\\Uninstall.exe" >nul`,
      '',
    ].join('\r\n'),
  );
  const t0 = process.hrtime.bigint();
  const r = await w.wine(['cmd', '/c', w.win(bat)]);
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  const copied = fs.readdirSync(w.unix(destWin)).length;
  if (r.code !== 0 || copied !== S.PAYLOAD_FILES.length + 1) throw new Error(`plain copy failed (${copied} files): ${r.stdout}${r.stderr}`);
  return ms;
}

async function main() {
  const setupSize = fs.statSync(SETUP_EXE).size;
  const payloadSize = S.PAYLOAD_FILES.reduce((n, f) => n + fs.statSync(path.join(PAYLOAD_DIR, f)).size, 0);
  const ownKB = (setupSize - payloadSize) / 1024;
  console.log(`Setup.exe ${setupSize} B, payload ${payloadSize} B, own code and resources ${ownKB.toFixed(1)} KB (goal <= ${GOAL_KB} KB: ${ownKB <= GOAL_KB ? 'met' : 'MISSED'})`);

  const w = await WineWorld.create();
  try {
    w.installRecorder(S.CHROME);
    const dirWin = `${w.profileWin}\\Documents\\MyApps`;
    const copyWin = `${w.profileWin}\\Documents\\PlainCopy`;
    await timeInstall(w); // warm-up: file cache and first-run costs
    const inst = [];
    const copy = [];
    for (let i = 0; i < RUNS; i++) {
      fs.rmSync(w.unix(dirWin), { recursive: true, force: true });
      await w.deleteUninstallEntry();
      inst.push(await timeInstall(w));
      fs.rmSync(w.unix(copyWin), { recursive: true, force: true });
      copy.push(await timeCopy(w, copyWin));
    }
    const mi = median(inst);
    const mc = median(copy);
    console.log(`install (choice to done dialog), median of ${RUNS}: ${mi.toFixed(0)} ms  [${inst.map((x) => x.toFixed(0)).join(', ')}]`);
    console.log(`plain copy under wine cmd, median of ${RUNS}: ${mc.toFixed(0)} ms  [${copy.map((x) => x.toFixed(0)).join(', ')}]`);
    console.log(`ratio install / plain copy: ${(mi / mc).toFixed(2)}`);
  } finally {
    await w.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
