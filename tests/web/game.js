// What the browser tests share once a page is open (harness.js starts the
// browser): the page's own picture helpers, the game's files as the
// browser's storage holds them, and Game, a page with the game on it,
// clicked or tapped, and looked at.
'use strict';
const assert = require('assert/strict');
const path = require('path');
const points = require('./points');

const W = 640, H = 480;

// Runs in the page: screen pictures and what differs between them, on the
// board that points.board() gives.
function installHelpers(board) {
  window.__t = {
    grab() {
      const c = document.getElementById('screen');
      return c.getContext('2d').getImageData(0, 0, 640, 480).data;
    },
    snaps: {},
    snap(name) { this.snaps[name] = this.grab(); },
    // The cell's picture area (one pixel inside its grid lines) is all black.
    cellEmpty(name, c, r) {
      const d = this.snaps[name];
      const left = board.left + board.cellWidth * c, top = board.top + board.cellHeight * r;
      for (let y = top + 1; y < top + board.cellHeight; y++) {
        for (let x = left + 1; x < left + board.cellWidth; x++) {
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
    // Pixels that differ inside the board's grid, its lines included.
    boardDiff(a, b) {
      const p = this.snaps[a], q = this.snaps[b];
      let n = 0;
      for (let y = board.top; y <= board.bottom; y++) {
        for (let x = board.left; x <= board.right; x++) {
          const i = (y * 640 + x) * 4;
          if (p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2]) n++;
        }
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

// Runs in the page: puts files ({ path: byte array }) straight into the
// browser's storage, as another tab of the game would have stored them (a
// file given as null is removed, as another tab's Quit removes one).
function storeFiles(files) {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/varlo');
    req.onerror = () => reject(new Error('cannot open the storage'));
    req.onsuccess = () => {
      const db = req.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      for (const [path, bytes] of Object.entries(files)) {
        if (bytes === null) store.delete(path);
        else store.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) }, path);
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(new Error('cannot store the files'));
    };
  });
}

class Game {
  // touch: the page is tapped with a finger instead of clicked.
  constructor(page, { touch = false } = {}) {
    this.page = page;
    this.touch = touch;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    if (process.env.VARLO_WEB_TRACE) {
      page.on('console', (m) => console.log(`page ${m.type()}: ${m.text()}`));
      page.on('pageerror', (e) => console.log(`page error: ${e.stack || e.message}`));
    }
  }
  async open(url) {
    await this.page.goto(url);
    await this.started();
  }
  // Once the page that has just loaded runs the game and waits for the player.
  async started() {
    await this.page.waitForFunction(() => document.body.dataset.ready === '1');
    await this.page.evaluate(installHelpers, points.board());
    await this.settle();
  }
  // Until the game has taken in everything, waits for the player again and
  // its last present is on the canvas.
  async settle(since) {
    await this.page.waitForFunction(
      (n) => window.VarloPage && VarloPage.waitingForInput && !VarloPage.paintQueued &&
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
    if (this.touch) {
      await this.page.touchscreen.tap(p.x, p.y);
    } else {
      await this.page.mouse.click(p.x, p.y);
    }
    await this.settle(n);
  }
  async key(k) {
    const n = await this.inputWaits();
    await this.page.keyboard.press(k);
    await this.settle(n);
  }
  // Puts the pointer beside the board, on the quiet point, where no picture
  // is compared. (A move does not wake the waiting game: the page's
  // animation frame shows it.)
  async pointerAside() {
    const [x, y] = points.quiet;
    const p = await this.at(x, y);
    await this.page.mouse.move(p.x, p.y);
    await this.page.waitForFunction((at) => Module._varlo_pointer_position() === at,
                                    y * W + x);
    await this.settle();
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
  // A picture of the board taken earlier (snap), to set beside another page's.
  async picture(name) {
    return this.page.evaluate((n) => __t.snaps[n], name);
  }
  // On a page just opened: closes the about box and answers how many pixels
  // of the board differ from the picture another page took.
  async resumedBoardDiff(picture, tag) {
    await this.click(...points.quiet);
    await this.page.evaluate(([p, t]) => { __t.snaps[t + '-earlier'] = p; }, [picture, tag]);
    await this.snap(tag);
    return this.t('boardDiff', tag + '-earlier', tag);
  }
  // Esc and y: "Really quit?" answered Yes. Then, unless asked to stop
  // there, the game's farewell.
  async quit({ toTheEnd = true } = {}) {
    await this.key('Escape');
    await this.page.keyboard.press('y');
    if (toTheEnd) await this.ended();
  }
  async ended() {
    await this.page.waitForFunction(() => document.body.dataset.ended === '0', null,
                                    { timeout: 20000 });
  }
  // Opens the Game menu and clicks its command of that name (new_game,
  // show_moves, peek_bag, quit, ...: points.menu's names).
  async gameMenu(name, tag) {
    const { title, row } = points.menu(name);
    await this.snap(tag + '-before');
    await this.click(...title);  // the "Game" title of the menu bar
    await this.page.evaluate((n) => __t.snap(n), tag + '-menu');
    await this.trace(tag + '-menu');
    // The pull-down hangs below the menu bar (y 0..21).
    const box = await this.t('changedBox', tag + '-before', tag + '-menu', 22);
    assert.ok(box, 'the Game menu did not open');
    // Eight items of 21 pixels.
    assert.ok(box.y1 - box.y0 >= 8 * 21 - 2, `the Game menu is ${box.y1 - box.y0} high`);
    assert.ok(row[0] > box.x0 && row[0] < box.x1 && row[1] > box.y0 && row[1] < box.y1,
              `${name}'s row (${row}) is not in the open menu`);
    await this.click(...row);
  }
  // Game menu, "See possible moves", then a click on a cell it hatched.
  // Answers the cell.
  async placeStone(tag) {
    await this.gameMenu('show_moves', tag);
    await this.snap(tag + '-hints');
    const before = await this.t('filledCells', tag + '-before');
    const hinted = (await this.t('filledCells', tag + '-hints'))
      .filter(([c, r]) => !before.some(([c2, r2]) => c2 === c && r2 === r));
    assert.ok(hinted.length > 0, 'no cell was hatched as legal');
    const [c, r] = hinted[0];
    await this.click(...points.cell(c, r));
    await this.snap(tag + '-after');
    const after = await this.t('filledCells', tag + '-after');
    assert.equal(after.length, before.length + 1,
                 `${before.length} stones before the move, ${after.length} after`);
    assert.ok(after.some(([c2, r2]) => c2 === c && r2 === r), 'the stone is not in its cell');
    return [c, r];
  }
}

// The worker has the build's files and runs the page.
async function untilOffline(page) {
  await page.waitForFunction(() => document.body.dataset.offline === '1' &&
                                   navigator.serviceWorker.controller !== null,
                             null, { timeout: 20000 });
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

// Runs in the page before its scripts: one standard pad whose buttons and
// axes the test sets, plugged in (unless connected is false), on a browser
// where a pad was used before (unless used is false: then the page looks
// for pads only when asked). __connect and __disconnect plug it in and out;
// __padReads counts the page's looks at the pads, __padListeners the pad
// listeners it added.
function installPad({ used = true, connected = true } = {}) {
  if (used) localStorage.setItem('varlo-pads', '1');
  window.__padListeners = 0;
  const add = window.addEventListener;
  window.addEventListener = function(type, ...rest) {
    if (/^gamepad/.test(type)) __padListeners++;
    return add.call(this, type, ...rest);
  };
  const pad = {
    id: 'Varlo test pad', index: 0, connected, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.__pad = pad;
  window.__padReads = 0;
  navigator.getGamepads = () => {
    __padReads++;
    return pad.connected ? [pad, null, null, null] : [null, null, null, null];
  };
  window.__setButton = (i, down) => {
    pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp++;
  };
  window.__setStick = (x, y) => { pad.axes[0] = x; pad.axes[1] = y; pad.timestamp++; };
  const plug = (connected) => {
    pad.connected = connected;
    const e = new Event(connected ? 'gamepadconnected' : 'gamepaddisconnected');
    e.gamepad = pad;
    window.dispatchEvent(e);
  };
  window.__connect = () => plug(true);
  window.__disconnect = () => plug(false);
}

// The pointer goes round the board rate times a second for ms, moved by the
// browser's own input (through the DevTools protocol, as a mouse would):
// each display frame's moves are sent together, so a thousand a second can
// be kept up. Answers the moves made.
async function pointerTour(page, cdp, rate, ms) {
  const box = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  // Screen pixels (x 60..500, y 100..420: the board) to page positions.
  const at = (t) => ({ x: box.x + (280 + 220 * Math.cos(t)) * box.w / W,
                       y: box.y + (260 + 160 * Math.sin(t)) * box.h / H });
  const start = Date.now();
  let moves = 0;
  while (Date.now() - start < ms) {
    const due = Math.floor((Date.now() - start) * rate / 1000);
    const sends = [];
    for (; moves < due; moves++) {
      const p = at(moves * 2 * Math.PI / 200);
      sends.push(cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y }));
    }
    await Promise.all(sends);
    await new Promise((r) => setTimeout(r, Math.max(1, Math.min(16, 1000 / rate))));
  }
  return { moves, seconds: (Date.now() - start) / 1000 };
}

module.exports = { W, H, installHelpers, readStoredFiles, storeFiles, untilOffline, geometry,
                   installPad, pointerTour, Game };
