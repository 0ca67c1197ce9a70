// Figures for the page, not a test: what it costs to download (each file gzip-compressed,
// as a server that compresses would send it) and how soon the main menu is drawn.
// Usage: node measure.mjs [RUNS]   (after ./scripts/web --build-only build/web/page)
import { gzipSync } from 'node:zlib';

import { launch, openGame, serve, start } from './page.mjs';

const runs = Number(process.argv[2] || 5);
const MENU = '1. MainMenu Scene';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await serve();
const browser = await launch();
const result = { ready: [], firstFrame: [], menuViaLoading: [], menuDirect: [] };
let bytes = 0, gzipped = 0;
const files = [];

for (let i = 0; i < runs; ++i) {
  for (const [query, key] of [['', 'menuViaLoading'], ['?scene=' + encodeURIComponent(MENU), 'menuDirect']]) {
    const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
    const sizes = [];
    if (i === 0 && query === '')
      context.on('response', async (r) => {
        const body = await r.body().catch(() => null);
        if (body) sizes.push([r.url(), body.length, gzipSync(body, { level: 6 }).length]);
      });
    const game = await openGame(browser, server.url + query, { context });
    await start(game);
    await game.waitFor(`loaded scene "${MENU}"`, 30000);
    const t = await game.page.waitForFunction((m) => {
      const s = Module.spudScenes.find((x) => x.name === m);
      return s && { menu: s.at, first: Module.spudScenes[0].at, ready: Module.spudReadyAt };
    }, MENU).then((h) => h.jsonValue());
    result[key].push(t.menu);
    if (query === '') {
      result.ready.push(t.ready);
      result.firstFrame.push(t.first);
    }
    if (sizes.length) {
      for (const [url, raw, gz] of sizes) {
        bytes += raw;
        gzipped += gz;
        files.push(`${url.replace(server.url, '') || 'index.html'}: ${(raw / 1e6).toFixed(2)} MB, gzip ${(gz / 1e6).toFixed(2)} MB`);
      }
    }
    await context.close();
  }
}
console.log(files.join('\n'));
console.log(`page with everything it loads: ${(bytes / 1e6).toFixed(2)} MB, gzip ${(gzipped / 1e6).toFixed(2)} MB`);
console.log(`medians of ${runs} runs, ms after navigation (tap given as soon as offered):`);
console.log(`  ready to tap ${median(result.ready).toFixed(0)}, first frame (loading screen) ${median(result.firstFrame).toFixed(0)}`);
console.log(`  first main-menu frame through the loading screen ${median(result.menuViaLoading).toFixed(0)}`);
console.log(`  first main-menu frame opened directly (?scene=) ${median(result.menuDirect).toFixed(0)}`);
await browser.close();
await server.close();
