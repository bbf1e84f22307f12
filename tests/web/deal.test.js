// Deals by number in the browser, in headless Chromium: ?deal=N gives the
// same opening every time and another number another, the page shows the
// deal with a link to it, a game from the clock and ?daily are numbered too,
// and a number that is no deal is said in words.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');

// A visit in a browser of its own (nothing saved from another visit): the
// deal line, and the board's pixels once the about box is closed; or, when
// the game ends at once, its text screen.
async function visit(query) {
  let seen = null;
  await withBrowser('deal', async (context, served) => {
    const page = await context.newPage();
    await page.goto(served.url + query);
    await page.waitForFunction(() => document.body.dataset.ready === '1' &&
                               (VarloPage.waitingForInput || document.body.dataset.ended));
    const ended = await page.evaluate(() => document.body.dataset.ended);
    if (ended !== undefined) {
      seen = { ended, text: await page.textContent('#textscreen') };
      return;
    }
    const waits = await page.evaluate(() => VarloPage.inputWaits);
    const box = await page.evaluate(([x, y]) => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { x: b.left + b.width * x / 640, y: b.top + b.height * y / 480 };
    }, points.quiet);
    await page.mouse.click(box.x, box.y);  // closes the about box
    await page.waitForFunction((n) => VarloPage.waitingForInput && VarloPage.inputWaits > n,
                               waits);
    const board = await page.evaluate(({ left, top, right, bottom }) => {
      const d = document.getElementById('screen').getContext('2d')
        .getImageData(left, top, right - left + 1, bottom - top + 1).data;
      let h = 0;
      for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) >>> 0;
      return h;
    }, points.board());
    const deal = await page.evaluate(() => {
      const line = document.getElementById('deal');
      const link = document.getElementById('deal-link');
      return { shown: !line.hidden && getComputedStyle(line).visibility !== 'hidden',
               text: link.textContent, href: link.getAttribute('href') };
    });
    seen = { board, deal };
  });
  return seen;
}

test('one deal number gives one opening, shown with its link', TEST_TIMEOUT, async () => {
  const a = await visit('?deal=20261224');
  const b = await visit('?deal=20261224');
  const c = await visit('?deal=20261225');
  assert.deepEqual(a.deal, { shown: true, text: 'deal 20261224', href: '?deal=20261224' });
  assert.equal(a.board, b.board, 'the same deal shows another opening');
  assert.notEqual(a.board, c.board, 'two deals show the same opening');
});

test('a game from the clock and the day\'s deal have numbers too', TEST_TIMEOUT, async () => {
  const plain = await visit('');
  assert.equal(plain.deal.shown, true, 'a game from the clock has a number too');
  assert.match(plain.deal.text, /^deal \d+$/);

  const now = new Date();
  const today = String(now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate());
  const daily = await visit('?daily');
  // A visit that spans midnight may see the next day's number.
  assert.match(daily.deal.text, /^deal \d{8}$/);
  assert.ok(Number(daily.deal.text.slice(5)) >= Number(today), daily.deal.text);
});

test('a number that is no deal is said on the text screen', TEST_TIMEOUT, async () => {
  const bad = await visit('?deal=-3');
  assert.equal(bad.ended, '2');
  assert.ok(bad.text.includes('a deal is a whole number from 0 to 4294967295, not "-3"'),
            bad.text);
});
