// The first visit from a server that says not to cache anything: the page
// loads the game through its service worker, which keeps what passes, so
// each of the build's files crosses the network once, worker and page
// together (the page itself twice: its first load comes before the worker),
// and the whole visit, until the page can play offline, moves at most
// 135 KB from the server (gzip, as the test server sends it), headers and
// the worker's fetches included. The count is a size, not a time: the same
// build always moves the same bytes.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { Game, untilOffline } = require('./game');
const { siteFolder, withBrowser, TEST_TIMEOUT } = require('./harness');

// Bytes (1 KB = 1,000 bytes).
const FIRST_VISIT_LIMIT = 135000;

test('a first visit fetches each file once and moves at most 135 KB, the service worker\'s ' +
     'fetches included', TEST_TIMEOUT, async (t) => {
  await withBrowser('first-visit', async (context, served) => {
    const game = new Game(await context.newPage());
    await game.open(served.url);
    await untilOffline(game.page);
    const counts = {};
    for (const p of served.requests) counts[p] = (counts[p] || 0) + 1;
    const files = fs.readdirSync(siteFolder())
      .filter((f) => fs.statSync(path.join(siteFolder(), f)).isFile());
    for (const f of files) {
      const n = (counts['/' + f] || 0) + (f === 'index.html' ? counts['/'] || 0 : 0);
      assert.ok(n <= (f === 'index.html' ? 2 : 1), `${f} fetched ${n} times`);
    }
    const sent = served.traffic().sent;
    const each = served.bodies.map((b) => `${b.path} ${b.bytes}`).join(', ');
    t.diagnostic(`web: a first visit moved ${sent} bytes from the server (gzip), service ` +
                 `worker included, in ${served.requests.length} requests (bodies: ${each})`);
    assert.ok(sent <= FIRST_VISIT_LIMIT,
              `a first visit moved ${sent} bytes, more than ${FIRST_VISIT_LIMIT} (bodies: ${each})`);
  });
});
