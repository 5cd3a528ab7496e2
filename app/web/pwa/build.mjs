// Makes a built web game folder installable and playable offline:
//   node app/web/pwa/build.mjs DIST [--world data/world.json]
// Run it last, once every other file of DIST is in place. It adds the page modules under DIST/pwa/, the
// icons drawn from the palette, the manifest, the build's file list (DIST/pwa/build.js) and the offline
// worker DIST/sw.js, whose cache covers exactly the files DIST holds now.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { drawIcon, drawLaunchImage, encodePng, iconSet, launchScreens } from './icons.mjs';
import { readPalette } from './palette.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageModules = ['failsafe.js', 'loader.js', 'shell.js', 'offline.js', 'pwa.css'];
const workerFile = 'sw.js';
const buildFile = 'pwa/build.js';

export function manifestFor(palette) {
    return {
        id: './',
        name: 'Dodgeball',
        short_name: 'Dodgeball',
        description: 'Team dodgeball on a 3D court: five of yours against five, one finger to aim and throw.',
        start_url: './',
        scope: './',
        display: 'standalone',
        orientation: 'portrait',
        theme_color: palette.theme,
        background_color: palette.background,
        categories: ['games', 'sports'],
        icons: iconSet
            .filter((icon) => icon.purpose !== 'apple')
            .map((icon) => ({
                src: icon.file,
                sizes: `${icon.size}x${icon.size}`,
                type: 'image/png',
                purpose: icon.purpose,
            })),
    };
}

function listFiles(root, folder = '') {
    return fs
        .readdirSync(path.join(root, folder), { withFileTypes: true })
        .flatMap((entry) => {
            const relative = folder ? `${folder}/${entry.name}` : entry.name;
            return entry.isDirectory() ? listFiles(root, relative) : [relative];
        })
        .sort();
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function describe(dist, files) {
    return Object.fromEntries(
        files.map((file) => {
            const bytes = fs.readFileSync(path.join(dist, file));
            return [file, { size: bytes.length, sha256: sha256(bytes) }];
        })
    );
}

// The version names the build's whole file list, so any changed, added or removed file gives a new one.
export function versionOf(described) {
    const lines = Object.entries(described).map(([file, { sha256: digest }]) => `${file} ${digest}\n`);
    return sha256(lines.join('')).slice(0, 16);
}

// The launch images take a second or two to draw and only change with the palette, so one process (the
// tests build many folders) draws each once.
const launchImages = new Map();
function launchImage({ width, height, ratio }, palette) {
    const key = JSON.stringify([width * ratio, height * ratio, palette]);
    if (!launchImages.has(key))
        launchImages.set(key, encodePng(width * ratio, drawLaunchImage(width * ratio, height * ratio, palette), height * ratio));
    return launchImages.get(key);
}

export function buildPwa(dist, { world = path.join(here, '../../../data/world.json') } = {}) {
    if (!fs.existsSync(path.join(dist, 'index.html'))) throw new Error(`${dist} has no index.html`);
    const palette = readPalette(world);

    fs.mkdirSync(path.join(dist, 'pwa'), { recursive: true });
    for (const file of pageModules) fs.copyFileSync(path.join(here, file), path.join(dist, 'pwa', file));
    fs.mkdirSync(path.join(dist, 'icons'), { recursive: true });
    for (const icon of iconSet) {
        const png = encodePng(icon.size, drawIcon(icon.size, palette, icon));
        fs.writeFileSync(path.join(dist, icon.file), png);
    }
    for (const screen of launchScreens) fs.writeFileSync(path.join(dist, screen.file), launchImage(screen, palette));
    fs.writeFileSync(path.join(dist, 'manifest.webmanifest'), JSON.stringify(manifestFor(palette), null, 2) + '\n');

    const gameFiles = describe(dist, listFiles(dist).filter((f) => f !== workerFile && f !== buildFile));
    const version = versionOf(gameFiles);
    const sizes = Object.fromEntries(Object.entries(gameFiles).map(([file, { size }]) => [file, size]));
    fs.writeFileSync(
        path.join(dist, buildFile),
        `// Written by the build: what the loader expects to download.\nexport const build = ${JSON.stringify({ version, sizes })};\n`
    );
    const files = { ...gameFiles, ...describe(dist, [buildFile]) };
    const worker = fs.readFileSync(path.join(here, 'worker.js'), 'utf8');
    fs.writeFileSync(path.join(dist, workerFile), `const BUILD = ${JSON.stringify({ version, files })};\n${worker}`);
    return { version, files };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [dist, ...rest] = process.argv.slice(2);
    const worldAt = rest.indexOf('--world');
    if (!dist || (worldAt >= 0 && !rest[worldAt + 1])) {
        console.error('usage: build.mjs DIST [--world data/world.json]');
        process.exit(2);
    }
    const { version, files } = buildPwa(dist, worldAt >= 0 ? { world: rest[worldAt + 1] } : {});
    const bytes = Object.values(files).reduce((sum, f) => sum + f.size, 0);
    console.log(`pwa: build ${version}, ${Object.keys(files).length} files, ${bytes} bytes cached for offline play`);
}
