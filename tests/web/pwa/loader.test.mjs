// The loading screen counts the game's real bytes, then its compile, and a failed load ends on an error
// page that says what went wrong and can try again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { eventually, standInGame, startedParts, wholeBuild } from './harness.mjs';

let game;
before(async () => (game = await standInGame('1')));
after(() => game.close());

// Each case in its own profile, so no worker of another case serves it from a cache.
async function freshPage() {
    const context = await game.browser.createBrowserContext();
    const page = await context.newPage();
    // What the player reads on the loading screen, every time it changes.
    await page.evaluateOnNewDocument(() => {
        window.seen = [];
        new MutationObserver(() => {
            const status = document.querySelector('#pwa-loading p');
            const text = status && !status.closest('[hidden]') ? status.textContent : null;
            if (text && window.seen.at(-1) !== text) window.seen.push(text);
        }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    return page;
}

test('the loading screen counts the bytes of the code and the data, then the compile', async () => {
    // Slow enough that a busy machine still shows the count step by step: the browser hands the page what has
    // arrived since it last looked, so chunks coming faster than the page's thread looks are seen as one.
    game.server.throttle = { chunk: 32 * 1024, delayMs: 30 };
    try {
        const page = await freshPage();
        await page.goto(game.server.url);
        assert.deepEqual((({ offline, ...parts }) => parts)(await startedParts(page)), wholeBuild('1'));
        const seen = await page.evaluate(() => window.seen);
        const counts = seen
            .map((text) => text.match(/^Downloading ([\d.]+) of ([\d.]+) MB$/))
            .filter(Boolean)
            .map(([, done, total]) => [Number(done), Number(total)]);
        const total = (game.build.files['game.wasm'].size + game.build.files['game.data'].size) / 1e6;
        assert.ok(counts.length >= 5, `too few progress steps: ${seen}`);
        assert.ok(counts.every(([, t]) => t === Number(total.toFixed(1))), `totals: ${seen}`);
        assert.ok(counts.every(([done], i) => i === 0 || done >= counts[i - 1][0]), `not monotonic: ${seen}`);
        assert.equal(counts.at(-1)[0], counts.at(-1)[1]);
        assert.equal(seen.at(-1), 'Starting the game…');
        assert.equal(await page.$eval('#pwa-loading', (e) => e.hidden), true);
        await page.browserContext().close();
    } finally {
        game.server.throttle = null;
    }
});

const failures = [
    {
        name: 'the data is missing',
        path: '/game.data',
        answer: (request, response) => response.writeHead(404).end(),
        message: 'game.data could not be downloaded (404).',
    },
    {
        name: 'the connection drops',
        path: '/game.wasm',
        answer: (request) => request.socket.destroy(),
        message: 'game.wasm could not be downloaded: check the connection.',
    },
    {
        name: 'the code does not compile',
        path: '/game.wasm',
        answer: (request, response) => response.end('not a WebAssembly module'),
        message: 'This browser could not start the game.',
    },
    {
        name: 'the script fails as it starts',
        path: '/game.js',
        answer: (request, response) =>
            response.writeHead(200, { 'Content-Type': 'text/javascript' }).end('throw new Error("no memory");'),
        message: 'The game stopped while starting.',
    },
    {
        name: 'the script is missing',
        path: '/game.js',
        answer: (request, response) => response.writeHead(404).end(),
        message: 'game.js could not be loaded.',
    },
];

for (const failure of failures) {
    test(`an error page says so when ${failure.name}, and trying again starts the game`, async () => {
        game.server.overrides.set(failure.path, failure.answer);
        const page = await freshPage();
        await page.goto(game.server.url);
        const shown = await eventually(page, () => {
            const error = document.getElementById('pwa-error');
            return !error.hidden && {
                title: error.querySelector('h1').textContent,
                message: error.querySelector('p').textContent,
                loadingHidden: document.getElementById('pwa-loading').hidden,
            };
        });
        assert.deepEqual(shown, { title: 'The game could not start', message: failure.message, loadingHidden: true });

        game.server.overrides.clear();
        await Promise.all([page.waitForNavigation(), page.click('#pwa-error button')]);
        assert.equal((await startedParts(page)).script, '1');
        await page.browserContext().close();
    });
}
