// The page around the game's module: the canvas it paints, its keys, the
// text mirror and live region, the tab's comings and goings, and the offer of
// another game at the end. Loaded before morrowvane.js, which reads Module.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const mirror = document.getElementById("mirror");
  const live = document.getElementById("live");
  const again = document.getElementById("again");
  const rows = [];
  for (let row = 1; row <= 30; ++row) {
    const line = document.createElement("div");
    mirror.appendChild(line);
    rows.push(line);
  }

  // Crisp at any zoom or pixel density: the canvas covers a whole number of
  // device pixels per game pixel, the nearest to 1:1 in CSS pixels.
  function fitToPixels() {
    const ratio = window.devicePixelRatio || 1;
    const multiple = Math.max(1, Math.round(ratio));
    canvas.style.width = (canvas.width * multiple / ratio) + "px";
    canvas.style.height = (canvas.height * multiple / ratio) + "px";
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener("change", fitToPixels, { once: true });
  }
  fitToPixels();

  let paintAsked = false;
  function paintSoon() {
    if (paintAsked) return;
    paintAsked = true;
    requestAnimationFrame(() => {
      paintAsked = false;
      Module._morrowvane_paint();
    });
  }

  // The refresh passes run only while they may make a frame: a pass that
  // made none, or manual display, stops them; the game's next wait starts
  // them again. So a game waiting for a key costs no timer at all.
  let refreshMs = 0, refreshTimer = null, frameMade = false;
  function refreshPass() {
    frameMade = false;
    if (!Module._morrowvane_refresh() || !frameMade) {
      clearInterval(refreshTimer);
      refreshTimer = null;
    }
  }
  function passSoon() {
    if (refreshMs && refreshTimer === null) refreshTimer = setInterval(refreshPass, refreshMs);
  }

  let painted = false;
  const page = {
    paintBand(bytes, y, count, width) {
      context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), width, count), 0, y);
      if (!painted) performance.mark("morrowvane-first-frame");  // for the figures in bench/
      painted = true;
    },
    mirrorRow(row, text) { rows[row - 1].textContent = text; },
    announce(text) { live.textContent = text; },
    refreshEvery(milliseconds) {
      refreshMs = milliseconds;
      passSoon();
    },
    gameOver() {
      again.hidden = false;
      document.getElementById("play-again").focus();
    },
  };

  function modifiers(event) {
    return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
           (event.metaKey ? 8 : 0);
  }

  // The event's code and key into the module's room for them, NUL-ended
  // and cut to fit.
  const encoder = new TextEncoder();
  const keyTextSize = 64;
  function passKeyText(event) {
    const room = Module._morrowvane_key_text();
    [event.code, event.key].forEach((text, i) => {
      const field = Module.HEAPU8.subarray(room + i * keyTextSize, room + (i + 1) * keyTextSize - 1);
      const { written } = encoder.encodeInto(text, field);
      Module.HEAPU8[room + i * keyTextSize + written] = 0;
    });
  }

  let running = false;
  canvas.addEventListener("keydown", (event) => {
    if (!running) return;
    passKeyText(event);
    if (Module._morrowvane_key_down(modifiers(event))) event.preventDefault();
  });
  canvas.addEventListener("keyup", (event) => {
    if (!running) return;
    passKeyText(event);
    if (Module._morrowvane_key_up()) event.preventDefault();
  });
  canvas.addEventListener("blur", () => { if (running) Module._morrowvane_focus_lost(); });
  canvas.addEventListener("mousedown", () => canvas.focus());
  document.addEventListener("visibilitychange", () => {
    if (running && document.visibilityState === "visible") Module._morrowvane_tab_shown();
  });
  document.getElementById("play-again").addEventListener("click", () => location.reload());

  window.Module = {
    morrowvanePage: page,
    morrowvaneWake() { frameMade = true; paintSoon(); },
    morrowvaneGameWaits: passSoon,
    print() {},
    printErr(text) { console.error(text); },
    preRun: [() => { running = true; }],
  };
  canvas.focus();
})();
