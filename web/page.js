// The page around the game's module. Loaded before morrowvane.js, which reads
// Module.
//
// What is where:
// - #screen, the canvas: the game's picture, painted band by band
//   (page.paintBand). Not focusable; a click or a tap on it focuses the
//   command field, and is "any key" while the game waits for one
//   (Module.morrowvaneAwaits, set by the game's suspensions).
// - #command in form #entry: the one text field, the only keyboard target.
//   A hardware key's keydown and keyup go to the module as they are (code,
//   key, modifiers) and are kept from the field when the game takes them.
//   Text that arrives without such a key (an on-screen keyboard, an IME's
//   composition, keyCode 229, a paste) is compared with what the field held
//   before: removed characters become Backspaces, new ones the keys that
//   type them (typeText). Enter comes as the keydown or as the form's submit.
//   The field is emptied at Enter and when its text was taken as "any key".
// - #mirror (30 rows of text) and #live (aria-live) for screen readers,
//   filled by page.mirrorRow and page.announce.
// - #again, the offer of another game, shown by page.gameOver.
// Keys into the module: passKey(code, key) writes them to the module's room,
// then _morrowvane_key_down(modifiers) / _morrowvane_key_up().
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const mirror = document.getElementById("mirror");
  const live = document.getElementById("live");
  const again = document.getElementById("again");
  const field = document.getElementById("command");
  const entry = document.getElementById("entry");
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

  // A key's code and key into the module's room for them, NUL-ended and cut
  // to fit.
  const encoder = new TextEncoder();
  const keyTextSize = 64;
  function passKey(code, key) {
    const room = Module._morrowvane_key_text();
    [code, key].forEach((text, i) => {
      const slot = Module.HEAPU8.subarray(room + i * keyTextSize, room + (i + 1) * keyTextSize - 1);
      const { written } = encoder.encodeInto(text, slot);
      Module.HEAPU8[room + i * keyTextSize + written] = 0;
    });
  }

  // One press and release, as a key with no modifier held would give them.
  function tapKey(code, key, shift) {
    passKey(code, key);
    Module._morrowvane_key_down(shift ? 4 : 0);
    passKey(code, key);
    Module._morrowvane_key_up();
  }

  // The physical key that types a character on a US layout, where there is
  // one the game tells apart; the character itself names the key otherwise.
  function codeOf(character) {
    if (/^[a-z]$/i.test(character)) return "Key" + character.toUpperCase();
    if (/^[0-9]$/.test(character)) return "Digit" + character;
    return character === " " ? "Space" : "";
  }

  function typeText(text) {
    for (const character of text)
      tapKey(codeOf(character), character, character !== character.toLowerCase());
  }

  // What the field held when its text last went to the game: the next input
  // event's change is measured from it.
  let typed = [];
  function emptyField() {
    field.value = "";
    typed = [];
  }

  let running = false;
  field.addEventListener("keydown", (event) => {
    if (!running || event.isComposing || event.keyCode === 229) return;
    passKey(event.code, event.key);
    if (!Module._morrowvane_key_down(modifiers(event))) return;
    event.preventDefault();
    if (event.key === "Enter") emptyField();
    // What the field shows follows the game's line.
    else if (event.key === "Backspace") field.value = (typed = typed.slice(0, -1)).join("");
  });
  field.addEventListener("keyup", (event) => {
    if (!running || event.isComposing || event.keyCode === 229) return;
    passKey(event.code, event.key);
    if (Module._morrowvane_key_up()) event.preventDefault();
  });
  // Text taken as the key that ends a wait is no part of a command line: the
  // field is emptied, but not under a composition, which the keyboard would
  // only write back; the rest of it is dropped, as keys typed ahead are.
  let composing = false, dropping = false;
  field.addEventListener("compositionstart", () => { composing = true; });
  field.addEventListener("compositionend", () => {
    composing = false;
    if (dropping) setTimeout(() => { if (!composing) { dropping = false; emptyField(); } });
  });
  field.addEventListener("input", () => {
    const now = Array.from(field.value);
    if (!running || dropping) {
      typed = now;
      return;
    }
    const anyKey = !!Module.morrowvaneAwaits;
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let i = typed.length; i > same; --i) tapKey("Backspace", "Backspace", false);
    typeText(now.slice(same).join(""));
    typed = now;
    if (!anyKey) return;
    if (composing) dropping = true;
    else emptyField();
  });
  // Enter from a keyboard that sends no key for it (keyCode 229).
  entry.addEventListener("submit", (event) => {
    event.preventDefault();
    if (!running) return;
    tapKey("Enter", "Enter", false);
    emptyField();
  });
  field.addEventListener("blur", () => { if (running) Module._morrowvane_focus_lost(); });
  // The field keeps the focus through a click on the canvas.
  canvas.addEventListener("mousedown", (event) => {
    event.preventDefault();
    field.focus();
  });
  canvas.addEventListener("click", () => {
    field.focus();
    if (running && Module.morrowvaneAwaits) tapKey("Space", " ", false);
  });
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
  field.focus();
})();
