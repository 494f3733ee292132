// Runs inside the game's module, before main: the data directory is IndexedDB's copy, read
// back before the game starts, and the page's test hook reads the game's state.
Module["preRun"] = (Module["preRun"] || []).concat(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("convoy-data");
  FS.syncfs(true, function (error) {
    // A browser that refuses IndexedDB (a private window, say) still plays; nothing lasts.
    if (error) console.warn("storage: IndexedDB could not be read", error);
    removeRunDependency("convoy-data");
  });
});

window.convoy = {
  // {frame, state, stage, drawCalls, unsaved}; null until the game runs.
  state: function () {
    if (!Module["calledRun"] || !Module["_convoy_page_state"]) return null;
    return JSON.parse(UTF8ToString(Module["_convoy_page_state"]()));
  },
};
