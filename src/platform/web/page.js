// The page around the game: the canvas and its whole-factor scaling, the
// pointer and keys as events for the game's polls, the speaker in Web Audio,
// the game's folder in the browser's storage (IndexedDB, with a journal in
// localStorage for a closing page), the fullscreen button and the text
// screen shown when the game ends.
var VarloPage = {
  GAME_DIR: '/varlo',
  WIDTH: 640,
  HEIGHT: 480,
  // Event kinds, as web_backend.cpp reads them.
  KEY: 1, MOVE: 2, BUTTON: 3, BLUR: 4, WAKE: 5,
  MAX_EVENTS: 256,

  events: [],
  sleeper: null,
  canvas: null,
  context: null,
  audio: null,
  hertz: 0,
  // What the storage holds, by path: "mtime:size" of each file last stored.
  stored: {},
  storing: false,
  storageOk: true,
  running: false,
  closing: false,

  byId: function(id) { return document.getElementById(id); },

  // --- waiting and waking -------------------------------------------------
  // Counts of the game's waits, for a look at how idle it is: every wait,
  // and the waits for the player's input.
  waits: 0,
  inputWaits: 0,
  waitingForInput: false,
  sleep: function(wakeUp, ms, forInput) {
    var self = this;
    var s = { wake: wakeUp, timer: 0 };
    if (ms > 0) {
      s.timer = setTimeout(function() { self.wakeSleeper(s); }, ms);
    } else {
      // A busy game's turn for the browser: a message comes back at once,
      // where a timer would be held back a few milliseconds each time.
      this.turns.port2.postMessage(0);
    }
    this.sleeper = s;
    this.waits++;
    if (forInput) this.inputWaits++;
    this.waitingForInput = forInput;
  },
  wakeSleeper: function(s) {
    if (this.sleeper !== s) return;  // a wait already over
    this.sleeper = null;
    this.waitingForInput = false;
    clearTimeout(s.timer);
    s.wake();
  },
  // Wakes a waiting game soon after the handler that queued an event.
  wakeSoon: function() {
    var self = this, s = this.sleeper;
    if (s) Promise.resolve().then(function() { self.wakeSleeper(s); });
  },
  push: function(e) {
    var q = this.events;
    // Moves in a row are one move: the game wants where the pointer is now.
    if (e.kind === this.MOVE && q.length && q[q.length - 1].kind === this.MOVE) {
      q[q.length - 1] = e;
    } else if (q.length < this.MAX_EVENTS) {
      q.push(e);
    }
    this.wakeSoon();
  },

  // --- the screen -------------------------------------------------------
  present: function(buffer, offset) {
    if (!this.context) return;
    var bytes = new Uint8ClampedArray(buffer, offset, this.WIDTH * this.HEIGHT * 4);
    this.context.putImageData(new ImageData(bytes, this.WIDTH, this.HEIGHT), 0, 0);
  },
  display: function(shown) {
    this.byId('screen').hidden = !shown;
    this.byId('textscreen').hidden = shown;
    if (shown) this.byId('textscreen').textContent = '';
    this.fit();
  },
  text: function(line) {
    console.log(line);
    this.byId('textscreen').textContent += line + '\n';
  },
  // The deal of the game on the board (-1: none), with a link that opens it,
  // so a player can share the game by its address.
  showDeal: function(number) {
    var line = this.byId('deal');
    line.hidden = number < 0;
    if (number < 0) return;
    var link = this.byId('deal-link');
    link.textContent = 'deal ' + number;
    link.href = '?deal=' + number;
  },
  // The game's options from the page's address: ?deal=N or ?daily.
  dealArguments: function(search) {
    var query = new URLSearchParams(search);
    if (query.has('deal')) return ['--deal', query.get('deal')];
    if (query.has('daily')) return ['--daily'];
    return [];
  },
  // The largest whole factor that fits the window (or the screen, in
  // fullscreen); a window smaller than the game shrinks it to fit.
  fit: function() {
    var full = document.fullscreenElement === this.byId('stage');
    var reserve = full ? 0 : this.byId('chrome').offsetHeight + 24;
    var w = window.innerWidth - (full ? 0 : 16), h = window.innerHeight - reserve;
    var fit = Math.min(w / this.WIDTH, h / this.HEIGHT);
    var k = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.25);
    var views = [this.byId('screen'), this.byId('textscreen')];
    for (var i = 0; i < views.length; i++) {
      views[i].style.width = (this.WIDTH * k) + 'px';
      views[i].style.height = (this.HEIGHT * k) + 'px';
    }
    this.byId('textscreen').style.fontSize = (16 * k) + 'px';
    this.byId('chrome').style.maxWidth = Math.max(this.WIDTH, this.WIDTH * k) + 'px';
  },
  toggleFullscreen: function() {
    var stage = this.byId('stage');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function() {});
    }
  },

  // --- the pointer and the keys ------------------------------------------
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
  // The keys the game reads; the others stay the browser's.
  NAMED_KEYS: ['Enter', 'Backspace', 'Tab', 'Escape', 'Esc', 'ArrowUp', 'ArrowDown',
               'ArrowLeft', 'ArrowRight', 'Up', 'Down', 'Home', 'End', 'PageUp', 'PageDown',
               'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'],
  onKeyDown: function(e) {
    if (e.isComposing || e.metaKey) return;
    if (e.target && e.target.tagName === 'BUTTON' && (e.key === 'Enter' || e.key === ' ')) return;
    if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
      e.preventDefault();
      this.toggleFullscreen();
      return;
    }
    var named = this.NAMED_KEYS.indexOf(e.key) >= 0;
    if (!named && e.key.length !== 1) return;
    e.preventDefault();
    this.startAudio();
    this.push({ kind: this.KEY, a: this.modifiers(e), name: e.key });
  },
  listen: function() {
    var self = this, c = this.canvas;
    c.addEventListener('pointermove', function(e) {
      var p = self.screenPoint(e);
      self.push({ kind: self.MOVE, a: p.x, b: p.y });
    });
    c.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      c.focus();
      self.startAudio();
      var bit = self.buttonBit(e.button);
      if (!bit) return;
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      var p = self.screenPoint(e);
      self.push({ kind: self.BUTTON, a: p.x, b: p.y, c: bit });
    });
    var release = function(e) {
      var bit = self.buttonBit(e.button);
      if (!bit) return;
      var p = self.screenPoint(e);
      self.push({ kind: self.BUTTON, a: p.x, b: p.y, c: -bit });
    };
    c.addEventListener('pointerup', release);
    c.addEventListener('pointercancel', release);
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', function(e) { self.onKeyDown(e); });
    window.addEventListener('blur', function() { self.push({ kind: self.BLUR }); });
    window.addEventListener('resize', function() { self.fit(); });
    document.addEventListener('fullscreenchange', function() { self.fit(); });
    this.byId('fullscreen').addEventListener('click', function(e) {
      e.currentTarget.blur();
      self.startAudio();
      self.toggleFullscreen();
    });
    this.byId('again').addEventListener('click', function() { location.reload(); });
    // Switching away stores what the game wrote; leaving the page ends the
    // game as a closed window does (the game is put away for the next visit).
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') self.persist();
    });
    window.addEventListener('pagehide', function() { self.leave(); });
    // Back from the browser's page cache with the game put away: start it
    // again, which resumes the game.
    window.addEventListener('pageshow', function(e) {
      if (e.persisted && self.closing) location.reload();
    });
  },

  // --- the speaker --------------------------------------------------------
  // Browsers start sound only on a gesture: the first click or key.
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

  // --- the game's folder in IndexedDB -------------------------------------
  // The files of the folder now, by path, as "mtime:size".
  localFiles: function() {
    var files = {};
    var names = FS.readdir(this.GAME_DIR);
    for (var i = 0; i < names.length; i++) {
      if (names[i] === '.' || names[i] === '..') continue;
      var path = this.GAME_DIR + '/' + names[i];
      var st = FS.stat(path);
      if (FS.isFile(st.mode)) files[path] = st.mtime.getTime() + ':' + st.size;
    }
    return files;
  },
  noteStored: function() {
    this.stored = this.localFiles();
  },
  // Stores every file changed since the last time and forgets the removed
  // ones, in one transaction, so the storage always holds whole files of one
  // moment. All requests are made before this returns, so it also works
  // while the page is being closed.
  persist: function() {
    if (!this.storageOk) return;
    var db = IDBFS.dbs[this.GAME_DIR];
    if (!db) return;
    var local, self = this;
    try { local = this.localFiles(); } catch (err) { return; }
    var put = [], gone = [], path;
    for (path in local) if (this.stored[path] !== local[path]) put.push(path);
    for (path in this.stored) if (!(path in local)) gone.push(path);
    if (!put.length && !gone.length) {
      this.journalDone();
      return;
    }
    var tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (err) {
      console.warn('varlo: cannot store the game\'s files: ' + err);
      return;
    }
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    put.forEach(function(p) {
      IDBFS.loadLocalEntry(p, function(err, entry) {
        if (!err) store.put(entry, p);
      });
    });
    gone.forEach(function(p) { store.delete(p); });
    // Taken as stored now; a failed transaction puts the old state back, so
    // the next call tries again.
    var before = this.stored;
    this.stored = local;
    tx.oncomplete = function() { self.journalDone(); };
    tx.onerror = function(e) {
      e.preventDefault();
      console.warn('varlo: storing the game\'s files failed');
      if (self.stored === local) self.stored = before;
    };
  },

  // --- the program's life -------------------------------------------------
  // The page goes away: the game is put away as when its window closes (it
  // runs to its end right here, as nothing waits any more), then stored.
  leave: function() {
    if (this.running && !this.closing) {
      this.closing = true;
      Module._varlo_request_close();
      var s = this.sleeper;
      if (s) this.wakeSleeper(s);
    }
    this.writeJournal();
    this.persist();
  },

  // A page that closes may lose its last storage transaction (browsers do
  // not wait for it), so what changed since the last one also goes to a
  // journal in localStorage, which is written at once; the next visit takes
  // from it what the storage lacks.
  JOURNAL: 'varlo-journal',
  JOURNAL_MAX_FILE: 262144,
  journalPending: false,
  writeJournal: function() {
    if (!this.storageOk) return;
    try {
      var local = this.localFiles(), entries = {}, any = false, path;
      var now = Date.now();
      for (path in local) {
        if (this.stored[path] === local[path]) continue;
        var data = FS.readFile(path);
        if (data.length > this.JOURNAL_MAX_FILE) continue;
        var text = '';
        for (var i = 0; i < data.length; i += 8192) {
          text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
        }
        entries[path] = { t: FS.stat(path).mtime.getTime(), d: btoa(text) };
        any = true;
      }
      for (path in this.stored) {
        if (!(path in local)) {
          entries[path] = { t: now, d: null };
          any = true;
        }
      }
      if (any) localStorage.setItem(this.JOURNAL, JSON.stringify(entries));
    } catch (err) {
      console.warn('varlo: cannot write the journal: ' + err);
    }
  },
  // At start, after the storage is read in: files of the journal that are
  // newer than the storage's go into the folder (and so to the storage at
  // the next store).
  readJournal: function() {
    var text = null;
    try { text = localStorage.getItem(this.JOURNAL); } catch (err) { return; }
    if (!text) return;
    var entries;
    try { entries = JSON.parse(text); } catch (err) { entries = {}; }
    for (var path in entries) {
      var e = entries[path];
      if (path.indexOf(this.GAME_DIR + '/') !== 0 || typeof e.t !== 'number') continue;
      var mtime = -1;
      try { mtime = FS.stat(path).mtime.getTime(); } catch (err) {}
      if (mtime >= e.t) continue;  // the storage has it, or something newer
      try {
        if (e.d === null) {
          if (mtime >= 0) FS.unlink(path);
        } else {
          var bin = atob(e.d), bytes = new Uint8Array(bin.length);
          for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
          FS.writeFile(path, bytes);
          FS.utime(path, e.t, e.t);
        }
      } catch (err) {
        console.warn('varlo: cannot take ' + path + ' from the journal: ' + err);
      }
    }
    this.journalPending = true;
  },
  // The journal is done with once a store after it has gone through.
  journalDone: function() {
    if (!this.journalPending) return;
    this.journalPending = false;
    try { localStorage.removeItem(this.JOURNAL); } catch (err) {}
  },
  ended: function(status) {
    this.running = false;
    this.speaker(0);
    this.byId('again').hidden = false;
    document.body.dataset.ended = String(status);
  },
  // Mounts the storage and reads it in before main runs.
  mountStorage: function() {
    var self = this;
    FS.mkdir(this.GAME_DIR);
    FS.mount(IDBFS, {}, this.GAME_DIR);
    addRunDependency('varlo-storage');
    try {
      FS.syncfs(true, function(err) {
        if (err) {
          self.storageOk = false;
          self.byId('storage-note').hidden = false;
        }
        self.noteStored();
        if (self.storageOk) self.readJournal();
        removeRunDependency('varlo-storage');
      });
    } catch (err) {
      self.storageOk = false;
      self.byId('storage-note').hidden = false;
      removeRunDependency('varlo-storage');
    }
  },
  turns: null,
  init: function() {
    var self = this;
    this.turns = new MessageChannel();
    this.turns.port1.onmessage = function() {
      var s = self.sleeper;
      if (s && !s.timer) self.wakeSleeper(s);
    };
    this.canvas = this.byId('screen');
    this.context = this.canvas.getContext('2d', { alpha: false });
    this.listen();
    this.fit();
  },
};

Module['arguments'] = VarloPage.dealArguments(window.location.search);
// The bundled files' loader has put its own step here already.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  VarloPage.init();
  VarloPage.mountStorage();
});
Module['onRuntimeInitialized'] = function() {
  VarloPage.running = true;
  document.body.dataset.ready = '1';
};
Module['print'] = function(line) { console.log(line); };
Module['printErr'] = function(line) { console.warn(line); };
