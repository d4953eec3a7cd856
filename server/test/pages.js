// What the tests of the server share: a server on a free port of
// 127.0.0.1, and pages that keep every message the table sends them and
// wait for the next of a type, never longer than a few seconds.
import { createServer } from "node:net";
import { ColyseusTestServer } from "@colyseus/testing";
import { ColyseusSDK } from "@colyseus/sdk";
import { start_server } from "../server.js";
import { set_log } from "../table.js";

// The longest wait for a message that should come.
export const WAIT_MS = 3000;
// How long to listen for a message that should not come.
export const QUIET_MS = 150;

// A port of 127.0.0.1 that no one listens on now.
export function free_port() {
    return new Promise((resolve, reject) => {
        const probe = createServer();
        probe.once("error", reject);
        probe.listen(0, "127.0.0.1", () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// The server of one test file, its log lines kept in `lines`.
export async function boot() {
    const lines = [];
    set_log((line) => lines.push(line));
    const server = await start_server({ port: await free_port(), host: "127.0.0.1" });
    const colyseus = new ColyseusTestServer(server);
    colyseus.lines = lines;
    return colyseus;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One player's page: its room of the client library and every message it
// received, by type, in order.
export class Page {
    constructor(room) {
        this.room = room;
        this.inbox = [];
        this.waiting = [];
        this.left = null;  // the close code once the server closed it
        room.reconnection.enabled = false;  // the tests come back by hand
        room.onMessage("*", (type, message) => this.receive(type, message));
        room.onLeave((code) => {
            this.left = code;
        });
    }

    receive(type, message) {
        this.inbox.push({ type, message });
        for (const waiter of this.waiting.filter((w) => w.type === type)) waiter.check();
    }

    // The messages of the type received so far.
    all(type) {
        return this.inbox.filter((m) => m.type === type).map((m) => m.message);
    }

    // The first message of the type not yet taken by next(); waits for it.
    next(type, ms = WAIT_MS) {
        this.taken ??= {};
        const index = this.taken[type] ?? 0;
        return new Promise((resolve, reject) => {
            const waiter = {
                type,
                check: () => {
                    const found = this.all(type);
                    if (found.length <= index) return;
                    this.taken[type] = index + 1;
                    clearTimeout(timer);
                    this.waiting.splice(this.waiting.indexOf(waiter), 1);
                    resolve(found[index]);
                },
            };
            const timer = setTimeout(() => {
                this.waiting.splice(this.waiting.indexOf(waiter), 1);
                reject(new Error(`no "${type}" message within ${ms} ms`));
            }, ms);
            this.waiting.push(waiter);
            waiter.check();
        });
    }

    // Skips every message of the type received so far.
    skip(type) {
        this.taken ??= {};
        this.taken[type] = this.all(type).length;
    }

    send(type, message) {
        this.room.send(type, message);
    }

    get seat() {
        return this.all("welcome")[0].seat;
    }
}

// Opens a table and seats `players` pages at it (the first opens it).
export async function open_table(colyseus, players = 3, options = {}) {
    const first = new Page(await colyseus.sdk.create("stol", options));
    const pages = [first];
    await first.next("welcome");
    for (let i = 1; i < players; ++i) {
        const page = new Page(await colyseus.sdk.joinById(first.room.roomId));
        await page.next("welcome");
        pages.push(page);
    }
    await sleep(50);  // every page's table message of the last join
    return pages;
}

// A saved-game text whose turn line gives the seat (1..3) to move.
export function save_text(seat) {
    return `obrotnik save 2\nstage 1\nturn ${seat - 1} 0 0 0 0 0 0\nchecksum 0000000000000000\n`;
}

// The host's snapshot after the move `applied`, with `seat` to move.
export function snapshot(applied, seat, over = false) {
    return { applied, turn: seat, over, state: save_text(seat) };
}

// Starts a full table's game: the first page runs it and deals with seat
// `turn` to move. Every page has seen the start and the deal.
export async function start_game(pages, turn = 1) {
    const [host] = pages;
    host.send("start");
    await host.next("host");
    host.send("snapshot", snapshot(0, turn));
    for (const page of pages.slice(1)) await page.next("snapshot");
}

// A fresh client library, as a reloaded page has, for the same server.
export function fresh_sdk(colyseus) {
    return new ColyseusSDK(`ws://127.0.0.1:${colyseus.server["port"]}`);
}
