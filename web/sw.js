// The site's service worker: every file of the site is kept in a cache at the
// first visit, so the game plays with no network afterwards. While the network
// answers, each file comes from it (and refreshes the cache), so a new
// version replaces the old one at the next load.
"use strict";

const CACHE = "morrowvane";
const FILES = ["./", "index.html", "page.js", "style.css", "morrowvane.js", "morrowvane.wasm",
               "manifest.webmanifest", "icon.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  // Past the browser's own cache too, which would keep an old version.
  const fresh = request.mode === "navigate" ? fetch(request.url, { cache: "no-cache" })
                                            : fetch(new Request(request, { cache: "no-cache" }));
  event.respondWith(fresh.then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.match(request, { ignoreSearch: true }).then((cached) =>
    cached || Response.error())));
});
