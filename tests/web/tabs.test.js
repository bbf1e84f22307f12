// Two tabs of the game on one browser's storage, in headless Chromium: both
// finishing a qualifying game keep both entries in the hall of fame, a tab
// whose Quit would replace a game another tab saved meanwhile asks which to
// keep, a tab closed then (when no one can answer) leaves the other's, a
// Quit that keeps no game never takes the other tab's, and a hall of fame
// another tab stored without the time of its record still comes in under
// the lock.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { readStoredFiles, storeFiles, Game } = require('./game');
const { emptyHallOfFame, hallOfFame, savedStones } = require('./fixtures');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// Two tabs, both at the about box of a game of their own.
async function twoTabs(context, url, files) {
  const first = new Game(await context.newPage());
  await first.open(url);
  if (files) {
    await first.page.evaluate(storeFiles, files);
    await first.open(url);
  }
  const second = new Game(await context.newPage());
  await second.open(url);
  return [first, second];
}

async function storedFile(game, name) {
  return (await game.page.evaluate(readStoredFiles))['/varlo/' + name];
}

test('two tabs that both finish a qualifying game keep both entries', TEST_TIMEOUT, async () => {
  await withBrowser('two-entries', async (context, served) => {
    const tabs = await twoTabs(context, served.url, { '/varlo/hiscore.dat': emptyHallOfFame() });
    for (const [game, name] of [[tabs[0], 'Ann'], [tabs[1], 'Bob']]) {
      await game.click(...points.quiet);
      await game.placeStone(name);
      await game.key('Escape');
      await game.key('y');  // the unfinished game gets in: the name entry
      for (const letter of name) await game.key(letter);
      await game.page.keyboard.press('Enter');
      // The second Quit would replace the first's saved game: it asks.
      if (game === tabs[1]) await game.page.click('#ask-this');
      await game.ended();
    }
    const names = hallOfFame(await storedFile(tabs[0], 'hiscore.dat')).map((e) => e.name);
    assert.ok(names.includes('Ann') && names.includes('Bob'), `the hall of fame: ${names}`);
  });
});

const ENDINGS = [
  { ending: 'a Quit answered "Keep this game"', answer: '#ask-this', keeps: 'this tab\'s' },
  { ending: 'a Quit answered "Keep the other tab\'s"', answer: '#ask-other', keeps: 'the other' },
  { ending: 'the tab closed', keeps: 'the other' },
  // The other tab's game gone while the question stood (its tab resumed it
  // and the game ended): nothing of the other's is left to keep, and this
  // game is not lost.
  { ending: 'a Quit answered "Keep the other tab\'s" once it had gone', answer: '#ask-other',
    gone: true, keeps: 'this tab\'s' },
];

for (const end of ENDINGS) {
  test(`a game another tab saved meanwhile: ${end.ending} keeps ${end.keeps}`, TEST_TIMEOUT,
       async () => {
    await withBrowser('two-games', async (context, served) => {
      const [first, second] = await twoTabs(context, served.url);
      await second.click(...points.quiet);
      await second.placeStone('second');
      await second.quit();
      const others = await storedFile(second, 'savegame.dat');
      assert.ok(others, 'the second tab stored no saved game');

      await first.click(...points.quiet);
      await first.placeStone('first');
      if (end.answer) {
        await first.quit({ toTheEnd: false });
        await first.page.waitForSelector('#ask', { state: 'visible', timeout: 20000 });
        // The question stands while the game waits: its own saved game is
        // written in its folder, not yet in the storage.
        const own = await first.page.evaluate(
          () => Array.from(FS.readFile('/varlo/savegame.dat')));
        assert.deepEqual(await storedFile(first, 'savegame.dat'), others);
        if (end.gone) await second.page.evaluate(storeFiles, { '/varlo/savegame.dat': null });
        await first.page.click(end.answer);
        await first.ended();
        const kept = await storedFile(second, 'savegame.dat');
        assert.deepEqual(kept, end.answer === '#ask-this' || end.gone ? own : others);
      } else {
        await first.page.close({ runBeforeUnload: false });
        await second.open(served.url);
        assert.deepEqual(await storedFile(second, 'savegame.dat'), others,
                         'the closed tab replaced the other tab\'s game');
      }
      assert.equal(savedStones(await storedFile(second, 'savegame.dat')), 7);
    });
  });
}

test('a Quit that keeps no game leaves the game another tab saved meanwhile', TEST_TIMEOUT,
     async () => {
  await withBrowser('no-game-kept', async (context, served) => {
    // A saved game that both tabs resume.
    const first = new Game(await context.newPage());
    await first.open(served.url);
    await first.click(...points.quiet);
    await first.placeStone('saved');
    await first.quit();
    const [resumer, saver] = await twoTabs(context, served.url);
    await saver.click(...points.quiet);
    await saver.placeStone('saver');
    await saver.quit();
    const others = await storedFile(saver, 'savegame.dat');
    assert.equal(savedStones(others), 8);

    // The other tab looks into the bag ("Who cares?"), so its Quit keeps no game.
    await resumer.click(...points.quiet);
    await resumer.gameMenu('peek_bag', 'peek');
    await resumer.click(...points.firstAnswer);  // "Who cares?"
    await resumer.quit();
    assert.deepEqual(await storedFile(resumer, 'savegame.dat'), others,
                     'the Quit took the other tab\'s saved game');
  });
});

test('a hall of fame another tab stored without its time comes in under the lock', TEST_TIMEOUT,
     async () => {
  await withBrowser('untimed-table', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await game.page.evaluate(storeFiles, { '/varlo/hiscore.dat': emptyHallOfFame() });
    await game.open(served.url);
    // Another tab's table, its first winner renamed (a result of this tab
    // leaves the winners as they are), stored in a record whose time is
    // damaged.
    const theirs = emptyHallOfFame();
    theirs.fill(0, 4, 34);
    Array.from('Other').forEach((ch, i) => { theirs[4 + i] = ch.charCodeAt(0); });
    await game.page.evaluate((bytes) => new Promise((resolve, reject) => {
      const req = indexedDB.open('/varlo');
      req.onsuccess = () => {
        const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
        tx.objectStore('FILE_DATA').put(
          { timestamp: 'damaged', mode: 0o100666, contents: new Uint8Array(bytes) },
          '/varlo/hiscore.dat');
        tx.oncomplete = () => { req.result.close(); resolve(); };
        tx.onerror = () => reject(new Error('cannot store the table'));
      };
    }), theirs);

    await game.click(...points.quiet);
    await game.placeStone('untimed');
    await game.key('Escape');
    await game.key('y');  // the unfinished game gets in: the name entry
    await game.page.waitForFunction(() => VarloPage.typingWanted === true);
    for (const letter of 'Cy') await game.key(letter);
    await game.page.keyboard.press('Enter');
    await game.ended();
    const names = hallOfFame(await storedFile(game, 'hiscore.dat')).map((e) => e.name);
    assert.ok(names.includes('Cy') && names.includes('Other'), `the hall of fame: ${names}`);
  });
});
