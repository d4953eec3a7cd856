// Three players at one online table, each in a page of headless Chromium:
// the first opens a table through "Gra przez internet" and "Nowy stół", the
// other two open its link and take the free seats, and the first starts.
// Then they play the first stage together, each seat spun by a held Space
// and its letters typed at its own page: after every move all pages must
// show the same board, cash and turn. Mid-stage one page reloads and must
// come back to its seat; then the page that runs the game closes and
// another must take it over (the computer playing the closed page's seat)
// with no move lost or played twice. The game server runs on a free port
// of 127.0.0.1 for the test and is always stopped; the whole run is
// bounded in time.
//
// Usage: node web/online.test.mjs URL SERVER
//   URL     where dist/web is served
//   SERVER  scripts/server
import {
  launchChromium, prepare, runBounded, sleep, startServer, stopServer, waitFor,
} from './test-support.mjs';

const [url, serverScript] = process.argv.slice(2);
const RUN_SECONDS = 360;  // the whole test, at most
const LETTERS = ['k', 't', 'r', 'n'];  // the phrase's consonants
// The first letter of seats 1 and 2 is one the phrase does not hold: the
// turn passes, so every seat's page plays its own moves.
const MISSES = ['m', 'p'];

// A page's game as its saved-game text has it: stage, board, keys, cash
// and turn (who, and whether a letter is to be picked).
async function stateOf(page) {
  return page.evaluate(() => {
    const folder = '/home/web_user/.local/state/obrotnik';
    if (!window.Module || !Module.FS || !Module.FS.analyzePath(folder).exists) return null;
    const name = Module.FS.readdir(folder).find((n) => n.startsWith('saved-game'));
    // Before its first move a game keeps no file: the table's snapshot then.
    const text = name ? new TextDecoder().decode(Module.FS.readFile(folder + '/' + name))
      : window.obrotnikTableView.state;
    if (!text) return null;
    const line = (key) => (text.match(new RegExp('^' + key + ' (.*)$', 'm')) || [])[1] || '';
    const turn = line('turn').split(' ');
    return { stage: Number(line('stage')), board: line('puzzle') + '|' + line('faces') + '|' + line('keys'),
      cash: line('cash'), player: Number(turn[0]), letter: turn[1] === '1',
      key: [line('stage'), line('puzzle'), line('faces'), line('keys'), line('cash'), turn[0], turn[1]].join('|') };
  });
}

const view = (page) => page.evaluate(() => window.obrotnikTableView);

let shown = [];  // what the pages showed last, said if they do not agree
let server = null, browser = null;
const pages = [];  // by seat - 1
const errors = [];

async function openPage(address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 700 });
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.evaluateOnNewDocument(prepare);
  await page.goto(address);
  return page;
}

// Every page still open shows the same game, unchanged for a while.
async function agreed(what, before) {
  let last = '';
  return waitFor(45, `pages agreeing ${what}`, async () => {
    shown = await Promise.all(pages.filter((p) => p).map(async (p) => JSON.stringify(await view(p)) + ' ' +
      JSON.stringify(await stateOf(p)) + ' ' + await p.evaluate(() => document.visibilityState + ', the game said: ' +
        document.getElementById('said').textContent.slice(-120))));
    const states = await Promise.all(pages.filter((p) => p).map(stateOf));
    if (states.some((s) => !s) || states.some((s) => s.key !== states[0].key)) return null;
    const now = states[0].key;
    if (now === before || now !== last) {
      last = now;
      return null;
    }
    return states[0];
  }, 700);
}

async function main() {
  server = await startServer(serverScript);
  browser = await launchChromium();
  const serverOption = `serwer=127.0.0.1:${server.port}`;

  // The first player opens a table.
  const first = await openPage(`${url}?${serverOption}`);
  await first.waitForSelector('#online', { visible: true });
  await first.click('#online');
  const [opening] = await first.$$('xpath/.//button[text()="Nowy stół"]');
  await Promise.all([first.waitForNavigation(), opening.click()]);
  const { code } = await waitFor(30, 'a seat at the new table', async () => {
    const seen = await view(first);
    return seen && seen.seat === 1 && seen.code ? seen : null;
  });
  console.log(`online test: table ${code} opened`);
  pages[0] = first;
  for (const seat of [2, 3]) {
    pages[seat - 1] = await openPage(`${url}?stol=${code}&${serverOption}`);
    await waitFor(30, `seat ${seat} taken`, async () => (await view(pages[seat - 1])).seat === seat);
  }
  await first.waitForSelector('#table-start:not([disabled])');
  await first.click('#table-start');
  let state = await agreed('on the deal', '');
  console.log(`online test: dealt, seat ${state.player + 1} to move`);

  // Plays the stage: the seat to move spins, or types the next letter.
  let moves = 0, reloaded = false, hostClosed = false;
  const tried = new Set();
  while (state.stage === 1) {
    // A closed page's seat is the computer's, at the page now running the game.
    const page = pages[state.player];
    const typed = !!page && state.letter;
    let missed = false;
    if (typed && MISSES[state.player] && !tried.has(MISSES[state.player])) {
      missed = true;
      tried.add(MISSES[state.player]);
      await page.keyboard.type(MISSES[state.player]);
    } else if (typed) {
      const letter = LETTERS.find((l) => !tried.has(l)) || LETTERS[0];
      tried.add(letter);
      await page.keyboard.type(letter);
    } else if (page) {
      await page.keyboard.down('Space');
      await sleep(Math.min(300 + 150 * moves, 1200));
      await page.keyboard.up('Space');
    }
    const mover = state.player;
    const keysBefore = state.board;
    state = await agreed(`after move ${++moves}`, state.key);
    // A letter typed as the page was still busy is not taken: typed again.
    if (typed && state.board === keysBefore) tried.delete([...tried].pop());
    if (missed && state.board !== keysBefore && state.player === mover) throw new Error(`seat ${mover + 1} kept the turn after a miss`);
    console.log(`online test: move ${moves}: seat ${state.player + 1} to move, cash ${state.cash}`);
    if (moves === 2 && !reloaded) {
      reloaded = true;
      const again = pages.findIndex((p, i) => i > 0 && p);
      const seat = again + 1;
      await pages[again].reload();
      await waitFor(30, `seat ${seat} back after the reload`, async () => (await view(pages[again])).seat === seat);
      // A key pressed during the title only skips it: the page's game must
      // have said something of the table first (its live region).
      await waitFor(60, `seat ${seat}'s table shown after the reload`, () =>
        pages[again].evaluate(() => document.getElementById('said').childNodes.length > 0));
      state = await agreed('after the reload', '');
      console.log(`online test: seat ${seat} reloaded and back at its seat`);
    } else if (moves === 4 && !hostClosed) {
      hostClosed = true;
      await pages[0].close();
      pages[0] = null;
      await waitFor(30, 'a new page running the game', async () =>
        (await view(pages[1])).host || (await view(pages[2])).host);
      console.log('online test: the first page closed; another runs the game');
    }
    if (moves > 40) throw new Error('the stage did not end in 40 moves');
  }
  if (!reloaded || !hostClosed) throw new Error('the stage ended before the reload and the hand-over');
  if (!MISSES.every((letter) => tried.has(letter)))
    throw new Error('the stage ended before every seat had played');
  console.log(`online test: the stage played in ${moves} moves, every page agreeing after each`);
  if (errors.length) throw new Error('errors in the pages: ' + errors.join('; '));
}

runBounded('online test', RUN_SECONDS, main, async () => {
  if (browser) await browser.close().catch(() => {});
  stopServer(server);
}, () => shown);
