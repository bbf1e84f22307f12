// The page at the common desktop window sizes, in headless Chromium: the
// picture takes whole factors where 1x fits and the page never scrolls; the
// favicon is the game's icon and the manifest names the app.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { W, Game, geometry } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');

// Whole factors where 1x fits; the page's own parts never cost a factor at
// the common desktop sizes (2x in a 1920 x 1080 window, also with a
// browser's tab strip and address bar taking 110 pixels).
test('the picture takes whole factors at desktop sizes; the icon and manifest name the app',
     TEST_TIMEOUT, async () => {
  const cases = [
    { w: 1920, h: 1080, k: 2 }, { w: 1920, h: 970, k: 2 }, { w: 1366, h: 768, k: 1 },
    { w: 800, h: 600, k: 1 }, { w: 2560, h: 1440, k: 3 }, { w: 3840, h: 2160, k: 4 },
  ];
  await withBrowser('scales', {}, async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    for (const c of cases) {
      await game.page.setViewportSize({ width: c.w, height: c.h });
      await game.page.waitForFunction(
        ([w, h]) => document.documentElement.clientWidth === w && innerHeight === h, [c.w, c.h]);
      await game.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
      const g = await geometry(game.page);
      assert.equal(g.scale, c.k, `${c.w} x ${c.h} shows the game at ${g.scale}x`);
      assert.equal(g.screen.w, W * c.k);
      assert.ok(!g.scrollable, `${c.w} x ${c.h} scrolls`);
      assert.ok(!g.esc.shown, 'the on-screen Esc shows beside a keyboard');
    }
    // The favicon is the game's icon, and the manifest names the app.
    const icons = await game.page.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]').href;
      const icon = await fetch(link);
      const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      return { type: icon.headers.get('Content-Type'), size: (await icon.arrayBuffer()).byteLength,
               manifest };
    });
    assert.equal(icons.type, 'image/png');
    assert.ok(icons.size > 100, `the favicon is ${icons.size} bytes`);
    assert.equal(icons.manifest.name, 'Varlo');
    assert.equal(icons.manifest.display, 'standalone');
    assert.ok(icons.manifest.icons.some((i) => i.sizes === '512x512'));
  });
});
