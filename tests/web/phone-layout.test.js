// A phone's page, in headless Chromium at 390 x 844 and 844 x 390: upright,
// a line under the picture says it grows sideways, and goes when the phone
// is turned; the drawn arrow goes when a finger is lifted and comes back
// with a mouse; the deal's line coming or going moves nothing; sideways,
// the text beside the picture keeps its distance. Each way round the page
// is compared with its reference picture in tests/fixtures/web/
// (VARLO_UPDATE_GOLDEN=1 rewrites them: look at them before committing).
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { Game, geometry } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

const REFERENCES = path.join(__dirname, '../fixtures/web');
// A screenshot may differ from its reference in this share of its pixels
// (by more than a little in some channel): text drawn by another version of
// the system's fonts, not the page moved or changed.
const MOST_DIFFERING = 0.005;

// The page's picture beside its reference, compared in the page itself.
async function compareWithReference(page, name) {
  const shot = await page.screenshot();
  const file = path.join(REFERENCES, name + '.png');
  if (process.env.VARLO_UPDATE_GOLDEN === '1' || !fs.existsSync(file)) {
    fs.writeFileSync(file, shot);
    if (process.env.VARLO_UPDATE_GOLDEN !== '1') assert.fail(`${file} was missing: written`);
    return;
  }
  const differing = await page.evaluate(async ([a, b]) => {
    const pixels = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    };
    const p = await pixels(a), q = await pixels(b);
    if (p.w !== q.w || p.h !== q.h) return { size: `${p.w} x ${p.h}, not ${q.w} x ${q.h}` };
    let n = 0;
    for (let i = 0; i < p.d.length; i += 4) {
      if (Math.abs(p.d[i] - q.d[i]) > 24 || Math.abs(p.d[i + 1] - q.d[i + 1]) > 24 ||
          Math.abs(p.d[i + 2] - q.d[i + 2]) > 24) n++;
    }
    return { share: n / (p.w * p.h) };
  }, [shot.toString('base64'), fs.readFileSync(file).toString('base64')]);
  assert.equal(differing.size, undefined, `${name}: the screenshot is ${differing.size}`);
  if (differing.share > MOST_DIFFERING) {
    const kept = path.join(require('os').tmpdir(), `varlo-${name}-drawn.png`);
    fs.writeFileSync(kept, shot);
    assert.fail(`${name}: ${(differing.share * 100).toFixed(2)} % of the page differs from ` +
                `${file} (drawn: ${kept})`);
  }
}

// The boxes of the page's parts that the layout places.
async function boxes(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const el = document.getElementById(id), r = el.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height,
               shown: !el.hidden && r.width > 0 && getComputedStyle(el).visibility !== 'hidden' };
    };
    return { screen: box('screen'), turn: box('turn'), chrome: box('chrome'), deal: box('deal'),
             help: box('help') };
  });
}

// The canvas's pixel at screen pixel (x, y), as 0xRRGGBB.
async function canvasPixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const d = document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1).data;
    return (d[0] << 16) | (d[1] << 8) | d[2];
  }, [x, y]);
}

// The deal's line shown and taken away: the picture stays where it was.
async function checkDealLineMovesNothing(page, what) {
  const before = (await boxes(page)).screen;
  for (const n of [-1, 20261224, -1, 7]) {
    await page.evaluate((n) => VarloPage.showDeal(n), n);
    const now = (await boxes(page)).screen;
    assert.deepEqual(now, before, `${what}: the deal's line ${n < 0 ? 'going' : 'coming'} ` +
                                  'moved the picture');
  }
  await page.evaluate(() => VarloPage.showDeal(20261224));
}

test('a phone upright is told to turn, sideways keeps the text off the picture, a lifted ' +
     'finger leaves no arrow', TEST_TIMEOUT, async () => {
  const context = {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  };
  await withBrowser('phone-layout', { context }, async (ctx, served) => {
    const page = await ctx.newPage();
    const game = new Game(page, { touch: true });
    await game.open(served.url + '?deal=20261224');
    await game.click(...points.quiet);  // a tap closes the about box

    // The arrow went with the finger: the screen pixel 2 right of and 5 below
    // the quiet point is its white body when it is drawn there, and black
    // ground when not.
    const [qx, qy] = points.quiet;
    const body = [qx + 2, qy + 5];
    assert.equal(await canvasPixel(page, ...body), 0x000000, 'the arrow stayed after the tap');
    const p = await game.at(qx, qy);
    await page.mouse.move(p.x, p.y);
    await page.waitForFunction(([x, y]) => {
      const d = document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1);
      return d.data[0] === 255 && d.data[1] === 255;
    }, body, { timeout: 5000 }).catch(() => assert.fail('a mouse did not bring the arrow back'));
    await game.settle();
    await page.touchscreen.tap(p.x + 3, p.y);
    await game.settle();
    assert.equal(await canvasPixel(page, ...body), 0x000000, 'the arrow stayed after a tap');

    // Upright: the line about turning the phone, under the picture, on the page.
    let b = await boxes(page);
    assert.ok(b.turn.shown, 'upright: no line about turning the phone');
    assert.ok(b.turn.y >= b.screen.y + b.screen.h, 'upright: the line is not under the picture');
    assert.ok(b.turn.y + b.turn.h <= 844, 'upright: the line is off the page');
    assert.match(await page.textContent('#turn'), /sideways for a bigger picture/);
    assert.ok(b.deal.shown, 'upright: the deal is not shown');
    await checkDealLineMovesNothing(page, 'upright');
    await compareWithReference(page, 'phone-upright');

    // Sideways: no line about turning, a larger picture, and room between
    // it and the text beside it.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => VarloPage.layout === 'aside', null, { timeout: 5000 });
    await game.settle();
    b = await boxes(page);
    const g = await geometry(page);
    assert.ok(!b.turn.shown, 'sideways: the line about turning the phone stayed');
    assert.ok(g.screen.h >= 380, `sideways: the picture is ${g.screen.w} x ${g.screen.h}`);
    const gap = b.chrome.x - (b.screen.x + b.screen.w);
    assert.ok(gap >= 8, `sideways: the text beside the picture is ${gap} pixels from it`);
    assert.ok(!g.scrollable, 'sideways: the page scrolls');
    await checkDealLineMovesNothing(page, 'sideways');
    await compareWithReference(page, 'phone-sideways');

    // Upright again: the line is back.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => VarloPage.layout === 'below', null, { timeout: 5000 });
    assert.ok((await boxes(page)).turn.shown, 'upright again: no line about turning');
  });
});

// A computer with a mouse in a tall window is no phone: nothing about turning.
test('a tall window with a mouse says nothing about turning', TEST_TIMEOUT, async () => {
  await withBrowser('tall-window', { context: { viewport: { width: 700, height: 1000 } } },
                    async (ctx, served) => {
    const page = await ctx.newPage();
    const game = new Game(page);
    await game.open(served.url);
    assert.ok(!(await boxes(page)).turn.shown, 'a tall desktop window is told to turn');
  });
});
