// The page held as a phone: nothing under the notch or the home indicator, a turn screen when held
// sideways, no long-press menu, scroll or zoom, and a pause when the game goes to the background or the
// back gesture comes on the match screen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { screenshotPath, standInGame, startedParts } from './harness.mjs';
import { paintedRows } from './pictures.mjs';

let game;
before(async () => (game = await standInGame('1')));
after(() => game.close());

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const notch = { top: 47, bottom: 34, left: 0, right: 0 };

async function openAs(viewport, insets) {
    const page = await game.browser.newPage();
    await page.setViewport(viewport);
    if (insets) {
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    }
    await page.goto(game.server.url);
    await startedParts(page);
    return page;
}

test('on a phone with a notch nothing is drawn under the notch or the home indicator', async () => {
    const page = await openAs(phone, notch);
    assert.deepEqual(await page.evaluate(() => window.standIn.shell.safeArea()), notch);
    const png = await page.screenshot();
    fs.writeFileSync(screenshotPath('phone-notch.png'), png);
    const rows = await paintedRows(game.browser, png, phone.deviceScaleFactor);
    assert.ok(rows.length > 0, 'the game drew nothing');
    assert.ok(rows[0] >= notch.top, `drawn under the notch from row ${rows[0]}`);
    assert.ok(rows.at(-1) < phone.height - notch.bottom, `drawn over the home indicator at row ${rows.at(-1)}`);
    await page.close();
});

test('a phone held sideways shows the turn screen and pauses; a wide desktop window stays letterboxed', async () => {
    const page = await openAs(phone);
    assert.equal(await page.evaluate(() => window.standIn.shell.turned()), false);
    await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: true });
    await page.waitForFunction(() => window.standIn.pauses.includes('turned'));
    assert.equal(await page.$eval('#pwa-turn', (e) => getComputedStyle(e).display), 'flex');
    assert.equal(await page.$eval('#pwa-turn h1', (e) => e.textContent), 'Turn your phone');
    fs.writeFileSync(screenshotPath('phone-sideways.png'), await page.screenshot());
    await page.close();

    const desktop = await openAs({ width: 1280, height: 720 });
    const layout = await desktop.evaluate(() => ({
        turn: getComputedStyle(document.getElementById('pwa-turn')).display,
        canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
        pauses: window.standIn.pauses,
    }));
    assert.equal(layout.turn, 'none');
    assert.deepEqual(layout.pauses, []);
    assert.equal(Math.round(layout.canvas.height), 720);
    assert.ok(layout.canvas.width < 720 && layout.canvas.left > 0, JSON.stringify(layout.canvas));
    await desktop.close();
});

test('a long press opens no menu, and a swipe or a pinch neither scrolls nor zooms', async () => {
    const page = await openAs(phone);
    const cdp = await page.createCDPSession();
    const menuRefused = await page.evaluate(() => {
        const press = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 200, clientY: 400 });
        return !document.getElementById('canvas').dispatchEvent(press);
    });
    assert.equal(menuRefused, true);
    await cdp.send('Input.synthesizeScrollGesture', { x: 200, y: 600, yDistance: -400, gestureSourceType: 'touch' });
    await cdp.send('Input.synthesizePinchGesture', { x: 200, y: 400, scaleFactor: 2.5, gestureSourceType: 'touch' });
    const view = await page.evaluate(() => ({
        scrollY,
        scale: visualViewport.scale,
        touchAction: getComputedStyle(document.body).touchAction,
        callout: getComputedStyle(document.body).webkitTouchCallout ?? 'none',
    }));
    assert.deepEqual(view, { scrollY: 0, scale: 1, touchAction: 'none', callout: 'none' });
    await page.close();
});

test('the game pauses when it goes to the background, and on the back gesture only while guarded', async () => {
    const page = await openAs(phone);
    const other = await game.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => window.standIn.pauses.includes('hidden'));
    await page.bringToFront();
    await other.close();

    // The match screen comes after a tap on play, as a player reaches it.
    const address = page.url();
    await page.tap('#canvas');
    await page.evaluate(() => window.standIn.shell.guardBack(true));
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => window.standIn.pauses.includes('back'));
    assert.equal(page.url(), address);
    // After the player resumes with a tap, back pauses again: the guard stands until the match screen
    // lets it go.
    await page.tap('#canvas');
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => window.standIn.pauses.filter((p) => p === 'back').length === 2);
    assert.equal(page.url(), address);
    await page.evaluate(() => window.standIn.shell.guardBack(false));
    await page.goBack();
    assert.equal(page.url(), 'about:blank');
    await page.close();
});
