// The browser build's figures (a measurement, not a test): what a player downloads, gzip
// compressed; how long a fresh page takes from its load to the game's first drawn frame in
// headless Chromium; the frame times of a battle in the page; and the crowded battle's step +
// draw-list cost per frame in the page against the native release build on the same machine.
//
//   node tests/web/figures.mjs        # after tools/run-web.sh --build-only,
//                                      # cmake --build --preset web --target rowguard_crowd and
//                                      # cmake --build --preset release --target rowguard_crowd
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { command, launchBrowser, openGame, root, serveSite, site } from "./support.mjs";

const MB = 1024 * 1024;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figures = {};

// Download sizes.
const sizes = {};
for (const name of ["rowguard.wasm", "rowguard.js", "rowguard.data", "index.html", "rowguard-page.js"]) {
  const bytes = readFileSync(join(site, name));
  sizes[name] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}
const total = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
figures.download = { files: sizes, totalGzipMB: +(total / MB).toFixed(2),
  moduleGzipMB: +(sizes["rowguard.wasm"].gzip / MB).toFixed(2) };

const server = await serveSite();
const browser = await launchBrowser();
try {
  // Load to first frame, fresh storage each time.
  const loads = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, server.url, "seed=1");
    loads.push(await page.evaluate(() => window.rowguard.loadTimes));
    await context.close();
  }
  figures.loadToFirstFrameMs = { median: Math.round(median(loads.map((l) => l.firstFrame))),
    each: loads.map((l) => Math.round(l.firstFrame)),
    moduleFetchedMs: Math.round(median(loads.map((l) => l.fetched))),
    gameStartedMs: Math.round(median(loads.map((l) => l.started))) };

  // A battle's drawn frames in the page, on the browser's own animation frames.
  {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, server.url, "seed=2&autoplay");
    await command(page, "until Battle 600");
    await command(page, "step 1800");  // into the fight: units on the lane
    await page.evaluate(() => window.rowguard.frameStats());
    const started = Date.now();
    await new Promise((done) => setTimeout(done, 5000));
    const stats = await page.evaluate(() => window.rowguard.frameStats());
    const seconds = (Date.now() - started) / 1000;
    figures.battleInPage = { framesPerSecond: +(stats.frames / seconds).toFixed(1),
      stepMsPerFrame: +(stats.stepMs / stats.frames).toFixed(2),
      drawMsPerFrame: +(stats.drawListMs / stats.frames).toFixed(2), worstFrameMs: +stats.worstMs.toFixed(1) };
    await context.close();
  }

  // The crowded battle: page against native.
  const benchSite = join(root, "build/web/bench-site");
  const native = join(root, "build/release/rowguard_crowd");
  if (existsSync(join(benchSite, "rowguard_crowd.js")) && existsSync(native)) {
    const bench = await serveSite(benchSite.replace(/\/?$/, ""), "crowd.html");
    const page = await browser.newPage();
    await page.goto(bench.url + "crowd.html?frames=600");
    await page.waitForFunction(() => window.figures, { timeout: 240_000 });
    const web = await page.evaluate(() => window.figures);
    await bench.close();
    const nativeFigures = JSON.parse(execFileSync(native, ["600"], {
      env: { ...process.env, SDL_VIDEODRIVER: "offscreen" }, stdio: ["ignore", "pipe", "ignore"] }).toString()
      .trim().split("\n").pop());
    const sum = (f) => f.stepMeanMs + f.drawListMeanMs;
    figures.crowdedBattle = { browser: web, native: nativeFigures, ratio: +(sum(web) / sum(nativeFigures)).toFixed(2) };
  } else {
    figures.crowdedBattle = "not built: see the commands at the top of this file";
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(JSON.stringify(figures, null, 2));
