// The par in WebAssembly: the analysis's pinned pars of deals 1000 to 1199,
// worked out by the same program as natively (tests/analysis/par_pins.cpp),
// built by Emscripten beside the game and run by node. The par is an integer
// search with a budget of positions, so every machine and the browser must
// find the same values. No browser is needed.
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { siteFolder } = require('./harness');

test('the pars are the pinned ones in WebAssembly too', (t) => {
  const program = path.join(siteFolder(), '../wasm/tests/analysis/par_pins.js');
  assert.ok(fs.existsSync(program), `${program} was not built (scripts/web-build.sh builds it)`);
  const started = process.hrtime.bigint();
  const run = spawnSync(process.execPath, [program], { encoding: 'utf8', timeout: 600000 });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  assert.equal(run.status, 0, `par_pins failed:\n${run.stdout}${run.stderr}`);
  assert.match(run.stdout, /^200 pars of version \d+ checked \(deals 1000 to 1199\): 0 wrong$/m);
  t.diagnostic(`web: the par in WebAssembly (node ${process.version}): ` +
               `${(ms / 200).toFixed(1)} ms a deal, 200 deals`);
});
