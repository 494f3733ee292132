// The browser page's figures: what a first visit downloads (gzip-compressed), how long a warm
// browser takes from navigation to the game's first frame, and the frame rate of a level at
// 540x960 with chromium on two cores. Prints figures; asserts nothing.
//   node bench/web/page-bench.mjs PAGE_DIR [--cores 0,1] [--seconds 10] [--runs 5]
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { kPhone, launch, serve, state, waitFor } from "../../tests/browser/harness.mjs";

const args = process.argv.slice(2);
const pageDir = args[0];
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const cores = option("--cores", "0,1");
const seconds = Number(option("--seconds", "10"));
const runs = Number(option("--runs", "5"));
if (!pageDir) {
  console.error("usage: page-bench.mjs PAGE_DIR [--cores 0,1] [--seconds 10] [--runs 5]");
  process.exit(2);
}

// Transfer: every file of a first visit, as a server compressing with gzip -9 sends it.
const files = ["index.html", "page.js", "convoy.js", "convoy.wasm", "convoy.data", "sw.js", "manifest.webmanifest", "icon.png"];
let raw = 0, packed = 0;
console.log("transfer (gzip -9):");
for (const f of files) {
  const bytes = readFileSync(`${pageDir}/${f}`);
  const gz = f.endsWith(".png") ? bytes.length : gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${f.padEnd(22)} ${String(bytes.length).padStart(9)} -> ${String(gz).padStart(9)} bytes`);
}
console.log(`  ${"total".padEnd(22)} ${String(raw).padStart(9)} -> ${String(packed).padStart(9)} bytes (target <= 1000000)`);

const server = await serve(pageDir);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// First frame: one visit warms the browser's caches (and installs the service worker), then
// each reload is timed from navigation to the frame the page first sees drawn.
{
  const browser = await launch();
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(server.url);
  await waitFor(page, (s) => s.frame > 0, "the first frame");
  await page.evaluate(() => navigator.serviceWorker.ready);
  const times = [];
  for (let i = 0; i < runs; ++i) {
    await page.reload();
    await waitFor(page, (s) => s.frame > 0, "the first frame");
    times.push(await page.evaluate(() => window.convoyFirstFrameAt));
  }
  console.log(`first frame after navigation, warm: median ${median(times).toFixed(0)} ms of ${runs} ` +
              `(${times.map((t) => t.toFixed(0)).join(", ")}; target <= 500)`);
  await browser.close();
}

// Frame rate: the built-in player plays while chromium (and everything it starts) runs on
// two cores only; frames counted over `seconds` of play.
{
  // This process goes onto the two cores first: the browser and every process it starts
  // inherit them.
  execFileSync("taskset", ["-a", "-p", "-c", cores, String(process.pid)], { stdio: "ignore" });
  const browser = await launch();
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(server.url + "?autoplay");
  await waitFor(page, (s) => s.state === "Game" || s.state === "GameWait", "play", 60000);
  const a = await state(page);
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const b = await state(page);
  const elapsed = (Date.now() - t0) / 1000;
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  console.log(`frame rate at ${size[0]}x${size[1]} on cores ${cores}: ${((b.frame - a.frame) / elapsed).toFixed(1)} ` +
              `frames a second over ${elapsed.toFixed(1)} s (target 60; ${b.drawCalls} draw calls a frame)`);
  await browser.close();
}
console.log(`machine load while measured: ${readFileSync("/proc/loadavg", "utf8").trim()}`);
server.stop();
