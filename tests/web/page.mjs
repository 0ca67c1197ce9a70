// Serves the built page and opens it in Debian's chromium, collecting the game's log lines.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const pageDir = resolve(process.env.SPUD_WEB_PAGE || new URL('../../build/web/page', import.meta.url).pathname);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

/** A static server for the page folder on a free port; resolves to { url, close }. */
export function serve(dir = pageDir) {
  const server = createServer((req, res) => {
    const path = join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname.replace(/\/$/, '/index.html')));
    if (!path.startsWith(dir) || !existsSync(path) || !statSync(path).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
    createReadStream(path).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () =>
    ok({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) })));
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

export function launch() {
  // Headless chromium draws WebGL in software only when told it may.
  return chromium.launch({ executablePath: chromiumPath(), args: ['--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'] });
}

/** A tab with the game's console lines in `lines`; `waitFor(text)` waits for one that holds text. */
export async function openGame(browser, url, { touch = false, viewport = { width: 960, height: 640 }, context } = {}) {
  const ctx = context || await browser.newContext({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 2 : 1 });
  const page = await ctx.newPage();
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of waiters.slice()) if (text.includes(w.text)) { waiters.splice(waiters.indexOf(w), 1); w.ok(text); }
  });
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const waitFor = (text, ms = 20000) => {
    const seen = lines.find((l) => l.includes(text));
    if (seen) return Promise.resolve(seen);
    return new Promise((ok, fail) => {
      const w = { text, ok };
      waiters.push(w);
      setTimeout(() => {
        if (waiters.includes(w)) fail(new Error(`no "${text}" in ${ms} ms; last lines:\n` + lines.slice(-15).join('\n')));
      }, ms);
    });
  };
  await page.goto(url);
  return { page, ctx, lines, waitFor };
}

/** Taps "Tap to start" as soon as the page offers it. */
export async function start(game, touch = false) {
  const button = game.page.locator('#play');
  await button.waitFor({ state: 'visible', timeout: 20000 });
  if (touch) await button.tap();
  else await button.click();
}
