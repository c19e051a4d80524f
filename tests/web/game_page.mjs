// What the browser tests do to the game page: wait for a state, tap an
// interface object where it is drawn, pass the start menu's advert turn.
// State is read through the page's test hook (scenario expressions).
import assert from "node:assert/strict";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.TOMBOLA_PLAYWRIGHT || "playwright-core");

// Debian's Chromium with WebGL 2 in software (ANGLE over SwiftShader), and
// any further switches a test needs.
export async function launchBrowser(extraArgs = []) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", ...extraArgs];
  // Chromium refuses its sandbox as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
}

// Waits for fn(arg) in the page to be truthy; fails after `seconds` with what
// the page showed last.
export async function until(page, what, fn, arg, seconds, polling = 100) {
  try {
    await page.waitForFunction(fn, arg, { timeout: seconds * 1000, polling });
  } catch (err) {
    const state = await page.evaluate(() => ({
      scene: window.tombola && tombola.scene && tombola.scene(),
      frames: window.tombola && tombola.frames && tombola.frames(),
    })).catch(() => ({}));
    throw new Error(`${what} did not happen within ${seconds} s (${JSON.stringify(state)}): ${err.message}`);
  }
}

export const hook = (page, expression) => page.evaluate((e) => tombola.eval(e), expression);

// Opens the page, waits for its first frame and taps the cover away.
export async function openGame(page, url) {
  await page.goto(url);
  await until(page, "the first frame", () => window.tombola && tombola.ready(), null, 60);
  await page.tap("#cover");
  await until(page, "the cover to go", () => document.getElementById("cover").classList.contains("hidden"), null, 5);
}

// Taps an interface object where it is drawn, once it has stood still for a
// few frames run (panels slide in), or the page rests: it runs frames only
// while something changes.
export async function tapObject(page, name) {
  await until(page, `${name} still on screen`, (n) => {
    const r = tombola.rect(n);
    const frame = tombola.framesRun();
    const seen = window.__still;
    const same = r && seen && seen.name === n && seen.r.x === r.x && seen.r.y === r.y;
    if (!same) window.__still = r ? { name: n, r, frame } : null;
    const settled = same && (frame - seen.frame >= 5 || tombola.resting());
    return settled && r.y + r.h / 2 <= innerHeight && r.y - r.h / 2 >= 0;
  }, name, 60);
  const r = await page.evaluate((n) => tombola.rect(n), name);
  assert.ok(r, `${name} is on screen`);
  await page.touchscreen.tap(r.x, r.y);
}

// A start or resume button of the start menu: the first tap asks for the
// advert turn, the house advert (if one shows) is closed, the second tap
// goes. Each step waits for the page's answer to the one before. The first
// tap is not tapped again: a start button asks for the advert a moment
// after it, and a second tap landing once the turn is over would start the
// game itself. The second is taken once the game is starting: the menu's
// buttons go as the balls are thrown in.
export async function gatedTap(page, name) {
  await tapObject(page, name);
  await until(page, "the advert asked for", () => tombola.eval("key Publicidad") !== "0", null, 120);
  await until(page, "the advert turn", () => tombola.eval("key Publicidad") === "2", null, 120);
  const turnFrame = await page.evaluate(() => tombola.framesRun());
  await until(page, "a few frames on", (f) => tombola.framesRun() >= f + 3 || tombola.resting(), turnFrame, 120);
  if (await hook(page, "field VistaPublicidad.pantalla") === "1")
    await tapUntil(page, "btnCerrarPublicidad", "the advert closed",
                   () => tombola.eval("field VistaPublicidad.pantalla") !== "1", null, { frames: 60 });
  await tapUntil(page, name, "the game starting", (n) => tombola.scene() !== "inicio" || !tombola.rect(n), name);
}

// Taps an object until the page shows what the tap is for: `done` (a page
// function of `arg`) holds. The browser may draw only a few frames a second
// under load, so the wait follows the page, not a time. The frame count is
// read once the tap's touch start and end have both reached the page; the
// tap counts as missed only once `frames` frames have run since with `done`
// still false (or the page has run two and rests: it took the touch and
// found nothing to do), and only then is it tapped again, at most `tries`
// times in all.
export async function tapUntil(page, name, what, done, arg = null, { frames = 12, tries = 3, seconds = 120 } = {}) {
  for (let attempt = 1; ; attempt++) {
    await tapObject(page, name);
    const tapFrame = await page.evaluate(() => tombola.framesRun());
    let outcome;
    try {
      outcome = await page.waitForFunction(({ src, a, f, n }) => {
        if ((0, eval)(`(${src})`)(a)) return "done";
        const run = tombola.framesRun();
        return run >= f + n || (tombola.resting() && run >= f + 2) ? "missed" : false;
      }, { src: done.toString(), a: arg, f: tapFrame, n: frames }, { timeout: seconds * 1000, polling: 100 });
    } catch (err) {
      const state = await page.evaluate(() => ({ scene: tombola.scene(), frames: tombola.framesRun() })).catch(() => ({}));
      throw new Error(`${what} did not follow a tap on ${name} within ${seconds} s (${JSON.stringify(state)}): ${err.message}`);
    }
    if ((await outcome.jsonValue()) === "done") return attempt;
    assert.ok(attempt < tries, `${what}: ${tries} taps on ${name} were not taken`);
  }
}

// Waits until an interface object stands wholly in the viewport and has
// stopped moving: unmoved over a few frames run, or the page at rest (a
// panel has slid all the way in).
export async function untilSettled(page, name, what, seconds = 120) {
  await until(page, what, (n) => {
    const r = tombola.rect(n);
    const frame = tombola.framesRun();
    const key = `__settled_${n}`;
    const seen = window[key];
    const same = r && seen && seen.r.x === r.x && seen.r.y === r.y && seen.r.w === r.w && seen.r.h === r.h;
    if (!same) window[key] = r ? { r, frame } : null;
    const inside = r && r.x - r.w / 2 >= 0 && r.y - r.h / 2 >= 0 && r.x + r.w / 2 <= innerWidth &&
                   r.y + r.h / 2 <= innerHeight;
    return inside && same && (frame - seen.frame >= 5 || tombola.resting());
  }, name, seconds);
}
