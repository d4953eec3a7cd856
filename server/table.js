// One online table: three seats, the page that runs the game (the host),
// and the rules of who may send what. The game itself runs in the host's
// page; the table keeps the host's last snapshot (the saved-game text) and
// the moves sent after it, so that another page can take the game over
// whenever the host leaves. A table may instead have one big screen that
// runs the game and holds no seat, with the players' phones as its seats'
// controllers (pilots): only the screen runs that game.
// docs/online.md describes the messages.
import { randomInt } from "node:crypto";
import { Room, ServerError, CloseCode } from "@colyseus/core";
import { check_message, message_bytes, save_turn } from "./messages.js";

// Codes are read aloud and typed from a phone: no 0/O, 1/I/L, 2/Z, 5/S,
// 8/B, U/V or 6/G pairs. 22 symbols, five of them: 5.1 million codes.
export const CODE_ALPHABET = "ACDEFHJKMNPQRTWXY34679";
export const CODE_LENGTH = 5;
// Every open table's code, in the engine's presence (shared by all
// processes with Redis): a code is taken when its count becomes 1.
const CODES_KEY = "obrotnik:codes";

export const SEAT_COUNT = 3;
// How long a seat waits for its player's page to come back (shorter in
// the tests, which cannot wait two minutes).
export const RECONNECT_SECONDS = 120;
let reconnect_seconds = RECONNECT_SECONDS;
export function set_reconnect_seconds(seconds) {
    reconnect_seconds = seconds;
}
// A client's messages in one second beyond which each is refused.
export const MESSAGES_PER_SECOND = 20;
// Refusals within STRIKE_WINDOW_MS that get a client disconnected.
export const STRIKES_BEFORE_DISCONNECT = 10;
const STRIKE_WINDOW_MS = 10000;
// The close code a client disconnected for its garbage sees.
export const CLOSE_GARBAGE = 4400;
// Joins and new tables from one address in a minute (more in the load
// benchmark, whose thousands of pages all come from 127.0.0.1).
export const JOINS_PER_MINUTE = 30;
let joins_per_minute = JOINS_PER_MINUTE;
export function set_joins_per_minute(count) {
    joins_per_minute = count;
}
// The longest display name, in characters.
export const NAME_LENGTH = 16;

// Where refusals and the table's life are told: one line each.
let log = (line) => console.error(line);
export function set_log(writer) {
    log = writer;
}

// Joins per address in the current minute, for every table of this process.
const joins = new Map();
let joins_minute = 0;
function join_allowed(address) {
    const minute = Math.floor(Date.now() / 60000);
    if (minute !== joins_minute) {
        joins.clear();
        joins_minute = minute;
    }
    const count = (joins.get(address) || 0) + 1;
    joins.set(address, count);
    return count <= joins_per_minute;
}
// Forgets the joins counted so far (between tests).
export function forget_joins() {
    joins.clear();
}

function random_code() {
    let code = "";
    for (let i = 0; i < CODE_LENGTH; ++i) code += CODE_ALPHABET[randomInt(CODE_ALPHABET.length)];
    return code;
}

// A display name as kept: printable characters, at most NAME_LENGTH.
function clean_name(name) {
    if (typeof name !== "string") return "";
    return Array.from(name.replace(/[\p{C}]/gu, "").trim()).slice(0, NAME_LENGTH).join("");
}

export class Table extends Room {
    maxClients = SEAT_COUNT;
    // The engine's own cap: past it a client is dropped at once, before its
    // messages are read. The table refuses well before (MESSAGES_PER_SECOND).
    maxMessagesPerSecond = 10 * MESSAGES_PER_SECOND;

    // Checks a page as it connects to its reserved seat: the rate of joins
    // from its address and the options' form. What it returns is the
    // client's auth. The address is the socket's, or the X-Real-IP or
    // X-Forwarded-For header a load balancer in front sets.
    onAuth(_client, options, context) {
        const address = Array.isArray(context.ip) ? context.ip[0] : context.ip;
        if (!join_allowed(String(address || "")))
            throw new ServerError(429, "za dużo wejść do stołów; spróbuj za minutę");
        if (message_bytes(options) > 256) throw new ServerError(400, "za długie opcje wejścia");
        const seat = options?.seat;
        if (seat !== undefined && !(Number.isInteger(seat) && seat >= 1 && seat <= SEAT_COUNT))
            throw new ServerError(400, "nie ma takiego miejsca");
        for (const flag of ["screen", "pilot"])
            if (options?.[flag] !== undefined && typeof options[flag] !== "boolean")
                throw new ServerError(400, `złe pole ${flag}`);
        return {
            name: clean_name(options?.name), seat: seat || 0,
            screen: options?.screen === true, pilot: options?.pilot === true,
        };
    }

    async onCreate(options) {
        this.roomId = await this.claim_code();
        this.phase = "gathering";  // then "playing", then "over"
        this.cover = options?.cover === true;  // the computer plays absent players' seats
        // A table of one big screen: its first page is the screen, which
        // runs the game, holds no seat and leads the table; phones sit.
        this.has_screen = options?.screen === true;
        this.screen = null;          // the screen's client, null while away
        this.screen_joined = false;  // the screen came once: no other may
        if (this.has_screen) this.maxClients = SEAT_COUNT + 1;
        // seats[1..3]: kind "free", "player", "computer" or "screen" (played
        // at the big screen itself); a player's name, client (null while
        // away), whether it is a phone, and the last move id taken.
        this.seats = [null];
        for (let seat = 1; seat <= SEAT_COUNT; ++seat)
            this.seats.push({ kind: "free", name: "", client: null, pilot: false, last_move_id: 0 });
        this.owner = 0;        // the seat of the table's first player (0 with a screen)
        this.host = null;      // the client whose page runs the game
        this.snapshot = null;  // the host's last: { applied, turn, over, state }
        this.moves = [];       // moves sent on after the snapshot, in order
        this.sequence = 0;     // the number of the last move taken
        await this.setPrivate(true);  // found by its code only
        this.register_messages();
        log(`table ${this.roomId}: open`);
    }

    async onDispose() {
        await this.presence.hdel(CODES_KEY, this.roomId);
        log(`table ${this.roomId}: closed`);
    }

    // A code no open table has, taken for this one.
    async claim_code() {
        for (let attempt = 0; attempt < 50; ++attempt) {
            const code = random_code();
            if ((await this.presence.hincrby(CODES_KEY, code, 1)) === 1) return code;
            await this.presence.hincrby(CODES_KEY, code, -1);
        }
        throw new ServerError(503, "brak wolnego kodu stołu");
    }

    onJoin(client, _options, auth) {
        if (auth.screen || (this.has_screen && !this.screen_joined)) return this.join_screen(client, auth);
        const seat = this.free_seat(auth.seat);
        if (seat === 0) throw new ServerError(409, "stół jest pełny");
        Object.assign(this.seats[seat], {
            kind: "player", name: auth.name, client, pilot: auth.pilot, last_move_id: 0,
        });
        client.userData = { seat, pilot: auth.pilot, sent: [], strikes: [] };
        if (this.owner === 0 && !this.has_screen) this.owner = seat;
        this.update_lock();
        this.welcome(client);
        this.send_table();
    }

    // The big screen of a table opened for one: it holds seat 0.
    join_screen(client, auth) {
        if (!this.has_screen || this.screen_joined || auth.seat)
            throw new ServerError(409, "ten stół ma już ekran");
        this.screen = client;
        this.screen_joined = true;
        client.userData = { seat: 0, screen: true, sent: [], strikes: [] };
        this.welcome(client);
        this.send_table();
    }

    // Whether the client leads the table: gives seats and starts games.
    leads(client) {
        return this.has_screen ? client === this.screen : client.userData.seat === this.owner;
    }

    // Whether the client's page can run the game: a phone cannot.
    can_host(client) {
        return !client.userData.pilot && (!this.has_screen || client === this.screen);
    }

    // The seat asked for if it is free, else the first free one; 0 if none.
    free_seat(wanted) {
        if (this.phase !== "gathering") return 0;
        if (wanted) return this.seats[wanted].kind === "free" ? wanted : 0;
        for (let seat = 1; seat <= SEAT_COUNT; ++seat)
            if (this.seats[seat].kind === "free") return seat;
        return 0;
    }

    // A page closed, reloaded or lost its network: its seat waits for it.
    // (A page disconnected for its garbage does not wait: the engine goes
    // on to onLeave.)
    onDrop(client) {
        const seat = client.userData?.seat;
        if (!client.userData || client.userData.expelled) return;
        if (client.userData.screen) this.screen = null;
        else this.seats[seat].client = null;
        if (this.host === client) this.hand_over();
        this.send_table();
        this.allowReconnection(client, reconnect_seconds);
    }

    onReconnect(client) {
        const seat = client.userData.seat;
        if (client.userData.screen) this.screen = client;
        else this.seats[seat].client = client;
        if (this.owner === 0 && !this.has_screen) this.owner = seat;
        if (!this.host && this.phase !== "gathering" && this.can_host(client)) this.make_host(client);
        this.welcome(client);
        this.send_table();
    }

    // A player left for good (or its seat's wait ran out): before the start
    // the seat is free again; after it the computer plays it to the end.
    onLeave(client) {
        const seat = client.userData?.seat;
        if (client.userData?.screen) {
            if (this.screen === client) this.screen = null;
            if (this.host === client) this.host = null;
            this.send_table();
            return;
        }
        if (!seat) return;
        const place = this.seats[seat];
        if (place.client && place.client !== client) return;  // already taken again
        place.client = null;
        if (this.phase === "gathering") Object.assign(place, { kind: "free", name: "", pilot: false });
        else place.kind = "computer";
        if (this.owner === seat && !this.has_screen) this.owner = this.first_player_seat();
        if (this.host === client) this.hand_over();
        this.update_lock();
        this.send_table();
    }

    first_player_seat() {
        for (let seat = 1; seat <= SEAT_COUNT; ++seat)
            if (this.seats[seat].kind === "player" && this.seats[seat].client) return seat;
        return 0;
    }

    // The first player still here whose page can run the game; 0 if none.
    first_host_seat() {
        for (let seat = 1; seat <= SEAT_COUNT; ++seat) {
            const client = this.seats[seat].kind === "player" && this.seats[seat].client;
            if (client && this.can_host(client)) return seat;
        }
        return 0;
    }

    // Before the start a full table takes no one; after it, no one new.
    update_lock() {
        const full = this.phase !== "gathering" || this.free_seat(0) === 0;
        if (full && !this.locked) this.lock();
        else if (!full && this.locked) this.unlock();
    }

    // The table as every page draws its seats.
    table_view() {
        return {
            code: this.roomId,
            phase: this.phase,
            owner: this.owner,
            host: this.host ? this.host.userData.seat : 0,
            screen: this.has_screen ? (this.screen ? "present" : "away") : "none",
            cover: this.cover,
            seats: this.seats.slice(1).map((place, i) => ({
                seat: i + 1,
                kind: place.kind,
                name: place.name,
                present: place.kind === "player" && place.client !== null,
                pilot: place.pilot,
                computer_plays: this.computer_plays(i + 1),
                last_move_id: place.last_move_id,
            })),
        };
    }

    send_table() {
        this.broadcast("table", this.table_view());
    }

    // What a page needs when it comes (or comes back): its seat, the table,
    // the last snapshot with the moves after it, and its seat's last move id.
    welcome(client) {
        const seat = client.userData.seat;
        client.send("welcome", {
            seat,
            table: this.table_view(),
            snapshot: this.snapshot,
            moves: this.moves,
            last_move_id: seat ? this.seats[seat].last_move_id : 0,
        });
    }

    // Whether the host's computer plays the seat now.
    computer_plays(seat) {
        const place = this.seats[seat];
        return place.kind === "computer" || (place.kind === "player" && !place.client && this.cover);
    }

    // Whether the client may move for the seat: its own, or a seat the
    // computer or the big screen plays when the client runs the game.
    moves_for(client, seat) {
        return client.userData.seat === seat ||
            (client === this.host && (this.computer_plays(seat) || this.seats[seat].kind === "screen"));
    }

    make_host(client) {
        this.host = client;
        client.send("host", { snapshot: this.snapshot, moves: this.moves });
        log(`table ${this.roomId}: ${client.userData.screen ? "the screen" : `seat ${client.userData.seat}`} runs the game`);
    }

    // The host left: the first player still here runs the game from the last
    // snapshot and the moves after it.
    hand_over() {
        this.host = null;
        const seat = this.first_host_seat();
        if (seat && this.phase !== "gathering") this.make_host(this.seats[seat].client);
    }

    register_messages() {
        for (const type of Object.keys(RULES))
            this.onMessage(type, (client, message) => this.receive(client, type, message));
        this.onMessage("*", (client, type, message) => this.receive(client, String(type), message));
    }

    // Every message passes the rate, its form and the table's rules, or is
    // refused with a reason.
    receive(client, type, message) {
        if (!client.userData) return;
        const reason = this.count_message(client) || check_message(type, message) ||
            RULES[type].call(this, client, message);
        if (reason) this.refuse(client, type, reason);
    }

    // The reason to refuse a message past the client's rate, or "".
    count_message(client) {
        const now = Date.now(), sent = client.userData.sent;
        while (sent.length && now - sent[0] >= 1000) sent.shift();
        if (sent.length >= MESSAGES_PER_SECOND) return "za dużo wiadomości na sekundę";
        sent.push(now);
        return "";
    }

    refuse(client, type, reason) {
        const seat = client.userData.seat;
        const shown = type.length > 24 ? `${type.slice(0, 24)}…` : type;
        log(`table ${this.roomId} seat ${seat}: refused ${JSON.stringify(shown)}: ${reason}`);
        client.send("refused", { type: shown, reason });
        const now = Date.now(), strikes = client.userData.strikes;
        while (strikes.length && now - strikes[0] >= STRIKE_WINDOW_MS) strikes.shift();
        strikes.push(now);
        if (strikes.length >= STRIKES_BEFORE_DISCONNECT && !client.userData.expelled) {
            client.userData.expelled = true;
            log(`table ${this.roomId} seat ${seat}: disconnected for ${strikes.length} refused messages`);
            client.leave(CLOSE_GARBAGE, "za dużo błędnych wiadomości");
        }
    }

    // A move taken: numbered, kept until a snapshot covers it, and sent to
    // every page (the host applies it, the others show it).
    take_move(message) {
        const move = { ...message, seq: ++this.sequence };
        this.seats[message.seat].last_move_id = message.id;
        this.moves.push(move);
        this.broadcast("move", move);
    }
}

// The table's rules for each message a page may send, after its form was
// checked: the reason to refuse it, or nothing.
const RULES = {
    computer(client, { seat, on }) {
        return give_seat.call(this, client, seat, on ? "computer" : "free");
    },
    screen(client, { seat, on }) {
        if (!this.has_screen) return "ten stół nie ma ekranu";
        return give_seat.call(this, client, seat, on ? "screen" : "free");
    },
    cover(client, { on }) {
        if (!this.leads(client)) return "tylko pierwszy gracz stołu to ustawia";
        this.cover = on;
        this.send_table();
    },
    start(client) {
        if (!this.leads(client)) return "tylko pierwszy gracz stołu zaczyna grę";
        if (this.phase === "playing") return "gra już trwa";
        if (this.seats.some((place) => place?.kind === "free")) return "nie wszystkie miejsca są zajęte";
        this.phase = "playing";
        this.snapshot = null;
        this.moves = [];
        this.update_lock();
        this.make_host(client);
        this.send_table();
        log(`table ${this.roomId}: game started`);
    },
    move(client, message) {
        if (this.phase === "gathering") return "gra się jeszcze nie zaczęła";
        if (this.phase === "over") return "gra się skończyła";
        if (!this.moves_for(client, message.seat)) return "to nie twoje miejsce";
        if (message.id <= this.seats[message.seat].last_move_id) {
            // A resend of a move already taken: dropped, said to the sender.
            client.send("duplicate", { id: message.id, seat: message.seat });
            return;
        }
        if (!this.snapshot) return "gra jeszcze nie jest rozdana";
        if (message.seat !== this.snapshot.turn) return "nie twoja kolej";
        this.take_move(message);
    },
    snapshot(client, message) {
        if (client !== this.host) return "tylko strona prowadząca grę przysyła jej stan";
        if (this.phase !== "playing") return "gra nie trwa";
        if (message.applied > this.sequence) return "stan po ruchu, którego nie było";
        if (this.snapshot && message.applied < this.snapshot.applied) return "stan starszy niż poprzedni";
        if (!message.over && save_turn(message.state) !== message.turn)
            return "kolejka nie zgadza się z zapisem gry";
        this.snapshot = message;
        this.moves = this.moves.filter((move) => move.seq > message.applied);
        if (message.over) this.phase = "over";
        this.broadcast("snapshot", message, { except: client });
        if (message.over) this.send_table();
    },
    event(client, message) {
        if (client.userData.pilot && message.kind === "charge") return pilot_charge.call(this, client, message);
        if (client !== this.host) return "tylko strona prowadząca grę przysyła zdarzenia";
        this.broadcast("event", message, { except: client });
    },
};

// A free seat given by the table's leader, before the start, to the
// computer or the big screen, or a seat no player holds freed again.
function give_seat(client, seat, kind) {
    if (!this.leads(client)) return "tylko pierwszy gracz stołu rozdaje miejsca";
    if (this.phase !== "gathering") return "gra już trwa";
    const place = this.seats[seat];
    if (place.kind === "player") return "to miejsce zajął gracz";
    place.kind = kind;
    this.update_lock();
    this.send_table();
}

// A phone holding its spin button tells the big screen how far the charge
// has grown ({ seat, charge } to the host only), on its own turn.
function pilot_charge(client, { data }) {
    const seat = client.userData.seat;
    if (!Number.isInteger(data) || data < 0 || data > 1000) return "złe pole data";
    if (this.phase !== "playing" || !this.snapshot || this.snapshot.turn !== seat) return "nie twoja kolej";
    if (this.host) this.host.send("event", { kind: "charge", data: { seat, charge: data } });
}
