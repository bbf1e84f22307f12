// The journal of a page going away: a page cannot wait for the browser's
// storage as it closes, so what the storage has not confirmed is written at
// once to localStorage, under the page's own key, with a hash of what the
// storage held before. The next page applies every journal to the storage
// first, each file only where no tab has changed it since (another tab's
// newer saved game stays; a hall of fame's entries wait for the lock beside
// the newer table).
Object.assign(VarloPage, {
  JOURNAL: 'varlo-journal',
  JOURNAL_MAX_FILE: 262144,
  journalKey: 'varlo-journal-' + Date.now().toString(36) + '-' +
              Math.random().toString(36).slice(2, 10),

  // What the storage has not confirmed, written at once under this page's
  // own key: each file's new bytes (null: removed) and a hash of what the
  // storage held before, so the next page applies only what no tab has
  // changed since. True when it is written (or nothing is missing).
  writeJournal: function() {
    if (!this.storageOk || !this.db) return false;
    try {
      var list = this.changes(), files = {}, any = false, self = this;
      list.forEach(function(c) {
        if (c.data && c.data.length > self.JOURNAL_MAX_FILE) return;
        var text = null;
        if (c.data) {
          text = '';
          for (var i = 0; i < c.data.length; i += 8192) {
            text += String.fromCharCode.apply(null, c.data.subarray(i, i + 8192));
          }
          text = btoa(text);
        }
        files[c.path] = { base: self.hash(self.known[c.path] || null), data: text, t: c.time };
        any = true;
      });
      if (!any) {
        this.journalDone();
        return true;
      }
      localStorage.setItem(this.journalKey, JSON.stringify({ written: Date.now(), files: files }));
      return true;
    } catch (err) {
      console.warn('varlo: cannot write the journal: ' + err);
      return false;
    }
  },
  journalDone: function() {
    try { localStorage.removeItem(this.journalKey); } catch (err) {}
  },
  // Every page's journal left in localStorage, oldest first. An earlier
  // build's single journal (its files { t, d }, no base) is read too.
  readJournals: function() {
    var out = [], keys = [];
    try {
      for (var i = 0; i < localStorage.length; i++) keys.push(localStorage.key(i));
    } catch (err) {
      console.warn('varlo: cannot read the journals: ' + err);
    }
    for (var k = 0; k < keys.length; k++) {
      var key = keys[k];
      if (typeof key !== 'string' || key.indexOf(this.JOURNAL) !== 0) continue;
      try {
        // A damaged journal is passed over and left where it is.
        var j = JSON.parse(localStorage.getItem(key));
        if (!j || typeof j !== 'object') continue;
        if (key === this.JOURNAL) j = { written: 0, files: j, old: true };
        if (j.files && typeof j.files === 'object') out.push({ key: key, journal: j });
      } catch (err) {
        console.warn('varlo: the journal ' + key + ' cannot be read: ' + err);
      }
    }
    return out.sort(function(a, b) { return (a.journal.written || 0) - (b.journal.written || 0); });
  },
  // One journal's file against the storage's current record (oldest journal
  // first): what it does. { data } is written (null data: removed);
  // { entries } wait for the hall of fame's lock; { words } tell the player
  // what was left; null: nothing to do.
  journalStep: function(path, e, record, old) {
    var data = null, text = old ? e.d : e.data;
    if (typeof text === 'string') {
      var bin;
      try {
        bin = atob(text);
      } catch (err) {
        return null;  // damaged: nothing of it is taken
      }
      data = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; i++) data[i] = bin.charCodeAt(i);
    } else if (text !== null) {
      return null;
    }
    var current = this.contentsOf(record);
    if (this.sameBytes(current, data)) return null;
    var time = typeof e.t === 'number' ? e.t : Date.now();
    var untouched = old ? this.timeOf(record, -1) < time : this.hash(current) === e.base;
    if (!untouched && current) {
      // Another tab has stored this file since the journal's page read it.
      if (path === this.savePath()) {
        return data ? { words: 'A game put away as an earlier page closed was not kept: ' +
                               'another tab had saved a game since, and that one is kept.' }
                    : null;
      }
      if (path === this.hofPath() && data) return { entries: this.waitingEntries(data, current) };
    }
    return { data: data, time: time };
  },
  // The journals' files, by path, each path's steps oldest first.
  journalFiles: function(journals) {
    var paths = {};
    for (var j = 0; j < journals.length; j++) {
      var files = journals[j].journal.files;
      for (var path in files) {
        if (!this.inFolder(path) || !files[path] || typeof files[path] !== 'object') continue;
        (paths[path] = paths[path] || []).push({ e: files[path], old: !!journals[j].journal.old });
      }
    }
    return paths;
  },
  // Applies the journals to the storage in one transaction; then(true) once
  // they are in it (and gone from localStorage), then(false) when the
  // storage refused them.
  applyJournals: function(journals, then) {
    var self = this, told = [], tx, store;
    if (!journals.length) return then(true);
    try {
      tx = this.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite', { durability: 'strict' });
      store = tx.objectStore(IDBFS.DB_STORE_NAME);
    } catch (err) {
      return then(false);
    }
    var over = false;
    var end = function(ok) {
      if (over) return;
      over = true;
      if (ok) {
        journals.forEach(function(j) {
          try { localStorage.removeItem(j.key); } catch (err) {}
        });
        if (told.length) self.say(told.join(' '));
      } else {
        console.warn('varlo: the journal could not be stored: ' + (tx.error && tx.error.name));
      }
      then(ok);
    };
    tx.oncomplete = function() { end(true); };
    tx.onabort = function() { end(false); };
    tx.onerror = function(e) { e.preventDefault(); };
    var paths = this.journalFiles(journals);
    Object.keys(paths).forEach(function(path) {
      var steps = paths[path], k = 0;
      var next = function() {
        if (k >= steps.length) return;
        var step = steps[k++];
        var req = store.get(path);
        req.onsuccess = function() {
          try {
            var s = self.journalStep(path, step.e, req.result, step.old);
            if (s && s.words) told.push(s.words);
            if (s && s.entries) s.entries.forEach(function(w) { store.put(self.record(w.data), w.path); });
            if (s && 'data' in s) self.putFile(store, path, s.data, s.time);
            next();
          } catch (err) {
            try { tx.abort(); } catch (e) {}
            end(false);
          }
        };
      };
      try {
        next();
      } catch (err) {
        try { tx.abort(); } catch (e) {}
        end(false);
      }
    });
  },
  // The storage refused the journals: they go into the folder instead, as
  // changes this page stores when it can (the journals stay meanwhile).
  journalsToFolder: function(journals, records) {
    var paths = this.journalFiles(journals);
    for (var path in paths) {
      var record = records[path];
      for (var k = 0; k < paths[path].length; k++) {
        var s = this.journalStep(path, paths[path][k].e, record, paths[path][k].old);
        if (!s || s.words) continue;
        try {
          if (s.entries) {
            s.entries.forEach(function(w) { FS.writeFile(w.path, w.data); });
          } else if (s.data) {
            FS.writeFile(path, s.data);
            record = this.record(s.data, s.time);
          } else {
            if (FS.analyzePath(path).exists) FS.unlink(path);
            record = null;
          }
        } catch (err) {
          console.warn('varlo: cannot take ' + path + ' from the journal: ' + err);
        }
      }
    }
  },
});
