// The CPU time of a browser's processes, read from /proc: every process
// below this one (the browsers it started and their children), named by
// Chromium's own --type (the browser process has none), and each one's
// share of a core over an interval.
'use strict';
const fs = require('fs');

const TICK_NS = 1e9 / 100;  // USER_HZ, 100 on Linux

function stat(pid) {
  try {
    const s = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const rest = s.slice(s.lastIndexOf(')') + 2).split(' ');
    // Fields after the name: state ppid ... utime (14th of the whole) stime (15th).
    return { ppid: Number(rest[1]), ns: (Number(rest[11]) + Number(rest[12])) * TICK_NS };
  } catch (err) {
    return null;
  }
}

// The CPU time of a process's threads, in nanoseconds (schedstat: finer
// than the ticks of stat).
function cpuNs(pid) {
  try {
    let ns = 0;
    for (const t of fs.readdirSync(`/proc/${pid}/task`)) {
      ns += Number(fs.readFileSync(`/proc/${pid}/task/${t}/schedstat`, 'utf8').split(' ')[0]);
    }
    return ns;
  } catch (err) {
    const s = stat(pid);
    return s ? s.ns : 0;
  }
}

function kindOf(pid) {
  let args = [];
  try {
    // Chromium rewrites its processes' command lines as one line of words.
    args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]+/);
  } catch (err) {
    return 'gone';
  }
  const type = args.find((a) => a.startsWith('--type='));
  if (!type) return /chrom/.test(args[0] || '') ? 'browser' : 'other';
  const kind = type.slice(7);
  const sub = args.find((a) => a.startsWith('--utility-sub-type='));
  return sub ? `${kind}:${sub.slice(19).replace(/\.mojom\..*/, '')}` : kind;
}

// Every process below root, with its kind.
function descendants(root) {
  const parent = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    const s = stat(d);
    if (s) parent.set(Number(d), s.ppid);
  }
  const out = [];
  for (const pid of parent.keys()) {
    for (let p = parent.get(pid); p; p = parent.get(p)) {
      if (p === root) {
        out.push(pid);
        break;
      }
    }
  }
  return out;
}

// The processes of the Chromium whose browser process is pid, and its
// own: [{ pid, kind }].
function browserProcesses(pid) {
  return [pid, ...descendants(pid)].map((p) => ({ pid: p, kind: kindOf(p) }))
    .filter((p) => p.kind !== 'other' && p.kind !== 'gone');
}

// The browser processes started by this node process (one a Chromium).
function browsersStarted() {
  return descendants(process.pid).filter((p) => kindOf(p) === 'browser');
}

// Runs fn() and answers each process's share of a core meanwhile, in per
// cent: { perPid: { pid: share }, result, seconds }.
async function sharesDuring(processes, fn) {
  const before = processes.map((p) => cpuNs(p.pid));
  const t0 = process.hrtime.bigint();
  const result = await fn();
  const ns = Number(process.hrtime.bigint() - t0);
  const perPid = {};
  processes.forEach((p, i) => { perPid[p.pid] = 100 * (cpuNs(p.pid) - before[i]) / ns; });
  return { perPid, result, seconds: ns / 1e9 };
}

module.exports = { browserProcesses, browsersStarted, sharesDuring };
