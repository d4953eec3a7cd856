// Serves the built page (dist/web) on this machine, as a host that keeps
// precompressed files does: a file asked for is sent as its .br or .gz
// beside it when the browser accepts that encoding, the .wasm as
// application/wasm, so that the browser compiles it while it streams in.
// Prints the page's address once it listens.
//
// Usage: node web/serve.mjs FOLDER PORT
//   FOLDER  the built page
//   PORT    the port on 127.0.0.1 (0: any free one)
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const [folder, port] = process.argv.slice(2);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.md': 'text/markdown; charset=utf-8',
};
// The encodings kept beside a file, the smaller first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The file a path names inside the folder, or null for one outside it or
// not a path at all.
function fileOf(path) {
  let name;
  try {
    name = decodeURIComponent(path.split('?')[0]);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = normalize(join(folder, name));
  return file.startsWith(normalize(folder) + sep) ? file : null;
}

const sizeOf = (file) => {
  try {
    const found = statSync(file);
    return found.isFile() ? found.size : -1;
  } catch {
    return -1;
  }
};

// The encoding to send `file` in, of those the request accepts and the
// folder holds: [name, file sent, its size].
function encodingFor(file, accepted) {
  for (const [name, suffix] of ENCODINGS) {
    const size = sizeOf(file + suffix);
    if (accepted.includes(name) && size >= 0) return [name, file + suffix, size];
  }
  return [null, file, sizeOf(file)];
}

createServer((request, response) => {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileOf(request.url) : null;
  if (!file || sizeOf(file) < 0) {
    response.writeHead(file ? 404 : 400, { 'Content-Type': 'text/plain' });
    response.end(file ? 'not found\n' : 'bad request\n');
    return;
  }
  const accepted = String(request.headers['accept-encoding'] || '').split(',')
    .map((part) => part.split(';')[0].trim());
  const [encoding, sent, size] = encodingFor(file, accepted);
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else createReadStream(sent).pipe(response);
}).listen(Number(port), '127.0.0.1', function listening() {
  console.log(`http://127.0.0.1:${this.address().port}/`);
});
