// Two tabs of the game on one storage: the hall of fame's lock they take in
// turn (Web Locks), the table as the other tabs stored it brought into the
// folder under it, and the results that wait for the lock, so that a table
// written over a newer one loses neither's entries.
Object.assign(VarloPage, {
  lockIds: 0,
  heldLocks: {},

  // The entries of a hall of fame that another table lacks, each as a file of
  // a result waiting for the lock ("hiscore.dat.TAG.entry", one 40-byte
  // record), which the game enters the next time it holds the lock: so a
  // table written over another tab's newer one loses neither's entries.
  waitingEntries: function(mine, theirs) {
    var out = [], RECORD = 40;
    for (var at = 0; at + RECORD <= mine.length; at += RECORD) {
      var rec = mine.subarray(at, at + RECORD), there = false;
      for (var b = 0; b + RECORD <= theirs.length && !there; b += RECORD) {
        there = this.sameBytes(rec, theirs.subarray(b, b + RECORD));
      }
      if (there) continue;
      var tag = '';
      while (tag.length < 8) tag += 'abcdefghijklmnopqrstuvwxyz0123456789'[Math.floor(Math.random() * 36)];
      out.push({ path: this.hofPath() + '.' + tag + '.entry', data: new Uint8Array(rec) });
    }
    return out;
  },

  // Takes the lock of that name (the hall of fame's), waiting at most ms;
  // then brings the folder up to date with what other tabs stored. wakeUp
  // gets a handle, or 0 when the lock was not taken in time (or the page is
  // going away): the game then keeps its result for later.
  takeLock: function(name, ms, wakeUp) {
    var self = this, id = ++this.lockIds, settled = false;
    var answer = function(handle) {
      if (settled) return false;
      settled = true;
      if (self.waiting === answer) self.waiting = null;
      wakeUp(handle);
      return true;
    };
    this.waiting = answer;
    if (!navigator.locks || !navigator.locks.request) {
      // Without Web Locks (a page not served securely) a tab has no other
      // tab to wait for; it still reads what they stored.
      this.heldLocks[id] = function() {};
      return this.catchUp(function() { answer(id); });
    }
    var stop = new AbortController();
    var timer = setTimeout(function() { stop.abort(); }, ms);
    try {
      navigator.locks.request('varlo ' + name, { signal: stop.signal }, function() {
        clearTimeout(timer);
        if (settled) return undefined;  // the game went on without it
        return new Promise(function(release) {
          self.heldLocks[id] = release;
          self.catchUp(function() {
            if (!answer(id)) self.releaseLock(id);
          });
        });
      }).catch(function() { answer(0); });
    } catch (err) {
      clearTimeout(timer);
      answer(0);
    }
  },
  releaseLock: function(id) {
    var release = this.heldLocks[id];
    delete this.heldLocks[id];
    if (release) release();
  },
  // The hall of fame (its table and the results waiting for the lock) as
  // other tabs stored it since this page last looked comes into the folder.
  // A table this page could not store itself gives its entries to results
  // waiting beside the newer one. Nothing else is read again: a saved game
  // is read once, at the start, and a store never replaces another tab's
  // newer one unasked.
  catchUp: function(then) {
    var self = this;
    if (!this.storageOk || !this.db) return then();
    this.readStorage(function(records) {
      if (records) {
        var local = self.folderFiles(), path;
        var untouched = function(p) {
          return !(p in local) ? !self.known[p] : self.knownStamp[p] === local[p].stamp;
        };
        var hof = function(p) { return p.indexOf(self.hofPath()) === 0; };
        for (path in records) {
          if (!hof(path)) continue;
          var data = self.contentsOf(records[path]);
          if (!data || self.sameBytes(data, self.known[path])) continue;
          if (path === self.hofPath() && !untouched(path) && path in local) {
            self.waitingEntries(FS.readFile(path), data).forEach(function(w) {
              FS.writeFile(w.path, w.data);
            });
          }
          if (untouched(path) || path === self.hofPath()) {
            self.takeStored(path, data, self.timeOf(records[path], 0));
          }
        }
        for (path in self.known) {
          if (hof(path) && !(path in records) && untouched(path)) self.takeStored(path, null);
        }
      }
      then();
    });
  },
});
