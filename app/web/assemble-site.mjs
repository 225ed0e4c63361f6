// Assembles the web version's site folder: the page, the game's script, wasm and content, the icons,
// the service worker stamped with the build's content hash, site.json listing every file's size and
// hash, and a gzip'd copy of each file that compresses. The same inputs always give the same bytes.
// Usage: node assemble-site.mjs <site-folder> <game-folder> <icons-folder>

import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const kPageFiles = ['index.html', 'style.css', 'loader.js', 'manifest.webmanifest'];
const kGameFiles = ['microwave-desktop.js', 'microwave-desktop.wasm', 'microwave-desktop.data'];
const kCompressible = new Set(['.html', '.css', '.js', '.json', '.webmanifest', '.wasm', '.data']);

const [site, gameFolder, iconsFolder] = process.argv.slice(2);
if (!site || !gameFolder || !iconsFolder) {
  console.error('usage: node assemble-site.mjs <site-folder> <game-folder> <icons-folder>');
  process.exit(2);
}
const pageFolder = path.dirname(fileURLToPath(import.meta.url));

function read(file) {
  try {
    return readFileSync(file);
  } catch (error) {
    console.error(`assemble-site: cannot read ${file}: ${error.message}`);
    process.exit(1);
  }
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Site path to contents, in a fixed order.
const files = new Map();
for (const name of kPageFiles) files.set(name, read(path.join(pageFolder, name)));
for (const name of kGameFiles) files.set(name, read(path.join(gameFolder, name)));
const icons = readdirSync(iconsFolder).filter((name) => /^microwave-.*\.png$/.test(name)).sort();
if (icons.length === 0) {
  console.error(`assemble-site: no microwave-*.png icons in ${iconsFolder}`);
  process.exit(1);
}
for (const name of icons) files.set(`icons/${name}`, read(path.join(iconsFolder, name)));

const worker = read(path.join(pageFolder, 'service-worker.js')).toString();
const build = sha256([...files].map(([name, bytes]) => `${name} ${sha256(bytes)}\n`).join('') + worker).slice(0, 16);
if (!worker.includes("'@BUILD@'")) {
  console.error('assemble-site: service-worker.js has no @BUILD@ to stamp');
  process.exit(1);
}
files.set('service-worker.js', Buffer.from(worker.replace("'@BUILD@'", `'${build}'`)));

const listing = { build, files: {} };
for (const [name, bytes] of files) listing.files[name] = { size: bytes.length, hash: sha256(bytes) };
files.set('site.json', Buffer.from(JSON.stringify(listing, null, 2) + '\n'));

// Written afresh, so no file of an older build is left to be served.
rmSync(site, { recursive: true, force: true });
let raw = 0;
let sent = 0;
let gameSent = 0;
for (const [name, bytes] of files) {
  const file = path.join(site, name);
  mkdirSync(path.dirname(file), { recursive: true });
  writeFileSync(file, bytes);
  let size = bytes.length;
  if (kCompressible.has(path.extname(name))) {
    const packed = gzipSync(bytes, { level: 9 });
    writeFileSync(file + '.gz', packed);
    size = packed.length;
  }
  raw += bytes.length;
  sent += size;
  if (kGameFiles.includes(name)) gameSent += size;
}
const megabytes = (bytes) => (bytes / 1e6).toFixed(2);
console.log(`assemble-site: build ${build}, ${files.size} files, ${megabytes(raw)} MB, ${megabytes(sent)} MB compressed ` +
            `(the game's script, wasm and content ${megabytes(gameSent)} MB)`);
