// The form of every message a page may send to a table: its type, its
// size and each field's kind and range. A message is a plain object with
// exactly the fields its form names; docs/online.md lists them.

// The longest saved-game text a snapshot may carry: a save is some 300
// bytes and a folder's path.
export const LARGEST_STATE = 64 * 1024;  // bytes

const is_boolean = (value) => typeof value === "boolean";
const whole = (low, high) => (value) => Number.isInteger(value) && value >= low && value <= high;
const is_seat = whole(1, 3);
// Move ids and sequence numbers count moves: 2^31 is years of play.
const is_count = whole(0, 2 ** 31);
const is_word = (value) => typeof value === "string" && /^[a-z_]{1,24}$/.test(value);
const is_state = (value) =>
    typeof value === "string" && value.startsWith("obrotnik save ") &&
    Buffer.byteLength(value) <= LARGEST_STATE;
const anything = () => true;

// What a hand does on its turn: a spin with the power meter's charge in
// thousandths, a letter key 1..32 (a consonant, a vowel bought, or a
// letter of a solve), and the solve button "Odgaduję hasło".
export const MOVE_KINDS = {
    spin: { charge: whole(0, 1000) },
    key: { key: whole(1, 32) },
    solve: {},
};

// Each message: its largest size in bytes (as JSON) and its fields.
export const FORMS = {
    computer: { bytes: 64, fields: { seat: is_seat, on: is_boolean } },
    screen: { bytes: 64, fields: { seat: is_seat, on: is_boolean } },
    cover: { bytes: 64, fields: { on: is_boolean } },
    start: { bytes: 64, fields: {} },
    move: { bytes: 256, fields: { seat: is_seat, id: whole(1, 2 ** 31), kind: (kind) => Object.hasOwn(MOVE_KINDS, kind) } },
    snapshot: {
        bytes: LARGEST_STATE + 256,
        fields: { applied: is_count, turn: is_seat, over: is_boolean, state: is_state },
    },
    event: { bytes: 1024, fields: { kind: is_word, data: anything } },
};

// The message's size as JSON, in bytes; Infinity for what JSON cannot hold.
export function message_bytes(message) {
    if (message === undefined) return 0;
    try {
        return Buffer.byteLength(JSON.stringify(message) ?? "");
    } catch {
        return Infinity;
    }
}

function is_plain_object(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value) &&
        !(value instanceof Uint8Array);
}

// Why the message is not one a page may send, or "" when it is.
export function check_message(type, message) {
    if (!Object.hasOwn(FORMS, type)) return "nieznany rodzaj wiadomości";
    const form = FORMS[type];
    if (message === undefined) message = {};
    if (!is_plain_object(message)) return "wiadomość nie jest obiektem";
    if (message_bytes(message) > form.bytes) return `wiadomość dłuższa niż ${form.bytes} bajtów`;
    let fields = form.fields;
    if (type === "move" && Object.hasOwn(MOVE_KINDS, message.kind))
        fields = { ...fields, ...MOVE_KINDS[message.kind] };
    for (const name of Object.keys(message))
        if (!Object.hasOwn(fields, name)) return `nieznane pole ${JSON.stringify(name.slice(0, 24))}`;
    for (const [name, valid] of Object.entries(fields))
        if (!Object.hasOwn(message, name) || !valid(message[name])) return `złe pole ${name}`;
    return "";
}

// The seat to move, 1..3, as the saved-game text's turn line gives it
// (players 0..2 there); 0 when the text has no such line.
export function save_turn(state) {
    const line = /^turn (\d) /m.exec(state);
    return line ? Number(line[1]) + 1 : 0;
}
