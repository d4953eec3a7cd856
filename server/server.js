// The game server: the engine's server with the table room "stol", on one
// process with the presence in memory, or sharing rooms and matchmaking
// with other processes through Redis.
import { WebSocket } from "ws";
import { Server } from "@colyseus/core";
import { WebSocketTransport } from "@colyseus/ws-transport";
import { set_joins_per_minute, Table } from "./table.js";
import { LARGEST_STATE } from "./messages.js";

// The engine reads a socket's ready states from the global WebSocket,
// which Node 20 does not have (Node 22 does): the ws package's serves.
globalThis.WebSocket ??= WebSocket;

// The socket closes on a frame longer than this; the table refuses
// anything longer than its form well before, with a reason.
const LARGEST_FRAME = 2 * LARGEST_STATE;  // bytes

// Starts a server listening on host:port. With `redis` (a redis:// URL) the
// engine's Redis presence and driver hold the rooms, and `public_address`
// (host:port, or host/path behind a load balancer) is where the pages of
// this process's tables connect. `joins_per_minute` lifts the limit of
// joins from one address.
export async function start_server({ port = 2567, host = "127.0.0.1", redis, public_address,
    joins_per_minute } = {}) {
    if (joins_per_minute) set_joins_per_minute(joins_per_minute);
    const options = {
        transport: new WebSocketTransport({ maxPayload: LARGEST_FRAME }),
        greet: false,
        gracefullyShutdown: false,
    };
    if (redis) {
        const { RedisPresence } = await import("@colyseus/redis-presence");
        const { RedisDriver } = await import("@colyseus/redis-driver");
        options.presence = new RedisPresence(redis);
        options.driver = new RedisDriver(redis);
    }
    if (public_address) options.publicAddress = public_address;
    const server = new Server(options);
    server.define("stol", Table);
    await server.listen(port, host);
    return server;
}
