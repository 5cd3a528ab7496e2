// The page is installable: a manifest the browser accepts, icons drawn at their sizes from the palette,
// and the browser's own word that it can add the game to the home screen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { manifestFor } from '../../../app/web/pwa/build.mjs';
import { readPalette } from '../../../app/web/pwa/palette.mjs';
import { standInGame, startedParts } from './harness.mjs';

const world = new URL('../../../data/world.json', import.meta.url).pathname;
let game;
before(async () => (game = await standInGame('1')));
after(() => game.close());

test('the browser reads the manifest without errors and reports the page installable', async () => {
    const page = await game.browser.newPage();
    await page.goto(game.server.url);
    await startedParts(page);
    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.theme_color, '#296be6');
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join());
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await page.close();
});

// What a browser decodes from each icon: its size, its corner and floor colours, and how far from the
// centre the ball's red reaches (a maskable icon is cut to a circle of 80 %).
async function decodeIcon(page, src) {
    return page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const size = image.naturalWidth;
        const canvas = new OffscreenCanvas(size, image.naturalHeight);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, 0, size, size);
        const at = (x, y) => [...data.subarray((y * size + x) * 4, (y * size + x) * 4 + 3)];
        let ballReach = 0;
        for (let y = 0; y < size; ++y)
            for (let x = 0; x < size; ++x) {
                const [r, g, b] = at(x, y);
                if (r > 150 && r - g > 90 && r - b > 90)
                    ballReach = Math.max(ballReach, Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / size);
            }
        return { width: size, height: image.naturalHeight, corner: at(0, 0), floor: at(size >> 1, size - 2), ballReach };
    }, src);
}

test('every icon is drawn at its size in the palette, and maskable ones keep the ball inside the mask', async () => {
    const page = await game.browser.newPage();
    await page.goto(game.server.url);
    const palette = readPalette(world);
    const byte = (rgb) => rgb.map((v) => Math.round(v * 255));
    const icons = [
        ...JSON.parse(fs.readFileSync(path.join(game.dist, 'manifest.webmanifest'), 'utf8')).icons,
        { src: 'icons/apple-touch-icon.png', sizes: '180x180', purpose: 'apple' },
    ];
    for (const icon of icons) {
        const decoded = await decodeIcon(page, icon.src);
        const size = Number(icon.sizes.split('x')[0]);
        assert.equal(decoded.width, size, icon.src);
        assert.equal(decoded.height, size, icon.src);
        assert.deepEqual(decoded.corner, byte(palette.sky), icon.src);
        assert.deepEqual(decoded.floor, byte(palette.court), icon.src);
        assert.ok(decoded.ballReach > 0.15, `${icon.src}: no ball`);
        if (icon.purpose === 'maskable') assert.ok(decoded.ballReach < 0.4, `${icon.src}: ball reaches ${decoded.ballReach}`);
    }
    await page.close();
});

test('the theme colours follow the palette when the designer retunes it', () => {
    const retuned = JSON.parse(fs.readFileSync(world, 'utf8'));
    retuned.teamColours.find((c) => c.name === 'Blue').body = [0, 0.5, 1];
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'dodgeball-palette-')), 'world.json');
    fs.writeFileSync(file, JSON.stringify(retuned));
    const manifest = manifestFor(readPalette(file));
    assert.equal(manifest.theme_color, '#0080ff');
    assert.equal(manifest.background_color, '#0080ff');
    fs.rmSync(path.dirname(file), { recursive: true });
});
