// The PC speaker in Web Audio: one square-wave oscillator, its loudness
// ramped up for a tone and down for silence. Browsers start sound only on a
// gesture, so the first click, tap or key starts it.
Object.assign(VarloPage, {
  audio: null,
  hertz: 0,

  startAudio: function() {
    if (this.audio) {
      if (this.audio.ctx.state === 'suspended') this.audio.ctx.resume();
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
      this.audio = { ctx: ctx, osc: osc, gain: gain };
      ctx.resume();
      this.speaker(this.hertz);
    } catch (err) {
      this.audio = null;
    }
  },
  // A square wave at hertz, 0 for silence; short ramps, so no clicks.
  tones: 0,  // tones started, for a look at the speaker's use
  speaker: function(hertz) {
    if (hertz > 0 && this.hertz !== hertz) this.tones++;
    this.hertz = hertz;
    var a = this.audio;
    if (!a) return;
    var t = a.ctx.currentTime, g = a.gain.gain;
    g.cancelScheduledValues(t);
    g.setValueAtTime(g.value, t);
    if (hertz > 0) {
      a.osc.frequency.setValueAtTime(hertz, t);
      g.linearRampToValueAtTime(0.25, t + 0.003);
    } else {
      g.linearRampToValueAtTime(0, t + 0.005);
    }
  },

});
