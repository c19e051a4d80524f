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

  // ?view=hall: this window is the players' screen of a game played in
  // another window of this browser.
  var hallView = params.get("view") === "hall";
  if (hallView) args = ["--hall-view"];

  var state = {started: false, failed: false, touched: false, webgl2: false};

  // The hall link: the caller's window stores each hall state in local
  // storage (a hall window opened or reloaded later starts from it) and
  // sends it on a BroadcastChannel; a hall window takes the newest one.
  // The same origin and device only: no server, no network.
  var HALL_KEY = "tombola.hall";
  var now = function() { return performance.timeOrigin + performance.now(); };
  var hall = {
    line: "", serial: 0, sentAt: 0, receivedAt: 0, window: null,
    // What is on the hall's screen: the serial and line drawn, when it was
    // sent by the caller and when it was drawn here (ms since the epoch).
    drawn: null,
    // The last lines sent (caller) or drawn (hall), with their times, for
    // the tests to measure by.
    log: [],
    note: function(entry) {
      hall.log.push(entry);
      if (hall.log.length > 500) hall.log.shift();
    },
    publish: function(line) {
      hall.line = line;
      hall.sentAt = now();
      hall.note({line: line, sentAt: hall.sentAt});
      try { localStorage.setItem(HALL_KEY, JSON.stringify({line: line, sentAt: hall.sentAt})); } catch (e) {}
      if (hall.channel) hall.channel.postMessage({line: line, sentAt: hall.sentAt});
    },
    take: function(line, sentAt) {
      if (typeof line !== "string" || line === hall.line) return;
      hall.line = line;
      hall.sentAt = sentAt || 0;
      hall.receivedAt = now();
      hall.serial++;
      // Drawn at once; the animation frames only follow the window's size.
      if (hallView && state.started && Module._tombola_hall_draw) Module._tombola_hall_draw();
    },
    shown: function(serial) {
      hall.drawn = {serial: serial, line: hall.line, sentAt: hall.sentAt, receivedAt: hall.receivedAt, drawnAt: now()};
      hall.note(hall.drawn);
    },
    toggle: function() {
      if (hall.window && !hall.window.closed) {
        hall.window.close();
        hall.window = null;
        return;
      }
      hall.window = window.open(location.pathname + "?view=hall", "tombola-hall", "popup,width=1280,height=720");
    },
    isOpen: function() { return !!(hall.window && !hall.window.closed); },
  };
  if ("BroadcastChannel" in window) {
    hall.channel = new BroadcastChannel("tombola-hall");
    hall.channel.onmessage = function(e) {
      var m = e.data || {};
      if (hallView && typeof m.line === "string") hall.take(m.line, m.sentAt);
      // A hall window that has just opened asks the caller for its state.
      if (!hallView && m.hello && hall.line) hall.channel.postMessage({line: hall.line, sentAt: hall.sentAt});
    };
  }
  if (hallView) {
    var fromStore = function(text) {
      try {
        var m = JSON.parse(text || "null");
        if (m) hall.take(m.line, m.sentAt);
      } catch (e) {}
    };
    fromStore(localStorage.getItem(HALL_KEY));
    // Without a BroadcastChannel the storage event still brings each state.
    window.addEventListener("storage", function(e) { if (e.key === HALL_KEY) fromStore(e.newValue); });
    if (hall.channel) hall.channel.postMessage({hello: true});
    document.title = "Tombola - hall";
  }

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
  // They change only as the page is resized or turned, so they are read
  // once and again after each of those, not on every frame.
  var insets = null;
  function inset(side) {
    if (!insets) {
      var style = getComputedStyle(document.documentElement);
      insets = {};
      ["left", "top", "right", "bottom"].forEach(function(s) {
        var n = parseFloat(style.getPropertyValue("--safe-" + s));
        insets[s] = isFinite(n) && n > 0 ? n : 0;
      });
    }
    return insets[side] || 0;
  }
  ["resize", "orientationchange"].forEach(function(type) {
    window.addEventListener(type, function() { insets = null; }, {capture: true, passive: true});
  });

  window.Module = {
    tombolaInset: inset,
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    setStatus: function(text) {
      if (!state.started && text) coverText.textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
    },
    tombolaHall: hall,
    tombolaStarted: function() {
      state.started = true;
      if (hallView) {
        // The players' screen takes no touch: no cover, no sound.
        state.touched = true;
        cover.classList.add("hidden");
        return;
      }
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

  // The program draws on demand and rests while nothing changes; any event
  // that may change the picture wakes it. Listening early in the capture
  // phase, beside SDL's own handlers, takes nothing from them.
  function wake() { if (state.started && Module._tombola_wake) Module._tombola_wake(); }
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove", "touchend",
   "touchcancel", "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "focus", "blur",
   "visibilitychange", "orientationchange"].forEach(function(type) {
    window.addEventListener(type, wake, {capture: true, passive: true});
  });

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
    // The newest game on record as its JSON export (null when none).
    record: function() {
      var v = str("tombola_record");
      return v === "" ? null : JSON.parse(v).games[0];
    },
    // {x, y, w, h} of an interface object in CSS pixels (x, y its centre).
    rect: function(object) {
      var v = str("tombola_rect", object).split(" ").map(Number);
      return v.length === 4 ? {x: v[0], y: v[1], w: v[2], h: v[3]} : null;
    },
    // Frames drawn, and frames run (drawn or not: a frame that changed
    // nothing on screen is not drawn).
    frames: function() { return Module._tombola_frames(); },
    framesRun: function() { return Module._tombola_frames_run(); },
    // True while the program rests (nothing on screen changes, no frames run).
    resting: function() { return !!Module._tombola_resting(); },
    firstFrameMs: function() { return Module._tombola_first_frame_ms(); },
    savesPending: function() { return Module._tombola_saves_pending(); },
    startTouched: hideCover,
    // The hall link as the page sees it (both windows).
    hall: hall,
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
