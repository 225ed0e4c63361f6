// Assembling the site: every file listed with its size and hash, the service worker stamped with the
// build, gzip'd copies that unpack to the files, and the same bytes from the same inputs.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';

const kAssemble = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../app/web/assemble-site.mjs');

let scratch;
let game;
let icons;
before(() => {
  scratch = mkdtempSync(path.join(os.tmpdir(), 'microwave-site-test-'));
  game = path.join(scratch, 'game');
  icons = path.join(scratch, 'icons');
  mkdirSync(game);
  mkdirSync(icons);
  writeFileSync(path.join(game, 'microwave-desktop.js'), 'var Module = Module || {};\n'.repeat(50));
  writeFileSync(path.join(game, 'microwave-desktop.wasm'), Buffer.alloc(4096, 7));
  writeFileSync(path.join(game, 'microwave-desktop.data'), Buffer.alloc(2048, 3));
  writeFileSync(path.join(icons, 'microwave-48.png'), 'small icon');
  writeFileSync(path.join(icons, 'microwave-maskable-512.png'), 'maskable icon');
  writeFileSync(path.join(icons, 'notes.txt'), 'not an icon');
});
after(() => rmSync(scratch, { recursive: true, force: true }));

function assemble(name, gameFolder = game) {
  const site = path.join(scratch, name);
  const result = spawnSync(process.execPath, [kAssemble, site, gameFolder, icons], { encoding: 'utf8' });
  return { site, ...result };
}

// Every file of a folder, by its path inside it, with its bytes.
function tree(folder, prefix = '') {
  const files = {};
  for (const entry of readdirSync(path.join(folder, prefix), { withFileTypes: true })) {
    const name = path.posix.join(prefix, entry.name);
    if (entry.isDirectory()) Object.assign(files, tree(folder, name));
    else files[name] = readFileSync(path.join(folder, name));
  }
  return files;
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

test('site.json lists every file with its size and hash, and each compressible one has a gzip\'d copy', () => {
  const { site, status, stderr } = assemble('one');
  assert.equal(status, 0, stderr);
  const files = tree(site);
  const listing = JSON.parse(files['site.json']);
  assert.deepEqual(Object.keys(listing.files).sort(), [
    'icons/microwave-48.png', 'icons/microwave-maskable-512.png', 'index.html', 'loader.js', 'manifest.webmanifest',
    'microwave-desktop.data', 'microwave-desktop.js', 'microwave-desktop.wasm', 'service-worker.js', 'style.css',
  ]);
  for (const [name, entry] of Object.entries(listing.files)) {
    assert.deepEqual(entry, { size: files[name].length, hash: sha256(files[name]) }, name);
    const packed = files[`${name}.gz`];
    assert.equal(packed !== undefined, !name.endsWith('.png'), `${name}.gz`);
    if (packed) assert.ok(gunzipSync(packed).equals(files[name]), `${name}.gz unpacks to ${name}`);
  }
  assert.match(listing.build, /^[0-9a-f]{16}$/);
  assert.ok(files['service-worker.js'].toString().includes(`const kBuild = '${listing.build}';`));
});

test('the same inputs give the same bytes; a changed game gives a new build and no stale file', () => {
  const first = assemble('first');
  const again = assemble('again');
  assert.deepEqual(tree(again.site), tree(first.site));

  const changed = path.join(scratch, 'changed-game');
  mkdirSync(changed);
  for (const name of readdirSync(game)) writeFileSync(path.join(changed, name), readFileSync(path.join(game, name)));
  writeFileSync(path.join(changed, 'microwave-desktop.wasm'), Buffer.alloc(4096, 8));
  writeFileSync(path.join(first.site, 'stale.js'), 'left from an older build');
  const rebuilt = assemble('first', changed);
  assert.equal(rebuilt.status, 0, rebuilt.stderr);
  const build = (site) => JSON.parse(readFileSync(path.join(site, 'site.json'))).build;
  assert.notEqual(build(rebuilt.site), build(again.site));
  assert.equal(tree(rebuilt.site)['stale.js'], undefined);
});

test('a missing game file stops the assembly with its name', () => {
  const partial = path.join(scratch, 'partial-game');
  mkdirSync(partial);
  writeFileSync(path.join(partial, 'microwave-desktop.js'), '');
  const { status, stderr } = assemble('partial', partial);
  assert.equal(status, 1);
  assert.match(stderr, /cannot read .*microwave-desktop\.wasm/);
});
