// The web page in Debian's chromium, played as a child plays it: a tap to start, taps on
// buttons, a finger dragging the shovel, a reload that keeps what was earned.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { FARM, FINAL, MENU, accept, answerGate, busOn, button, buttons, object, openGame, openStarted, pageDir, phone, pref,
  scriptFields, screenPixels, serve, servedPage, shippedScenes, start, tap, text, until } from './page.mjs';

const shipped = shippedScenes();
const notShipped = (name) => !shipped.has(name) && `"${name}" is not shipped yet`;

const site = servedPage();

const open = (query = '', screen = {}) => openStarted(site.browser, site.server.url + query, screen);

describe('the page', () => {
  // The game's view is 3:2; the bars go on the long sides of the screen.
  const screens = [
    { name: 'desktop window', viewport: { width: 960, height: 640 }, scale: 1 },
    { name: 'phone upright', viewport: { width: 390, height: 844 }, scale: 3, touch: true },
    { name: 'phone sideways', viewport: { width: 844, height: 390 }, scale: 3, touch: true },
    { name: 'tablet', viewport: { width: 1024, height: 768 }, scale: 2, touch: true },
  ];
  for (const screen of screens)
    test(`fills a ${screen.name} at its pixel density, the scene going on past the view`, async () => {
      const game = await open('', screen);
      try {
        await game.waitFor('loaded scene "LoadingScene"');
        const { width, height } = screen.viewport;
        const canvas = await game.page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
        assert.deepEqual(canvas, { w: width * screen.scale, h: height * screen.scale });
        assert.equal(await game.page.locator('#start').isVisible(), false);

        const viewH = Math.min(height, width / 1.5), viewW = viewH * 1.5;
        const left = (width - viewW) / 2, top = (height - viewH) / 2;
        const dark = ([r, g, b]) => r + g + b < 40;
        // Once the fader has uncovered the loading screen, its sky reaches every edge of the view.
        const px = await until(async () => {
          const p = await screenPixels(game.page);
          return !dark(p.at(left + 3, top + 3)) && !dark(p.at(left + viewW - 4, top + viewH - 4)) && p;
        }, 'the loading screen to show');
        // Past the 3:2 view the scene goes on to 4:3 and 21:9; bars show only beyond.
        const areaW = Math.min(width, viewH * 21 / 9), areaH = Math.min(height, viewW * 3 / 4);
        const areaLeft = (width - areaW) / 2, areaTop = (height - areaH) / 2;
        if (top >= 2) {
          assert.ok(!dark(px.at(width / 2, top - 2)), 'the scene goes on above the view');
          assert.ok(!dark(px.at(width / 2, height - top + 1)), 'and below it');
        }
        if (areaTop >= 2) {
          assert.ok(dark(px.at(width / 2, areaTop - 2)), 'bar above 4:3');
          assert.ok(dark(px.at(width / 2, height - areaTop + 1)), 'bar below 4:3');
        }
        if (left >= 2) {
          assert.ok(!dark(px.at(left - 2, height / 2)), 'the scene goes on left of the view');
          assert.ok(!dark(px.at(width - left + 1, height / 2)), 'and right of it');
        }
        if (areaLeft >= 2) {
          assert.ok(dark(px.at(areaLeft - 2, height / 2)), 'bar left of 21:9');
          assert.ok(dark(px.at(width - areaLeft + 1, height / 2)), 'bar right of 21:9');
        }
      } finally {
        await game.ctx.close();
      }
    });

  test('starts the sound with the tap that starts the game', async () => {
    const context = await site.browser.newContext();
    const game = await openGame(site.browser, site.server.url, { context });
    try {
      assert.equal(await game.page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext)), false);
      await start(game);
      await game.waitFor('loaded scene "LoadingScene"');
      assert.equal(await until(() => game.page.evaluate(() => Module.SDL2.audioContext.state === 'running'),
        'the sound to run'), true);
    } finally {
      await context.close();
    }
  });
});

describe('the page loading', () => {
  // On a slow line the bar must not sit full while the WebAssembly is still coming.
  test('the start-up bar follows every download to the end', async () => {
    const context = await site.browser.newContext({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    await context.addInitScript(() => {
      window.barSeen = [];
      new MutationObserver((changes) => {
        for (const c of changes)
          if (c.target.id === 'fill') window.barSeen.push({ width: parseFloat(c.target.style.width), at: performance.now() });
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
    });
    const page = await context.newPage();
    try {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 20, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
      await page.goto(site.server.url);
      await page.locator('#play').waitFor({ state: 'visible', timeout: 30000 });
      const { seen, ends } = await page.evaluate(() => ({
        seen: window.barSeen,
        ends: performance.getEntriesByType('resource').filter((r) => /index\.(wasm|data)$/.test(r.name)).map((r) => r.responseEnd),
      }));
      assert.equal(ends.length, 2);
      const last = Math.max(...ends);
      const early = seen.filter((s) => s.at < last - 100);
      assert.ok(early.length >= 5, `the bar moved ${early.length} times on its way`);
      assert.ok(early.every((s) => s.width < 100), 'full before the last download ended: ' + JSON.stringify(early.slice(-3)));
      assert.ok(early.every((s, i) => i === 0 || s.width >= early[i - 1].width), 'the bar never goes back');
      assert.ok(Math.abs(seen.at(-1).width - 100) < 0.01, 'full at the end');
    } finally {
      await context.close();
    }
  });

  test("a game error reaches the browser's console as an error", async () => {
    const game = await open('?scene=' + encodeURIComponent('No Such Scene'));
    try {
      await game.page.locator('#problem').waitFor({ state: 'visible', timeout: 10000 });
      assert.ok(game.errors.some((e) => e.includes('no scene named "No Such Scene"')), game.errors.join('\n'));
    } finally {
      await game.ctx.close();
    }
  });
});

describe('installed', () => {
  const read = (name) => readFileSync(join(pageDir, name));
  const pngSize = (buf) => [buf.readUInt32BE(16), buf.readUInt32BE(20)];

  test('the manifest makes it a full-screen, sideways app with icons of the usual sizes', () => {
    const manifest = JSON.parse(read('manifest.webmanifest'));
    assert.equal(manifest.name, 'Spudworks');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    for (const size of [192, 512]) {
      const icons = manifest.icons.filter((i) => i.sizes === `${size}x${size}`);
      assert.deepEqual(icons.map((i) => i.purpose).sort(), ['any', 'maskable']);
      assert.deepEqual(pngSize(read(icons[0].src)), [size, size]);
    }
    assert.match(read('index.html').toString(), /<link rel="manifest" href="manifest.webmanifest">/);
  });

  // A page folder of its own, served by a server of its own that the test can switch off.
  async function ownPage() {
    const dir = mkdtempSync(join(tmpdir(), 'spud-page-'));
    cpSync(pageDir, dir, { recursive: true });
    return { dir, server: await serve(dir), done: () => rmSync(dir, { recursive: true, force: true }) };
  }
  // The next build in the page folder, staged as web/stage_page.sh does: another page, and
  // sw.js named after the hash of the files it lists (`version` names it otherwise: a
  // server caught half-way through a deploy). Its build name.
  function nextBuild(dir, { title = 'Spudworks next', version } = {}) {
    writeFileSync(join(dir, 'index.html'),
      readFileSync(join(dir, 'index.html'), 'utf8').replace(/<title>[^<]*<\/title>/, `<title>${title}</title>`));
    const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
    const files = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(sw)[1]).slice(1);
    version ||= createHash('sha256').update(Buffer.concat(files.map((f) => readFileSync(join(dir, f))))).digest('hex').slice(0, 12);
    writeFileSync(join(dir, 'sw.js'), sw.replace(/const VERSION = '[^']*'/, `const VERSION = '${version}'`));
    for (const f of ['sw.js', 'index.html']) {
      rmSync(join(dir, f + '.gz'), { force: true });
      utimesSync(join(dir, f), new Date(), new Date(Date.now() + 5000));  // later than what the browser holds
    }
    return version;
  }
  const lookForUpdate = (page) =>
    page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  const kept = (page, what) => until(async () => {
    const c = await cached(page);
    return c.controlled && c.files.length >= 8 && c;
  }, what, 20000);

  const cached = (page) => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = [];
    for (const name of names) for (const r of await (await caches.open(name)).keys()) files.push(new URL(r.url).pathname);
    return { names, files: files.sort(), controlled: !!navigator.serviceWorker.controller };
  });

  test('after one visit it starts and plays a station with no network at all', { skip: notShipped(FARM) }, async () => {
    const own = await ownPage();
    const context = await site.browser.newContext({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    try {
      const game = await openGame(site.browser, own.server.url, { context });
      await start(game, true);
      await game.waitFor('loaded scene "LoadingScene"');
      const kept = await until(async () => {
        const c = await cached(game.page);
        return c.controlled && c.files.length >= 8 && c;
      }, 'the page to be kept for offline play', 20000);
      assert.equal(kept.names.length, 1);
      assert.deepEqual(kept.files, ['/', '/icon-192.png', '/icon-512.png', '/index.data', '/index.html', '/index.js',
        '/index.wasm', '/manifest.webmanifest']);

      await own.server.close();  // no network from here on
      const fromNetwork = [];
      game.page.on('response', (r) => { if (!r.fromServiceWorker()) fromNetwork.push(r.url()); });
      game.lines.length = 0;
      await game.page.goto(own.server.url + `?scene=${encodeURIComponent(FARM)}&autoplay&until=LoadingScene&speed=60`);
      await start(game, true);
      await game.waitFor(`loaded scene "${FARM}"`);
      await game.waitFor('autoplay: reached "LoadingScene"', 90000);
      assert.equal(await pref(game.page, 'level1Completed'), 1);
      assert.deepEqual(fromNetwork, []);
    } finally {
      await context.close();
      await own.server.close();
      own.done();
    }
  });

  test('a new build replaces the kept copy whole', async () => {
    const own = await ownPage();
    const context = await site.browser.newContext();
    try {
      const game = await openGame(site.browser, own.server.url, { context });
      await start(game);
      const before = await until(async () => {
        const c = await cached(game.page);
        return c.controlled && c.files.length >= 8 && c;
      }, 'the page to be kept', 20000);
      await game.page.reload();  // the page waiting for its tap, kept
      // Half-way through a deploy: the new sw.js, the files of neither build. Nothing is kept.
      nextBuild(own.dir, { title: 'Spudworks half', version: 'half-deployed' });
      await lookForUpdate(game.page);
      await new Promise((r) => setTimeout(r, 1500));
      assert.deepEqual((await cached(game.page)).names, before.names, 'a mixed build is not kept');
      const version = nextBuild(own.dir);
      const after = await until(async () => {
        await lookForUpdate(game.page);  // as the browser does now and then
        const c = await cached(game.page);
        return c.names.length === 1 && c.names[0] === 'spudworks-' + version && c.files.length >= 8 && c;
      }, 'the new build to take over', 20000);
      assert.notEqual(before.names[0], after.names[0]);
      await game.page.reload();
      assert.equal(await game.page.title(), 'Spudworks next');
    } finally {
      await context.close();
      await own.server.close();
      own.done();
    }
  });

  test('a new build deployed while the page is open is offered at the main menu, not in the middle of a scene', { skip: notShipped(MENU) }, async () => {
    const own = await ownPage();
    const context = await site.browser.newContext({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    try {
      const game = await openGame(site.browser, own.server.url + '?scene=' + encodeURIComponent('2. Selection Scene'), { context });
      await start(game, true);
      await kept(game.page, 'the page to be kept');
      const version = nextBuild(own.dir);
      // The browser finds it on a check of its own, here from a second tab of the site:
      // chromium answers the first check asked by a tab with the game running only after
      // about a minute, and with other tests running beside it the second tab's waits longer.
      const other = await context.newPage();
      await other.goto(own.server.url);
      await until(async () => {
        await lookForUpdate(other);
        return (await cached(game.page)).names.join() === 'spudworks-' + version;
      }, 'the new build to be kept', 240000);
      await other.close();
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(await game.page.locator('#update').isVisible(), false, 'not in the middle of a scene');
      assert.equal(await game.page.title(), 'Spudworks', 'this page runs on as it is');

      await tap(game, await button(game, 'HomeButton'));
      await game.waitFor(`loaded scene "${MENU}"`, 20000);
      const offer = game.page.locator('#update');
      await offer.waitFor({ state: 'visible', timeout: 10000 });
      await offer.tap();
      await game.page.waitForFunction(() => document.title === 'Spudworks next', null, { timeout: 10000 });
      game.lines.length = 0;
      await start(game, true);
      await game.waitFor('first frame shown');
      assert.equal(await game.page.locator('#update').isVisible(), false, 'the new version offers nothing');
    } finally {
      await context.close();
      await own.server.close();
      own.done();
    }
  });
});

describe('the main menu', { skip: notShipped(MENU) }, () => {
  const menu = shipped.get(MENU);
  const popUp = scriptFields(menu, 'UIEffectAndAdsScript')?.personalizeObjectPopUp;
  const play = scriptFields(menu, 'MainMenu')?.button;
  const exitPopUp = scriptFields(menu, 'ExitPopUp')?.ExitPopBg;

  test('is reached from the loading screen; taps accept the privacy pop-up and press play', async () => {
    const game = await open('', phone);
    try {
      await accept(game);
      const button = await until(async () => (await buttons(game.page)).find((b) => b.path === play), 'the play button');
      const before = game.lines.length;
      await tap(game, button);
      await until(() => game.lines.slice(before).some((l) => l.includes('loaded scene "') && !l.includes(MENU)),
        'play to leave the menu');
    } finally {
      await game.ctx.close();
    }
  });

  // Android's back gesture is the browser's back: the game takes it as its back key.
  test("the phone's back gesture opens the exit confirmation and keeps the page", { skip: !exitPopUp && 'no exit confirmation yet' }, async () => {
    const game = await open('', phone);
    try {
      await accept(game);
      const address = game.page.url();
      await game.page.goBack();
      await until(async () => (await buttons(game.page)).some((b) => b.path.startsWith(exitPopUp + '/')),
        'the exit confirmation');
      assert.equal(game.page.url(), address);
      assert.equal(await game.page.locator('#canvas').isVisible(), true);
    } finally {
      await game.ctx.close();
    }
  });

  // A phone's IndexedDB may take a tenth of a second to store a save: here it never does on
  // the first visit, and the reload must still find the answer.
  test('the privacy answer survives a reload while IndexedDB is still storing it', async () => {
    const context = await site.browser.newContext({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    await context.addInitScript(() => {
      if (sessionStorage.getItem('stalled')) return;
      sessionStorage.setItem('stalled', 'yes');
      // Writes that never finish; reads as ever.
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode) {
        if (mode !== 'readwrite') return transaction.call(this, stores, mode);
        return { objectStore: () => ({ put: () => ({}), delete: () => ({}) }) };
      };
    });
    const game = await openGame(site.browser, site.server.url, { context });
    try {
      await start(game, true);
      await game.waitFor(`loaded scene "${MENU}"`, 30000);
      const ok = await until(async () => (await buttons(game.page)).find((b) => b.path.startsWith(popUp + '/')),
        'the privacy pop-up');
      await tap(game, ok);
      await until(async () => (await pref(game.page, 'Consent')) === 1, 'the consent to be saved');
      assert.equal(await game.page.evaluate(() => Module.spudPrefsBusy()), true, 'the write is still on its way');
      game.lines.length = 0;
      await game.page.reload();
      await start(game, true);
      await game.waitFor('loaded scene "LoadingScene"');
      assert.equal(await pref(game.page, 'Consent'), 1);
      await until(() => game.page.evaluate(() => !Module.spudPrefsBusy()), 'the save to reach IndexedDB');
    } finally {
      await context.close();
    }
  });

  test('quitting from the exit confirmation says goodbye', { skip: !exitPopUp && 'no exit confirmation yet' }, async () => {
    const game = await open('', phone);
    try {
      await accept(game);
      await game.page.keyboard.press('Escape');
      const yes = await until(async () => (await buttons(game.page))
        .find((b) => b.path.startsWith(exitPopUp + '/') && /yes/i.test(b.path)), 'the exit confirmation');
      await tap(game, yes);
      await game.page.locator('#goodbye').waitFor({ state: 'visible', timeout: 5000 });
      assert.equal(await game.page.locator('#canvas').isVisible(), false);
    } finally {
      await game.ctx.close();
    }
  });

  test("the grown-ups' text is in the browser's language", async () => {
    const game = await open('', { locale: 'de-DE' });
    try {
      await game.waitFor(`loaded scene "${MENU}"`, 30000);
      assert.equal(await text(game.page, 'PrivacyPopUp/Heading'), 'Hallo!', 'the hello note');
      assert.equal(await text(game.page, 'ConsentPanel/Line0'), 'Werbung nach Interessen auswählen?', 'the ads question');
    } finally {
      await game.ctx.close();
    }
  });

  test('a grown-up reads the gate and turns the music off; it stays off after a reload', async () => {
    const game = await open('', phone);
    try {
      await accept(game);
      await tap(game, await button(game, 'GrownUpsButton'));
      await answerGate(game);
      const music = await button(game, 'ParentsCorner/Veil/Panel/MusicRow/Switch');
      assert.equal(await busOn(game.page, 1), 1);
      await tap(game, music);
      await until(async () => (await pref(game.page, 'MusicOn')) === 0, 'the switch to be stored');
      assert.equal(await busOn(game.page, 1), 0, 'the music bus is off at once');
      assert.equal(await busOn(game.page, 0), 1, 'the effects play on');
      await until(() => game.page.evaluate(() => !Module.spudPrefsBusy()), 'the preferences to reach IndexedDB');
      game.lines.length = 0;
      await game.page.goto(site.server.url);
      await start(game, true);
      await game.waitFor('loaded scene "LoadingScene"');
      assert.equal(await busOn(game.page, 1), 0, 'still off in the next run');
      assert.equal(await busOn(game.page, 0), 1);
    } finally {
      await game.ctx.close();
    }
  });
});

describe('the farm', { skip: notShipped(FARM) }, () => {
  test('a finger drags the shovel, and letting go puts it back', async () => {
    const game = await open('?scene=' + encodeURIComponent(FARM), phone);
    try {
      await game.waitFor(`loaded scene "${FARM}"`);
      const cdp = await game.ctx.newCDPSession(game.page);
      const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
      const home = await object(game.page, 'showel');
      // The shovel answers once the field's intro is over: press until it lifts.
      const lifted = await until(async () => {
        await touch('touchStart', home.pageX, home.pageY);
        await touch('touchMove', home.pageX + 4, home.pageY - 4);
        await new Promise((r) => setTimeout(r, 150));
        const now = await object(game.page, 'showel');
        if (Math.abs(now.pageX - home.pageX) > 1) return now;
        await touch('touchEnd');
        await new Promise((r) => setTimeout(r, 300));
      }, 'the shovel to lift', 15000);
      // Upwards, away from the soil, so that it digs nothing on the way.
      for (const [dx, dy] of [[20, -30], [40, -60]]) {
        await touch('touchMove', lifted.pageX + dx, lifted.pageY + dy);
        await new Promise((r) => setTimeout(r, 150));
        const now = await object(game.page, 'showel');
        assert.ok(Math.abs(now.pageX - (lifted.pageX + dx)) < 3 && Math.abs(now.pageY - (lifted.pageY + dy)) < 3,
          `shovel at ${now.pageX},${now.pageY} after the finger moved by ${dx},${dy} from ${lifted.pageX},${lifted.pageY}`);
      }
      await touch('touchEnd');
      const back = await until(async () => {
        const now = await object(game.page, 'showel');
        return Math.abs(now.x - home.x) < 0.01 && Math.abs(now.y - home.y) < 0.01 && now;
      }, 'the shovel to go home', 3000);
      assert.ok(back);
    } finally {
      await game.ctx.close();
    }
  });

  test('the unlock the farm earns survives a reload, in this browser only', async () => {
    const game = await open(`?scene=${encodeURIComponent(FARM)}&autoplay&until=LoadingScene&speed=60`);
    try {
      await game.waitFor('autoplay: reached "LoadingScene"', 90000);
      assert.equal(await pref(game.page, 'level1Completed'), 1);
      await until(() => game.page.evaluate(() => !Module.spudPrefsBusy()), 'the preferences to reach IndexedDB');
      game.lines.length = 0;
      await game.page.goto(site.server.url);
      await start(game);
      await game.waitFor('loaded scene "LoadingScene"');
      assert.equal(await pref(game.page, 'level1Completed'), 1);
    } finally {
      await game.ctx.close();
    }
    const fresh = await open();
    try {
      await fresh.waitFor('loaded scene "LoadingScene"');
      assert.equal(await pref(fresh.page, 'level1Completed'), 0);
    } finally {
      await fresh.ctx.close();
    }
  });
});

async function playsToTheEnd(query, packet = 'shelf: packet of style') {
  const game = await open(query);
  try {
    await game.waitFor(`autoplay: reached "${FINAL}"`, 600000);
    // The packet made goes onto the shelf the page keeps.
    await game.waitFor(packet, 10000);
  } finally {
    await game.ctx.close();
  }
}

test('?autoplay plays the whole game in the page', { skip: notShipped(FINAL) || notShipped(MENU) }, () =>
  playsToTheEnd('?autoplay&speed=120'));

// Taps only, with easy carry on: the factory stage, which needs no farm, is the shorter road.
test('?autoplay-taps plays the factory stage to the end with taps alone', { skip: notShipped(FINAL) || notShipped(MENU) },
  () => playsToTheEnd('?autoplay-taps&autoplay-stage=factory&autoplay-chips=1&speed=120', 'shelf: packet of style 1'));
