// The analysis in the browser, in headless Chromium: after a lost game (deal
// 807 as a player who takes the most points now plays it) and after a won
// one (the same deal played to a full board), the deal's line under the
// picture says the verdict and A opens the view, drawn as the runner's
// reference pictures show it; its replay is left and the board comes back;
// during play A asks first; on a touch screen the A button beside Esc is the
// key.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');
const { Game } = require('./game');

// Deal 807's greedy game (8 placements, then the next stone fits nowhere)
// and a way through the whole deal, as column and row.
const GREEDY_807 = [[1, 0], [7, 4], [2, 0], [1, 1], [3, 0], [1, 2], [10, 0], [9, 0]];
const WINNING_807 = [
  [1, 0], [7, 4], [2, 0], [1, 1], [5, 2], [1, 2], [10, 0], [9, 0], [3, 0], [8, 0], [4, 0],
  [5, 0], [5, 1], [7, 0], [3, 1], [7, 1], [9, 1], [6, 3], [4, 1], [3, 2], [11, 1], [3, 3],
  [9, 2], [0, 2], [5, 4], [6, 5], [8, 4], [7, 2], [8, 3], [11, 2], [6, 6], [11, 3], [4, 4],
  [6, 0], [10, 3], [10, 4], [10, 5], [5, 6], [1, 3], [2, 3], [11, 6], [2, 4], [6, 2], [10, 2],
  [7, 5], [9, 5], [10, 7], [4, 6], [3, 6], [3, 4], [4, 3], [3, 5], [0, 6], [0, 5], [9, 6],
  [6, 7], [0, 1], [0, 3], [7, 6], [1, 5], [2, 6], [3, 7], [5, 7], [4, 5], [9, 7], [8, 7]];

// Pixels sampled to see which window is open.
const QUESTION = [150, 105];  // inside a question's window, above the view's
const VIEW = [300, 280];      // inside the view's window, below the question's
const REFERENCES = path.join(__dirname, '..', 'fixtures', 'screens');

async function playCells(game, cells) {
  for (const [c, r] of cells) await game.click(...points.cell(c, r));
}

async function blueAt(game, [x, y]) {
  return game.page.evaluate(([x, y]) => {
    const d = document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1).data;
    return d[0] === 0 && d[1] === 0 && d[2] === 0xaa;
  }, [x, y]);
}

// Pixels of the canvas left of the side panel (the pointer rests beside the
// board, over the panel) that differ from a reference picture's.
async function differencesFrom(game, reference) {
  await game.pointerAside();
  const png = fs.readFileSync(path.join(REFERENCES, reference + '.png')).toString('base64');
  return game.page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 640;
    c.height = 480;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const want = ctx.getImageData(0, 0, 555, 480).data;
    const got = document.getElementById('screen').getContext('2d').getImageData(0, 0, 555, 480).data;
    let n = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) n++;
    }
    return n;
  }, png);
}

async function verdictLine(game) {
  return game.page.evaluate(() => {
    const line = document.getElementById('deal');
    const link = document.querySelector('#verdict a');
    return { text: line.innerText.replace(/\s+/g, ' ').trim(),
             shown: getComputedStyle(line).visibility === 'visible',
             link: link ? link.getAttribute('href') : null };
  });
}

test('a lost game: the verdict under the picture, and A shows how it could have been won',
     TEST_TIMEOUT, async () => {
  await withBrowser('analysis-lost', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url + '?deal=807');
    await game.click(...points.quiet);  // the about box
    const playing = await verdictLine(game);
    assert.match(playing.text, /^Playing deal 807: share its link/);
    assert.equal(playing.link, null);
    await playCells(game, GREEDY_807);
    await game.click(...points.gameOver);
    await game.page.waitForFunction(() => document.getElementById('verdict').textContent !== '');
    assert.deepEqual(await verdictLine(game), {
      text: 'Your game of deal 807: winnable until stone 10 - press A to see how.', shown: true,
      link: '?deal=807' });
    await game.snap('ended');

    await game.key('a');
    assert.equal(await differencesFrom(game, 'analysis_lost'), 0, 'the view is not the reference');
    // "Show me" runs a stone a quarter second on its own; the right arrow
    // right after the click holds it at a step, long before its end.
    const waits = await game.inputWaits();
    const p = await game.at(...points.showMe);
    await game.page.mouse.click(p.x, p.y);
    await game.page.keyboard.press('ArrowRight');
    await game.settle(waits);
    assert.ok(!(await blueAt(game, VIEW)), 'no replay on the board');
    await game.snap('held');
    const onBoard = (await game.t('filledCells', 'held')).length;
    assert.ok(onBoard > 10 && onBoard < 72, `${onBoard} stones on the held replay's board`);
    await game.key('Escape');
    assert.equal(await differencesFrom(game, 'analysis_lost'), 0, 'the view did not come back');
    await game.click(...points.analysisDone);
    await game.snap('back');
    assert.equal(await game.t('boardDiff', 'ended', 'back'), 0, 'the board is not as it was');
  });
});

test('a won game: the verdict, and A opens its view', TEST_TIMEOUT, async () => {
  await withBrowser('analysis-won', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url + '?deal=807');
    await game.click(...points.quiet);
    await playCells(game, WINNING_807);
    await game.click(...points.gameOver);  // "Yaay!"; the name entry, if it comes, takes Enter
    await game.key('Enter');
    await game.page.waitForFunction(() => document.getElementById('verdict').textContent !== '');
    assert.equal((await verdictLine(game)).text,
                 'Your game of deal 807: won - press A to see the par.');
    await game.key('A');
    assert.ok(await blueAt(game, VIEW), 'the view did not open');
    await game.key('Escape');
    assert.ok(!(await blueAt(game, VIEW)), 'the view did not close');
  });
});

test('during play A asks first, and on a touch screen the A button is the key', TEST_TIMEOUT,
     async () => {
  const context = { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true };
  await withBrowser('analysis-asked', { context }, async (ctx, served) => {
    const game = new Game(await ctx.newPage(), { touch: true });
    await game.open(served.url + '?deal=807');
    await game.click(...points.quiet);
    await game.snap('board');
    const button = await game.page.evaluate(() => {
      const b = document.getElementById('analysis');
      return { shown: getComputedStyle(b).display !== 'none', text: b.textContent };
    });
    assert.deepEqual(button, { shown: true, text: 'A' });
    const n = await game.inputWaits();
    await game.page.tap('#analysis');
    await game.settle(n);
    assert.ok(await blueAt(game, QUESTION), 'no question');
    await game.click(...points.firstAnswer);  // "Who cares?"
    assert.ok(await blueAt(game, VIEW), 'no view after the answer');
    await game.click(...points.analysisDone);
    await game.snap('back');
    assert.equal(await game.t('boardDiff', 'board', 'back'), 0, 'the board is not as it was');
    // Out of the hall of fame now: the view comes at once.
    const m = await game.inputWaits();
    await game.page.tap('#analysis');
    await game.settle(m);
    assert.ok(await blueAt(game, VIEW), 'no view');
    assert.ok(!(await blueAt(game, QUESTION)), 'the question came again');
  });
});
