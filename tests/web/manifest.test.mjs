// The page as a phone's browser judges it before offering "install": the
// manifest (name, start address, standalone display, PNG icons of 192 and
// 512 px and a maskable one, each loading at its stated size), the touch
// icon, Chromium's own installability verdict, and a service worker that
// controls the page from the second visit on.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./static_server.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.TOMBOLA_PLAYWRIGHT || "playwright-core");

let server;

before(async () => {
  server = await serve(process.env.TOMBOLA_WEB_DIR);
});

after(async () => {
  if (server) await server.close();
});

// A browser with a profile of its own: Chromium never offers to install from
// a private (incognito) window, which a plain new context is.
async function profileBrowser(dir) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launchPersistentContext(dir, {
    executablePath: "/usr/bin/chromium", headless: true, args,
    viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true,
  });
}

// Loads a picture in the page; its decoded size and whether its corners are
// opaque (a maskable or touch icon must fill its square).
function picture(page, url) {
  return page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const canvas = document.createElement("canvas");
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const ctx = canvas.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const alpha = (x, y) => ctx.getImageData(x, y, 1, 1).data[3];
    const w = img.naturalWidth - 1, h = img.naturalHeight - 1;
    return { width: img.naturalWidth, height: img.naturalHeight,
             opaqueCorners: [alpha(0, 0), alpha(w, 0), alpha(0, h), alpha(w, h)].every((a) => a === 255) };
  }, url);
}

test("phone: the manifest and the service worker make it installable", { timeout: 180_000 }, async () => {
  const profile = await mkdtemp(join(tmpdir(), "tombola-profile-"));
  const context = await profileBrowser(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(server.url);

    const manifestUrl = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
    const response = await page.request.get(manifestUrl);
    assert.equal(response.status(), 200);
    const manifest = await response.json();
    assert.equal(manifest.name, "Tombola");
    assert.equal(manifest.short_name, "Tombola");
    assert.equal(manifest.display, "standalone");
    const start = new URL(manifest.start_url, manifestUrl).href;
    assert.equal(start, server.url, "start_url is the page itself");
    assert.ok(start.startsWith(new URL(manifest.scope, manifestUrl).href), "start_url lies in the scope");

    const png = (size, purpose) => manifest.icons.find((i) => i.type === "image/png" && i.sizes === `${size}x${size}` &&
                                                           i.purpose.split(" ").includes(purpose));
    const wanted = [[192, "any"], [512, "any"], [512, "maskable"]];
    for (const [size, purpose] of wanted) {
      const icon = png(size, purpose);
      assert.ok(icon, `a ${size} px PNG icon for "${purpose}"`);
      const pic = await picture(page, new URL(icon.src, manifestUrl).href);
      assert.equal(pic.width, size, icon.src);
      assert.equal(pic.height, size, icon.src);
      if (purpose === "maskable") assert.equal(pic.opaqueCorners, true, `${icon.src} fills its square`);
    }
    for (const icon of manifest.icons) {
      const r = await page.request.get(new URL(icon.src, manifestUrl).href);
      assert.equal(r.status(), 200, icon.src);
      assert.equal(r.headers()["content-type"], icon.type, icon.src);
    }

    const touch = await page.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]').href);
    assert.match(touch, /\.png$/);
    const touchPic = await picture(page, touch);
    assert.deepEqual([touchPic.width, touchPic.height, touchPic.opaqueCorners], [180, 180, true]);

    // Chromium's own reading: the manifest parses without complaint and
    // nothing keeps the page from being installed.
    const cdp = await context.newCDPSession(page);
    const parsed = await cdp.send("Page.getAppManifest");
    assert.deepEqual(parsed.errors, [], "manifest errors");
    // Installed once every file is in its cache; the first load was not yet
    // under its control, the next one is.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });
    const cached = await page.evaluate(async () => {
      const names = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"];
      const hits = await Promise.all(names.map((n) => caches.match(n)));
      return hits.every((h) => h !== undefined);
    });
    assert.equal(cached, true, "the icons are in the worker's cache");
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.map((e) => e.errorId), [], "installability errors");
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
});
