// The game in a real browser: Debian's headless Chromium loads the built page from a local
// server, and the tests drive it through the page's console bridge with the same words as the
// desktop console (state, until, step, tap). Build first: tools/run-web.sh --build-only; the
// screenshot comparison also runs the desktop binary (ROWGUARD_DESKTOP_BINARY, default
// build/asan/rowguard) under SDL's offscreen driver.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { canvasShot, command, launchBrowser, openGame, root, serveSite, shots, state, storageSettled,
  tapWhenShown, waitReady } from "./support.mjs";

let server, browser;

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe("a new player's first run", () => {
  let context, page;
  before(async () => {
    context = await browser.createBrowserContext();  // a profile with empty storage
    page = await openGame(context, server.url, "seed=3&autoplay");
  });
  after(async () => context?.close());

  test("the first battle shows the tour, the computer player wins it, and the menu shows the won stage", async () => {
    await command(page, "until Battle 600");
    const battle = await state(page);
    assert.equal(battle.guide?.tour, "battle", "a new player's first battle starts the tour");

    const won = await command(page, "until Success 40000");
    assert.ok(won.frames > 0);
    // On the mini-game platform a win is followed by an interstitial, which the player closes.
    await tapWhenShown(page, "InterstitialAdCloseButton");
    await tapWhenShown(page, "returnToMenuBtn");
    await command(page, "until Menu 3000");
    const menu = await state(page);
    assert.equal(menu.gameState, "Menu");
    assert.ok(menu.menu, "the menu's state is shown");
    const saved = JSON.parse((await command(page, "save")).save);
    assert.equal(saved.currentStageIndex, 1, "stage 0 is won: the next stage is open");
    assert.deepEqual(page.errors, []);
  });

  test("a reload continues from the browser's storage", async () => {
    const storage = await storageSettled(page);
    assert.equal(storage.error, null);
    assert.ok(storage.writes > 0, "the save was written back to IndexedDB");
    await page.reload();
    await waitReady(page);
    await command(page, "until Menu 1200");
    const saved = JSON.parse((await command(page, "save")).save);
    assert.equal(saved.currentStageIndex, 1, "the won stage is still won after the reload");
  });
});

describe("the page's visibility", () => {
  test("a hidden page pauses a running battle and writes the save back", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await openGame(context, server.url, "seed=5");
      await command(page, "until Battle 600");
      await command(page, "step 30");
      await storageSettled(page);
      const writesBefore = (await page.evaluate(() => window.rowguard.storage())).writes;
      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        Object.defineProperty(document, "hidden", { value: true, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      const hidden = await state(page);
      assert.equal(hidden.gameState, "Pause");
      assert.equal(hidden.timeScale, 0);
      const storage = await storageSettled(page);
      assert.ok(storage.writes > writesBefore, "the hide's save reached IndexedDB");

      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
        Object.defineProperty(document, "hidden", { value: false, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      assert.equal((await state(page)).gameState, "Pause", "coming back leaves the pause to the player");
    } finally {
      await context.close();
    }
  });
});

describe("the page around the game", () => {
  test("keys and touches reach the game, and the canvas is drawn at the device's pixel ratio", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await openGame(context, server.url, "seed=3");
      await command(page, "until Battle 600");
      await command(page, "step 60");  // the first piece is in
      for (let i = 0; i < 20 && (await state(page)).guide?.pending; i++) await command(page, "step 30");
      const size = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        return { width: c.width, height: c.height, css: c.getBoundingClientRect().width, ratio: devicePixelRatio };
      });
      assert.equal(size.ratio, 2);
      assert.equal(size.width, Math.round(size.css * size.ratio), "the canvas has a pixel for each device pixel");

      const column = (s) => Math.min(...s.board.piece.cells.map((cell) => cell[0]));
      const tipUp = async () => {  // the tour takes the player's moves once its tip is up
        for (let i = 0; i < 20 && (await state(page)).guide?.pending; i++) await command(page, "step 30");
      };
      const start = column(await state(page));
      await page.keyboard.press("ArrowLeft");  // the tour's first step asks for a move left
      // The key reaches the game with the page's next animation frame, not with a console step.
      for (let i = 0; i < 30 && column(await state(page)) === start; i++) {
        await new Promise((resolve) => setTimeout(resolve, 20));
        await command(page, "step 1");
      }
      assert.equal(column(await state(page)), start - 1, "the left key moves the piece a column");

      // Then a move right: a finger sliding right over the board.
      await tipUp();
      const box = await (await page.$("#canvas")).boundingBox();
      const y = box.y + box.height * 0.45, x = box.x + box.width * 0.3;
      const client = await page.createCDPSession();
      const touch = (type, px) => client.send("Input.dispatchTouchEvent",
        { type, touchPoints: type === "touchEnd" ? [] : [{ x: px, y }] });
      // Touches, like keys, reach the game with the page's animation frames.
      const frames = () => new Promise((resolve) => setTimeout(resolve, 20));
      await touch("touchStart", x);
      await frames();
      for (let i = 1; i <= 6; i++) {
        await touch("touchMove", x + i * box.width * 0.03);
        await frames();
        await command(page, "step 1");
      }
      await touch("touchEnd", 0);
      for (let i = 0; i < 30 && column(await state(page)) <= start - 1; i++) {
        await frames();
        await command(page, "step 1");
      }
      const slid = column(await state(page));
      assert.ok(slid > start - 1, `the slide moves the piece right (from column ${start - 1} to ${slid})`);
    } finally {
      await context.close();
    }
  });

  test("without the browser's storage the game still runs and the player is told it will not last", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
      });
      await page.goto(server.url + "index.html?seed=1");
      await waitReady(page);
      await command(page, "until Battle 600");
      assert.match(await page.$eval("#notice", (e) => e.textContent), /storage/);
      assert.equal(await page.$eval("#notice", (e) => getComputedStyle(e).display), "block");
    } finally {
      await context.close();
    }
  });

  test("a browser without WebAssembly is told so instead of a blank page", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      await page.goto(server.url + "index.html");
      const text = await page.$eval("#status", (e) => e.textContent);
      assert.match(text, /WebAssembly/);
      assert.equal(await page.$eval("#cover", (e) => getComputedStyle(e).display), "flex");
    } finally {
      await context.close();
    }
  });
});

// Loads two PNG files into a page and measures how far apart they are.
async function compareImages(page, a, b) {
  const url = (file) => "data:image/png;base64," + readFileSync(file).toString("base64");
  return page.evaluate(async (first, second) => {
    const load = (src) => new Promise((done, fail) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = () => fail(new Error("not a picture"));
      image.src = src;
    });
    const [x, y] = await Promise.all([load(first), load(second)]);
    const pixels = (image) => {
      const canvas = document.createElement("canvas");
      canvas.width = x.width;
      canvas.height = x.height;
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0, x.width, x.height);
      return g.getImageData(0, 0, x.width, x.height).data;
    };
    const p = pixels(x), q = pixels(y);
    let sum = 0, far = 0;
    for (let i = 0; i < p.length; i += 4) {
      const d = (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2])) / 3;
      sum += d;
      if (d > 64) far++;
    }
    const count = p.length / 4;
    return { sizes: [[x.width, x.height], [y.width, y.height]], meanDifference: sum / count, farShare: far / count };
  }, url(a), url(b));
}

describe("the browser's picture", () => {
  test("a seeded battle frame looks like the desktop's offscreen screenshot of it", async () => {
    const desktop = process.env.ROWGUARD_DESKTOP_BINARY || join(root, "build/asan/rowguard");
    assert.ok(existsSync(desktop), `the desktop binary ${desktop} is needed (build the asan preset first)`);
    const frames = 240;
    const desktopShot = join(shots, "battle-desktop.png");
    const browserShot = join(shots, "battle-browser.png");
    const saveDir = join(shots, "desktop-save");
    rmSync(saveDir, { recursive: true, force: true });
    execFileSync(desktop, ["--seed", "11", "--platform", "WX", "--frames", String(frames), "--save-dir", saveDir,
      "--screenshot", desktopShot], {
      env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy",
        ASAN_OPTIONS: "detect_leaks=0" },
      stdio: ["ignore", "ignore", "pipe"], timeout: 120_000,
    });

    const context = await browser.createBrowserContext();
    try {
      // The desktop window's size, so both draw the same layout at the same scale.
      const page = await openGame(context, server.url, `seed=11&frames=${frames}`,
        { width: 540, height: 960, deviceScaleFactor: 1 });
      await page.waitForFunction(() => window.rowguard.exitCode !== undefined, { timeout: 60_000 });
      await canvasShot(page, browserShot);
      const result = await compareImages(page, desktopShot, browserShot);
      assert.deepEqual(result.sizes[0], result.sizes[1], "the same frame size");
      assert.ok(result.meanDifference < 8, `on average close (${result.meanDifference.toFixed(2)} of 255)`);
      assert.ok(result.farShare < 0.05, `few pixels far apart (${(result.farShare * 100).toFixed(2)} %)`);
    } finally {
      await context.close();
    }
  });
});
