// The page: it downloads the game with a progress bar, starts it, and says clearly when it cannot.

import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { after, before, test } from 'node:test';

import { assertNotBlank, launchBrowser, openPage, startGame, startServer, waitForMessage, waitForPicture } from './harness.mjs';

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

test('the page fills the window with the game once its progress bar has filled', async () => {
  const page = await openPage(browser);
  await startGame(page, server.url);
  const state = await page.evaluate(() => ({
    screenHidden: document.getElementById('screen').hidden,
    progress: document.querySelector('[role=progressbar]').getAttribute('aria-valuenow'),
    canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
    touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
    overscroll: getComputedStyle(document.body).overscrollBehaviorY,
  }));
  assert.equal(state.screenHidden, true);
  assert.equal(state.progress, '100');
  assert.deepEqual([state.canvas.x, state.canvas.y, state.canvas.width, state.canvas.height], [0, 0, 390, 844]);
  assert.equal(state.touchAction, 'none');
  assert.equal(state.overscroll, 'none');
  await waitForPicture(page, (picture) => assertNotBlank(picture, 'the first frame'));
  await page.browserContext().close();
});

test('a swipe over the canvas moves nothing of the page', async () => {
  const page = await openPage(browser);
  await startGame(page, server.url);
  const cancelled = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const touch = new Touch({ identifier: 1, target: canvas, clientX: 100, clientY: 400 });
    const move = new TouchEvent('touchmove', { touches: [touch], changedTouches: [touch], bubbles: true, cancelable: true });
    canvas.dispatchEvent(move);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    canvas.dispatchEvent(menu);
    return { move: move.defaultPrevented, menu: menu.defaultPrevented, scrollY: window.scrollY };
  });
  assert.deepEqual(cancelled, { move: true, menu: true, scrollY: 0 });
  await page.browserContext().close();
});

// Each way the game can fail to start, and what the player reads then.
const failures = [
  {
    name: 'a browser without WebGL 2',
    prepare: (page) => page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    }),
    message: 'This game needs a browser with WebGL 2.',
  },
  {
    name: 'a wasm the server does not have',
    prepare: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('.wasm')) request.respond({ status: 404, body: 'not found' });
        else request.continue();
      });
    },
    message: 'The game could not be downloaded: microwave-desktop.wasm: the server answered 404. Check the connection and reload.',
  },
  {
    name: 'content damaged on its way',
    prepare: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        if (!request.url().endsWith('.data')) {
          request.continue();
          return;
        }
        const response = await fetch(request.url());
        const bytes = Buffer.from(await response.arrayBuffer());
        bytes[0] ^= 0xff;
        request.respond({ status: 200, contentType: 'application/octet-stream', body: bytes });
      });
    },
    message: 'The game could not be downloaded: microwave-desktop.data arrived damaged. Check the connection and reload.',
  },
  {
    name: 'a wasm that does not start',
    prepare: async (page) => {
      const broken = Buffer.from('not a wasm module');
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        if (request.url().endsWith('.wasm')) {
          request.respond({ status: 200, contentType: 'application/wasm', body: broken });
        } else if (request.url().endsWith('/site.json')) {
          const site = await (await fetch(request.url())).json();
          site.files['microwave-desktop.wasm'] = { size: broken.length, hash: createHash('sha256').update(broken).digest('hex') };
          request.respond({ status: 200, contentType: 'application/json', body: JSON.stringify(site) });
        } else {
          request.continue();
        }
      });
    },
    message: /^The game stopped with an error: .+\. Reload to try again\.$/,
  },
];

for (const failure of failures) {
  test(`${failure.name} gets a clear message and a reload link`, async () => {
    const page = await openPage(browser);
    // Answers from the offline copy would pass by the faults put in here.
    await page.setBypassServiceWorker(true);
    await failure.prepare(page);
    await page.goto(server.url);
    await waitForMessage(page, failure.message);
    assert.equal(await page.evaluate(() => document.getElementById('reload').hidden), false);
    assert.ok(!page.consoleLines.includes('loader: game started'), 'the game has not started');
    await page.browserContext().close();
  });
}
