// The web build in Debian's Chromium at a phone and a tablet viewport, both
// with touch: the page starts with WebGL 2, a tap starts a 75-ball game, a
// tap on the spin button draws a real ball, and a reload offers to resume
// that draw. State is read through the page's test hook (scenario
// expressions), and a screenshot of each viewport is kept.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { serve } from "./static_server.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.TOMBOLA_PLAYWRIGHT || "playwright-core");

const webDir = process.env.TOMBOLA_WEB_DIR;
const artefacts = process.env.TOMBOLA_WEB_ARTEFACTS;
assert.ok(webDir && artefacts, "TOMBOLA_WEB_DIR and TOMBOLA_WEB_ARTEFACTS are set by scripts/web/test");

const VIEWPORTS = [
  // One drawing pixel per CSS pixel: the browser here renders in software.
  { name: "phone", viewport: { width: 412, height: 915 }, deviceScaleFactor: 1 },
  { name: "tablet", viewport: { width: 820, height: 1180 }, deviceScaleFactor: 1 },
];

let server;
let browser;

before(async () => {
  await mkdir(artefacts, { recursive: true });
  server = await serve(webDir);
  const args = [
    // WebGL 2 without a GPU: ANGLE over SwiftShader.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist",
  ];
  // Chromium refuses its sandbox as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// Waits for fn(arg) in the page to be truthy; fails after `seconds` with what
// `describe` read last.
async function until(page, what, fn, arg, seconds) {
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

const hook = (page, expression) => page.evaluate((e) => tombola.eval(e), expression);

async function openGame(page, url) {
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
async function tapCover(page) {
  assert.equal(await page.isVisible("#cover"), true);
  const menuState = () => page.evaluate(() => [tombola.eval("key Publicidad"), tombola.eval("key SaveNumeroBolas")]);
  const before = await menuState();
  await page.tap("#cover");
  await until(page, "the cover to go", () => document.getElementById("cover").classList.contains("hidden"), null, 5);
  const tapFrame = await page.evaluate(() => tombola.framesRun());
  // A second of frames, or the program at rest: it runs frames only while something changes.
  await until(page, "a second of frames", (f) => tombola.framesRun() >= f + 60 || tombola.resting(), tapFrame, 10);
  assert.deepEqual(await menuState(), before, "the tap on the cover pressed nothing beneath it");
}

// Taps an interface object where it is drawn, once it has stood still for
// a few frames (panels slide in).
async function tapObject(page, name) {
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
  await page.touchscreen.tap(r.x, r.y);
}

// A start or resume button of the start menu: the first tap asks for the
// advert turn, the house advert (if one shows) is closed, the second tap goes.
async function gatedTap(page, name) {
  await tapObject(page, name);
  await until(page, "the advert turn", () => tombola.eval("key Publicidad") === "2", null, 30);
  const turnFrame = await page.evaluate(() => tombola.framesRun());
  await until(page, "a few frames on", (f) => tombola.framesRun() >= f + 3 || tombola.resting(), turnFrame, 10);
  if (await hook(page, "field VistaPublicidad.pantalla") === "1") await tapObject(page, "btnCerrarPublicidad");
  await until(page, "the advert closed", () => tombola.eval("field VistaPublicidad.pantalla") !== "1", null, 30);
  await tapObject(page, name);
}

for (const v of VIEWPORTS) {
  test(`${v.name} ${v.viewport.width}x${v.viewport.height}: tap to start, spin draws a ball, reload resumes`,
       { timeout: 420_000 }, async () => {
    const context = await browser.newContext({
      acceptDownloads: true,
      viewport: v.viewport, deviceScaleFactor: v.deviceScaleFactor, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    try {
      await openGame(page, `${server.url}?seed=7`);
      const scene = await page.evaluate(() => tombola.scene());
      if (scene === "inicio") {
        await gatedTap(page, "btn75");
        await until(page, "the game scene", () => tombola.scene() === "juego", null, 60);
      } else {
        // No start menu in this build: the game is chosen as the menu would.
        assert.equal(await page.evaluate(() => tombola.run("key SaveNumeroBolas = 1\nload juego")), 0);
      }
      await until(page, "the 75 balls", () => tombola.eval('object "bolas75(Clone)" exists') === "1", null, 30);
      assert.equal(await hook(page, "field Cuenco.cuentaBolas"), "0");

      // The spin button answers once the drum has its balls and stands ready.
      await until(page, "the drum ready", () => tombola.eval("field Bombo.bomboActivo") === "1", null, 120);
      await tapObject(page, "btnGiraImg");
      await until(page, "the drum to turn", () => tombola.eval("field Toque.btnOn") === "1", null, 10);
      await until(page, "a drawn ball", () => tombola.eval("field Cuenco.cuentaBolas") === "1", null, 300);
      assert.equal(await hook(page, "key ContinuaNumeroBolas"), "1");
      const drawn = await hook(page, "key ContinuaUltima");
      assert.ok(Number(drawn) >= 1 && Number(drawn) <= 75, `a number of the 75-ball set, got ${drawn}`);
      // Every write reaches the browser's storage before the reload.
      await until(page, "the saves", () => tombola.savesPending() === 0, null, 10);
      await page.screenshot({ path: `${artefacts}/${v.name}.png` });

      await page.reload();
      await until(page, "the first frame after the reload", () => window.tombola && tombola.ready(), null, 60);
      // The resume offer reads these: the game is there to continue.
      assert.equal(await hook(page, "key SaveBtnContinua"), "1");
      assert.equal(await hook(page, "key ContinuaNumeroBolas"), "1");
      assert.equal(await hook(page, "key ContinuaUltima"), drawn);
      await tapCover(page);
      if ((await page.evaluate(() => tombola.scene())) === "inicio") {
        await gatedTap(page, "btnContinua");
      } else {
        assert.equal(await page.evaluate(() => tombola.run("key SaveContinuar = 1\nload juego")), 0);
      }
      await until(page, "the resumed game", () => tombola.eval("field Cuenco.cuentaBolas") === "1", null, 60);
      await until(page, "the drawn ball lit on the board", () => tombola.eval("count tag luz") === "1", null, 30);
      await page.screenshot({ path: `${artefacts}/${v.name}-resumed.png` });

      // The game is on record: the history lists it and gives it as a download.
      assert.equal(await page.evaluate(() => tombola.run("load historial\nframes 2")), 0);
      assert.equal(await hook(page, "field Historial.partidas"), "1");
      const [download] = await Promise.all([
        page.waitForEvent("download", { timeout: 30_000 }),
        tapObject(page, "btnHistCsv"),
      ]);
      assert.match(download.suggestedFilename(), /^tombola-games-.*\.csv$/);
      const csv = (await readFile(await download.path(), "utf8")).split("\r\n");
      assert.match(csv[0], /^game,started_utc,set,language,build,commitment,seed,position,ball,/);
      assert.match(csv[1], new RegExp(`,1,${drawn},`), "the drawn ball, first in the draw");
      await page.screenshot({ path: `${artefacts}/${v.name}-history.png` });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
