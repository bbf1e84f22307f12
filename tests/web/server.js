// A small static file server for the browser build's site folder, on
// 127.0.0.1 and a free port, for the end-to-end tests. It compresses what it
// sends (gzip) when the browser takes it, as a real server would, so the
// page's transfer size can be read off; it keeps a log of the requests and
// counts every byte its connections moved, and each response's body as sent;
// and the folder it serves can be swapped for another, as when a new build
// is put up.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Resolves with { server, url, setRoot(folder), stop(), requests, bodies,
// traffic() } once listening: requests lists each request's path, bodies each
// answered request's path and the bytes of its body as sent (compressed or
// not); traffic() the bytes sent and received on every connection so far,
// headers and all.
function serve(root) {
  let base = path.resolve(root);
  const requests = [];
  const bodies = [];
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    requests.push(url.pathname);
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
      if (type !== 'image/png' && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(body);
      bodies.push({ path: url.pathname, bytes: body.length });
    });
  });
  server.on('connection', (socket) => sockets.add(socket));
  const traffic = () => {
    let sent = 0, received = 0;
    for (const socket of sockets) {
      sent += socket.bytesWritten;
      received += socket.bytesRead;
    }
    return { sent, received };
  };
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        server,
        url: `http://127.0.0.1:${server.address().port}/`,
        setRoot(folder) { base = path.resolve(folder); },
        requests,
        bodies,
        traffic,
        // Gone for good, open connections too: the network is down.
        stop() {
          return new Promise((done) => {
            server.close(() => done());
            server.closeAllConnections();
          });
        },
      });
    });
  });
}

module.exports = { serve };
