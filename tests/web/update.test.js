// A new build put up, in headless Chromium: the next visit brings its
// worker, which replaces the cache (only the old build's files go) and says
// a new version is ready; the visit after runs the new build and resumes the
// saved game the old one stored.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readStoredFiles, untilOffline, Game } = require('./game');
const { siteFolder, withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

const STAMP = path.join(__dirname, '../../scripts/web-stamp.sh');

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// A new build is put up: the next visit brings its worker, which replaces
// the cache (only the old build's files go) and says a new version is ready;
// the visit after runs the new build, and the saved game is still there.
test('a new build replaces the old one\'s files and keeps the saved game', TEST_TIMEOUT,
     async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'varlo-update-'));
  try {
    const v1 = path.join(work, 'v1'), v2 = path.join(work, 'v2');
    fs.cpSync(siteFolder(), v1, { recursive: true });
    fs.cpSync(siteFolder(), v2, { recursive: true });
    const page2 = path.join(v2, 'index.html');
    fs.writeFileSync(page2, fs.readFileSync(page2, 'utf8')
      .replace('<title>', '<meta name="varlo-test-build" content="2">\n<title>'));
    execFileSync(STAMP, [v2], { stdio: 'pipe' });

    await withBrowser('update', { root: v1 }, async (context, served) => {
      let game = new Game(await context.newPage());
      await game.open(served.url);
      await untilOffline(game.page);
      const [oldCache] = await cacheNames(game.page);
      await game.click(...points.quiet);
      await game.placeStone('v1');
      const board = await game.picture('v1-after');
      // Quit with y: the game is put away and stored.
      await game.quit();
      const saved = (await game.page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
      assert.ok(saved, 'no saved game before the update');

      served.setRoot(v2);
      await game.open(served.url);
      await game.page.waitForSelector('#update-note', { state: 'visible', timeout: 20000 });
      await game.page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 &&
                                                                    k[0] !== old),
                                      oldCache, { timeout: 20000 });
      game = new Game(await context.newPage());
      await game.open(served.url);
      assert.equal(await game.page.evaluate(
        () => document.querySelector('meta[name="varlo-test-build"]') !== null), true,
        'the visit after the update runs the old build');
      const stored = await game.page.evaluate(readStoredFiles);
      assert.deepEqual(stored['/varlo/savegame.dat'], saved, 'the update changed the saved game');
      assert.equal((stored['/varlo/hiscore.dat'] || []).length, 320);
      assert.equal(await game.resumedBoardDiff(board, 'updated'), 0,
                   'the game resumed after the update differs');
    });
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
