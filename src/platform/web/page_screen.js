// The game's screen on the page: the canvas the game presents into (in the
// page's animation frame, so at most once a display frame, only the
// rectangles that changed), the text screen shown when it ends, and the
// page's layout. The picture takes the
// largest whole factor of 640 x 480 the window allows, or, on a screen too
// small for that, shrinks to fit; the page's title and buttons go under the
// picture or beside it, whichever leaves the picture larger, never touching
// it; the line of help folds away behind its button when there is no room
// left for it; and a phone held upright is told that the picture grows when
// it is turned.
Object.assign(VarloPage, {
  canvas: null,
  context: null,
  // When the first picture was drawn, in ms since the page's navigation.
  firstFrameMs: 0,
  layout: 'below',
  scale: 1,

  initScreen: function() {
    this.byId('textscreen').textContent = '';  // no longer "Loading"
    this.canvas = this.byId('screen');
    this.context = this.canvas.getContext('2d', { alpha: false });
  },
  // The game (or a pointer move) asked for a present in the next animation
  // frame, which takes in the waiting events first; paints counts the
  // frames presented in.
  paintQueued: false,
  paints: 0,
  requestFrame: function() {
    if (this.paintQueued) return;
    this.paintQueued = true;
    var self = this;
    requestAnimationFrame(function() {
      self.paintQueued = false;
      if (self.running) Module._varlo_frame();
    });
  },
  // The game's pixels, of which the rectangles rects (x, y, w, h each)
  // changed.
  present: function(offset, rects) {
    if (!this.context) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, offset, this.WIDTH * this.HEIGHT * 4);
    var image = new ImageData(bytes, this.WIDTH, this.HEIGHT);
    for (var i = 0; i + 3 < rects.length; i += 4) {
      this.context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
    }
    this.paints++;
    if (!this.firstFrameMs) this.firstFrameMs = performance.now();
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
  // Its line's room is kept while there is none: the layout stays as it is.
  showDeal: function(number) {
    var line = this.byId('deal');
    line.dataset.none = number < 0 ? '1' : '0';
    if (number >= 0) {
      var link = this.byId('deal-link');
      link.textContent = 'deal ' + number;
      link.href = '?deal=' + number;
    }
  },

  // A note under the title (no storage, a new version): the layout makes
  // room for it.
  showNote: function(id) {
    this.byId(id).hidden = false;
    this.fit();
  },
  hideNote: function(id) {
    var note = this.byId(id);
    if (!note || note.hidden) return;
    note.hidden = true;
    this.fit();
  },

  // A whole factor where the room allows 1x, else the fraction that fits.
  scaleFor: function(w, h) {
    var s = Math.min(w / this.WIDTH, h / this.HEIGHT);
    return s >= 1 ? Math.floor(s) : Math.max(s, 0.1);
  },
  // The gap around the picture: small screens keep every pixel for it.
  margin: function(w, h) {
    return Math.min(w, h) < 600 ? 2 : 8;
  },
  // Between the picture and the page's own parts there is always room, so
  // the text beside it never touches it.
  MIN_GAP: 8,
  // A phone held upright: a line under the picture says it grows sideways.
  upright: function(w, h) {
    return this.touch && h > w;
  },
  fit: function() {
    var body = document.body, chrome = this.byId('chrome'), help = this.byId('help');
    var w = document.documentElement.clientWidth, h = document.documentElement.clientHeight;
    this.byId('turn').hidden = !this.upright(w, h);
    // The page's own parts measured in each place, the help folded.
    help.hidden = true;
    body.dataset.helpFolded = '0';
    body.dataset.layout = 'below';
    chrome.style.width = (w - 2 * this.margin(w, h)) + 'px';
    var barHeight = chrome.offsetHeight;
    body.dataset.layout = 'aside';
    chrome.style.width = '';
    var barWidth = chrome.offsetWidth;
    // The largest picture: the parts below it or beside it, with gaps around
    // it, or without them when that gains a factor.
    var k = 0, m = 0;
    var margins = [this.margin(w, h), 0];
    for (var i = 0; i < margins.length; i++) {
      var g = margins[i], gap = Math.max(g, this.MIN_GAP);
      var below = this.scaleFor(w - 2 * g, h - barHeight - 2 * g - gap);
      var aside = this.scaleFor(w - barWidth - 2 * g - gap, h - 2 * g);
      if (below > k) { k = below; m = g; this.layout = 'below'; }
      if (aside > k) { k = aside; m = g; this.layout = 'aside'; }
    }
    body.style.setProperty('--margin', m + 'px');
    body.style.setProperty('--gap', Math.max(m, this.MIN_GAP) + 'px');
    body.dataset.layout = this.layout;
    if (this.layout === 'below') {
      chrome.style.width = Math.min(w - 2 * m, Math.max(this.WIDTH, this.WIDTH * k)) + 'px';
    }
    // The help shows where it fits beside the picture at this scale;
    // folded, its button opens it as a note over the page.
    help.hidden = false;
    var room = this.layout === 'below' ? h - this.HEIGHT * k - 2 * m - Math.max(m, this.MIN_GAP)
                                       : h - 2 * m;
    var fits = chrome.offsetHeight <= room;
    body.dataset.helpFolded = fits ? '0' : '1';
    help.hidden = !fits && body.dataset.helpOpen !== '1';

    this.scale = k;
    [this.byId('screen'), this.byId('textscreen')].forEach(function(view) {
      view.style.width = (this.WIDTH * k) + 'px';
      view.style.height = (this.HEIGHT * k) + 'px';
    }, this);
    this.byId('textscreen').style.fontSize = (16 * k) + 'px';
  },
  // The whole page goes fullscreen, so a touch screen keeps its Esc.
  toggleFullscreen: function() {
    var app = this.byId('app');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (app.requestFullscreen) {
      app.requestFullscreen().catch(function() {});
    }
  },
  // The folded help, opened over the page and closed again.
  toggleHelp: function() {
    var open = document.body.dataset.helpOpen !== '1';
    document.body.dataset.helpOpen = open ? '1' : '0';
    this.fit();
  },
});
