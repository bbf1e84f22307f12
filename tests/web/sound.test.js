// The speaker in the browser: after a few seconds of silence the audio
// context is suspended, and the next tone resumes it; the tone is played
// whole and none is lost, and the page puts it on the context's clock as
// soon as the context can play it: no later than the context renders ahead
// of the moment the page schedules it, and heard where it was put. Every
// time here is the context's own, which a busy machine does not shift; how
// late a tone after silence is by the wall clock is the benchmarks'
// (bench/web/web_bench.js). What is played is heard by a tap on the
// speaker's output (tests/web/sound_tap.js).
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { Game } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');
const points = require('./points');
const { installTap, toneHeard } = require('./sound_tap');

// The tone heard once, as the page scheduled it: its start where it was put
// on the context's clock (the tap hears a render quantum at a time), and as
// long as asked for: never shorter, less a render quantum (2.9 ms), nor
// longer than the context's own steps make a tone. A tone that woke the
// context is put no later than the context's look-ahead from its time when
// the page put it on, the wait for the context to run again left out: the
// page plays it as soon as the context can.
function oneWholeTone(r, what, woken) {
  assert.deepEqual(r.heard.map((h) => h.loud), [true, false], `${what}: heard ${JSON.stringify(r.heard)}`);
  const on = r.scheduled.find((s) => s.hertz > 0);
  assert.ok(on, `${what}: the page scheduled no tone`);
  const slack = r.quantum + 0.001;  // seconds: a render quantum and the ramp
  assert.ok(Math.abs(r.heard[0].at - on.at) <= slack,
            `${what}: scheduled at ${on.at.toFixed(4)} s, heard at ${r.heard[0].at.toFixed(4)} s`);
  if (woken) {
    assert.ok(on.at - on.now <= on.lead + 1e-6,
              `${what}: put ${((on.at - on.now) * 1000).toFixed(1)} ms ahead of the ` +
              `context's time, more than its ${(on.lead * 1000).toFixed(1)} ms look-ahead`);
  }
  const asked = r.off - r.on;
  const length = (r.heard[1].at - r.heard[0].at) * 1000;
  assert.ok(length >= asked - 3 && length <= asked + 25,
            `${what}: a ${asked.toFixed(1)} ms tone sounded ${length.toFixed(1)} ms`);
}

test('the audio context is suspended after silence and the next tone resumes it, ' +
     'played whole and put on the context\'s clock at once', TEST_TIMEOUT, async () => {
  await withBrowser('sound', async (context, served) => {
    const page = await context.newPage();
    const game = new Game(page);
    await game.open(served.url);
    await page.evaluate(() => { VarloPage.SILENT_MS = 400; });
    await game.click(...points.quiet);  // closes the about box and starts the sound
    await page.waitForFunction(() => VarloPage.audio && VarloPage.audio.ctx.state === 'running');
    await page.evaluate(installTap);

    oneWholeTone(await page.evaluate(toneHeard, 50), 'into a running context', false);
    for (const ms of [50, 5]) {
      await page.waitForFunction(() => VarloPage.audio.ctx.state === 'suspended', null,
                                 { timeout: 5000 });
      const r = await page.evaluate(toneHeard, ms);
      assert.equal(r.state, 'running', 'the tone did not resume the context');
      oneWholeTone(r, `a ${ms} ms tone after silence`, true);
    }

    // The game's own cue after silence: a refused click's.
    await page.waitForFunction(() => VarloPage.audio.ctx.state === 'suspended', null,
                               { timeout: 5000 });
    await page.evaluate(() => { __sound.length = 0; });
    await game.snap('opening');
    const [c, r] = (await game.t('filledCells', 'opening'))[0];
    await game.click(...points.cell(c, r));
    await page.waitForTimeout(400);
    const heard = await page.evaluate(() => __sound.map(([loud]) => loud));
    assert.deepEqual(heard.slice(0, 2), [true, false], 'the refused click was not heard');
  });
});
