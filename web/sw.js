// The page's service worker: once the page has been visited, the game plays
// with no network. It keeps the game's files in a cache named for the build
// (scripts/web writes its digest in place of @BUILD@): a new build's worker
// fills a cache of its own, whole, and takes over only when no page of the
// old build is open, then deletes the old cache, so no page mixes the files
// of two builds.
'use strict';
const CACHE = 'obrotnik-@BUILD@';
const FILES = ['./', 'index.html', 'obrotnik.js', 'obrotnik.wasm', 'obrotnik.data',
  'manifest.webmanifest', 'online.js', 'icon-32.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('obrotnik-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's files from the cache; anything else (the licences) from the
// network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
