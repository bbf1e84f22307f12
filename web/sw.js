// The page's service worker: it keeps this build's files (the page, the
// script, the module with the bundled files in it, the manifest and icons)
// in a cache of its own, so the game starts and plays without the network
// and can be installed. On the first visit the page loads the game through the worker,
// which keeps each file as it passes, and then fetches only what the page
// did not load through it: each file crosses the network once (the page
// itself twice, as its first load came before the worker). A new build
// brings a new worker (VERSION is a hash of the build's files), which fills
// a new cache while the old one serves, takes over and deletes the old
// caches. The player's files (the game's folder in IndexedDB, the journal in
// localStorage) are the page's, never the worker's: nothing here touches
// them.
'use strict';

// Filled in by scripts/web-stamp.sh: the build's hash, and each file with
// the hash its content must have.
const VERSION = '@VERSION@';
const FILES = /* @FILES@ */ [];

const PREFIX = 'varlo-';
const CACHE = PREFIX + VERSION;
const INTEGRITY = new Map(FILES);

// A file as this build has it: what the browser's HTTP cache holds will do
// when its content is right, else it comes from the server itself.
async function fetchChecked(path, integrity) {
  try {
    const response = await fetch(path, { integrity });
    if (response.ok) return response;
  } catch (err) {
    // Stale in the HTTP cache, or the network failed: once more, below.
  }
  const response = await fetch(path, { integrity, cache: 'reload' });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response;
}

// The files being fetched now: a page's request and the worker's own for
// the same file wait for one fetch.
const fetching = new Map();

// A file of the build from the cache, else fetched and kept.
async function keep(cache, path) {
  const cached = await cache.match(path);
  if (cached) return cached;
  if (!fetching.has(path)) {
    fetching.set(path, (async () => {
      try {
        const response = await fetchChecked(path, INTEGRITY.get(path));
        await cache.put(path, response.clone());
        return response;
      } finally {
        fetching.delete(path);
      }
    })());
  }
  return (await fetching.get(path)).clone();
}

// Every file of the build that is not in the cache yet.
async function fillCache() {
  const cache = await caches.open(CACHE);
  for (const [path] of FILES) await keep(cache, path);
}

// A new build's worker, with an older one serving, gets every file or none
// before it takes over: an install that fails leaves the old worker in
// charge. The first worker takes over at once; the page loads through it.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (self.registration.active) await fillCache();
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

// The page has loaded the game: the rest of the build's files are fetched,
// and the page hears when the cache holds them all (it then plays offline).
self.addEventListener('message', (event) => {
  if (!event.data || event.data.varlo !== 'complete') return;
  event.waitUntil((async () => {
    let complete = true;
    try {
      await fillCache();
    } catch (err) {
      complete = false;
    }
    event.source.postMessage({ varlo: 'complete', complete });
  })());
});

// The build's files come from the cache, or from the network through the
// cache; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = url.pathname.slice(scope.pathname.length);
  if (path === '' && request.mode === 'navigate') path = 'index.html';
  if (!INTEGRITY.has(path)) return;
  event.respondWith((async () => keep(await caches.open(CACHE), path))());
});
