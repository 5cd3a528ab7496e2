// A static server for one folder on 127.0.0.1, which tests can stop, restart on the same port, slow
// down, or make answer one path with something else.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class StaticServer {
    constructor(root) {
        this.root = root;
        this.port = 0;
        this.overrides = new Map(); // path → (request, response) => void
        this.throttle = null; // { chunk: bytes, delayMs }
        this.requests = [];
    }

    get url() {
        return `http://127.0.0.1:${this.port}/`;
    }

    async start() {
        this.server = http.createServer((request, response) => this.#serve(request, response));
        this.sockets = new Set();
        this.server.on('connection', (socket) => {
            this.sockets.add(socket);
            socket.on('close', () => this.sockets.delete(socket));
        });
        await new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(this.port, '127.0.0.1', resolve);
        });
        this.port = this.server.address().port;
    }

    async stop() {
        if (!this.server) return;
        const closed = new Promise((resolve) => this.server.close(resolve));
        for (const socket of this.sockets) socket.destroy();
        await closed;
        this.server = null;
    }

    async #serve(request, response) {
        const pathname = decodeURIComponent(new URL(request.url, this.url).pathname);
        const file = pathname.endsWith('/') ? `${pathname}index.html` : pathname;
        this.requests.push(file);
        const override = this.overrides.get(file);
        if (override) return override(request, response);
        const full = path.join(this.root, path.normalize(file));
        if (!full.startsWith(this.root) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
            return;
        }
        const body = fs.readFileSync(full);
        response.writeHead(200, {
            'Content-Type': types[path.extname(full)] ?? 'application/octet-stream',
            'Content-Length': body.length,
            'Cache-Control': 'no-cache',
        });
        const throttle = this.throttle;
        if (!throttle) return response.end(body);
        for (let at = 0; at < body.length && !response.destroyed; at += throttle.chunk) {
            response.write(body.subarray(at, at + throttle.chunk));
            await pause(throttle.delayMs);
        }
        response.end();
    }
}
