// Two server processes sharing rooms and matchmaking through a redis-server,
// all three on 127.0.0.1: a table opened through one is joined through the
// other, and its messages pass between the two. Skipped where redis-server
// is not installed (scripts/setup --server installs it).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { ColyseusSDK } from "@colyseus/sdk";
import { free_port, Page, sleep, snapshot } from "./pages.js";
import { run, stop_all } from "./processes.js";

const MAIN = fileURLToPath(new URL("../main.js", import.meta.url));
const has_redis = spawnSync("redis-server", ["--version"]).status === 0;
let scratch;

const ports = {};
before(async () => {
    if (!has_redis) return;
    scratch = mkdtempSync(join(tmpdir(), "obrotnik-redis-"));
    for (const name of ["redis", "first", "second"]) ports[name] = await free_port();
    await run("redis-server", ["--bind", "127.0.0.1", "--port", String(ports.redis), "--save", "",
        "--appendonly", "no", "--dir", scratch], /Ready to accept connections/);
    const redis = `redis://127.0.0.1:${ports.redis}`;
    await Promise.all(["first", "second"].map((name) => {
        const address = `127.0.0.1:${ports[name]}`;
        return run("node", [MAIN, "--port", String(ports[name]), "--redis", redis, "--public", address],
            /listening/);
    }));
});

after(() => {
    stop_all();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

test("a table opened through one process is joined through the other", { skip: !has_redis && "redis-server is not installed", timeout: 20000 }, async () => {
    const first = new ColyseusSDK(`ws://127.0.0.1:${ports.first}`);
    const second = new ColyseusSDK(`ws://127.0.0.1:${ports.second}`);
    const opener = new Page(await first.create("stol"));
    await opener.next("welcome");
    const code = opener.room.roomId;
    const pages = [opener];
    for (let seat = 2; seat <= 3; ++seat) {
        const page = new Page(await second.joinById(code));
        assert.equal((await page.next("welcome")).seat, seat);
        pages.push(page);
    }
    await sleep(100);
    assert.deepEqual(opener.all("table").at(-1).seats.map((s) => s.present), [true, true, true]);
    opener.send("start");
    await opener.next("host");
    opener.send("snapshot", snapshot(0, 2));
    await pages[1].next("snapshot");
    pages[1].send("move", { seat: 2, id: 1, kind: "spin", charge: 900 });
    assert.equal((await opener.next("move")).seq, 1);
    await Promise.all(pages.map((page) => page.room.leave(true)));
});
