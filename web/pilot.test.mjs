// One big screen and three phones at a table, in headless Chromium: the
// big screen opens the table through "Gra przez internet" and "Telefony
// jako piloty" and shows its code, link and QR code; three phones (touch,
// 360 x 740 upright) open the link and take the seats; the big screen
// starts. They play the first stage: the seat to move spins by a held touch
// on its phone's button (the big screen showing the charge as it grows) or
// taps its next letter; after every move each phone must show what the big
// screen's game holds (its seat's cash, the keys tried, whose turn). One
// phone reloads on its turn and must come back to its seat and go on. A
// picture of the big screen beside a phone is saved. The game server runs
// on a free port of 127.0.0.1 for the test and is always stopped; the whole
// run is bounded in time.
//
// Usage: node web/pilot.test.mjs URL SERVER PICTURE
//   URL      where dist/web is served
//   SERVER   scripts/server
//   PICTURE  where to save the big screen and a phone (PNG)
import { writeFileSync } from 'node:fs';
import {
  launchChromium, prepare, runBounded, sleep, startServer, stopServer, waitFor,
} from './test-support.mjs';

const [url, serverScript, picture] = process.argv.slice(2);
const RUN_SECONDS = 240;  // the whole test, at most
// The letters picked, as the phones' keys number them: first B, not in
// the phrase, so that the turn passes to the next phone; then the
// phrase's consonants.
const LETTERS = 'AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ';
const PICKS = ['B', 'K', 'T', 'R', 'N'].map((letter) => LETTERS.indexOf(letter) + 1);

// The big screen's game as its table state has it: stage, keys tried,
// cash, whose turn, and whether a letter is to be picked.
async function screenState(page) {
  return page.evaluate(() => {
    const text = window.obrotnikTableView && window.obrotnikTableView.state;
    if (!text) return null;
    const line = (key) => (text.match(new RegExp('^' + key + ' (.*)$', 'm')) || [])[1] || '';
    const turn = line('turn').split(' ');
    return { stage: Number(line('stage')), keys: line('keys'),
      cash: line('cash').split(' ').map(Number), player: Number(turn[0]), letter: turn[1] === '1',
      key: [line('stage'), line('faces'), line('keys'), line('cash'), turn[0], turn[1]].join('|') };
  });
}

const pilotView = (phone) => phone.evaluate(() => window.obrotnikPilotView);

let server = null, browser = null, shown = [];
const phones = [];  // by seat - 1
const errors = [];

async function openPage(address, phone) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (phone) {
    await page.emulate({
      viewport: { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome/137 Mobile Safari/537.36',
    });
  } else {
    await page.setViewport({ width: 1000, height: 720 });
    await page.evaluateOnNewDocument(prepare);
  }
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(address);
  return page;
}

// The big screen's game, settled after a move (changed from `before`,
// unchanged for a while), with every phone showing it.
async function agreed(screen, what, before) {
  let last = '';
  return waitFor(45, `the phones agreeing with the big screen ${what}`, async () => {
    const state = await screenState(screen);
    const views = await Promise.all(phones.map(pilotView));
    shown = [JSON.stringify(state), ...views.map((v) => JSON.stringify(v))];
    if (!state || state.key === before || state.key !== last) {
      last = state ? state.key : '';
      return null;
    }
    const agree = views.every((v, i) => v.seat === i + 1 && v.cash === state.cash[i] &&
      v.keys === state.keys && v.turn === state.player + 1);
    return agree ? state : null;
  }, 500);
}

// A held touch on the phone's spin button; the big screen shows the
// charge while it grows.
async function holdSpin(screen, phone, ms) {
  const box = await (await phone.$('#spin')).boundingBox();
  await phone.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
  await sleep(Math.min(ms, 500));
  await waitFor(5, 'the charge on the big screen', () =>
    screen.evaluate(() => { const c = document.getElementById('table-charge'); return !!c && !c.hidden; }), 50);
  await sleep(Math.max(0, ms - 500));
  await phone.touchscreen.touchEnd();
}

async function savePicture(screen, phone) {
  const left = (await screen.screenshot({ encoding: 'base64' }));
  const right = (await phone.screenshot({ encoding: 'base64' }));
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 1000 + 24 + 360, height: 740 });
  await page.setContent('<body style="margin:0;background:#000;display:flex;gap:24px;align-items:start">' +
    `<img style="width:1000px" src="data:image/png;base64,${left}">` +
    `<img style="width:360px" src="data:image/png;base64,${right}"></body>`);
  writeFileSync(picture, await page.screenshot({ type: 'png' }));
}

async function main() {
  server = await startServer(serverScript);
  browser = await launchChromium();
  const serverOption = `serwer=127.0.0.1:${server.port}`;

  const screen = await openPage(`${url}?${serverOption}`, false);
  await screen.waitForSelector('#online', { visible: true });
  await screen.click('#online');
  const [opening] = await screen.$$('xpath/.//button[text()="Telefony jako piloty"]');
  await Promise.all([screen.waitForNavigation(), opening.click()]);
  await screen.waitForSelector('#table-qr svg', { timeout: 30000 });
  const link = await screen.$eval('#table-link', (e) => e.textContent);
  const code = new URL(link).searchParams.get('stol');
  console.log(`pilot test: table ${code} opened on the big screen`);

  for (let seat = 1; seat <= 3; ++seat) {
    phones[seat - 1] = await openPage(link, true);
    await waitFor(30, `seat ${seat} taken by a phone`, async () => (await pilotView(phones[seat - 1])).seat === seat);
  }
  await waitFor(10, 'the phones shown on the big screen', () =>
    screen.$$eval('.seat', (rows) => rows.filter((r) => /telefon/.test(r.textContent)).length === 3));
  await screen.waitForSelector('#table-start:not([disabled])');
  await screen.click('#table-start');
  let state = await agreed(screen, 'on the deal', '');
  console.log(`pilot test: dealt, seat ${state.player + 1} to move`);

  let moves = 0, reloaded = false, message = false;
  const tried = new Set();
  while (state.stage === 1) {
    const phone = phones[state.player];
    if (moves === 2 && !reloaded) {
      reloaded = true;
      await phone.reload();
      await waitFor(30, `seat ${state.player + 1} back after the reload`, async () =>
        (await pilotView(phone)).seat === state.player + 1 && (await pilotView(phone)).turn === state.player + 1);
      console.log(`pilot test: the phone of seat ${state.player + 1} reloaded on its turn and is back`);
    }
    const keysBefore = state.keys;
    let pick = 0;
    if (state.letter) {
      pick = PICKS.find((k) => !tried.has(k)) || PICKS[1];
      tried.add(pick);
      await phone.tap(`#keys button[data-key="${pick}"]`);
    } else {
      await holdSpin(screen, phone, Math.min(1200, 300 + 150 * moves));
    }
    state = await agreed(screen, `after move ${++moves}`, state.key);
    // A letter tapped while the big screen was still busy is not taken: tapped again.
    if (pick && state.keys === keysBefore) tried.delete(pick);
    message = message || (await Promise.all(phones.map(pilotView))).some((v) => v.message);
    console.log(`pilot test: move ${moves}: seat ${state.player + 1} to move, cash ${state.cash.join(' ')}`);
    if (moves === 3) await savePicture(screen, phones[state.player]);
    if (moves > 40) throw new Error('the stage did not end in 40 moves');
  }
  if (!reloaded) throw new Error('the stage ended before a phone reloaded');
  if (!message) throw new Error("no phone showed the big screen's message line");
  console.log(`pilot test: the stage played in ${moves} moves from the phones, each agreeing with the big screen`);
  if (errors.length) throw new Error('errors in the pages: ' + errors.join('; '));
}

runBounded('pilot test', RUN_SECONDS, main, async () => {
  if (browser) await browser.close().catch(() => {});
  stopServer(server);
}, () => shown);
