// What the tests of the web page in headless Chromium share: Chromium,
// and for the online tables the stage's phrase every page plays, a game
// server of their own on a free port of 127.0.0.1, a bounded wait, and a
// run bounded in time that always stops what it started.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Every category's file holds "KTRN NRTK" (as stored: each byte moved on
// by 3): four consonants, each uncovering two letters of every word. Run
// in the page before its game starts.
export function prepare() {
  window.obrotnikPrepare = () => {
    Module.onRuntimeInitialized = () => {
      for (let n = 0; n < 7; ++n)
        Module.FS.writeFile('/media/h/hh' + n + '.txt', 'H\nNWUQ#QUWN\n');
    };
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Waits until check() gives something, at most `seconds`.
export async function waitFor(seconds, what, check, every = 200) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = await check();
    if (found) return found;
    if (Date.now() >= end) throw new Error(`no ${what} within ${seconds} s`);
    await sleep(every);
  }
}

// scripts/server on a free port, in a process group of its own (so that
// stopServer ends it with its children), once it answers; its `port` on it.
export async function startServer(serverScript) {
  const port = await freePort();
  const server = spawn(serverScript, ['--port', String(port), '--host', '127.0.0.1'],
    { detached: true, stdio: ['ignore', 'ignore', 'inherit'] });
  await waitFor(60, 'game server', () => fetch(`http://127.0.0.1:${port}/`).then(() => true, () => false), 250);
  server.port = port;
  return server;
}

export function stopServer(server) {
  if (!server)
    return;
  try {
    process.kill(-server.pid);
  } catch (e) {}
}

// Runs main() within `seconds`, then stop() in any case, and ends the
// process: status 0 if main() succeeded, else 1, with its error and what
// said() gives (what the pages showed last).
export function runBounded(name, seconds, main, stop, said) {
  const finish = async (status) => {
    clearTimeout(deadline);
    await stop();
    process.exit(status);
  };
  const deadline = setTimeout(() => {
    console.error(`${name}: not done within ${seconds} s`);
    finish(1);
  }, seconds * 1000);
  main().then(() => finish(0), (e) => {
    console.error(`${name}: ${e.message}`);
    said().forEach((line) => console.error('  ' + line));
    finish(1);
  });
}

// The installed Chromium, headless, with WebGL drawn by SwiftShader and
// sound allowed before any input.
export function launchChromium() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
}
