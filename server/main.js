// Starts the game server from the command line (scripts/server):
//
//     node main.js [--port 2567] [--host 127.0.0.1] [--redis URL] [--public ADDRESS]
//                  [--joins-per-minute N]
//
// and stops it on SIGINT or SIGTERM, closing its tables.
import { parseArgs } from "node:util";
import { start_server } from "./server.js";

let values;
try {
    ({ values } = parseArgs({
        options: {
            port: { type: "string", default: "2567" },
            host: { type: "string", default: "127.0.0.1" },
            redis: { type: "string" },
            public: { type: "string" },
            "joins-per-minute": { type: "string", default: "30" },
        },
    }));
} catch (error) {
    console.error(`server: ${error.message}`);
    process.exit(2);
}
const port = Number(values.port);
if (!Number.isInteger(port) || port < 1 || port > 65535) {
    console.error(`server: --port ${values.port} is not a port number`);
    process.exit(2);
}
const joins_per_minute = Number(values["joins-per-minute"]);
if (!Number.isInteger(joins_per_minute) || joins_per_minute < 1) {
    console.error(`server: --joins-per-minute ${values["joins-per-minute"]} is not a count`);
    process.exit(2);
}
const server = await start_server({ port, host: values.host, redis: values.redis,
    public_address: values.public, joins_per_minute });
console.error(`server: listening on ${values.host}:${port}` +
    (values.redis ? ` with rooms shared through ${values.redis}` : ""));
let stopping = false;
for (const signal of ["SIGINT", "SIGTERM"]) {
    process.on(signal, async () => {
        if (stopping) return;
        stopping = true;
        await server.gracefullyShutdown(false);
        process.exit(0);
    });
}
