// The offline worker. The build puts `const BUILD = { version, files: { path: { size, sha256 } } }` in
// front of this file, so every build's worker differs from the last one's and the browser installs it.
//
// One cache per build, filled whole at install, every file checked against the build's digest, so a
// server caught halfway through an upload never gets a mixed build cached. A running game keeps the
// build it started with: a new worker waits until no page of the old one is open (or the only page asks
// at its start, before it loads anything), and only then removes the old build's cache. Progress lives
// in the browser's other storage, which this worker never opens.
/* global BUILD */
// Named "dodgeball-build VERSION SCOPE": copies of the game in other folders of the same site have caches
// of their own, which this worker leaves alone.
const scope = self.registration.scope;
const cacheName = `dodgeball-build ${BUILD.version} ${scope}`;
const isOlderBuildHere = (name) => {
    const [kind, version, of] = name.split(' ');
    return kind === 'dodgeball-build' && of === scope && version !== BUILD.version;
};
const paths = Object.keys(BUILD.files);
const urlOf = (path) => new URL(path, scope).href;
// Builds before were cached as "dodgeball-build-VERSION", whatever their folder: such a cache is this
// folder's when it holds this folder's file list.
async function isEarlierNamedBuildHere(name) {
    if (!/^dodgeball-build-[0-9a-f]+$/.test(name)) return false;
    return Boolean(await (await caches.open(name)).match(urlOf('pwa/build.js')));
}

async function sha256Hex(bytes) {
    const digest = await crypto.subtle.digest('SHA-256', bytes);
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchBody(path, mode) {
    const response = await fetch(new Request(urlOf(path), { cache: mode }));
    if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
    return { response, body: await response.arrayBuffer() };
}

// The file as this build made it. The first visit's page has just downloaded it, so a revalidation
// usually costs no second download; a copy that the HTTP cache kept from the build before is caught by
// its digest and fetched once more past that cache.
async function fetchChecked(path) {
    let { response, body } = await fetchBody(path, 'no-cache');
    if ((await sha256Hex(body)) !== BUILD.files[path].sha256) {
        ({ response, body } = await fetchBody(path, 'reload'));
        if ((await sha256Hex(body)) !== BUILD.files[path].sha256)
            throw new Error(`${path} on the server is not the file of build ${BUILD.version}`);
    }
    // The build's name travels with every file, so a page can tell which build it was served from.
    const headers = { 'Content-Length': String(body.byteLength), 'Server-Timing': `build;desc="${BUILD.version}"` };
    // The type, and what the server lets the file do (its content security policy) when it says.
    for (const name of ['Content-Type', 'Content-Security-Policy']) {
        const value = response.headers.get(name);
        if (value) headers[name] = value;
    }
    return new Response(body, { status: 200, headers });
}

async function cacheBuild() {
    const responses = await Promise.all(paths.map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(paths.map((path, i) => cache.put(urlOf(path), responses[i])));
}

self.addEventListener('install', (event) => {
    event.waitUntil(
        cacheBuild().catch(async (error) => {
            await caches.delete(cacheName);
            throw error;
        })
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            const names = await caches.keys();
            for (const name of names)
                if (isOlderBuildHere(name) || (await isEarlierNamedBuildHere(name))) await caches.delete(name);
            await self.clients.claim();
        })()
    );
});

// A page that starts while this build waits asks for it; it is granted only when that page is the only
// one open, since any other page still runs the build before and loads its files from that cache.
self.addEventListener('message', (event) => {
    if (event.data !== 'start-waiting-build') return;
    event.waitUntil(
        (async () => {
            const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
            if (windows.length === 1 && windows[0].id === event.source.id) self.skipWaiting();
            else event.source.postMessage('waiting-build-refused');
        })()
    );
});

function precachedPath(request) {
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
    let path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
    // A navigation carries the game's options in its query; the page is the same file.
    if (request.mode === 'navigate' && (path === '' || path.endsWith('/'))) path += 'index.html';
    if (url.search && request.mode !== 'navigate') return null;
    return Object.hasOwn(BUILD.files, path) ? path : null;
}

const lookForNewerBuild = () => self.registration.update().catch(() => {});

// The browser may drop the cache under storage pressure, or lose a file of it.
async function respondFromBuild(request, path) {
    if (!(await caches.has(cacheName))) {
        // With nothing cached a start is a first visit again: it takes what the server has, as it would
        // without this worker, and the worker of the server's build is looked for.
        lookForNewerBuild();
        return fetch(request);
    }
    const cached = await (await caches.open(cacheName)).match(urlOf(path));
    if (cached) return cached;
    // The network may serve this build's file, and only that one goes with the rest of a game started
    // from the cache. A server that has moved on to another build leaves the cache unable to start a
    // whole game: it goes, so that the next start plays the server's build.
    try {
        return await fetchChecked(path);
    } catch (error) {
        if (!(error instanceof TypeError)) {
            await caches.delete(cacheName);
            lookForNewerBuild();
        }
        return Response.error();
    }
}

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    const path = precachedPath(event.request);
    if (path) event.respondWith(respondFromBuild(event.request, path));
});
