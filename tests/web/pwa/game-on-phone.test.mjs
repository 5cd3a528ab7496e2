// The built game's page as a phone app: installable, it starts again without the network, it keeps clear
// of the notch and the home indicator, a second finger leaves the aim alone, and a hidden tab or the back
// gesture opens the pause.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { closeServedBrowser, frames, openGame, openServedBrowser, seen, startServer, tapButton, waitForTheStart, waitUntilSeen } from '../browser.mjs';
import { paintedRows } from './pictures.mjs';
import { screenshotPath } from './harness.mjs';

const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const notch = { top: 47, bottom: 34, left: 0, right: 0 };

let server, url, browser, profile;
before(async () => ({ server, url, profile, browser } = await openServedBrowser()));
after(() => closeServedBrowser({ server, browser, profile }));

// Opens the game's address and waits for its first screen, once the loading screen has gone from over it.
async function startAt(page, address) {
    const said = [];
    page.on('console', (message) => said.push(message.text()));
    page.on('pageerror', (error) => said.push(`page error: ${error.message}`));
    await page.goto(address);
    await waitForTheStart(
        page,
        said,
        () =>
            (window.Module?.calledRun && document.getElementById('pwa-loading').hidden) ||
            !document.getElementById('pwa-error').hidden
    );
    const failure = await page.$eval('#pwa-error', (e) => !e.hidden && e.textContent);
    assert.equal(failure, false, 'the error page came up');
    return waitUntilSeen(page, 'AgreementButtonYes');
}

// A fresh player on a phone: a context of its own, so the consent notice comes first.
async function onPhone(insets) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    if (insets) await (await page.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride', { insets });
    await startAt(page, url);
    return { page, context };
}

async function intoMatch(page) {
    await tapButton(page, 'AgreementButtonYes');
    await tapButton(page, 'AgreementButtonOk');
    await tapButton(page, 'PlayButton');
    return waitUntilSeen(page, 'holder', 30000);
}

const paused = (page) => seen(page, 'PauseResumeButton');

// A shown widget's width and height in CSS pixels; null while it is not shown.
const sizeOf = (page, name) =>
    page.evaluate((what) => {
        const answer = Module.ccall('dodgeball_inspect', 'string', ['string'], [`size:${what}`]);
        if (!answer) return null;
        const [width, height] = answer.split(' ').map(Number);
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return { width: (width * box.width) / canvas.width, height: (height * box.height) / canvas.height };
    }, name);
// What a fingertip covers on a phone's screen, in CSS pixels.
const kThumb = 48;
async function assertThumbSized(page, names) {
    for (const name of names) {
        const size = await sizeOf(page, name);
        assert.ok(size, `${name} is not shown`);
        assert.ok(size.width >= kThumb && size.height >= kThumb, `${name} is ${size.width} x ${size.height} CSS px`);
    }
}

describe('the game on a phone', () => {
    test('is installable, and starts again from its cache with the server stopped', async () => {
        // Browsers install nothing from a private window, so this test is the browser's own profile.
        const context = browser.defaultBrowserContext();
        const page = await context.newPage();
        await page.setViewport(phone);
        await startAt(page, url);
        const cdp = await page.createCDPSession();
        assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        await page.waitForFunction(
            async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
            { timeout: 60000 }
        );

        const reloaded = await context.newPage();
        await page.close();
        server.closeAllConnections();
        await new Promise((done) => server.close(done));
        await reloaded.setViewport(phone);
        assert.ok(await startAt(reloaded, url));
        await reloaded.close();
        // The other tests get a server again, at an address of its own.
        ({ server, url } = await startServer());
    });

    test('fills the phone between the notch and the home indicator, and draws nothing under them', async () => {
        const { page, context } = await onPhone(notch);
        await frames(page, 10);
        const png = await page.screenshot();
        fs.writeFileSync(screenshotPath('game-notch.png'), png);
        const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        const rows = await paintedRows(browser, png, phone.deviceScaleFactor, background);
        assert.ok(rows.length > 0, 'the game drew nothing');
        assert.ok(rows[0] >= notch.top, `drawn under the notch from row ${rows[0]}`);
        assert.ok(rows.at(-1) < phone.height - notch.bottom, `drawn over the home indicator at row ${rows.at(-1)}`);
        // A phone taller than 9 : 16 is filled, not letterboxed: the game grows its canvas above and below.
        const box = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
        assert.ok(Math.abs(box.top - notch.top) <= 1, `the game starts at row ${box.top}`);
        assert.ok(Math.abs(box.bottom - (phone.height - notch.bottom)) <= 1, `the game ends at row ${box.bottom}`);
        assert.ok(Math.abs(box.width - phone.width) <= 1, `the game is ${box.width} wide`);
        await context.close();
    });

    test('every button pressed in a match, and the menu\'s, is the size of a thumb on a 390-pixel phone', async () => {
        const { page, context } = await onPhone(notch);
        await tapButton(page, 'AgreementButtonYes');
        await tapButton(page, 'AgreementButtonOk');
        await assertThumbSized(page, ['PlayButton', 'ShopButton', 'StatsButton', 'SettingsButton']);
        await tapButton(page, 'PlayButton');
        await waitUntilSeen(page, 'holder', 30000);
        await assertThumbSized(page, ['PauseButton']);
        fs.writeFileSync(screenshotPath('thumb-match.png'), await page.screenshot());
        await page.evaluate(() => Module._dodgeball_page_pause());
        await waitUntilSeen(page, 'PauseResumeButton');
        await assertThumbSized(page, ['PauseResumeButton', 'PauseSettingsButton']);
        await tapButton(page, 'PauseSettingsButton');
        await waitUntilSeen(page, 'SettingsCloseButton');
        await assertThumbSized(page, ['ZvukButtonOff', 'VibrationButtonOff', 'PrivacyButton', 'SettingsCloseButton']);
        fs.writeFileSync(screenshotPath('thumb-settings.png'), await page.screenshot());
        await context.close();
    });

    test('the consent notice and the shop take a thumb on a 390-pixel phone', async () => {
        const { page, context } = await onPhone(notch);
        await frames(page, 5);
        await assertThumbSized(page, ['AgreementPolicyButton', 'AgreementButtonYes', 'AgreementTickLabel', 'AgreementButtonOk']);
        fs.writeFileSync(screenshotPath('thumb-consent.png'), await page.screenshot());
        await tapButton(page, 'AgreementButtonYes');
        await tapButton(page, 'AgreementButtonOk');
        await tapButton(page, 'ShopButton');
        await waitUntilSeen(page, 'ShopCloseButton');
        await frames(page, 5);
        await assertThumbSized(page, ['ShopCloseButton', 'ShopCategoryButtonBox[0]', 'ShopCategoryButtonBox[1]', 'SkinButtonBox1[0]']);
        fs.writeFileSync(screenshotPath('thumb-shop.png'), await page.screenshot());
        await context.close();
    });

    test('a second finger during a drag leaves the aiming pointer where the first one holds it', async () => {
        const { page, context } = await onPhone();
        const holder = await intoMatch(page);
        const cdp = await page.createCDPSession();
        const touch = (type, points) =>
            cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
        // Where the game's pointer is, as the distance in CSS pixels from a finger's place.
        const pointerFrom = async ([x, y]) => {
            const at = await seen(page, 'pointer');
            return at ? Math.hypot(at.x - x, at.y - y) : Infinity;
        };
        const first = [holder.x, holder.y - 80];
        await touch('touchStart', [first]);
        for (let i = 1; i <= 6; ++i) {
            await touch('touchMove', [[first[0] + 4 * i, first[1] - 12 * i]]);
            await frames(page, 1);
        }
        const held = [first[0] + 24, first[1] - 72];
        await frames(page, 3);
        assert.ok((await pointerFrom(held)) < 1.5, 'the game aims with the finger');

        // A second finger comes down far off and sweeps across the screen.
        await touch('touchStart', [held, [60, 700]]);
        for (let i = 1; i <= 6; ++i) {
            await touch('touchMove', [held, [60 + 30 * i, 700 - 40 * i]]);
            await frames(page, 2);
            assert.ok((await pointerFrom(held)) < 1.5, `the second finger moved the aim at step ${i}`);
        }
        // The first finger still aims, and lifting the second one neither throws nor moves anything.
        const moved = [held[0] - 80, held[1] + 20];
        await touch('touchMove', [moved, [240, 460]]);
        await frames(page, 3);
        assert.ok((await pointerFrom(moved)) < 1.5, 'the first finger no longer aims');
        // (The protocol's touchEnd lists the points that leave: here the second finger alone.)
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: 240, y: 460, id: 1 }] });
        await frames(page, 3);
        assert.ok((await pointerFrom(moved)) < 1.5, 'lifting the second finger let go of the aim');
        await touch('touchEnd', [moved]);
        await context.close();
    });

    test('a hidden tab and the back gesture open the pause, and the match resumes', async () => {
        const { page, context } = await onPhone();
        await intoMatch(page);
        assert.equal(await paused(page), null);
        const other = await context.newPage();
        await other.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'hidden');
        await page.bringToFront();
        await other.close();
        await waitUntilSeen(page, 'PauseResumeButton');
        await tapButton(page, 'PauseResumeButton');
        assert.equal(await paused(page), null);

        const address = page.url();
        await page.evaluate(() => history.back());
        await waitUntilSeen(page, 'PauseResumeButton');
        assert.equal(page.url(), address);
        await tapButton(page, 'PauseResumeButton');
        assert.equal(await paused(page), null);
        assert.ok(await seen(page, 'holder'));
        await context.close();
    });
});
