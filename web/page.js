// The page around the game's module. It starts compiling morrowvane.wasm
// first, sets up Module, then loads morrowvane.js itself (so that a missing
// module is told on the page).
//
// What is where:
// - #screen, the canvas: the game's picture, painted band by band, each
//   the rectangle that changed (page.paintBand). Not focusable; a click or
//   a tap on it focuses the command field, and is "any key" while the game
//   waits for one (Module.morrowvaneAwaits, set by the game's suspensions).
// - #command in form #entry: the one text field, the only keyboard target.
//   A hardware key's keydown and keyup go to the module as they are (code,
//   key, modifiers) and are kept from the field when the game takes them.
//   Text that arrives without such a key (an on-screen keyboard, an IME's
//   composition, keyCode 229, a paste) is compared with what the field held
//   before: removed characters become Backspaces, new ones the keys that
//   type them (typeText). Enter comes as the keydown or as the form's submit.
//   The field is emptied at Enter and when its text was taken as "any key".
// - #transcript (role="log"): what the game tells, one paragraph each time
//   the core's reader tells something (page.transcribe); a screen reader
//   speaks each as it comes, and a player can read them back. The typed line
//   is the field's own, which a screen reader speaks there.
// - #again, the offer of another game, shown by page.gameOver in the field's
//   place (#bar holds both, so nothing moves); #full-screen beside them.
// - #minutes, the time limit: a choice reloads the page with ?minutes=N,
//   which the game is started with (its --minutes); ten minutes otherwise.
// - #status over the canvas: the loading sign, then any failure's message.
// - #head: the game's name and a line on how to play.
// fit() sizes the canvas to the viewport (above a phone's keyboard, the
// visual viewport) after everything else on the page has taken its room.
// Keys into the module: passKey(code, key) writes them to the module's room,
// then _morrowvane_key_down(modifiers) / _morrowvane_key_up().
"use strict";

(function () {
  // The module's code is fetched and compiled from here on, while the page
  // is set up and morrowvane.js loads: the browser holds back a large
  // response until something reads it, and the compiler reads it as it comes.
  // Served without its type (application/wasm) it is compiled from the whole
  // file instead.
  const wasmFile = "morrowvane.wasm";
  function compileWhole() {
    return fetch(wasmFile, { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error(wasmFile + ": " + response.status);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes));
  }
  let compiled = null;
  if (location.protocol !== "file:" && typeof WebAssembly === "object") {
    compiled = WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch(wasmFile, { credentials: "same-origin" }))
          .catch(compileWhole)
      : compileWhole();
    compiled.catch(() => {});  // told on the page once the module asks for it
  }

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const transcript = document.getElementById("transcript");
  const again = document.getElementById("again");
  const field = document.getElementById("command");
  const entry = document.getElementById("entry");

  const layout = document.getElementById("page");
  const status = document.getElementById("status");
  const fullScreen = document.getElementById("full-screen");

  // What failed and what to do, where the screen would be.
  let failed = false;
  function fail(text) {
    failed = true;
    running = false;
    status.className = "failure";
    status.setAttribute("role", "alert");
    status.textContent = text;
  }

  // As large as the viewport allows after the rest of the page, never more:
  // a whole number of device pixels per game pixel (crisp) where that keeps
  // at least three quarters of the largest fit, else the largest fit itself.
  // With a phone's keyboard up the page is laid into the visual viewport,
  // so the prompt row and the field stay above the keyboard.
  function fit() {
    const view = window.visualViewport;
    const keyboard = view && view.scale < 1.01 && view.height < innerHeight - 1;
    layout.style.top = keyboard ? view.offsetTop + "px" : "";
    layout.style.height = keyboard ? view.height + "px" : "";
    const ratio = window.devicePixelRatio || 1;
    const box = layout.getBoundingClientRect();
    const style = getComputedStyle(layout);
    const gap = parseFloat(style.rowGap) || 0;
    let width = box.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    let height = box.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    for (const other of layout.children)
      if (other.id !== "stage" && getComputedStyle(other).position !== "absolute" &&
          other.getBoundingClientRect().height > 0)
        height -= other.getBoundingClientRect().height + gap;
    const largest = Math.max(0, Math.min(width / canvas.width, height / canvas.height));
    const whole = Math.floor(largest * ratio + 1e-9);
    const scale = whole >= 1 && whole >= 0.75 * largest * ratio ? whole / ratio : largest;
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
    document.getElementById("bar").style.width = Math.max(canvas.width * scale, 280) + "px";
    deviceScale = scale * ratio;
  }
  let fitAsked = false, deviceScale = 1;
  function fitSoon() {
    if (fitAsked) return;
    fitAsked = true;
    requestAnimationFrame(() => { fitAsked = false; fit(); });
  }
  function watchRatio() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener("change", () => {
      fit();
      watchRatio();
    }, { once: true });
  }
  addEventListener("resize", fit);
  if (window.visualViewport) {
    visualViewport.addEventListener("resize", fit);
    visualViewport.addEventListener("scroll", fitSoon);
  }
  document.addEventListener("fullscreenchange", fit);
  watchRatio();

  if (document.fullscreenEnabled) {
    fullScreen.hidden = false;
    fullScreen.addEventListener("click", () => {
      const done = () => field.focus();
      if (document.fullscreenElement) document.exitFullscreen().then(done, done);
      else document.documentElement.requestFullscreen().then(done, done);
    });
    document.addEventListener("fullscreenchange", () => {
      fullScreen.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
    });
  }

  // A new frame is painted as soon as the game hands the page back (it
  // wakes the page from inside its pass), so the canvas holds it before the
  // browser's next frame whatever the pass's phase against the display's.
  let paintAsked = false;
  function paintSoon() {
    if (paintAsked) return;
    paintAsked = true;
    queueMicrotask(() => {
      paintAsked = false;
      Module._morrowvane_paint();
      markFirstFrame();
    });
  }
  // Once the whole first frame is on the canvas (it may come in several
  // bands): the mark for the figures in bench/. Once it is on the screen (or
  // after a tenth of a second where no frame is drawn, in a hidden tab): what
  // the frame tells, then the service worker, whose first visit fetches
  // every file again.
  function markFirstFrame() {
    if (!painted || markedFirst) return;
    markedFirst = true;
    performance.mark("morrowvane-first-frame");
    let shown = false;
    const afterShown = () => {
      if (shown) return;
      shown = true;
      if (running) Module._morrowvane_tell();  // not after a failure stopped the module
      // Offline once visited, and installable: the service worker keeps the site.
      if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("sw.js").catch((error) => console.warn(String(error)));
    };
    requestAnimationFrame(() => setTimeout(afterShown));
    setTimeout(afterShown, 100);
  }

  // The refresh passes run only while they may make a frame: a pass that
  // made none, or manual display, stops them; the game's next wait starts
  // them again, but after manual display only once the game was notified
  // (its display mode changes with a notification), so that the command
  // entry's waits, one a pass, start no timer. So a game waiting for a key
  // costs no timer at all. The first pass comes as soon as the game waits,
  // not a period later (the first frame, the introduction, is made by one).
  let refreshMs = 0, refreshTimer = null, frameMade = false, passesWanted = true;
  function refreshPass() {
    frameMade = false;
    const more = Module._morrowvane_refresh();
    if (!more) passesWanted = false;
    if (!more || !frameMade) {
      clearInterval(refreshTimer);
      refreshTimer = null;
    }
  }
  function passSoon() {
    if (!refreshMs || refreshTimer !== null || !passesWanted) return;
    refreshTimer = setInterval(refreshPass, refreshMs);
    // Once the game has handed the page back (a timer of 0 would wait 4 ms).
    const first = refreshTimer;
    queueMicrotask(() => { if (refreshTimer === first) refreshPass(); });
  }

  let painted = false, markedFirst = false, lastTold = "", repeats = 0;
  const transcriptLength = 500;  // paragraphs kept, many games' worth
  const page = {
    paintBand(image, x, y) {
      context.putImageData(image, x, y);
      if (!painted && !failed) status.textContent = "";
      painted = true;
    },
    // One insertion a paragraph: a screen reader speaks each addition to a
    // log as one message, and each message cuts the one before it short.
    transcribe(text) {
      const paragraph = document.createElement("p");
      // A screen reader drops an insertion equal to the one before as a
      // duplicate event, but a move that leads nowhere tells the same place
      // again: a repeat differs by a trailing no-break space, never spoken.
      repeats = text === lastTold ? repeats + 1 : 0;
      paragraph.textContent = text + "\u00a0".repeat(repeats % 2);
      transcript.appendChild(paragraph);
      while (transcript.childElementCount > transcriptLength) transcript.firstElementChild.remove();
      lastTold = text;
    },
    refreshEvery(milliseconds) {
      refreshMs = milliseconds;
      passSoon();
    },
    gameOver(promptShown) {
      over = true;
      // Its key is taken: the prompt would ask for one that does nothing now.
      if (promptShown) {
        context.fillStyle = "#000";
        context.fillRect(0, canvas.height - 16, canvas.width, 16);
      }
      entry.classList.add("over");
      again.hidden = false;
      document.getElementById("play-again").focus();
      // A screen reader takes the focus's move for the caret's and says
      // nothing of it: the transcript says what happened and what comes next.
      page.transcribe("The game is over. Press Enter to play again.");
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
    if (text) started = true;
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

  // A game is in progress from its first key to its end: leaving the page
  // then asks first.
  let running = false, started = false, over = false;
  addEventListener("beforeunload", (event) => {
    if (!started || over || failed) return;
    event.preventDefault();
    event.returnValue = "";
  });
  const modifierKeys = ["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock", "NumLock"];

  field.addEventListener("keydown", (event) => {
    if (!running || event.isComposing || event.keyCode === 229) return;
    passKey(event.code, event.key);
    if (!Module._morrowvane_key_down(modifiers(event))) return;
    if (!modifierKeys.includes(event.key)) started = true;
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
  // A key that cuts a screen reader's reading of the whole page short can
  // leave the focus on the page itself; the field takes it back, so the next
  // key still reaches the game. Tab and a click still move on.
  let keyAt = -Infinity;
  field.addEventListener("keydown", () => { keyAt = performance.now(); }, { capture: true });
  field.addEventListener("blur", (event) => {
    if (running) Module._morrowvane_focus_lost();
    if (!over && event.relatedTarget === null && performance.now() - keyAt < 500)
      setTimeout(() => { if (document.activeElement === document.body) field.focus(); });
  });
  // The field keeps the focus through a click on the canvas.
  canvas.addEventListener("mousedown", (event) => {
    event.preventDefault();
    field.focus();
  });
  canvas.addEventListener("click", () => {
    field.focus();
    if (running && Module.morrowvaneAwaits) {
      started = true;
      tapKey("Space", " ", false);
    }
  });
  document.addEventListener("visibilitychange", () => {
    if (running && document.visibilityState === "visible") {
      Module._morrowvane_tab_shown();
      markFirstFrame();
    }
  });
  document.getElementById("play-again").addEventListener("click", () => location.reload());

  // A longer time limit, for players who listen: the next game's, from the
  // page's address, so that Play again (a reload) keeps it.
  const limit = document.getElementById("minutes");
  const asked = new URLSearchParams(location.search).get("minutes");
  if ([...limit.options].some((option) => option.value === asked)) limit.value = asked;
  limit.addEventListener("change", () => {
    const address = new URL(location.href);
    address.searchParams.set("minutes", limit.value);
    location.assign(address);
  });

  const wasmMissing = "The game could not be loaded: morrowvane.wasm is missing from the site " +
    "or could not be read. Copy the whole site folder again, and serve .wasm files as " +
    "application/wasm.";
  window.Module = {
    morrowvanePage: page,
    arguments: ["--minutes", limit.value],
    morrowvaneWake() { frameMade = true; paintSoon(); },
    morrowvaneGameWaits: passSoon,
    morrowvaneNotified() { passesWanted = true; },
    morrowvaneScale: () => deviceScale,  // device pixels per game pixel
    print() {},
    printErr(text) { console.error(text); },
    preRun: [() => { running = !failed; }],
    // The module compiled above, instantiated with the imports morrowvane.js
    // gives.
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)), () => fail(wasmMissing));
      return {};
    },
    onAbort(reason) {
      const text = String(reason);
      if (!painted && /wasm/.test(text)) fail(wasmMissing);
      else fail("The game stopped on an error (" + text + "). Reload the page to play again.");
    },
  };

  fit();
  field.focus();
  if (location.protocol === "file:") {
    fail("The game cannot run from a file opened in the browser: the browser will not load " +
         "its module from file://. Serve the folder and open its address, for example with " +
         "bash scripts/web.sh, which prints the address to open.");
    return;
  }
  if (typeof WebAssembly !== "object") {
    fail("This browser cannot run the game: it has no WebAssembly.");
    return;
  }
  const module = document.createElement("script");
  module.src = "morrowvane.js";
  module.onerror = () => fail("The game could not be loaded: morrowvane.js is missing from " +
                              "the site or could not be read. Copy the whole site folder again.");
  document.body.appendChild(module);
})();
