// Keeps the whole page for offline play. Each build names its own cache after a hash of
// its files (web/stage_page.sh fills both in): a new build is fetched whole into a fresh
// cache, takes over, and drops the old one. A build whose files do not hash to its name
// (a server caught half-way through a deploy) is not kept: the browser tries again later.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'spudworks-' + VERSION;

// FILES[0] is the folder itself (index.html again); the rest are hashed in this order.
async function fetchBuild() {
  const responses = await Promise.all(FILES.map((f) => fetch(new Request(f, { cache: 'no-cache' }))));
  const bad = responses.find((r) => !r.ok);
  if (bad) throw new Error(bad.url + ': ' + bad.status);
  const bodies = await Promise.all(responses.map((r) => r.arrayBuffer()));
  const whole = new Uint8Array(bodies.slice(1).reduce((n, b) => n + b.byteLength, 0));
  bodies.slice(1).reduce((at, b) => (whole.set(new Uint8Array(b), at), at + b.byteLength), 0);
  const hash = [...new Uint8Array(await crypto.subtle.digest('SHA-256', whole))]
    .map((b) => b.toString(16).padStart(2, '0')).join('');
  if (!hash.startsWith(VERSION) || bodies[0].byteLength !== bodies[1].byteLength)
    throw new Error('the files on the server are not build ' + VERSION + ' (a deploy under way?)');
  return bodies.map((b, i) => new Response(b, { headers: responses[i].headers }));
}

self.addEventListener('install', (event) => {
  // Revalidated, so that the browser's cache of the last build cannot slip in.
  event.waitUntil(fetchBuild()
    .then((responses) => caches.open(CACHE).then((cache) => Promise.all(FILES.map((f, i) => cache.put(f, responses[i])))))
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
