// What the browser tests share: the site's server, Debian's headless Chromium, waiting for console
// lines, screenshots judged by the colours of named regions, touch swipes and mouse clicks.

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { accessSync, constants, copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// Generous: a loaded machine runs the software renderer slowly. A limit, not a measurement.
export const kPatience = 60_000;

/// The site folder under test, as run.mjs was given it.
export function siteFolder() {
  const folder = process.env.MICROWAVE_WEB_SITE;
  assert.ok(folder, 'MICROWAVE_WEB_SITE names no site folder: run the tests through run.mjs');
  return folder;
}

/// Starts app/web/serve.mjs on a free port, or the one given; resolves to { url, port, stop() }.
export function startServer(folder = siteFolder(), port = 0) {
  const child = spawn(process.execPath, [path.join(kRoot, 'app/web/serve.mjs'), folder, '--port', String(port)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const stopped = new Promise((resolve) => child.on('exit', resolve));
  return new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/on (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (match) {
        resolve({
          url: match[1],
          port: Number(match[2]),
          stop: () => {
            child.kill('SIGTERM');
            return stopped;
          },
        });
      }
    });
    child.on('exit', (code) => reject(new Error(`serve.mjs exited with ${code}: ${errors}`)));
  });
}

function chromiumPath() {
  const candidates = process.env.CHROMIUM
    ? [process.env.CHROMIUM]
    : (process.env.PATH ?? '').split(':').flatMap((folder) => ['chromium', 'chromium-browser'].map((name) => path.join(folder, name)));
  for (const candidate of candidates) {
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // try the next
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs it), nor in $CHROMIUM');
}

/// A copy of the site as another build would make it: the same game with its script changed by a
/// comment, assembled by the build's own script into a new folder. Returns that folder.
export function assembleVariant(folder, into) {
  const game = path.join(into, 'game');
  mkdirSync(game, { recursive: true });
  for (const name of ['microwave-desktop.wasm', 'microwave-desktop.data']) copyFileSync(path.join(folder, name), path.join(game, name));
  writeFileSync(path.join(game, 'microwave-desktop.js'), readFileSync(path.join(folder, 'microwave-desktop.js'), 'utf8') + '\n// another build\n');
  const site = path.join(into, 'site');
  execFileSync(process.execPath, [path.join(kRoot, 'app/web/assemble-site.mjs'), site, game, path.join(folder, 'icons')], { stdio: 'ignore' });
  return site;
}

/// Launches headless Chromium with a fresh profile; close() ends it and removes the profile.
export async function launchBrowser() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'microwave-chromium-'));
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: false, args, protocolTimeout: kPatience * 2 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// A new tab of the given size (a phone held upright unless told) that records its console lines,
/// in a fresh profile of its own (storage, service workers, locks) unless it shares another tab's.
export async function openPage(browser, { width = 390, height = 844, touch = true, besideOf = null } = {}) {
  const context = besideOf ? besideOf.browserContext() : await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: 1 });
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.consoleLines.push(`pageerror: ${error.message}`));
  return page;
}

/// Waits until a console line matches pattern (a string it contains, or a RegExp) and returns it;
/// with since, only lines after that many earlier ones count.
export async function waitForConsole(page, pattern, { since = 0, timeout = kPatience } = {}) {
  const matches = (line) => (typeof pattern === 'string' ? line.includes(pattern) : pattern.test(line));
  const deadline = Date.now() + timeout;
  for (;;) {
    const line = page.consoleLines.slice(since).find(matches);
    if (line !== undefined) return line;
    if (Date.now() > deadline) {
      throw new Error(`no console line ${pattern} within ${timeout} ms; the page said:\n  ${page.consoleLines.join('\n  ')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

/// Waits until the loading screen shows a message: that text, or one a RegExp matches.
export async function waitForMessage(page, text, timeout = kPatience) {
  const [source, flags] = text instanceof RegExp ? [text.source, text.flags] : [null, null];
  try {
    await page.waitForFunction(
      (expected, pattern, patternFlags) => {
        const message = document.getElementById('message');
        if (message.hidden) return false;
        return pattern === null ? message.textContent === expected : new RegExp(pattern, patternFlags).test(message.textContent);
      },
      { timeout },
      text instanceof RegExp ? null : text,
      source,
      flags,
    );
  } catch (error) {
    const shown = await page.evaluate(() => document.getElementById('message').textContent).catch(() => '?');
    throw new Error(`no message "${text}"; it says "${shown}"; the page said:\n  ${page.consoleLines.join('\n  ')}`);
  }
}

// A picture decoded from a PNG: width, height, and straight RGBA rows from the top.
function decodePng(png) {
  assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG', 'a screenshot is a PNG');
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const packed = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.subarray(offset + 4, offset + 8).toString('latin1');
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const [depth, colourType, , , interlace] = data.subarray(8, 13);
      assert.ok(depth === 8 && (colourType === 2 || colourType === 6) && interlace === 0, 'an 8-bit RGB(A) PNG');
      channels = colourType === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      packed.push(data);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(packed));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const guess = left + up - corner;
        const [a, b, c] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - corner)];
        value += a <= b && a <= c ? left : b <= c ? up : corner;
      }
      rows[y * stride + x] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; ++i) rows.copy(rgba, i * 4, i * channels, i * channels + 3);
  return { width, height, rgba };
}

/// A screenshot of the page's viewport, decoded; with file, also written there to look at.
export async function screenshot(page, file) {
  const png = Buffer.from(await page.screenshot({ type: 'png', ...(file ? { path: file } : {}) }));
  return decodePng(png);
}

// The whole picture unless a region is given: fractions of the width and height from the top left.
const kWhole = { left: 0, top: 0, right: 1, bottom: 1 };

function pixelsOf(picture, region = kWhole) {
  const pixels = [];
  const x0 = Math.floor(region.left * picture.width);
  const x1 = Math.min(picture.width, Math.floor(region.right * picture.width));
  const y0 = Math.floor(region.top * picture.height);
  const y1 = Math.min(picture.height, Math.floor(region.bottom * picture.height));
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const at = (y * picture.width + x) * 4;
      pixels.push([picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]]);
    }
  }
  assert.ok(pixels.length > 0, `region ${JSON.stringify(region)} holds no pixel`);
  return pixels;
}

const difference = (a, b) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);

/// The mean colour of a region, [red, green, blue] from 0 to 255.
export function meanColour(picture, region) {
  const pixels = pixelsOf(picture, region);
  const sum = pixels.reduce((total, pixel) => total.map((value, i) => value + pixel[i]), [0, 0, 0]);
  return sum.map((value) => Math.round(value / pixels.length));
}

/// The share of a region within tolerance (summed over the channels) of a colour.
export function shareOfColour(picture, region, colour, tolerance = 30) {
  const pixels = pixelsOf(picture, region);
  return pixels.filter((pixel) => difference(pixel, colour) <= tolerance).length / pixels.length;
}

/// Distinct colours of a region and the share its commonest one covers, on every fourth pixel.
export function colourSummary(picture, region) {
  const counts = new Map();
  const pixels = pixelsOf(picture, region).filter((_, i) => i % 4 === 0);
  for (const [r, g, b] of pixels) {
    const key = (r << 16) | (g << 8) | b;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return { colours: counts.size, flatShare: Math.max(...counts.values()) / pixels.length };
}

/// Fails unless a region shows a picture: many colours, none covering nearly all of it (the same
/// rule as the desktop's render check).
export function assertNotBlank(picture, name, region) {
  const { colours, flatShare } = colourSummary(picture, region);
  assert.ok(colours >= 16 && flatShare <= 0.9,
    `${name} is blank: ${colours} colours, the commonest on ${(flatShare * 100).toFixed(0)} % of it`);
}

/// Fails unless most of a region is the colour (an overlay or panel drawn where it should be).
export function assertMostlyColour(picture, name, region, colour, { share = 0.8, tolerance = 30 } = {}) {
  const found = shareOfColour(picture, region, colour, tolerance);
  assert.ok(found >= share,
    `${name}: ${(found * 100).toFixed(0)} % is ${colour}, expected ${share * 100} %; its mean is ${meanColour(picture, region)}`);
}

/// Polls screenshots until check(picture) passes, then returns that picture; else the last failure.
export async function waitForPicture(page, check, { timeout = kPatience, file } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const picture = await screenshot(page, file);
    try {
      check(picture);
      return picture;
    } catch (error) {
      if (Date.now() > deadline) throw error;
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Points are fractions of the viewport from its top left, so tests keep to the picture's layout.
function viewportPoint(page, [x, y]) {
  const { width, height } = page.viewport();
  return { x: Math.round(x * width), y: Math.round(y * height) };
}

/// A one-finger swipe from one point to another through steps touch moves, as a phone sends it.
export async function swipe(page, from, to, { steps = 10, stepDelay = 16 } = {}) {
  const session = await page.createCDPSession();
  const start = viewportPoint(page, from);
  const end = viewportPoint(page, to);
  const touch = (point) => [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch(start) });
  for (let step = 1; step <= steps; ++step) {
    const t = step / steps;
    const point = { x: Math.round(start.x + (end.x - start.x) * t), y: Math.round(start.y + (end.y - start.y) * t) };
    await new Promise((resolve) => setTimeout(resolve, stepDelay));
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touch(point) });
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

/// A mouse click at a point given as fractions of the viewport; count 2 for a double click, button
/// 'right' for the other button.
export async function click(page, point, { count = 1, button = 'left' } = {}) {
  const { x, y } = viewportPoint(page, point);
  await page.mouse.click(x, y, { count, button });
}

/// Opens the game's page in the tab and waits until the game has started there.
export async function startGame(page, url) {
  const since = page.consoleLines.length;
  await page.goto(url);
  await waitForConsole(page, 'loader: game started', { since });
}
