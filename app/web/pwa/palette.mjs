// The installed game's colours, taken from the designer's palette in data/world.json so that the icon,
// the splash screen and the phone's title bar follow it when it is retuned.
import fs from 'node:fs';

const byName = (list, name, file) => {
    const entry = list?.find((e) => e.name === name);
    if (!entry) throw new Error(`${file}: no colour named "${name}"`);
    return entry;
};

export const toHex = (rgb) =>
    '#' + rgb.map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, '0')).join('');

export function readPalette(worldFile) {
    const world = JSON.parse(fs.readFileSync(worldFile, 'utf8'));
    // The player's team starts blue; the ball is drawn in the red team colour, close to its leather.
    const home = byName(world.teamColours, 'Blue', worldFile);
    const red = byName(world.teamColours, 'Red', worldFile);
    const stadium = byName(world.stadiumColours, 'Classic', worldFile);
    return {
        sky: home.body,
        ball: red.body,
        ballLight: red.score,
        court: stadium.court,
        courtShade: stadium.court.map((v) => v * 0.72),
        line: stadium.banners,
        theme: toHex(home.body),
        background: toHex(home.body),
    };
}
