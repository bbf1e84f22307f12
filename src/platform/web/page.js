// The page around the game: its state, the queue of events for the game's
// polls, the game's waits and wake-ups, and the program's life on the page.
// The screen and the page's layout are in page_screen.js, the pointer, touch
// and keys in page_input.js, the speaker in page_sound.js, the game's folder
// in the browser's storage in page_storage.js (with the journal of a page
// going away in page_journal.js and the lock of two tabs in page_tabs.js),
// game pads in page_pads.js, a finished game's verdict and the analysis
// button in page_analysis.js; each adds to VarloPage.
var VarloPage = {
  GAME_DIR: '/varlo',
  WIDTH: 640,
  HEIGHT: 480,
  // Event kinds, as web_backend.cpp reads them.
  KEY: 1, MOVE: 2, BUTTON: 3, BLUR: 4, WAKE: 5, PAD_BUTTON: 6, PAD_STICK: 7, POINTER_HIDE: 8,
  MAX_EVENTS: 256,

  events: [],
  sleeper: null,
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
    // Moves in a row are one move: the game wants where the pointer (or the
    // pad's stick) is now.
    var moves = e.kind === this.MOVE || e.kind === this.PAD_STICK;
    if (moves && q.length && q[q.length - 1].kind === e.kind) {
      q[q.length - 1] = e;
    } else if (q.length < this.MAX_EVENTS) {
      q.push(e);
    }
    // The game does nothing with a pointer move but show it: the page's next
    // animation frame takes it in and presents it, and the game sleeps on.
    if (e.kind === this.MOVE) this.requestFrame(); else this.wakeSoon();
  },

  // --- the program's life -------------------------------------------------
  // The game's options from the page's address: ?deal=N or ?daily.
  dealArguments: function(search) {
    var query = new URLSearchParams(search);
    if (query.has('deal')) return ['--deal', query.get('deal')];
    if (query.has('daily')) return ['--daily'];
    return [];
  },
  // The page goes away: the game is put away as when its window closes (it
  // runs to its end right here, as nothing waits any more: a question of the
  // storage is answered for the player, a wait for the storage or a lock
  // ends), then what the storage has not confirmed goes to the journal.
  leave: function() {
    if (this.running && !this.closing) {
      this.closing = true;
      Module._varlo_request_close();
      if (this.asking) this.asking(false);
      if (this.waiting) this.waiting(0);
      var s = this.sleeper;
      if (s) this.wakeSleeper(s);
    }
    this.writeJournal();
    this.persist();
  },
  ended: function(status) {
    this.running = false;
    this.textEntry(false);
    this.speaker(0);
    // A refused store told while the game ran: no game goes on now.
    if (this.refusal) this.sayRefusal();
    this.byId('again').hidden = false;
    this.fit();
    document.body.dataset.ended = String(status);
  },
  // The game stopped for good (an abort, a fault): the page says so in words.
  failed: function(what) {
    this.running = false;
    this.speaker(0);
    if (window.VarloBoot) VarloBoot.fail(what);
  },
  listenLife: function() {
    var self = this;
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
  turns: null,
  init: function() {
    var self = this;
    this.turns = new MessageChannel();
    this.turns.port1.onmessage = function() {
      var s = self.sleeper;
      if (s && !s.timer) self.wakeSleeper(s);
    };
    this.initScreen();
    this.listen();
    this.listenPads();
    this.listenAnalysis();
    this.listenLife();
    this.fit();
  },
};

Module['arguments'] = VarloPage.dealArguments(window.location.search);
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  VarloPage.init();
  VarloPage.mountStorage();
});
Module['onRuntimeInitialized'] = function() {
  VarloPage.running = true;
  document.body.dataset.ready = '1';
  if (window.VarloBoot) VarloBoot.ready();
};
Module['onAbort'] = function(what) {
  VarloPage.failed('The game stopped: ' + what);
};
Module['print'] = function(line) { console.log(line); };
Module['printErr'] = function(line) { console.warn(line); };
