// Budget figures of the web build at a phone's size (412x915) in headless
// Chromium: what the page costs to fetch (each file gzipped, as
// scripts/web/serve sends it), navigation to first frame, the waiting game
// screen (frames drawn and how busy the page's thread is while nothing but
// the counter turns... or nothing at all), and frames per second during a
// spin. Prints one line per figure with its target; with --record also
// appends the figures as one line to bench/RESULTS.md. Run by
// scripts/web/bench after a web build.
import { createRequire } from "node:module";
import { appendFile, readFile, readdir } from "node:fs/promises";
import { availableParallelism } from "node:os";
import { gzipSync } from "node:zlib";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../tests/web/static_server.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.TOMBOLA_PLAYWRIGHT);
const webDir = process.env.TOMBOLA_WEB_DIR;
const record = process.argv.includes("--record");
const here = dirname(fileURLToPath(import.meta.url));

let total = 0;
const sizes = {};
for (const f of await readdir(webDir)) {
  if (f.endsWith(".gz") || f.endsWith(".br")) continue;  // the twins scripts/web/serve sends instead
  const gz = gzipSync(await readFile(join(webDir, f)), { level: 9 }).length;
  sizes[f] = gz;
  total += gz;
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
const figures = [`transfer ${mb(total)} gzipped (wasm ${mb(sizes["tombola.wasm"])}, data ${mb(sizes["tombola.data"])}, ` +
                 `js ${mb(sizes["tombola.js"])}; target <= 3 MB)`];
console.log(figures[0]);

const server = await serve(webDir);
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });

// Frames drawn and the page's own busy time (its main thread's tasks) over
// `ms` of wall time.
async function watch(page, cdp, ms) {
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const f0 = await page.evaluate(() => tombola.frames());
  const b0 = await busy();
  const t0 = Date.now();
  await page.waitForTimeout(ms);
  const b1 = await busy();
  const f1 = await page.evaluate(() => tombola.frames());
  const wall = (Date.now() - t0) / 1000;
  return { frames: f1 - f0, fps: (f1 - f0) / wall, busy: (100 * (b1 - b0)) / wall, wall };
}

try {
  for (const scene of ["", "juego"]) {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const t0 = Date.now();
    await page.goto(server.url + (scene ? `?scene=${scene}&seed=7` : ""));
    await page.waitForFunction(() => window.tombola && tombola.ready(), null, { timeout: 60000, polling: 10 });
    const firstFrame = Date.now() - t0;
    const name = scene || "start scene";
    figures.push(`${name} first frame ${firstFrame} ms (target <= 3000)`);
    console.log(`${name} at 412x915: first frame ${firstFrame} ms after navigation (target <= 3000)`);
    if (scene === "juego") {
      // The game screen waiting for the caller: a 75-ball game, the balls
      // poured, the lid closed and the heap in the stopped drum settled (its
      // physics goes unstepped from then on).
      await page.evaluate(() => tombola.run("key SaveNumeroBolas = 1\nload juego"));
      await page.waitForFunction(() => tombola.eval("object marcador active") === "1", null, { timeout: 120000 });
      const closed = Date.now();
      await page.waitForFunction(() => tombola.eval("at-rest") === "1", null, { timeout: 120000, polling: 100 });
      const settled = (Date.now() - closed) / 1000;
      await page.waitForTimeout(1000);
      const run0 = await page.evaluate(() => tombola.framesRun());
      const w = await watch(page, cdp, 10000);
      const run = (await page.evaluate(() => tombola.framesRun())) - run0;
      const line = `waiting game screen (heap at rest ${settled.toFixed(0)} s after the lid closed) ${w.frames} frames drawn, ${run} run in ${w.wall.toFixed(0)} s, page thread ${w.busy.toFixed(1)} % busy (target none, <= 2 %)`;
      figures.push(line);
      console.log(line);
      await page.evaluate(() => tombola.run("call Bombo.ActivarBombo"));
      await page.waitForTimeout(1000);
      const s = await watch(page, cdp, 5000);
      const spin = `spin ${s.fps.toFixed(1)} frames/s, page thread ${s.busy.toFixed(0)} % busy (target >= 30 frames/s)`;
      figures.push(spin);
      console.log(spin);
    } else {
      await page.waitForTimeout(3000);
      const w = await watch(page, cdp, 10000);
      const line = `start menu ${w.frames} frames drawn in ${w.wall.toFixed(0)} s, page thread ${w.busy.toFixed(1)} % busy`;
      figures.push(line);
      console.log(line);
    }
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
if (record) {
  const date = new Date().toISOString().slice(0, 10);
  const line = `${date} | web | ${availableParallelism()} cores | 412x915, headless Chromium, SwiftShader | ${figures.join(" | ")} |\n`;
  await appendFile(join(here, "RESULTS.md"), line);
  console.log(`appended to ${join(here, "RESULTS.md")}`);
}
