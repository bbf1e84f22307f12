// The points the browser tests click, read from varlo-points' lines: a cell
// counted from cell (0, 0), a menu command's title and row, the board's
// grid, and a loud failure for a file that is not there, a point it lacks or
// a line that is no point. No browser.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pointsFrom } = require('./points');

function pointsOf(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'varlo-points-'));
  const file = path.join(dir, 'points.txt');
  fs.writeFileSync(file, text);
  return { file, points: pointsFrom(file), done: () => fs.rmSync(dir, { recursive: true }) };
}

test('points are read by name, cells counted from the first one', () => {
  const { points, done } = pointsOf('cell 33 85 45 50\nboard 10 60 550 460\nquiet 600 300\n' +
                                    'return 460 450\nmenu_new_game 62 10 69 32\n');
  try {
    assert.deepEqual(points.cell(0, 0), [33, 85]);
    assert.deepEqual(points.cell(11, 7), [33 + 45 * 11, 85 + 50 * 7]);
    assert.deepEqual(points.quiet, [600, 300]);
    assert.deepEqual(points.returnToGame, [460, 450]);
    assert.deepEqual(points.menu('new_game'), { title: [62, 10], row: [69, 32] });
    assert.deepEqual(points.board(),
                     { left: 10, top: 60, right: 550, bottom: 460, cellWidth: 45, cellHeight: 50 });
  } finally {
    done();
  }
});

test('a missing file, a missing point or a line that is no point fails loudly', () => {
  const cases = [
    { text: null, ask: (p) => p.quiet, error: /no points in .*points\.txt/ },
    { text: 'quiet 600 300\n', ask: (p) => p.gameOver, error: /has no point "game_over"/ },
    { text: 'quiet 600 300\n', ask: (p) => p.menu('quit'), error: /has no point "menu_quit"/ },
    { text: 'quiet 600 300\n', ask: (p) => p.cell(0, 0), error: /has no point "cell"/ },
    { text: 'cell 33 85\n', ask: (p) => p.cell(0, 0), error: /"cell" has 2 values, not 4/ },
    { text: 'quiet 600 x\n', ask: (p) => p.quiet, error: /"quiet 600 x" is no point/ },
    { text: 'quiet\n', ask: (p) => p.quiet, error: /"quiet" is no point/ },
  ];
  for (const { text, ask, error } of cases) {
    const { file, points, done } = pointsOf(text || '');
    try {
      if (text === null) fs.rmSync(file);
      assert.throws(() => ask(points), error, `for ${JSON.stringify(text)}`);
    } finally {
      done();
    }
  }
});
