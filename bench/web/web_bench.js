// The page in headless Chromium beside its floor page (floor.html: a canvas
// that draws two 16 x 16 squares a pointer move), each in a Chromium of its
// own, measured side by side in one run:
//   idle     the game waiting at the board, its sound let go, for SECONDS:
//            the CPU of every process of each browser
//   motion   the pointer going round the board 100 and 1,000 times a second
//            for SECONDS, through the browser's input: the CPU of each
//            browser's renderer and GPU process, and presents a second (the
//            game's presents; the floor's draws)
//   sound    how late a tone is heard by the wall clock after the context
//            was suspended in silence, beside a tone into a running context
//            (tests/web/sound_tap.js listens), median and worst of TONES
//   visit    the bytes a first visit moves, service worker included, from
//            a server that says not to cache anything (gzip), each file's
// Usage: node bench/web/web_bench.js SITE [SECONDS]
'use strict';
const path = require('path');
const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build/benchmarks/web/site'));
// The points the page is clicked at: the build writes them beside its site,
// and the tests' page helpers read them as they load.
process.env.VARLO_WEB_POINTS ||= path.join(site, '..', 'points.txt');
const tests = path.join(__dirname, '../../tests/web');
const { freshBrowser } = require(path.join(tests, 'harness'));
const { serve } = require(path.join(tests, 'server'));
const { Game, untilOffline, pointerTour } = require(path.join(tests, 'game'));
const { installTap, toneHeard } = require(path.join(tests, 'sound_tap'));
const { browserProcesses, browsersStarted, sharesDuring } = require('./processes');

const seconds = Number(process.argv[3] || 10);
const TONES = 20;

// A fresh Chromium with the page at url open, and its processes.
async function open(tag, url) {
  const known = new Set(browsersStarted());
  const browser = await freshBrowser(tag);
  const pid = browsersStarted().find((p) => !known.has(p));
  const page = browser.context.pages()[0] || await browser.context.newPage();
  await page.goto(url);
  return { browser, page, cdp: await browser.context.newCDPSession(page), pid };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const fmt = (v) => v.toFixed(3);
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : '-');
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main() {
  const game = await serve(site);
  const floor = await serve(__dirname);
  const load = () => require('os').loadavg()[0].toFixed(1);
  console.log(`== the page beside its floor page in headless Chromium (load ${load()}, ` +
              `${new Date().toISOString()})`);
  const g = await open('bench-game', game.url);
  const f = await open('bench-floor', floor.url + 'floor.html');
  try {
    const player = new Game(g.page);
    await player.started();
    await player.click(600, 300);  // the about box goes; the sound starts
    const procs = [browserProcesses(g.pid), browserProcesses(f.pid)];
    const count = () => Promise.all([g.page.evaluate(() => VarloPage.paints),
                                     f.page.evaluate(() => window.draws)]);

    // Idle: the sound has been silent for longer than it is kept.
    await sleep(6000);
    const idle = await sharesDuring(procs.flat(), () => sleep(seconds * 1000));
    const total = procs.map((p) => p.reduce((n, q) => n + (idle.perPid[q.pid] || 0), 0));
    const kinds = (p) => {
      const out = {};
      for (const q of p) out[q.kind] = (out[q.kind] || 0) + (idle.perPid[q.pid] || 0);
      return Object.entries(out).filter(([, v]) => v >= 0.0005)
        .map(([k, v]) => `${k} ${fmt(v)}`).join(', ');
    };
    console.log(`| idle, ${seconds} s | every process | by process |`);
    console.log('|---|---|---|');
    console.log(`| Varlo (audio context ${await g.page.evaluate(() => VarloPage.audio ? VarloPage.audio.ctx.state : 'none')}) | ${fmt(total[0])} % | ${kinds(procs[0])} |`);
    console.log(`| floor | ${fmt(total[1])} % | ${kinds(procs[1])} |`);

    console.log('\n| pointer | page | renderer | GPU process | presents a second | moves a second |');
    console.log('|---|---|---|---|---|---|');
    for (const rate of [100, 1000]) {
      const before = await count();
      const both = procs.flat();
      const r = await sharesDuring(both, () => Promise.all([
        pointerTour(g.page, g.cdp, rate, seconds * 1000),
        pointerTour(f.page, f.cdp, rate, seconds * 1000)]));
      const after = await count();
      // The shares by browser: measured together, told apart by process.
      const split = procs.map((p) => {
        const out = {};
        for (const q of p) out[q.kind] = (out[q.kind] || 0) + (r.perPid[q.pid] || 0);
        return out;
      });
      const rows = [['Varlo', split[0], after[0] - before[0], r.result[0]],
                    ['floor', split[1], after[1] - before[1], r.result[1]]];
      for (const [name, s, presents, tour] of rows) {
        console.log(`| ${rate}/s | ${name} | ${fmt(s.renderer || 0)} % | ${fmt(s['gpu-process'] || 0)} % | ` +
                    `${(presents / r.seconds).toFixed(1)} | ${(tour.moves / tour.seconds).toFixed(0)} |`);
      }
      console.log(`|  | Varlo / floor | ${ratio(split[0].renderer, split[1].renderer)} | ` +
                  `${ratio(split[0]['gpu-process'], split[1]['gpu-process'])} | | |`);
    }

    // Sound: a 50 ms tone into the running context, and after the context
    // was suspended in silence (kept short here), by the performance clock
    // from the call to the first sound heard.
    await g.page.evaluate(() => { VarloPage.SILENT_MS = 400; });
    await g.page.evaluate(installTap);
    const late = { running: [], woken: [] };
    for (let i = 0; i < TONES; i++) {
      await g.page.evaluate(() => VarloPage.speaker(0));
      for (const kind of ['woken', 'running']) {
        if (kind === 'woken') {
          await g.page.waitForFunction(() => VarloPage.audio.ctx.state === 'suspended', null,
                                       { timeout: 10000 });
        }
        const r = await g.page.evaluate(toneHeard, 50);
        if (r.heard.length) late[kind].push(r.heard[0].ms - r.on);
      }
    }
    console.log(`\n| a 50 ms tone, ${TONES} times | heard after the call: median | worst |`);
    console.log('|---|---|---|');
    for (const [kind, v] of [['into a running context', late.running],
                             ['after the context was suspended', late.woken]]) {
      console.log(`| ${kind} | ${median(v).toFixed(1)} ms | ${Math.max(...v).toFixed(1)} ms |`);
    }
  } finally {
    await g.browser.close();
    await f.browser.close();
  }

  // A first visit, until the page can play offline.
  const visit = await freshBrowser('bench-visit');
  try {
    const first = await serve(site);
    const page = await visit.context.newPage();
    await new Game(page).open(first.url);
    await untilOffline(page);
    const t = first.traffic();
    console.log(`\nfirst visit: ${t.sent} bytes from the server, ${t.received} to it, ` +
                `in ${first.requests.length} requests (bodies: ` +
                `${first.bodies.map((b) => `${b.path} ${b.bytes}`).join(', ')})`);
    await first.stop();
  } finally {
    await visit.close();
  }
  await game.stop();
  await floor.stop();
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
