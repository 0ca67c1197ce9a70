// The web page in Debian's chromium, played as a child plays it: a tap to start, taps on
// buttons, a finger dragging the shovel, a reload that keeps what was earned.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { buttons, launch, object, openGame, pref, scriptFields, screenPixels, serve, shippedScenes, start, until }
  from './page.mjs';

const shipped = shippedScenes();
const MENU = '1. MainMenu Scene', FARM = '3. FarmingPotatoes', FINAL = '12. Final Scene';
const notShipped = (name) => !shipped.has(name) && `"${name}" is not shipped yet`;
const phone = { touch: true, viewport: { width: 844, height: 390 }, scale: 3 };

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(query = '', { touch = false, viewport = { width: 960, height: 640 }, scale = 1 } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale });
  const game = await openGame(browser, server.url + query, { context });
  await start(game, touch);
  return game;
}

const tap = (game, at) => game.page.touchscreen.tap(at.pageX, at.pageY);

describe('the page', () => {
  // The game's view is 3:2; the bars go on the long sides of the screen.
  const screens = [
    { name: 'desktop window', viewport: { width: 960, height: 640 }, scale: 1 },
    { name: 'phone upright', viewport: { width: 390, height: 844 }, scale: 3, touch: true },
    { name: 'phone sideways', viewport: { width: 844, height: 390 }, scale: 3, touch: true },
    { name: 'tablet', viewport: { width: 1024, height: 768 }, scale: 2, touch: true },
  ];
  for (const screen of screens)
    test(`fills a ${screen.name} at its pixel density with the game letterboxed`, async () => {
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
        if (top >= 2) {
          assert.ok(dark(px.at(width / 2, top - 2)), 'bar above the view');
          assert.ok(dark(px.at(width / 2, height - top + 1)), 'bar below the view');
        }
        if (left >= 2) {
          assert.ok(dark(px.at(left - 2, height / 2)), 'bar left of the view');
          assert.ok(dark(px.at(width - left + 1, height / 2)), 'bar right of the view');
        }
      } finally {
        await game.ctx.close();
      }
    });

  test('starts the sound with the tap that starts the game', async () => {
    const context = await browser.newContext();
    const game = await openGame(browser, server.url, { context });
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

describe('the main menu', { skip: notShipped(MENU) }, () => {
  const menu = shipped.get(MENU);
  const popUp = scriptFields(menu, 'UIEffectAndAdsScript')?.personalizeObjectPopUp;
  const play = scriptFields(menu, 'MainMenu')?.button;
  const exitPopUp = scriptFields(menu, 'ExitPopUp')?.ExitPopBg;

  const question = scriptFields(menu, 'ConcentAndPolicy')?.consentPanel;

  // Taps "accept" on the privacy pop-up of the first launch, then "yes" to the grown-ups'
  // question about the ads where the menu asks it.
  async function accept(game) {
    await game.waitFor(`loaded scene "${MENU}"`, 30000);
    const ok = await until(async () => (await buttons(game.page)).find((b) => b.path.startsWith(popUp + '/')),
      'the privacy pop-up');
    await tap(game, ok);
    await until(async () => (await pref(game.page, 'Consent')) === 1, 'the consent to be stored');
    if (!question) return;
    const yes = await until(async () => (await buttons(game.page)).find((b) => b.path === question + '/YesButton'),
      "the grown-ups' question");
    await tap(game, yes);
    await until(async () => (await pref(game.page, 'ConsentSet')) === 1, 'the answer to be stored');
  }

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
    const context = await browser.newContext({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    await context.addInitScript(() => {
      if (sessionStorage.getItem('stalled')) return;
      sessionStorage.setItem('stalled', 'yes');
      IDBObjectStore.prototype.put = () => ({});  // a write that never finishes
    });
    const game = await openGame(browser, server.url, { context });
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
      await game.page.goto(server.url);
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

test('?autoplay plays the whole game in the page', { skip: notShipped(FINAL) || notShipped(MENU) }, async () => {
  const game = await open('?autoplay&speed=120');
  try {
    await game.waitFor(`autoplay: reached "${FINAL}"`, 600000);
  } finally {
    await game.ctx.close();
  }
});
