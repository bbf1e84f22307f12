// The player's hands on the page: the pointer (a mouse, a pen or a finger:
// a press where it goes down, a release where it comes up) and the keys, as
// events for the game's polls; the on-screen Esc for a device without keys;
// and a hidden text field that brings up a touch screen's keyboard while the
// game waits for typed text, its letters reaching the game as typed keys.
Object.assign(VarloPage, {
  // A device whose pointer is a finger; set again by the first touch.
  touch: false,
  typingWanted: false,
  // The hidden field always holds this, so a keyboard's backspace has
  // something to delete and shows up as a shorter value.
  TYPING_REST: ' ',

  screenPoint: function(e) {
    var r = this.canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * this.WIDTH / r.width);
    var y = Math.floor((e.clientY - r.top) * this.HEIGHT / r.height);
    return {
      x: Math.min(this.WIDTH - 1, Math.max(0, x)),
      y: Math.min(this.HEIGHT - 1, Math.max(0, y)),
    };
  },
  buttonBit: function(button) {
    return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0;
  },
  modifiers: function(e) {
    var m = 0;
    if (e.shiftKey) m |= 1;
    if (e.ctrlKey) m |= 2;
    if (e.altKey) m |= 4;
    if (e.getModifierState && e.getModifierState('NumLock')) m |= 8;
    return m;
  },
  key: function(name, mods) {
    this.startAudio();
    this.push({ kind: this.KEY, a: mods || 0, name: name });
  },
  // The keys the game reads; the others stay the browser's.
  NAMED_KEYS: ['Enter', 'Backspace', 'Tab', 'Escape', 'Esc', 'ArrowUp', 'ArrowDown',
               'ArrowLeft', 'ArrowRight', 'Up', 'Down', 'Home', 'End', 'PageUp', 'PageDown',
               'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'],
  onKeyDown: function(e) {
    // A key an input method is working on (229) arrives as text: onTyped.
    if (e.isComposing || e.keyCode === 229 || e.metaKey) return;
    if (e.target && e.target.tagName === 'BUTTON' && (e.key === 'Enter' || e.key === ' ')) return;
    if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
      e.preventDefault();
      this.toggleFullscreen();
      return;
    }
    // An Esc key: there is a keyboard, and the on-screen Esc can go.
    if (e.key === 'Escape' || e.key === 'Esc') document.body.dataset.keyboard = '1';
    var named = this.NAMED_KEYS.indexOf(e.key) >= 0;
    if (!named && e.key.length !== 1) return;  // an on-screen keyboard's: see onTyped
    e.preventDefault();
    this.key(e.key, this.modifiers(e));
  },

  // --- typed text on a touch screen ---------------------------------------
  // The game starts or stops waiting for typed text (the name entry).
  textEntry: function(on) {
    this.typingWanted = on;
    var field = this.byId('typing');
    if (on && this.touch) {
      this.focusTyping();
    } else if (document.activeElement === field) {
      field.blur();
    }
  },
  focusTyping: function() {
    var field = this.byId('typing');
    field.value = this.TYPING_REST;
    field.focus({ preventScroll: true });
  },
  // What an on-screen keyboard put in the field (its keys come as input,
  // not as key names): each letter as a typed key, a shorter value as
  // backspaces; then the field is emptied again.
  onTyped: function() {
    var field = this.byId('typing'), v = field.value, rest = this.TYPING_REST;
    var i;
    if (v.length < rest.length) {
      for (i = v.length; i < rest.length; i++) this.key('Backspace');
    } else {
      var typed = v.slice(rest.length);
      for (i = 0; i < typed.length; i++) this.key(typed.charAt(i));
    }
    field.value = rest;
  },

  // --- the pointer ---------------------------------------------------------
  noteTouch: function(e) {
    if (e.pointerType !== 'touch' || this.touch) return;
    this.touch = true;
    document.body.dataset.touch = '1';
    this.fit();  // a phone's line about turning it
  },
  listenPointer: function() {
    var self = this, c = this.canvas;
    // Only the first finger plays: a second one neither presses nor moves.
    c.addEventListener('pointermove', function(e) {
      if (!e.isPrimary) return;
      var p = self.screenPoint(e);
      self.push({ kind: self.MOVE, a: p.x, b: p.y });
    });
    c.addEventListener('pointerdown', function(e) {
      if (!e.isPrimary) return;
      e.preventDefault();
      self.noteTouch(e);
      // A touch while the game waits for typed text brings the keyboard
      // back (the player may have put it away).
      if (self.typingWanted && self.touch) {
        self.focusTyping();
      } else {
        c.focus({ preventScroll: true });
      }
      self.startAudio();
      var bit = self.buttonBit(e.button);
      if (!bit) return;
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      var p = self.screenPoint(e);
      self.push({ kind: self.BUTTON, a: p.x, b: p.y, c: bit });
    });
    c.addEventListener('pointerup', function(e) {
      if (!e.isPrimary) return;
      var bit = self.buttonBit(e.button);
      if (!bit) return;
      var p = self.screenPoint(e);
      self.push({ kind: self.BUTTON, a: p.x, b: p.y, c: -bit });
      // A lifted finger points at nothing: the drawn arrow goes until a
      // mouse or a pen moves again.
      if (e.pointerType === 'touch') self.push({ kind: self.POINTER_HIDE });
    });
    // The browser took the pointer away: every button comes up where it was.
    c.addEventListener('pointercancel', function(e) {
      if (e.isPrimary) self.push({ kind: self.BLUR });
    });
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // Nothing over the game scrolls, zooms or selects, even in a browser
    // that does not go by touch-action.
    var stage = this.byId('stage');
    var still = function(e) { e.preventDefault(); };
    ['touchstart', 'touchmove', 'gesturestart', 'dblclick'].forEach(function(type) {
      stage.addEventListener(type, still, { passive: false });
    });
  },

  listen: function() {
    var self = this;
    this.touch = window.matchMedia('(pointer: coarse)').matches;
    if (this.touch) document.body.dataset.touch = '1';
    this.listenPointer();
    window.addEventListener('keydown', function(e) { self.onKeyDown(e); });
    window.addEventListener('blur', function() { self.push({ kind: self.BLUR }); });
    var field = this.byId('typing');
    field.addEventListener('input', function(e) { if (!e.isComposing) self.onTyped(); });
    field.addEventListener('compositionend', function() { self.onTyped(); });
    // The page's controls: pressing one keeps the focus where it is, so the
    // on-screen keyboard stays up while the name is typed.
    var controls = document.querySelectorAll('#chrome button');
    for (var i = 0; i < controls.length; i++) {
      controls[i].addEventListener('pointerdown', function(e) { e.preventDefault(); });
    }
    this.byId('esc').addEventListener('click', function() { self.key('Escape'); });
    this.byId('fullscreen').addEventListener('click', function() {
      self.startAudio();
      self.toggleFullscreen();
    });
    this.byId('help-toggle').addEventListener('click', function() { self.toggleHelp(); });
    this.byId('help').addEventListener('click', function() {
      if (document.body.dataset.helpOpen === '1') self.toggleHelp();
    });
    this.byId('again').addEventListener('click', function() { location.reload(); });
    window.addEventListener('resize', function() { self.fit(); });
    document.addEventListener('fullscreenchange', function() { self.fit(); });
  },
});
