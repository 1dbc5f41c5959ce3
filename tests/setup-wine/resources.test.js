'use strict';
// The executable's own make-up: 64-bit GUI image, manifest, icon group, and
// no version resource. Read with icoutils, no Wine needed.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const { SETUP_EXE } = require('./support/wineenv');

function wrestool(args, encoding) {
  const r = spawnSync('wrestool', [...args, SETUP_EXE], { encoding, maxBuffer: 64 << 20 });
  if (r.error) throw new Error(`wrestool could not run (is icoutils installed?): ${r.error.message}`);
  assert.equal(r.status, 0, `wrestool ${args.join(' ')}: ${r.stderr}`);
  return r.stdout;
}

function attrs(tag) {
  return Object.fromEntries([...tag.matchAll(/([\w:]+)\s*=\s*"([^"]*)"/g)].map((m) => [m[1], m[2]]));
}

test('Setup.exe is a 64-bit Windows GUI program', () => {
  assert.ok(fs.existsSync(SETUP_EXE), `Setup.exe not found at ${SETUP_EXE}`);
  const b = fs.readFileSync(SETUP_EXE);
  const pe = b.readUInt32LE(0x3c);
  assert.equal(b.toString('latin1', pe, pe + 4), 'PE\0\0');
  assert.equal(b.readUInt16LE(pe + 4), 0x8664, 'machine is x86-64');
  const opt = pe + 24;
  assert.equal(b.readUInt16LE(opt), 0x20b, 'PE32+ optional header');
  assert.equal(b.readUInt16LE(opt + 68), 2, 'subsystem is Windows GUI, so no console opens');
});

test('resources: manifest 1, icon group 1 and no version information', () => {
  const listing = wrestool(['-l'], 'utf8');
  const types = [...listing.matchAll(/--type=(\S+) --name=(\S+)/g)].map((m) => `${m[1]}/${m[2]}`);
  assert.ok(types.includes('24/1'), `manifest resource 1 in:\n${listing}`);
  assert.ok(types.includes('14/1'), `icon group 1 in:\n${listing}`);
  assert.ok(!types.some((t) => t.startsWith('16/')), `no version resource in:\n${listing}`);
});

test('manifest names Setup, runs as invoker, is DPI aware and asks for common controls 6', () => {
  const raw = wrestool(['-x', '--raw', '--type=24', '--name=1']);
  const xml = raw.toString('utf8');
  assert.ok(Buffer.from(xml, 'utf8').equals(raw), 'manifest is valid UTF-8');
  const decl = xml.match(/<\?xml[^>]*\?>/);
  if (decl && /encoding=/.test(decl[0])) assert.match(decl[0], /encoding="UTF-8"/i);

  const body = xml.replace(/<dependency\b[\s\S]*?<\/dependency>/g, '');
  const own = body.match(/<(?:\w+:)?assemblyIdentity\b[^>]*>/);
  assert.ok(own, 'own assemblyIdentity');
  assert.deepEqual(attrs(own[0]), { name: 'VaVarudidud.Setup', version: '1.0.0.0', processorArchitecture: 'amd64', type: 'win32' });
  assert.match(body, /<(?:\w+:)?description>\s*Va Varudidud Toolden Setup\s*<\/(?:\w+:)?description>/);

  const level = xml.match(/<(?:\w+:)?requestedExecutionLevel\b[^>]*>/);
  assert.ok(level, 'requestedExecutionLevel');
  const la = attrs(level[0]);
  assert.equal(la.level, 'asInvoker');
  assert.equal(la.uiAccess, 'false');

  assert.match(xml, /<(?:\w+:)?dpiAware\b[^>]*>\s*true\s*<\/(?:\w+:)?dpiAware>/i);

  const deps = [...xml.matchAll(/<dependency\b[\s\S]*?<\/dependency>/g)].map((m) => m[0]);
  const cc = deps
    .map((d) => d.match(/<(?:\w+:)?assemblyIdentity\b[^>]*>/))
    .filter(Boolean)
    .map((m) => attrs(m[0]))
    .find((a) => a.name === 'Microsoft.Windows.Common-Controls');
  assert.ok(cc, 'dependency on Microsoft.Windows.Common-Controls');
  assert.deepEqual(cc, {
    type: 'win32',
    name: 'Microsoft.Windows.Common-Controls',
    version: '6.0.0.0',
    processorArchitecture: '*',
    publicKeyToken: '6595b64144ccf1df',
    language: '*',
  });
});

test('icon group 1 holds seven 32-bit uncompressed bitmaps from 16 to 256 pixels', () => {
  const ico = wrestool(['-x', '--type=14', '--name=1']);
  assert.equal(ico.readUInt16LE(2), 1, 'icon file type');
  const count = ico.readUInt16LE(4);
  const images = [];
  for (let i = 0; i < count; i++) {
    const e = 6 + 16 * i;
    const size = ico[e] || 256;
    const bpp = ico.readUInt16LE(e + 6);
    const at = ico.readUInt32LE(e + 12);
    const png = ico.readUInt32BE(at) === 0x89504e47;
    const img = { size, bpp, png };
    if (!png) {
      img.headerSize = ico.readUInt32LE(at);
      img.width = ico.readInt32LE(at + 4);
      img.height = ico.readInt32LE(at + 8);
      img.bitCount = ico.readUInt16LE(at + 14);
      img.compression = ico.readUInt32LE(at + 16);
    }
    images.push(img);
  }
  images.sort((a, b) => a.size - b.size);
  assert.deepEqual(
    images,
    [16, 24, 32, 48, 64, 128, 256].map((s) => ({
      size: s,
      bpp: 32,
      png: false,
      headerSize: 40,
      width: s,
      height: 2 * s,
      bitCount: 32,
      compression: 0,
    })),
  );
});
