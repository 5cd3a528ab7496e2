// The first frame in every engine a phone runs, on this machine: Chromium (headless), Firefox ESR and
// WebKitGTK (each in a window on the display, run it under xvfb-run where there is none):
//   node bench/web/engines.mjs DIST [--runs N] [--engines chromium,firefox,webkit]
// From navigation to the loader's ready() (after the game's first frame), each run in a fresh browser on a
// fresh profile: cold, then a second page served by the offline worker's cache.
import path from 'node:path';
import { median } from './start-times.mjs';

const [dist, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
    const at = rest.indexOf(`--${name}`);
    return at >= 0 ? rest[at + 1] : fallback;
};
if (!dist) {
    console.error('usage: engines.mjs DIST [--runs N] [--engines chromium,firefox,webkit]');
    process.exit(2);
}
process.env.DODGEBALL_WEB_DIST = path.resolve(dist);
const { engines, launch, missingEngine, newProfile, removeProfile, startServer } = await import('../../tests/web/browser.mjs');
const runs = Number(option('runs', 5));
const chosen = option('engines', Object.keys(engines).join(',')).split(',');

// When the loader said the first frame was drawn, and when the downloads and the compile ended, in ms since
// the navigation began. Polled, since not every engine's driver waits on a promise in the page.
async function startTimes(page) {
    const answer = await page.waitForFunction(
        async () => {
            const { readyAt } = (await import('./pwa/loader.js')).loader.state;
            const mark = (name) => performance.getEntriesByName(name)[0]?.startTime;
            return readyAt && { first: readyAt, downloaded: mark('dodgeball-downloaded'), compiled: mark('dodgeball-compiled') };
        },
        { timeout: 60000, polling: 50 }
    );
    return answer.jsonValue ? answer.jsonValue() : answer;
}

const { server, url } = await startServer();
const seconds = (times, key) => (median(times.map((t) => t[key])) / 1000).toFixed(3);
try {
    for (const name of chosen) {
        const missing = missingEngine(name);
        if (missing) {
            console.log(`${name}: not measured: ${missing}`);
            continue;
        }
        const cold = [];
        const cached = [];
        for (let i = 0; i < runs; ++i) {
            const profile = newProfile();
            const browser = await launch(profile, { engine: name });
            try {
                const first = await browser.newPage();
                await first.goto(url);
                cold.push(await startTimes(first));
                await first.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', {
                    timeout: 60000,
                    polling: 100,
                });
                const again = await browser.newPage();
                await first.close();
                await again.goto(url);
                cached.push(await startTimes(again));
            } finally {
                await browser.close();
                removeProfile(profile);
            }
        }
        console.log(
            `${engines[name].title}: first frame cold ${seconds(cold, 'first')} s (downloaded ${seconds(cold, 'downloaded')}, ` +
                `compiled ${seconds(cold, 'compiled')}), from the worker's cache ${seconds(cached, 'first')} s ` +
                `(downloaded ${seconds(cached, 'downloaded')}, compiled ${seconds(cached, 'compiled')}); medians of ${runs}`
        );
    }
} finally {
    server.closeAllConnections();
    server.close();
}
