// The game's folder in the browser's storage: IndexedDB, a record a file
// keyed by its path (the layout of Emscripten's IDBFS). The storage is read
// into the folder before the game starts. What the game writes is stored
// when the game makes it last (the sync after a rename, a removal), and the
// game waits until the browser says the storage has it; a store that would
// replace a saved game another tab wrote since asks the player which to
// keep, or leaves the other's when the page is going away, and a store the
// browser refuses is said on the page in words while the game goes on.
// What a page going away cannot wait for is in page_journal.js; the lock
// the tabs share in page_tabs.js.
Object.assign(VarloPage, {
  storageOk: true,
  db: null,
  // What the storage holds as far as this page knows, by path: the bytes,
  // and the stamp ("mtime:size") the folder's file had when it held them.
  known: {},
  knownStamp: {},
  // The game is waiting for a store or a lock: answering wakes it.
  waiting: null,
  // The question of whose saved game to keep, while it stands.
  asking: null,
  storing: false,
  storeQueue: [],
  // A store the page says was refused (null: none, or one went through
  // since): what was not kept, why, and whether the journal keeps it for
  // the next page.
  refusal: null,
  // A game never waits longer than this for the storage.
  STORE_WAIT_MS: 4000,

  savePath: function() { return this.GAME_DIR + '/savegame.dat'; },
  hofPath: function() { return this.GAME_DIR + '/hiscore.dat'; },
  // A temporary file the game renames into place or removes: never stored.
  passing: function(name) { return /\.(tmp|new)$/.test(name); },
  // A path of a file right in the game's folder: what the storage and the
  // journals may name, nothing else.
  inFolder: function(path) {
    if (typeof path !== 'string' || path.indexOf(this.GAME_DIR + '/') !== 0) return false;
    var name = path.slice(this.GAME_DIR.length + 1);
    return name !== '' && name !== '.' && name !== '..' && name.indexOf('/') < 0;
  },

  // --- the folder against what the storage holds -----------------------------
  sameBytes: function(a, b) {
    if (!a || !b) return !a && !b;
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  },
  // FNV-1a of the bytes, null for no file: what a journal keeps of a base.
  hash: function(bytes) {
    if (!bytes) return null;
    var h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
    return h + ':' + bytes.length;
  },
  // A folder's file as a stamp: "mtime:size" of its FS.stat.
  stampOf: function(st) {
    return st.mtime.getTime() + ':' + st.size;
  },
  // The time a storage's record was written, or otherwise (undefined when
  // not given) for a record without one. A file taken into the folder from a
  // record without a time is given 0: as old as can be, so the game's next
  // write of it, even within the same millisecond, never shows the same
  // stamp (the files keep one size) and is always seen as a change.
  timeOf: function(record, otherwise) {
    return record && record.timestamp instanceof Date ? record.timestamp.getTime() : otherwise;
  },
  // The folder's files now, by path: their stamps and times.
  folderFiles: function() {
    var files = {};
    var names = FS.readdir(this.GAME_DIR);
    for (var i = 0; i < names.length; i++) {
      if (names[i] === '.' || names[i] === '..' || this.passing(names[i])) continue;
      var path = this.GAME_DIR + '/' + names[i];
      var st = FS.stat(path);
      if (FS.isFile(st.mode)) files[path] = { stamp: this.stampOf(st), time: st.mtime.getTime() };
    }
    return files;
  },
  // What differs from the storage: { path, data (null: removed), stamp, time }.
  changes: function() {
    var local = this.folderFiles(), list = [], path;
    for (path in local) {
      if (this.knownStamp[path] === local[path].stamp) continue;
      var data = FS.readFile(path);
      if (this.sameBytes(data, this.known[path])) {
        this.knownStamp[path] = local[path].stamp;
        continue;
      }
      list.push({ path: path, data: data, stamp: local[path].stamp, time: local[path].time });
    }
    for (path in this.known) {
      if (!(path in local)) list.push({ path: path, data: null, stamp: null, time: Date.now() });
    }
    return list;
  },
  // The folder's file takes what the storage holds (null: none).
  takeStored: function(path, data, time) {
    try {
      if (data) {
        FS.writeFile(path, data);
        var t = time === undefined ? Date.now() : time;
        FS.utime(path, t, t);
      } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
    } catch (err) {
      console.warn('varlo: cannot put ' + path + ' in the folder: ' + err);
      return;
    }
    this.noteKnown(path, data);
  },
  noteKnown: function(path, data, stamp) {
    if (data) {
      this.known[path] = data;
      this.knownStamp[path] = stamp === undefined ? this.stampOf(FS.stat(path)) : stamp;
    } else {
      delete this.known[path];
      delete this.knownStamp[path];
    }
  },
  record: function(data, time) {
    return { timestamp: new Date(time || Date.now()), mode: 33206, contents: data };
  },
  // The storage's file at path takes data (null: it is removed).
  putFile: function(store, path, data, time) {
    if (data) store.put(this.record(data, time), path);
    else store.delete(path);
  },
  contentsOf: function(entry) {
    return entry && entry.contents ? new Uint8Array(entry.contents) : null;
  },

  // Reads every record of the storage: then(records by path), or then(null).
  readStorage: function(then) {
    var out = {}, tx;
    try {
      tx = this.db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
      var cursor = tx.objectStore(IDBFS.DB_STORE_NAME).openCursor();
      cursor.onsuccess = function(e) {
        var c = e.target.result;
        if (!c) return;
        out[c.key] = c.value;
        c.continue();
      };
    } catch (err) {
      return then(null);
    }
    tx.oncomplete = function() { then(out); };
    tx.onabort = function() { then(null); };
    tx.onerror = function(e) { e.preventDefault(); };
  },

  // --- storing -------------------------------------------------------------
  // What a change written over the storage's current file does: 'same' (the
  // storage has it), 'write', 'theirs' (another tab's saved game stays),
  // 'ask' (the player says whose saved game stays), 'merge' (another tab's
  // newer hall of fame stays, this one's entries wait for the lock).
  decide: function(change, current, keepMine) {
    if (this.sameBytes(current, change.data)) return 'same';
    var moved = current && !this.sameBytes(current, this.known[change.path] || null);
    if (moved && change.path === this.savePath()) {
      if (keepMine && this.sameBytes(current, keepMine)) return 'write';
      return change.data ? 'ask' : 'theirs';
    }
    if (moved && change.path === this.hofPath() && change.data) return 'merge';
    return 'write';
  },
  // One transaction: each change is weighed against the storage's current
  // file and written or left. done(error, thrown, results) once the browser
  // has committed it or refused it.
  commit: function(list, keepMine, done) {
    var self = this, results = [], over = false, tx, store;
    var end = function(error, thrown) {
      if (over) return;
      over = true;
      done(error, thrown, results);
    };
    var fail = function(err) {
      try { tx.abort(); } catch (e) {}
      end(err, true);
    };
    try {
      tx = this.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite', { durability: 'strict' });
      store = tx.objectStore(IDBFS.DB_STORE_NAME);
    } catch (err) {
      return end(err, true);
    }
    tx.oncomplete = function() { end(null, false); };
    tx.onabort = function() {
      end(tx.error || new DOMException('The write was broken off', 'AbortError'), false);
    };
    tx.onerror = function(e) { e.preventDefault(); };  // the abort that follows tells
    list.forEach(function(change) {
      var req;
      try {
        req = store.get(change.path);
      } catch (err) {
        return fail(err);
      }
      req.onsuccess = function() {
        var current = self.contentsOf(req.result);
        var r = { change: change, current: current, kind: self.decide(change, current, keepMine) };
        results.push(r);
        try {
          if (r.kind === 'write') {
            self.putFile(store, change.path, change.data, change.time);
          } else if (r.kind === 'merge') {
            r.entries = self.waitingEntries(change.data, current);
            r.entries.forEach(function(e) { store.put(self.record(e.data), e.path); });
          }
        } catch (err) {
          fail(err);
        }
      };
    });
  },
  // The game's side of a store: done, called once, when the store is over,
  // or STORE_WAIT_MS after it began (a question to the player is waited for,
  // a storage that hangs is not), or when the page goes away.
  bounded: function(done) {
    var self = this, over = false, timer = 0;
    var answer = function() {
      if (over) return;
      over = true;
      clearTimeout(timer);
      if (self.waiting === answer) self.waiting = null;
      done();
    };
    var late = function() {
      if (self.asking) timer = setTimeout(late, self.STORE_WAIT_MS); else answer();
    };
    timer = setTimeout(late, this.STORE_WAIT_MS);
    this.waiting = answer;
    return answer;
  },
  // Stores what changed; done() once the storage has it, was refused (said
  // on the page), or the game has waited long enough. Never throws, and
  // stores one at a time.
  store: function(done) {
    var self = this;
    var answer = done ? this.bounded(done) : function() {};
    if (!this.storageOk || !this.db) return answer();
    if (this.storing) {
      // A page going away does not wait its turn: the journal has it all.
      if (done && !this.closing) this.storeQueue.push(answer); else answer();
      return;
    }
    var list;
    try {
      list = this.changes();
    } catch (err) {
      return answer();
    }
    if (!list.length) {
      this.journalDone();
      return answer();
    }
    this.storing = true;
    var finished = function() {
      self.storing = false;
      answer();
      var queued = self.storeQueue;
      self.storeQueue = [];
      if (queued.length) self.store(function() { queued.forEach(function(d) { d(); }); });
    };
    this.commit(list, null, function(error, thrown, results) {
      try {
        if (error || thrown) {
          self.tellRefused(list, error, thrown);
          return finished();
        }
        self.settle(results, finished);
      } catch (err) {
        console.warn('varlo: storing the game\'s files: ' + err);
        finished();
      }
    });
  },
  // After a store went through: what was written is known; another tab's
  // file that stays comes into the folder; a question is asked.
  settle: function(results, finished) {
    var self = this, asks = [];
    results.forEach(function(r) {
      var c = r.change;
      if (r.kind === 'same' || r.kind === 'write') {
        self.noteKnown(c.path, c.data, c.stamp);
      } else if (r.kind === 'theirs') {
        self.takeStored(c.path, r.current);
      } else if (r.kind === 'merge') {
        self.takeStored(c.path, r.current);
        r.entries.forEach(function(e) { self.takeStored(e.path, e.data); });
      } else {
        asks.push(r);
      }
    });
    if (this.refusal) {
      this.refusal = null;
      this.hideNote('store-note');
    }
    if (!asks.length) {
      this.afterStore();
      return finished();
    }
    var r = asks[0];
    var answered = function(mine) {
      var keepTheirs = function(current) {
        self.takeStored(r.change.path, current);
        self.afterStore();
        finished();
      };
      if (self.closing) return keepTheirs(r.current);
      // Either answer weighs this game against the storage once more. Kept
      // mine: written over the game asked about, asked again over a newer
      // one. Kept the other's: had it gone while the question stood (its tab
      // resumed it and the game ended), this one takes the empty place
      // rather than being lost; a game still there stays.
      self.commit([r.change], mine ? r.current : null, function(error, thrown, again) {
        try {
          if (!mine && (error || thrown || again[0].kind === 'ask')) {
            return keepTheirs(error || thrown ? r.current : again[0].current);
          }
          if (error || thrown) {
            self.tellRefused([r.change], error, thrown);
            return finished();
          }
          self.settle(again, finished);
        } catch (err) {
          console.warn('varlo: storing the game\'s files: ' + err);
          finished();
        }
      });
    };
    // A page going away has no one to ask: the other tab's game stays.
    if (this.closing) answered(false); else this.askWhoseGame(answered);
  },
  afterStore: function() {
    try {
      if (!this.changes().length) this.journalDone();
    } catch (err) {}
  },
  // What is stored whenever the game waits: nothing is waited for.
  persist: function() {
    this.store(null);
  },

  // --- whose saved game stays ------------------------------------------------
  // The game is putting away a saved game, and another tab has saved one
  // since this page read the storage: the player says which stays (true:
  // this one). A page going away answers for the player: the other stays.
  askWhoseGame: function(then) {
    var self = this, box = this.byId('ask');
    var mine = this.byId('ask-this'), theirs = this.byId('ask-other');
    if (!box || !mine || !theirs) return then(false);
    var answer = function(keepMine) {
      if (self.asking !== answer) return;
      self.asking = null;
      mine.onclick = theirs.onclick = null;
      box.hidden = true;
      then(keepMine);
    };
    this.asking = answer;
    mine.onclick = function() { answer(true); };
    theirs.onclick = function() { answer(false); };
    box.hidden = false;
    mine.focus({ preventScroll: true });
  },

  // --- what went wrong, in words --------------------------------------------
  whatOf: function(list) {
    var self = this, words = [];
    list.forEach(function(c) {
      var w;
      if (c.path === self.savePath()) {
        w = c.data ? 'your saved game' : 'the removal of your old saved game';
      } else if (c.path.indexOf(self.hofPath()) === 0) {
        w = 'the hall of fame';
      } else {
        w = c.path.slice(self.GAME_DIR.length + 1);
      }
      if (words.indexOf(w) < 0) words.push(w);
    });
    return words.join(' and ');
  },
  whyOf: function(error, thrown) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return 'the browser\'s storage for this page is full';
    if (thrown) return 'the browser refused to store it (' + (name || String(error)) + ')';
    if (!error || name === 'AbortError') return 'the browser broke off the write';
    return 'the browser reported an error (' + name + ')';
  },
  tellRefused: function(list, error, thrown) {
    console.warn('varlo: storing the game\'s files failed: ' + (error && (error.name || error)));
    this.refusal = { what: this.whatOf(list), why: this.whyOf(error, thrown),
                     kept: this.writeJournal() };
    this.sayRefusal();
  },
  // The refusal in words for where the game stands: while it runs it saves
  // again; once it has ended (a refused Quit) only the next page tries.
  sayRefusal: function() {
    var r = this.refusal, then;
    if (this.running) {
      then = 'The game goes on; Varlo tries again at its next save' +
             (r.kept ? ' and when the page opens again.' : '.');
    } else {
      then = r.kept ? 'Varlo tries again when the page opens again.'
                    : 'Nor could it be kept aside for the next visit.';
    }
    this.say('Varlo could not keep ' + r.what + ' in this browser: ' + r.why + '. ' + then);
  },
  say: function(words) {
    var note = this.byId('store-note');
    if (!note) return;
    note.textContent = words;
    this.showNote('store-note');
  },

  // --- the start ------------------------------------------------------------------
  // Mounts the folder and fills it from the storage (the journals of pages
  // that went away applied first) before main runs.
  mountStorage: function() {
    var self = this;
    FS.mkdir(this.GAME_DIR);
    FS.mount(MEMFS, {}, this.GAME_DIR);
    addRunDependency('varlo-storage');
    var ready = function() { removeRunDependency('varlo-storage'); };
    var none = function() {
      self.storageOk = false;
      self.db = null;
      self.showNote('storage-note');
      ready();
    };
    try {
      IDBFS.getDB(this.GAME_DIR, function(err, db) {
        if (err || !db) return none();
        self.db = db;
        var journals = self.readJournals();
        self.applyJournals(journals, function(applied) {
          self.readStorage(function(records) {
            if (!records) return none();
            try {
              for (var path in records) {
                if (!self.inFolder(path)) continue;
                var data = self.contentsOf(records[path]);
                if (!data) continue;
                // A temporary file an earlier build stored goes at the next store.
                if (self.passing(path)) self.known[path] = data;
                else self.takeStored(path, data, self.timeOf(records[path], 0));
              }
              if (!applied) self.journalsToFolder(journals, records);
            } catch (err) {
              console.warn('varlo: reading the storage: ' + err);
            }
            ready();
          });
        });
      });
    } catch (err) {
      none();
    }
  },
});
