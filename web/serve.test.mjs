// web/serve.mjs on a small folder: each file is sent as its precompressed
// .br or .gz only where the browser accepts that encoding and the folder
// holds it, decoding to the file itself, with the type a browser needs
// (application/wasm, for compiling while it streams in); nothing outside
// the folder is served.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const folder = mkdtempSync(join(tmpdir(), 'obrotnik-serve-'));
const FILES = {
  'index.html': ['<!DOCTYPE html><p>Obrotnik</p>', ['.br', '.gz']],
  'game.wasm': ['\0asm the game', ['.br']],
  'notes.txt': ['zwykły tekst', []],
};
for (const [name, [text, kept]] of Object.entries(FILES)) {
  writeFileSync(join(folder, name), text);
  if (kept.includes('.br')) writeFileSync(join(folder, name + '.br'), brotliCompressSync(text));
  if (kept.includes('.gz')) writeFileSync(join(folder, name + '.gz'), gzipSync(text));
}

let server;
let base;
before(async () => {
  server = spawn(process.execPath, [join(import.meta.dirname, 'serve.mjs'), folder, '0']);
  base = new URL(await new Promise((resolve) => server.stdout.once('data', (line) => resolve(String(line)))));
});
after(() => {
  server.kill();
  rmSync(folder, { recursive: true, force: true });
});

// The answer to `method path` with the Accept-Encoding `accepted`: its
// status, headers and body as sent.
function fetchRaw(path, accepted, method = 'GET') {
  return new Promise((resolve, reject) => {
    const headers = accepted ? { 'Accept-Encoding': accepted } : {};
    // The path as it is, not made plain as a URL would be.
    request({ host: base.hostname, port: base.port, path, method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

const DECODE = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (body) => body };

test('each file comes in the best encoding both sides have, decoding to itself', async () => {
  const cases = [
    ['/', 'gzip, deflate, br', 'index.html', 'br', 'text/html; charset=utf-8'],
    ['/index.html', 'gzip', 'index.html', 'gzip', 'text/html; charset=utf-8'],
    ['/index.html', '', 'index.html', undefined, 'text/html; charset=utf-8'],
    ['/game.wasm', 'br;q=1.0, gzip;q=0.8', 'game.wasm', 'br', 'application/wasm'],
    ['/game.wasm', 'gzip', 'game.wasm', undefined, 'application/wasm'],
    ['/notes.txt?v=2', 'br, gzip', 'notes.txt', undefined, 'text/plain; charset=utf-8'],
  ];
  for (const [path, accepted, name, encoding, type] of cases) {
    const answer = await fetchRaw(path, accepted);
    const what = `${path} accepting "${accepted}"`;
    assert.equal(answer.status, 200, what);
    assert.equal(answer.headers['content-encoding'], encoding, what);
    assert.equal(answer.headers['content-type'], type, what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    assert.equal(String(DECODE[encoding](answer.body)), FILES[name][0], what);
  }
});

test('nothing outside the folder, and no file that is not there', async () => {
  const cases = [
    ['/../serve.mjs', 'GET', 400],
    ['/%2e%2e/%2e%2e/etc/passwd', 'GET', 400],
    ['/%E0%A4%A', 'GET', 400],
    ['/index.html', 'POST', 400],
    ['/missing.js', 'GET', 404],
    ['/index.html.gz/', 'GET', 404],
  ];
  for (const [path, method, status] of cases)
    assert.equal((await fetchRaw(path, 'br', method)).status, status, `${method} ${path}`);
  const head = await fetchRaw('/game.wasm', 'br', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
});
