#!/usr/bin/env bash
# Stamps a site folder of the browser build: writes its sw.js from web/sw.js
# with the build's version (a hash of every file the worker keeps) and each
# file's own hash, which the worker checks as it fills its cache. Run by
# scripts/web-build.sh; the tests run it on a changed copy to make a new build.
# Usage: scripts/web-stamp.sh SITE_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="${1:?usage: web-stamp.sh SITE_FOLDER}"
node - "$site" "$root/web/sw.js" <<'END'
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const [site, template] = process.argv.slice(2);
// The files the page needs to start and play, in a fixed order.
const files = ['index.html', 'varlo.js', 'varlo.wasm', 'manifest.webmanifest',
               ...fs.readdirSync(site).filter((f) => /^icon-\d+\.png$/.test(f)).sort()];
const build = crypto.createHash('sha256');
const entries = files.map((f) => {
  const body = fs.readFileSync(path.join(site, f));
  build.update(f + '\0').update(body);
  return [f, 'sha256-' + crypto.createHash('sha256').update(body).digest('base64')];
});
const version = build.digest('hex').slice(0, 16);
const worker = fs.readFileSync(template, 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace('/* @FILES@ */ []', JSON.stringify(entries, null, 2));
if (!worker.includes(version) || worker.includes('@FILES@')) throw new Error('sw.js: no place to stamp');
fs.writeFileSync(path.join(site, 'sw.js'), worker);
console.log(`sw.js: build ${version}, ${files.length} files`);
END
