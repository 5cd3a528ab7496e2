// Where a start from the offline worker's cache spends its time, by the browser's own profiler:
//   node bench/web/start-profile.mjs DIST [--runs N] [--out FILE.cpuprofile]
// Each run is a fresh profile: a first visit fills the worker's cache, then a second page is profiled
// (DevTools protocol CPU profiler on the page's thread, 100 µs samples) from navigation to the first
// frame. Prints the median phase times, then where the last run's time went, function by function.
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

// Time per function with what it calls (each sample counted once for every function on its stack), in
// ms, largest first; WebAssembly functions have names when the game is linked with --profiling-funcs.
function totalTimes(profile) {
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    const parentOf = new Map();
    for (const node of profile.nodes) for (const child of node.children ?? []) parentOf.set(child, node.id);
    const totals = new Map();
    profile.samples.forEach((id, i) => {
        const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
        const seen = new Set();
        for (let at = id; at !== undefined; at = parentOf.get(at)) {
            const name = byId.get(at).callFrame.functionName || '(anonymous)';
            if (seen.has(name)) continue;
            seen.add(name);
            totals.set(name, (totals.get(name) ?? 0) + ms);
        }
    });
    return [...totals].sort((a, b) => b[1] - a[1]);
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
    for (const [name, ms] of totalTimes(last).slice(0, 40)) console.log(`${ms.toFixed(1).padStart(8)} ms  ${name.slice(0, 110)}`);
    if (out) fs.writeFileSync(out, JSON.stringify(last));
} finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    removeProfile(profileDir);
}
