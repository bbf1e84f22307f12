// The points the browser tests click, by name, from the game's own layout:
// varlo-points prints them ("NAME X Y ...", one a line), scripts/web-build.sh
// keeps them in build/web/points.txt beside the site, and scripts/web-test.sh
// hands that file over as VARLO_WEB_POINTS. A point is [x, y] in screen
// pixels, ready for Game's click and at. A missing file, or a point it lacks,
// fails the test that asks for it.
'use strict';
const fs = require('fs');
const path = require('path');

function pointsFile() {
  return path.resolve(process.env.VARLO_WEB_POINTS ||
                      path.join(__dirname, '../../build/web/points.txt'));
}

// The points of one file, read at the first look (a test that clicks no
// point never needs the file).
function pointsFrom(file) {
  let read = null;

  function load() {
    if (read) return read;
    let text;
    try {
      text = fs.readFileSync(file, 'utf8');
    } catch (e) {
      throw new Error(`no points in ${file} (scripts/web-build.sh writes them): ${e.message}`);
    }
    const lines = new Map();
    for (const line of text.split('\n')) {
      const [name, ...fields] = line.trim().split(/\s+/);
      if (!name) continue;
      const values = fields.map(Number);
      if (values.length === 0 || !values.every(Number.isInteger)) {
        throw new Error(`${file}: "${line}" is no point`);
      }
      lines.set(name, values);
    }
    read = lines;
    return read;
  }

  // The values of the line NAME, which must have count of them.
  function values(name, count) {
    const v = load().get(name);
    if (!v) throw new Error(`${file} has no point "${name}"`);
    if (v.length !== count) {
      throw new Error(`${file}: "${name}" has ${v.length} values, not ${count}`);
    }
    return v;
  }

  const point = (name) => values(name, 2);

  // The middle of a board cell.
  function cell(column, row) {
    const [x, y, w, h] = values('cell', 4);
    return [x + w * column, y + h * row];
  }

  // The board's grid lines and a cell's size.
  function board() {
    const [left, top, right, bottom] = values('board', 4);
    const [, , cellWidth, cellHeight] = values('cell', 4);
    return { left, top, right, bottom, cellWidth, cellHeight };
  }

  // A menu command's title on the menu bar and its row in the pull-down, by
  // the name varlo-points gives it after "menu_" (new_game, show_moves, ...).
  function menu(name) {
    const [tx, ty, rx, ry] = values('menu_' + name, 4);
    return { title: [tx, ty], row: [rx, ry] };
  }

  const points = { point, cell, board, menu };
  for (const [key, name] of Object.entries(NAMED)) {
    Object.defineProperty(points, key, { get: () => point(name), enumerable: true });
  }
  return points;
}

// The single points, by the names the tests use for them.
const NAMED = {
  quiet: 'quiet', rest: 'rest', firstAnswer: 'first_answer', secondAnswer: 'second_answer',
  gameOver: 'game_over', returnToGame: 'return', showMe: 'show_me', watch: 'watch',
  analysisDone: 'analysis_done', replayPause: 'replay_pause', replayStep: 'replay_step',
  replayLeave: 'replay_leave',
};

// The build's points; pointsFrom(file) reads another file's.
const points = pointsFrom(pointsFile());
points.pointsFrom = pointsFrom;
module.exports = points;
