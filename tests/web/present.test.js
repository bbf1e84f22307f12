// How the page presents: at most once a display frame, and only the
// rectangles that changed. Every change of the canvas is watched where the
// page makes it (putImageData), with the display frame it falls in
// (document.timeline's time, one value a frame).
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { Game, pointerTour, W, H } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// Runs in the page: every putImageData of the game's canvas, and every
// display frame, from now on.
function watchCanvas() {
  const ctx = document.getElementById('screen').getContext('2d');
  const put = ctx.putImageData;
  window.__puts = [];
  ctx.putImageData = function(image, dx, dy, x, y, w, h) {
    __puts.push(arguments.length >= 7 ? { frame: document.timeline.currentTime, x, y, w, h }
                                      : { frame: document.timeline.currentTime, x: 0, y: 0,
                                          w: image.width, h: image.height });
    return put.apply(this, arguments);
  };
  window.__frames = 0;
  const tick = () => { __frames++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
}

async function takePuts(page) {
  return page.evaluate(() => {
    const puts = __puts;
    window.__puts = [];
    return { puts, frames: __frames };
  });
}

test('the pointer moving a thousand times a second is presented at most once a frame, ' +
     'as the two small rectangles it left and entered', TEST_TIMEOUT, async () => {
  await withBrowser('present', async (context, served) => {
    const page = await context.newPage();
    const game = new Game(page);
    await game.open(served.url);
    await game.click(...points.quiet);  // closes the about box
    await game.snap('before-tour');
    const cdp = await context.newCDPSession(page);
    await page.evaluate(watchCanvas);
    const frames0 = await page.evaluate(() => __frames);

    const tour = await pointerTour(page, cdp, 1000, 1500);
    await game.settle();
    const { puts, frames } = await takePuts(page);
    assert.ok(tour.moves / tour.seconds > 500, `only ${tour.moves} moves in ${tour.seconds} s`);
    const byFrame = new Map();
    for (const p of puts) byFrame.set(p.frame, (byFrame.get(p.frame) || []).concat([p]));
    assert.ok(byFrame.size >= 20, `the moving pointer was presented in ${byFrame.size} frames`);
    assert.ok(byFrame.size <= frames - frames0 + 1,
              `presents in ${byFrame.size} frames, of ${frames - frames0} display frames`);
    for (const [frame, list] of byFrame) {
      // Two places of the arrow (11 x 17), or one rectangle round both.
      assert.ok(list.length <= 2, `${list.length} rectangles in the frame at ${frame} ms`);
      for (const r of list) {
        assert.ok(r.w <= 64 && r.h <= 64, `a ${r.w} x ${r.h} rectangle for a pointer move`);
      }
    }

    // Where the pointer came to rest its arrow is on the canvas (the black
    // tip), and nowhere else did the tour leave one behind.
    const ends = await page.evaluate(() => {
      const p = Module._varlo_pointer_position();
      const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      const px = (x, y) => Array.from(d.slice((y * 640 + x) * 4, (y * 640 + x) * 4 + 3));
      return { x: p % 640, y: Math.floor(p / 640), tip: px(p % 640, Math.floor(p / 640)),
               body: px(p % 640 + 1, Math.floor(p / 640) + 3) };
    });
    assert.deepEqual(ends.tip, [0, 0, 0], `no arrow's tip at ${ends.x}, ${ends.y}`);
    assert.deepEqual(ends.body, [255, 255, 255], `no arrow's body at ${ends.x}, ${ends.y}`);
    await game.snap('after-tour');
    assert.equal(await game.t('boardDiff', 'before-tour', 'after-tour'), 0,
                 'the tour left pixels of the arrow on the board');
    // The menu opened: its area is sent, not the whole canvas.
    await takePuts(page);
    await game.click(...points.menu('new_game').title);
    const menu = (await takePuts(page)).puts;
    const area = menu.reduce((n, r) => n + r.w * r.h, 0);
    assert.ok(menu.length > 0, 'the open menu was never presented');
    assert.ok(area < W * H / 4, `${area} pixels sent for an open menu`);
  });
});
