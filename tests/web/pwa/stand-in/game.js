// Stands in for the compiled game's script: it takes its data and its code through the same two hooks
// that an Emscripten build calls.
(function () {
    const Module = window.Module;
    const parts = window.standIn.parts;
    parts.script = '@TAG@';
    const data = Module.getPreloadedPackage('game.data', 0);
    parts.data = new TextDecoder().decode(new Uint8Array(data, 0, 16)).split('\n')[0];
    Module.instantiateWasm({}, (instance, module) => {
        const section = WebAssembly.Module.customSections(module, 'build')[0];
        parts.wasm = new TextDecoder().decode(new Uint8Array(section, 0, 16)).split('\n')[0];
        Module.onRuntimeInitialized();
    });
})();
