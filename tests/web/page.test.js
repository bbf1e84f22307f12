// End-to-end test of the browser build in headless Chromium: the page loads
// and idles, a stone is placed on a cell the game itself hatches as legal,
// the game is quit and resumed after a reload with the same board, a closed
// tab keeps the game too, and the files are in the browser's storage.
// Usage: node page.test.js [site folder] [--screenshot file.png]
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./server');

const args = process.argv.slice(2);
const shotAt = args.indexOf('--screenshot');
const screenshot = shotAt >= 0 ? args.splice(shotAt, 2)[1] : null;
const site = path.resolve(args[0] || path.join(__dirname, '../../build/web/site'));

const W = 640, H = 480;
const COLUMNS = 12, ROWS = 8;
const FAREWELL = 'Thank you for playing Varlo. (version 1.3)';

function browserPath() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (p && fs.existsSync(p)) return p;
  }
  throw new Error('no Chromium: install the Debian package chromium');
}

// Runs in the page: screen pictures and what differs between them.
function installHelpers() {
  window.__t = {
    grab() {
      const c = document.getElementById('screen');
      return c.getContext('2d').getImageData(0, 0, 640, 480).data;
    },
    snaps: {},
    snap(name) { this.snaps[name] = this.grab(); },
    // The cell's picture area (44 x 49 from (11 + 45c, 61 + 50r)) is all black.
    cellEmpty(name, c, r) {
      const d = this.snaps[name];
      for (let y = 61 + 50 * r; y < 110 + 50 * r; y++) {
        for (let x = 11 + 45 * c; x < 55 + 45 * c; x++) {
          const i = (y * 640 + x) * 4;
          if (d[i] || d[i + 1] || d[i + 2]) return false;
        }
      }
      return true;
    },
    filledCells(name) {
      const out = [];
      for (let r = 0; r < 8; r++) for (let c = 0; c < 12; c++) {
        if (!this.cellEmpty(name, c, r)) out.push([c, r]);
      }
      return out;
    },
    // The bounding box of the pixels that differ between two pictures, from
    // row top down.
    changedBox(a, b, top) {
      const p = this.snaps[a], q = this.snaps[b];
      let x0 = 640, y0 = 480, x1 = -1, y1 = -1;
      for (let y = top; y < 480; y++) for (let x = 0; x < 640; x++) {
        const i = (y * 640 + x) * 4;
        if (p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2]) {
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
      }
      return x1 < 0 ? null : { x0, y0, x1, y1 };
    },
    // Pixels that differ inside the board's grid (x 10..550, y 60..460).
    boardDiff(a, b) {
      const p = this.snaps[a], q = this.snaps[b];
      let n = 0;
      for (let y = 60; y <= 460; y++) for (let x = 10; x <= 550; x++) {
        const i = (y * 640 + x) * 4;
        if (p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2]) n++;
      }
      return n;
    },
  };
}

// The game's files as the browser's storage holds them (IDBFS's database).
function readStoredFiles() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/varlo');
    req.onerror = () => reject(new Error('cannot open the storage'));
    req.onsuccess = () => {
      const db = req.result;
      const out = {};
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      const cursor = tx.objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = (e) => {
        const c = e.target.result;
        if (!c) {
          db.close();
          resolve(out);
          return;
        }
        const v = c.value;
        if (v.contents) out[c.key] = Array.from(v.contents);
        c.continue();
      };
    };
  });
}

class Game {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    if (process.env.VARLO_WEB_TRACE) {
      page.on('console', (m) => console.log(`page ${m.type()}: ${m.text()}`));
      page.on('pageerror', (e) => console.log(`page error: ${e.stack || e.message}`));
    }
  }
  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => document.body.dataset.ready === '1');
    await this.page.evaluate(installHelpers);
    await this.settle();
  }
  // Until the game has taken in everything and waits for the player again.
  async settle(since) {
    await this.page.waitForFunction(
      (n) => window.VarloPage && VarloPage.waitingForInput &&
             (n === undefined || VarloPage.inputWaits > n),
      since, { timeout: 20000 });
  }
  async inputWaits() {
    return this.page.evaluate(() => VarloPage.inputWaits);
  }
  // A screen pixel's place in the page.
  async at(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + (x + 0.5) * r.width / W, y: r.top + (y + 0.5) * r.height / H };
  }
  async click(x, y) {
    const n = await this.inputWaits();
    const p = await this.at(x, y);
    await this.page.mouse.click(p.x, p.y);
    await this.settle(n);
  }
  async key(k) {
    const n = await this.inputWaits();
    await this.page.keyboard.press(k);
    await this.settle(n);
  }
  // Puts the pointer beside the board, where no picture is compared.
  async pointerAside() {
    const n = await this.inputWaits();
    const p = await this.at(600, 300);
    await this.page.mouse.move(p.x, p.y);
    await this.settle(n);
  }
  async snap(name) {
    await this.pointerAside();
    await this.page.evaluate((n) => __t.snap(n), name);
    await this.trace(name);
  }
  // VARLO_WEB_TRACE=folder keeps a picture of the page at every step.
  async trace(name) {
    const dir = process.env.VARLO_WEB_TRACE;
    if (dir) await this.page.screenshot({ path: path.join(dir, name + '.png') });
  }
  t(fn, ...a) {
    return this.page.evaluate(([f, a]) => __t[f](...a), [fn, a]);
  }
  // Game menu, "See possible moves", then a click on a cell it hatched.
  // Answers the cell.
  async placeStone(tag) {
    await this.snap(tag + '-before');
    await this.click(80, 10);  // the "Game" title of the menu bar
    await this.page.evaluate((n) => __t.snap(n), tag + '-menu');
    await this.trace(tag + '-menu');
    // The pull-down hangs below the menu bar (y 0..21).
    const box = await this.t('changedBox', tag + '-before', tag + '-menu', 22);
    assert.ok(box, 'the Game menu did not open');
    // Eight items of 21 pixels: "See possible moves" is the fourth.
    assert.ok(box.y1 - box.y0 >= 8 * 21 - 2, `the Game menu is ${box.y1 - box.y0} high`);
    await this.click(box.x0 + 20, box.y0 + 3 * 21 + 11);
    await this.snap(tag + '-hints');
    const before = await this.t('filledCells', tag + '-before');
    const hinted = (await this.t('filledCells', tag + '-hints'))
      .filter(([c, r]) => !before.some(([c2, r2]) => c2 === c && r2 === r));
    assert.ok(hinted.length > 0, 'no cell was hatched as legal');
    const [c, r] = hinted[0];
    await this.click(10 + 45 * c + 22, 60 + 50 * r + 25);
    await this.snap(tag + '-after');
    const after = await this.t('filledCells', tag + '-after');
    assert.equal(after.length, before.length + 1,
                 `${before.length} stones before the move, ${after.length} after`);
    assert.ok(after.some(([c2, r2]) => c2 === c && r2 === r), 'the stone is not in its cell');
    return [c, r];
  }
}

async function main() {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no page in ${site}`);
  const { server, url } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'varlo-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath(),
    headless: true,
    // Chromium's sandbox cannot run as root; otherwise it stays on.
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    viewport: { width: 1400, height: 1100 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const game = new Game(await context.newPage());
    await game.open(url);

    // The screen: a whole factor of 640 x 480, drawn sharp, our own pointer.
    const view = await game.page.evaluate(() => {
      const c = document.getElementById('screen');
      const s = getComputedStyle(c);
      return { w: c.getBoundingClientRect().width, h: c.getBoundingClientRect().height,
               rendering: s.imageRendering, cursor: s.cursor, title: document.title };
    });
    assert.equal(view.title, 'Varlo');
    assert.equal(view.w % W, 0, `canvas ${view.w} wide`);
    assert.equal(view.w / W, view.h / H);
    assert.ok(view.w / W >= 2, 'a 1400 x 1100 window fits the game twice over');
    assert.equal(view.rendering, 'pixelated');
    assert.equal(view.cursor, 'none');

    // Waiting for a click on the about box, the game sleeps: a few wake-ups a
    // second at most, not a busy loop.
    const waits0 = await game.page.evaluate(() => VarloPage.waits);
    await game.page.waitForTimeout(3000);
    const waits1 = await game.page.evaluate(() => VarloPage.waits);
    assert.ok(waits1 - waits0 <= 10, `${waits1 - waits0} wake-ups in 3 s of waiting`);

    // The hall of fame the first start wrote is in the storage already, while
    // the game runs: a file is stored when the game syncs it, and the folder
    // whenever the game waits for the player.
    const early = await game.page.evaluate(readStoredFiles);
    assert.equal((early['/varlo/hiscore.dat'] || []).length, 320,
                 `stored while running: ${Object.keys(early).join(', ')}`);

    await game.click(600, 300);  // closes the about box
    await game.snap('opening');
    const opening = await game.t('filledCells', 'opening');
    assert.equal(opening.length, 6, `the opening shows ${opening.length} stones`);

    // A click on a stone of the opening is refused with the speaker's cue,
    // heard through Web Audio (started by the first click), and silence after.
    const sound0 = await game.page.evaluate(() => VarloPage.tones);
    const [oc, or] = opening[0];
    await game.click(10 + 45 * oc + 22, 60 + 50 * or + 25);
    const sound = await game.page.evaluate(() => ({
      tones: VarloPage.tones, hertz: VarloPage.hertz,
      audio: VarloPage.audio ? VarloPage.audio.ctx.state : 'none',
      wave: VarloPage.audio ? VarloPage.audio.osc.type : 'none' }));
    assert.ok(sound.tones > sound0, 'the refused click played no tone');
    assert.equal(sound.hertz, 0, 'the speaker is left sounding');
    assert.equal(sound.audio, 'running');
    assert.equal(sound.wave, 'square');

    await game.placeStone('first');

    // Esc asks to quit; y says yes. The game is put away and the page says
    // farewell.
    await game.key('Escape');
    await game.trace('quit');
    await game.page.keyboard.press('y');
    await game.page.waitForFunction(() => document.body.dataset.ended === '0');
    const farewell = await game.page.textContent('#textscreen');
    assert.ok(farewell.includes(FAREWELL), `the text screen shows: ${farewell}`);

    const stored = await game.page.evaluate(readStoredFiles);
    const save = stored['/varlo/savegame.dat'];
    assert.ok(save, `stored files: ${Object.keys(stored).join(', ')}`);
    assert.equal(save.length, 526);
    assert.equal(String.fromCharCode(...save.slice(0, 21)), 'Varlo 1.3 saved game.');
    assert.equal((stored['/varlo/hiscore.dat'] || []).length, 320, 'hiscore.dat is stored');
    for (const f of ['lucky.set', 'instruct.sif']) {
      assert.ok(stored['/varlo/' + f], `the bundled ${f} is in the game's folder`);
    }
    const board = await game.page.evaluate(() => __t.snaps['first-after']);

    // A reload resumes the game with the same board.
    await game.open(url);
    await game.click(600, 300);
    await game.page.evaluate((b) => { __t.snaps.before = b; }, board);
    await game.snap('resumed');
    assert.equal(await game.t('boardDiff', 'before', 'resumed'), 0,
                 'the resumed board differs from the one that was quit');
    const hof = await game.page.evaluate(() => FS.stat('/varlo/hiscore.dat').size);
    assert.equal(hof, 320);

    // A second stone, then the tab is closed without quitting: the game is
    // put away as when its window closes, and the next visit resumes it.
    await game.placeStone('second');
    const board2 = await game.page.evaluate(() => __t.snaps['second-after']);
    await game.page.close({ runBeforeUnload: false });

    const again = new Game(await context.newPage());
    await again.open(url);
    await again.click(600, 300);
    await again.page.evaluate((b) => { __t.snaps.before = b; }, board2);
    await again.snap('reopened');
    assert.equal(await again.t('boardDiff', 'before', 'reopened'), 0,
                 'the board after closing the tab differs');
    // The closing page's journal is cleared once the storage has it all.
    await again.page.waitForFunction(() => localStorage.getItem('varlo-journal') === null,
                                     null, { timeout: 10000 });
    if (screenshot) {
      await again.page.screenshot({ path: screenshot });
      console.log(`screenshot: ${screenshot}`);
    }
    assert.deepEqual([...game.errors, ...again.errors], [], 'errors on the page');
    console.log('web: all checks passed');
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
