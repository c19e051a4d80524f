// Budget figures of the web build: gzipped size, navigation to first frame in
// headless Chromium, frames per second at a phone viewport. Prints one line
// per figure with its target; run by scripts/web/bench after a web build.
import { createRequire } from "node:module";
import { readFile, readdir } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { serve } from "../tests/web/static_server.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.TOMBOLA_PLAYWRIGHT);
const webDir = process.env.TOMBOLA_WEB_DIR;

let total = 0;
const sizes = {};
for (const f of await readdir(webDir)) {
  const gz = gzipSync(await readFile(join(webDir, f)), { level: 9 }).length;
  sizes[f] = gz;
  total += gz;
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log(`gzipped build: ${mb(total)} (wasm ${mb(sizes["tombola.wasm"])}, data ${mb(sizes["tombola.data"])}, ` +
            `js ${mb(sizes["tombola.js"])}); target <= 6 MB`);

const server = await serve(webDir);
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
try {
  for (const scene of ["", "juego"]) {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const t0 = Date.now();
    await page.goto(server.url + (scene ? `?scene=${scene}` : ""));
    await page.waitForFunction(() => window.tombola && tombola.ready(), null, { timeout: 60000, polling: 10 });
    const firstFrame = Date.now() - t0;
    const f0 = await page.evaluate(() => tombola.frames());
    await page.waitForTimeout(5000);
    const fps = ((await page.evaluate(() => tombola.frames())) - f0) / 5;
    console.log(`${scene || "start scene"} at 412x915: first frame ${firstFrame} ms after navigation (target <= 3000), ` +
                `${fps.toFixed(1)} frames/s (target 60; headless Chromium draws in software here)`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
