// Plays the web build in headless Chromium, as a player would, through
// puppeteer-core: the title, then the table as the desktop draws it; the
// sound note gone once sound runs; the browser's own keys left to it; a
// spin charged by a held Space until one wins a prize, then the letter Ł
// typed on a known board; a spin charged by a held touch; a help screen
// held and released; the end of the game and the page's end screen, which
// says the game is kept; a reload with no network plays from the files the
// service worker kept. Then, on a board of one letter, the live region for
// screen readers saying the stage and a missed letter; a whole game spun
// by Space tapped for 10 ms: a reload mid-game, and the tab closed and the
// page opened again, then T give the game back exactly, a reload and N
// leave nothing to offer, and at the end of the game a tap on the board
// deals a new one; an Escape of 10 ms ends it. Then a phone held sideways
// and upright: the canvas at the screen's full resolution, the page's
// parts all on the screen. Last, own phrases chosen as files: a good set
// played, a bad one refused with its problems in Polish, the game's own
// puzzles back with one click. Fails on any error in the page's console,
// WebGL's included (asked for four times a second, as the released page
// never does). Prints the timings: the first picture, the title's length over
// its designed rests, the strongest spin's over its designed rests, and
// the page's work while it waits.
//
// Usage: node web/test.mjs URL REFERENCE.png SCREENSHOT.png PHONE.png
//   URL        where dist/web is served
//   REFERENCE  the desktop's picture of a dealt table (docs/02-stage-dealt.png)
//   SCREENSHOT where to save the table as the browser shows it
//   PHONE      where to save the table on a phone held upright
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './test-support.mjs';

const [url, reference, screenshot, phoneShot] = process.argv.slice(2);
export const scratch = mkdtempSync(join(tmpdir(), 'obrotnik-web-'));
const BAR = 36;  // the page's bar under the picture (index.html)
const failedShot = join(tmpdir(), 'obrotnik-web-failed.png');

// The title's 1998 frames of 2 ms, and the strongest spin's turning and
// settling after its charge (41 charge frames, random addition 4).
export const TITLE_SECONDS = 1998 * 0.002;
export const STRONGEST_SPIN_SECONDS = 11.14 + 0.49;

// Every category's file holds the one puzzle "lKlK KlKl" (Ł, K), as stored:
// each byte moved on by 3. Only the test's page gets it, just before the
// game starts, once the packed media are in place (they may come after
// the page's preparing: the file system would then refuse to lay a packed
// file over the test's); the folder served stays as released.
function knownBoard(FS) {
  ENV.OBROTNIK_TIMING = '/timing.txt';
  Module.onRuntimeInitialized = () => {
    for (let n = 0; n < 7; ++n)
      FS.writeFile('/media/h/hh' + n + '.txt', 'H\noNoN#NoNo\n');
  };
}

// The page as released, but for the moments it notes.
function asReleased() {
  ENV.OBROTNIK_TIMING = '/timing.txt';
}

// Every category's file holds "KK KK": one consonant uncovers the whole
// phrase, and a prize's spin ends a stage.
function oneLetterBoard(FS) {
  ENV.OBROTNIK_TIMING = '/timing.txt';
  Module.onRuntimeInitialized = () => {
    for (let n = 0; n < 7; ++n)
      FS.writeFile('/media/h/hh' + n + '.txt', 'H\nNN#NN\n');
  };
}

let page;
const errors = [];
// The page the helpers below drive (web/bench.mjs drives its own).
export function usePage(driven) {
  page = driven;
}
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

// Checks every `every` ms until `check` holds; fails after `seconds` (a
// check of no seconds looks once).
export async function waitUntil(seconds, what, check, every = 100) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() >= end) break;
    await sleep(every);
  }
  await shot('failed.png');
  execFileSync('cp', [join(scratch, 'failed.png'), failedShot]);
  fail(`no ${what} within ${seconds} s (the picture then: ${failedShot})`);
}

// The game's moments (title, title-end, table) in seconds since the page
// began to load, as it noted them.
export async function moments() {
  return page.evaluate(() => {
    const noted = {};
    if (!Module.FS || !Module.FS.analyzePath('/timing.txt').exists) return noted;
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
export async function spin(hold) {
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
export async function holdSpace(begun) {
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
  if (!(await page.$eval('#kept', (line) => line.offsetParent !== null)))
    fail('the end page does not say that the game in progress is kept');
  console.log('web test: WYJŚCIE ended the game; the page says it is kept and offers "Zagraj ponownie"');
}

// Once sound runs (the test's browser lets it play at once), the note
// saying when it will is gone.
async function soundNoteGone() {
  await waitUntil(10, 'the sound note gone', async () =>
    page.$eval('#status', (note) => note.textContent === ''));
  console.log('web test: the sound note went once sound ran');
}

// The browser's own keys reach the browser: the page cancels none of them
// (a key the game takes, F1, it cancels).
async function keysLeftToBrowser() {
  const cancelled = await page.evaluate(() => {
    const keys = [['F5'], ['r', { ctrlKey: true }], ['F11'], ['F12'], ['1', { ctrlKey: true }],
      ['w', { ctrlKey: true }], ['Tab', { ctrlKey: true }], ['F1', { code: 'F1' }]];
    return keys.map(([key, held]) => {
      const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...held });
      document.body.dispatchEvent(event);
      // Released, as a player does: a key the game takes stays held else.
      document.body.dispatchEvent(new KeyboardEvent('keyup', { key, bubbles: true, ...held }));
      return (held && held.ctrlKey ? 'Ctrl+' : '') + key + (event.defaultPrevented ? ' cancelled' : '');
    });
  });
  const wanted = ['F5', 'Ctrl+r', 'F11', 'F12', 'Ctrl+1', 'Ctrl+w', 'Ctrl+Tab', 'F1 cancelled'];
  if (cancelled.join() !== wanted.join())
    fail(`the page's answer to the browser's keys: ${cancelled.join(', ')}; wanted ${wanted.join(', ')}`);
  console.log('web test: F5, Ctrl+R, F11, F12, Ctrl+1, Ctrl+W and Ctrl+Tab are left to the browser');
}

// The game in progress as the page keeps it in the browser's storage, or
// null when none is kept.
const storedSave = () => page.evaluate(() => {
  const files = JSON.parse(localStorage.getItem('obrotnik:files')) || [];
  const path = files.find((file) => /\/saved-game[^/]*\.txt$/.test(file));
  return path ? localStorage.getItem('obrotnik:' + path) : null;
});
const stageOf = (save) => (save ? Number(/\nstage (\d+)/.exec(save)[1]) : 0);

// Space pressed for 10 ms: the weakest spin, however short the press.
async function tapSpace(begun) {
  await page.keyboard.down('Space');
  await sleep(10);
  await page.keyboard.up('Space');
  await begun();
  return Date.now();
}

// Spins by tapped Spaces until one wins a prize, then types K, which
// uncovers the whole phrase and ends the stage: the next stage's save is
// kept, or at the end of the game none.
async function playStage() {
  await page.mouse.move(400, 100);
  const stage = stageOf(await storedSave()) || 1;
  for (let round = 1; round <= 12; ++round) {
    if (!(await spin(tapSpace)).prize) continue;
    await page.keyboard.press('k');
    await waitUntil(60, `stage ${stage} ended and kept`, async () => {
      const save = await storedSave();
      return stage === 3 ? save === null : stageOf(save) === stage + 1;
    });
    return;
  }
  fail('every tapped spin passed the turn');
}

// The board and the scoreboard, saved as `name`: what a save gives back.
async function boardShot(name) {
  const file = join(scratch, name);
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: 800, height: 340 }, captureBeyondViewport: false });
  return file;
}

// A reload; waits for the title's end and the table (the question's, if a
// game is offered).
async function reload() {
  await page.reload();
  await waitUntil(120, 'title ended after a reload', async () => (await moments())['title-end'] !== undefined);
  await sleep(2500);
}

// The tab closed mid-game and the page opened in a new one, with the same
// storage; waits as reload does.
async function reopen() {
  const context = page.browserContext();
  const viewport = page.viewport();
  await page.close();
  await newTab(context, oneLetterBoard, viewport);
  await waitUntil(120, 'title ended in a new tab', async () => (await moments())['title-end'] !== undefined);
  await sleep(2500);
}

// Mid-game, a reload (or a new tab, after `leave`) offers the game; T
// gives it back as it was: the same board and scoreboard, and the same
// save kept again at the first pass.
async function comeBackKeepsGame(leave, how) {
  await sleep(2500);  // the stage dealt and settled
  const kept = await storedSave();
  const before = await boardShot('before-reload.png');
  await leave();
  if ((await moments()).table !== undefined)
    fail(`${how} mid-game offered no saved game`);
  await page.keyboard.press('t');
  await waitUntil(60, 'the game continued after T', async () => (await moments()).table !== undefined);
  await sleep(2500);
  const differing = pixelsDiffering(await boardShot('after-reload.png'), before);
  if (differing > 200)
    fail(`after ${how} and T the board and scoreboard differ in ${differing} pixels`);
  const now = await storedSave();
  if (now !== kept)
    fail(`after ${how} and T the game kept is not the one before:\n${now}\nwas\n${kept}`);
  console.log(`web test: ${how} in stage ${stageOf(kept)} and T gave the game back exactly`);
}

// A reload, N: the old save is removed at once, and the next reload offers
// nothing (the table comes with no answer).
async function reloadDeclined() {
  await reload();
  await page.keyboard.press('n');
  await waitUntil(30, 'the declined save removed', async () => (await storedSave()) === null);
  await page.reload();
  await waitUntil(120, 'the table with no question after N and a reload', async () =>
    (await moments()).table !== undefined);
  console.log('web test: after N a reload offered no saved game');
}

// Once the service worker keeps the game's files, the page reloaded with
// no network plays: its title, then the game kept at WYJŚCIE, continued
// with T.
async function offlineReload() {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitUntil(60, 'the game\'s files kept for playing offline', () => page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('obrotnik-'));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 9;
  }));
  await page.setOfflineMode(true);
  await reload();
  await page.keyboard.press('t');
  await waitUntil(120, 'the table with no network', async () => (await moments()).table !== undefined);
  // The table of the game kept, lit all over (a title is mostly black).
  await waitUntil(60, 'the table drawn with no network', async () =>
    pixelsDiffering(await shot('offline.png'), join(scratch, 'black.png')) > 100000);
  await page.setOfflineMode(false);
  console.log('web test: with no network a reload played from the kept files');
}

// What the live region holds for a screen reader, a line each.
const said = () => page.$eval('#said', (region) =>
  [...region.children].map((line) => line.textContent).join(' | '));

// The live region has said the stage's number and category; after a prize
// a letter not in the phrase (B) is said to be missing.
async function missedLetterSaid() {
  await waitUntil(30, 'the first stage and its category said', async () =>
    /Etap 1 z 3, kategoria: \S/.test(await said()));
  await page.mouse.move(400, 100);
  for (let round = 1; round <= 12; ++round) {
    if (!(await spin(tapSpace)).prize) continue;
    await page.keyboard.press('b');
    await waitUntil(30, 'the missed letter said in the live region', async () =>
      (await said()).includes('Nie ma takiej litery'));
    console.log(`web test: after a missed letter the live region holds: ${await said()}`);
    // The turn passes a second later, said too; then the next spin may begin.
    await waitUntil(30, 'the turn passed after the missed letter', async () => {
      const lines = (await said()).split(' | ');
      return lines.at(-2) === 'Nie ma takiej litery' && lines.at(-1).startsWith('Kolej gracza');
    });
    await sleep(500);
    return;
  }
  fail('every tapped spin passed the turn');
}

// Files chosen on the page's panel of own phrases, from a folder of the
// scratch folder holding `files` (name: text); the page then starts anew.
async function chooseOwnFiles(folder, files) {
  const dir = join(scratch, folder);
  mkdirSync(dir);
  for (const [name, text] of Object.entries(files))
    writeFileSync(join(dir, name), text);
  await page.click('#own');
  await page.waitForSelector('#choose', { visible: true });
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#choose')]);
  await Promise.all([page.waitForNavigation(), chooser.accept(Object.keys(files).map((name) => join(dir, name)))]);
}

// A good set of own phrases chosen as files is played (its category said
// as the stage begins) and kept; a bad one is refused with every problem
// listed in Polish, and the game's own puzzles come back with one click.
async function ownPhrases() {
  await waitUntil(120, 'the table before own phrases', async () => (await moments()).table !== undefined);
  await chooseOwnFiles('dobre', {
    '0-zwierzeta.txt': '# Kategoria: Zwierzęta\nkot\npies burek\nŻółw błotny\n',
    '5-lektury.txt': '# Kategoria: Lektury\nW pustyni i w puszczy\nPan Tadeusz\n',
  });
  await waitUntil(120, 'a stage of the own phrases said', async () =>
    /kategoria: (Zwierzęta|Lektury)/.test(await said()));
  if (!(await page.$eval('#set', (line) => !line.hidden && line.textContent === 'Hasła: Moje hasła')))
    fail('the page does not say which set of phrases plays');
  console.log(`web test: own phrases chosen as files played: ${await said()}`);
  await chooseOwnFiles('zle', {
    '0-dobre.txt': 'kot\n',
    '1-zle.txt': 'kot1\n' + 'a'.repeat(14) + '\n',
  });
  await page.waitForSelector('#problems li', { visible: true, timeout: 120000 });
  const problems = await page.$$eval('#problems li', (items) => items.map((item) => item.textContent));
  if (problems.length < 2 || !problems.some((problem) => problem.includes('nie jest jedną z 32 liter')) ||
      problems.some((problem) => problem.includes('/home/')))
    fail(`a bad set's problems, as listed: ${problems.join(' | ')}`);
  console.log(`web test: a bad set refused, its problems listed:\n  ${problems.join('\n  ')}`);
  await Promise.all([page.waitForNavigation(), page.click('#game-words')]);
  await waitUntil(120, 'the game\'s own puzzles back', async () =>
    (await moments()).table !== undefined && !(await page.$eval('#set', (line) => !line.hidden)));
  console.log('web test: one click on "Hasła gry" brought the game\'s own puzzles back');
}

// At the end of the game a tap on the board deals a new game.
async function tapAtGameOver() {
  await sleep(3000);  // the end of the game drawn
  const over = await boardShot('game-over.png');
  await page.touchscreen.tap(400, 150);
  await waitUntil(30, 'a new game dealt after a tap at the end of the game', async () =>
    pixelsDiffering(await boardShot('dealt.png'), over) > 5000);
  console.log('web test: a tap on the board at the end of the game dealt a new one');
}

// Escape pressed for 10 ms ends the game; a new game, untouched, is not
// kept.
async function escapeTap() {
  await page.keyboard.down('Escape');
  await sleep(10);
  await page.keyboard.up('Escape');
  await page.waitForSelector('#again', { visible: true, timeout: 30000 });
  if (await page.$eval('#kept', (line) => line.offsetParent !== null))
    fail('the end page says a game was kept where none was');
  console.log('web test: Escape pressed for 10 ms ended the game');
}

// The parts of the page on a phone's screen: the canvas's pixels for its
// size, and every part inside the screen and whole.
// The first look, sideways, is taken as the title begins: the canvas is to
// be sharp from the first frame.
const phone = (width, height) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
async function phoneFits(width, height, name, seconds) {
  await page.setViewport(phone(width, height));
  const look = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const parts = [canvas, ...document.querySelectorAll('#bar > *')].filter((part) => part.offsetParent !== null);
    const outside = parts.filter((part) => {
      const r = part.getBoundingClientRect();
      return r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5 ||
        part.scrollWidth > part.clientWidth + 1 || part.scrollHeight > part.clientHeight + 1;
    }).map((part) => part.id || part.tagName);
    const overlapping = parts.slice(1).filter((part) => {
      const r = part.getBoundingClientRect();
      return r.left < box.right && r.right > box.left && r.top < box.bottom && r.bottom > box.top;
    }).map((part) => part.id);
    return { pixels: [canvas.width, canvas.height], css: [box.width, box.height], outside, overlapping };
  });
  // The page laid out for the new screen first: until then the picture
  // may still be the last screen's, sharp but too large.
  let seen;
  const sharp = () => Math.abs(seen.pixels[0] - Math.floor(seen.css[0] * 2)) <= 1 &&
    Math.abs(seen.pixels[1] - Math.floor(seen.css[1] * 2)) <= 1;
  await waitUntil(seconds, `the canvas at the full resolution of a ${width} x ${height} phone`, async () => {
    seen = await look();
    return sharp() && seen.css[0] <= width;
  });
  for (const end = Date.now() + 5000; (seen.outside.length || seen.overlapping.length) && Date.now() < end;) {
    await sleep(100);
    seen = await look();
  }
  await page.screenshot({ path: join(scratch, name) });
  if (!sharp())
    fail(`on a ${width} x ${height} phone the canvas went blurred: ${seen.pixels.join(' x ')} for ${seen.css.join(' x ')}`);
  if (seen.outside.length || seen.overlapping.length)
    fail(`on a ${width} x ${height} phone, cut off or overflowing: ${seen.outside.join(', ')};` +
      ` over the picture: ${seen.overlapping.join(', ')} (the page then: ${join(scratch, name)})`);
  console.log(`web test: a ${width} x ${height} phone shows the picture at ${seen.css.join(' x ')},` +
    ` drawn at ${seen.pixels.join(' x ')}; nothing cut off`);
}

// A page of its own, with its own storage, prepared by `prepare`.
async function openPage(browser, prepare, viewport) {
  await newTab(await browser.createBrowserContext(), prepare, viewport);
}

// The page in a new tab of `context`, prepared by `prepare`.
async function newTab(context, prepare, viewport) {
  page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('error', (e) => errors.push('the page crashed: ' + e.message));
  await page.setViewport(viewport);
  // WebGL asked for its errors four times a second, each one an error on
  // the console.
  await page.evaluateOnNewDocument(`window.obrotnikPrepare = ${prepare.toString()};` +
    'window.obrotnikCheckGL = true;');
  await page.goto(url);
}

export { launchChromium };

async function main() {
  execFileSync('convert', [reference, '-crop', '500x260+0+340', '+repage', join(scratch, 'lower-table.png')]);
  execFileSync('convert', ['-size', '800x600', 'xc:black', join(scratch, 'black.png')]);
  const browser = await launchChromium();
  try {
    const desktop = { width: 800, height: 600 + BAR, hasTouch: true };
    await openPage(browser, knownBoard, desktop);
    console.log('web test: loading'); await titleThenTable();
    await soundNoteGone();
    await keysLeftToBrowser();
    await idleWork();
    await spinThenType();
    await touchSpin();
    await helpHeld();
    await quit();
    await offlineReload();
    await openPage(browser, oneLetterBoard, desktop);
    await waitUntil(120, 'table of the one-letter board', async () => (await moments()).table !== undefined);
    await missedLetterSaid();
    await playStage();
    await comeBackKeepsGame(reload, 'a reload');
    await comeBackKeepsGame(reopen, 'the tab closed and the page opened again');
    await reloadDeclined();
    for (let stage = 1; stage <= 3; ++stage)
      await playStage();
    console.log('web test: a game of three stages played by Spaces tapped for 10 ms');
    await tapAtGameOver();
    await escapeTap();
    await openPage(browser, knownBoard, phone(740, 360));
    await waitUntil(120, 'title begun on a phone', async () => (await moments()).title !== undefined, 20);
    await phoneFits(740, 360, 'phone-landscape.png', 0);
    await phoneFits(360, 740, 'phone-portrait.png', 20);
    await waitUntil(120, 'the table on a phone', async () => (await moments()).table !== undefined);
    await sleep(2500);  // the board dealt and settled
    await page.screenshot({ path: phoneShot });
    console.log(`web test: the table on a phone held upright; saved ${phoneShot}`);
    await openPage(browser, asReleased, desktop);
    await ownPhrases();
    if (errors.length) fail('the console shows errors:\n  ' + errors.join('\n  '));
  } finally {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

// Run as a program, not imported by the benchmark.
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().then(() => console.log('web test: passed'), (e) => {
    console.error('web test: ' + e.message);
    if (errors.length) console.error('web test: the console said:\n  ' + errors.join('\n  '));
    process.exit(1);
  });
}
