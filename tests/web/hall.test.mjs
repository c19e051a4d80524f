// The hall display in the browser: a caller's window and a hall window
// (?view=hall) side by side in one browser, the hall opened before the game.
// Taps on the caller's spin button draw real balls; the hall window draws
// each new state within 100 ms of the caller sending it (measured by the
// two pages' own timestamps of the send and of the frame drawn), and a hall
// window reloaded mid-game shows the same state on its first frame; the
// game menu's HALL button opens one.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import { serve } from "./static_server.mjs";
import { launchBrowser, until, openGame, tapUntil } from "./game_page.mjs";

const webDir = process.env.TOMBOLA_WEB_DIR;
const artefacts = process.env.TOMBOLA_WEB_ARTEFACTS;
assert.ok(webDir && artefacts, "TOMBOLA_WEB_DIR and TOMBOLA_WEB_ARTEFACTS are set by scripts/web/test");

const SIZE = { width: 800, height: 450 };
let server;
let browser;

before(async () => {
  await mkdir(artefacts, { recursive: true });
  server = await serve(webDir);
  // The two windows stand side by side, as on a caller's desk with a second
  // screen: neither counts as hidden behind the other.
  browser = await launchBrowser([
    "--disable-backgrounding-occluded-windows", "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling", "--disable-features=CalculateNativeWinOcclusion"]);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const field = (line, name) => {
  const m = new RegExp(`(?:^| )${name}=([^ ]*)`).exec(line || "");
  return m ? m[1] : null;
};

test("caller and hall side by side: each ball on the hall within 100 ms, a reload shows the same",
     { timeout: 600_000 }, async () => {
  const context = await browser.newContext({ viewport: SIZE, deviceScaleFactor: 1, hasTouch: true });
  const errors = [];
  try {
    // The hall window first: it waits for a game.
    const hall = await context.newPage();
    hall.on("pageerror", (e) => errors.push(`hall: ${e}`));
    await hall.goto(`${server.url}?view=hall`);
    await until(hall, "the hall's first frame", () => window.tombola && tombola.ready(), null, 60);
    assert.equal(await hall.isVisible("#cover"), false, "the players' screen has no cover");

    const caller = await context.newPage();
    caller.on("pageerror", (e) => errors.push(`caller: ${e}`));
    await openGame(caller, `${server.url}?seed=11`);
    assert.equal(await caller.evaluate(() => tombola.run(
      "key SaveNumeroBolas = 1\nkey SaveBolaSelec = 0\nkey SaveBolaSelecMin = 0\nkey SaveParImpar = 0\n" +
      "key SaveLetra = 1\nkey SaveContinuar = 0\nload juego")), 0);
    await until(hall, "the hall waiting with the 75 balls", () => {
      const d = tombola.hall.drawn;
      return d && / phase=0 /.test(d.line) && / total=75 /.test(d.line);
    }, null, 60);

    for (let n = 1; n <= 3; n++) {
      await until(caller, "the drum ready", (k) => tombola.eval("field Bombo.bomboActivo") === "1" &&
                  (k === 1 || tombola.eval("field Cuenco.moverOn") === "5"), n, 180);
      await tapUntil(caller, "btnGiraImg", "the drum to turn", () => tombola.eval("field Toque.btnOn") === "1");
      await until(caller, `ball ${n}`, (k) => tombola.eval("field Cuenco.cuentaBolas") === String(k), n, 300);
      const sent = await caller.evaluate((k) => tombola.hall.log.find((e) => / count=/.test(e.line) &&
                                          e.line.includes(` count=${k} `)), n);
      assert.ok(sent, `the caller sent ball ${n}`);
      const last = await caller.evaluate(() => tombola.eval("key ContinuaUltima"));
      assert.equal(field(sent.line, "last"), last, "the state sent is the stored game's");
      await until(hall, `ball ${n} on the hall`, (k) => tombola.hall.log.some((e) => e.drawnAt &&
                  e.line.includes(` count=${k} `)), n, 60);
      const drawn = await hall.evaluate((k) => tombola.hall.log.find((e) => e.drawnAt && e.line.includes(` count=${k} `)), n);
      const ms = drawn.drawnAt - sent.sentAt;
      console.log(`ball ${n} (${last}): on the hall ${ms.toFixed(1)} ms after the caller sent it ` +
                  `(received after ${(drawn.receivedAt - sent.sentAt).toFixed(1)} ms)`);
      assert.ok(ms <= 100, `ball ${n} took ${ms.toFixed(1)} ms to reach the hall`);
      assert.equal(field(drawn.line, "last"), last);
      assert.ok(field(drawn.line, "drawn").split(",").includes(last), "lit on the hall's board");
    }

    await until(caller, "the ball at rest", () => tombola.eval("field Cuenco.moverOn") === "5", null, 60);
    // The offline notice of a machine without a connection goes, as a
    // caller would send it away, before the picture of the two windows.
    if (await caller.evaluate(() => tombola.rect("btnAvisoExit"))) {
      await tapUntil(caller, "btnAvisoExit", "the notice to go", () => !tombola.rect("btnAvisoExit"), null, { frames: 90 });
    }
    await caller.screenshot({ path: `${artefacts}/hall-caller.png` });
    await hall.screenshot({ path: `${artefacts}/hall-display.png` });

    // A reload in the middle of the game: the first frame shows the state
    // the caller last sent, read from the browser's storage.
    const current = await caller.evaluate(() => tombola.hall.line);
    await hall.reload();
    await until(hall, "the reloaded hall's first frame", () => window.tombola && tombola.ready() && tombola.hall.drawn, null, 60);
    const first = await hall.evaluate(() => tombola.hall.log.filter((e) => e.drawnAt)[0]);
    assert.equal(first.line, current, "the reloaded hall shows the game as it is");

    // The caller's own HALL button (in the game menu) opens a hall window.
    await tapUntil(caller, "btnMenu", "the HALL button", () => !!tombola.rect("btnSala"));
    const opened = context.waitForEvent("page");
    await tapUntil(caller, "btnSala", "the hall window opened", () => tombola.hall.isOpen());
    const popup = await opened;
    await until(popup, "the opened hall's first frame", () => window.tombola && tombola.ready() && tombola.hall.drawn,
                null, 60);
    assert.match(popup.url(), /[?]view=hall$/);
    assert.equal(await popup.evaluate(() => tombola.hall.drawn.line), await caller.evaluate(() => tombola.hall.line));
    assert.equal(await caller.evaluate(() => tombola.hall.isOpen()), true);

    // The two windows side by side, for the README.
    const pictures = await Promise.all(["hall-caller.png", "hall-display.png"].map(
      async (f) => `data:image/png;base64,${(await readFile(`${artefacts}/${f}`)).toString("base64")}`));
    const both = await context.newPage();
    await both.setViewportSize({ width: SIZE.width * 2 + 30, height: SIZE.height + 20 });
    await both.setContent(`<body style="margin:0;background:#222;display:flex;gap:10px;padding:10px">` +
                          pictures.map((p) => `<img src="${p}" width="${SIZE.width}">`).join("") + `</body>`);
    await both.waitForFunction(() => [...document.images].every((i) => i.complete));
    await both.screenshot({ path: `${artefacts}/hall-side-by-side.png` });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
