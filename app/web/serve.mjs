// Serves the web version's site folder on this machine, with the headers the game needs.
// Usage: node app/web/serve.mjs <site-folder> [--port N]   (port 8080 unless told; 0 takes a free one)

import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

function usage(problem) {
  console.error(`serve: ${problem}\nusage: node serve.mjs <site-folder> [--port N]`);
  process.exit(2);
}

function parseArguments(args) {
  let folder = null;
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      const text = args[++i];
      port = Number(text);
      if (!/^\d+$/.test(text ?? '') || port > 65535) usage(`--port needs a whole number from 0 to 65535, not ${text}`);
    } else if (folder === null && !args[i].startsWith('--')) {
      folder = args[i];
    } else {
      usage(`unknown argument ${args[i]}`);
    }
  }
  if (folder === null) usage('no site folder given');
  return { folder: path.resolve(folder), port };
}

async function isFile(file) {
  try {
    return (await stat(file)).isFile();
  } catch {
    return false;
  }
}

// The file a request's path names inside the folder, or null for anything outside it or unreadable.
function fileOf(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.split(/[/\\]/).includes('..')) return null;
  const relative = decoded.endsWith('/') ? decoded + 'index.html' : decoded;
  const file = path.join(root, path.normalize(relative));
  return file.startsWith(root + path.sep) ? file : null;
}

function refuse(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
  response.end(text + '\n');
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    refuse(response, 405, 'only GET and HEAD');
    return;
  }
  // The path as sent, not as URL parsing would tidy it: a request that climbs is refused, not guessed at.
  const urlPath = request.url.split('?')[0];
  const file = urlPath.startsWith('/') ? fileOf(root, urlPath) : null;
  if (file === null) {
    refuse(response, 403, 'outside the site');
    return;
  }
  if (!(await isFile(file))) {
    refuse(response, 404, 'not found');
    return;
  }
  const headers = {
    'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
    // The service worker decides what to keep; the browser's own cache asks every time.
    'Cache-Control': 'no-cache',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  let body = file;
  const acceptsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
  if (acceptsGzip && (await isFile(file + '.gz'))) {
    body = file + '.gz';
    headers['Content-Encoding'] = 'gzip';
  }
  const { size, mtimeMs } = await stat(body);
  // Lets a browser that asks again take its cached copy: each file, and each form of it, has its own.
  headers.ETag = `"${size.toString(36)}-${Math.round(mtimeMs).toString(36)}${body === file ? '' : '-gz'}"`;
  if (request.headers['if-none-match'] === headers.ETag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers['Content-Length'] = size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(body).on('error', () => response.destroy()).pipe(response);
}

const { folder, port } = parseArguments(process.argv.slice(2));
try {
  if (!(await stat(folder)).isDirectory()) usage(`${folder} is not a folder`);
} catch {
  usage(`no folder ${folder}`);
}

const server = createServer((request, response) => {
  answer(folder, request, response).catch((error) => {
    console.error(`serve: ${request.url}: ${error.message}`);
    if (!response.headersSent) refuse(response, 500, 'server error');
    else response.destroy();
  });
});
server.on('error', (error) => {
  console.error(`serve: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${folder} on http://127.0.0.1:${server.address().port}/`);
});

const stop = () => {
  server.close(() => process.exit(0));
  server.closeAllConnections();
};
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
