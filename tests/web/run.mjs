// Runs the browser tests against a built site folder, one line per test; exits non-zero on a failure.
// Usage: node tests/web/run.mjs <site-folder>   (Chromium from PATH, or $CHROMIUM)
// Needs tests/web/node_modules: cd tests/web && npm ci

import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { run } from 'node:test';
import { spec } from 'node:test/reporters';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, ...rest] = process.argv.slice(2);
if (!site || rest.length > 0) {
  console.error('usage: node tests/web/run.mjs <site-folder>');
  process.exit(2);
}
if (!existsSync(path.join(site, 'site.json'))) {
  console.error(`run: ${site} holds no site.json: build the web preset first`);
  process.exit(2);
}
if (!existsSync(path.join(here, 'node_modules', 'puppeteer-core'))) {
  console.error(`run: no puppeteer-core in ${here}/node_modules: run npm ci there`);
  process.exit(2);
}
process.env.MICROWAVE_WEB_SITE = path.resolve(site);

const files = readdirSync(here).filter((name) => name.endsWith('.test.mjs')).sort().map((name) => path.join(here, name));
// One file at a time: each drives its own software-rendered browser, which is heavy.
const stream = run({ files, concurrency: 1 });
stream.on('test:fail', () => { process.exitCode = 1; });
stream.compose(spec).pipe(process.stdout);
