// The page as an app, in headless Chromium: after a first visit it plays
// offline from its service worker's cache and Chromium can install it; the
// time to the first picture online, from the cache, offline and over a slow
// mobile network are told (not checked). The bytes of a first visit are the
// first-visit test's.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { Game, untilOffline } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// The first visit from the network, then offline: the page comes from the
// worker's cache, starts and plays a stone. Chromium finds it installable.
test('the page plays offline after a first visit and Chromium finds it installable',
     TEST_TIMEOUT, async (t) => {
  const figures = {};
  await withBrowser('offline', {}, async (context, served) => {
    const page = await context.newPage();
    const game = new Game(page);
    await game.open(served.url);
    await untilOffline(page);
    figures.online = await page.evaluate(() => VarloPage.firstFrameMs);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest has errors');
    const install = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(install.installabilityErrors, [], 'Chromium cannot install the page');

    // A second visit online, from the worker's cache.
    await game.open(served.url);
    figures.cached = await page.evaluate(() => VarloPage.firstFrameMs);

    await served.stop();
    await context.setOffline(true);
    await game.open(served.url);
    figures.offline = await page.evaluate(() => VarloPage.firstFrameMs);
    await game.click(...points.quiet);  // closes the about box
    await game.placeStone('offline');
    await context.setOffline(false);
  });
  t.diagnostic(`web: first picture ${figures.online.toFixed(0)} ms after navigation online ` +
               `(first visit), ${figures.cached.toFixed(0)} ms online from the cache, ` +
               `${figures.offline.toFixed(0)} ms without a network`);
});

// A first visit over a slow mobile network (150 ms round trips, 1.6 Mbit/s
// down: the usual figures for a phone on a poor connection), for the time
// a player waits for the first picture; no figure is checked.
test('a first visit over a slow mobile network: the time to the first picture',
     TEST_TIMEOUT, async (t) => {
  let slow = 0;
  await withBrowser('slow-visit', {}, async (context, served) => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
    });
    await new Game(page).open(served.url);
    slow = await page.evaluate(() => VarloPage.firstFrameMs);
  });
  t.diagnostic(`web: first picture ${slow.toFixed(0)} ms on a first visit over a slow mobile network`);
});
