// A page left at any moment keeps what the game put away, in headless
// Chromium: a reload (F5) or a navigation to another address right after a
// placement leaves the saved game in the storage for the next page, three
// times of three, and a reload during the name entry after a win keeps the
// result and never brings the won game back.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { readStoredFiles, storeFiles, Game } = require('./game');
const { lastStoneGame, savedStones, hallOfFame } = require('./fixtures');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

const WAYS_OUT = [
  { how: 'a reload (F5)', leave: (page) => page.reload(), resumes: true },
  { how: 'a navigation to ?deal=7', leave: (page, url) => page.goto(url + '?deal=7') },
];

for (const way of WAYS_OUT) {
  test(`${way.how} right after a placement keeps the saved game, three times of three`,
       TEST_TIMEOUT, async () => {
    await withBrowser('leave', async (context, served) => {
      const game = new Game(await context.newPage());
      for (let round = 1; round <= 3; round++) {
        await game.open(served.url);  // resumes the game of the round before
        await game.click(...points.quiet);
        await game.placeStone(`round${round}`);
        const board = await game.picture(`round${round}-after`);
        await way.leave(game.page, served.url);
        await game.started();
        const save = (await game.page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
        assert.ok(save, `round ${round}: no saved game after ${way.how}`);
        assert.equal(savedStones(save), 6 + round, `round ${round}: stones on the saved board`);
        if (way.resumes) {
          assert.equal(await game.resumedBoardDiff(board, `resumed${round}`), 0,
                       `round ${round}: the resumed board differs`);
        }
      }
    });
  });
}

test('a reload during the name entry after a win keeps the result and ends the game',
     TEST_TIMEOUT, async () => {
  await withBrowser('name-entry', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await game.page.evaluate(storeFiles, { '/varlo/savegame.dat': lastStoneGame() });
    await game.open(served.url);  // resumes the game one stone from its end
    await game.click(...points.quiet);
    await game.click(...points.cell(0, 6));  // the last stone: "Congratulations... You win!"
    await game.click(...points.gameOver);  // "Yaay!": the name entry
    for (const letter of 'Reload') await game.key(letter);

    await game.page.reload();
    await game.started();
    const stored = await game.page.evaluate(readStoredFiles);
    const entries = hallOfFame(stored['/varlo/hiscore.dat']);
    assert.deepEqual({
      entered: entries.some((e) => e.name === 'Reload' && e.score === 66 && e.left === 0),
      wonGameBack: stored['/varlo/savegame.dat'] !== undefined,
    }, { entered: true, wonGameBack: false }, `the hall of fame: ${JSON.stringify(entries)}`);
  });
});
