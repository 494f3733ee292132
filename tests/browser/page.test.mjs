// The page in a real browser, played with touch as on a phone: Debian's chromium through
// playwright-core, the page served from 127.0.0.1. Tests wait on the game's own state
// (window.convoy.state()), never on the clock. CONVOY_PAGE_DIR is build/web/page;
// CONVOY_SHOTS, when set, keeps the screenshots there.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { Finger, count, kPhone, launch, pixels, serve, state, waitFor, waitGameTime } from "./harness.mjs";

const pageDir = process.env.CONVOY_PAGE_DIR;
assert.ok(pageDir, "CONVOY_PAGE_DIR names the built page");
const shots = process.env.CONVOY_SHOTS;
if (shots) mkdirSync(shots, { recursive: true });

let server, browser;
before(async () => {
  server = await serve(pageDir);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const playing = (s) => s.state === "Game" || s.state === "GameWait";
// Where a thumb rests: low on the screen, in the middle (CSS pixels of the 360x640 phone).
const kThumb = { x: 180, y: 460 };

async function phone(query = "") {
  const url = server.url + query;
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  return { context, page, errors };
}

async function screenshot(page, name) {
  const png = await page.screenshot();
  if (shots) writeFileSync(`${shots}/${name}.png`, png);
  return pixels(page, png);
}

// Asphalt is a blue-grey, a little darker under the title's cover.
const asphalt = (r, g, b) => b - r > 15 && b - r < 40 && g > r && g < b && r > 50 && r < 130;
const white = (r, g, b) => r > 215 && g > 215 && b > 215;
const blue = (r, g, b) => b > r + 60 && b > g + 20;
const red = (r, g, b) => r > g + 50 && r > b + 40;
const coin = (r, g, b) => r > 200 && g > 150 && b < 90;

// The first stage's course as the built-in player steers it, taken from the node launcher
// of the same build: where the thumb moves (CSS pixels) and when, in seconds of game time
// from the moment the finger went down. Keyed to the game's clock, so the page plays the
// same course.
function stageOnePath() {
  const dir = mkdtempSync(join(tmpdir(), "convoy-path-"));
  execFileSync("node", [join(pageDir, "..", "convoy-node.js"), "--headless", "--autoplay", "--levels", "1",
    "--record", join(dir, "finger.json"), "--data-dir", join(dir, "data")], { stdio: "ignore" });
  const events = JSON.parse(readFileSync(join(dir, "finger.json"), "utf8")).events;
  rmSync(dir, { recursive: true, force: true });
  const hold = events.findIndex((e, i) => i > 0 && e.type === "down");
  const scale = kPhone.viewport.width / 540;
  return events.slice(hold + 1).filter((e) => e.type === "move")
    .map((e) => [(e.frame - events[hold].frame) / 60, e.x * scale]);
}

async function startLevel(page) {
  await waitFor(page, (s) => s.state === "TitleWait", "the title");
  await page.touchscreen.tap(180, 320);
  return waitFor(page, playing, "play after the tap");
}

test("the title appears and shows the road and the first gates with their text", async () => {
  const { context, page, errors } = await phone();
  const s = await waitFor(page, (s) => s.state === "TitleWait", "the title");
  assert.equal(s.stage, 1);
  assert.ok(s.drawCalls > 0, "the title is drawn");
  const shot = await screenshot(page, "title");
  // Asphalt down the middle of the screen, blue and red gate panels further up, and the
  // white of the gates' numbers on them.
  assert.ok(count(shot, [0.3, 0.55, 0.7, 0.95], asphalt) > 0.3 * 0.4 * 0.4 * shot.width * shot.height, "road");
  assert.ok(count(shot, [0.2, 0.15, 0.8, 0.45], blue) > 500, "a blue gate");
  assert.ok(count(shot, [0.2, 0.15, 0.8, 0.45], red) > 500, "a red gate");
  assert.ok(count(shot, [0.2, 0.15, 0.8, 0.45], white) > 100, "the gates' text");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a tap starts the level; a held, dragged touch drives and steers the squad", async () => {
  const { context, page } = await phone();
  await startLevel(page);
  const finger = await Finger.on(page);
  await finger.down(kThumb.x, kThumb.y);
  const start = await state(page);
  let s = await waitGameTime(page, start.time, 1.0);
  assert.ok(s.squad.z > start.squad.z + 1, `driving forward: ${start.squad.z} -> ${s.squad.z}`);

  await finger.move(kThumb.x + 60, kThumb.y);
  const right = await waitGameTime(page, s.time, 0.6);
  assert.ok(right.squad.x > s.squad.x + 0.3, `drag right: ${s.squad.x} -> ${right.squad.x}`);
  await finger.move(kThumb.x - 60, kThumb.y);
  const left = await waitGameTime(page, right.time, 0.8);
  assert.ok(left.squad.x < right.squad.x - 0.3, `drag left: ${right.squad.x} -> ${left.squad.x}`);

  // The HUD is up while playing: a screenshot shows it over the road.
  const shot = await screenshot(page, "play");
  assert.ok(count(shot, [0.3, 0.6, 0.7, 0.95], asphalt) > 1000, "road under the squad");
  // The HUD over it: the stage's name and the money counter's digits, its coin, and the
  // course's progress bar.
  assert.ok(count(shot, [0.3, 0, 0.7, 0.07], white) > 200, "the stage's name");
  assert.ok(count(shot, [0.6, 0, 1, 0.08], coin) > 100, "the money counter's coin");
  assert.ok(count(shot, [0.1, 0.07, 0.9, 0.11], (r, g, b) => g > r + 60 && g > b + 40) > 50, "the progress bar");
  await finger.up();
  await context.close();
});

test("a scripted touch path clears the first stage, and a reload keeps the progress", async () => {
  // Every frame a 60th of a second, however slow the machine: the squad fires as often as on
  // a phone, so the path plays the same course.
  const path = stageOnePath();
  const { context, page } = await phone("?frame-dt=0.0166666675");
  await startLevel(page);
  const finger = await Finger.on(page);
  await finger.down(kThumb.x, kThumb.y);
  const t0 = (await state(page)).time;
  for (const [at, x] of path) {
    await waitGameTime(page, t0, at);
    await finger.move(x, kThumb.y);
  }
  const result = await waitFor(page, (s) => s.state === "ResultWait", "the result", 120000);
  await finger.up();
  assert.equal(result.stage, 2, "the first stage was cleared and the second is next");
  await screenshot(page, "result");
  // Saved means kept in IndexedDB, and only then does the page reload.
  await waitFor(page, (s) => s.unsaved === 0, "the save to reach IndexedDB");
  await page.reload();
  const back = await waitFor(page, (s) => s.state === "TitleWait", "the title after the reload");
  assert.equal(back.stage, 2, "progress survived the reload");
  await context.close();
});

test("hiding the page pauses the game and lifts the finger", async () => {
  const { context, page } = await phone();
  await startLevel(page);
  const finger = await Finger.on(page);
  await finger.down(kThumb.x, kThumb.y);
  const moving = await waitGameTime(page, (await state(page)).time, 0.5);

  // Headless chromium keeps every tab visible, so the page is told it is hidden the way a
  // browser tells it when the player switches apps.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const hidden = await state(page);
  await page.waitForTimeout(500);
  const later = await state(page);
  assert.equal(later.time, hidden.time, "game time stands still while hidden");
  assert.equal(later.squad.z, hidden.squad.z, "the squad stands still while hidden");
  assert.ok(hidden.squad.z >= moving.squad.z);

  await setHidden(false);
  const shown = await waitFor(page, (s) => s.time > later.time + 0.5, "the game to go on");
  // The finger was lifted when the page went: the squad waits for a new touch.
  assert.ok(Math.abs(shown.squad.z - later.squad.z) < 0.5, `no driving without a finger: ${later.squad.z} -> ${shown.squad.z}`);
  await finger.up();
  await context.close();
});

test("after the first visit the page plays offline", async () => {
  const { context, page } = await phone();
  await waitFor(page, (s) => s.state === "TitleWait", "the title");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  const s = await waitFor(page, (s) => s.state === "TitleWait", "the title offline");
  assert.ok(s.drawCalls > 0);
  await context.close();
});

test("without WebGL 2 the page says so instead of loading", async () => {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : original.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(server.url);
  const text = await page.locator("#message").textContent();
  assert.match(text, /WebGL 2/);
  assert.equal(await page.evaluate(() => !!window.Module), false, "the game was not loaded");
  await context.close();
});
