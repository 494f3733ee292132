// What the browser tests and the page benchmark share: the page served from 127.0.0.1,
// Debian's chromium, a phone-sized touch context, the page's state hook, and fingers sent
// as the browser's own touch events.
import { spawn } from "node:child_process";
import { chromium } from "playwright-core";

export const kChromium = process.env.CONVOY_CHROMIUM || "/usr/bin/chromium";
// WebGL 2 on SwiftShader where there is no GPU; no network traffic of chromium's own.
export const kChromiumArgs = ["--enable-unsafe-swiftshader", "--disable-background-networking",
  "--disable-component-update"];
// A phone held upright; the canvas's drawing buffer is 540x960.
export const kPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true };

// Serves `dir` on 127.0.0.1 at a free port; resolves to {url, stop}.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir],
      { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    const timer = setTimeout(() => { server.kill(); reject(new Error("the web server did not start: " + out)); }, 10000);
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /port (\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
      }
    });
    server.stderr.on("data", () => {}); // one line per request
    server.on("exit", (code) => { clearTimeout(timer); reject(new Error("the web server exited " + code + ": " + out)); });
  });
}

export function launch(extraArgs = []) {
  return chromium.launch({ executablePath: kChromium, args: [...kChromiumArgs, ...extraArgs] });
}

export function state(page) {
  return page.evaluate(() => (window.convoy ? window.convoy.state() : null));
}

// Waits until `test(state)` holds; the page is polled on its own animation frames.
export async function waitFor(page, test, what, timeout = 30000) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(20);
  }
  throw new Error(`timed out waiting for ${what}; the game's state: ${JSON.stringify(last)}`);
}

// Waits until the game's clock has run `seconds` past `from`.
export function waitGameTime(page, from, seconds) {
  return waitFor(page, (s) => s.time >= from + seconds, `game time ${from + seconds}`, 60000);
}

// One finger as the browser's touch events (CDP), in CSS pixels of the viewport.
export class Finger {
  constructor(cdp) { this.cdp = cdp; }
  static async on(page) { return new Finger(await page.context().newCDPSession(page)); }
  send(type, x, y) {
    const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  down(x, y) { return this.send("touchStart", x, y); }
  move(x, y) { return this.send("touchMove", x, y); }
  up() { return this.send("touchEnd"); }
}

// RGBA pixels of a PNG (a screenshot), decoded by the browser itself.
export async function pixels(page, png) {
  const data = "data:image/png;base64," + png.toString("base64");
  return page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return { width: img.width, height: img.height, data: Array.from(g.getImageData(0, 0, img.width, img.height).data) };
  }, data);
}

// Counts the pixels in a rectangle (fractions of the picture) that `test(r, g, b)` accepts.
export function count(picture, [x0, y0, x1, y1], test) {
  let n = 0;
  const { width, height, data } = picture;
  for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); ++y) {
    for (let x = Math.floor(x0 * width); x < Math.floor(x1 * width); ++x) {
      const i = 4 * (y * width + x);
      if (test(data[i], data[i + 1], data[i + 2])) ++n;
    }
  }
  return n;
}
