// The headless program under Node sees the machine's files under /host (its own data stays at /data).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/host");
  FS.mount(NODEFS, { root: "/" }, "/host");
});
