// What the browser tests share: a static server for the built site on 127.0.0.1, Debian's
// Chromium started headless through puppeteer-core (never a browser of its own), and the page's
// console bridge as an async call.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const root = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const site = process.env.ROWGUARD_WEB_SITE || join(root, "build/web/site");
export const shots = join(root, "build/web/test-shots");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".css": "text/css",
};

// Serves the site folder on a free port of 127.0.0.1; resolves to { url, close }.
export function serveSite(folder = site, index = "index.html") {
  statSync(join(folder, index));  // fails early, naming the file, when the site is not built
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(folder, path === "/" ? index : path));
    if (!file.startsWith(folder)) { response.writeHead(403).end(); return; }
    let body;
    try { body = readFileSync(file); } catch { response.writeHead(404).end("no such file"); return; }
    response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                              "Content-Length": body.length, "Cache-Control": "no-store" });
    response.end(body);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((closed) => { server.closeAllConnections(); server.close(closed); }),
  })));
}

// Chromium from Debian, headless on software WebGL, with a profile of its own.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "rowguard-chromium-"));
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-gpu-sandbox", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic",
    // A page in a background tab must keep its timers: the tests hide pages on purpose.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({
    executablePath: process.env.ROWGUARD_CHROMIUM || "/usr/bin/chromium",
    headless: true, args, userDataDir: profile, protocolTimeout: 240_000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// Opens the game with a command line (`?seed=3&autoplay`) and waits for its first frame.
export async function openGame(context, url, query = "", viewport = { width: 390, height: 844, deviceScaleFactor: 2 }) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") page.errors.push(message.text()); });
  await page.setViewport(viewport);
  await page.goto(url + "index.html" + (query ? "?" + query : ""));
  await waitReady(page);
  return page;
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.rowguard && window.rowguard.loadTimes.firstFrame, { timeout: 60_000 });
}

// One console command; resolves to its JSON answer (throws on a refusal).
export async function command(page, line) {
  const answer = await page.evaluate((l) => window.rowguard.console(l), line);
  if (!answer || !answer.ok) throw new Error(`console "${line}": ${JSON.stringify(answer)}`);
  return answer;
}

// Taps a control once it is up: steps a second at a time, at most `seconds` times.
export async function tapWhenShown(page, name, seconds = 20) {
  let last;
  for (let i = 0; i < seconds; i++) {
    last = await page.evaluate((l) => window.rowguard.console(l), "tap " + name);
    if (last && last.ok) return last;
    await command(page, "step 60");
  }
  throw new Error(`"${name}" was not there to tap: ${JSON.stringify(last)}`);
}

export const state = async (page) => (await command(page, "state")).state;

// Waits until the page's storage has written back everything asked of it so far.
export async function storageSettled(page) {
  await page.waitForFunction(() => {
    const s = window.rowguard.storage();
    return s.mounted && !s.busy && !s.again;
  }, { timeout: 30_000 });
  return page.evaluate(() => window.rowguard.storage());
}

// The frame as the player sees it: the canvas's pixels in the page's screenshot.
export async function canvasShot(page, path) {
  const canvas = await page.$("#canvas");
  return canvas.screenshot({ path });
}

export function readPng(path) { return readFileSync(path); }
