// A page that cannot start, in headless Chromium: opened as a file, or with
// the game's script or module (which holds the bundled files) failing to
// load, it says why in words and shows no screen.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const path = require('path');
const { siteFolder, withBrowser, TEST_TIMEOUT } = require('./harness');

test('opened as a file, the page says it has to be served', TEST_TIMEOUT, async () => {
  // A page from a file cannot load the game: its errors are expected.
  await withBrowser('file', { expected: /./ }, async (context) => {
    const page = await context.newPage();
    await page.goto('file://' + path.join(siteFolder(), 'index.html'));
    const message = await page.textContent('#message');
    assert.ok(await page.isVisible('#message'), 'no message from file://');
    assert.match(message, /has to be served by a web server/);
  });
});

test('a file of the game that does not load is said in words', TEST_TIMEOUT, async () => {
  const failures = [
    { file: 'varlo.js', says: /could not be loaded/ },
    { file: 'varlo.wasm', says: /could not start/ },
  ];
  for (const f of failures) {
    const blocked = { context: { serviceWorkers: 'block' }, expected: /./ };
    await withBrowser('blocked', blocked, async (context, served) => {
      const p = await context.newPage();
      await p.route('**/' + f.file, (route) => route.abort());
      await p.goto(served.url);
      await p.waitForSelector('#message', { state: 'visible', timeout: 20000 });
      assert.match(await p.textContent('#message'), f.says, `${f.file} missing`);
      assert.equal(await p.isVisible('#screen'), false);
    });
  }
});
