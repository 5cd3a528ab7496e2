// Starts the built page on a loopback server and Debian's chromium, headless, with a profile of its own.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../../scripts/serve-web.mjs";

export const dist = resolve(process.env.DODGEBALL_WEB_DIST ?? "build-web/dist");
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";

// The flags keep the browser to itself: no updates, sync or other traffic, WebGL2 in software.
function flags(profile) {
  const list = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--no-default-browser-check",
    "--mute-audio",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.geteuid && process.geteuid() === 0) list.push("--no-sandbox");
  return list;
}

export function newProfile() {
  return mkdtempSync(join(tmpdir(), "dodgeball-chromium-"));
}

export function removeProfile(profile) {
  rmSync(profile, { recursive: true, force: true });
}

export async function startServer() {
  return serve(dist, "127.0.0.1", 0);
}

export async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    args: flags(profile),
    defaultViewport: { width: 450, height: 800, deviceScaleFactor: 1 },
    headless: true,
  });
}

// A test file's served game and one browser on a profile of its own: made before the file's tests, ended
// after them.
export async function openServedBrowser() {
  const { server, url } = await startServer();
  const profile = newProfile();
  return { server, url, profile, browser: await launch(profile) };
}

export async function closeServedBrowser({ server, browser, profile }) {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
  removeProfile(profile);
}

// Opens the game's page and waits until the game runs its frames. `record`: the page's services are
// recorded (recordServices); `listen`: what the game's sound output holds is measured (listenToTheSound).
export async function openGame(browser, url, { record = false, listen = false, viewport } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport); // before the page lays itself out: a phone's is not resized
  const messages = [];
  page.on("console", (m) => messages.push(m.text()));
  page.on("pageerror", (e) => messages.push("page error: " + e.message));
  if (record) await page.evaluateOnNewDocument(recordServices);
  if (listen) await page.evaluateOnNewDocument(listenToTheSound);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  await frames(page, 10);
  return { page, messages };
}

// Runs in the page before its own script: the browser's vibration and tab-opening calls are recorded
// instead of made (a tab would go to the network), each with the game time it came at.
function recordServices() {
  window.recorded = { vibrate: [], open: [] };
  navigator.vibrate = (ms) => {
    window.recorded.vibrate.push(ms);
    return true;
  };
  window.open = (url, target) => {
    const tab = { url, target, closed: false, location: { href: url }, close() { this.closed = true; } };
    window.recorded.open.push(tab);
    return tab;
  };
}

// Runs in the page before its own script: every block of samples the game hands to Web Audio is looked at
// once it is filled. window.heard counts the blocks, and those with a sample louder than a faint hiss.
function listenToTheSound() {
  window.heard = { blocks: 0, loud: 0 };
  const create = AudioContext.prototype.createScriptProcessor;
  const handlerSlot = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    let filler = null;
    Object.defineProperty(node, "onaudioprocess", {
      set(fill) {
        filler = fill;
        handlerSlot.set.call(node, (event) => {
          fill(event);
          const samples = event.outputBuffer.getChannelData(0);
          let peak = 0;
          for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
          ++window.heard.blocks;
          if (peak > 0.01) ++window.heard.loud;
        });
      },
      get: () => filler,
    });
    return node;
  };
}

// Waits for `n` frames of the page.
export async function frames(page, n) {
  await page.evaluate(
    (count) =>
      new Promise((done) => {
        let left = count;
        const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }),
    n,
  );
}

// Where a person sees something in the game ("holder", or a button's name), in the page's CSS pixels;
// null when it is not to be seen (or pressed) now.
export async function seen(page, what) {
  return page.evaluate((name) => {
    const answer = Module.ccall("dodgeball_inspect", "string", ["string"], [name]);
    if (!answer) return null;
    const [x, y] = answer.split(" ").map(Number);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, what);
}

export async function waitUntilSeen(page, what, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const point = await seen(page, what);
    if (point) return point;
    if (Date.now() > until) throw new Error(`${what} was not to be seen in ${timeout} ms`);
    await frames(page, 5);
  }
}

// A tap as a finger gives it: down, a frame or two held, up, on the same spot.
export async function tap(page, point) {
  await page.touchscreen.touchStart(point.x, point.y);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
  await frames(page, 3);
}

export async function tapButton(page, name) {
  await tap(page, await waitUntilSeen(page, name));
}

// The page's screenshot (also written to `file` when given, to look at) and its colours: how many distinct
// ones, coarsely binned, in the canvas's box, and how bright its middle band (45-55 % of its height) is.
export async function pictureOf(page, file) {
  const shot = Buffer.from(await page.screenshot());
  if (file) writeFileSync(file, shot);
  const png = shot.toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const box = document.getElementById("canvas").getBoundingClientRect();
    const copy = document.createElement("canvas");
    copy.width = Math.round(box.width);
    copy.height = Math.round(box.height);
    const context = copy.getContext("2d");
    context.drawImage(image, box.left, box.top, box.width, box.height, 0, 0, copy.width, copy.height);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4)
      colours.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    let brightness = 0;
    const [top, bottom] = [Math.floor(copy.height * 0.45), Math.floor(copy.height * 0.55)];
    for (let i = top * copy.width * 4; i < bottom * copy.width * 4; i += 4)
      brightness += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
    const middleBrightness = brightness / ((bottom - top) * copy.width);
    return { width: copy.width, height: copy.height, colours: colours.size, middleBrightness };
  }, png);
}

// The words an object of the game shows now (a text, or a field's contents).
export async function shownText(page, name) {
  return page.evaluate((n) => Module.ccall("dodgeball_inspect", "string", ["string"], ["text:" + n]), name);
}

// Waits until no save is on its way into the browser's storage.
export async function savedToStorage(page) {
  await page.waitForFunction(() => Module._dodgeball_saving() === 0, { timeout: 20000 });
}

// The opening of every test that plays past the first screen: the consent notice accepted, the menu up, and
// the consent's save in the browser's storage.
export async function passConsent(page) {
  await tapButton(page, "AgreementButtonYes");
  await tapButton(page, "AgreementButtonOk");
  await waitUntilSeen(page, "PlayButton");
  await savedToStorage(page);
}

// A throw as a finger makes it: down on the court ahead of the thrower, a drag toward the far side, then
// letting go. True once the ball has left the thrower's hand. A press the game takes no aim from (aiming
// stays blocked for 0.35 s after the ball reaches a holder other than the first) is tried again, as a
// player would, up to three times; the ball is looked for every frame, since under load it can be caught
// back within a few.
export async function throwFrom(page, holder) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    const start = { x: holder.x, y: holder.y - 60 };
    await page.touchscreen.touchStart(start.x, start.y);
    for (let i = 1; i <= 15; ++i) {
      await page.touchscreen.touchMove(start.x + i, start.y - i * 8);
      await frames(page, 1);
    }
    await page.touchscreen.touchEnd();
    for (let i = 0; i < 120; ++i) {
      await frames(page, 1);
      const now = await seen(page, "holder");
      if (now === null) return true;
      holder = now;
    }
  }
  return false;
}
