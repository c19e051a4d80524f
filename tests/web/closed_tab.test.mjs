// A phone closes a background tab without waiting for anything. Whatever the
// game had saved when its tab went is there in the next tab of the same site:
// the tab's process is killed at several moments of a draw (the frame a ball
// is saved, a moment into the next spin, the frame the second ball is saved),
// each with the copy of the saved game to the browser's storage held up; the
// game's record comes back in step with it.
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

// From here on the copies of the saved game to the browser's storage stay
// under way: none finishes (a slow phone's storage, or a tab killed sooner
// than a copy takes). What the game saves from now on is only in the page.
const holdCopies = (page) => page.evaluate(() => {
  if (window.__copiesHeld) return;
  window.__copiesHeld = true;
  const copy = Module.FS.syncfs;
  Module.FS.syncfs = (populate, done) => { if (populate) copy(populate, done); };
});

// Ends the tab the way a phone ends a background one: its page process is
// killed at once, with no unload. Returns the saved draw as the game held it.
async function killTab(page) {
  const saved = await page.evaluate(() => ({
    balls: tombola.eval("key ContinuaNumeroBolas"),
    last: tombola.eval("key ContinuaUltima"),
    game: tombola.record().id,
  }));
  const cdp = await page.context().newCDPSession(page);
  const crashed = page.waitForEvent("crash", { timeout: 30_000 });
  cdp.send("Page.crash").catch(() => {});  // never answered: the page is gone first
  await crashed;
  await page.close().catch(() => {});
  return saved;
}

// A new tab: the resume offer holds `saved`; resuming shows its balls.
async function resumeIn(context, saved) {
  const page = await context.newPage();
  await openGame(page, server.url);
  assert.equal(await hook(page, "key SaveBtnContinua"), "1", "the game is offered for resuming");
  assert.equal(await hook(page, "key ContinuaNumeroBolas"), saved.balls, "every counted ball is kept");
  assert.equal(await hook(page, "key ContinuaUltima"), saved.last, "the last ball is kept");
  // The game's record keeps them too, in step with the saved game.
  const record = await page.evaluate(() => tombola.record());
  assert.equal(record.id, saved.game, "the same game is on record");
  assert.deepEqual([String(record.balls.length), String(record.balls.at(-1)?.ball)], [saved.balls, saved.last],
                   "the record holds every saved ball, the last one last");
  await gatedTap(page, "btnContinua");
  await until(page, "the resumed game", (n) => tombola.eval("field Cuenco.cuentaBolas") === n, saved.balls, 60);
  await until(page, "its lights", (n) => tombola.eval("count tag luz") === n, saved.balls, 30);
  return page;
}

test("phone: a tab killed at once keeps every saved ball", { timeout: 600_000 }, async () => {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true,
  });
  try {
    let page = await context.newPage();
    await openGame(page, `${server.url}?seed=11`);
    await gatedTap(page, "btn75");
    await until(page, "the game scene", () => tombola.scene() === "juego", null, 60);

    // 1. The frame the first ball is saved.
    await holdCopies(page);
    await spin(page);
    await until(page, "the first ball", () => tombola.eval("key ContinuaNumeroBolas") === "1", null, 300, "raf");
    let saved = await killTab(page);
    assert.equal(saved.balls, "1");
    page = await resumeIn(context, saved);

    // 2. A moment into the next spin: the ball saved before is kept.
    await holdCopies(page);
    await spin(page);
    saved = await killTab(page);
    page = await resumeIn(context, saved);
    assert.equal(await count(page), 1);

    // 3. The frame the second ball is saved.
    await spin(page);
    await holdCopies(page);
    await until(page, "the second ball", () => tombola.eval("key ContinuaNumeroBolas") === "2", null, 300, "raf");
    saved = await killTab(page);
    assert.equal(saved.balls, "2");
    page = await resumeIn(context, saved);
    await page.close();
  } finally {
    await context.close();
  }
});
