// After one visit the game starts from the service worker's copy with the server gone, and a new
// build replaces that copy.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  assembleVariant, assertNotBlank, kPatience, launchBrowser, openPage, siteFolder, startGame, startServer, waitForConsole,
  waitForPicture,
} from './harness.mjs';

let browser;
let scratch;
before(async () => {
  browser = await launchBrowser();
  scratch = mkdtempSync(path.join(os.tmpdir(), 'microwave-web-test-'));
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

const buildOf = (folder) => JSON.parse(readFileSync(path.join(folder, 'site.json'), 'utf8')).build;
const servedBuild = (page) => page.evaluate(async () => (await (await fetch('site.json')).json()).build);
const cachesOf = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('microwave-')));

test('the game starts offline once it has been loaded', async () => {
  const server = await startServer();
  const page = await openPage(browser);
  try {
    await startGame(page, server.url);
    await waitForConsole(page, 'loader: offline copy ready');
  } finally {
    await server.stop();
  }
  await assert.rejects(fetch(server.url), 'the server is gone');
  await startGame(page, server.url);
  await waitForPicture(page, (picture) => assertNotBlank(picture, 'the offline frame'));
  assert.deepEqual(await cachesOf(page), [`microwave-${buildOf(siteFolder())}`]);
  await page.browserContext().close();
});

test('a new build replaces the cached one on the load after it was found', async () => {
  const variant = assembleVariant(siteFolder(), scratch);
  assert.notEqual(buildOf(variant), buildOf(siteFolder()));
  const old = await startServer();
  const first = await openPage(browser);
  try {
    await startGame(first, old.url);
    await waitForConsole(first, 'loader: offline copy ready');
  } finally {
    await old.stop();
  }
  const server = await startServer(variant, old.port);
  try {
    // The next load keeps its build while the new one installs beside it; the load after that takes it.
    await startGame(first, server.url);
    assert.equal(await servedBuild(first), buildOf(siteFolder()));
    await first.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
      { timeout: kPatience });
    const since = first.consoleLines.length;
    await first.goto(server.url);
    await waitForConsole(first, 'loader: a newer build takes over', { since });
    await waitForConsole(first, 'loader: game started', { since });
    assert.equal(await servedBuild(first), buildOf(variant));
    // Its worker drops the old cache as it takes over.
    await first.waitForFunction(async (only) => (await caches.keys()).join() === only,
      { timeout: kPatience }, `microwave-${buildOf(variant)}`);
    await first.browserContext().close();
  } finally {
    await server.stop();
  }
});
