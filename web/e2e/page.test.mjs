// The page in the browser a phone would open it in: it loads, reaches the
// title, a tap starts a run, swipes of a finger turn the character and make it
// jump, and the best score survives a reload. Needs build-web/site (made by
// scripts/web.sh) and a chromium on the PATH.
//   QUORVEX_WEB_SHOTS=DIR  also saves web-title.png and web-run.png there
import { test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { mkdtempSync, rmSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const site = path.resolve(import.meta.dirname, "../../build-web/site");
const shots = process.env.QUORVEX_WEB_SHOTS;
const PHONE = { width: 390, height: 844 };
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
// A layout where a run without input meets a hazard within a few seconds.
const DEADLY_ROOM = "LT_rb_2_dressed";

function serve() {
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, "http://page").pathname.replace(/\/$/, "/index.html");
    try {
      const body = await readFile(path.join(site, path.normalize(name)));
      response.writeHead(200, { "content-type": TYPES[path.extname(name)] ?? "text/plain" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The game's own state, as its --report JSON gives it, once per frame.
const report = (page) =>
  page.evaluate(() => {
    try { return JSON.parse(FS.readFile("/report.json", { encoding: "utf8" })); }
    catch { return null; }
  });

async function waitFor(page, what, check, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await report(page);
    if (state && check(state)) return state;
    if (Date.now() > until) assert.fail(`${what} did not happen; last state ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// One finger from `from` to `to` (page pixels) over a few frames.
async function swipe(cdp, page, from, to) {
  const steps = 6;
  const at = (i) => [{ x: from[0] + ((to[0] - from[0]) * i) / steps,
                       y: from[1] + ((to[1] - from[1]) * i) / steps }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(17);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i) });
  }
  await page.waitForTimeout(17);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Which way the character runs: the sign of its move over a few frames.
async function runningDirection(page) {
  const before = await report(page);
  await page.waitForTimeout(150);
  const after = await report(page);
  return Math.sign(after.characterX - before.characterX);
}

test("the page plays on a phone's screen with touch and keeps the best score", async () => {
  const server = await serve();
  const profile = mkdtempSync(path.join(tmpdir(), "quorvex-chromium-"));
  const args = ["--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
                "--disable-background-networking", "--disable-component-update", "--no-first-run"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  // A persistent profile: the saved data must outlive the page.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, args, headless: true, viewport: PHONE, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1 });
  const address = `http://127.0.0.1:${server.address().port}/`;
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const cdp = await context.newCDPSession(page);

    // A run with a score that ends on a hazard: the score panel saves it.
    await page.goto(`${address}?report&seed=1&room=${DEADLY_ROOM}&score=7`);
    await waitFor(page, "the score panel after a death", (s) => s.panel === "SCORE");
    await page.waitForFunction(() => Module.filesKept > 0, null, { timeout: 10000 });

    // A fresh visit: the loading bar, the intro, then the title screen.
    const started = Date.now();
    await page.goto(`${address}?report&seed=1`);
    await page.waitForFunction(() => Module.frames > 0, null, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => Module.firstFrameAt);
    console.log(`time to first frame: ${Math.round(firstFrame)} ms (${Date.now() - started} ms here)`);
    const title = await waitFor(page, "the title screen", (s) => s.scene === "title");
    await page.waitForTimeout(1500);
    if (shots) await page.screenshot({ path: path.join(shots, "web-title.png") });

    // A tap on the play button starts a run with the best score kept.
    const play = (await report(page)).buttons.playButton ?? title.buttons.playButton;
    assert.ok(play, `no play button among ${JSON.stringify(title.buttons)}`);
    await page.touchscreen.tap(play[0], PHONE.height - play[1]);
    const run = await waitFor(page, "a run", (s) => s.scene === "game" && "characterX" in s);
    assert.equal(run.bestScore, 7, "the best score did not survive the reload");

    // Let the character land, then turn it with a sideways swipe.
    await waitFor(page, "the character on the ground", (s) => s.grounded);
    const heading = await runningDirection(page);
    assert.notEqual(heading, 0, "the character does not run");
    const middle = [PHONE.width / 2, PHONE.height / 2];
    await swipe(cdp, page, middle, [middle[0] - heading * 120, middle[1]]);
    await page.waitForTimeout(300);
    assert.equal(await runningDirection(page), -heading, "a sideways swipe did not turn it");

    // An upward swipe makes it jump.
    await waitFor(page, "the character on the ground again", (s) => s.grounded);
    const ground = (await report(page)).characterY;
    await swipe(cdp, page, middle, [middle[0], middle[1] - 150]);
    const jump = await waitFor(page, "a jump", (s) => !s.grounded && s.characterY > ground + 0.2, 3);
    assert.ok(jump.characterY > ground);
    if (shots) await page.screenshot({ path: path.join(shots, "web-run.png") });

    // Frames per second during play.
    const frames = await page.evaluate(() => Module.frames);
    await page.waitForTimeout(3000);
    const fps = ((await page.evaluate(() => Module.frames)) - frames) / 3;
    console.log(`frames per second during play: ${fps.toFixed(1)}`);
    assert.ok(fps > 0);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
