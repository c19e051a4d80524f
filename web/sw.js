// Keeps the game's files for offline play. The cache is named after the
// build (scripts/web/build fills in its hash): a new build is fetched whole
// on the next visit and the old copy dropped.
"use strict";
var CACHE = "tombola-@VERSION@";
var FILES = ["./", "index.html", "page.js", "tombola.js", "tombola.wasm", "tombola.data",
             "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
             "apple-touch-icon.png"];

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
                     .then(function() { return self.skipWaiting(); }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) { return n.indexOf("tombola-") === 0 && n !== CACHE; })
                            .map(function(n) { return caches.delete(n); }));
  }).then(function() { return self.clients.claim(); }));
});

// The game's own files come from the cache (the address's query, such as
// ?scene=juego, does not make another copy); anything else goes to the network.
self.addEventListener("fetch", function(event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(hit) {
      return hit || fetch(request);
    });
  }));
});
