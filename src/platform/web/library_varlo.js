// The browser side of the web backend's functions: what web_backend.cpp and
// web_main.cpp call. The page's state and event handling live in page.js
// (VarloPage), which is in the same script.
mergeInto(LibraryManager.library, {
  // Sleeps until an event comes or ms pass: the game's stack is put aside
  // (Asyncify) and the browser gets its turn.
  varlo_wait: function(ms, forInput) {
    return Asyncify.handleSleep(function(wakeUp) {
      VarloPage.sleep(wakeUp, ms, forInput !== 0);
    });
  },

  varlo_next_event: function(ints, name, nameSize) {
    var e = VarloPage.events.shift();
    if (!e) return 0;
    HEAP32[ints >> 2] = e.a | 0;
    HEAP32[(ints >> 2) + 1] = e.b | 0;
    HEAP32[(ints >> 2) + 2] = e.c | 0;
    stringToUTF8(e.name || '', name, nameSize);
    return e.kind;
  },

  varlo_request_frame: function() {
    VarloPage.requestFrame();
  },

  varlo_present: function(rgba, rects, count) {
    VarloPage.present(rgba, HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
  },

  varlo_display: function(shown) {
    VarloPage.display(shown !== 0);
  },

  varlo_speaker: function(hertz) {
    VarloPage.speaker(hertz);
  },

  varlo_text: function(line) {
    VarloPage.text(UTF8ToString(line));
  },

  varlo_show_deal: function(number) {
    VarloPage.showDeal(number);
  },

  varlo_show_verdict: function(words) {
    VarloPage.showVerdict(UTF8ToString(words));
  },

  // Whatever the game wrote goes to the browser's storage; nothing waits.
  varlo_persist__deps: ['$FS', '$IDBFS'],
  varlo_persist: function() {
    VarloPage.persist();
  },

  // The game has made a write last (a renamed file's folder synced, a file
  // removed): the folder goes to the browser's storage, and the game sleeps
  // (Asyncify) until the storage has it. A page going away cannot wait: the
  // write is started, and the journal keeps it.
  varlo_store__deps: ['$FS', '$IDBFS'],
  varlo_store: function() {
    if (VarloPage.closing) {
      VarloPage.persist();
      return;
    }
    Asyncify.handleSleep(function(wakeUp) {
      VarloPage.store(function() { wakeUp(0); });
    });
  },

  // The lock of that name that every tab of the game shares, waited for at
  // most ms: a handle, or 0 when it was not taken (the page is going away,
  // or another tab held it all the while).
  varlo_lock__deps: ['$FS', '$IDBFS'],
  varlo_lock: function(name, ms) {
    if (VarloPage.closing) return 0;
    var key = UTF8ToString(name);
    return Asyncify.handleSleep(function(wakeUp) {
      VarloPage.takeLock(key, ms, wakeUp);
    });
  },

  varlo_unlock: function(handle) {
    VarloPage.releaseLock(handle);
  },

  // The folder's syncs store nothing by themselves: the game's file
  // operations store the folder once a write is in place (varlo_store).
  // Emscripten's own sync would wait for the storage through Asyncify at
  // every file, the temporary ones too.
  fd_sync__deps: ['$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    if (!FS.getStream(fd)) return {{{ cDefine('EBADF') }}};
    return 0;
  },

  varlo_text_entry: function(on) {
    VarloPage.textEntry(on !== 0);
  },

  varlo_ended: function(status) {
    VarloPage.ended(status);
  },
});
