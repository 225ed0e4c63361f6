// The page: it downloads the game with a progress bar, starts it, and says clearly when it cannot.

import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { after, before, test } from 'node:test';

import {
  assertNotBlank, click, launchBrowser, openPage, startGame, startServer, swipe, waitForMessage, waitForPicture,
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

test('the page fills the window with the game once its progress bar has filled, at any window size', async () => {
  const page = await openPage(browser);
  await startGame(page, server.url);
  const state = await page.evaluate(() => ({
    screenHidden: document.getElementById('screen').hidden,
    progress: document.querySelector('[role=progressbar]').getAttribute('aria-valuenow'),
  }));
  assert.deepEqual(state, { screenHidden: true, progress: '100' });
  await waitForPicture(page, (picture) => assertNotBlank(picture, 'the first frame'));
  const canvasBox = () => page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return [box.x, box.y, box.width, box.height];
  });
  assert.deepEqual(await canvasBox(), [0, 0, 390, 844]);
  await page.setViewport({ width: 1280, height: 720 });
  assert.deepEqual(await canvasBox(), [0, 0, 1280, 720]);
  await page.browserContext().close();
});

test('swipes, double taps and long presses on the canvas are the game\'s, not the browser\'s', async () => {
  const page = await openPage(browser);
  await startGame(page, server.url);
  // Seen after the page's own handlers: whether the browser still gets to act on each event.
  await page.evaluate(() => {
    window.browserActs = [];
    for (const type of ['touchmove', 'contextmenu', 'dblclick']) {
      document.addEventListener(type, (event) => window.browserActs.push(`${type} ${!event.defaultPrevented}`));
    }
  });
  await swipe(page, [0.5, 0.8], [0.5, 0.2]);
  await swipe(page, [0.5, 0.1], [0.5, 0.9]);
  await click(page, [0.5, 0.5], { count: 2 });
  await click(page, [0.5, 0.5], { button: 'right' });
  const after = await page.evaluate(() => ({
    acts: [...new Set(window.browserActs)].sort(),
    scrollY: window.scrollY,
    zoom: window.visualViewport.scale,
    selected: String(window.getSelection()),
  }));
  assert.deepEqual(after, {
    acts: ['contextmenu false', 'dblclick false', 'touchmove false'],
    scrollY: 0,
    zoom: 1,
    selected: '',
  });
  await page.browserContext().close();
});

test('a browser without Web Locks just starts the game', async () => {
  const page = await openPage(browser);
  await page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
  await startGame(page, server.url);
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
