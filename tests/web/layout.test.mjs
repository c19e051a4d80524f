// The web build at a phone upright, the same phone on its side and a tablet
// upright: a whole range game of ten balls played by taps on the spin button
// alone, with the viewport turned in the middle of it; every ball is drawn
// once and lit. Each screen state is kept as a screenshot per size, and the
// canvas draws at the device's pixel ratio.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { serve } from "./static_server.mjs";
import { launchBrowser, until, hook, openGame, tapObject, tapUntil, untilSettled } from "./game_page.mjs";

const webDir = process.env.TOMBOLA_WEB_DIR;
const artefacts = process.env.TOMBOLA_WEB_ARTEFACTS;
assert.ok(webDir && artefacts, "TOMBOLA_WEB_DIR and TOMBOLA_WEB_ARTEFACTS are set by scripts/web/test");

const SIZES = [
  { name: "phone-upright", width: 412, height: 915 },
  { name: "phone-landscape", width: 915, height: 412 },
  { name: "tablet-upright", width: 820, height: 1180 },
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

// Offline, the notice about the data connection comes up now and then; it is
// answered as a caller would before a screenshot or a tap.
async function answerNotice(page) {
  if (await page.evaluate(() => !!tombola.rect("btnAvisoExit"))) {
    // It slides away over some frames after the tap.
    await tapUntil(page, "btnAvisoExit", "the notice gone", () => !tombola.rect("btnAvisoExit"), null, { frames: 90 });
  }
}

async function shot(page, size, state) {
  await answerNotice(page);
  await page.screenshot({ path: `${artefacts}/layout-${size.name}-${state}.png` });
}

// Every touch control on the screen lies inside the viewport and is at
// least 48 CSS px both ways, as the page reports them.
async function controlsFit(page, names) {
  const view = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  for (const n of names) {
    const r = await page.evaluate((o) => tombola.rect(o), n);
    if (!r) continue;  // not on screen in this state
    assert.ok(r.w >= 48 && r.h >= 48, `${n} is ${r.w}x${r.h} CSS px`);
    assert.ok(r.x - r.w / 2 >= -0.5 && r.y - r.h / 2 >= -0.5 && r.x + r.w / 2 <= view.w + 0.5 &&
              r.y + r.h / 2 <= view.h + 0.5, `${n} at ${JSON.stringify(r)} is not inside ${view.w}x${view.h}`);
  }
}

const GAME_CONTROLS = ["btnGiraImg", "btnAutoImg", "btnMenu", "btnAud", "btnPor2", "btnVueltas", "btnVolumen",
                       "btnBombo", "btnAtras", "btnTimeShow", "btnPanelDiez", "sliderSpeed"];
const MENU_CONTROLS = ["btn75", "btn90", "abc", "btnLoteria", "btnContinua", "btnRepite", "banderas", "btnLetras",
                       "btnAyuda"];

test("the canvas draws at the device's pixel ratio", { timeout: 120_000 }, async () => {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  try {
    await page.goto(`${server.url}?seed=3`);
    await until(page, "the first frame", () => window.tombola && tombola.ready(), null, 60);
    await until(page, "the canvas sized", () => document.getElementById("canvas").width === 1082, null, 10);
    const size = await page.evaluate(() => [document.getElementById("canvas").width,
                                            document.getElementById("canvas").height]);
    assert.deepEqual(size, [1082, 2402], "412x915 CSS px at 2.625");
  } finally {
    await context.close();
  }
});

for (const size of SIZES) {
  test(`${size.name} ${size.width}x${size.height}: a ten-ball range game by the spin button, turned midway`,
       { timeout: 900_000 }, async () => {
    const context = await browser.newContext({
      viewport: { width: size.width, height: size.height }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    try {
      await openGame(page, `${server.url}?seed=21`);
      if ((await page.evaluate(() => tombola.scene())) === "inicio") {
        await until(page, "the menu standing", () => !!tombola.rect("btn90"), null, 30);
        await controlsFit(page, MENU_CONTROLS);
        await shot(page, size, "menu");
        // The panel opens on the frame that takes the tap and then slides
        // in: the wait follows the page, however few frames it draws.
        await tapUntil(page, "btnAyuda", "the help panel", () => tombola.eval("param panelAyuda ayuda") === "1");
        await untilSettled(page, "btnCerrarAyuda", "the help panel in");
        await shot(page, size, "help");
        await tapUntil(page, "btnCerrarAyuda", "the help panel closed", () => tombola.eval("param panelAyuda ayuda") === "0");
      }
      // A range game of the numbers 1 to 10, one turn a spin.
      assert.equal(await page.evaluate(() => tombola.run(
          "key SaveNumeroBolas = 0\nkey SaveBolaSelec = 10\nkey SaveBolaSelecMin = 1\nkey SaveContinuar = 0\n" +
          "key numeroVueltas = 1\nload juego")), 0);
      await until(page, "the game scene", () => tombola.scene() === "juego", null, 30);

      const turned = { width: size.height, height: size.width };
      for (let n = 1; n <= 10; n++) {
        await until(page, "the drum ready", () => tombola.eval("field Bombo.bomboActivo") === "1" &&
                                                 tombola.eval("field Toque.btnOn") === "0" &&
                                                 tombola.eval("object btnGiraImg interactable") === "1", null, 120);
        await answerNotice(page);
        if (n === 1) {
          await controlsFit(page, GAME_CONTROLS);
          await shot(page, size, "game");
        }
        await tapUntil(page, "btnGiraImg", "the drum to turn", () => tombola.eval("field Toque.btnOn") === "1");
        if (n === 5) {
          // Turned while the drum spins; the game goes on as it was.
          await page.setViewportSize(turned);
          await until(page, "the new shape laid out",
                      (w) => { const r = tombola.rect("btnGiraImg"); return r && r.x + r.w / 2 <= w; },
                      turned.width, 10);
          await shot(page, size, "turned-spin");
        }
        await until(page, `ball ${n}`, (k) => Number(tombola.eval("field Cuenco.cuentaBolas")) >= k, n, 300);
        if (n === 1 || n === 5) {
          await until(page, "the ball presented", () => tombola.eval("field Cuenco.moverOn") === "5", null, 60);
          await shot(page, size, n === 1 ? "presented" : "turned-presented");
        }
        if (n === 6) {
          // Back to the first shape with a ball on its way.
          await page.setViewportSize({ width: size.width, height: size.height });
        }
      }
      await until(page, "every ball lit", () => tombola.eval("count tag luz") === "10", null, 120);
      await until(page, "the game over", () => tombola.eval("object texNewGame active") === "1", null, 60);
      assert.equal(await hook(page, "field Cuenco.cuentaBolas"), "10");
      // Each number of the range drawn once: the last ten are 1..10 in some order.
      const drawn = [];
      for (let k = 0; k < 10; k++) drawn.push(Number(await hook(page, `key GuardaNumeDiez${k}`)));
      assert.deepEqual([...drawn].sort((a, b) => a - b), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], `drawn ${drawn}`);
      await controlsFit(page, ["btnFinJuego"]);
      await shot(page, size, "game-over");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
