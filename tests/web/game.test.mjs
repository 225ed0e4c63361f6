// A new player's first visit, played in the page with a finger: the consent form, the intro, the
// disclaimer and the pre-level, a throw into the oven, an oven run whose coins are counted, and all
// of it still there after a reload. The game answers where things are through its probe.

import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  assertNotBlank, kPatience, launchBrowser, meanColour, openPage, screenshot, siteFolder, startGame, startServer, swipe,
} from './harness.mjs';

let server;
let browser;
let page;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await openPage(browser);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const kConsent = 'AdOverlay/ConsentForm/Dialog/Personalised';
// The button that moves a new player on from each scene before the oven.
const kOnwards = {
  MainMenu: 'UI/Menu/Play',
  'CutsceneIntro-en-us': 'UI/Skip',
  Disclaimer: 'UI/Agree',
  PreLevel: 'UI/PlayButton',
};
// The router between scenes, which moves on by itself.
const kRouter = 'NextSceneManager';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// What the game says it shows, with the widget at path if one is given; null before it runs.
function probe(widget = '') {
  return page.evaluate((path) => {
    if (!window.Module || !Module.ccall || !Module.calledRun) return null;
    return JSON.parse(Module.ccall('microwave_probe', 'string', ['string'], [path]));
  }, widget).catch(() => null);
}

/// Polls the probe until check(answer) gives something, and returns that.
async function until(what, check, widget = '') {
  const deadline = Date.now() + kPatience;
  let last = null;
  while (Date.now() < deadline) {
    last = await probe(widget);
    const found = last && check(last);
    if (found) return found;
    await sleep(100);
  }
  // The page as it was, beside the site, to look at.
  const file = path.join(path.dirname(siteFolder()), `browser-failure-${what.replace(/[^a-z]+/gi, '-')}.png`);
  await screenshot(page, file).catch(() => null);
  throw new Error(`${what} did not happen within ${kPatience} ms; the game last said ${JSON.stringify(last)}; ` +
    `the page is in ${file}`);
}

/// A point of the game's portrait frame (fractions, y up, as the game counts) as a viewport fraction.
function inFrame(frame, x, y) {
  const { width, height } = page.viewport();
  return [(frame.left + x * frame.width) / width, (frame.top + (1 - y) * frame.height) / height];
}

/// A finger's tap at a point of the page in CSS pixels.
function tapAt({ x, y }) {
  const { width, height } = page.viewport();
  const point = [x / width, y / height];
  return swipe(page, point, point, { steps: 1 });
}

/// A region of the viewport around a point in CSS pixels, as fractions.
function around({ x, y }, size = 12) {
  const { width, height } = page.viewport();
  return { left: (x - size) / width, top: (y - size) / height, right: (x + size) / width, bottom: (y + size) / height };
}

test('a new player answers the consent form, skips the intro, agrees and reaches the oven by touch', async () => {
  await startGame(page, `${server.url}?ads=region=required`);
  // Consent comes first, over the menu.
  const consent = await until('the consent form', (answer) => answer.widget?.found && answer.widget, kConsent);
  const form = await screenshot(page);
  assertNotBlank(form, 'the consent form over the menu', { left: 0.1, top: 0.3, right: 0.9, bottom: 0.7 });
  await tapAt(consent);
  await until('the consent form closing', (answer) => answer.widget && !answer.widget.found, kConsent);

  const menu = await until('the menu', (answer) => answer.scene === 'MainMenu' && answer.widget?.clickable && answer.widget,
    kOnwards.MainMenu);
  const [red, green, blue] = meanColour(await screenshot(page), around(menu));
  assert.ok(red > 180 && green > 100 && green < 200 && red - blue > 100,
    `the Play button is orange, not [${red}, ${green}, ${blue}]`);

  const seen = [];
  for (;;) {
    const answer = await until('a scene', (state) => state.scene && state);
    if (answer.scene === 'Play') break;
    if (answer.scene === kRouter) continue;
    if (seen.at(-1) !== answer.scene) seen.push(answer.scene);
    const onwards = kOnwards[answer.scene];
    assert.ok(onwards, `a new player meets no scene "${answer.scene}" before the oven`);
    const button = (await probe(onwards))?.widget;
    if (!button?.clickable) {
      await sleep(100);
      continue;
    }
    await tapAt(button);
    // One tap a scene: a second, while the scene fades out, would land on the next scene's button.
    for (const waitUntil = Date.now() + 2000; Date.now() < waitUntil && (await probe())?.scene === answer.scene;) {
      await sleep(100);
    }
  }
  assert.deepEqual(seen, ['MainMenu', 'CutsceneIntro-en-us', 'Disclaimer', 'PreLevel']);
});

let earned = null;

test('swipes throw items into the oven, and Start runs it until its coins are counted', async () => {
  const start = await until('the oven, ready', (answer) => answer.play && answer.widget?.clickable && answer,
    'UI/StartButton');
  assert.equal(start.play.placesLeft, 5);
  // The thrower's swipe: up from just below the oven, as a thumb flicks it; a few, for a run that pays.
  for (const x of [0.5, 0.47, 0.53, 0.5, 0.48]) {
    const before = (await probe()).play.placesLeft;
    await swipe(page, inFrame(start.frame, x, 0.46), inFrame(start.frame, x, 0.505), { steps: 2 });
    await until('an item landing', (answer) => answer.play?.placesLeft < before);
  }
  assertNotBlank(await screenshot(page), 'the oven with its items', { left: 0.1, top: 0.35, right: 0.9, bottom: 0.55 });

  await tapAt(start.widget);
  await until('the oven starting', (answer) => answer.play?.microwaving);
  const done = await until('the oven run ending', (answer) => answer.play && !answer.play.microwaving && answer);
  assert.ok(done.play.coinsCounted > 0, `the run counted coins: ${JSON.stringify(done.play)}`);
  // The coins fly to the wallet one by one: the money is earned once it stops rising.
  let steady = { money: start.money, since: Date.now() };
  earned = await until('the coins reaching the wallet', (answer) => {
    if (answer.money !== steady.money) steady = { money: answer.money, since: Date.now() };
    return answer.money > start.money && Date.now() - steady.since > 2000 && answer.money;
  });
});

test('the money the run earned is there after a reload', async () => {
  assert.ok(earned !== null, 'the run before earned money');
  // The saves a frame writes are stored before the next frame: a reload now keeps them.
  await startGame(page, server.url);
  const after = await until('the game after the reload', (answer) => answer.scene && answer);
  assert.equal(after.money, earned);
});
