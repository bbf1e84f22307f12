// The game's folder in the browser's storage, in headless Chromium: the hall
// of fame stored while the game runs, the saved game and the bundled files
// stored at Quit (the stone sets the page draws the same bytes as the build's
// varlo-setmaker writes) and the game resumed after a reload with the same board,
// a tab closed without quitting that puts the game away for the next, the
// journal an earlier version of the page left behind taken in, and damaged
// journals passed over.
// WEB_SCREENSHOT=file.png keeps a picture of the resumed page.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { readStoredFiles, Game } = require('./game');
const { lastStoneGame } = require('./fixtures');
const { siteFolder, withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// The stone sets as the native build of the same tree drew them.
const SETS = ['lucky.set', 'numbers.set', 'contrast.set', 'patterns.set'];
const hostData = () => path.join(siteFolder(), '../host/data');

const FAREWELL = 'Thank you for playing Varlo. (version 1.3)';

test('a quit game is stored with the bundled files and a reload resumes it',
     TEST_TIMEOUT, async () => {
  await withBrowser('quit', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    // The hall of fame the first start wrote is in the storage already, while
    // the game runs: a file is stored when the game syncs it, and the folder
    // whenever the game waits for the player.
    const early = await game.page.evaluate(readStoredFiles);
    assert.equal((early['/varlo/hiscore.dat'] || []).length, 320,
                 `stored while running: ${Object.keys(early).join(', ')}`);

    await game.click(...points.quiet);  // closes the about box
    await game.placeStone('first');
    // Esc asks to quit; y says yes. The game is put away and the page says
    // farewell.
    await game.quit();
    const farewell = await game.page.textContent('#textscreen');
    assert.ok(farewell.includes(FAREWELL), `the text screen shows: ${farewell}`);

    const stored = await game.page.evaluate(readStoredFiles);
    const save = stored['/varlo/savegame.dat'];
    assert.ok(save, `stored files: ${Object.keys(stored).join(', ')}`);
    assert.equal(save.length, 526);
    assert.equal(String.fromCharCode(...save.slice(0, 21)), 'Varlo 1.3 saved game.');
    assert.equal((stored['/varlo/hiscore.dat'] || []).length, 320, 'hiscore.dat is stored');
    assert.ok(stored['/varlo/instruct.sif'], 'the bundled instruct.sif is in the game\'s folder');
    for (const f of SETS) {
      const drawn = stored['/varlo/' + f];
      assert.ok(drawn, `the bundled ${f} is in the game's folder`);
      assert.ok(Buffer.from(drawn).equals(fs.readFileSync(path.join(hostData(), f))),
                `${f} as the page drew it differs from the build's`);
    }
    const board = await game.picture('first-after');

    // A reload resumes the game with the same board.
    await game.open(served.url);
    assert.equal(await game.resumedBoardDiff(board, 'resumed'), 0,
                 'the resumed board differs from the one that was quit');
    const hof = await game.page.evaluate(() => FS.stat('/varlo/hiscore.dat').size);
    assert.equal(hof, 320);
  });
});

test('a tab closed without quitting puts the game away for the next tab',
     TEST_TIMEOUT, async () => {
  await withBrowser('closed-tab', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await game.click(...points.quiet);
    await game.placeStone('placed');
    const board = await game.picture('placed-after');
    // The game is put away as when its window closes.
    await game.page.close({ runBeforeUnload: false });

    const again = new Game(await context.newPage());
    await again.open(served.url);
    assert.equal(await again.resumedBoardDiff(board, 'reopened'), 0,
                 'the board after closing the tab differs');
    // The closing page's journal is cleared once the storage has it all.
    await again.page.waitForFunction(() => localStorage.getItem('varlo-journal') === null,
                                     null, { timeout: 10000 });
    const shot = process.env.WEB_SCREENSHOT;
    if (shot) await again.page.screenshot({ path: shot });
  });
});

test('the journal an earlier version of the page left is stored at the next visit',
     TEST_TIMEOUT, async () => {
  await withBrowser('old-journal', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    // That version's journal: one key, each file's time and bytes.
    await game.page.evaluate((bytes) => {
      const files = { '/varlo/savegame.dat': { t: Date.now(), d: btoa(String.fromCharCode(...bytes)) } };
      localStorage.setItem('varlo-journal', JSON.stringify(files));
    }, lastStoneGame());
    await game.open(served.url);
    const stored = await game.page.evaluate(readStoredFiles);
    assert.deepEqual(stored['/varlo/savegame.dat'], lastStoneGame());
    assert.equal(await game.page.evaluate(() => localStorage.getItem('varlo-journal')), null);
  });
});

test('damaged journals are passed over and the rest is stored', TEST_TIMEOUT, async () => {
  await withBrowser('damaged-journals', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await game.page.evaluate((bytes) => {
      const good = btoa(String.fromCharCode(...bytes));
      const journal = (files) => JSON.stringify({ written: Date.now(), files });
      localStorage.setItem('varlo-journal-a', '{ not a journal');
      localStorage.setItem('varlo-journal-b', journal({
        '/varlo/instruct.sif': { base: null, data: '%%% not base64', t: 1 },
        '/varlo/../elsewhere': { base: null, data: good, t: 1 },
        '/varlo/hiscore.dat': 7,
        '/varlo/savegame.dat': { base: null, data: good, t: 1 },
      }));
    }, lastStoneGame());
    await game.open(served.url);
    const stored = await game.page.evaluate(readStoredFiles);
    assert.deepEqual(stored['/varlo/savegame.dat'], lastStoneGame());
    assert.deepEqual(Object.keys(stored).filter((p) => !/^\/varlo\/[^/]+$/.test(p)), []);
    assert.equal((stored['/varlo/hiscore.dat'] || []).length, 320);
    assert.ok((stored['/varlo/instruct.sif'] || []).length > 1000, 'the help text was replaced');
  });
});
