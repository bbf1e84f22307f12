// Deals by number in the browser: ?deal=N deals the same bag on every visit
// and shows its number with a link, ?daily takes the date, and an address
// that names no deal says so on the page.
// Usage: node deal.test.js [site folder]
'use strict';
const assert = require('assert/strict');
const path = require('path');
const { serve } = require('./server');
const { freshBrowser } = require('./game');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/site'));

// A visit in a browser of its own (nothing saved from another visit): the
// deal line, and the board's pixels once the about box is closed.
async function visit(url) {
  const browser = await freshBrowser('deal');
  try {
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.ready === '1' &&
                               (VarloPage.waitingForInput || document.body.dataset.ended));
    const ended = await page.evaluate(() => document.body.dataset.ended);
    if (ended !== undefined) {
      return { ended, text: await page.textContent('#textscreen'), errors };
    }
    const waits = await page.evaluate(() => VarloPage.inputWaits);
    const box = await page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { x: b.left + b.width * 600 / 640, y: b.top + b.height * 300 / 480 };
    });
    await page.mouse.click(box.x, box.y);  // closes the about box
    await page.waitForFunction((n) => VarloPage.waitingForInput && VarloPage.inputWaits > n,
                               waits);
    const board = await page.evaluate(() => {
      const d = document.getElementById('screen').getContext('2d')
        .getImageData(10, 60, 541, 401).data;
      let h = 0;
      for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) >>> 0;
      return h;
    });
    const deal = await page.evaluate(() => {
      const line = document.getElementById('deal');
      const link = document.getElementById('deal-link');
      return { shown: !line.hidden, text: link.textContent, href: link.getAttribute('href') };
    });
    return { board, deal, errors };
  } finally {
    await browser.close();
  }
}

async function main() {
  const { server, url } = await serve(site);
  try {
    const a = await visit(url + '?deal=20261224');
    const b = await visit(url + '?deal=20261224');
    const c = await visit(url + '?deal=20261225');
    assert.deepEqual(a.deal, { shown: true, text: 'deal 20261224', href: '?deal=20261224' });
    assert.equal(a.board, b.board, 'the same deal shows another opening');
    assert.notEqual(a.board, c.board, 'two deals show the same opening');

    const plain = await visit(url);
    assert.equal(plain.deal.shown, true, 'a game from the clock has a number too');
    assert.match(plain.deal.text, /^deal \d+$/);

    const now = new Date();
    const today = String(now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate());
    const daily = await visit(url + '?daily');
    // A visit that spans midnight may see the next day's number.
    assert.match(daily.deal.text, /^deal \d{8}$/);
    assert.ok(Number(daily.deal.text.slice(5)) >= Number(today), daily.deal.text);

    const bad = await visit(url + '?deal=-3');
    assert.equal(bad.ended, '2');
    assert.ok(bad.text.includes('a deal is a whole number from 0 to 4294967295, not "-3"'),
              bad.text);
    assert.deepEqual([a, b, c, plain, daily, bad].flatMap((v) => v.errors), [],
                     'errors on the page');
    console.log('web deals: all checks passed');
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
