// A game pad in the browser, through a Gamepad-API stand-in that this test
// controls: with deal 1 the pad closes the about box, steps with the d-pad
// to the legal cell (1, 0) and places the stone there, opens the Game menu
// with Start, steps down to Quit and answers "Really quit?" with the stick
// and A. The saved game in the browser's storage must hold that stone.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { installPad, readStoredFiles } = require('./game');
const { savedStones, savedCell } = require('./fixtures');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

const A = 0, START = 9, UP = 12, DOWN = 13, LEFT = 14;

test('a game pad places a stone, opens the Game menu and answers the question',
     TEST_TIMEOUT, async () => {
  await withBrowser('pad', async (context, served) => {
    const page = await context.newPage();
    await page.addInitScript(installPad);
    await page.goto(served.url + '?deal=1');
    await page.waitForFunction(() => document.body.dataset.ready === '1' &&
                               VarloPage.waitingForInput);
    await page.evaluate(() => __connect());

    const pointer = async () => {
      const p = await page.evaluate(() => Module._varlo_pointer_position());
      return { x: p % 640, y: Math.floor(p / 640) };
    };
    const press = async (button, times = 1) => {
      for (let i = 0; i < times; i++) {
        await page.evaluate((b) => __setButton(b, true), button);
        await page.waitForTimeout(80);
        await page.evaluate((b) => __setButton(b, false), button);
        await page.waitForTimeout(80);
      }
    };

    await press(A);  // closes the about box
    await page.waitForTimeout(300);
    // From the screen's centre, cell (6, 3), to cell (1, 0).
    await press(UP, 3);
    await press(LEFT, 5);
    assert.deepEqual(await pointer(), { x: 77, y: 85 }, 'the d-pad did not reach cell (1, 0)');
    await press(A);
    await page.waitForTimeout(500);

    await press(START);
    await page.waitForTimeout(400);
    const title = await pointer();
    assert.ok(title.y < 22, `Start left the pointer at ${title.x}, ${title.y}, not on the menu bar`);
    await press(DOWN, 8);  // the eighth row: Quit
    const quit = await pointer();
    assert.ok(quit.y > 22 + 7 * 21 && quit.y < 22 + 8 * 21, `Quit's row is not at ${quit.y}`);
    await press(A);
    await page.waitForTimeout(500);

    // The stick, steered toward the question's "Yes" as a player's eye would.
    const [yesX, yesY] = points.firstAnswer;
    for (let i = 0; i < 400; i++) {
      const p = await pointer();
      const dx = yesX - p.x, dy = yesY - p.y;
      if (Math.abs(dx) <= 2 && Math.abs(dy) <= 2) break;
      const push = (d) => (d === 0 ? 0 : Math.sign(d) * (0.2 + Math.min(Math.abs(d), 40) * 0.012));
      await page.evaluate(([x, y]) => __setStick(x, y), [push(dx), push(dy)]);
      await page.waitForTimeout(20);
    }
    await page.evaluate(() => __setStick(0, 0));
    const yes = await pointer();
    assert.ok(Math.abs(yes.x - yesX) <= 3 && Math.abs(yes.y - yesY) <= 3,
              `the stick left the pointer at ${yes.x}, ${yes.y}`);
    await page.waitForTimeout(200);
    await press(A);
    await page.waitForFunction(() => document.body.dataset.ended === '0', null, { timeout: 20000 });

    const save = (await page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
    assert.ok(save, 'no saved game is stored');
    assert.equal(savedStones(save), 7, 'stones on the saved board');
    assert.equal(savedCell(save, 1, 0), 49, 'cell (1, 0) does not hold deal 1\'s stone 49');
  });
});
