// The browser game against a phone's budget, in the machine's headless chromium:
//   node bench/web/page.mjs DIST NATIVE_DODGEBALL [--seed N] [--stages N] [--runs N] [--canvas WxH]
//                          [--only start|frame|autoplay]
// - from navigation to the first drawn frame (the consent notice of a fresh profile), cold, from the
//   offline worker's cache, and from it again after a session of play (the compiled game kept);
// - the frame of a live match at a 1080 x 1920 canvas: the game's work in the animation frame plus the
//   software rasteriser's (each frame ends by reading one pixel back, which waits until the drawing is
//   done; the browser's gl.finish does not wait for it), and how often the page gets to draw;
// - a seeded autoplay run in the page, unthrottled (it plays 0.25 s between drawn frames), timed from the
//   game's main to its summary, in game seconds per wall second beside the native headless run of the
//   same seed and stages (20 unless told: a shorter run is mostly the game's start).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { median, startTimes } from './start-times.mjs';

const [dist, native, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
    const at = rest.indexOf(`--${name}`);
    return at >= 0 ? Number(rest[at + 1]) : fallback;
};
if (!dist || !native) {
    console.error(
        'usage: page.mjs DIST NATIVE_DODGEBALL [--seed N] [--stages N] [--runs N] [--canvas WxH] [--only start|frame|autoplay]'
    );
    process.exit(2);
}
process.env.DODGEBALL_WEB_DIST = path.resolve(dist);
const { launch, newProfile, removeProfile, startServer, tapButton, waitUntilSeen } = await import(
    '../../tests/web/browser.mjs'
);
const seed = option('seed', 20240611);
const stages = option('stages', 20);
const runs = option('runs', 5);
const canvasAt = rest.indexOf('--canvas');
const [canvasWidth, canvasHeight] = (canvasAt >= 0 ? rest[canvasAt + 1] : '1080x1920').split('x').map(Number);
// One of the three measures alone, when only it is being worked on.
const onlyAt = rest.indexOf('--only');
const measures = (name) => onlyAt < 0 || rest[onlyAt + 1] === name;

const verdict = (value, goal) => (value <= goal ? 'met' : 'MISSED');
const phases = (times) =>
    `downloaded at ${median(times.map((t) => t.downloaded)).toFixed(0)} ms, compiled at ${median(times.map((t) => t.compiled)).toFixed(0)} ms`;

// CPU seconds so far of the browser's processes (every thread, the GPU process's software rasteriser
// included), by kind: 'gpu-process', 'renderer', ..., and 'browser' for the first process.
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());
const browserCpu = (rootPid) => {
    const processes = [];
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const kind = readFileSync(`/proc/${entry}/cmdline`, 'utf8').match(/--type=([\w-]+)/)?.[1] ?? 'browser';
            processes.push({ pid: Number(entry), parent: Number(fields[1]), kind, seconds: (Number(fields[11]) + Number(fields[12])) / ticksPerSecond });
        } catch {
            // the process ended while being read
        }
    }
    const ours = new Set([rootPid]);
    for (let grown = true; grown; ) {
        grown = false;
        for (const p of processes)
            if (!ours.has(p.pid) && ours.has(p.parent)) grown = ours.add(p.pid);
    }
    const byKind = {};
    for (const p of processes) if (ours.has(p.pid)) byKind[p.kind] = (byKind[p.kind] ?? 0) + p.seconds;
    return byKind;
};

const { server, url } = await startServer();
const profile = newProfile();
const browser = await launch(profile);
try {
    if (measures('start')) {
        console.log(`== Navigation to the first drawn frame (${runs} fresh profiles; the worker's cache after each)`);
        const cold = [];
        const cached = [];
        const played = [];
        for (let i = 0; i < runs; ++i) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.goto(url);
            cold.push(await startTimes(page));
            await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active, {
                timeout: 60000,
            });
            await page.close();
            const again = await context.newPage();
            await again.goto(url);
            cached.push(await startTimes(again));
            await again.close();
            // A returning player's start: after a session of play the browser keeps the compiled game
            // beside its cached file and starts from that instead of compiling it function by function.
            const session = await context.newPage();
            await session.goto(`${url}?autoplay&fast`);
            await new Promise((resolve) => setTimeout(resolve, 10000));
            await session.close();
            const returning = await context.newPage();
            await returning.goto(url);
            played.push(await startTimes(returning));
            await context.close();
        }
        const coldS = median(cold.map((t) => t.first)) / 1000;
        const cachedS = median(cached.map((t) => t.first)) / 1000;
        const playedS = median(played.map((t) => t.first)) / 1000;
        console.log(`cold: ${phases(cold)}; from the cache: ${phases(cached)}; after a session: ${phases(played)}`);
        console.log(`goal: first frame cold ${coldS.toFixed(3)} s (at most 2 s): ${verdict(coldS, 2)}`);
        console.log(`goal: first frame from the cache ${cachedS.toFixed(3)} s (at most 0.5 s): ${verdict(cachedS, 0.5)}`);
        console.log(
            `goal: first frame from the cache after a session ${playedS.toFixed(3)} s (at most 0.5 s): ${verdict(playedS, 0.5)}`
        );
    }
    if (measures('frame')) {
        console.log(`\n== Frame of a live match at a ${canvasWidth} x ${canvasHeight} canvas (300 frames)`);
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: canvasWidth, height: canvasHeight, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
        await page.evaluateOnNewDocument(() => {
            const request = window.requestAnimationFrame.bind(window);
            // Per animation frame: the page's and the game's work, and that work with the drawing finished.
            window.frameWork = new Map();
            const pixel = new Uint8Array(4);
            window.requestAnimationFrame = (callback) =>
                request((time) => {
                    const start = performance.now();
                    callback(time);
                    const worked = performance.now();
                    const gl = document.getElementById('canvas')?.getContext('webgl2');
                    gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
                    const [work, total] = window.frameWork.get(time) ?? [0, 0];
                    window.frameWork.set(time, [work + worked - start, total + performance.now() - start]);
                });
        });
        await page.goto(url);
        await startTimes(page);
        await waitUntilSeen(page, 'AgreementButtonYes', 60000);
        await tapButton(page, 'AgreementButtonYes');
        await tapButton(page, 'AgreementButtonOk');
        await tapButton(page, 'PlayButton');
        await waitUntilSeen(page, 'holder', 30000);
        const canvasSize = await page.evaluate(() => [canvas.width, canvas.height].join(' x '));
        await page.evaluate(() => window.frameWork.clear());
        const cpuBefore = browserCpu(browser.process().pid);
        await page.waitForFunction(() => window.frameWork.size >= 300, { timeout: 120000, polling: 500 });
        const cpuAfter = browserCpu(browser.process().pid);
        const framesCounted = await page.evaluate(() => window.frameWork.size);
        const frames = await page.evaluate(() => [...window.frameWork.values()]);
        const times = await page.evaluate(() => [...window.frameWork.keys()]);
        const interval = median(times.slice(1).map((time, i) => time - times[i]));
        const frameMs = frames.map(([, total]) => total);
        const frameMedian = median(frameMs);
        const frameP99 = [...frameMs].sort((a, b) => a - b)[Math.floor(frameMs.length * 0.99)];
        const workMedian = median(frames.map(([work]) => work));
        console.log(`canvas ${canvasSize}; p99 ${frameP99.toFixed(2)} ms; the game's own work before the drawing finishes ${workMedian.toFixed(2)} ms median; a frame every ${interval.toFixed(1)} ms`);
        const cpuPerFrame = (kind) => ((cpuAfter[kind] ?? 0) - (cpuBefore[kind] ?? 0)) * 1000 / framesCounted;
        const cpuTotal = Object.keys(cpuAfter).reduce((sum, kind) => sum + cpuPerFrame(kind), 0);
        console.log(
            `CPU time per frame, all of the browser's processes and threads: ${cpuTotal.toFixed(1)} ms (GPU process ${cpuPerFrame('gpu-process').toFixed(1)}, page ${cpuPerFrame('renderer').toFixed(1)}); load average ${readFileSync('/proc/loadavg', 'utf8').split(' ')[0]}`
        );
        // No goal: this is the machine's software rasteriser, not a phone's GPU (gpu.mjs counts what that is given).
        console.log(`figure: match frame in this browser ${frameMedian.toFixed(2)} ms median`);
        await context.close();
    }
    if (measures('autoplay')) {
        console.log(`\n== Autoplay, seed ${seed}, ${stages} stage(s): the page unthrottled beside the native headless run`);
        const clock = execFileSync(path.join(path.dirname(native), 'bench', 'bench_play_clock'), [
            '--stages', String(stages), '--seed', String(seed),
        ]).toString();
        const gameSeconds = Number(clock.match(/^game_seconds (\S+)/m)[1]);
        // Native and page runs in turn, so that both meet the machine's load of the same minutes.
        const nativeWalls = [];
        const webWalls = [];
        for (let i = 0; i < runs; ++i) {
            const start = process.hrtime.bigint();
            execFileSync(native, ['--headless', '--stages', String(stages), '--seed', String(seed), '--quiet'], { stdio: ['ignore', 'pipe', 'ignore'] });
            nativeWalls.push(Number(process.hrtime.bigint() - start) / 1e9);
            const run = await browser.createBrowserContext();
            const autoplay = await run.newPage();
            const ended = new Promise((resolve) =>
                autoplay.on('console', (message) => message.text().startsWith('summary: ') && resolve(message.text()))
            );
            await autoplay.goto(`${url}?autoplay&seed=${seed}&stages=${stages}&fast`);
            await ended;
            // From the game's main on, as the native figure counts its process: the page's download and
            // compile are the start-up figures above, not play.
            webWalls.push(await autoplay.evaluate(() => performance.now() - performance.getEntriesByName('dodgeball-main')[0].startTime));
            await run.close();
        }
        const nativeSpeed = gameSeconds / median(nativeWalls);
        const webSpeed = gameSeconds / (median(webWalls) / 1000);
        console.log(`${gameSeconds} game seconds: native ${median(nativeWalls).toFixed(2)} s, page ${(median(webWalls) / 1000).toFixed(2)} s`);
        const ratio = webSpeed / nativeSpeed;
        console.log(`autoplay in the page ${webSpeed.toFixed(0)} game s per wall s, native ${nativeSpeed.toFixed(0)}`);
        console.log(`goal: WebAssembly / native play speed ${ratio.toFixed(2)} (at least 0.5): ${verdict(-ratio, -0.5)}`);
    }
} finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    removeProfile(profile);
}
