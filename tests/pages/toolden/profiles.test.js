// Profiles: slugs and namespaces, the life cycle from create to delete, reloads, backup file out and in.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const L = require('./lib');

let app;
before(async () => { app = await L.launch(); });
after(async () => { await app.close(); });

async function cards(page) { return page.locator('#savedProfiles .pcname').allTextContents(); }
async function addJob(page, client) {
  await page.click('#addJob');
  await page.fill('#jf-client', client);
  await page.click('#jf-save');
}
async function toScreen(page) {
  await page.evaluate(() => TL.switchProfile());
  await page.waitForSelector('#profileScreen:not([hidden])');
}

test('slugs: one namespace per distinct name, Unicode letters kept', async () => {
  const { page, ctx } = await app.open();
  const cases = [
    ['  Dana Cohen ', 'dana-cohen'], ['DANA cohen', 'dana-cohen'], ['Bob & Sons, Ltd.', 'bob-sons-ltd'],
    ['דנה כהן', 'דנה-כהן'], ['יוסי', 'יוסי'], ['Иван Петров', 'иван-петров'], ['Мария', 'мария'],
    ['أحمد', 'أحمد'], ['!!!', 'user'], ['42', '42'], ['José Ñúñez', 'josé-ñúñez']
  ];
  const got = await page.evaluate((names) => names.map((n) => TL.slug(n)), cases.map((c) => c[0]));
  assert.deepStrictEqual(got, cases.map((c) => c[1]));
  await ctx.close();
});

test('profile life cycle: create, reload, switch, pick, namespaces apart, delete', async () => {
  const { page, ctx } = await app.open({ seed: { 'tl:mode': 'pro' } });
  assert.strictEqual(await page.locator('#savedProfiles').count(), 0);
  await page.click('#psEnter');
  assert.strictEqual(await L.toastText(page), 'Please enter a name.');

  for (const [name, client] of [['יוסי', 'Client of Yossi'], ['דנה', 'Client of Dana'], ['Иван', 'Client of Ivan'], ['Мария', 'Client of Maria']]) {
    await L.createProfile(page, name, 'Plumbing / Tiling & Painting');
    await addJob(page, client);
    await page.reload(); await L.ready(page);
    assert.ok(await page.isVisible('#app'), 'signed in after reload');
    await page.click('[data-view="jobs"]');
    assert.deepStrictEqual(await page.locator('.job h3').allTextContents(), [client]);
    await toScreen(page);
  }
  const s = await L.stored(page);
  assert.deepStrictEqual(s.profiles.map((p) => p.name), ['דנה', 'יוסי', 'Иван', 'Мария'].sort((a, b) => a.localeCompare(b)));
  for (const k of ['u:יוסי:jobs', 'u:דנה:jobs', 'u:иван:jobs', 'u:мария:jobs']) assert.strictEqual(s[k].length, 1, k);
  assert.deepStrictEqual(s.profiles[0].lines.map((l) => l.label), ['Plumbing', 'Tiling', 'Painting']);
  assert.strictEqual(s.profile, undefined);

  // same name with other case and spaces is the same profile, opened as it was: its trade and lines stay
  await L.createProfile(page, '  иван ');
  assert.deepStrictEqual(await page.locator('.job h3').allTextContents(), ['Client of Ivan']);
  assert.match(await L.toastText(page), /^Welcome back, Иван /);
  const ivan = (await L.stored(page)).profiles.find((p) => p.name === 'Иван');
  assert.deepStrictEqual([ivan.niche, ivan.lines.length], ['Plumbing / Tiling & Painting', 3]);
  await toScreen(page);
  assert.strictEqual((await cards(page)).length, 4);

  await page.click('#savedProfiles .pcard:has-text("Мария")');
  await page.waitForSelector('#app:not([hidden])');
  assert.match(await L.toastText(page), /^Welcome back, Мария /);
  assert.deepStrictEqual(await page.locator('.job h3').allTextContents(), ['Client of Maria']);

  // delete: wrong word refused, YES in any case accepted
  await page.click('#btnSettings');
  await page.click('#setDelete');
  assert.match(await page.textContent('#m-delProfile'), /❌ Delete profile "Мария" and ALL its data\?.*1 job, 0 money entries, 0 portfolio pieces, 0 notes will be lost\./);
  await page.fill('#delProfileField', 'no');
  await page.click('#delProfileGo');
  assert.strictEqual(await L.toastText(page), 'Type YES to confirm.');
  await page.fill('#delProfileField', ' yes ');
  await page.click('#delProfileGo');
  await page.waitForSelector('#profileScreen:not([hidden])');
  assert.strictEqual(await L.toastText(page), 'Profile "Мария" deleted.');
  const after = await L.stored(page);
  assert.ok(!Object.keys(after).some((k) => k.startsWith('u:мария:')));
  assert.strictEqual(after['u:иван:jobs'].length, 1);
  assert.deepStrictEqual(await cards(page), after.profiles.map((p) => p.name));
  await ctx.close();
});

test('deleting the only profile leaves the screen without saved cards', async () => {
  const { page, ctx } = await app.open();
  await L.createProfile(page, 'Solo');
  await page.evaluate(() => setMode('pro', true));
  await page.click('#btnSettings');
  await page.click('#setDelete');
  await page.fill('#delProfileField', 'YES');
  await page.click('#delProfileGo');
  await page.waitForSelector('#profileScreen:not([hidden])');
  assert.strictEqual(await page.locator('#savedProfiles').count(), 0);
  await ctx.close();
});

test('rename moves every key; the old name then starts empty; a taken name is refused', async () => {
  const { page, ctx } = await app.open({ seed: { 'tl:mode': 'pro' } });
  await L.createProfile(page, 'Other');
  await toScreen(page);
  await L.createProfile(page, 'Old Name', 'Tiling');
  await addJob(page, 'Kept client');
  await page.evaluate(() => safeSet(pkey('vatrate'), 17));
  await page.click('#badge');
  await page.fill('#epName', 'Other');
  await page.click('#epSave');
  assert.strictEqual(await L.toastText(page), 'That name belongs to another profile — pick a different name.');
  await page.fill('#epName', 'New Name');
  await page.fill('#epLines', 'a, b, c, d, e, f, g');
  await page.click('#epSave');
  const s = await L.stored(page);
  assert.ok(!Object.keys(s).some((k) => k.startsWith('u:old-name:')), 'old keys gone');
  assert.strictEqual(s['u:new-name:jobs'][0].client, 'Kept client');
  assert.strictEqual(s['u:new-name:vatrate'], 17);
  assert.deepStrictEqual(s.profiles.map((p) => p.name), ['New Name', 'Other']);
  assert.strictEqual(s.profile.lines.length, 6, 'seventh line dropped');
  assert.strictEqual(await page.textContent('#badgeName'), 'New Name');
  await toScreen(page);
  await L.createProfile(page, 'Old Name');
  assert.strictEqual(await page.locator('.job').count(), 0);
  await ctx.close();
});

test('old global lists move into the first profile and never show up again', async () => {
  const jobs = [{ id: 'j1', client: 'Legacy', business: 'painting', status: 'Done', jobType: 'daily', createdAt: '2025-01-01T00:00:00Z' }];
  const { page, ctx } = await app.open({ seed: { 'tl:jobs': JSON.stringify(jobs), 'tl:finances': JSON.stringify([{ id: 'f1', type: 'income', amount: 5, business: 'painting' }]),
    'tl:profile': JSON.stringify({ name: 'First', niche: 'x', palette: 'navy', lines: [] }) } });
  const s = await L.stored(page);
  assert.strictEqual(s.jobs, undefined); assert.strictEqual(s.finances, undefined);
  assert.strictEqual(s['u:first:jobs'][0].client, 'Legacy');
  assert.deepStrictEqual(s.profile.lines, [{ key: 'painting', label: 'Painting' }], 'lines from data');
  await toScreen(page);
  await L.createProfile(page, 'Second');
  assert.strictEqual(await page.locator('.job').count(), 0);
  await ctx.close();
});

test('backup file: export, import, refusals', async () => {
  const { page, ctx } = await app.open();
  await L.createProfile(page, 'Back Up', 'Plumbing');
  await addJob(page, 'Exported client');
  await page.evaluate(() => safeSet(pkey('prices'), [{ id: 'pl1', name: 'Tap', price: 50 }]));
  const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#btnSettings').then(() => page.click('#setExport'))]);
  assert.strictEqual(dl.suggestedFilename(), 'toolden-back-up-2026-03-10.json');
  const text = fs.readFileSync(await dl.path(), 'utf8');
  assert.ok(text.startsWith('{\n  "app": "toolden",\n  "version": 1,'), 'pretty-printed with two spaces');
  const file = JSON.parse(text);
  assert.deepStrictEqual(Object.keys(file), ['app', 'version', 'exportedAt', 'profile', 'jobs', 'finances', 'portfolio', 'notes', 'crew', 'prices']);
  assert.strictEqual(file.jobs[0].client, 'Exported client');
  assert.deepStrictEqual(file.prices.map((p) => p.name), ['Tap']);
  assert.strictEqual(await L.toastText(page), 'Backup exported.');
  assert.ok((await L.stored(page))['u:back-up:lastexport'] > 0);
  await page.keyboard.press('Escape');

  const dir = fs.mkdtempSync('/tmp/tl-imp-');
  const files = {
    other: JSON.stringify({ app: 'coinwell', jobs: [] }),
    broken: '{ not json',
    // Only records enter a list: an array, a text or null in it is left out instead of becoming an "Unnamed" job.
    good: JSON.stringify({ app: 'toolden', jobs: [{ id: 'ji', client: 'Imported', createdAt: '2026-01-01T00:00:00Z' }, ['x'], 'text', null],
      finances: [{ id: 'f', type: 'income', amount: 1 }, [], { id: 'g', type: 'expense', amount: 2 }],
      prices: [{ name: 'Valve' }, { price: 3 }, ['Tap']], profile: { name: 'Someone Else' } })
  };
  const unchanged = async (k) => assert.strictEqual((await L.stored(page))['u:back-up:jobs'][0].client, 'Exported client', k + ' changes nothing');
  for (const k of ['other', 'broken']) {
    fs.writeFileSync(`${dir}/${k}.json`, files[k]);
    await page.click('#btnSettings');
    await page.setInputFiles('#importFile', `${dir}/${k}.json`);
    await page.waitForFunction((m) => document.getElementById('toastMsg').textContent === m, { other: 'Not a valid Toolden backup file.', broken: 'Could not read that file.' }[k]);
    await unchanged(k);
    await page.keyboard.press('Escape');
  }
  // A good file first says what it replaces, both sides, and needs a second tap; Cancel keeps everything.
  fs.writeFileSync(`${dir}/good.json`, files.good);
  for (const confirm of [false, true]) {
    await page.click('#btnSettings');
    await page.setInputFiles('#importFile', `${dir}/good.json`);
    await page.waitForSelector('#m-importCheck');
    assert.deepStrictEqual(await page.locator('#impCounts .row').allTextContents(), ['Now in this profile1 job, 0 entries', 'In the backup file1 job, 2 entries']);
    if (!confirm) { await page.click('#impCancel'); await unchanged('cancel'); continue; }
    await page.click('#impGo');
    assert.strictEqual(await page.textContent('#impGo'), 'Tap again to replace');
    await unchanged('one tap');
    await page.click('#impGo');
    await page.waitForFunction(() => document.getElementById('toastMsg').textContent === 'Backup imported — 1 job, 2 finance entries.');
  }
  const s = await L.stored(page);
  assert.deepStrictEqual(s['u:back-up:jobs'].map((j) => j.client), ['Imported']);
  assert.deepStrictEqual(s['u:back-up:prices'], [{ name: 'Valve' }]);
  assert.strictEqual(s.profile.name, 'Back Up', 'profile block not applied');
  assert.deepStrictEqual(await page.locator('.job h3').allTextContents(), ['Imported']);
  await ctx.close();
});

test('auto-backup: reset makes one 4 s later, restore brings lists back without a new one', async () => {
  const { page, ctx } = await app.open();
  await L.createProfile(page, 'Snap');
  await addJob(page, 'Snapped');
  await page.clock.fastForward(4100);
  await page.waitForFunction(() => (JSON.parse(localStorage.getItem('tl:u:snap:snapshots') || '[]')).length === 1);
  await page.click('#btnSettings');
  await page.click('#setReset');
  await page.fill('#resetAllField', 'YES');
  await page.click('#resetAllGo');
  assert.strictEqual(await L.toastText(page), 'All data deleted — fresh start.');
  assert.strictEqual(await page.locator('.job').count(), 0);
  await page.clock.fastForward(4100);
  await page.waitForFunction(() => (JSON.parse(localStorage.getItem('tl:u:snap:snapshots') || '[]')).length === 2);
  await page.click('#btnSettings');
  await page.click('#setRestore');
  const rows = page.locator('#m-restore .btn.wide');
  assert.match(await rows.nth(1).textContent(), /^↩️ .* \(1 job, 0 entries\)$/);
  await rows.nth(1).click();
  assert.deepStrictEqual(await page.locator('.job h3').allTextContents(), ['Snapped']);
  assert.match(await L.toastText(page), /^↩️ Restored backup from /);
  await page.clock.fastForward(5000);
  assert.strictEqual((await L.stored(page))['u:snap:snapshots'].length, 2, 'no new snapshot');
  await ctx.close();
});

test('an undo belongs to the profile it was made in: after a switch, a pick or a new profile it is dropped', async () => {
  const { page, ctx } = await app.open();
  const roads = [
    { name: 'switch and pick another', away: async () => { await toScreen(page); await page.click('#savedProfiles .pcard:has-text("Other")'); } },
    { name: 'switch and make a new profile', away: async () => { await toScreen(page); await L.createProfile(page, 'Brand New'); } }
  ];
  await L.createProfile(page, 'Other');
  await toScreen(page);
  await L.createProfile(page, 'Owner');
  for (const r of roads) {
    await addJob(page, 'Kept ' + r.name);
    await page.click('.job .btn.mini:text("Edit")');
    await page.click('#jf-delete'); await page.click('#jf-delete');
    assert.strictEqual(await L.toastText(page), 'Job ticket deleted.');
    await r.away();
    // The toast is gone with its undo; pressing where it was, or calling it, brings nothing back into this profile.
    assert.strictEqual(await page.isVisible('#toastUndo'), false, r.name);
    await page.evaluate(() => document.getElementById('toastUndo').click());
    const s = await L.stored(page);
    for (const k of Object.keys(s).filter((k) => /:jobs$/.test(k))) assert.ok(!s[k].some((j) => /^Kept/.test(j.client)), `${r.name}: ${k}`);
    await toScreen(page);
    await page.click('#savedProfiles .pcard:has-text("Owner")');
    await page.waitForSelector('#app:not([hidden])');
    await page.click('[data-view="jobs"]');
  }
  await ctx.close();
});
