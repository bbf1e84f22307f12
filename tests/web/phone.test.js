// A phone, in headless Chromium: held upright, then sideways, the picture
// takes nearly all of the narrow side, taps and swipes land where the
// finger is and move nothing on the page, the on-screen Esc sits beside the
// picture, and the name entry brings up the keyboard, whose letters are
// typed into the name.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { readStoredFiles, storeFiles, geometry, Game } = require('./game');
const { emptyHallOfFame } = require('./fixtures');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// A finger put down at one screen pixel, moved and lifted at another: what
// the page hands the game is a press where it went down and a release where
// it came up (to the pixel, give or take the rounding of a page pixel).
async function checkTouchDrag(game, cdp, from, to) {
  const page = game.page;
  await page.evaluate(() => {
    window.__buttons = [];
    const push = VarloPage.push;
    VarloPage.push = function(e) {
      if (e.kind === VarloPage.BUTTON) __buttons.push([e.a, e.b, e.c]);
      return push.call(this, e);
    };
    VarloPage.push.original = push;
  });
  const a = await game.at(...from), b = await game.at(...to);
  const n = await game.inputWaits();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a] });
  for (let i = 1; i <= 4; i++) {
    const p = { x: a.x + (b.x - a.x) * i / 4, y: a.y + (b.y - a.y) * i / 4 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await game.settle(n);
  const pushed = await page.evaluate(() => {
    VarloPage.push = VarloPage.push.original;
    return __buttons;
  });
  assert.equal(pushed.length, 2, `buttons: ${JSON.stringify(pushed)}`);
  const near = ([x, y], [ex, ey]) => Math.abs(x - ex) <= 1 && Math.abs(y - ey) <= 1;
  assert.ok(near(pushed[0], from) && pushed[0][2] === 1, `pressed at ${pushed[0]}, not ${from}`);
  assert.ok(near(pushed[1], to) && pushed[1][2] === -1, `released at ${pushed[1]}, not ${to}`);
}

const apart = (a, b) => a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y ||
                        b.y + b.h <= a.y;

// A phone held upright, then sideways: the picture takes nearly all of the
// narrow side, taps land where the finger is, the on-screen Esc sits beside
// the picture, and the name entry brings up the keyboard, whose letters are
// typed into the name.
test('a phone plays by touch upright and sideways, and types a name on its keyboard',
     TEST_TIMEOUT, async () => {
  const context = {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  };
  await withBrowser('phone', { context }, async (ctx, served) => {
    const page = await ctx.newPage();
    const game = new Game(page, { touch: true });
    await game.open(served.url);
    await page.evaluate(storeFiles, { '/varlo/hiscore.dat': emptyHallOfFame() });
    await game.open(served.url);
    const checkFit = async (what) => {
      const g = await geometry(page);
      const narrow = Math.min(g.width, g.height);
      const along = g.width <= g.height ? g.screen.w : g.screen.h;
      assert.ok(along >= 0.9 * narrow,
                `${what}: the picture is ${g.screen.w} x ${g.screen.h} on ${g.width} x ${g.height}`);
      assert.ok(g.esc.shown, `${what}: no on-screen Esc`);
      assert.ok(apart(g.esc, g.screen), `${what}: the Esc control is over the picture`);
      assert.ok(!g.scrollable, `${what}: the page scrolls`);
      return g;
    };
    await checkFit('upright');
    const style = await page.evaluate(() => {
      const s = getComputedStyle(document.getElementById('stage'));
      return { touch: s.touchAction, select: s.userSelect || s.webkitUserSelect };
    });
    assert.equal(style.touch, 'none');
    assert.equal(style.select, 'none');

    await game.click(...points.quiet);  // a tap closes the about box
    await game.placeStone('upright');  // a tap opens the Game menu, one places the stone

    // A swipe over the game moves nothing on the page.
    const cdp = await ctx.newCDPSession(page);
    await checkTouchDrag(game, cdp, [575, 300], [630, 470]);
    const p = await game.at(300, 300);
    await cdp.send('Input.synthesizeScrollGesture',
                   { x: Math.round(p.x), y: Math.round(p.y), yDistance: -300, speed: 2000 });
    const still = await page.evaluate(() => ({ x: scrollX, y: scrollY,
                                               zoom: visualViewport.scale }));
    assert.deepEqual(still, { x: 0, y: 0, zoom: 1 }, 'a swipe moved the page');
    await game.settle();

    // Sideways: the same game, larger.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => VarloPage.layout === 'aside', null, { timeout: 5000 });
    await checkFit('sideways');
    await checkTouchDrag(game, cdp, [630, 300], [570, 460]);
    await game.snap('sideways');
    assert.equal(await game.t('boardDiff', 'upright-after', 'sideways'), 0,
                 'turning the phone changed the game');
    await game.placeStone('sideways');

    // The on-screen Esc asks to quit; a tap on Yes goes on to the name entry
    // (the hall of fame stored at the start is one that any score gets into),
    // which brings up the keyboard: its hidden field has the focus.
    const n = await game.inputWaits();
    await page.tap('#esc');
    await game.settle(n);
    await game.snap('quit');
    assert.ok(await game.t('changedBox', 'sideways-after', 'quit', 0), 'Esc opened no question');
    await game.click(...points.firstAnswer);  // "Yes"
    await page.waitForFunction(() => document.activeElement &&
                                     document.activeElement.id === 'typing',
                               null, { timeout: 5000 });
    // An on-screen keyboard's letters come as text, its backspace as a
    // deletion, its Enter as a key.
    await page.keyboard.insertText('Tapx');
    await page.keyboard.press('Backspace');
    await page.keyboard.insertText('ped');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.ended === '0', null, { timeout: 10000 });
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'typing',
                    'the keyboard stays up after the name entry');
    const hof = (await page.evaluate(readStoredFiles))['/varlo/hiscore.dat'];
    const text = String.fromCharCode(...hof);
    assert.ok(text.includes('Tapped'), 'the typed name is not in the hall of fame');
  });
});
