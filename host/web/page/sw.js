// The service worker: keeps every file of this build in a cache named after the build, so that the
// app starts with no network after one visit. A new build installs its own cache whole before it
// takes over, and then removes the caches of earlier builds. Only this origin's files are ever
// cached or answered.
'use strict';

const VERSION = '__VERSION__';
const FILES = ['__FILES__'];
const CACHE = 'velmora-' + VERSION;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // Fetched past the browser's HTTP cache, so that the files are this build's.
        await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith('velmora-') && name !== CACHE) await caches.delete(name);
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        // The page itself, whatever its query words.
        const key = event.request.mode === 'navigate' ? './' : event.request;
        const hit = await cache.match(key, { ignoreSearch: event.request.mode === 'navigate' });
        return hit || fetch(event.request);
    })());
});
