// End-to-end tests of the page as an app, in headless Chromium: it installs
// and plays offline after a first visit, a new build replaces the old one's
// files and keeps the player's saved game, a phone plays it by touch upright
// and sideways (a stone, a menu, the on-screen Esc, a name typed on the
// on-screen keyboard), the picture takes whole factors where it can, and
// opened as a file or with a file missing the page says why in words.
// Prints the page's transfer size and the time to its first picture.
// Usage: node app.test.js [site folder]
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./server');
const { W, launchOptions, readStoredFiles, Game } = require('./game');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/site'));
const STAMP = path.join(__dirname, '../../scripts/web-stamp.sh');

// Every check runs in a context of its own, with its own storage and server;
// no error may show on its pages unless it is one the check expects.
async function withContext(browser, options, fn) {
  const served = await serve(options.root || site);
  const context = await browser.newContext(options.context || {});
  const errors = [];
  context.on('page', (p) => p.on('pageerror', (e) => errors.push(e.message)));
  try {
    await fn(context, served);
    assert.deepEqual(errors.filter((e) => !(options.expected && options.expected.test(e))), [],
                     'errors on the page');
  } finally {
    await context.close();
    await served.stop();
  }
}

// The worker has the build's files and runs the page.
async function untilOffline(page) {
  await page.waitForFunction(() => document.body.dataset.offline === '1' &&
                                   navigator.serviceWorker.controller !== null,
                             null, { timeout: 20000 });
}

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// Where the picture and the on-screen controls are, in page pixels.
async function geometry(page) {
  return page.evaluate(() => {
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height,
               shown: r.width > 0 && getComputedStyle(el).display !== 'none' };
    };
    return { screen: box(document.getElementById('screen')),
             esc: box(document.getElementById('esc')),
             width: document.documentElement.clientWidth,
             height: document.documentElement.clientHeight,
             scrollable: document.documentElement.scrollHeight > innerHeight ||
                         document.documentElement.scrollWidth > innerWidth,
             layout: document.body.dataset.layout, scale: VarloPage.scale };
  });
}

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

// Whole factors where 1x fits; the page's own parts never cost a factor at
// the common desktop sizes (2x in a 1920 x 1080 window, also with a
// browser's tab strip and address bar taking 110 pixels).
async function checkScales(browser) {
  const cases = [
    { w: 1920, h: 1080, k: 2 }, { w: 1920, h: 970, k: 2 }, { w: 1366, h: 768, k: 1 },
    { w: 800, h: 600, k: 1 }, { w: 2560, h: 1440, k: 3 }, { w: 3840, h: 2160, k: 4 },
  ];
  await withContext(browser, {}, async (context, served) => {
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
}

// The first visit from the network, then offline: the page comes from the
// worker's cache, starts and plays a stone. Chromium finds it installable.
async function checkOffline(browser, figures) {
  await withContext(browser, {}, async (context, served) => {
    const page = await context.newPage();
    const game = new Game(page);
    await game.open(served.url);
    await untilOffline(page);
    figures.online = await page.evaluate(() => VarloPage.firstFrameMs);
    figures.transfer = await page.evaluate(() => {
      const all = [...performance.getEntriesByType('navigation'),
                   ...performance.getEntriesByType('resource')];
      const sum = (k) => all.reduce((n, e) => n + e[k], 0);
      return { raw: sum('decodedBodySize'), compressed: sum('encodedBodySize'),
               files: all.map((e) => e.name.replace(/.*\//, '') || 'index.html') };
    });
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest has errors');
    // A test's context is a private window, where nothing installs; any other
    // reason would be the page's.
    const install = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(install.installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [],
                     'Chromium cannot install the page');

    // A second visit online, from the worker's cache.
    await game.open(served.url);
    figures.cached = await page.evaluate(() => VarloPage.firstFrameMs);

    await served.stop();
    await context.setOffline(true);
    await game.open(served.url);
    figures.offline = await page.evaluate(() => VarloPage.firstFrameMs);
    await game.click(600, 300);  // closes the about box
    await game.placeStone('offline');
    await context.setOffline(false);
  });
}

// A first visit over a slow mobile network (150 ms round trips, 1.6 Mbit/s
// down: the usual figures for a phone on a poor connection), for the time
// a player waits for the first picture; no figure is checked.
async function measureSlowVisit(browser, figures) {
  await withContext(browser, {}, async (context, served) => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
    });
    await new Game(page).open(served.url);
    figures.slow = await page.evaluate(() => VarloPage.firstFrameMs);
  });
}

// A new build is put up: the next visit brings its worker, which replaces
// the cache (only the old build's files go) and says a new version is ready;
// the visit after runs the new build, and the saved game is still there.
async function checkUpdate(browser) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'varlo-update-'));
  try {
    const v1 = path.join(work, 'v1'), v2 = path.join(work, 'v2');
    fs.cpSync(site, v1, { recursive: true });
    fs.cpSync(site, v2, { recursive: true });
    const page2 = path.join(v2, 'index.html');
    fs.writeFileSync(page2, fs.readFileSync(page2, 'utf8')
      .replace('<title>', '<meta name="varlo-test-build" content="2">\n<title>'));
    execFileSync(STAMP, [v2], { stdio: 'pipe' });

    await withContext(browser, { root: v1 }, async (context, served) => {
      let game = new Game(await context.newPage());
      await game.open(served.url);
      await untilOffline(game.page);
      const [oldCache] = await cacheNames(game.page);
      await game.click(600, 300);
      await game.placeStone('v1');
      const board = await game.page.evaluate(() => __t.snaps['v1-after']);
      // Quit with y: the game is put away and stored.
      await game.key('Escape');
      await game.page.keyboard.press('y');
      await game.page.waitForFunction(() => document.body.dataset.ended === '0');
      const saved = (await game.page.evaluate(readStoredFiles))['/varlo/savegame.dat'];
      assert.ok(saved, 'no saved game before the update');

      served.setRoot(v2);
      await game.open(served.url);
      await game.page.waitForSelector('#update-note', { state: 'visible', timeout: 20000 });
      await game.page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 &&
                                                                    k[0] !== old),
                                      oldCache, { timeout: 20000 });
      game = new Game(await context.newPage());
      await game.open(served.url);
      assert.equal(await game.page.evaluate(
        () => document.querySelector('meta[name="varlo-test-build"]') !== null), true,
        'the visit after the update runs the old build');
      const stored = await game.page.evaluate(readStoredFiles);
      assert.deepEqual(stored['/varlo/savegame.dat'], saved, 'the update changed the saved game');
      assert.equal((stored['/varlo/hiscore.dat'] || []).length, 320);
      await game.click(600, 300);
      await game.page.evaluate((b) => { __t.snaps.before = b; }, board);
      await game.snap('updated');
      assert.equal(await game.t('boardDiff', 'before', 'updated'), 0,
                   'the game resumed after the update differs');
    });
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// A phone held upright, then sideways: the picture takes nearly all of the
// narrow side, taps land where the finger is, the on-screen Esc sits beside
// the picture, and the name entry brings up the keyboard, whose letters are
// typed into the name.
async function checkPhone(browser) {
  const context = {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  };
  await withContext(browser, { context }, async (ctx, served) => {
    const page = await ctx.newPage();
    const game = new Game(page, { touch: true });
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

    await game.click(600, 300);  // a tap closes the about box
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
    // (the hall of fame made of empty places, so two stones' score gets in),
    // which brings up the keyboard: its hidden field has the focus.
    await page.evaluate(() => FS.writeFile('/varlo/hiscore.dat', new Uint8Array(320)));
    const n = await game.inputWaits();
    await page.tap('#esc');
    await game.settle(n);
    await game.snap('quit');
    assert.ok(await game.t('changedBox', 'sideways-after', 'quit', 0), 'Esc opened no question');
    await game.click(125, 208);  // "Yes"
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
}

// Opened as a file, or with the game's module failing to load, the page says
// so in words.
async function checkFailures(browser) {
  const page = await browser.newPage();
  await page.goto('file://' + path.join(site, 'index.html'));
  const message = await page.textContent('#message');
  assert.ok(await page.isVisible('#message'), 'no message from file://');
  assert.match(message, /has to be served by a web server/);
  await page.close();

  const failures = [
    { file: 'varlo.js', says: /could not be loaded/ },
    { file: 'varlo.wasm', says: /could not start/ },
    { file: 'varlo.data', says: /could not start/ },
  ];
  for (const f of failures) {
    const blocked = { context: { serviceWorkers: 'block' }, expected: /./ };
    await withContext(browser, blocked, async (context, served) => {
      const p = await context.newPage();
      await p.route('**/' + f.file, (route) => route.abort());
      await p.goto(served.url);
      await p.waitForSelector('#message', { state: 'visible', timeout: 20000 });
      assert.match(await p.textContent('#message'), f.says, `${f.file} missing`);
      assert.equal(await p.isVisible('#screen'), false);
    });
  }
}

async function main() {
  assert.ok(fs.existsSync(path.join(site, 'sw.js')), `no stamped site in ${site}`);
  const browser = await chromium.launch(launchOptions());
  const figures = {};
  try {
    await checkScales(browser);
    await checkOffline(browser, figures);
    await measureSlowVisit(browser, figures);
    await checkUpdate(browser);
    await checkPhone(browser);
    await checkFailures(browser);
  } finally {
    await browser.close();
  }
  const t = figures.transfer;
  console.log(`web app: transfer ${t.raw} bytes raw, ${t.compressed} compressed (gzip) ` +
              `in ${t.files.length} files (${t.files.join(', ')})`);
  console.log(`web app: first picture ${figures.online.toFixed(0)} ms after navigation online ` +
              `(first visit), ${figures.cached.toFixed(0)} ms online from the cache, ` +
              `${figures.offline.toFixed(0)} ms offline; ` +
              `${figures.slow.toFixed(0)} ms on a first visit over a slow mobile network`);
  console.log('web app: all checks passed');
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
