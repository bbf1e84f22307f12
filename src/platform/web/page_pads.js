// Game pads through the Gamepad API: while a pad is connected the page reads
// every pad once a frame and tells the game what changed, the buttons that
// mean something (A, B, Back, Start and the d-pad, by the standard mapping)
// and the left stick of whichever pad is pushed furthest. The game moves its
// one pointer with them, as the window does with SDL's game controllers.
// A browser that is asked about pads at all looks at its devices sixty times
// a second from then on, for as long as the page is open, pad or no pad: so
// the page asks only once the player wants a pad (the Game pad button), or
// on a visit after one was connected here.
Object.assign(VarloPage, {
  // The standard mapping's button and the game's name for it (PadButton).
  PAD_BUTTONS: [[0, 0], [1, 1], [8, 2], [9, 3], [12, 4], [13, 5], [14, 6], [15, 7]],
  // "pad:button" of every button held now.
  padHeld: {},
  padStick: [0, 0],
  padPolling: false,
  padsWatched: false,
  PADS_KEY: 'varlo-pads',  // in localStorage: '1' once a pad was connected here

  // Reads every pad; true while any is connected.
  readPads: function() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var any = false, sx = 0, sy = 0;
    for (var i = 0; i < pads.length; i++) {
      var p = pads[i];
      if (!p || !p.connected) continue;
      any = true;
      for (var j = 0; j < this.PAD_BUTTONS.length; j++) {
        var b = p.buttons[this.PAD_BUTTONS[j][0]];
        this.padButton(p.index, this.PAD_BUTTONS[j][1], !!b && (b.pressed || b.value > 0.5));
      }
      var ax = p.axes[0] || 0, ay = p.axes[1] || 0;
      if (Math.abs(ax) > Math.abs(sx)) sx = ax;
      if (Math.abs(ay) > Math.abs(sy)) sy = ay;
    }
    var clamp = function(v) { return Math.max(-32768, Math.min(32767, Math.round(v * 32767))); };
    var stick = [clamp(sx), clamp(sy)];
    if (stick[0] !== this.padStick[0] || stick[1] !== this.padStick[1]) {
      this.padStick = stick;
      this.push({ kind: this.PAD_STICK, a: stick[0], b: stick[1] });
    }
    return any;
  },
  padButton: function(pad, button, down) {
    var key = pad + ':' + button;
    if (down === !!this.padHeld[key]) return;
    if (down) this.padHeld[key] = true; else delete this.padHeld[key];
    this.push({ kind: this.PAD_BUTTON, a: button, b: down ? 1 : 0 });
  },
  // Once a frame while a pad is there; a pad that goes lets go of its buttons.
  pollPads: function() {
    var self = this;
    if (this.padPolling) return;
    this.padPolling = true;
    var frame = function() {
      if (self.readPads() && self.running) {
        requestAnimationFrame(frame);
      } else {
        self.padPolling = false;
      }
    };
    requestAnimationFrame(frame);
  },
  listenPads: function() {
    var self = this, used = false;
    try { used = localStorage.getItem(this.PADS_KEY) === '1'; } catch (err) {}
    this.byId('pads').addEventListener('click', function() { self.watchPads(); });
    if (used) this.watchPads();
  },
  watchPads: function() {
    var self = this;
    if (this.padsWatched) return;
    this.padsWatched = true;
    this.byId('pads').hidden = true;
    this.fit();
    window.addEventListener('gamepadconnected', function() {
      try { localStorage.setItem(self.PADS_KEY, '1'); } catch (err) {}
      self.pollPads();
    });
    window.addEventListener('gamepaddisconnected', function(e) {
      for (var key in self.padHeld) {
        var parts = key.split(':');
        if (Number(parts[0]) === e.gamepad.index) self.padButton(e.gamepad.index, Number(parts[1]), false);
      }
      self.readPads();
    });
    // A pad already in use shows at once.
    if (this.readPads()) this.pollPads();
  },
});
