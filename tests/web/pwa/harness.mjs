// What the browser tests of the installable, offline page share: a stand-in game in a fresh folder,
// served on 127.0.0.1, and one fresh browser.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, newProfile, removeProfile } from '../browser.mjs';
import { StaticServer } from './server.mjs';
import { makeStandIn } from './stand-in.mjs';

export async function standInGame(tag = '1', sizes) {
    const dist = fs.mkdtempSync(path.join(os.tmpdir(), 'dodgeball-stand-in-'));
    const build = makeStandIn(dist, tag, sizes);
    const server = new StaticServer(dist);
    await server.start();
    const profile = newProfile();
    const browser = await launch(profile);
    return {
        dist,
        build,
        server,
        browser,
        rebuild: (nextTag) => makeStandIn(dist, nextTag, sizes),
        async close() {
            await browser.close();
            removeProfile(profile);
            await server.stop();
            fs.rmSync(dist, { recursive: true, force: true });
        },
    };
}

export const started = (page) => page.waitForFunction(() => window.standIn?.started === true, { timeout: 15000 });
export const parts = (page) => page.evaluate(() => window.standIn.parts);

// The page is controlled by an active worker whose build is cached.
export const offlineReady = (page) =>
    page.waitForFunction(
        async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated' &&
            navigator.serviceWorker.controller !== null,
        { timeout: 15000, polling: 100 }
    );

export const cacheNames = (page) => page.evaluate(() => caches.keys());

// Where the tests keep the screenshots that a person should look at.
export function screenshotPath(name) {
    const dir = process.env.WEB_TEST_SCREENSHOTS ?? path.join(os.tmpdir(), 'dodgeball-web-screenshots');
    fs.mkdirSync(dir, { recursive: true });
    return path.join(dir, name);
}

// Polls a function in the page until it returns something true, across the page's own reloads.
export async function eventually(page, fn, arg, timeoutMs = 15000) {
    const deadline = Date.now() + timeoutMs;
    let last;
    while (Date.now() < deadline) {
        try {
            last = await page.evaluate(fn, arg);
            if (last) return last;
        } catch (error) {
            if (!/context was destroyed|navigat|Target closed|detached/i.test(error.message)) throw error;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`timed out waiting for ${fn} (last answer ${JSON.stringify(last)})`);
}

// The parts of the game that the page started, once it has started.
export const startedParts = (page) =>
    eventually(page, () => window.standIn?.started === true && { ...window.standIn.parts, offline: window.standIn.offline });

export const wholeBuild = (tag) => ({ page: tag, script: tag, data: tag, wasm: tag });
