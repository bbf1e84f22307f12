// Listening to the page's speaker, for the sound test and the benchmarks: a
// tap on the speaker's output (an audio worklet noting when sound starts and
// stops, in the context's time) and a tone played as the game sounds one.
'use strict';

// Runs in the page once the context exists: the tap, and __sound, the
// [loud, context time] of each start and stop of sound; and __scheduled,
// each change the page puts on the context's clock, as { hertz, at: its
// context time, now: the context's time when it was put on, lead: how far
// ahead the page then took the context to render }.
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
  window.__scheduled = [];
  const schedule = VarloPage.schedule;
  VarloPage.schedule = function(hertz, ms) {
    const now = a.ctx.currentTime;
    schedule.call(this, hertz, ms);
    __scheduled.push({ hertz, at: a.last, now, lead: a.lead });
  };
}

// Runs in the page: a tone of ms as the game sounds one (on, then off
// after ms), with no click or key before it. Answers when each call was
// made (on the performance clock), the changes the page scheduled, what was
// heard (in the context's time and on the performance clock), the render
// quantum and the context's state afterwards.
async function toneHeard(ms) {
  __sound.length = 0;
  __scheduled.length = 0;
  const on = performance.now();
  VarloPage.speaker(1000);
  await new Promise((r) => setTimeout(r, ms));
  const off = performance.now();
  VarloPage.speaker(0);
  await new Promise((r) => setTimeout(r, 300));
  const ctx = VarloPage.audio.ctx;
  const stamp = ctx.getOutputTimestamp();
  const heard = __sound.map(([loud, t]) => ({
    loud, at: t, ms: stamp.performanceTime - (stamp.contextTime - t) * 1000 }));
  return { on, off, scheduled: __scheduled.slice(), heard, quantum: 128 / ctx.sampleRate,
           state: ctx.state };
}

module.exports = { installTap, toneHeard };
