// Keeps the whole page for offline play. Each build names its own cache after a hash of
// its files (web/stage_page.sh fills both in): a new build is fetched whole into a fresh
// cache, takes over, and drops the old one.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'spudworks-' + VERSION;

self.addEventListener('install', (event) => {
  // Revalidated, so that the browser's cache of the last build cannot slip in.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('spudworks-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache, whatever the address says after "?"
// ("?scene=..." opens the same page); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
