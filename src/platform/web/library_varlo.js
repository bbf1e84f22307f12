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

  varlo_persist__deps: ['$FS', '$IDBFS'],
  varlo_persist: function() {
    VarloPage.persist();
  },

  // The game syncs a file it has written (before renaming it over the old
  // one, then the folder after): the folder goes to the browser's storage
  // right then, every file whole. Emscripten's own sync would wait for the
  // storage through Asyncify, which the page cannot do while it is closing.
  fd_sync__deps: ['$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    if (!FS.getStream(fd)) return {{{ cDefine('EBADF') }}};
    VarloPage.persist();
    return 0;
  },

  varlo_text_entry: function(on) {
    VarloPage.textEntry(on !== 0);
  },

  varlo_ended: function(status) {
    VarloPage.ended(status);
  },
});
