// The game's folder in the browser's storage: IndexedDB (through Emscripten's
// IDBFS), read in before the game starts and written as the game syncs its
// files and whenever it waits, with a journal in localStorage for a page that
// closes before its last write is through.
Object.assign(VarloPage, {
  // What the storage holds, by path: "mtime:size" of each file last stored.
  stored: {},
  storageOk: true,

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
          self.showNote('storage-note');
        }
        self.noteStored();
        if (self.storageOk) self.readJournal();
        removeRunDependency('varlo-storage');
      });
    } catch (err) {
      self.storageOk = false;
      self.showNote('storage-note');
      removeRunDependency('varlo-storage');
    }
  },
});
