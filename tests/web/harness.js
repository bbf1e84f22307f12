// How every browser test starts: the site folder the build made, a server of
// its own for it, and Chromium (Debian's, headless) on a fresh profile, with
// the errors of its pages collected. Each test file is one concern, run by
// node's own runner: `node --test tests/web/` runs them all, and
// `node --test --test-name-pattern=offline tests/web/` only those named so.
// Nothing starts when a file is loaded, so a test left out by the name
// pattern costs no browser.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./server');

// The build's site: VARLO_WEB_SITE, else build/web/site of this tree.
function siteFolder() {
  return path.resolve(process.env.VARLO_WEB_SITE ||
                      path.join(__dirname, '../../build/web/site'));
}

function browserPath() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (p && fs.existsSync(p)) return p;
  }
  throw new Error('no Chromium: install the Debian package chromium');
}

// How every test starts Chromium: headless, Debian's own, quiet.
function launchOptions() {
  return {
    executablePath: browserPath(),
    headless: true,
    // Chromium's sandbox cannot run as root; otherwise it stays on.
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  };
}

// A browser of its own on a fresh profile (nothing kept from another visit):
// the context's pages are all of one profile, so they share the storage as
// two tabs do. close() ends it and takes the profile away.
async function freshBrowser(tag, contextOptions = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `varlo-${tag}-`));
  const options = { viewport: { width: 1400, height: 1100 }, ...contextOptions };
  const context = await chromium.launchPersistentContext(profile,
                                                         { ...launchOptions(), ...options });
  const errors = [];
  const watch = (p) => p.on('pageerror', (e) => errors.push(e.message));
  context.pages().forEach(watch);
  context.on('page', watch);
  return {
    context,
    errors,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs fn(context, served, browser) with the site served and a fresh browser;
// afterwards no page may have shown an error, unless options.expected (a
// regular expression) matches it. options.root serves another folder;
// options.context is passed to the browser's context (viewport, touch, ...).
async function withBrowser(tag, options, fn) {
  if (typeof options === 'function') [options, fn] = [{}, options];
  const root = options.root || siteFolder();
  assert.ok(fs.existsSync(path.join(root, 'index.html')), `no page in ${root}`);
  const served = await serve(root);
  let browser = null;
  try {
    browser = await freshBrowser(tag, options.context);
    await fn(browser.context, served, browser);
    const expected = options.expected;
    assert.deepEqual(browser.errors.filter((e) => !(expected && expected.test(e))), [],
                     'errors on the page');
  } finally {
    if (browser) await browser.close();
    await served.stop();
  }
}

// What a test may take at most: a hang fails it instead of the whole run.
const TEST_TIMEOUT = { timeout: 180000 };

module.exports = { siteFolder, launchOptions, freshBrowser, withBrowser, TEST_TIMEOUT };
