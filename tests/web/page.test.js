// The game on the page, in headless Chromium: the screen at a whole factor,
// drawn sharp with the game's own pointer; the game asleep while it waits;
// a refused click heard through Web Audio; a stone placed on a cell the game
// itself hatches as legal.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { W, H, Game } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

test('the screen is a sharp whole factor of 640 x 480 and the waiting game sleeps',
     TEST_TIMEOUT, async () => {
  await withBrowser('screen', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    const view = await game.page.evaluate(() => {
      const c = document.getElementById('screen');
      const s = getComputedStyle(c);
      return { w: c.getBoundingClientRect().width, h: c.getBoundingClientRect().height,
               rendering: s.imageRendering, cursor: s.cursor, title: document.title };
    });
    assert.equal(view.title, 'Varlo');
    assert.equal(view.w % W, 0, `canvas ${view.w} wide`);
    assert.equal(view.w / W, view.h / H);
    assert.ok(view.w / W >= 2, 'a 1400 x 1100 window fits the game twice over');
    assert.equal(view.rendering, 'pixelated');
    assert.equal(view.cursor, 'none');

    // Waiting for a click on the about box, the game sleeps: a few wake-ups a
    // second at most, not a busy loop.
    const waits0 = await game.page.evaluate(() => VarloPage.waits);
    await game.page.waitForTimeout(3000);
    const waits1 = await game.page.evaluate(() => VarloPage.waits);
    assert.ok(waits1 - waits0 <= 10, `${waits1 - waits0} wake-ups in 3 s of waiting`);
  });
});

test('a refused click sounds through Web Audio and a hatched cell takes the stone',
     TEST_TIMEOUT, async () => {
  await withBrowser('play', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await game.click(...points.quiet);  // closes the about box
    await game.snap('opening');
    const opening = await game.t('filledCells', 'opening');
    assert.equal(opening.length, 6, `the opening shows ${opening.length} stones`);

    // A click on a stone of the opening is refused with the speaker's cue,
    // heard through Web Audio (started by the first click), and silence after.
    const sound0 = await game.page.evaluate(() => VarloPage.tones);
    const [oc, or] = opening[0];
    await game.click(...points.cell(oc, or));
    const sound = await game.page.evaluate(() => ({
      tones: VarloPage.tones, hertz: VarloPage.hertz,
      audio: VarloPage.audio ? VarloPage.audio.ctx.state : 'none',
      wave: VarloPage.audio ? VarloPage.audio.osc.type : 'none' }));
    assert.ok(sound.tones > sound0, 'the refused click played no tone');
    assert.equal(sound.hertz, 0, 'the speaker is left sounding');
    assert.equal(sound.audio, 'running');
    assert.equal(sound.wave, 'square');

    await game.placeStone('first');
  });
});
