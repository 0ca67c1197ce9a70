// Serves the built page and opens it in Debian's chromium, collecting the game's log lines.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const pageDir = resolve(process.env.SPUD_WEB_PAGE || new URL('../../build/web/page', import.meta.url).pathname);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

/** A static server for the page folder on a free port, as ./scripts/web serves it (a file's
 *  gzip copy in its place where the browser takes gzip, unchanged files answered 304);
 *  resolves to { url, close }. */
export function serve(dir = pageDir) {
  const server = createServer((req, res) => {
    const path = join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname.replace(/\/$/, '/index.html')));
    if (!path.startsWith(dir) || !existsSync(path) || !statSync(path).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const packed = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && existsSync(path + '.gz');
    const file = packed ? path + '.gz' : path, modified = statSync(file).mtime;
    modified.setMilliseconds(0);
    if (req.headers['if-modified-since'] && new Date(req.headers['if-modified-since']) >= modified) {
      res.writeHead(304).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                         'Last-Modified': modified.toUTCString(),
                         ...(packed ? { 'Content-Encoding': 'gzip', 'Content-Length': statSync(file).size } : {}) });
    createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () =>
    ok({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }) })));
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

/** Debian's chromium, headless. It composites the page in software and so reads every WebGL
 *  frame back on the main thread; `gpuCompositing` composites on its software GPU instead,
 *  as a phone composites on its own. */
export function launch({ gpuCompositing = false } = {}) {
  // Headless chromium draws WebGL in software only when told it may.
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (gpuCompositing) args.push('--use-gl=angle', '--use-angle=swiftshader', '--ignore-gpu-blocklist');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

/** The page served and one chromium for the tests of a file: started before them, closed
 *  after; `site.server` and `site.browser` are there from the first test on. */
export function servedPage() {
  const site = {};
  before(async () => {
    site.server = await serve();
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}

/** A tab with the game's console lines in `lines` (its errors also in `errors`); `waitFor(text)` waits for one that holds text. */
export async function openGame(browser, url, { touch = false, viewport = { width: 960, height: 640 }, context } = {}) {
  const ctx = context || await browser.newContext({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 2 : 1, locale: 'en-US' });
  const page = await ctx.newPage();
  const lines = [];
  const waiters = [];
  const errors = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (m.type() === 'error') errors.push(text);
    for (const w of waiters.slice())
      if (text.includes(w.text)) {
        waiters.splice(waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.ok(text);
      }
  });
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const waitFor = (text, ms = 20000) => {
    const seen = lines.find((l) => l.includes(text));
    if (seen) return Promise.resolve(seen);
    return new Promise((ok, fail) => {
      const w = { text, ok };
      w.timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(w), 1);
        fail(new Error(`no "${text}" in ${ms} ms; last lines:\n` + lines.slice(-15).join('\n')));
      }, ms);
      waiters.push(w);
    });
  };
  await page.goto(url);
  return { page, ctx, lines, errors, waitFor };
}

export const MENU = '1. MainMenu Scene', FARM = '3. FarmingPotatoes', FINAL = '12. Final Scene';
/** A phone held sideways. */
export const phone = { touch: true, viewport: { width: 844, height: 390 }, scale: 3 };

/** A fresh tab of its own at url, "Tap to start" tapped; `init` runs in the page before its scripts. */
// The browser's language is English unless a test says otherwise: the game follows it.
export async function openStarted(browser, url, { touch = false, viewport = { width: 960, height: 640 }, scale = 1, init, locale = 'en-US' } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale, locale });
  if (init) await context.addInitScript(init);
  const game = await openGame(browser, url, { context });
  await start(game, touch);
  return game;
}

export const tap = (game, at) => game.page.touchscreen.tap(at.pageX, at.pageY);

/** The pressable button at path, once there is one. */
export const button = (game, path) => until(async () => (await buttons(game.page)).find((b) => b.path === path), path);

/** Taps "accept" on the privacy pop-up of the first launch, then "no" to the grown-ups'
 *  question about the ads where the menu asks it ("yes" asks the parental gate first). */
export async function accept(game, { ads = true } = {}) {
  const menu = shippedScenes().get(MENU);
  const popUp = scriptFields(menu, 'UIEffectAndAdsScript')?.personalizeObjectPopUp;
  const question = scriptFields(menu, 'ConcentAndPolicy')?.consentPanel;
  await game.waitFor(`loaded scene "${MENU}"`, 30000);
  const ok = await until(async () => (await buttons(game.page)).find((b) => b.path.startsWith(popUp + '/')),
    'the privacy pop-up');
  await tap(game, ok);
  await until(async () => (await pref(game.page, 'Consent')) === 1, 'the consent to be stored');
  if (!question) return;
  await tap(game, await button(game, question + '/NoButton'));
  await until(async () => (await pref(game.page, 'ConsentSet')) === 0, 'the answer to be stored');
  // The answer starts the ads: the menu moves out of the banner's margin once it comes
  // (`ads: false` where none can come).
  if (ads) await game.waitFor('HandleAdLoaded event received');
}

const NUMBERS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];

/** Reads the parental gate's question as a grown-up does and taps its four numbers. */
export async function answerGate(game) {
  const question = await until(() => text(game.page, 'ParentalGate/Veil/Panel/Question'), 'the gate');
  const digits = question.toLowerCase().split(/[^a-z]+/).map((w) => NUMBERS.indexOf(w)).filter((d) => d >= 0);
  if (digits.length !== 4) throw new Error('not four numbers: ' + question);
  for (const d of digits) await tap(game, await button(game, `ParentalGate/Veil/Panel/Key${d}`));
}

/** Taps "Tap to start" as soon as the page offers it. */
export async function start(game, touch = false) {
  const button = game.page.locator('#play');
  await button.waitFor({ state: 'visible', timeout: 20000 });
  if (touch) await button.tap();
  else await button.click();
}

/** The scenes the game ships, by name, with their files read. */
export function shippedScenes(root = new URL('../../game', import.meta.url).pathname) {
  const scenes = new Map();
  for (const file of readdirSync(root, { recursive: true }))
    if (String(file).endsWith('.scene.json')) {
      const scene = JSON.parse(readFileSync(join(root, String(file)), 'utf8'));
      scenes.set(scene.scene, scene);
    }
  return scenes;
}

/** The fields of the first script of `cls` in a scene file, or undefined. */
export function scriptFields(scene, cls) {
  const walk = (objects) => {
    for (const o of objects || []) {
      for (const s of o.scripts || []) if (s.class === cls) return s.fields || {};
      const inChild = walk(o.children);
      if (inChild) return inChild;
    }
  };
  return walk(scene.objects);
}

/** The game's view of an object (null when absent), and its pressable buttons. */
export const object = (page, path) => page.evaluate((p) => JSON.parse(Module.ccall('spud_object', 'string', ['string'], [p])), path);
export const buttons = (page) => page.evaluate(() => JSON.parse(Module.ccall('spud_buttons', 'string', [], [])));
export const text = (page, path) => page.evaluate((p) => Module.ccall('spud_text', 'string', ['string'], [p]), path);
export const busOn = (page, bus) => page.evaluate((b) => Module.ccall('spud_bus_on', 'number', ['number'], [b]), bus);
export const pref = (page, key) => page.evaluate((k) => Module.ccall('spud_get_pref', 'number', ['string'], [k]), key);
/** Where the top banner is on the page ({ left, top, right, bottom }), or null. */
export const banner = (page) => page.evaluate(() => JSON.parse(Module.ccall('spud_banner', 'string', [], [])));

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** The page put away (a parent switching apps) or brought back, as the browser tells it. */
export const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

/** Listens to what the game's sound device hands the speakers; `heard()` says whether
 *  anything but silence went out since it was last asked. */
export async function listen(page) {
  await until(() => page.evaluate(() => !!Module.SDL2?.audio?.scriptProcessorNode), 'the sound device');
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode, mix = node.onaudioprocess;
    window.spudLoud = 0;
    node.onaudioprocess = (e) => {
      mix(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
        if (e.outputBuffer.getChannelData(c).some((v) => Math.abs(v) > 1e-4)) {
          ++window.spudLoud;
          return;
        }
    };
  });
  return { heard: () => page.evaluate(() => { const loud = window.spudLoud > 0; window.spudLoud = 0; return loud; }) };
}

/** Polls fn until it returns something truthy. */
export async function until(fn, what, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** A screenshot's pixels: at(x, y) in CSS pixels gives [r, g, b]. */
export async function screenPixels(page) {
  const png = await page.screenshot();
  const scale = await page.evaluate(() => devicePixelRatio);
  const img = decodePng(png);
  return { ...img, at: (x, y) => img.rgb(Math.round(x * scale), Math.round(y * scale)) };
}

// Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') data.push(body);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (v + pred) & 255;
    }
  }
  return { width, height, rgb: (x, y) => [...out.subarray((y * width + x) * channels, (y * width + x) * channels + 3)] };
}
