// Plays the web build in headless Chromium, as a player would, through
// puppeteer-core: the title, then the table as the desktop draws it; a
// spin charged by a held Space until one wins a prize, then the letter Ł
// typed on a known board; a spin charged by a held touch; a help screen
// held and released; the end of the game and the page's end screen. Fails
// on any error in the page's console. Prints the timings: the first
// picture, the title's length over its designed rests, the strongest
// spin's over its designed rests, and the page's work while it waits.
//
// Usage: node web/test.mjs URL REFERENCE.png SCREENSHOT.png
//   URL        where dist/web is served
//   REFERENCE  the desktop's picture of a dealt table (docs/02-stage-dealt.png)
//   SCREENSHOT where to save the table as the browser shows it
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, reference, screenshot] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'obrotnik-web-'));
const BAR = 36;  // the page's bar under the picture (index.html)
const failedShot = join(tmpdir(), 'obrotnik-web-failed.png');

// The title's 1998 frames of 2 ms, and the strongest spin's turning and
// settling after its charge (41 charge frames, random addition 4).
const TITLE_SECONDS = 1998 * 0.002;
const STRONGEST_SPIN_SECONDS = 11.14 + 0.49;

// Every category's file holds the one puzzle "lKlK KlKl" (Ł, K), as stored:
// each byte moved on by 3. Only the test's page gets it, before the game
// starts; the folder served stays as released.
function knownBoard(FS) {
  for (let n = 0; n < 7; ++n)
    FS.writeFile('/media/h/hh' + n + '.txt', 'H\noNoN#NoNo\n');
  ENV.OBROTNIK_TIMING = '/timing.txt';
}

let page;
const errors = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(what) {
  throw new Error(what);
}

// The picture as the page shows it, saved as `name` in the scratch folder.
async function shot(name) {
  const file = join(scratch, name);
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: 800, height: 600 }, captureBeyondViewport: false });
  return file;
}

// How many pixels of two pictures differ by more than a little (JPEG
// decoders and font rasterisers differ slightly). compare prints the count
// on its error stream whether the pictures match (status 0) or not (1).
function pixelsDiffering(a, b) {
  const run = spawnSync('compare', ['-metric', 'AE', '-fuzz', '20%', a, b, 'null:'],
    { encoding: 'utf8' });
  return Number(String(run.stderr).trim().split(' ')[0]);
}

// The raw RGB bytes of a region of the picture.
async function region(x, y, w, h) {
  const file = join(scratch, 'region.png');
  await page.screenshot({ path: file, clip: { x, y, width: w, height: h }, captureBeyondViewport: false });
  return execFileSync('convert', [file, '-depth', '8', 'rgb:-']);
}
const brightness = (rgb) => rgb.reduce((sum, v) => sum + v, 0) / rgb.length;

// What the picture shows: "table" (the keys, buttons and stage marker
// below the board, as the desktop draws them), "title" (black, with the
// emblem drawn) or "other".
async function classify() {
  const file = await shot('shown.png');
  execFileSync('convert', [file, '-crop', '500x260+0+340', '+repage', join(scratch, 'lower.png')]);
  if (pixelsDiffering(join(scratch, 'lower.png'), join(scratch, 'lower-table.png')) < 2600)
    return 'table';
  const lit = pixelsDiffering(file, join(scratch, 'black.png'));
  return lit > 200 && lit < 100000 ? 'title' : 'other';
}

// Checks every `every` ms until `check` holds; fails after `seconds`.
async function waitUntil(seconds, what, check, every = 100) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await check()) return;
    await sleep(every);
  }
  await shot('failed.png');
  execFileSync('cp', [join(scratch, 'failed.png'), failedShot]);
  fail(`no ${what} within ${seconds} s (the picture then: ${failedShot})`);
}

// The game's moments (title, title-end, table) in seconds since the page
// began to load, as it noted them.
async function moments() {
  return page.evaluate(() => {
    const noted = {};
    if (!Module.FS.analyzePath('/timing.txt').exists) return noted;
    for (const line of new TextDecoder().decode(Module.FS.readFile('/timing.txt')).split('\n')) {
      const [moment, at] = line.split(' ');
      if (moment) noted[moment] = Number(at);
    }
    return noted;
  });
}

// The prompt line under the keys: a spin wipes it as it begins; it shows
// again, at rest, when the spin ends (the hint again if the spin passed the
// turn, as after STOP or BANKRUT).
// It is read straight from the game's canvas, whose drawing buffer keeps
// the frame last shown (index.html): a screenshot as often would slow the
// spin it times.
const PROMPT = [40, 522, 450, 22];
const look = async () => page.evaluate(([x, y, w, h]) => {
  const gl = Module.ctx;
  const pixels = new Uint8Array(w * h * 4);
  gl.readPixels(x, gl.drawingBufferHeight - y - h, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  let sum = 0;
  for (let i = 0; i < pixels.length; ++i) sum = (sum * 31 + pixels[i]) >>> 0;
  return sum;
}, PROMPT);

// One spin, charged by `hold` (which presses, waits and releases); returns
// whether it won a prize (the turn stayed) and how long it took after the
// release.
async function spin(hold) {
  const hint = await look();
  const released = await hold(async () => {
    await waitUntil(60, 'spin begun (the prompt line wiped)', async () => (await look()) !== hint);
  });
  const wiped = await look();
  let last = wiped;
  await waitUntil(120, 'end of the spin (the prompt line back, at rest)', async () => {
    const now = await look();
    const still = now === last && now !== wiped;
    last = now;
    return still;
  });
  return { prize: last !== hint, seconds: (Date.now() - released) / 1000 };
}

// Space held for 1.6 s: the whole charge, the strongest spin.
async function holdSpace(begun) {
  await page.keyboard.down('Space');
  await begun();
  await sleep(1600);
  await page.keyboard.up('Space');
  return Date.now();
}

// A finger held on the wheel for a second.
async function holdTouch(begun) {
  await page.touchscreen.touchStart(680, 500);
  await begun();
  await sleep(1000);
  await page.touchscreen.touchEnd();
  return Date.now();
}

// Types the letter Ł as a Polish keyboard does (AltGr+L), the character
// coming with the key.
async function typeL() {
  const cdp = await page.createCDPSession();
  const key = { key: 'ł', code: 'KeyL', windowsVirtualKeyCode: 76, text: 'ł', unmodifiedText: 'ł' };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'ł', code: 'KeyL', windowsVirtualKeyCode: 76 });
  await cdp.detach();
}

// The brightness of the key whose middle is (x, y).
const keyBrightness = async (x, y) => brightness(await region(x - 10, y - 14, 22, 28));

// The title, then the table. Once the title is seen, the test only reads
// the game's notes of its moments while it plays, which costs the page next
// to nothing: screenshots taken as often would slow the title they measure.
async function titleThenTable() {
  await waitUntil(120, 'title begun', async () => (await moments()).title !== undefined);
  let seenTitle = false;
  await waitUntil(120, 'title ended', async () => {
    if (!seenTitle) seenTitle = (await classify()) === 'title';
    return (await moments()).table !== undefined;
  }, 1000);
  if (!seenTitle) fail('the table came, but no title was seen before it');
  await waitUntil(120, 'table', async () => (await classify()) === 'table');
  const noted = await moments();
  console.log(`web test: first picture ${noted.title.toFixed(2)} s after the page began to load`);
  const title = noted['title-end'] - noted.title;
  console.log(`web test: title ${title.toFixed(2)} s over rests of ${TITLE_SECONDS.toFixed(2)} s: ` +
    `${(title / TITLE_SECONDS).toFixed(3)}`);
  await sleep(2000);  // the board dealt and settled
  await page.screenshot({ path: screenshot, clip: { x: 0, y: 0, width: 800, height: 600 }, captureBeyondViewport: false });
  console.log(`web test: the table as the desktop draws it; saved ${screenshot}`);
}

// The page's own work over three seconds of the table waiting for input.
async function idleWork() {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taken = async () => Object.fromEntries(
    (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await taken();
  await sleep(3000);
  const after = await taken();
  await cdp.detach();
  const busy = after.TaskDuration - before.TaskDuration;
  console.log(`web test: waiting for input, the page works ${(busy / 3 * 100).toFixed(1)}% of the time`);
}

// Rounds of spins by a held Space until one wins a prize, then Ł typed:
// its key (its middle at 475, 468) turns used.
async function spinThenType() {
  await page.mouse.move(400, 100);
  const before = await keyBrightness(475, 468);
  for (let round = 1; round <= 8; ++round) {
    const result = await spin(holdSpace);
    console.log(`web test: a held Space spun the wheel; after the release ${result.seconds.toFixed(2)} s` +
      ` (the strongest spin's rests ${STRONGEST_SPIN_SECONDS.toFixed(2)} s at most: ` +
      `${(result.seconds / STRONGEST_SPIN_SECONDS).toFixed(3)})`);
    if (!result.prize) continue;
    await typeL();
    await waitUntil(60, 'key Ł used after it was typed', async () =>
      (await keyBrightness(475, 468)) < before - 10);
    console.log('web test: the typed Ł picked its key');
    return;
  }
  fail('every spin passed the turn');
}

// A finger held on the wheel charges it and spins it.
async function touchSpin() {
  const result = await spin(holdTouch);
  console.log(`web test: a held touch spun the wheel (${result.seconds.toFixed(2)} s after the release)`);
}

// F1 held shows the rules over the table; released, the table is back as
// it was before (whoever's turn the spins left it at).
async function helpHeld() {
  await page.mouse.move(400, 100);
  const before = await shot('before-help.png');
  const sameTable = async () => pixelsDiffering(await shot('after-help.png'), before) < 2600;
  await page.keyboard.down('F1');
  await waitUntil(60, 'rules screen while F1 is held', async () => (await classify()) === 'other');
  await page.keyboard.up('F1');
  await waitUntil(60, 'table after F1 was released', sameTable);
  console.log('web test: F1 held showed the rules; released, the table came back');
}

// A click on WYJŚCIE ends the game; the page offers another. A busy page
// may miss a click: it is clicked again until the page's end shows.
async function quit() {
  await waitUntil(120, 'end page after a click on WYJŚCIE', async () => {
    await page.mouse.click(80, 583);
    return page.waitForSelector('#again', { visible: true, timeout: 15000 }).then(() => true, () => false);
  });
  console.log('web test: WYJŚCIE ended the game; the page offers "Zagraj ponownie"');
}

async function main() {
  execFileSync('convert', [reference, '-crop', '500x260+0+340', '+repage', join(scratch, 'lower-table.png')]);
  execFileSync('convert', ['-size', '800x600', 'xc:black', join(scratch, 'black.png')]);
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('error', (e) => errors.push('the page crashed: ' + e.message));
    await page.setViewport({ width: 800, height: 600 + BAR, hasTouch: true });
    await page.evaluateOnNewDocument(`window.obrotnikPrepare = ${knownBoard.toString()};`);
    await page.goto(url);
    console.log('web test: loading'); await titleThenTable();
    await idleWork();
    await spinThenType();
    await touchSpin();
    await helpHeld();
    await quit();
    if (errors.length) fail('the console shows errors:\n  ' + errors.join('\n  '));
  } finally {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().then(() => console.log('web test: passed'), (e) => {
  console.error('web test: ' + e.message);
  if (errors.length) console.error('web test: the console said:\n  ' + errors.join('\n  '));
  process.exit(1);
});
