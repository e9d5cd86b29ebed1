// The service worker: keeps every file of this build in a cache named after the build, so that the
// app starts with no network after one visit. A new build installs its own cache whole before it
// takes over, and then removes the caches of earlier builds. Only this origin's files are ever
// cached or answered.
//
// The pictures at twice the size (LATER) are not kept at install: a screen that never shows them
// never downloads them. They join this build's cache the first time the page fetches them, through
// this worker or, on the first visit before the worker controls the page, handed over by the page.
'use strict';

const VERSION = '__VERSION__';
const FILES = ['__FILES__'];
const LATER = ['__LATER__'];
const CACHE = 'velmora-' + VERSION;
const laterUrls = LATER.map((f) => new URL(f, self.location).href);

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // Fetched past the browser's HTTP cache, so that the files are this build's.
        await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
        // A later file an earlier build already kept comes along: its name is made from its bytes,
        // so the same name is the same file, and a tablet does not download it again for an update.
        for (const name of await caches.keys()) {
            if (!name.startsWith('velmora-') || name === CACHE) continue;
            const old = await caches.open(name);
            for (const f of LATER) {
                const hit = await old.match(f);
                if (hit) await cache.put(f, hit);
            }
        }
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
        if (hit) return hit;
        const response = await fetch(event.request);
        if (response.status === 200 && laterUrls.includes(url.origin + url.pathname))
            event.waitUntil(cache.put(url.origin + url.pathname, response.clone()));
        return response;
    })());
});

// The page fetched a later file before this worker controlled it (the first visit) and hands its
// bytes over, so that it need not be downloaded twice.
self.addEventListener('message', (event) => {
    const { keep, bytes } = event.data || {};
    if (!laterUrls.includes(new URL(String(keep), self.location).href) || !(bytes instanceof ArrayBuffer)) return;
    event.waitUntil(caches.open(CACHE).then((cache) => cache.put(keep, new Response(bytes, {
        headers: { 'Content-Type': 'application/octet-stream', 'Content-Length': String(bytes.byteLength) },
    }))));
});
