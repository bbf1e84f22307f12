#!/usr/bin/env bash
# Makes files of a site folder of the browser build smaller, in place, for
# the bytes a first visit moves: a script (varlo.js, sw.js) by terser, which
# drops comments and spaces, shortens the names local to a function and
# folds what it can (names at the top of a script, which the page's scripts
# share, stay); the page (index.html) loses its comments and indentation,
# and its script and style go the same way. Run by scripts/web-build.sh.
# Usage: scripts/web-minify.sh SITE_FOLDER FILE...
set -euo pipefail
site="${1:?usage: web-minify.sh SITE_FOLDER FILE...}"
shift
NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" node - "$site" "$@" <<'END'
const fs = require('fs');
const path = require('path');
const { minify } = require('terser');

async function script(code, where) {
  const result = await minify(code, { compress: true, mangle: true });
  if (result.code === undefined) throw new Error(`${where}: terser gave nothing`);
  return result.code;
}

function style(css) {
  return css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
    .replace(/\s*([{};,])\s*/g, '$1').trim();
}

// The page's markup keeps its line breaks, so no text or attribute changes:
// a run of spaces at the start of a line shows as the line break before it.
async function page(html, where) {
  const parts = [];
  let out = html.replace(/<(script|style)>([\s\S]*?)<\/\1>/g, (whole, tag, body) => {
    parts.push({ tag, body });
    return `<${tag}>\u0000${parts.length - 1}\u0000</${tag}>`;
  });
  if (/<(pre|textarea)\b[^>]*>[^<]*\n/.test(out) || /<[a-z][^>]*="[^"]*\n[^>]*>/i.test(out)) {
    throw new Error(`${where}: an attribute or a text kept as typed spans lines`);
  }
  out = out.replace(/<!--[\s\S]*?-->/g, '').replace(/\n[ \t]+/g, '\n').replace(/\n{2,}/g, '\n');
  for (let i = 0; i < parts.length; i++) {
    const { tag, body } = parts[i];
    const small = tag === 'script' ? await script(body, where) : style(body);
    out = out.replace(`\u0000${i}\u0000`, () => small);
  }
  return out;
}

(async () => {
  const [site, ...files] = process.argv.slice(2);
  for (const f of files) {
    const file = path.join(site, f);
    const text = fs.readFileSync(file, 'utf8');
    const small = f.endsWith('.html') ? await page(text, f) : await script(text, f);
    fs.writeFileSync(file, small);
    console.log(`${f}: ${text.length} -> ${small.length} bytes`);
  }
})().catch((err) => {
  console.error(`web-minify.sh: ${err.message}`);
  process.exit(1);
});
END
