// The page around the program: hands it the flags from the address, shows
// the cover until the first touch (browsers start sound only then), offers
// the test hook as window.tombola and registers the service worker.
"use strict";

(function() {
  var cover = document.getElementById("cover");
  var coverText = document.getElementById("cover-text");
  var coverNote = document.getElementById("cover-note");

  // Only these address parameters become flags, each as one argument, so an
  // address can choose a scene or a seed and nothing else.
  var params = new URLSearchParams(location.search);
  var args = [];
  if (/^[a-z]{1,32}$/.test(params.get("scene") || "")) args.push("--scene", params.get("scene"));
  if (/^[0-9]{1,19}$/.test(params.get("seed") || "")) args.push("--seed", params.get("seed"));

  var state = {started: false, failed: false, touched: false, webgl2: false};

  function hideCover() {
    if (!state.started || state.touched) return;
    state.touched = true;
    cover.classList.add("hidden");
    // SDL resumes its audio on input events; resume it here as well, inside
    // the touch itself, which is what the browser asks for.
    var ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
    document.getElementById("canvas").focus();
  }
  // The cover goes on the click that ends the touch, not before: a tap's
  // pointer, touch and mouse events then all land on the cover, and none
  // reaches the menu button that lies under it.
  cover.addEventListener("click", hideCover);
  cover.addEventListener("keydown", hideCover);

  var probe = document.createElement("canvas").getContext("webgl2");
  state.webgl2 = !!probe;

  // The device's safe-area insets in CSS px, read from the page's own
  // env(safe-area-inset-*) through custom properties of the root.
  function inset(side) {
    var v = getComputedStyle(document.documentElement).getPropertyValue("--safe-" + side);
    var n = parseFloat(v);
    return isFinite(n) && n > 0 ? n : 0;
  }

  window.Module = {
    tombolaInset: inset,
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    setStatus: function(text) {
      if (!state.started && text) coverText.textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
    },
    tombolaStarted: function() {
      state.started = true;
      cover.classList.add("ready");
      coverText.textContent = "Tap to play";
      coverNote.textContent = "Sound starts with your first touch";
    },
    tombolaFailed: function() {
      state.failed = true;
      coverText.textContent = "This browser cannot run the game";
      coverNote.textContent = state.webgl2 ? "" : "WebGL 2 is needed";
    },
  };
  if (!state.webgl2) Module.tombolaFailed();

  function str(fn, arg) {
    var p = arg === undefined ? Module["_" + fn]() : Module.ccall(fn, "number", ["string"], [arg]);
    return Module.UTF8ToString(p);
  }

  // The test hook: scenario expressions and scripts, as the scenario runner
  // reads them ("key ContinuaNumeroBolas", "field Cuenco.cuentaBolas").
  window.tombola = {
    state: state,
    ready: function() { return state.started && Module._tombola_frames() > 0; },
    eval: function(expression) {
      var v = str("tombola_eval", expression);
      return v === "" ? null : v;
    },
    number: function(expression) {
      var v = this.eval(expression);
      return v === null ? null : Number(v);
    },
    run: function(script) { return Module.ccall("tombola_run", "number", ["string"], [script]); },
    scene: function() { return str("tombola_scene"); },
    // {x, y, w, h} of an interface object in CSS pixels (x, y its centre).
    rect: function(object) {
      var v = str("tombola_rect", object).split(" ").map(Number);
      return v.length === 4 ? {x: v[0], y: v[1], w: v[2], h: v[3]} : null;
    },
    frames: function() { return Module._tombola_frames(); },
    firstFrameMs: function() { return Module._tombola_first_frame_ms(); },
    savesPending: function() { return Module._tombola_saves_pending(); },
    startTouched: hideCover,
  };

  // A phone freezes or closes a hidden tab without asking. Each commit is
  // already kept in localStorage before it returns; the copy of the file to
  // IndexedDB starts here too, so the next visit seldom needs that snapshot.
  function flushSaves() {
    if (state.started && Module._tombola_flush_saves) Module._tombola_flush_saves();
  }
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") flushSaves();
  });
  window.addEventListener("pagehide", flushSaves);

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function() {
      navigator.serviceWorker.register("sw.js").catch(function(err) {
        console.warn("tombola: no offline copy (" + err + ")");
      });
    });
  }
})();
