// The web build in Debian's Chromium at a phone and a tablet viewport, both
// with touch: the page starts with WebGL 2, a tap starts a 75-ball game, a
// tap on the spin button draws a real ball, and a reload offers to resume
// that draw. State is read through the page's test hook (scenario
// expressions), and a screenshot of each viewport is kept.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import { serve } from "./static_server.mjs";
import { launchBrowser, until, hook, tapObject, tapUntil, gatedTap } from "./game_page.mjs";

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
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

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
// game on a phone) must not take it. A touch that reached the game would be
// taken by the next frame it runs: the menu is read once the page has run
// two frames since the tap, or rests (it runs frames only while something
// changes, and a touch taken is a change).
async function tapCover(page) {
  assert.equal(await page.isVisible("#cover"), true);
  const menuState = () => page.evaluate(() => [tombola.eval("key Publicidad"), tombola.eval("key SaveNumeroBolas")]);
  const before = await menuState();
  const tapFrame = await page.evaluate(() => tombola.framesRun());
  await page.tap("#cover");
  await until(page, "the cover to go", () => document.getElementById("cover").classList.contains("hidden"), null, 30);
  await until(page, "the frames after the tap", (f) => tombola.framesRun() >= f + 2 || tombola.resting(),
              tapFrame, 60);
  assert.deepEqual(await menuState(), before, "the tap on the cover pressed nothing beneath it");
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
      await tapUntil(page, "btnGiraImg", "the drum to turn", () => tombola.eval("field Toque.btnOn") === "1");
      await until(page, "a drawn ball", () => tombola.eval("field Cuenco.cuentaBolas") === "1", null, 300);
      assert.equal(await hook(page, "key ContinuaNumeroBolas"), "1");
      const drawn = await hook(page, "key ContinuaUltima");
      assert.ok(Number(drawn) >= 1 && Number(drawn) <= 75, `a number of the 75-ball set, got ${drawn}`);
      // Every write reaches the browser's storage before the reload.
      await until(page, "the saves", () => tombola.savesPending() === 0, null, 60);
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
