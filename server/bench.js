// The load benchmark of the online tables (bench/online runs it): tables of
// three simulated pages playing at a human pace on servers of this
// machine's loopback, one process or two sharing a redis-server. Each page
// on turn moves two to four seconds after the snapshot that gave it the
// turn; the first page runs the game and answers every move with a
// snapshot. Prints the tables held (every page still there and every move
// seen by both other pages), the time from a move's sending to its arrival
// at the other two pages (median and 99th percentile) and the servers'
// memory per table.
//
//     node bench.js [--tables 1000] [--processes 1] [--seconds 60]
//
// Its last line gives the figures beside the goals: every table held, and
// the 99th percentile at most 50 ms.
import { readFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { ColyseusSDK } from "@colyseus/sdk";
import { free_port, save_text, sleep } from "./test/pages.js";
import { run } from "./test/processes.js";

const { values } = parseArgs({
    options: {
        tables: { type: "string", default: "1000" },
        processes: { type: "string", default: "1" },
        seconds: { type: "string", default: "60" },
    },
});
const TABLES = Math.min(Number(values.tables), 5000);
const PROCESSES = Math.min(Number(values.processes), 2);
const PLAY_MS = Math.min(Number(values.seconds), 300) * 1000;
// Tables opened at once while the pages gather, and the longest gathering.
const OPENING_AT_ONCE = 16;
const OPENING_MS = 180000;
// A human's pause before a move, in milliseconds.
const PAUSE_MS = [2000, 4000];

// How long a process started may take to say it is ready: the benchmark
// runs on a machine it keeps busy.
const START_MS = 20000;

const MAIN = fileURLToPath(new URL("main.js", import.meta.url));
let scratch = null;

process.on("exit", () => {
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(1));

async function start_servers() {
    const ports = [];
    for (let i = 0; i < PROCESSES; ++i) ports.push(await free_port());
    const common = ["--joins-per-minute", String(100 * TABLES)];
    if (PROCESSES > 1) {
        scratch = mkdtempSync(join(tmpdir(), "obrotnik-bench-"));
        const redis_port = await free_port();
        await run("redis-server", ["--bind", "127.0.0.1", "--port", String(redis_port), "--save", "",
            "--appendonly", "no", "--dir", scratch], /Ready to accept connections/, START_MS);
        common.push("--redis", `redis://127.0.0.1:${redis_port}`);
    }
    const servers = [];
    for (const port of ports) {
        const args = [MAIN, "--port", String(port), ...common];
        if (PROCESSES > 1) args.push("--public", `127.0.0.1:${port}`);
        servers.push(await run("node", args, /listening/, START_MS));
    }
    return { servers, sdks: ports.map((port) => new ColyseusSDK(`ws://127.0.0.1:${port}`)) };
}

// The processor time the process has used, in seconds.
function processor_s(child) {
    const stat = readFileSync(`/proc/${child.pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100;  // utime, stime in ticks of 1/100 s
}

function resident_mb(child) {
    const status = readFileSync(`/proc/${child.pid}/status`, "utf8");
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]) / 1024;
}

const latencies = [];
let playing = false;

// One table: its three pages, the game's turn and the moves in flight.
class SimulatedTable {
    constructor() {
        this.rooms = [];
        this.turn = 1;
        this.next_id = [0, 0, 0, 0];
        this.sent = new Map();  // move id per seat -> [time sent, pages still to see it]
        this.moves_sent = 0;
        this.moves_seen = 0;
        this.faults = 0;
        this.timer = null;
    }

    async open(sdks, index) {
        const first = sdks[index % sdks.length], other = sdks[(index + 1) % sdks.length];
        this.add(await first.create("stol"), 1);
        const code = this.rooms[1].roomId;
        this.add(await other.joinById(code), 2);
        this.add(await other.joinById(code), 3);
    }

    add(room, seat) {
        room.reconnection.enabled = false;
        this.rooms[seat] = room;
        room.onMessage("move", (move) => this.seen(seat, move));
        room.onMessage("snapshot", (snapshot) => {
            if (snapshot.turn === seat) this.dealt(seat);
        });
        room.onMessage("host", () => this.deal(0));
        room.onMessage("refused", () => ++this.faults);
        room.onLeave(() => {
            if (playing) ++this.faults;
        });
        for (const type of ["welcome", "table", "duplicate"]) room.onMessage(type, () => {});
    }

    // The host's game: a snapshot after every move, the turn passing on.
    deal(applied) {
        this.rooms[1].send("snapshot", { applied, turn: this.turn, over: false, state: save_text(this.turn) });
        if (this.turn === 1) this.dealt(1);
    }

    // The seat on turn moves after a human's pause, counted from the moment
    // its page learns of its turn.
    dealt(seat) {
        if (seat !== this.turn || this.timer || !playing) return;
        const pause = PAUSE_MS[0] + Math.random() * (PAUSE_MS[1] - PAUSE_MS[0]);
        this.timer = setTimeout(() => this.move(), pause);
    }

    move() {
        this.timer = null;
        if (!playing) return;
        const seat = this.turn, id = ++this.next_id[seat];
        this.sent.set(`${seat}:${id}`, [performance.now(), 2]);
        ++this.moves_sent;
        this.rooms[seat].send("move", { seat, id, kind: "spin", charge: 500 });
    }

    seen(seat, move) {
        if (seat === 1) {
            this.turn = move.seat % 3 + 1;
            this.deal(move.seq);
        }
        if (seat === move.seat) return;
        const key = `${move.seat}:${move.id}`, entry = this.sent.get(key);
        if (!entry) return;
        latencies.push(performance.now() - entry[0]);
        ++this.moves_seen;
        if (--entry[1] === 0) this.sent.delete(key);
    }

    held() {
        return this.faults === 0 && this.moves_seen === 2 * this.moves_sent &&
            this.rooms.slice(1).every((room) => room.connection.isOpen);
    }
}

async function open_tables(sdks) {
    const tables = [];
    const deadline = Date.now() + OPENING_MS;
    let next = 0, failed = 0;
    const opener = async () => {
        while (next < TABLES && Date.now() < deadline) {
            const table = new SimulatedTable();
            try {
                await table.open(sdks, next++);
                tables.push(table);
            } catch (error) {
                if (failed++ === 0) console.error(`bench: a table failed to open: ${error.message}`);
            }
        }
    };
    await Promise.all(Array.from({ length: OPENING_AT_ONCE }, opener));
    return { tables, failed };
}

const percentile = (sorted, p) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;

const { servers, sdks } = await start_servers();
await sleep(500);
const idle_mb = servers.reduce((sum, child) => sum + resident_mb(child), 0);
const opening_began = Date.now();
const { tables, failed } = await open_tables(sdks);
const opening_s = (Date.now() - opening_began) / 1000;
playing = true;
const processor_before = servers.map(processor_s);
const pages_before = process.cpuUsage();
for (const table of tables) table.rooms[1].send("start");
await sleep(PLAY_MS);
playing = false;
const processor_used = servers.map((child, i) => processor_s(child) - processor_before[i]);
const pages_usage = process.cpuUsage(pages_before);
const pages_s = (pages_usage.user + pages_usage.system) / 1e6;
for (const table of tables) clearTimeout(table.timer);
await sleep(1000);  // the moves in flight arrive
const busy_mb = servers.reduce((sum, child) => sum + resident_mb(child), 0);
for (const table of tables) {
    // A move sent in the last second may still be on its way: not a fault.
    for (const [, [sent_at, missing]] of table.sent)
        if (performance.now() - sent_at < 1500) table.moves_seen += missing;
}
const held = tables.filter((table) => table.held()).length;
const moves = tables.reduce((sum, table) => sum + table.moves_sent, 0);
latencies.sort((a, b) => a - b);
const result = {
    processes: PROCESSES,
    tables_asked: TABLES,
    tables_opened: tables.length,
    tables_failed_to_open: failed,
    opening_s: Number(opening_s.toFixed(1)),
    tables_held: held,
    moves,
    latency_p50_ms: Number(percentile(latencies, 0.5).toFixed(1)),
    latency_p99_ms: Number(percentile(latencies, 0.99).toFixed(1)),
    latency_p90_ms: Number(percentile(latencies, 0.9).toFixed(1)),
    memory_per_table_kb: Number(((busy_mb - idle_mb) * 1024 / Math.max(1, tables.length)).toFixed(1)),
    servers_resident_mb: Number(busy_mb.toFixed(0)),
    // Each server's share of one core while the tables played: what the
    // tables cost whatever else the machine was doing.
    servers_core_percent: processor_used.map((s) => Number((100 * s * 1000 / PLAY_MS).toFixed(1))),
    pages_core_percent: Number((100 * pages_s * 1000 / PLAY_MS).toFixed(1)),
};
const met = held >= TABLES && result.latency_p99_ms <= 50 ? "met" : "NOT met";
console.log(JSON.stringify(result));
console.log(`${PROCESSES === 1 ? "one process" : "two processes with Redis"}: ${held} of ` +
    `${TABLES} tables held (${tables.length} opened in ${result.opening_s} s), ${moves} moves, ` +
    `latency p50 ${result.latency_p50_ms} ms, p99 ${result.latency_p99_ms} ms (goal <= 50 ms), ` +
    `memory ${result.memory_per_table_kb} KB a table (${result.servers_resident_mb} MB in all), ` +
    `server processor ${result.servers_core_percent.join(" + ")} % of a core ` +
    `(the simulated pages ${result.pages_core_percent} %): ` +
    `goal ${met}`);
await Promise.race([Promise.all(tables.flatMap((t) => t.rooms.slice(1).map((r) => r.leave(true).catch(() => {})))), sleep(5000)]);
process.exit(0);
