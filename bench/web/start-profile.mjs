// Where a start from the offline worker's cache spends its time, by the browser's own profiler:
//   node bench/web/start-profile.mjs DIST [--runs N] [--out FILE.cpuprofile] [--tree FUNCTION]
// Each run is a fresh profile: a first visit fills the worker's cache, then a second page is profiled
// (DevTools protocol CPU profiler on the page's thread, 100 µs samples) from navigation to the first
// frame. Prints the median phase times, then where the last run's time went, function by function, or with
// --tree (e.g. `main`) what that function's time went to, call by call, the runtime's glue between
// JavaScript and WebAssembly left out. WebAssembly functions have names when the game is linked with
// --profiling-funcs.
import fs from 'node:fs';
import path from 'node:path';
import { median, startTimes } from './start-times.mjs';

const [dist, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
    const at = rest.indexOf(`--${name}`);
    return at >= 0 ? rest[at + 1] : fallback;
};
if (!dist) {
    console.error('usage: start-profile.mjs DIST [--runs N] [--out FILE.cpuprofile]');
    process.exit(2);
}
process.env.DODGEBALL_WEB_DIST = path.resolve(dist);
const { launch, newProfile, removeProfile, startServer } = await import('../../tests/web/browser.mjs');
const runs = Number(option('runs', 5));
const out = option('out', null);
const tree = option('tree', null);

// Each sample's stack of function names, outermost first, with the ms it stands for.
function stacks(profile) {
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    const parentOf = new Map();
    for (const node of profile.nodes) for (const child of node.children ?? []) parentOf.set(child, node.id);
    return profile.samples.map((id, i) => {
        const names = [];
        for (let at = id; at !== undefined; at = parentOf.get(at))
            names.push(byId.get(at).callFrame.functionName || '(anonymous)');
        return { names: names.reverse(), ms: (profile.timeDeltas[i + 1] ?? 0) / 1000 };
    });
}

// Time per function with what it calls (each sample counted once for every function on its stack), in
// ms, largest first.
function totalTimes(profile) {
    const totals = new Map();
    for (const { names, ms } of stacks(profile))
        for (const name of new Set(names)) totals.set(name, (totals.get(name) ?? 0) + ms);
    return [...totals].sort((a, b) => b[1] - a[1]);
}

// What `root`'s time went to, as lines of a call tree (calls of at least 1 ms, five deep), the runtime's
// glue between JavaScript and WebAssembly (invoke_*, dynCall_*, js-to-wasm, wasm-to-js) left out.
function treeLines(profile, root) {
    const glue = /^(invoke_|dynCall_|Module\.dynCall_|legalstub\$dynCall_|js-to-wasm|wasm-to-js)/;
    const top = { ms: 0, calls: new Map() };
    for (const { names, ms } of stacks(profile)) {
        const from = names.indexOf(root);
        if (from < 0) continue;
        let node = top;
        for (const name of names.slice(from).filter((n) => !glue.test(n))) {
            if (!node.calls.has(name)) node.calls.set(name, { ms: 0, calls: new Map() });
            node = node.calls.get(name);
            node.ms += ms;
        }
    }
    const lines = [];
    const walk = (node, depth) => {
        if (depth > 5) return;
        for (const [name, call] of [...node.calls].sort((a, b) => b[1].ms - a[1].ms)) {
            if (call.ms < 1) continue;
            lines.push(`${call.ms.toFixed(1).padStart(8)} ms  ${'  '.repeat(depth)}${name.replace(/std::__2::/g, '').replace(/basic_string<char, char_traits<char>, allocator<char> >/g, 'string').slice(0, 100)}`);
            walk(call, depth + 1);
        }
    };
    walk(top, 0);
    return lines;
}

const { server, url } = await startServer();
const profileDir = newProfile();
const browser = await launch(profileDir);
try {
    const times = [];
    let last;
    for (let i = 0; i < runs; ++i) {
        const context = await browser.createBrowserContext();
        const first = await context.newPage();
        await first.goto(url);
        await startTimes(first);
        await first.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active, {
            timeout: 60000,
        });
        await first.close();
        const page = await context.newPage();
        const session = await page.createCDPSession();
        await session.send('Profiler.enable');
        await session.send('Profiler.setSamplingInterval', { interval: 100 });
        await session.send('Profiler.start');
        await page.goto(url);
        times.push(await startTimes(page));
        last = (await session.send('Profiler.stop')).profile;
        await context.close();
    }
    const phase = (name) => median(times.map((t) => t[name] ?? NaN)).toFixed(0);
    console.log(
        `from the cache, median of ${runs}: downloaded ${phase('downloaded')} ms, compiled ${phase('compiled')} ms, ` +
            `first frame ${phase('first')} ms`
    );
    console.log(`runs: ${times.map((t) => t.first.toFixed(0)).join(' ')} ms`);
    if (tree) for (const line of treeLines(last, tree)) console.log(line);
    else for (const [name, ms] of totalTimes(last).slice(0, 40)) console.log(`${ms.toFixed(1).padStart(8)} ms  ${name.slice(0, 110)}`);
    if (out) fs.writeFileSync(out, JSON.stringify(last));
} finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    removeProfile(profileDir);
}
