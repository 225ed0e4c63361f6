// Runs the browser tests against a built site folder, one line per test; exits non-zero on a failure.
// Usage: node tests/web/run.mjs <site-folder>   (Chromium from PATH, or $CHROMIUM)
// Needs tests/web/node_modules: cd tests/web && npm ci

import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { run } from 'node:test';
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
const seconds = (details) => `${((details?.duration_ms ?? 0) / 1000).toFixed(1)} s`;
let passed = 0;
let failed = 0;
// One file at a time: each drives its own software-rendered browser, which is heavy.
for await (const { type, data } of run({ files, concurrency: 1 })) {
  if (type === 'test:stderr') process.stderr.write(data.message);
  // Only the files' own tests; a file that fails before them (a hook, an import) counts as one.
  if ((type !== 'test:pass' && type !== 'test:fail') || data.nesting > 0) continue;
  if (type === 'test:pass') {
    ++passed;
    console.log(`pass  ${data.name} (${seconds(data.details)})`);
  } else {
    ++failed;
    const error = data.details?.error?.cause ?? data.details?.error;
    console.log(`FAIL  ${data.name} (${seconds(data.details)})`);
    console.log(String(error?.stack ?? error).replace(/^/gm, '      '));
  }
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exitCode = failed > 0 ? 1 : 0;
