// Files the browser tests lay into the game's folder, and what they read back
// out of it: a saved game one stone from its end, a hall of fame that any
// result enters, the stones on a saved board, the entries of a hall of fame.
'use strict';

const SAVE_SIZE = 526, HOF_SIZE = 320, RECORD = 40;

function put16(bytes, at, v) {
  bytes[at] = v & 0xff;
  bytes[at + 1] = (v >> 8) & 0xff;
}
function get16(bytes, at) {
  const v = bytes[at] | (bytes[at + 1] << 8);
  return v >= 0x8000 ? v - 0x10000 : v;
}

// One stone from the end: stones 0 to 70 in board cells 0 to 70, row by row,
// one point each after the opening; the last stone, 71, fits only at (0, 6),
// below stone 60 of its colour. Placing it wins with 66 points.
function lastStoneGame() {
  const b = new Array(SAVE_SIZE).fill(0);
  const header = 'Varlo 1.3 saved game.';
  for (let i = 0; i < header.length; i++) b[i] = header.charCodeAt(i);
  b[21] = 0x1a;
  const set = 'lucky.set';
  for (let i = 0; i < set.length; i++) b[23 + i] = set.charCodeAt(i);
  for (let cell = 0; cell < 96; cell++) put16(b, 36 + 2 * cell, cell < 71 ? cell : -1);
  for (let i = 0; i < 72; i++) put16(b, 228 + 2 * i, i);
  put16(b, 372, 71);  // the draw position
  put16(b, 374, 65);  // the score
  for (let i = 0; i < 65; i++) put16(b, 376 + 2 * i, 1);
  put16(b, 520, 65);  // placements after the opening
  return b;
}

// Eight entries of score 0 (three winners, five high scores): any result
// with a point gets in.
function emptyHallOfFame() {
  const b = new Array(HOF_SIZE).fill(0);
  for (let slot = 0; slot < 8; slot++) {
    const name = `Keeper ${slot}`;
    for (let i = 0; i < name.length; i++) b[slot * RECORD + 4 + i] = name.charCodeAt(i);
    put16(b, slot * RECORD + 36, slot < 3 ? 0 : 10);
  }
  return b;
}

// The stones on the board of a saved game's bytes.
function savedStones(bytes) {
  let n = 0;
  for (let cell = 0; cell < 96; cell++) if (get16(bytes, 36 + 2 * cell) >= 0) n++;
  return n;
}

// A saved game's board cell (column c, row r): the stone there, -1 if none.
function savedCell(bytes, c, r) {
  return get16(bytes, 36 + 2 * (12 * r + c));
}

// The entries of a hall of fame's bytes: name, score, stones left.
function hallOfFame(bytes) {
  const out = [];
  for (let at = 0; at + RECORD <= bytes.length; at += RECORD) {
    let name = '';
    for (let i = 4; i < 34 && bytes[at + i]; i++) name += String.fromCharCode(bytes[at + i]);
    out.push({ name, left: get16(bytes, at + 36), score: get16(bytes, at + 38) });
  }
  return out;
}

module.exports = { lastStoneGame, emptyHallOfFame, savedStones, savedCell, hallOfFame };
