// Keeps one build's files so the game starts with no network after the first visit.
// The build writes BUILD: its version and every file's SHA-256. A new build is a new cache,
// filled whole or not at all: a file whose bytes do not match (a host caught halfway through an
// upload) fails the install, and the old build keeps serving until the next try.
'use strict';

const BUILD = /*BUILD*/{"version": "unstamped", "files": {}}/*BUILD*/;
const CACHE = 'nozzle-dash-' + BUILD.version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name, sha256) {
  const response = await fetch(new Request(name, {cache: 'reload'}));
  if (!response.ok) throw new Error(name + ': the server answered ' + response.status);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== sha256) throw new Error(name + ': not the bytes of build ' + BUILD.version);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(BUILD.files);
    const responses = await Promise.all(names.map((name) => fetchChecked(name, BUILD.files[name])));
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    await self.skipWaiting();
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('nozzle-dash-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own address (with or without ?autoplay=1 and the like) is index.html.
function cachedName(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(BUILD.files, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = cachedName(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(event.request);
  })());
});
