// The web build in Debian's Chromium at a phone and a tablet viewport, both
// with touch: the page starts with WebGL 2, a tap starts a 75-ball game, a
// tap on the spin button draws a real ball, and a reload offers to resume
// that draw. State is read through the page's test hook (scenario
// expressions), and a screenshot of each viewport is kept.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { createRequire } from "node:module";
import { serve } from "./static_server.mjs";
import { until, hook, openGame, tapCover, tapObject, gatedTap } from "./page_helpers.mjs";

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

for (const v of VIEWPORTS) {
  test(`${v.name} ${v.viewport.width}x${v.viewport.height}: tap to start, spin draws a ball, reload resumes`,
       { timeout: 420_000 }, async () => {
    const context = await browser.newContext({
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
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
