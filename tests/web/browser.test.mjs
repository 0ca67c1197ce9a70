// The page and the browser around it, as a family's phone meets them: the connection that
// comes and goes, the page put away and brought back, the back gesture, the goodbye, a
// thumb resting on the screen, and an ad's way out.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { FARM, MENU, accept, answerGate, banner, button, buttons, listen, object, openGame, openStarted, phone, pref,
  scriptFields, servedPage, setHidden, shippedScenes, sleep, start, tap, until } from './page.mjs';

const shipped = shippedScenes();
const STAGES = '2. Selection Scene';
const exitPopUp = scriptFields(shipped.get(MENU), 'ExitPopUp')?.ExitPopBg;

const site = servedPage();

const open = (query = '', screen = phone) => openStarted(site.browser, site.server.url + query, screen);
const shown = async (game, path) => (await object(game.page, path))?.active === true;
const since = (game, mark, text) => game.lines.slice(mark).filter((l) => l.includes(text));

describe('the connection', () => {
  // As `--offline`: no ad asked for and no video to unlock with; back online, no reload.
  test('offline mid-game asks for no ad and unlocks nothing; online again the video plays', async () => {
    const game = await open();
    try {
      await accept(game);
      await game.waitFor('RewardedAdLoaded event received');
      await until(() => banner(game.page), 'the banner');
      await game.ctx.setOffline(true);
      await game.waitFor('ad service: offline');
      const offlineFrom = game.lines.length;
      await until(async () => !(await banner(game.page)), 'the banner to go while offline');

      await tap(game, await button(game, scriptFields(shipped.get(MENU), 'MainMenu').button));
      await game.waitFor(`loaded scene "${STAGES}"`, 20000);
      await tap(game, await button(game, 'FactoryStage/VideoBadge'));
      await tap(game, await button(game, 'VideoAdPopUp/YesButton'));
      await until(() => shown(game, 'NoInternetPopUp'), 'the no-internet note');
      await sleep(500);
      assert.equal(await pref(game.page, 'DoorUnlocked'), 0);
      assert.deepEqual(since(game, offlineFrom, 'ad request:'), [], 'nothing asked while offline');
      assert.equal(await banner(game.page), null);

      await game.ctx.setOffline(false);
      await game.waitFor('ad service: online again');
      await tap(game, await button(game, 'NoInternetPopUp/OKButton'));
      await tap(game, await button(game, 'FactoryStage/VideoBadge'));
      await tap(game, await button(game, 'VideoAdPopUp/YesButton'));
      await until(async () => (await pref(game.page, 'DoorUnlocked')) === 1, 'the whole video to unlock the factory', 15000);
    } finally {
      await game.ctx.close();
    }
  });

  test('a page opened offline asks for no ad until the connection comes', async () => {
    const context = await site.browser.newContext({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    const game = await openGame(site.browser, site.server.url, { context });
    try {
      await game.page.locator('#play').waitFor({ state: 'visible', timeout: 20000 });
      await context.setOffline(true);  // the page is all here: the game starts offline
      await start(game, true);
      await accept(game, { ads: false });
      await sleep(1500);
      assert.deepEqual(since(game, 0, 'ad request:'), []);
      assert.equal(await banner(game.page), null);
      await context.setOffline(false);
      await until(() => banner(game.page), 'the banner once online');
    } finally {
      await context.close();
    }
  });
});

describe('the page out of sight', () => {
  test('the page hidden stops its sound; shown again the music plays on', async () => {
    const game = await open();
    try {
      await accept(game);
      const ears = await listen(game.page);
      await until(() => ears.heard(), 'the menu music');
      await setHidden(game.page, true);
      await sleep(300);
      await ears.heard();  // what was on its way out
      await sleep(1200);
      assert.equal(await ears.heard(), false, 'silent while hidden');
      await setHidden(game.page, false);
      await until(() => ears.heard(), 'the music again');
    } finally {
      await game.ctx.close();
    }
  });

  test('the goodbye screen stays silent, also after the page was away and a key was pressed', { skip: !exitPopUp && 'no exit confirmation yet' }, async () => {
    const game = await open();
    try {
      await accept(game);
      const ears = await listen(game.page);
      await until(() => ears.heard(), 'the menu music');
      await game.page.keyboard.press('Escape');
      const yes = await until(async () => (await buttons(game.page))
        .find((b) => b.path.startsWith(exitPopUp + '/') && /yes/i.test(b.path)), 'the exit confirmation');
      await tap(game, yes);
      await game.page.locator('#goodbye').waitFor({ state: 'visible', timeout: 5000 });
      await sleep(300);
      await ears.heard();
      await setHidden(game.page, true);
      await setHidden(game.page, false);
      await game.page.keyboard.press('a');
      await game.page.touchscreen.tap(20, 20);
      await sleep(1200);
      assert.equal(await ears.heard(), false, 'silent after goodbye');
    } finally {
      await game.ctx.close();
    }
  });
});

describe('a still screen', () => {
  // Each frame asked of the browser costs the page a whole frame's work, drawn or not.
  test('the first-launch pop-up standing still asks the browser for next to no frames, and a tap still reaches it', async () => {
    const count = () => {
      window.spudAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (f) => ++window.spudAsked && ask(f);
    };
    const game = await openStarted(site.browser, site.server.url, { ...phone, init: count });
    try {
      await game.waitFor(`loaded scene "${MENU}"`, 30000);
      await sleep(4000);  // the fade and the pop-up's way in
      const asked = await game.page.evaluate(async () => {
        const from = window.spudAsked;
        await new Promise((r) => setTimeout(r, 2000));
        return window.spudAsked - from;
      });
      assert.ok(asked < 30, `${asked} frames asked for in 2 s of a still screen`);
      await accept(game);
    } finally {
      await game.ctx.close();
    }
  });
});

describe('the back gesture', { skip: !exitPopUp && 'no exit confirmation yet' }, () => {
  test('works again after the first one: each back reaches the game and the page stays', async () => {
    const game = await open();
    try {
      await accept(game);
      assert.equal(await shown(game, 'StorageNotice/Card'), false, 'storage that keeps says nothing');
      const address = game.page.url();
      for (let round = 0; round < 3; ++round) {
        await game.page.goBack();
        const no = await until(async () => (await buttons(game.page)).find((b) => b.path === exitPopUp + '/NoButton'),
          `the exit confirmation on back ${round + 1}`);
        assert.equal(game.page.url(), address);
        await tap(game, no);
        await until(async () => !(await shown(game, exitPopUp)), 'the confirmation to close');
      }
      assert.equal(await game.page.locator('#canvas').isVisible(), true);
    } finally {
      await game.ctx.close();
    }
  });
});

// A browser that keeps no site data: IndexedDB and localStorage both refuse, as Chrome's
// "block all site data" does.
function blockStorage() {
  const denied = () => { throw new DOMException('site data is blocked', 'SecurityError'); };
  IDBFactory.prototype.open = denied;
  Object.defineProperty(window, 'localStorage', { configurable: true, get: denied });
}

// SPUD_WEB_SHOTS=DIR keeps the pictures of the notice for people to look at.
async function keepPicture(game, name) {
  if (!process.env.SPUD_WEB_SHOTS) return;
  mkdirSync(process.env.SPUD_WEB_SHOTS, { recursive: true });
  await game.page.screenshot({ path: join(process.env.SPUD_WEB_SHOTS, name + '.png') });
}

describe('storage', () => {
  const screens = [
    { name: 'phone-sideways', touch: true, viewport: { width: 915, height: 412 }, scale: 2.625 },
    { name: 'phone-upright', touch: true, viewport: { width: 412, height: 915 }, scale: 2.625 },
  ];
  for (const screen of screens)
    test(`blocked storage is said on screen once and the game plays on (${screen.name})`, async () => {
      const game = await openStarted(site.browser, site.server.url, { ...screen, init: blockStorage });
      try {
        await game.waitFor(`loaded scene "${MENU}"`, 30000);
        await until(() => shown(game, 'StorageNotice/Card'), 'the storage notice');
        assert.equal(await shown(game, 'StorageNotice/Card/Picture'), true, 'with its picture');
        await game.waitFor('they last for this visit only');
        await sleep(500);  // the first-launch note's own fade
        await keepPicture(game, `storage-notice-${screen.name}`);

        await accept(game);  // the first-launch note answers under the notice
        assert.equal(await shown(game, 'StorageNotice/Card'), true, 'the notice stays until tapped');
        const card = await object(game.page, 'StorageNotice/Card');
        await tap(game, card);
        await until(async () => !(await shown(game, 'StorageNotice/Card')), 'the notice to go on a tap');

        await tap(game, await button(game, 'GrownUpsButton'));
        await answerGate(game);
        await until(() => shown(game, 'ParentsCorner/Veil/Panel/StorageWarning'), "the corner's storage line");
        assert.equal(await shown(game, 'ParentsCorner/Veil/Panel/KeptLine'), false);
        await keepPicture(game, `storage-corner-${screen.name}`);
        await tap(game, await button(game, 'ParentsCorner/Veil/Panel/CloseButton'));

        const mark = game.lines.length;
        await tap(game, await button(game, scriptFields(shipped.get(MENU), 'MainMenu').button));
        await until(() => since(game, mark, 'loaded scene "').some((l) => !l.includes(MENU)), 'play to leave the menu');
        assert.equal(since(game, 0, 'they last for this visit only').length, 1, 'said once');
      } finally {
        await game.ctx.close();
      }
    });
});

// Two fingers through Chrome's own touch events: each carries its id from press to release.
// A start or move lists every finger down; an end lists the fingers that lift, since
// Chrome lifts the points an end names (or all of them when it names none).
function fingers(game) {
  const down = new Map();
  let cdp;
  const send = async (type, points) => {
    cdp ||= await game.ctx.newCDPSession(game.page);
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...points].map(([id, p]) => ({ id, ...p })) });
  };
  return {
    press: (id, x, y) => { down.set(id, { x, y }); return send('touchStart', down); },
    move: (id, x, y) => { down.set(id, { x, y }); return send('touchMove', down); },
    lift: (id) => {
      const lifted = [[id, down.get(id)]];
      down.delete(id);
      return send('touchEnd', lifted);
    },
  };
}

describe('touch', { skip: !shipped.has(FARM) && 'no farm yet' }, () => {
  test('a thumb resting on the scenery leaves the shovel to the other hand', async () => {
    const game = await open('?scene=' + encodeURIComponent(FARM));
    try {
      await game.waitFor(`loaded scene "${FARM}"`);
      const hands = fingers(game);
      // Where a hand holds a phone sideways: low on the left edge.
      await hands.press(1, 30, phone.viewport.height - 40);
      const home = await object(game.page, 'showel');
      const lifted = await until(async () => {
        await hands.press(2, home.pageX, home.pageY);
        await hands.move(2, home.pageX + 4, home.pageY - 4);
        await sleep(150);
        const now = await object(game.page, 'showel');
        if (Math.abs(now.pageX - home.pageX) > 1) return now;
        await hands.lift(2);
        await sleep(300);
      }, 'the shovel to lift with a thumb resting', 15000);
      for (const [dx, dy] of [[20, -30], [40, -60]]) {
        await hands.move(2, lifted.pageX + dx, lifted.pageY + dy);
        await sleep(150);
        const now = await object(game.page, 'showel');
        assert.ok(Math.abs(now.pageX - (lifted.pageX + dx)) < 3 && Math.abs(now.pageY - (lifted.pageY + dy)) < 3,
          `shovel at ${now.pageX},${now.pageY} after the finger moved by ${dx},${dy}`);
      }
      // The thumb moving a little as it rests does not take the shovel.
      await hands.move(1, 34, phone.viewport.height - 44);
      await sleep(150);
      const held = await object(game.page, 'showel');
      assert.ok(Math.abs(held.pageX - (lifted.pageX + 40)) < 3, 'the shovel stays with its finger');
      // Where the page sees the fingers still down: the thumb alone, not the other hand.
      await game.page.evaluate(() => addEventListener('touchend', (e) => { window.resting = [...e.touches].map((t) => t.clientX); }, true));
      await hands.lift(2);
      await until(async () => JSON.stringify(await game.page.evaluate(() => window.resting)) === '[34]', 'the thumb alone to rest');
      await until(async () => {
        const now = await object(game.page, 'showel');
        return Math.abs(now.x - home.x) < 0.01 && Math.abs(now.y - home.y) < 0.01;
      }, 'the shovel to go home while the thumb still rests', 3000);
      await hands.lift(1);
    } finally {
      await game.ctx.close();
    }
  });
});

describe('ads', () => {
  test("a tap on the banner leaves only through the ad's own button, and that asks the gate first", async () => {
    const game = await open();
    try {
      await accept(game);
      const strip = await until(() => banner(game.page), 'the banner');
      const mark = game.lines.length;
      // Across the whole strip, a tap every 24 px: none leaves the game unasked.
      let gate = false;
      for (let x = strip.left + 6; x < strip.right && !gate; x += 24) {
        await game.page.touchscreen.tap(x, (strip.top + strip.bottom) / 2);
        await sleep(120);
        gate = await shown(game, 'ParentalGate/Veil');
      }
      assert.deepEqual(since(game, mark, 'HandleAdLeftApplication'), [], 'nothing left the game without the gate');
      assert.ok(gate, "the ad's way out asks the gate");
      // The gate is up: the banner under it does not answer.
      for (let x = strip.left + 6; x < strip.right; x += 48) await game.page.touchscreen.tap(x, (strip.top + strip.bottom) / 2);
      await sleep(300);
      assert.deepEqual(since(game, mark, 'HandleAdLeftApplication'), []);
      assert.deepEqual(since(game, mark, 'opening '), [], 'no link opened either');
      await answerGate(game);
      await until(() => since(game, mark, 'HandleAdLeftApplication').length === 1, 'the ad to leave once the gate is passed');
    } finally {
      await game.ctx.close();
    }
  });
});
