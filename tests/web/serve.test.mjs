// The site's server: the right types and headers, gzip'd copies for those who take them, nothing
// from outside its folder, and a clean stop.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';

import { startServer } from './harness.mjs';

const kServe = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../app/web/serve.mjs');

let folder;
let server;
before(async () => {
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'microwave-serve-test-'));
  folder = path.join(scratch, 'site');
  mkdirSync(path.join(folder, 'icons'), { recursive: true });
  writeFileSync(path.join(folder, 'index.html'), '<!DOCTYPE html><title>page</title>');
  writeFileSync(path.join(folder, 'index.html.gz'), gzipSync('<!DOCTYPE html><title>page</title>'));
  writeFileSync(path.join(folder, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  writeFileSync(path.join(folder, 'game.wasm.gz'), gzipSync(Buffer.from([0, 0x61, 0x73, 0x6d])));
  writeFileSync(path.join(folder, 'manifest.webmanifest'), '{}');
  writeFileSync(path.join(folder, 'icons', 'icon.png'), 'png');
  // Beside the site, where no request may reach.
  writeFileSync(path.join(scratch, 'secret.txt'), 'secret');
  server = await startServer(folder);
});
after(async () => {
  await server?.stop();
  rmSync(path.dirname(folder), { recursive: true, force: true });
});

// A raw GET, its path sent as written (fetch would tidy away the dots).
function get(urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const url = new URL(server.url);
    const sent = request({ host: url.hostname, port: url.port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    sent.on('error', reject);
    sent.end();
  });
}

test('each file goes out with its type and the headers the game needs', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8'],
    ['/index.html', 'text/html; charset=utf-8'],
    ['/game.wasm', 'application/wasm'],
    ['/manifest.webmanifest', 'application/manifest+json; charset=utf-8'],
    ['/icons/icon.png', 'image/png'],
  ];
  for (const [urlPath, type] of cases) {
    const response = await get(urlPath);
    assert.equal(response.status, 200, urlPath);
    assert.equal(response.headers['content-type'], type, urlPath);
    assert.equal(response.headers['cache-control'], 'no-cache', urlPath);
    assert.equal(response.headers['cross-origin-opener-policy'], 'same-origin', urlPath);
    assert.equal(response.headers['cross-origin-embedder-policy'], 'require-corp', urlPath);
  }
});

test('the gzip\'d copy goes to a request that takes gzip, the plain file to one that does not', async () => {
  const packed = await get('/game.wasm', { 'Accept-Encoding': 'br, gzip;q=0.8' });
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.deepEqual([...packed.body], [...gzipSync(Buffer.from([0, 0x61, 0x73, 0x6d]))]);
  const plain = await get('/game.wasm');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.deepEqual([...plain.body], [0, 0x61, 0x73, 0x6d]);
  const noCopy = await get('/manifest.webmanifest', { 'Accept-Encoding': 'gzip' });
  assert.equal(noCopy.headers['content-encoding'], undefined);
  assert.equal(noCopy.body.toString(), '{}');
});

test('a request that names the copy it has gets a 304 for that form of the file alone', async () => {
  const packed = await get('/game.wasm', { 'Accept-Encoding': 'gzip' });
  const plain = await get('/game.wasm');
  assert.ok(packed.headers.etag && plain.headers.etag);
  assert.notEqual(packed.headers.etag, plain.headers.etag);
  const again = await get('/game.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': packed.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const other = await get('/game.wasm', { 'If-None-Match': packed.headers.etag });
  assert.equal(other.status, 200);
  assert.deepEqual([...other.body], [0, 0x61, 0x73, 0x6d]);
});

test('nothing outside the folder, no listing of a folder, nothing that is not there', async () => {
  const cases = [
    ['/../secret.txt', 403],
    ['/icons/../../secret.txt', 403],
    ['/%2e%2e/secret.txt', 403],
    ['/icons/..%2f..%2fsecret.txt', 403],
    ['/..%5csecret.txt', 403],
    ['/%00index.html', 403],
    ['/icons', 404],
    ['/icons/', 404],
    ['/missing.js', 404],
  ];
  for (const [urlPath, status] of cases) {
    const response = await get(urlPath);
    assert.equal(response.status, status, urlPath);
    assert.ok(!response.body.toString().includes('secret'), urlPath);
  }
});

test('the server stops cleanly on SIGINT and SIGTERM, and refuses a bad command line', async () => {
  for (const signal of ['SIGINT', 'SIGTERM']) {
    const child = spawn(process.execPath, [kServe, folder, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    await new Promise((resolve) => child.stdout.once('data', resolve));
    const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
    child.kill(signal);
    assert.equal(await exited, 0, signal);
  }
  for (const args of [[], [folder, '--port', 'many'], [folder, '--port', '70000'], [path.join(folder, 'nowhere')]]) {
    const child = spawn(process.execPath, [kServe, ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    const code = await new Promise((resolve) => child.on('exit', resolve));
    assert.equal(code, 2, args.join(' '));
    assert.match(errors, /^serve: /, args.join(' '));
  }
});
