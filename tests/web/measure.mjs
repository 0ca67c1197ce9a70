// Figures for the page, not a test, on a phone profile (915 x 412 CSS pixels at 2.625, touch):
// what a first visit downloads as served (gzip copies where they exist), how soon the first
// frame and the main menu are drawn, and the same start installed and offline.
// Usage: node measure.mjs [RUNS]   (after ./scripts/web --build-only build/web/page)
import { launch, openGame, serve, start } from './page.mjs';

const runs = Number(process.argv[2] || 5);
const MENU = '1. MainMenu Scene';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const server = await serve();
const browser = await launch();
const times = { ready: [], firstFrame: [], menu: [], offlineFirstFrame: [], offlineMenu: [] };
const downloads = [];
let fromNetworkOffline = 0, offlineResponses = 0;

// Navigates, taps "Tap to start" as soon as it shows, and reads the page's clock (ms after
// navigation) at the first frame and the first main-menu frame.
async function visit(game, url) {
  game.lines.length = 0;
  if (url) await game.page.goto(url);
  await start(game, true);
  await game.waitFor(`loaded scene "${MENU}"`, 30000);
  return game.page.waitForFunction((m) => {
    const s = Module.spudScenes.find((x) => x.name === m);
    return s && { menu: s.at, first: Module.spudScenes[0].at, ready: Module.spudReadyAt };
  }, MENU).then((h) => h.jsonValue());
}

for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(phone);
  const bytes = [];
  const onResponse = (r) => bytes.push(r.request().sizes().then((s) => s.responseBodySize + s.responseHeadersSize));
  context.on('response', onResponse);
  const game = await openGame(browser, server.url, { context });
  const first = await visit(game);
  times.ready.push(first.ready);
  times.firstFrame.push(first.first);
  times.menu.push(first.menu);
  downloads.push((await Promise.all(bytes)).reduce((a, b) => a + b, 0));
  context.off('response', onResponse);

  // Installed: once the service worker holds the page, the network goes away.
  await game.page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return reg.active && navigator.serviceWorker.controller && names.length === 1 &&
      (await (await caches.open(names[0])).keys()).length >= 8;
  }, null, { timeout: 30000, polling: 100 });
  await context.setOffline(true);
  game.page.on('response', (r) => {
    ++offlineResponses;
    if (!r.fromServiceWorker()) ++fromNetworkOffline;
  });
  const offline = await visit(game, server.url);
  times.offlineFirstFrame.push(offline.first);
  times.offlineMenu.push(offline.menu);
  await context.close();
}
const ms = (xs) => `${median(xs).toFixed(0)} ms`;
console.log(`medians of ${runs} runs, phone profile, ms after navigation (tap given as soon as offered):`);
console.log(`  first visit: download ${(median(downloads) / 1e6).toFixed(2)} MB as served, ready to tap ${ms(times.ready)},` +
            ` first frame ${ms(times.firstFrame)}, main menu ${ms(times.menu)}`);
console.log(`  installed, offline: first frame ${ms(times.offlineFirstFrame)}, main menu ${ms(times.offlineMenu)};` +
            ` ${fromNetworkOffline} of ${offlineResponses} answers from the network`);
await browser.close();
await server.close();
