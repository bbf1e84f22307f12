// The browser side of the web backend's functions: what web_backend.cpp and
// web_main.cpp call. The page's state and event handling live in page.js
// (VarloPage), which is in the same script.
mergeInto(LibraryManager.library, {
  // Sleeps until an event comes or ms pass: the game's stack is put aside
  // (Asyncify) and the browser gets its turn.
  varlo_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      VarloPage.sleep(wakeUp, ms);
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

  varlo_present: function(rgba) {
    VarloPage.present(HEAPU8.buffer, rgba);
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

  varlo_persist__deps: ['$FS', '$IDBFS'],
  varlo_persist: function() {
    VarloPage.persist();
  },

  varlo_ended: function(status) {
    VarloPage.ended(status);
  },
});
