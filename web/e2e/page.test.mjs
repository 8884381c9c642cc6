// The page in the browser a phone would open it in: it loads, reaches the
// title, a tap starts a run, swipes of a finger turn the character and make it
// jump, and the best score survives a reload; a best score goes to the online
// table through the page and the table shows in it. Needs build-web/site and
// build/quorvex-scores (made by scripts/web.sh) and a chromium on the PATH.
//   QUORVEX_WEB_SHOTS=DIR  also saves web-title.png, web-run.png and
//                          web-scores.png there
import { test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { mkdtempSync, rmSync } from "node:fs";
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const site = path.resolve(import.meta.dirname, "../../build-web/site");
const scoreServer = path.resolve(import.meta.dirname, "../../build/quorvex-scores");
const shots = process.env.QUORVEX_WEB_SHOTS;
const PHONE = { width: 390, height: 844 };
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
// A layout where a run without input meets a hazard within a few seconds.
const DEADLY_ROOM = "LT_rb_2_dressed";

// The page's files; `config`, when given, is what this host answers for the
// page's config.json, as a host that runs its own score server would.
function serve(config) {
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, "http://page").pathname.replace(/\/$/, "/index.html");
    if (config && name === "/config.json") {
      response.writeHead(200, { "content-type": "application/json" });
      response.end(JSON.stringify(config));
      return;
    }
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

// The score server on a free port with a table of its own, letting pages
// from `origin` read it; resolves once it listens.
async function startScores(db, origin) {
  const scores = spawn(scoreServer, ["--listen", "127.0.0.1:0", "--db", db, "--allow-origin", origin],
                       { stdio: ["ignore", "ignore", "pipe"] });
  // Read to the end: it logs every request.
  let log = "";
  scores.stderr.setEncoding("utf8");
  scores.stderr.on("data", (text) => { log += text; });
  let failed = false;
  scores.on("error", (error) => { failed = true; log += `${error.message}\n`; });
  const started = Date.now();
  for (;;) {
    const port = log.match(/listening on 127\.0\.0\.1:(\d+)/);
    if (port) return { process: scores, url: `http://127.0.0.1:${port[1]}` };
    if (failed || scores.exitCode !== null || Date.now() - started > 5000)
      throw new Error(`the score server did not start: ${log}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// The table's first page as any client reads it.
async function tablePage(url) {
  const reply = await fetch(`${url}/php/retrieve_scores.php`, {
    method: "POST", body: new URLSearchParams({ game_name: "quorvex", min_rank: "1" }) });
  assert.equal(reply.status, 200);
  return reply.text();
}

function launch(profile) {
  const args = ["--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
                "--disable-background-networking", "--disable-component-update", "--no-first-run"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  // A persistent profile: the saved data must outlive the page.
  return chromium.launchPersistentContext(profile, {
    executablePath, args, headless: true, viewport: PHONE, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1 });
}

// A run with a score that ends on a hazard: the score panel saves it.
async function endRunWithScore(page, address, score) {
  await page.goto(`${address}?report&seed=1&room=${DEADLY_ROOM}&score=${score}`);
  await waitFor(page, "the score panel after a death", (s) => s.panel === "SCORE");
  await page.waitForFunction(() => Module.filesKept > 0, null, { timeout: 10000 });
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
  const context = await launch(profile);
  const address = `http://127.0.0.1:${server.address().port}/`;
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const cdp = await context.newCDPSession(page);

    await endRunWithScore(page, address, 7);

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

test("a best score made in the page lands in the online table and the page shows it", async () => {
  const config = {};
  const server = await serve(config);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const work = mkdtempSync(path.join(tmpdir(), "quorvex-web-scores-"));
  let scores, context;
  try {
    scores = await startScores(path.join(work, "scores.sqlite"), origin);
    config.scoresUrl = scores.url;
    context = await launch(path.join(work, "profile"));
    const page = context.pages()[0] ?? (await context.newPage());
    await endRunWithScore(page, `${origin}/`, 7);

    // The table, a name typed and sent with the submit button.
    await page.goto(`${origin}/?report&highscores`);
    await waitFor(page, "the high-score panel",
                  (s) => s.panel === "HIGHSCORES" && s.buttons.submitButton);
    await page.keyboard.type("Ace");
    // The panel slides in: the button's place once it stays put.
    let submit;
    await waitFor(page, "the panel at rest", (s) => {
      const [at, before] = [s.buttons.submitButton, submit];
      submit = at;
      return at && before && at[0] === before[0] && at[1] === before[1];
    });
    await page.touchscreen.tap(submit[0], PHONE.height - submit[1]);

    const until = Date.now() + 10000;
    let table;
    while (!(table = await tablePage(scores.url)).startsWith("result=1_7_ace|")) {
      if (Date.now() > until) assert.fail(`the score did not reach the table: ${table}`);
      await page.waitForTimeout(50);
    }
    const shown = await waitFor(page, "the table's row in the panel",
                                (s) => s.highscoreLines[0]?.[1] === "ACE", 10);
    assert.deepEqual(shown.highscoreLines.slice(0, 2), [["1.", "ACE", "7"], ["2.", "...", "..."]]);

    const times = await page.evaluate((url) => performance.getEntriesByType("resource")
      .filter((e) => e.name.startsWith(url))
      .map((e) => `${e.name.slice(url.length)} ${Math.round(e.duration)} ms`), scores.url);
    console.log(`score requests from the page: ${times.join(", ")}`);
    if (shots) await page.screenshot({ path: path.join(shots, "web-scores.png") });
  } finally {
    await context?.close();
    server.close();
    if (scores) {
      scores.process.kill();
      await once(scores.process, "exit");
    }
    rmSync(work, { recursive: true, force: true });
  }
});
