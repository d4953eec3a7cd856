// The processes a test or the benchmark starts (redis-server, servers):
// each started and waited for until it says it is ready, and all of them
// killed when the starting process ends, however it ends.
import { spawn } from "node:child_process";

const children = [];

// Kills every process started here that is still running.
export function stop_all() {
    for (const child of children.splice(0)) child.kill("SIGKILL");
}
process.on("exit", stop_all);

// Starts `command` with `args` and resolves with the child once its output
// matches `ready`; rejects, with what it said, if it ends first or is not
// ready within `limit_ms`.
export function run(command, args, ready, limit_ms = 10000) {
    return new Promise((resolve, reject) => {
        const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
        children.push(child);
        let output = "";
        const timer = setTimeout(
            () => reject(new Error(`${command} not ready: ${output}`)), limit_ms);
        const listen = (chunk) => {
            output += chunk;
            if (output.length > 100000) output = output.slice(-10000);
            if (ready.test(output)) {
                clearTimeout(timer);
                resolve(child);
            }
        };
        child.stdout.on("data", listen);
        child.stderr.on("data", listen);
        child.once("exit", (code) => reject(new Error(`${command} ended (${code}): ${output}`)));
    });
}
