// What the first visit of the browser game downloads, each file compressed with gzip -9 as a static host
// serves it: every file the offline worker caches, and the worker itself.
//   node bench/web/transfer.mjs DIST
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

export function firstVisitFiles(dist) {
    const worker = fs.readFileSync(path.join(dist, 'sw.js'), 'utf8');
    const build = JSON.parse(worker.match(/^const BUILD = (.*);$/m)[1]);
    return [...Object.keys(build.files), 'sw.js'].map((file) => {
        const bytes = fs.readFileSync(path.join(dist, file));
        return { file, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const dist = process.argv[2];
    if (!dist || !fs.existsSync(path.join(dist, 'sw.js'))) {
        console.error('usage: transfer.mjs DIST (a folder built with app/web/pwa/build.mjs)');
        process.exit(2);
    }
    const rows = firstVisitFiles(dist).sort((a, b) => b.gzip - a.gzip);
    const mb = (n) => (n / 1e6).toFixed(2);
    for (const { file, raw, gzip } of rows) console.log(`${mb(gzip).padStart(7)} MB  ${mb(raw).padStart(7)} MB raw  ${file}`);
    const total = rows.reduce((sum, r) => sum + r.gzip, 0);
    console.log(`web_transfer_gzip_mb ${mb(total)}`);
    console.log(`web_transfer_raw_mb ${mb(rows.reduce((sum, r) => sum + r.raw, 0))}`);
    console.log(`goal: first-visit transfer ${mb(total)} MB gzip -9 (at most 4 MB): ${total <= 4e6 ? 'met' : 'MISSED'}`);
}
