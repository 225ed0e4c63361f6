// The player's saves live in the browser's storage: whatever the game has written survives a reload,
// and a second tab never plays against the same saves at the same time.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  assertMostlyColour, launchBrowser, openPage, screenshot, startGame, startServer, waitForConsole, waitForMessage,
} from './harness.mjs';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// The loading screen's colour (the game's own dark purple), and where it shows beside its words.
const kScreen = [0x29, 0x21, 0x33];
const kAbove = { left: 0, top: 0, right: 1, bottom: 0.3 };
const kBelow = { left: 0, top: 0.7, right: 1, bottom: 1 };

// A file in the game's save folder, written as the game writes one.
const writeSave = (page, text, persist) => page.evaluate((contents, andPersist) => {
  Module.FS.writeFile('/saves/browser-test.txt', contents);
  if (!andPersist) return null;
  return new Promise((resolve) => Module.persistSaves(resolve));
}, text, persist);

const readSave = (page) => page.evaluate(() => {
  try {
    return Module.FS.readFile('/saves/browser-test.txt', { encoding: 'utf8' });
  } catch (error) {
    return null;
  }
});

test('a save the game has persisted is there after a reload, before the game starts', async () => {
  const page = await openPage(browser);
  await startGame(page, server.url);
  assert.equal(await readSave(page), null, 'a new profile starts with no save');
  assert.equal(await writeSave(page, 'progress 1', true), null, 'persistSaves reports no error');
  // Seen from the game: the save is there when its main starts.
  await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        if (value === module) return;
        module = value;
        const started = value.onRuntimeInitialized;
        value.onRuntimeInitialized = () => {
          let found = null;
          try {
            found = value.FS.readFile('/saves/browser-test.txt', { encoding: 'utf8' });
          } catch (error) { /* none */ }
          console.log(`test: at main the save reads ${found}`);
          started();
        };
      },
    });
  });
  await startGame(page, server.url);
  assert.ok(page.consoleLines.includes('test: at main the save reads progress 1'), page.consoleLines.join('\n'));
  assert.equal(await readSave(page), 'progress 1');
  await page.browserContext().close();
});

test('a second tab waits, and "Play here" moves the game with its latest saves', async () => {
  const first = await openPage(browser);
  await startGame(first, server.url);
  await writeSave(first, 'written before the move', false);

  const second = await openPage(browser, { besideOf: first });
  await second.goto(server.url);
  await waitForMessage(second, 'The game is open in another tab.');
  assert.equal(await second.evaluate(() => typeof window.Module), 'undefined', 'the second tab has not started the game');
  assert.equal(await second.evaluate(() => document.getElementById('play-here').hidden), false);

  const since = second.consoleLines.length;
  await second.click('#play-here');
  await waitForMessage(first, 'The game moved to another tab.');
  assert.equal(await first.evaluate(() => document.getElementById('reload').hidden), false);
  // The page's own screen covers the stopped game, above and below its words.
  const moved = await screenshot(first);
  for (const [name, region] of [['top', kAbove], ['bottom', kBelow]]) assertMostlyColour(moved, `the moved tab's ${name}`, region, kScreen);
  await waitForConsole(second, 'loader: game started', { since });
  // The first tab wrote what it had before it let go, and the second read it in before it started.
  assert.equal(await readSave(second), 'written before the move');

  await first.browserContext().close();
});
