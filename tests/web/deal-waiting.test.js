// A deal asked for while a saved game waits, in headless Chromium, as on the
// desktop: ?deal=N resumes the saved game (the page shows no deal number),
// the saved game stays as it was, and the first New game deals N under its
// number.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { readStoredFiles, Game } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

async function dealLine(page) {
  return page.evaluate(() => {
    const line = document.getElementById('deal');
    return line.dataset.none === '1' ? null : document.getElementById('deal-link').textContent;
  });
}

test('?deal=N with a saved game waiting resumes it, and N comes with New game',
     TEST_TIMEOUT, async () => {
  await withBrowser('deal-waiting', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await game.click(...points.quiet);  // closes the about box
    await game.placeStone('placed');
    const board = await game.picture('placed-after');
    await game.quit();
    const saved = (await game.page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
    assert.equal((saved || []).length, 526, 'the game was not saved');

    await game.open(served.url + '?deal=7');
    assert.equal(await game.resumedBoardDiff(board, 'resumed'), 0,
                 'the saved game was not resumed');
    assert.equal(await dealLine(game.page), null, 'a resumed game has no number');
    const kept = (await game.page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
    assert.deepEqual(kept, saved, 'the saved game changed');

    // Game, "New game", "Yes": deal 7.
    const newGame = points.menu('new_game');
    await game.click(...newGame.title);
    await game.click(...newGame.row);
    await game.click(...points.firstAnswer);
    assert.equal(await dealLine(game.page), 'deal 7');
    assert.deepEqual(game.errors, []);
  });
});
