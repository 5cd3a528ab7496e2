// The offline worker, seen from the page. Call `startOffline()` first and load the game only once it
// resolves: the game's files then all come from one build.
//
//   startOffline({ worker = 'sw.js' }) resolves to
//     'unsupported'  the browser has no service workers (or the page is not on https or localhost)
//     'installing'   the first visit: this build is being cached while the game loads from the network
//     'current'      the build cached for offline play; a newer one, if the server has it, is cached
//                    in the background and starts next time
//   and never resolves when this start switches to a newer cached build: the page reloads first.
//
// A newer build waits while another page of the game is open, so that page keeps its own build's files.
// Should the browser switch builds under a page that is still loading, the page starts again rather
// than go on with files of two builds.
//
// The page links its manifest here, once its build is settled, not in its HTML: while a linked manifest
// was being read through the old build's worker, Chromium held the waiting build back until the page had
// loaded (about every second start after an update played the old build whole), and with no manifest
// in the HTML every such start switched within a tenth of a second.
import { build } from './build.js';
import { loader } from './loader.js';

const askTimeoutMs = 1500;
const never = new Promise(() => {});

// The build the worker served this page's document from; none on a visit from the network.
function documentBuild() {
    const [navigation] = performance.getEntriesByType('navigation');
    return navigation?.serverTiming?.find((entry) => entry.name === 'build')?.description;
}

// Asks the waiting build to take over. When it does, the controller changes and the page reloads;
// when it is refused or slow, this start plays the build it has.
function askForWaitingBuild(registration) {
    return new Promise((resolve) => {
        setTimeout(resolve, askTimeoutMs);
        navigator.serviceWorker.addEventListener('message', (event) => {
            if (event.data === 'waiting-build-refused') resolve();
        });
        navigator.serviceWorker.startMessages();
        registration.waiting.postMessage('start-waiting-build');
    });
}

function linkManifest() {
    const link = document.createElement('link');
    Object.assign(link, { rel: 'manifest', href: 'manifest.webmanifest' });
    document.head.append(link);
}

async function settleBuild({ worker = 'sw.js' } = {}) {
    if (!('serviceWorker' in navigator)) return 'unsupported';
    const servedBuild = documentBuild();
    if (servedBuild && servedBuild !== build.version) {
        location.reload();
        return never;
    }
    let registration;
    try {
        // The worker script itself is never taken from the HTTP cache, or a new build would go unseen.
        registration = await navigator.serviceWorker.register(worker, { updateViaCache: 'none' });
    } catch (error) {
        console.warn(`offline play is not available: ${error.message}`);
        return 'unsupported';
    }
    if (!navigator.serviceWorker.controller) return 'installing';
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (loader.state.phase !== 'ready') location.reload();
    });
    if (registration.waiting) await askForWaitingBuild(registration);
    return 'current';
}

export async function startOffline(options) {
    const outcome = await settleBuild(options);
    linkManifest();
    return outcome;
}
