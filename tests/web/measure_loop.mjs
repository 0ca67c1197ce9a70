// Figures for the page's loop, not a test, on the phone profile (as measure.mjs): the main
// thread's busy share while the first-launch pop-up stands still, and with the CPU slowed
// 4x the frames per second of each of the farm's first ten seconds as it opens, composited
// on the GPU as a phone does and in software as the tests' chromium does (there each WebGL
// frame is read back on the main thread). --profile adds where the main thread's time went.
// Usage: node measure_loop.mjs [RUNS] [--profile]   (after ./scripts/web --build-only build/web/page)
import { launch, openGame, serve, start } from './page.mjs';

const args = process.argv.slice(2);
const profiling = args.includes('--profile');
const runs = Number(args.find((a) => /^\d+$/.test(a)) || 5);
const FARM = '3. FarmingPotatoes';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const server = await serve();
const browsers = { gpu: await launch({ gpuCompositing: true }), software: await launch() };

// The share of `seconds` the page's main thread was busy.
async function busy(cdp, page, seconds) {
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await taskTime(), w0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return (await taskTime() - t0) / ((Date.now() - w0) / 1000);
}

// A tab with the devtools protocol attached; `countFrames` counts the browser's animation
// frames (which keeps the browser drawing frames: never while measuring a still screen).
async function tab(browser, url, countFrames) {
  const context = await browser.newContext(phone);
  if (countFrames)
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
  if (profiling) await cdp.send('Profiler.enable');
  return { game, cdp, context };
}

// Milliseconds by function, each counted once per sample that has it on its stack.
const profiled = { still: new Map(), farm: new Map() };
function addProfile(into, { nodes, samples, timeDeltas }) {
  const byId = new Map(nodes.map((n) => [n.id, n])), parent = new Map();
  for (const n of nodes) for (const c of n.children || []) parent.set(c, n.id);
  samples.forEach((id, i) => {
    const names = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) names.add(byId.get(at).callFrame.functionName || '(anonymous)');
    for (const name of names) into.set(name, (into.get(name) || 0) + (timeDeltas[i + 1] || 0) / 1000 / runs);
  });
}

const still = [], farm = { gpu: { mean: [], slowest: [], first: [] }, software: { mean: [], slowest: [], first: [] } };
for (let i = 0; i < runs; ++i) {
  // A first launch: the consent pop-up over the menu, nothing else moving.
  {
    const { game, cdp, context } = await tab(browsers.gpu, server.url, false);
    await start(game, true);
    await game.waitFor('loaded scene "1. MainMenu Scene"', 30000);
    await game.page.waitForTimeout(4000);
    if (profiling) await cdp.send('Profiler.start');
    still.push(await busy(cdp, game.page, 8));
    if (profiling) addProfile(profiled.still, (await cdp.send('Profiler.stop')).profile);
    await context.close();
  }
  // The farm from its first frame, the CPU four times slower.
  for (const how of ['gpu', 'software']) {
    const { game, cdp, context } = await tab(browsers[how], `${server.url}?scene=${encodeURIComponent(FARM)}`, true);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    if (profiling && how === 'gpu') await cdp.send('Profiler.start');
    await start(game, true);
    await game.waitFor(`loaded scene "${FARM}"`, 60000);
    await game.page.waitForFunction(() => Module.spudScenes.length > 0, null, { timeout: 60000 });
    await game.page.waitForTimeout(11000);
    if (profiling && how === 'gpu') addProfile(profiled.farm, (await cdp.send('Profiler.stop')).profile);
    const { first, frames } = await game.page.evaluate(() => ({ first: Module.spudScenes[0].at, frames: window.spudFrames }));
    const perSecond = [];
    for (let s = 0; s < 10; ++s) perSecond.push(frames.filter((t) => t >= first + s * 1000 && t < first + (s + 1) * 1000).length);
    farm[how].mean.push(perSecond.reduce((a, b) => a + b, 0) / 10);
    farm[how].slowest.push(Math.min(...perSecond));
    farm[how].first.push(perSecond[0]);
    await context.close();
  }
}
console.log(`medians of ${runs} runs, phone profile:`);
console.log(`  still first-launch pop-up: main thread busy ${(median(still) * 100).toFixed(2)} % of the time`);
for (const [how, f] of Object.entries(farm))
  console.log(`  farm as it opens, CPU 4x slower, its first 10 s, composited ${how === 'gpu' ? 'on the GPU' : 'in software'}:` +
              ` ${median(f.mean).toFixed(1)} fps on average, slowest second ${median(f.slowest)} fps, first second ${median(f.first)} fps`);
if (profiling)
  for (const [what, ms] of Object.entries(profiled)) {
    console.log(`where the main thread's time went (${what === 'still' ? 'still pop-up, 8 s' : 'the farm from the tap, 4x slower, on the GPU'}), ms a run:`);
    for (const [name, t] of [...ms].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(`  ${t.toFixed(1).padStart(8)}  ${name.slice(0, 110)}`);
  }
for (const b of Object.values(browsers)) await b.close();
await server.close();
