// The page around the game's WebAssembly module: checks that the browser can run it, fetches
// the module with a loading bar, sizes the canvas (the whole screen of a portrait phone, a 9:16
// box elsewhere, at the device's pixel ratio), starts the sound on the first touch or key, and
// offers the game's automation console to scripts as `rowguard.console(line)`.
//
// The page's address is the command line: `?seed=3&lang=en&autoplay` starts the game as
// `--seed 3 --lang en --autoplay`.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("canvas");

  function fail(text) {
    cover.classList.add("failed");
    cover.style.display = "flex";
    statusLine.textContent = text;
  }

  function progress(share, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + "%";
    if (text) statusLine.textContent = text;
  }

  // What the browser lacks to run the game, or null.
  function missingFeature() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
      return "这个浏览器不支持 WebAssembly，无法运行游戏。\nThis browser cannot run WebAssembly, which the game needs. " +
        "Try a current Chrome, Firefox, Safari or Edge.";
    const probe = document.createElement("canvas");
    const gl = probe.getContext("webgl") || probe.getContext("experimental-webgl");
    if (!gl)
      return "这个浏览器没有开启 WebGL，无法显示游戏。\nThis browser has WebGL turned off or unavailable, and the game " +
        "draws with it. Turn on hardware acceleration or try another browser.";
    return null;
  }

  // The 9:16 box, or the whole window when the window is narrower than that (a phone held upright).
  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    if (w / h <= 9 / 16) {
      stage.style.width = w + "px";
      stage.style.height = h + "px";
    } else {
      stage.style.width = Math.floor(h * 9 / 16) + "px";
      stage.style.height = h + "px";
    }
  }

  // The command line from the page's address.
  function argumentsFromAddress() {
    const args = [];
    for (const [key, value] of new URLSearchParams(window.location.search)) {
      if (!/^[a-z][a-z-]*$/.test(key)) continue;
      args.push("--" + key);
      if (value !== "") args.push(value);
    }
    return args;
  }

  // Browsers keep sound off until the player touches the page: the first touch, click or key
  // wakes the game's audio.
  function resumeAudioOnFirstTouch() {
    const wake = function () {
      const sdl = window.Module && Module.SDL2;
      const context = sdl && sdl.audioContext;
      if (context && context.state === "suspended") context.resume();
      if (!context || context.state === "running") {
        for (const name of ["pointerdown", "touchend", "keydown"]) window.removeEventListener(name, wake, true);
      }
    };
    for (const name of ["pointerdown", "touchend", "keydown"]) window.addEventListener(name, wake, true);
  }

  // Fetches a file with its progress reported to `onBytes(received, total)`.
  async function fetchWithProgress(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !response.body.getReader) {
      const whole = new Uint8Array(await response.arrayBuffer());
      onBytes(whole.length, whole.length);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      onBytes(received, total);
    }
    const whole = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { whole.set(part, at); at += part.length; }
    return whole;
  }

  let started, startFailed;
  const ready = new Promise(function (resolve, reject) { started = resolve; startFailed = reject; });

  // For scripts and tests: the automation console, the frame figures, the storage's state.
  window.rowguard = {
    ready: ready,
    console: function (line) {
      const text = Module.ccall("rowguard_console", "string", ["string"], [String(line)]);
      return text === "" ? null : JSON.parse(text.split("\n").pop());
    },
    frameStats: function () { return JSON.parse(Module.ccall("rowguard_frame_stats", "string", [], [])); },
    storage: function () { return Object.assign({}, Module.rowguardStorage || {}); },
    loadTimes: {},
  };

  async function boot() {
    const missing = missingFeature();
    if (missing) { fail(missing); startFailed(new Error(missing)); return; }
    layout();
    window.addEventListener("resize", layout);
    resumeAudioOnFirstTouch();
    rowguard.loadTimes.start = performance.now();

    // The module is about nine tenths of the download; the font data the rest.
    let wasmShare = 0, dataShare = 0;
    const show = function () { progress(0.9 * wasmShare + 0.1 * dataShare, "加载中… Loading… " +
      Math.round((0.9 * wasmShare + 0.1 * dataShare) * 100) + "%"); };
    let wasm;
    try {
      wasm = await fetchWithProgress("rowguard.wasm", function (got, total) {
        wasmShare = total ? got / total : 0.5;
        show();
      });
    } catch (error) {
      fail("游戏文件无法下载。The game could not be downloaded: " + error.message);
      startFailed(error);
      return;
    }
    rowguard.loadTimes.fetched = performance.now();

    window.Module = {
      canvas: canvas,
      arguments: argumentsFromAddress(),
      wasmBinary: wasm,
      preRun: [function () { ENV.SDL_VIDEODRIVER = "emscripten"; }],
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      setStatus: function (text) {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
        if (m) { dataShare = Number(m[1]) / Number(m[2]); show(); }
      },
      onAbort: function (what) { fail("游戏出错了。The game stopped with an error: " + what); },
      rowguardStarted: function () {
        rowguard.loadTimes.started = performance.now();
        progress(1);
        // The first frame is drawn on the next animation frame.
        requestAnimationFrame(function () {
          requestAnimationFrame(function () {
            rowguard.loadTimes.firstFrame = performance.now();
            cover.style.display = "none";
            canvas.focus();
            started();
          });
        });
      },
      rowguardFailed: function (text) { fail("游戏无法启动。The game could not start: " + text); startFailed(new Error(text)); },
      rowguardEnded: function (code) { rowguard.exitCode = code; },
      rowguardStorageFailed: function (text) {
        const notice = document.getElementById("notice");
        notice.textContent = "这个浏览器不保存进度，关闭页面后进度会丢失。This browser keeps no storage for the page " +
          "(private mode?): progress lasts only while the page is open. (" + text + ")";
        notice.style.display = "block";
        setTimeout(function () { notice.style.display = "none"; }, 10000);
      },
    };
    const script = document.createElement("script");
    script.src = "rowguard.js";
    script.onerror = function () { fail("游戏文件无法下载。The game's script could not be downloaded."); };
    document.body.appendChild(script);
  }

  boot();
})();
