// What a game pad costs a page without one: a browser asked about pads at
// all looks at its devices sixty times a second from then on, so the page
// asks only once the player wants a pad (the Game pad button) or on a visit
// after one was connected there; and it reads the pads in its animation
// frame only while one is connected.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { Game, installPad } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

async function looks(page) {
  return page.evaluate(() => ({ reads: __padReads, listeners: __padListeners,
                                button: !document.getElementById('pads').hidden }));
}

test('the page asks about pads only when the player wants one, and reads them only while ' +
     'one is connected', TEST_TIMEOUT, async () => {
  await withBrowser('pad-watch', async (context, served) => {
    const page = await context.newPage();
    await page.addInitScript(installPad, { used: false, connected: false });
    const game = new Game(page);
    await game.open(served.url);
    await game.click(...points.quiet);  // the about box goes: a mouse player
    await page.waitForTimeout(500);
    assert.deepEqual(await looks(page), { reads: 0, listeners: 0, button: true },
                     'a page without a pad asked about pads');

    await page.click('#pads');
    const asked = await looks(page);
    assert.ok(asked.listeners > 0 && !asked.button, `asked: ${JSON.stringify(asked)}`);
    await page.waitForTimeout(500);
    const idle = (await looks(page)).reads;
    assert.ok(idle - asked.reads <= 1, `${idle - asked.reads} looks at no pad in 0.5 s`);

    // A pad plugged in is read every frame; unplugged, no longer.
    await page.evaluate(() => __connect());
    await page.waitForTimeout(500);
    const polled = (await looks(page)).reads - idle;
    assert.ok(polled >= 10, `${polled} readings in 0.5 s of a connected pad`);
    await page.evaluate(() => __disconnect());
    await page.waitForTimeout(100);
    const gone = (await looks(page)).reads;
    await page.waitForTimeout(500);
    assert.ok((await looks(page)).reads - gone <= 1, 'the pads are still read with none there');

    // The next visit remembers the pad: it looks from the start.
    await game.open(served.url);
    const next = await looks(page);
    assert.ok(next.listeners > 0 && !next.button, `the next visit: ${JSON.stringify(next)}`);
  });
});
