// Figures for the page's loop, not a test, on the phone profile (as measure.mjs): the main
// thread's busy share while the first-launch pop-up stands still, and with the CPU slowed
// 4x the frames per second of each of the farm's first ten seconds as it opens.
// Usage: node measure_loop.mjs [RUNS]   (after ./scripts/web --build-only build/web/page)
import { launch, openGame, serve, start } from './page.mjs';

const runs = Number(process.argv[2] || 5);
const FARM = '3. FarmingPotatoes';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const server = await serve();
const browser = await launch();

// The share of `seconds` the page's main thread was busy.
async function busy(cdp, page, seconds) {
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await taskTime(), w0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return (await taskTime() - t0) / ((Date.now() - w0) / 1000);
}

// A tab that counts the browser's animation frames, with the devtools protocol attached.
async function tab(url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    window.spudFrames = [];
    const count = (t) => {
      window.spudFrames.push(t);
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const game = await openGame(browser, url, { context });
  const cdp = await context.newCDPSession(game.page);
  await cdp.send('Performance.enable');
  return { game, cdp, context };
}

const still = [], farmFps = [], farmSlowest = [], farmFirst = [];
for (let i = 0; i < runs; ++i) {
  // A first launch: the consent pop-up over the menu, nothing else moving.
  {
    const { game, cdp, context } = await tab(server.url);
    await start(game, true);
    await game.waitFor('loaded scene "1. MainMenu Scene"', 30000);
    await game.page.waitForTimeout(4000);
    still.push(await busy(cdp, game.page, 8));
    await context.close();
  }
  // The farm from its first frame, the CPU four times slower.
  {
    const { game, cdp, context } = await tab(`${server.url}?scene=${encodeURIComponent(FARM)}`);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await start(game, true);
    await game.waitFor(`loaded scene "${FARM}"`, 60000);
    await game.page.waitForFunction(() => Module.spudScenes.length > 0, null, { timeout: 60000 });
    await game.page.waitForTimeout(11000);
    const { first, frames } = await game.page.evaluate(() => ({ first: Module.spudScenes[0].at, frames: window.spudFrames }));
    const perSecond = [];
    for (let s = 0; s < 10; ++s) perSecond.push(frames.filter((t) => t >= first + s * 1000 && t < first + (s + 1) * 1000).length);
    farmFps.push(perSecond.reduce((a, b) => a + b, 0) / 10);
    farmSlowest.push(Math.min(...perSecond));
    farmFirst.push(perSecond[0]);
    await context.close();
  }
}
console.log(`medians of ${runs} runs, phone profile:`);
console.log(`  still first-launch pop-up: main thread busy ${(median(still) * 100).toFixed(2)} % of the time`);
console.log(`  farm as it opens, CPU 4x slower, its first 10 s: ${median(farmFps).toFixed(1)} fps on average,` +
            ` slowest second ${median(farmSlowest)} fps, first second ${median(farmFirst)} fps`);
await browser.close();
await server.close();
