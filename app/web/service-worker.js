// Keeps a copy of the whole site so that the game starts without the server after one visit.
// The build writes its content hash below, so a new build is a new worker with a cache of its own.
'use strict';

const kBuild = '@BUILD@';
const kCache = 'microwave-' + kBuild;
const kPrefix = 'microwave-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const response = await fetch('site.json', { cache: 'no-cache' });
    if (!response.ok) throw new Error('site.json: the server answered ' + response.status);
    const site = await response.clone().json();
    // A page of an older build may still be served; this worker caches only its own.
    if (site.build !== kBuild) throw new Error('site.json is of build ' + site.build + ', not ' + kBuild);
    const cache = await caches.open(kCache);
    await cache.addAll(Object.keys(site.files).map((name) => new Request(name, { cache: 'no-cache' })));
    await cache.put('site.json', response);
  })());
});

// A page asks a waiting worker to take over before it loads anything of the old build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(kPrefix) && name !== kCache).map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// Cache first: the cached files are one build's, so a page never mixes two.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const atTop = new URL(request.url).pathname === new URL(self.registration.scope).pathname;
    const cached = await cache.match(atTop ? 'index.html' : request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
