// A phone closes a background tab without waiting for anything. Whatever the
// game had saved when its tab went is there in the next tab of the same site:
// the tab is closed at once at several moments of a draw (the frame a ball
// is counted, a moment into the next spin, the frame the second ball is
// counted), never after waiting for the copy to the browser's storage.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve } from "./static_server.mjs";
import { launchBrowser, until, hook, openGame, tapObject, gatedTap } from "./game_page.mjs";

let server;
let browser;

before(async () => {
  server = await serve(process.env.TOMBOLA_WEB_DIR);
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const count = (page) => hook(page, "field Cuenco.cuentaBolas").then(Number);

async function spin(page) {
  await until(page, "the drum ready", () => tombola.eval("field Bombo.bomboActivo") === "1", null, 120);
  await tapObject(page, "btnGiraImg");
  await until(page, "the drum to turn", () => tombola.eval("field Toque.btnOn") === "1", null, 10);
}

// Closes the tab with no grace: no beforeunload, no wait for pending saves.
// Returns the saved draw as the game held it just before.
async function closeNow(page) {
  const saved = await page.evaluate(() => ({
    balls: tombola.eval("key ContinuaNumeroBolas"),
    last: tombola.eval("key ContinuaUltima"),
  }));
  await page.close({ runBeforeUnload: false });
  return saved;
}

// A new tab: the resume offer holds `saved`; resuming shows its balls.
async function resumeIn(context, saved) {
  const page = await context.newPage();
  await openGame(page, server.url);
  assert.equal(await hook(page, "key SaveBtnContinua"), "1", "the game is offered for resuming");
  assert.equal(await hook(page, "key ContinuaNumeroBolas"), saved.balls, "every counted ball is kept");
  assert.equal(await hook(page, "key ContinuaUltima"), saved.last, "the last ball is kept");
  await gatedTap(page, "btnContinua");
  await until(page, "the resumed game", (n) => tombola.eval("field Cuenco.cuentaBolas") === n, saved.balls, 60);
  await until(page, "its lights", (n) => tombola.eval("count tag luz") === n, saved.balls, 30);
  return page;
}

test("phone: a tab closed at once keeps every saved ball", { timeout: 600_000 }, async () => {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true,
  });
  try {
    let page = await context.newPage();
    await openGame(page, `${server.url}?seed=11`);
    await gatedTap(page, "btn75");
    await until(page, "the game scene", () => tombola.scene() === "juego", null, 60);

    // 1. The frame the first ball is counted.
    await spin(page);
    await until(page, "the first ball", () => tombola.eval("field Cuenco.cuentaBolas") === "1", null, 300, "raf");
    let saved = await closeNow(page);
    assert.equal(saved.balls, "1");
    page = await resumeIn(context, saved);

    // 2. A moment into the next spin: the ball counted before is kept.
    await spin(page);
    saved = await closeNow(page);
    page = await resumeIn(context, saved);
    assert.equal(await count(page), 1);

    // 3. The frame the second ball is counted.
    await spin(page);
    await until(page, "the second ball", () => tombola.eval("field Cuenco.cuentaBolas") === "2", null, 300, "raf");
    saved = await closeNow(page);
    assert.equal(saved.balls, "2");
    page = await resumeIn(context, saved);
    await page.close();
  } finally {
    await context.close();
  }
});
