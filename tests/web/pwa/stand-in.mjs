// Builds a stand-in game into a folder, as the web build would, then makes it installable and offline
// with the real build step. Every file carries the build's tag, so a test sees which build each came from.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildPwa } from '../../../app/web/pwa/build.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.join(here, 'stand-in');

const leb128 = (n) => {
    const bytes = [];
    do {
        let byte = n & 0x7f;
        n >>>= 7;
        if (n) byte |= 0x80;
        bytes.push(byte);
    } while (n);
    return Buffer.from(bytes);
};

// An empty WebAssembly module whose one custom section, "build", holds the tag and some bulk.
function wasmWith(tag, bulk) {
    const name = Buffer.from('build');
    const payload = Buffer.concat([leb128(name.length), name, Buffer.from(`${tag}\n`), bulk]);
    return Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0]), leb128(payload.length), payload]);
}

export function makeStandIn(dist, tag, { wasmBytes = 300_000, dataBytes = 700_000 } = {}) {
    fs.rmSync(dist, { recursive: true, force: true });
    fs.mkdirSync(dist, { recursive: true });
    for (const file of fs.readdirSync(source)) {
        const text = fs.readFileSync(path.join(source, file), 'utf8');
        fs.writeFileSync(path.join(dist, file), text.replaceAll('@TAG@', tag));
    }
    fs.writeFileSync(path.join(dist, 'game.wasm'), wasmWith(tag, crypto.randomBytes(wasmBytes)));
    fs.writeFileSync(path.join(dist, 'game.data'), Buffer.concat([Buffer.from(`${tag}\n`), crypto.randomBytes(dataBytes)]));
    return buildPwa(dist);
}
