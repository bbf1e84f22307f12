// A finished game's verdict on the page, in the deal's line under the
// picture as in the window's title, and the A key's button for a device
// without keys: A opens the game's analysis (in play it asks first whether
// the game may still be won).
Object.assign(VarloPage, {
  // The verdict's few words ("": none, a game going on) in place of the
  // deal's line, whose room they take, so the page does not move. A game of
  // a numbered deal keeps its link, as the title keeps its number: the end
  // of a game is when a player shares it.
  showVerdict: function(words) {
    var line = this.byId('deal');
    var height = line.offsetHeight;
    line.dataset.verdict = words ? '1' : '0';
    this.byId('deal-share').hidden = !!words;
    var verdict = this.byId('verdict');
    verdict.textContent = '';
    if (words && line.dataset.none === '0') {
      verdict.append('Your game of ', this.byId('deal-link').cloneNode(true), ': ' + words + '.');
      verdict.lastElementChild.removeAttribute('id');
    } else if (words) {
      verdict.textContent = 'Your game: ' + words + '.';
    }
    verdict.hidden = !words;
    if (line.offsetHeight !== height) this.fit();
  },
  listenAnalysis: function() {
    var self = this;
    this.byId('analysis').addEventListener('click', function() { self.key('a'); });
  },
});
