// The PC speaker in Web Audio: one square-wave oscillator, its loudness
// ramped up for a tone and down for silence. Browsers start sound only on a
// gesture, so the first click, tap or key starts it. Each change goes on the
// context's clock at the moment it was asked for, as far ahead as the
// context renders before its output (its latencies and a render quantum):
// none lands in what is rendered already, so no tone is cut short or lost,
// the 5 ms tick neither, and each is as long as it was asked for. After
// a few seconds of silence the context is suspended (a running one keeps
// the browser's audio threads busy); the next tone, or a click or key that
// may bring one, resumes it, and the changes asked for while it started
// again follow at their own spacing.
Object.assign(VarloPage, {
  audio: null,
  hertz: 0,
  // Silence this long suspends the context.
  SILENT_MS: 4000,
  silentTimer: 0,

  startAudio: function() {
    if (this.audio) {
      this.wakeAudio();
      return;
    }
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    try {
      var ctx = new Ctx();
      var osc = ctx.createOscillator();
      var gain = ctx.createGain();
      osc.type = 'square';
      gain.gain.value = 0;
      osc.connect(gain);
      gain.connect(ctx.destination);
      osc.start();
      this.audio = {
        ctx: ctx, osc: osc, gain: gain,
        // The clocks tied: a moment on the performance clock, the time of
        // the context's output then, and how far ahead of its output the
        // context renders; and the time of the last change put on.
        tieMs: 0, tieTime: 0, lead: 0, last: 0,
        // The loudness the last ramp goes to, and when it gets there.
        level: 0, levelAt: 0,
        // The changes asked for while the context was not running, as
        // [hertz, performance.now()].
        held: [], waking: false, sleeping: false,
      };
      this.tieClocks(performance.now());
      this.wakeAudio();
      this.speaker(this.hertz);
    } catch (err) {
      this.audio = null;
    }
  },
  // A square wave at hertz, 0 for silence; short ramps, so no clicks.
  tones: 0,  // tones started, for a look at the speaker's use
  speaker: function(hertz) {
    var was = this.hertz;
    if (hertz > 0 && was !== hertz) this.tones++;
    this.hertz = hertz;
    var a = this.audio;
    if (!a) return;
    this.armSilence();
    var now = performance.now();
    if (a.ctx.state !== 'running' || a.waking || a.sleeping) {
      if (hertz > 0 || a.held.length) a.held.push([hertz, now]);
      if (hertz > 0) this.wakeAudio();
      return;
    }
    // A tone after a silence that has been played out ties the clocks anew.
    if (hertz > 0 && was === 0 && a.ctx.currentTime > a.last + a.lead) this.tieClocks(now);
    this.schedule(hertz, now);
  },
  // The context's output time for ms on the performance clock, from the
  // context's own stamp of both (an old one, from before a suspension, does
  // not tell: then what it renders next stands in for it).
  tieClocks: function(ms) {
    var a = this.audio, ctx = a.ctx, quantum = 128 / ctx.sampleRate;
    var stamp = ctx.getOutputTimestamp ? ctx.getOutputTimestamp() : {};
    a.tieMs = ms;
    if (stamp.contextTime > 0 && Math.abs(performance.now() - stamp.performanceTime) < 100) {
      a.tieTime = stamp.contextTime + (ms - stamp.performanceTime) / 1000;
      a.lead = (ctx.outputLatency || 0) + (ctx.baseLatency || 0.01) + quantum;
    } else {
      a.tieTime = ctx.currentTime;
      a.lead = (ctx.baseLatency || 0.01) + quantum;
    }
  },
  // The change to hertz asked for at ms on the performance clock.
  schedule: function(hertz, ms) {
    var a = this.audio, g = a.gain.gain;
    var t = Math.max(a.tieTime + (ms - a.tieMs) / 1000 + a.lead, a.ctx.currentTime);
    a.last = t;
    // The ramp starts at t from the loudness there: where the last ramp
    // is over by then, the level it reached.
    if (t >= a.levelAt || !g.cancelAndHoldAtTime) {
      g.cancelScheduledValues(t);
      g.setValueAtTime(t >= a.levelAt ? a.level : g.value, t);
    } else {
      g.cancelAndHoldAtTime(t);
    }
    a.level = hertz > 0 ? 0.25 : 0;
    a.levelAt = t + (hertz > 0 ? 0.003 : 0.005);
    if (hertz > 0) a.osc.frequency.setValueAtTime(hertz, t);
    g.linearRampToValueAtTime(a.level, a.levelAt);
  },
  // From silence on, the context is suspended SILENT_MS later.
  armSilence: function() {
    var self = this;
    clearTimeout(this.silentTimer);
    if (this.hertz === 0) {
      this.silentTimer = setTimeout(function() { self.sleepAudio(); }, this.SILENT_MS);
    }
  },
  // Long silent: the context stops, unless a tone came meanwhile.
  sleepAudio: function() {
    var a = this.audio, self = this;
    if (!a || this.hertz !== 0 || a.ctx.state !== 'running' || a.waking || a.sleeping) return;
    a.sleeping = true;
    a.ctx.suspend().then(function() {
      a.sleeping = false;
      if (a.held.length) self.wakeAudio();
    }, function() { a.sleeping = false; });
  },
  // The context runs again (a suspension under way finishes first); the
  // changes held meanwhile follow at their own spacing, from now on.
  wakeAudio: function() {
    var a = this.audio, self = this;
    if (!a || a.waking || a.sleeping) return;
    if (a.ctx.state === 'running') {
      this.playHeld();
      return;
    }
    a.waking = true;
    a.ctx.resume().then(function() {
      a.waking = false;
      self.playHeld();
      self.armSilence();
    }, function() { a.waking = false; });
  },
  playHeld: function() {
    var a = this.audio, held = a.held;
    if (!held.length) {
      if (this.hertz === 0) this.tieClocks(performance.now());
      return;
    }
    a.held = [];
    this.tieClocks(held[0][1]);
    for (var i = 0; i < held.length; i++) this.schedule(held[i][0], held[i][1]);
  },
});
