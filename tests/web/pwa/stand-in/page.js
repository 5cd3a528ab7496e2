// The page of a stand-in game: it starts the way the real page does and records what the tests ask.
import { loader } from './pwa/loader.js';
import { shell } from './pwa/shell.js';
import { startOffline } from './pwa/offline.js';

const standIn = (window.standIn = { pauses: [], parts: {}, offline: null, started: false, shell });
shell.onPause((reason) => standIn.pauses.push(reason));
standIn.offline = await startOffline();
standIn.parts.page = document.documentElement.dataset.build;

window.Module = {
    onRuntimeInitialized() {
        const canvas = document.getElementById('canvas');
        const box = canvas.parentElement.getBoundingClientRect();
        // Letterboxed portrait at 9:16 inside the safe box.
        const scale = Math.min(box.width / 9, box.height / 16);
        Object.assign(canvas.style, {
            position: 'absolute',
            width: `${9 * scale}px`,
            height: `${16 * scale}px`,
            left: `${(box.width - 9 * scale) / 2}px`,
            top: `${(box.height - 16 * scale) / 2}px`,
        });
        canvas.width = Math.round(9 * scale * devicePixelRatio);
        canvas.height = Math.round(16 * scale * devicePixelRatio);
        const context = canvas.getContext('2d');
        context.fillStyle = standIn.parts.script === '1' ? '#e0301e' : '#20c040';
        context.fillRect(0, 0, canvas.width, canvas.height);
        requestAnimationFrame(() => {
            loader.ready();
            standIn.started = true;
        });
    },
};
loader.bootEmscripten({ module: window.Module, script: 'game.js', wasm: 'game.wasm', data: 'game.data' });
