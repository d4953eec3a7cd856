// The table's rules, through the engine's own test server and real
// connections on 127.0.0.1: seats, the start, moves to the host and its
// snapshots to all, sequence numbers, the host's hand-over, a page's
// return, and every kind of bad message.
import { after, afterEach, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { matchMaker } from "@colyseus/core";
import {
    boot, fresh_sdk, open_table, Page, QUIET_MS, sleep, snapshot, start_game,
} from "./pages.js";
import {
    CLOSE_GARBAGE, CODE_ALPHABET, CODE_LENGTH, forget_joins, JOINS_PER_MINUTE,
    set_reconnect_seconds,
} from "../table.js";

// Every test ends within this, passed or not.
const BOUND = { timeout: 10000 };

let colyseus;
// Seats wait 3 s here, not two minutes: long enough to come back in, short
// enough that no wait outlives the file.
const WAIT_SECONDS = 3;
before(async () => {
    colyseus = await boot();
    set_reconnect_seconds(WAIT_SECONDS);
});
afterEach(async () => {
    await colyseus.cleanup();
    forget_joins();
    set_reconnect_seconds(WAIT_SECONDS);
});
after(async () => {
    await colyseus.shutdown();
});

const table_of = (page) => colyseus.getRoomById(page.room.roomId);
const last_table = (page) => page.all("table").at(-1);

describe("seats", () => {
    test("players take the free seats in turn; a fourth finds the table full", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        assert.deepEqual(pages.map((page) => page.seat), [1, 2, 3]);
        const view = last_table(pages[0]);
        assert.equal(view.owner, 1);
        assert.deepEqual(view.seats.map((s) => s.kind), ["player", "player", "player"]);
        await assert.rejects(colyseus.sdk.joinById(pages[0].room.roomId));
    });

    test("a code is five letters of the alphabet without look-alikes", BOUND, async () => {
        const [page] = await open_table(colyseus, 1);
        assert.match(page.room.roomId, new RegExp(`^[${CODE_ALPHABET}]{${CODE_LENGTH}}$`));
        assert.doesNotMatch(CODE_ALPHABET, /[0O1IL]/);
    });

    test("a page asks for a seat by number, and a taken one is refused", BOUND, async () => {
        const [first] = await open_table(colyseus, 1);
        const third = new Page(await colyseus.sdk.joinById(first.room.roomId, { seat: 3, name: "Ala" }));
        assert.equal((await third.next("welcome")).seat, 3);
        await assert.rejects(colyseus.sdk.joinById(first.room.roomId, { seat: 3 }), /pełny/);
        await assert.rejects(colyseus.sdk.joinById(first.room.roomId, { seat: 4 }), /miejsca/);
        await sleep(QUIET_MS);
        assert.equal(last_table(first).seats[2].name, "Ala");
    });

    test("the first player gives a free seat to the computer; no one else may", BOUND, async () => {
        const [first, second] = await open_table(colyseus, 2);
        second.send("computer", { seat: 3, on: true });
        assert.match((await second.next("refused")).reason, /pierwszy gracz/);
        first.send("computer", { seat: 2, on: true });
        assert.match((await first.next("refused")).reason, /zajął gracz/);
        first.send("computer", { seat: 3, on: true });
        await sleep(QUIET_MS);
        assert.equal(last_table(second).seats[2].kind, "computer");
        assert.equal(last_table(second).seats[2].computer_plays, true);
        await assert.rejects(colyseus.sdk.joinById(first.room.roomId));  // no seat left
    });

    test("a table closes when its last page leaves, its code with it", BOUND, async () => {
        const [first] = await open_table(colyseus, 1);
        const code = first.room.roomId;
        assert.equal(await matchMaker.presence.hget("obrotnik:codes", code), "1");
        await first.room.leave(true);
        await sleep(QUIET_MS);
        assert.equal(colyseus.getRoomById(code), undefined);
        assert.equal(await matchMaker.presence.hget("obrotnik:codes", code), null);
        await assert.rejects(colyseus.sdk.joinById(code), /not found/);
    });

    test("a seat left before the start is free again, and the next player leads", BOUND, async () => {
        const [first, second] = await open_table(colyseus, 2);
        await first.room.leave(true);
        await sleep(QUIET_MS);
        const view = last_table(second);
        assert.equal(view.seats[0].kind, "free");
        assert.equal(view.owner, 2);
    });
});

describe("the game", () => {
    test("only the first player starts, and only with every seat taken", BOUND, async () => {
        const pages = await open_table(colyseus, 2);
        pages[0].send("start");
        assert.match((await pages[0].next("refused")).reason, /nie wszystkie/);
        pages[0].send("computer", { seat: 3, on: true });
        pages[1].send("start");
        assert.match((await pages[1].next("refused")).reason, /pierwszy gracz/);
        pages[0].send("start");
        const host = await pages[0].next("host");
        assert.deepEqual(host, { snapshot: null, moves: [] });
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[1]).phase, "playing");
        assert.equal(last_table(pages[1]).host, 1);
        assert.equal(pages[1].all("host").length, 0);
    });

    test("a move goes to every page numbered, and the host's snapshot to the others", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        await start_game(pages, 2);
        pages[1].send("move", { seat: 2, id: 1, kind: "spin", charge: 640 });
        const moves = await Promise.all(pages.map((page) => page.next("move")));
        for (const move of moves)
            assert.deepEqual(move, { seat: 2, id: 1, kind: "spin", charge: 640, seq: 1 });
        pages[0].send("snapshot", snapshot(1, 2));
        for (const page of pages.slice(1)) assert.equal((await page.next("snapshot")).applied, 1);
        await sleep(QUIET_MS);
        assert.equal(pages[0].all("snapshot").length, 0, "the host is not sent its own snapshot");
        assert.deepEqual(table_of(pages[0]).moves, []);
    });

    test("a resent move is dropped once taken, and no move is lost or taken twice", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        await start_game(pages, 2);
        const spin = { seat: 2, id: 1, kind: "spin", charge: 300 };
        const key = { seat: 2, id: 2, kind: "key", key: 7 };
        for (const move of [spin, spin, key, spin, key]) pages[1].send("move", move);
        await sleep(QUIET_MS);
        for (const page of pages)
            assert.deepEqual(page.all("move").map((m) => [m.id, m.seq]), [[1, 1], [2, 2]]);
        assert.deepEqual(pages[1].all("duplicate").map((d) => d.id), [1, 1, 2]);
        assert.equal(pages[1].all("refused").length, 0);
        pages[0].send("snapshot", snapshot(1, 2));
        await pages[1].next("snapshot");
        assert.deepEqual(table_of(pages[0]).moves.map((m) => m.seq), [2]);
    });

    test("the host's page leaving hands the game to another with the moves not yet applied", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        await start_game(pages, 2);
        pages[1].send("move", { seat: 2, id: 1, kind: "spin", charge: 500 });
        await pages[2].next("move");
        pages[0].room.connection.close();  // the host's tab closes
        const host = await pages[1].next("host");
        assert.equal(host.snapshot.applied, 0);
        assert.deepEqual(host.moves.map((m) => m.seq), [1]);
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[2]).host, 2);
        assert.equal(last_table(pages[2]).seats[0].present, false);
        pages[1].send("snapshot", snapshot(1, 3));
        assert.equal((await pages[2].next("snapshot")).applied, 1);
        pages[1].skip("move");
        pages[2].send("move", { seat: 3, id: 1, kind: "solve" });
        assert.equal((await pages[1].next("move")).seq, 2);
    });

    test("a page that comes back within the wait gets its seat, the game and its last move id", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        await start_game(pages, 2);
        pages[1].send("move", { seat: 2, id: 5, kind: "spin", charge: 100 });
        await pages[0].next("move");
        const token = pages[1].room.reconnectionToken;
        pages[1].room.connection.close();  // the tab reloads
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[0]).seats[1].present, false);
        const back = new Page(await fresh_sdk(colyseus).reconnect(token));
        const welcome = await back.next("welcome");
        assert.equal(welcome.seat, 2);
        assert.equal(welcome.last_move_id, 5);
        assert.equal(welcome.snapshot.turn, 2);
        assert.deepEqual(welcome.moves.map((m) => m.id), [5]);
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[0]).seats[1].present, true);
        back.send("move", { seat: 2, id: 5, kind: "spin", charge: 100 });  // resent after the reload
        assert.equal((await back.next("duplicate")).id, 5);
        pages[2].skip("move");
        back.send("move", { seat: 2, id: 6, kind: "key", key: 3 });
        assert.equal((await pages[2].next("move")).seq, 2);
    });

    test("while a seat waits the host's computer may play it; when the wait runs out it keeps it", BOUND, async () => {
        set_reconnect_seconds(0.5);
        const pages = await open_table(colyseus, 3, { cover: true });
        await start_game(pages, 3);
        pages[2].room.connection.close();
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[0]).seats[2].computer_plays, true);
        pages[1].send("move", { seat: 3, id: 1, kind: "solve" });  // not the host
        assert.match((await pages[1].next("refused")).reason, /nie twoje/);
        pages[0].send("move", { seat: 3, id: 1, kind: "solve" });
        assert.equal((await pages[1].next("move")).seat, 3);
        await sleep(800);
        assert.equal(last_table(pages[0]).seats[2].kind, "computer");
        assert.equal(table_of(pages[0]).clients.length, 2);
    });

    test("the end of the game refuses moves, and the first player deals again at the same table", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        await start_game(pages, 1);
        pages[0].send("snapshot", snapshot(0, 1, true));
        await pages[1].next("snapshot");
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[1]).phase, "over");
        pages[0].send("move", { seat: 1, id: 1, kind: "spin", charge: 10 });
        assert.match((await pages[0].next("refused")).reason, /skończyła/);
        pages[0].send("start");
        assert.equal((await pages[0].next("host")).snapshot, null);
        await sleep(QUIET_MS);
        assert.equal(last_table(pages[2]).phase, "playing");
    });
});

// Each kind of bad message, sent by one page of a game where seat 1 runs
// the game and seat 2 is to move: refused with a reason to the sender, one
// line in the log, and nothing changed for the table or the other pages.
const BAD_MESSAGES = [
    { name: "an unknown type", seat: 2, type: "cheat", message: { cash: 1e6 }, reason: /nieznany rodzaj/ },
    { name: "a type named as an object's own member", seat: 2, type: "constructor", message: {}, reason: /nieznany rodzaj/ },
    { name: "a type given as a number", seat: 2, type: 7, message: {}, reason: /nieznany rodzaj/ },
    { name: "a move too long", seat: 2, type: "move", message: { seat: 2, id: 1, kind: "solve", pad: "x".repeat(300) }, reason: /dłuższa/ },
    { name: "a snapshot too long", seat: 1, type: "snapshot", message: { ...snapshot(0, 2), state: `obrotnik save 2\nturn 1 0\n${"x".repeat(70000)}` }, reason: /dłuższa/ },
    { name: "a move not an object", seat: 2, type: "move", message: [2, 1, "solve"], reason: /obiektem/ },
    { name: "a move without its id", seat: 2, type: "move", message: { seat: 2, kind: "solve" }, reason: /złe pole id/ },
    { name: "a move id not a number", seat: 2, type: "move", message: { seat: 2, id: "1", kind: "solve" }, reason: /złe pole id/ },
    { name: "an unknown move", seat: 2, type: "move", message: { seat: 2, id: 1, kind: "win" }, reason: /złe pole kind/ },
    { name: "a key past the keyboard", seat: 2, type: "move", message: { seat: 2, id: 1, kind: "key", key: 33 }, reason: /złe pole key/ },
    { name: "a spin with a field of another move", seat: 2, type: "move", message: { seat: 2, id: 1, kind: "spin", charge: 5, key: 3 }, reason: /nieznane pole/ },
    { name: "a move out of turn", seat: 3, type: "move", message: { seat: 3, id: 1, kind: "solve" }, reason: /nie twoja kolej/ },
    { name: "another seat's move", seat: 3, type: "move", message: { seat: 2, id: 1, kind: "solve" }, reason: /nie twoje miejsce/ },
    { name: "a snapshot from a page not running the game", seat: 2, type: "snapshot", message: snapshot(0, 3), reason: /prowadząca/ },
    { name: "a snapshot after a move not sent", seat: 1, type: "snapshot", message: snapshot(9, 3), reason: /nie było/ },
    { name: "a snapshot whose turn the save denies", seat: 1, type: "snapshot", message: { ...snapshot(0, 2), state: "obrotnik save 2\nturn 2 0 0 0 0 0 0\n" }, reason: /kolejka/ },
    { name: "a snapshot not a save", seat: 1, type: "snapshot", message: { ...snapshot(0, 2), state: "rm -rf /" }, reason: /złe pole state/ },
    { name: "an event from a page not running the game", seat: 3, type: "event", message: { kind: "cash", data: 1 }, reason: /prowadząca/ },
    { name: "a start during the game", seat: 1, type: "start", message: {}, reason: /już trwa/ },
];

describe("bad messages", () => {
    for (const bad of BAD_MESSAGES) {
        test(`${bad.name} is refused and changes nothing`, BOUND, async () => {
            const pages = await open_table(colyseus, 3);
            await start_game(pages, 2);
            const table = table_of(pages[0]);
            const before_table = JSON.stringify([table.snapshot, table.moves, table.sequence, table.table_view()]);
            const others = pages.filter((page) => page.seat !== bad.seat);
            const heard = others.map((page) => page.inbox.length);
            colyseus.lines.length = 0;
            pages[bad.seat - 1].send(bad.type, bad.message);
            const refused = await pages[bad.seat - 1].next("refused");
            assert.match(refused.reason, bad.reason);
            assert.equal(colyseus.lines.length, 1);
            assert.match(colyseus.lines[0], new RegExp(`seat ${bad.seat}: refused`));
            await sleep(QUIET_MS);
            assert.deepEqual(others.map((page) => page.inbox.length), heard, "the others heard nothing");
            assert.equal(JSON.stringify([table.snapshot, table.moves, table.sequence, table.table_view()]), before_table);
            assert.equal(table.clients.length, 3);
            // The game goes on: the seat to move still moves.
            pages[1].send("move", { seat: 2, id: 1, kind: "solve" });
            for (const page of pages) assert.equal((await page.next("move")).seq, 1);
        });
    }

    test("a flood is refused past the rate, and its sender disconnected; the game goes on", BOUND, async () => {
        const pages = await open_table(colyseus, 3);
        await start_game(pages, 2);
        for (let i = 0; i < 60; ++i) pages[2].send("event", { kind: "spam", data: i });
        await sleep(2 * QUIET_MS);
        assert.equal(pages[2].left, CLOSE_GARBAGE);
        assert.ok(pages[2].all("refused").length >= 9);
        assert.ok(colyseus.lines.some((line) => /disconnected/.test(line)));
        assert.equal(pages[0].all("event").length + pages[1].all("event").length, 0);
        pages[1].send("move", { seat: 2, id: 1, kind: "solve" });
        for (const page of pages.slice(0, 2)) assert.equal((await page.next("move")).seq, 1);
    });

    test("joins from one address are limited in a minute", BOUND, async () => {
        const [first] = await open_table(colyseus, 1);
        let refused = null;
        for (let i = 1; i <= JOINS_PER_MINUTE && !refused; ++i) {
            const room = await colyseus.sdk.joinById(first.room.roomId).catch((error) => error);
            if (room instanceof Error) refused = room;
            else await new Page(room).room.leave(true);
        }
        assert.match(String(refused?.message), /za dużo wejść/);
    });
});

// A table of one big screen that runs the game and holds no seat, and
// phones that sit at its seats.
async function open_screen_table(phones = 3) {
    const screen = new Page(await colyseus.sdk.create("stol", { screen: true, cover: true }));
    await screen.next("welcome");
    const pages = [];
    for (let i = 0; i < phones; ++i) {
        const phone = new Page(await colyseus.sdk.joinById(screen.room.roomId, { pilot: true }));
        await phone.next("welcome");
        pages.push(phone);
    }
    await sleep(50);
    return [screen, ...pages];
}

describe("a big screen and phones", () => {
    test("the screen holds no seat, leads the table, and gives a seat to itself", BOUND, async () => {
        const [screen, one, two] = await open_screen_table(2);
        assert.equal(screen.seat, 0);
        assert.deepEqual([one.seat, two.seat], [1, 2]);
        await assert.rejects(colyseus.sdk.joinById(screen.room.roomId, { screen: true }), /ekran/);
        await assert.rejects(colyseus.sdk.create("stol", { screen: "yes" }), /screen/);
        one.send("screen", { seat: 3, on: true });
        assert.match((await one.next("refused")).reason, /pierwszy gracz/);
        one.send("start");
        assert.match((await one.next("refused")).reason, /pierwszy gracz/);
        screen.send("screen", { seat: 2, on: true });
        assert.match((await screen.next("refused")).reason, /zajął gracz/);
        screen.send("screen", { seat: 3, on: true });
        await sleep(QUIET_MS);
        const view = last_table(one);
        assert.equal(view.screen, "present");
        assert.equal(view.owner, 0);
        assert.deepEqual(view.seats.map((s) => [s.kind, s.pilot]), [["player", true], ["player", true], ["screen", false]]);
        screen.send("start");
        assert.deepEqual(await screen.next("host"), { snapshot: null, moves: [] });
        const [plain] = await open_table(colyseus, 1);
        plain.send("screen", { seat: 2, on: true });
        assert.match((await plain.next("refused")).reason, /nie ma ekranu/);
    });

    test("a phone moves only for its seat on its turn; the screen only for its own and the computer's", BOUND, async () => {
        const [screen, one, two] = await open_screen_table(2);
        screen.send("computer", { seat: 3, on: true });
        await sleep(QUIET_MS);
        await start_game([screen, one, two], 1);
        const cases = [
            [two, { seat: 2, id: 1, kind: "solve" }, /nie twoja kolej/],
            [two, { seat: 1, id: 1, kind: "solve" }, /nie twoje/],
            [screen, { seat: 1, id: 1, kind: "spin", charge: 10 }, /nie twoje/],
        ];
        for (const [page, move, reason] of cases) {
            page.send("move", move);
            assert.match((await page.next("refused")).reason, reason);
        }
        one.send("snapshot", snapshot(0, 2));
        assert.match((await one.next("refused")).reason, /tylko strona prowadząca/);
        one.send("move", { seat: 1, id: 1, kind: "spin", charge: 1000 });
        assert.equal((await screen.next("move")).seat, 1);
        screen.send("snapshot", snapshot(1, 3));
        await one.next("snapshot");
        two.skip("move");
        screen.send("move", { seat: 3, id: 1, kind: "key", key: 4 });
        assert.equal((await two.next("move")).seat, 3);
    });

    test("a phone's growing charge reaches the screen alone, on its turn", BOUND, async () => {
        const [screen, one, two, three] = await open_screen_table(3);
        await start_game([screen, one, two, three], 2);
        two.send("event", { kind: "charge", data: 400 });
        assert.deepEqual((await screen.next("event")).data, { seat: 2, charge: 400 });
        for (const [page, data, reason] of [[one, 400, /nie twoja kolej/], [two, 1001, /złe pole/]]) {
            page.send("event", { kind: "charge", data });
            assert.match((await page.next("refused")).reason, reason);
        }
        two.send("event", { kind: "message", data: "x" });
        assert.match((await two.next("refused")).reason, /tylko strona prowadząca/);
        await sleep(QUIET_MS);
        assert.equal(one.all("event").length + three.all("event").length, 0);
    });

    test("the screen comes back to run the game; a phone never runs it", BOUND, async () => {
        const [screen, one, two, three] = await open_screen_table(3);
        await start_game([screen, one, two, three], 1);
        one.send("move", { seat: 1, id: 1, kind: "spin", charge: 500 });
        await two.next("move");
        const token = screen.room.reconnectionToken;
        screen.room.connection.close();
        await sleep(QUIET_MS);
        assert.equal(last_table(one).screen, "away");
        assert.equal(last_table(one).host, 0);
        assert.equal(one.all("host").length + two.all("host").length + three.all("host").length, 0);
        const phone_token = one.room.reconnectionToken;
        one.room.connection.close();
        await sleep(QUIET_MS);
        const phone = new Page(await fresh_sdk(colyseus).reconnect(phone_token));
        assert.equal((await phone.next("welcome")).seat, 1);
        const back = new Page(await fresh_sdk(colyseus).reconnect(token));
        assert.equal((await back.next("welcome")).seat, 0);
        assert.deepEqual((await back.next("host")).moves.map((m) => m.seq), [1]);
        await sleep(QUIET_MS);
        assert.equal(phone.all("host").length, 0);
        assert.equal(last_table(two).screen, "present");
    });
});
