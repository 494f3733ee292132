// Runs inside the node launcher's module, before main: the launcher reads the real
// environment (XDG_DATA_HOME, HOME), as convoy does, not emscripten's made-up one.
Module["preRun"] = (Module["preRun"] || []).concat(function () {
  for (const name in process.env) ENV[name] = process.env[name];
});
