// End-to-end test of the browser build in headless Chromium: the page loads
// and idles, a stone is placed on a cell the game itself hatches as legal,
// the game is quit and resumed after a reload with the same board, a closed
// tab keeps the game too, and the files are in the browser's storage.
// Usage: node page.test.js [site folder] [--screenshot file.png]
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { serve } = require('./server');
const { W, H, freshBrowser, readStoredFiles, Game } = require('./game');

const FAREWELL = 'Thank you for playing Varlo. (version 1.3)';

const args = process.argv.slice(2);
const shotAt = args.indexOf('--screenshot');
const screenshot = shotAt >= 0 ? args.splice(shotAt, 2)[1] : null;
const site = path.resolve(args[0] || path.join(__dirname, '../../build/web/site'));

async function main() {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no page in ${site}`);
  const { server, url } = await serve(site);
  const browser = await freshBrowser('web');
  const context = browser.context;
  try {
    const game = new Game(await context.newPage());
    await game.open(url);

    // The screen: a whole factor of 640 x 480, drawn sharp, our own pointer.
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

    // The hall of fame the first start wrote is in the storage already, while
    // the game runs: a file is stored when the game syncs it, and the folder
    // whenever the game waits for the player.
    const early = await game.page.evaluate(readStoredFiles);
    assert.equal((early['/varlo/hiscore.dat'] || []).length, 320,
                 `stored while running: ${Object.keys(early).join(', ')}`);

    await game.click(600, 300);  // closes the about box
    await game.snap('opening');
    const opening = await game.t('filledCells', 'opening');
    assert.equal(opening.length, 6, `the opening shows ${opening.length} stones`);

    // A click on a stone of the opening is refused with the speaker's cue,
    // heard through Web Audio (started by the first click), and silence after.
    const sound0 = await game.page.evaluate(() => VarloPage.tones);
    const [oc, or] = opening[0];
    await game.click(10 + 45 * oc + 22, 60 + 50 * or + 25);
    const sound = await game.page.evaluate(() => ({
      tones: VarloPage.tones, hertz: VarloPage.hertz,
      audio: VarloPage.audio ? VarloPage.audio.ctx.state : 'none',
      wave: VarloPage.audio ? VarloPage.audio.osc.type : 'none' }));
    assert.ok(sound.tones > sound0, 'the refused click played no tone');
    assert.equal(sound.hertz, 0, 'the speaker is left sounding');
    assert.equal(sound.audio, 'running');
    assert.equal(sound.wave, 'square');

    await game.placeStone('first');

    // Esc asks to quit; y says yes. The game is put away and the page says
    // farewell.
    await game.key('Escape');
    await game.trace('quit');
    await game.page.keyboard.press('y');
    await game.page.waitForFunction(() => document.body.dataset.ended === '0');
    const farewell = await game.page.textContent('#textscreen');
    assert.ok(farewell.includes(FAREWELL), `the text screen shows: ${farewell}`);

    const stored = await game.page.evaluate(readStoredFiles);
    const save = stored['/varlo/savegame.dat'];
    assert.ok(save, `stored files: ${Object.keys(stored).join(', ')}`);
    assert.equal(save.length, 526);
    assert.equal(String.fromCharCode(...save.slice(0, 21)), 'Varlo 1.3 saved game.');
    assert.equal((stored['/varlo/hiscore.dat'] || []).length, 320, 'hiscore.dat is stored');
    for (const f of ['lucky.set', 'instruct.sif']) {
      assert.ok(stored['/varlo/' + f], `the bundled ${f} is in the game's folder`);
    }
    const board = await game.page.evaluate(() => __t.snaps['first-after']);

    // A reload resumes the game with the same board.
    await game.open(url);
    await game.click(600, 300);
    await game.page.evaluate((b) => { __t.snaps.before = b; }, board);
    await game.snap('resumed');
    assert.equal(await game.t('boardDiff', 'before', 'resumed'), 0,
                 'the resumed board differs from the one that was quit');
    const hof = await game.page.evaluate(() => FS.stat('/varlo/hiscore.dat').size);
    assert.equal(hof, 320);

    // A second stone, then the tab is closed without quitting: the game is
    // put away as when its window closes, and the next visit resumes it.
    await game.placeStone('second');
    const board2 = await game.page.evaluate(() => __t.snaps['second-after']);
    await game.page.close({ runBeforeUnload: false });

    const again = new Game(await context.newPage());
    await again.open(url);
    await again.click(600, 300);
    await again.page.evaluate((b) => { __t.snaps.before = b; }, board2);
    await again.snap('reopened');
    assert.equal(await again.t('boardDiff', 'before', 'reopened'), 0,
                 'the board after closing the tab differs');
    // The closing page's journal is cleared once the storage has it all.
    await again.page.waitForFunction(() => localStorage.getItem('varlo-journal') === null,
                                     null, { timeout: 10000 });
    if (screenshot) {
      await again.page.screenshot({ path: screenshot });
      console.log(`screenshot: ${screenshot}`);
    }
    assert.deepEqual([...game.errors, ...again.errors], [], 'errors on the page');
    console.log('web: all checks passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
