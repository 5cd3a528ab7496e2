// The home-screen icons, drawn from the game's palette: a red ball over the wooden court floor against the
// home team's blue. Shapes are signed distances, so every edge is smoothed over one pixel at any size.
import zlib from 'node:zlib';

const clamp01 = (v) => Math.min(1, Math.max(0, v));
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const smoothstep = (e0, e1, x) => {
    const t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
};

// The picture in unit coordinates (x right, y down, 0..1). `artScale` shrinks the ball and its shadow
// toward the centre, for icons that the phone crops to a circle or a rounded square.
function iconLayers(palette, artScale) {
    const centre = (x, y) => [0.5 + (x - 0.5) * artScale, 0.5 + (y - 0.5) * artScale];
    const [bx, by] = centre(0.5, 0.46);
    const radius = 0.27 * artScale;
    const [sx, sy] = centre(0.5, 0.8);
    const horizon = 0.66;
    const floorLine = horizon + 0.035;
    return [
        { distance: () => -1, colour: () => palette.sky },
        { distance: (x, y) => horizon - y, colour: () => palette.court },
        { distance: (x, y) => Math.abs(y - floorLine) - 0.012, colour: () => palette.line },
        {
            distance: (x, y) => (Math.hypot((x - sx) / 0.2, (y - sy) / 0.05) - 1) * 0.05 * artScale,
            colour: () => palette.courtShade,
        },
        {
            distance: (x, y) => Math.hypot(x - bx, y - by) - radius,
            colour: (x, y) => {
                // Lit from the upper left: lighter toward the highlight, darker toward the far rim.
                const fromLight = Math.hypot(x - (bx - radius * 0.38), y - (by - radius * 0.42)) / (radius * 1.4);
                const lit = mix(palette.ballLight, palette.ball, smoothstep(0, 0.75, fromLight));
                return mix(lit, [0, 0, 0], 0.35 * smoothstep(0.75, 1.25, fromLight));
            },
        },
    ];
}

// Straight RGBA pixels, four samples a pixel per layer edge through the distance-based coverage.
export function drawIcon(size, palette, { artScale = 1 } = {}) {
    const layers = iconLayers(palette, artScale);
    const pixels = Buffer.alloc(size * size * 4);
    const pixel = 1 / size;
    for (let row = 0; row < size; ++row) {
        for (let col = 0; col < size; ++col) {
            const x = (col + 0.5) * pixel;
            const y = (row + 0.5) * pixel;
            let rgb = [0, 0, 0];
            for (const layer of layers) {
                const coverage = clamp01(0.5 - layer.distance(x, y) / pixel);
                if (coverage > 0) rgb = mix(rgb, layer.colour(x, y), coverage);
            }
            const at = (row * size + col) * 4;
            rgb.forEach((v, i) => (pixels[at + i] = Math.round(clamp01(v) * 255)));
            pixels[at + 3] = 255;
        }
    }
    return pixels;
}

function chunk(type, data) {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(body));
    return Buffer.concat([length, body, crc]);
}

// An 8-bit RGBA PNG of straight pixels, square unless given a height.
export function encodePng(size, pixels, height = size) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const stride = size * 4;
    const raw = Buffer.alloc((stride + 1) * height);
    for (let row = 0; row < height; ++row) pixels.copy(raw, row * (stride + 1) + 1, row * stride, (row + 1) * stride);
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

// Every icon the manifest and the page name. A maskable icon keeps its ball inside the central circle
// of 80 % that a phone's mask never cuts.
export const iconSet = [
    { file: 'icons/icon-192.png', size: 192, purpose: 'any' },
    { file: 'icons/icon-512.png', size: 512, purpose: 'any' },
    { file: 'icons/maskable-192.png', size: 192, purpose: 'maskable', artScale: 0.8 },
    { file: 'icons/maskable-512.png', size: 512, purpose: 'maskable', artScale: 0.8 },
    { file: 'icons/apple-touch-icon.png', size: 180, purpose: 'apple', artScale: 0.9 },
];

// The screens an iPhone shows a home-screen app's launch image on, in CSS pixels and their pixel ratio, held
// upright: iOS shows one only where its size is exactly the screen's, and a blank screen otherwise. The
// page links each (index.html) with the media query that names its screen.
export const launchScreens = [
    { width: 440, height: 956, ratio: 3 },
    { width: 430, height: 932, ratio: 3 },
    { width: 428, height: 926, ratio: 3 },
    { width: 414, height: 896, ratio: 3 },
    { width: 414, height: 896, ratio: 2 },
    { width: 414, height: 736, ratio: 3 },
    { width: 402, height: 874, ratio: 3 },
    { width: 393, height: 852, ratio: 3 },
    { width: 390, height: 844, ratio: 3 },
    { width: 375, height: 812, ratio: 3 },
    { width: 375, height: 667, ratio: 2 },
].map((screen) => ({ ...screen, file: `icons/launch-${screen.width * screen.ratio}x${screen.height * screen.ratio}.png` }));

// A launch image: the icon's picture, a third of the screen's width, on the background the loading screen
// then shows, so the start goes from one to the other without a flash.
export function drawLaunchImage(width, height, palette) {
    const background = palette.background.match(/[0-9a-f]{2}/gi).map((hex) => parseInt(hex, 16));
    const pixels = Buffer.alloc(width * height * 4, Buffer.from([...background, 255]));
    const size = Math.round(width / 3);
    const icon = drawIcon(size, palette);
    const left = Math.round((width - size) / 2);
    const top = Math.round((height - size) / 2);
    for (let row = 0; row < size; ++row) icon.copy(pixels, ((top + row) * width + left) * 4, row * size * 4, (row + 1) * size * 4);
    return pixels;
}
