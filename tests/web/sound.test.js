// The speaker in the browser: after a few seconds of silence the audio
// context is suspended, and the next tone resumes it; the tone is played
// whole, and late by no more than a display frame beyond a tone played into
// a running context. What is played is heard by a tap on the speaker's
// output (an audio worklet noting when sound starts and stops, in the
// context's time).
'use strict';
const test = require('node:test');
const assert = require('assert/strict');
const { Game } = require('./game');
const { withBrowser, TEST_TIMEOUT } = require('./harness');

const FRAME_MS = 1000 / 60;

// Runs in the page once the context exists: the tap, and __sound, the
// [loud, context time] of each start and stop of sound.
async function installTap() {
  const a = VarloPage.audio;
  const code = `registerProcessor('varlo-tap', class extends AudioWorkletProcessor {
    constructor() { super(); this.loud = false; }
    process(inputs) {
      const ch = inputs[0] && inputs[0][0];
      let loud = false;
      if (ch) for (let i = 0; i < ch.length && !loud; i++) loud = Math.abs(ch[i]) > 0.05;
      if (loud !== this.loud) { this.loud = loud; this.port.postMessage([loud, currentTime]); }
      return true;
    }
  });`;
  const url = URL.createObjectURL(new Blob([code], { type: 'application/javascript' }));
  await a.ctx.audioWorklet.addModule(url);
  const tap = new AudioWorkletNode(a.ctx, 'varlo-tap');
  a.gain.connect(tap);
  tap.connect(a.ctx.destination);  // it writes nothing: silence, but it is pulled
  window.__sound = [];
  tap.port.onmessage = (e) => __sound.push(e.data);
}

// Runs in the page: a tone of ms as the game sounds one (on, then off
// after ms), with no click or key before it. Answers when each call was
// made and what was heard, on the performance clock.
async function toneHeard(ms) {
  __sound.length = 0;
  const on = performance.now();
  VarloPage.speaker(1000);
  await new Promise((r) => setTimeout(r, ms));
  const off = performance.now();
  VarloPage.speaker(0);
  await new Promise((r) => setTimeout(r, 300));
  const ctx = VarloPage.audio.ctx;
  const stamp = ctx.getOutputTimestamp();
  const heard = __sound.map(([loud, t]) => [loud, stamp.performanceTime -
                                            (stamp.contextTime - t) * 1000]);
  return { on, off, heard, state: ctx.state };
}

function oneTone(r, what) {
  assert.equal(r.heard.length, 2, `${what}: heard ${JSON.stringify(r.heard)}`);
  assert.deepEqual(r.heard.map(([loud]) => loud), [true, false], what);
  return { late: r.heard[0][1] - r.on, length: r.heard[1][1] - r.heard[0][1] };
}

test('the audio context is suspended after silence and the next tone resumes it, ' +
     'played whole and on time', TEST_TIMEOUT, async () => {
  await withBrowser('sound', async (context, served) => {
    const page = await context.newPage();
    const game = new Game(page);
    await game.open(served.url);
    await page.evaluate(() => { VarloPage.SILENT_MS = 400; });
    await game.click(600, 300);  // closes the about box and starts the sound
    await page.waitForFunction(() => VarloPage.audio && VarloPage.audio.ctx.state === 'running');
    await page.evaluate(installTap);

    // Into a running context: how late a tone is on this machine anyway.
    const running = oneTone(await page.evaluate(toneHeard, 50), 'running');
    for (const ms of [50, 5]) {
      await page.waitForFunction(() => VarloPage.audio.ctx.state === 'suspended', null,
                                 { timeout: 5000 });
      const r = await page.evaluate(toneHeard, ms);
      assert.equal(r.state, 'running', 'the tone did not resume the context');
      const woken = oneTone(r, `a ${ms} ms tone after silence`);
      assert.ok(woken.late - running.late <= FRAME_MS,
                `a tone after silence is ${woken.late.toFixed(1)} ms late, ` +
                `${running.late.toFixed(1)} ms into a running context`);
      // Whole: never shorter than asked for, less a render quantum (2.9
      // ms), nor longer than the context's own steps make a tone played
      // into it while it runs.
      const asked = r.off - r.on;
      assert.ok(woken.length >= asked - 3 && woken.length <= asked + 25,
                `a ${asked.toFixed(1)} ms tone sounded ${woken.length.toFixed(1)} ms`);
    }

    // The game's own cue after silence: a refused click's.
    await page.waitForFunction(() => VarloPage.audio.ctx.state === 'suspended', null,
                               { timeout: 5000 });
    await page.evaluate(() => { __sound.length = 0; });
    await game.snap('opening');
    const [c, r] = (await game.t('filledCells', 'opening'))[0];
    await game.click(10 + 45 * c + 22, 60 + 50 * r + 25);
    await page.waitForTimeout(400);
    const heard = await page.evaluate(() => __sound.map(([loud]) => loud));
    assert.deepEqual(heard.slice(0, 2), [true, false], 'the refused click was not heard');
  });
});
