// Loads the game: checks for WebGL 2, shows the loading bar while the wasm and the data
// arrive, starts the game and takes the cover away on its first frame. Registers the
// service worker that keeps the page playable offline.
"use strict";
(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");
  const say = (text) => { message.textContent = text; };

  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    document.getElementById("bar").hidden = true;
    say("This game draws with WebGL 2, which this browser does not offer (or has turned off). " +
        "A current browser on a phone or a computer plays it.");
    return;
  }
  const lose = probe.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();

  // Flags from the address (?autoplay&seed=3), only the harmless ones.
  const allowed = { autoplay: false, mute: false, seed: true, "frame-dt": true };
  const args = ["--data-dir", "/data"];
  for (const [key, value] of new URLSearchParams(location.search)) {
    if (!(key in allowed)) continue;
    args.push("--" + key);
    if (allowed[key]) args.push(value);
  }

  // Progress of both downloads: the wasm here, the data through emscripten's status lines.
  const parts = { wasm: [0, 0], data: [0, 0] };
  const show = () => {
    const done = parts.wasm[0] + parts.data[0], total = parts.wasm[1] + parts.data[1];
    fill.style.width = total > 0 ? Math.min(100, (100 * done) / total).toFixed(1) + "%" : "0";
  };

  async function fetchWithProgress(url, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    parts[part][1] = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !parts[part][1]) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      parts[part][0] += value.length;
      show();
    }
    const bytes = new Uint8Array(parts[part][0]);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  const errors = [];
  const Module = (window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: (line) => console.log(line),
    printErr: (line) => { console.warn(line); errors.push(line); if (errors.length > 20) errors.shift(); },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) { parts.data = [Number(m[1]), Number(m[2])]; show(); }
    },
    onAbort: (what) => say("The game stopped: " + what),
    postRun: [() => {
      // The cover goes on the game's first frame.
      const wait = () => {
        const s = window.convoy && window.convoy.state();
        if (s && s.frame > 0) {
          cover.classList.add("gone");
          window.convoyFirstFrameAt = performance.now(); // for the page benchmark
        }
        else if (errors.some((e) => e.startsWith("convoy:") || e.startsWith("web:"))) say(errors.join("\n"));
        else requestAnimationFrame(wait);
      };
      wait();
    }],
  });

  say("Loading");
  fetchWithProgress("convoy.wasm", "wasm").then((bytes) => {
    Module.wasmBinary = bytes;
    const script = document.createElement("script");
    script.src = "convoy.js";
    script.onerror = () => say("The game could not be loaded.");
    document.body.appendChild(script);
  }, (error) => say("The game could not be loaded (" + error.message + ")."));

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy:", e));
  }
})();
