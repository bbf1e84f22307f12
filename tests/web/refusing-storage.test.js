// A browser storage that refuses, in headless Chromium: a write the browser
// turns down for want of room, breaks off, or refuses at once is said on the
// page in words (what was not kept and why, and that the next page tries
// again, since the game has gone on to its farewell), and the next visit
// stores what was kept aside and resumes it; a
// storage blocked from the start is said once and the game plays without it.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { readStoredFiles, Game } = require('./game');
const { savedStones } = require('./fixtures');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// Runs in the page before its scripts: while window.__refuse names a way,
// every write of the storage is refused that way. A full storage and a
// write broken off end the transaction as the browser does, once the write
// is made (its error a QuotaExceededError, or none); the third throws at
// the call.
function installRefusal() {
  const refuse = (original) => function(...args) {
    const how = window.__refuse;
    if (how === 'throw') throw new DOMException('The storage is not available', 'InvalidStateError');
    const request = original.apply(this, args);
    if (how === 'quota' || how === 'abort') {
      const tx = this.transaction;
      request.addEventListener('success', () => {
        if (how === 'quota') {
          const full = new DOMException('The quota has been exceeded', 'QuotaExceededError');
          Object.defineProperty(tx, 'error', { configurable: true, get: () => full });
        }
        tx.abort();
      });
    }
    return request;
  };
  IDBObjectStore.prototype.put = refuse(IDBObjectStore.prototype.put);
  IDBObjectStore.prototype.delete = refuse(IDBObjectStore.prototype.delete);
}

const REFUSALS = [
  { how: 'quota', refusal: 'a full storage', says: /storage for this page is full/ },
  { how: 'abort', refusal: 'a write broken off', says: /broke off/ },
  { how: 'throw', refusal: 'a write refused at once', says: /refused/ },
];

for (const r of REFUSALS) {
  test(`${r.refusal} is said on the page, the game goes on, the next visit keeps the game`,
       TEST_TIMEOUT, async () => {
    await withBrowser('refusing', async (context, served) => {
      const page = await context.newPage();
      await page.addInitScript(installRefusal);
      const game = new Game(page);
      await game.open(served.url);
      await game.click(...points.quiet);
      await game.placeStone('refused');
      const board = await game.picture('refused-after');

      await page.evaluate((how) => { window.__refuse = how; }, r.how);
      await game.quit();
      assert.match(await page.textContent('#textscreen'), /Thank you for playing Varlo/);
      const note = page.locator('#store-note');
      assert.ok(await note.isVisible(), 'the page says nothing of the refused write');
      const words = await note.textContent();
      assert.match(words, /your saved game/, words);
      assert.match(words, r.says, words);
      // Said after the farewell: no game goes on, the next page tries again.
      assert.doesNotMatch(words, /game goes on/, words);
      assert.match(words, /tries again when the page opens again\.$/, words);
      assert.equal((await page.evaluate(readStoredFiles))['/varlo/savegame.dat'], undefined,
                   'the refused write is in the storage');

      // The next visit, with the storage willing again.
      await game.open(served.url);
      const save = (await page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
      assert.ok(save, 'the next visit has no saved game');
      assert.equal(savedStones(save), 7);
      assert.equal(await game.resumedBoardDiff(board, 'resumed'), 0, 'the resumed board differs');
      assert.equal(await page.locator('#store-note').isVisible(), false);
    });
  });
}

test('a storage blocked from the start is said once, and the game plays and quits',
     TEST_TIMEOUT, async () => {
  await withBrowser('blocked-storage', async (context, served) => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The user denied the storage', 'SecurityError');
      };
    });
    const game = new Game(page);
    await game.open(served.url);
    assert.ok(await page.locator('#storage-note').isVisible(),
              'the page does not say it keeps no files');
    await game.click(...points.quiet);
    await game.placeStone('unstored');
    await game.quit();
    assert.equal(await page.locator('#store-note').isVisible(), false);
  });
});
