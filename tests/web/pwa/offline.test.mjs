// Offline play and updates: the cached build starts without the network, a new build replaces it whole
// at the next start, and the player's progress outlives every update.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { afterEach, test } from 'node:test';
import { launch, newProfile, removeProfile } from '../browser.mjs';
import { cacheNames, eventually, offlineReady, standInGame, startedParts, wholeBuild } from './harness.mjs';
import { StaticServer } from './server.mjs';
import { makeStandIn } from './stand-in.mjs';

let game;
afterEach(() => game?.close());

const pick = ({ page, script, data, wasm }) => ({ page, script, data, wasm });
// The next start plays the build of this tag, all of it.
async function nextStartPlays(page, tag) {
    await page.reload();
    const started = pick(await startedParts(page));
    assert.deepEqual(started, wholeBuild(tag));
    return started;
}
const newBuildWaiting = (page) =>
    eventually(page, async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state === 'installed');

// Asks the browser to look for a new build now, and tells how the new worker's install ended.
const updateOutcome = (page) =>
    page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const outcome = new Promise((resolve) =>
            registration.addEventListener('updatefound', () => {
                const worker = registration.installing;
                worker.addEventListener('statechange', () => {
                    if (worker.state === 'installed' || worker.state === 'redundant') resolve(worker.state);
                });
            })
        );
        await registration.update();
        return outcome;
    });

// Something of the player's, kept where the game keeps its save.
const saveProgress = (page) =>
    page.evaluate(
        () =>
            new Promise((resolve, reject) => {
                const open = indexedDB.open('dodgeball-progress', 1);
                open.onupgradeneeded = () => open.result.createObjectStore('prefs');
                open.onsuccess = () => {
                    const put = open.result.transaction('prefs', 'readwrite').objectStore('prefs').put(120, 'Money');
                    put.onsuccess = () => resolve();
                    put.onerror = () => reject(put.error);
                };
                open.onerror = () => reject(open.error);
            })
    );
const readProgress = (page) =>
    page.evaluate(
        () =>
            new Promise((resolve, reject) => {
                const open = indexedDB.open('dodgeball-progress', 1);
                open.onsuccess = () => {
                    const get = open.result.transaction('prefs').objectStore('prefs').get('Money');
                    get.onsuccess = () => resolve(get.result);
                };
                open.onerror = () => reject(open.error);
            })
    );

test('after the first visit the game starts again with the server stopped', async () => {
    game = await standInGame('1');
    const page = await game.browser.newPage();
    await page.goto(game.server.url);
    assert.deepEqual(await startedParts(page), { ...wholeBuild('1'), offline: 'installing' });
    await offlineReady(page);
    await game.server.stop();

    await page.reload();
    assert.deepEqual(await startedParts(page), { ...wholeBuild('1'), offline: 'current' });
    // A fresh start, with the game's options in the address, as a home-screen icon or a link opens it.
    const next = await game.browser.newPage();
    await page.close();
    await next.goto(`${game.server.url}?autoplay&seed=7`);
    assert.deepEqual(await startedParts(next), { ...wholeBuild('1'), offline: 'current' });
});

test('a new build starts whole at the next start, never mixed with the old one, and the progress stays', async () => {
    game = await standInGame('1');
    const page = await game.browser.newPage();
    await page.goto(game.server.url);
    await startedParts(page);
    await offlineReady(page);
    await saveProgress(page);

    const second = game.rebuild('2');
    // This start still plays the cached build, all of it, while the new one is cached behind it.
    await page.reload();
    assert.deepEqual(pick(await startedParts(page)), wholeBuild('1'));
    await newBuildWaiting(page);

    await nextStartPlays(page, '2');
    assert.deepEqual(await cacheNames(page), [`dodgeball-build ${second.version} ${game.server.url}`]);
    assert.equal(await readProgress(page), 120);

    await game.server.stop();
    await page.reload();
    assert.deepEqual(pick(await startedParts(page)), wholeBuild('2'));
    assert.equal(await readProgress(page), 120);
});

test('a server caught halfway through an upload never gets a mixed build cached', async () => {
    game = await standInGame('1');
    const page = await game.browser.newPage();
    await page.goto(game.server.url);
    await startedParts(page);
    await offlineReady(page);
    const first = await cacheNames(page);

    const oldData = fs.readFileSync(path.join(game.dist, 'game.data'));
    const second = game.rebuild('2');
    game.server.overrides.set('/game.data', (request, response) => response.end(oldData));
    // The new worker fetches the stale file, refuses it, and leaves nothing of build 2 behind.
    assert.equal(await updateOutcome(page), 'redundant');
    assert.deepEqual(await cacheNames(page), first);
    assert.equal((await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting)), null);

    // Once the upload is complete, the next check caches build 2, which the next start plays.
    game.server.overrides.clear();
    assert.equal(await updateOutcome(page), 'installed');
    await nextStartPlays(page, '2');
    assert.deepEqual(await cacheNames(page), [`dodgeball-build ${second.version} ${game.server.url}`]);
});

test('a page still open keeps its build: the new one waits until it is the only page', async () => {
    game = await standInGame('1');
    const first = await game.browser.newPage();
    await first.goto(game.server.url);
    await startedParts(first);
    await offlineReady(first);
    const second = await game.browser.newPage();
    await second.goto(game.server.url);
    await startedParts(second);

    game.rebuild('2');
    await second.reload();
    await startedParts(second);
    await newBuildWaiting(second);
    // The first page still runs build 1, so this start is refused the new build and plays build 1.
    await second.reload();
    assert.deepEqual(pick(await startedParts(second)), wholeBuild('1'));
    assert.equal(await first.evaluate(() => window.standIn.parts.page), '1');

    await first.close();
    await nextStartPlays(second, '2');
});

test('two copies of the game in two folders of one site keep their own caches through an update', async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'dodgeball-two-folders-'));
    const profile = newProfile();
    const server = new StaticServer(root);
    let browser;
    game = {
        async close() {
            await browser?.close();
            removeProfile(profile);
            await server.stop();
            fs.rmSync(root, { recursive: true, force: true });
        },
    };
    makeStandIn(path.join(root, 'a'), '1');
    const b = makeStandIn(path.join(root, 'b'), '1');
    await server.start();
    browser = await launch(profile);
    const page = await browser.newPage();
    const url = (folder) => `${server.url}${folder}/`;
    for (const folder of ['a', 'b']) {
        await page.goto(url(folder));
        await startedParts(page);
        await offlineReady(page);
    }
    // Caches named the way builds before named theirs: one holding folder a's files, one folder b's.
    await page.evaluate(async (urls) => {
        for (const [name, at] of [['dodgeball-build-00000000000000aa', urls.a], ['dodgeball-build-00000000000000bb', urls.b]])
            await (await caches.open(name)).put(`${at}pwa/build.js`, new Response('export const build = {};'));
    }, { a: url('a'), b: url('b') });

    const a2 = makeStandIn(path.join(root, 'a'), '2');
    await page.goto(url('a'));
    await startedParts(page);
    await eventually(page, async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state === 'installed');
    await page.reload();
    assert.deepEqual((({ offline, ...parts }) => parts)(await startedParts(page)), wholeBuild('2'));
    assert.deepEqual((await cacheNames(page)).sort(), [
        'dodgeball-build-00000000000000bb',
        `dodgeball-build ${a2.version} ${url('a')}`,
        `dodgeball-build ${b.version} ${url('b')}`,
    ].sort());

    await server.stop();
    for (const [folder, tag] of [['a', '2'], ['b', '1']]) {
        await page.goto(url(folder));
        assert.deepEqual(await startedParts(page), { ...wholeBuild(tag), offline: 'current' }, folder);
    }
});

// The browser evicts offline caches under storage pressure; meanwhile the server has a new build, whose
// worker the browser has not seen yet (it is uploaded last, or not looked for). With nothing cached the
// start plays the server's build; with a file missing the cache cannot start a whole game: the error page
// says so, and trying again plays the server's build.
const lostFromTheCache = [
    {
        name: 'the whole cache',
        lose: async () => Promise.all((await caches.keys()).map((n) => caches.delete(n))),
        errorPage: false,
    },
    {
        name: 'one file of it',
        lose: async () => {
            const [name] = await caches.keys();
            await (await caches.open(name)).delete(new URL('pwa/build.js', location.href).href);
        },
        errorPage: true,
    },
];

for (const { name, lose, errorPage } of lostFromTheCache) {
    test(`with ${name} evicted and a new build on the server, the game starts the new build or says why`, async () => {
        game = await standInGame('1');
        const page = await game.browser.newPage();
        await page.goto(game.server.url);
        await startedParts(page);
        await offlineReady(page);
        const oldWorker = fs.readFileSync(path.join(game.dist, 'sw.js'));
        game.rebuild('2');
        game.server.overrides.set('/sw.js', (request, response) =>
            response.writeHead(200, { 'Content-Type': 'text/javascript' }).end(oldWorker));
        await page.evaluate(`(${lose})()`);

        await page.reload();
        const outcome = await eventually(page, () => {
            const error = document.getElementById('pwa-error');
            if (error && !error.hidden) return { error: error.querySelector('h1').textContent };
            return window.standIn?.started === true && { started: window.standIn.parts.script };
        });
        if (errorPage) {
            assert.deepEqual(outcome, { error: 'The game could not start' });
            await Promise.all([page.waitForNavigation(), page.click('#pwa-error button')]);
        }
        assert.deepEqual(pick(await startedParts(page)), wholeBuild('2'), JSON.stringify(outcome));
    });
}
