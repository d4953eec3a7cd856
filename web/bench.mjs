// Measures the web build in headless Chromium, as a player meets it, and
// prints one line a figure for scripts/bench: the first picture after the
// page began to load, the longest task of the page's main thread after it,
// the title's and the strongest spin's lengths over their designed rests,
// and the processor that all of Chromium's processes take while the table
// waits for a player, then while the page's tab is hidden, and with the
// page closed, an empty tab shown.
//
// Usage: node web/bench.mjs URL
//   URL  where dist/web is served (scripts/web --serve)
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import {
  STRONGEST_SPIN_SECONDS, TITLE_SECONDS, holdSpace, launchChromium, moments, scratch, spin,
  usePage, waitUntil,
} from './test.mjs';

const [url] = process.argv.slice(2);
const CLOCK_TICKS = 100;  // the kernel's clock ticks a second (USER_HZ)
const QUIET_SECONDS = 10;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Before the page's own script: every paint and every task of the main
// thread over 50 ms, by their times since the page began to load.
function watchPaintsAndTasks() {
  window.obrotnikSeen = { paints: {}, tasks: [] };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.obrotnikSeen.paints[entry.name] = entry.startTime;
  }).observe({ type: 'paint', buffered: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.obrotnikSeen.tasks.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  window.obrotnikPrepare = () => { ENV.OBROTNIK_TIMING = '/timing.txt'; };
}

// Every process of the browser: the one launched and all under it.
function browserProcesses(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* ended meanwhile */ }
  }
  const found = [root];
  for (let i = 0; i < found.length; ++i)
    for (const [pid, parent] of parents)
      if (parent === found[i]) found.push(pid);
  return found;
}

// The processor time (clock ticks) each process of the browser has taken
// so far, by its id.
function processorTicks(root) {
  const ticks = new Map();
  for (const pid of browserProcesses(root)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));  // utime, stime
    } catch { /* ended meanwhile */ }
  }
  return ticks;
}

// The share of one core the browser takes over QUIET_SECONDS, in %: what
// the processes alive all along took meanwhile.
async function processorShare(root) {
  const before = processorTicks(root);
  await sleep(QUIET_SECONDS * 1000);
  let taken = 0;
  for (const [pid, ticks] of processorTicks(root))
    if (before.has(pid)) taken += ticks - before.get(pid);
  return taken / CLOCK_TICKS / QUIET_SECONDS * 100;
}

async function main() {
  const browser = await launchChromium();
  try {
    const page = await browser.newPage();
    usePage(page);
    await page.setViewport({ width: 800, height: 636 });
    await page.evaluateOnNewDocument(watchPaintsAndTasks);
    await page.goto(url);
    await waitUntil(120, 'table', async () => (await moments()).table !== undefined);
    const noted = await moments();
    const seen = await page.evaluate(() => window.obrotnikSeen);
    const first = seen.paints['first-contentful-paint'] / 1000;
    const longest = Math.max(0, ...seen.tasks.filter(([start, length]) => start + length > first * 1000)
      .map(([, length]) => length));
    console.log(`first picture: ${first.toFixed(2)} s`);
    console.log(`game's first frame: ${noted.title.toFixed(2)} s`);
    console.log(`longest task after the first picture: ${longest.toFixed(0)} ms`);
    console.log(`title: ${((noted['title-end'] - noted.title) / TITLE_SECONDS).toFixed(3)}`);
    await sleep(2000);  // the board dealt and settled
    await page.mouse.move(400, 100);
    const root = browser.process().pid;
    console.log(`table waiting: ${(await processorShare(root)).toFixed(2)} % of one core`);
    const spun = await spin(holdSpace);
    console.log(`strongest spin: ${(spun.seconds / STRONGEST_SPIN_SECONDS).toFixed(3)}`);
    await sleep(2000);
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    console.log(`tab ${hidden}: ${(await processorShare(root)).toFixed(2)} % of one core`);
    // The yardstick: the browser with the game's page closed, an empty tab
    // shown.
    await page.close();
    await sleep(2000);
    console.log(`empty tab: ${(await processorShare(root)).toFixed(2)} % of one core`);
  } finally {
    await browser.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web bench: ' + e.message);
  process.exit(1);
});
