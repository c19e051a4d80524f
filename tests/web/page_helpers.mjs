// What the browser tests do on the page: wait for a state read through the
// test hook, open the game and wake it with the first tap, tap an
// interface object where it is drawn, pass the advert turn.
import assert from "node:assert/strict";

// Waits for fn(arg) in the page to be truthy; fails after `seconds` with what
// `describe` read last.
export async function until(page, what, fn, arg, seconds) {
  try {
    await page.waitForFunction(fn, arg, { timeout: seconds * 1000, polling: 100 });
  } catch (err) {
    const state = await page.evaluate(() => ({
      scene: window.tombola && tombola.scene && tombola.scene(),
      frames: window.tombola && tombola.frames && tombola.frames(),
    })).catch(() => ({}));
    throw new Error(`${what} did not happen within ${seconds} s (${JSON.stringify(state)}): ${err.message}`);
  }
}

export const hook = (page, expression) => page.evaluate((e) => tombola.eval(e), expression);

export async function openGame(page, url) {
  await page.goto(url);
  await until(page, "the first frame", () => window.tombola && tombola.ready(), null, 60);
  const gl = await page.evaluate(() => typeof WebGL2RenderingContext !== "undefined" &&
                                       Module.ctx instanceof WebGL2RenderingContext);
  assert.equal(gl, true, "the program draws with WebGL 2");
  await tapCover(page);
}

// The cover invites the first touch, which also lets the sound start. The
// tap only wakes the page: the button beneath the cover's middle (the 90-ball
// game on a phone) must not take it, even a second later.
export async function tapCover(page) {
  assert.equal(await page.isVisible("#cover"), true);
  const menuState = () => page.evaluate(() => [tombola.eval("key Publicidad"), tombola.eval("key SaveNumeroBolas")]);
  const before = await menuState();
  await page.tap("#cover");
  await until(page, "the cover to go", () => document.getElementById("cover").classList.contains("hidden"), null, 5);
  const tapFrame = await page.evaluate(() => tombola.frames());
  await until(page, "a second of frames", (f) => tombola.frames() >= f + 60, tapFrame, 10);
  assert.deepEqual(await menuState(), before, "the tap on the cover pressed nothing beneath it");
}

// Taps an interface object where it is drawn, once it has stood still for
// a few frames (panels slide in).
export async function tapObject(page, name) {
  await until(page, `${name} still on screen`, (n) => {
    const r = tombola.rect(n);
    const frame = tombola.frames();
    const seen = window.__still;
    const same = r && seen && seen.name === n && seen.r.x === r.x && seen.r.y === r.y;
    if (!same) window.__still = r ? { name: n, r, frame } : null;
    return same && frame - seen.frame >= 5 && r.y + r.h / 2 <= innerHeight && r.y - r.h / 2 >= 0;
  }, name, 60);
  const r = await page.evaluate((n) => tombola.rect(n), name);
  await page.touchscreen.tap(r.x, r.y);
}

// A start or resume button of the start menu: the first tap asks for the
// advert turn, the house advert (if one shows) is closed, the second tap goes.
export async function gatedTap(page, name) {
  await tapObject(page, name);
  await until(page, "the advert turn", () => tombola.eval("key Publicidad") === "2", null, 30);
  const turnFrame = await page.evaluate(() => tombola.frames());
  await until(page, "a few frames on", (f) => tombola.frames() >= f + 3, turnFrame, 10);
  if (await hook(page, "field VistaPublicidad.pantalla") === "1") await tapObject(page, "btnCerrarPublicidad");
  await until(page, "the advert closed", () => tombola.eval("field VistaPublicidad.pantalla") !== "1", null, 30);
  await tapObject(page, name);
}

