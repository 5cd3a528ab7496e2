// The loading screen and the error page. Importing this module shows the loading screen at once.
//
//   loader.progress(done, total)  bytes of the game downloaded so far (total 0: not known yet)
//   loader.compiling()            the download is complete; the game is being compiled and started
//   loader.ready()                the game drew its first frame: the loading screen goes
//   loader.fail(message, detail)  the error page, with a "Try again" button that reloads; the first
//                                 failure stays on screen, later ones are ignored
//   loader.fetchAll(urls)         downloads the files together, reporting their bytes to progress();
//                                 resolves to their ArrayBuffers, or fails the loader and rejects
//   loader.bootEmscripten({ module, script, wasm, data })
//                                 downloads the .wasm and the .data with progress (from the offline
//                                 worker's cache the .wasm compiles as it streams, without progress),
//                                 hands both over through the module's hooks, then runs the module's
//                                 script; every failure on the way lands on the error page. The
//                                 performance marks 'dodgeball-downloaded' and 'dodgeball-compiled' tell
//                                 where time went
//   loader.state                  { phase: 'loading' | 'compiling' | 'ready' | 'failed', done, total,
//                                   message, readyAt } for tests, benchmarks and the page; readyAt is
//                                   the first frame's time in ms since the navigation began
import { build } from './build.js';

const state = { phase: 'loading', done: 0, total: 0, message: '', readyAt: null };

function element(tag, attributes = {}, children = []) {
    const node = document.createElement(tag);
    Object.assign(node, attributes);
    node.append(...children);
    return node;
}

const bar = element('div', { className: 'pwa-bar pwa-unknown' }, [element('div')]);
const status = element('p', { textContent: 'Loading…' });
const loadingScreen = element('div', { id: 'pwa-loading', className: 'pwa-screen' }, [
    element('img', { src: 'icons/icon-192.png', alt: '' }),
    element('h1', { textContent: 'DODGEBALL' }),
    bar,
    status,
]);
const errorMessage = element('p');
const errorDetail = element('small');
const errorScreen = element('div', { id: 'pwa-error', className: 'pwa-screen', hidden: true }, [
    element('h1', { textContent: 'The game could not start' }),
    errorMessage,
    element('button', { type: 'button', textContent: 'Try again', onclick: () => location.reload() }),
    errorDetail,
]);
document.body.append(loadingScreen, errorScreen);

const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
const stillLoading = () => state.phase === 'loading' || state.phase === 'compiling';

// An error thrown by the game's script while it starts means it will not; after the first frame the game
// reports its own. Errors of the page's other scripts are theirs to handle.
let gameScript = null;
const failOnError = (event) => {
    if (gameScript && event.filename === gameScript) fail('The game stopped while starting.', event.message);
};
addEventListener('error', failOnError);

function progress(done, total) {
    if (state.phase !== 'loading') return;
    Object.assign(state, { done, total });
    bar.classList.toggle('pwa-unknown', !(total > 0));
    bar.firstChild.style.width = total > 0 ? `${Math.min(100, (100 * done) / total)}%` : '';
    status.textContent = total > 0 ? `Downloading ${megabytes(done)} of ${megabytes(total)} MB` : 'Downloading…';
}

function compiling() {
    if (state.phase !== 'loading') return;
    state.phase = 'compiling';
    bar.classList.remove('pwa-unknown');
    bar.firstChild.style.width = '100%';
    status.textContent = 'Starting the game…';
}

function ready() {
    if (!stillLoading()) return;
    state.phase = 'ready';
    state.readyAt = performance.now();
    loadingScreen.hidden = true;
    removeEventListener('error', failOnError);
}

function fail(message, detail = '') {
    if (state.phase === 'failed') return;
    Object.assign(state, { phase: 'failed', message });
    errorMessage.textContent = message;
    errorDetail.textContent = [detail, `build ${build.version}`].filter(Boolean).join(' · ');
    loadingScreen.hidden = true;
    errorScreen.hidden = false;
}

// The size the build recorded, known before the download starts.
function recordedSize(url) {
    const path = decodeURIComponent(new URL(url, document.baseURI).pathname);
    const found = Object.entries(build.sizes).find(([file]) => path.endsWith(`/${file}`));
    return found ? found[1] : 0;
}

// Else the server's length, unless the body arrives compressed and so longer than the header says.
function announcedSize(response) {
    const length = Number(response.headers.get('Content-Length'));
    return length > 0 && !response.headers.get('Content-Encoding') ? length : 0;
}

async function fetchAll(urls) {
    const received = urls.map(() => 0);
    const sizes = urls.map(recordedSize);
    const report = () => {
        const total = sizes.every((s) => s > 0) ? sizes.reduce((a, b) => a + b, 0) : 0;
        progress(
            received.reduce((a, b) => a + b, 0),
            total
        );
    };
    const download = async (url, i) => {
        let response;
        try {
            response = await fetch(url);
        } catch (error) {
            throw new Error(`${url} could not be downloaded: check the connection.`, { cause: error });
        }
        if (!response.ok) throw new Error(`${url} could not be downloaded (${response.status}).`);
        sizes[i] ||= announcedSize(response);
        const reader = response.body.getReader();
        const chunks = [];
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            chunks.push(value);
            received[i] += value.byteLength;
            report();
        }
        const bytes = new Uint8Array(received[i]);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.byteLength;
        }
        return bytes.buffer;
    };
    try {
        report();
        return await Promise.all(urls.map(download));
    } catch (error) {
        fail(error.message, String(error.cause ?? ''));
        throw error;
    }
}

function runScript(src) {
    return new Promise((resolve, reject) => {
        const script = element('script', { src, async: true });
        gameScript = script.src;
        script.onload = resolve;
        script.onerror = () => reject(new Error(`${src} could not be loaded.`));
        document.body.append(script);
    });
}

// A start from the offline worker's cache compiles the module as it streams from that cache, while the
// data comes; a first visit counts the module's bytes for the progress bar first and compiles them after.
function compileStreaming(url) {
    return WebAssembly.compileStreaming(fetch(url)).catch((error) => {
        throw new Error(`${url} could not be loaded.`, { cause: error });
    });
}

// The game's script is fetched while the module and the data come (it can only run once the data is in).
function preloadScript(src) {
    document.head.append(element('link', { rel: 'preload', as: 'script', href: src }));
}

async function bootEmscripten({ module, script, wasm, data }) {
    preloadScript(script);
    const streamed = Boolean(navigator.serviceWorker?.controller) && 'compileStreaming' in WebAssembly;
    // Compiled while the rest downloads and the game's script starts.
    const compiled = streamed ? compileStreaming(wasm) : null;
    compiled?.catch(() => {}); // its failure lands on the error page when the game asks for the module
    const downloaded = await fetchAll([...(streamed ? [] : [wasm]), ...(data ? [data] : [])]);
    const wasmBytes = streamed ? null : downloaded.shift();
    const dataBytes = data ? downloaded.shift() : null;
    performance.mark('dodgeball-downloaded');
    module.getPreloadedPackage = (name) => (data && name.split('/').pop() === data.split('/').pop() ? dataBytes : null);
    module.instantiateWasm = (imports, receive) => {
        compiling();
        const instantiated = streamed
            ? compiled.then(async (code) => ({ instance: await WebAssembly.instantiate(code, imports), module: code }))
            : WebAssembly.instantiate(wasmBytes, imports);
        instantiated.then(
            ({ instance, module: code }) => {
                performance.mark('dodgeball-compiled');
                receive(instance, code);
            },
            (error) => fail('This browser could not start the game.', String(error.cause ?? error))
        );
        return {};
    };
    const onAbort = module.onAbort;
    module.onAbort = (what) => {
        fail('The game stopped while starting.', String(what ?? ''));
        onAbort?.(what);
    };
    try {
        await runScript(script);
    } catch (error) {
        fail(error.message);
        throw error;
    }
}

export const loader = { progress, compiling, ready, fail, fetchAll, bootEmscripten, state };
