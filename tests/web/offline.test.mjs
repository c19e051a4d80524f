// After one visit the service worker holds the whole game: with the network
// gone, a reload still starts it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { serve } from "./static_server.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.TOMBOLA_PLAYWRIGHT || "playwright-core");

let server;
let browser;

before(async () => {
  server = await serve(process.env.TOMBOLA_WEB_DIR);
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

test("phone: plays offline after the first visit", { timeout: 180_000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.tombola && tombola.ready(), null, { timeout: 60_000 });
    // Installed once every file is in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();  // the first page load was not yet under its control
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.tombola && tombola.ready(), null, { timeout: 60_000 });
    assert.equal(await page.evaluate(() => tombola.scene().length > 0), true);
  } finally {
    await context.close();
  }
});
