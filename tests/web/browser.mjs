// Starts the built page on a loopback server and a browser with a profile of its own: Debian's chromium
// (headless) unless told otherwise, or Firefox ESR or WebKitGTK's MiniBrowser, each in a real window on the
// display (their headless modes here have no WebGL 2).
import { execFileSync } from "node:child_process";
import { after } from "node:test";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../../scripts/serve-web.mjs";
import { finger } from "./finger.mjs";
import { launchWebKit, miniBrowser } from "./webkit.mjs";

export { finger };

export const dist = resolve(process.env.DODGEBALL_WEB_DIST ?? "build-web/dist");
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
const firefox = process.env.FIREFOX ?? "/usr/bin/firefox-esr";
const phoneSized = { width: 450, height: 800, deviceScaleFactor: 1 };

// The engines the game is tested in, and why a case cannot run where it cannot. `input`: what a finger on
// the screen reaches the page as. Firefox on a desktop without a touch screen refuses WebDriver's touch
// actions, so its finger is the mouse; WebKitGTK takes them but gives them to the page as mouse events.
export const engines = {
  chromium: { title: "Chromium", program: chromium, package: "chromium", input: "touch" },
  firefox: {
    title: "Firefox ESR",
    program: firefox,
    package: "firefox-esr",
    input: "mouse",
    display: true,
    noComposition: "WebDriver BiDi has no input method to compose text with",
    noSoundOutput: "Firefox opens no sound output on a machine without a sound card, so its Web Audio never runs",
  },
  webkit: {
    title: "WebKitGTK",
    program: miniBrowser,
    package: "webkit2gtk-driver",
    input: "touch actions, given to the page as mouse events",
    display: true,
    noComposition: "WebDriver has no input method to compose text with",
    // MiniBrowser under WebDriver keeps its storage in an ephemeral session, which ends with the browser.
    noRestart: "MiniBrowser under WebDriver keeps the site's storage only as long as the browser runs",
  },
};

// The engines asked for (DODGEBALL_ENGINES=chromium,firefox), all of them by default.
export const enginesToTest = (process.env.DODGEBALL_ENGINES ?? Object.keys(engines).join(","))
  .split(",")
  .filter(Boolean);

// Why an engine cannot run here, or null when it can.
export function missingEngine(name) {
  const engine = engines[name];
  if (!engine) return `no engine called ${name}`;
  if (!existsSync(engine.program)) return `${engine.program} is missing (scripts/setup installs ${engine.package})`;
  if (engine.display && !process.env.DISPLAY) return `${engine.title} needs a display for WebGL 2 (scripts/run-web-tests starts one)`;
  return null;
}

// The flags keep the browser to itself: no updates, sync or other traffic, WebGL2 in software. Sound waits for
// the first touch, as on a phone (headless Chromium would otherwise start it at once).
function flags(profile, webgl) {
  const list = [
    "--headless=new",
    "--autoplay-policy=user-gesture-required",
    webgl ? "--use-angle=swiftshader" : "--disable-3d-apis",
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

// A browser of `engine` on `profile`; `webgl: false` has WebGL switched off in its settings; `args`: more
// of chromium's flags. The browser's `engine` names it. WebKitGTK's keeps nothing in the profile (see engines.webkit.noRestart).
export async function launch(profile, { engine = "chromium", webgl = true, args = [] } = {}) {
  let browser;
  if (engine === "chromium") {
    browser = await puppeteer.launch({
      executablePath: chromium,
      args: [...flags(profile, webgl), ...args],
      defaultViewport: phoneSized,
      headless: true,
    });
  } else if (engine === "firefox") {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: firefox,
      userDataDir: profile,
      headless: false,
      defaultViewport: phoneSized,
      extraPrefsFirefox: { "webgl.disabled": !webgl, "media.volume_scale": "0.0" },
    });
  } else if (engine === "webkit") {
    browser = await launchWebKit({ webgl, viewport: phoneSized });
  } else {
    throw new Error(`no engine called ${engine}`);
  }
  browser.engine = engine;
  launched.add(browser);
  return browser;
}

// Every browser a test file launched, closed once the file's tests are over. A test that fails before its
// own close() would otherwise leave its browser running, and the file's process, waiting for it, would
// never end: the whole suite would hang instead of reporting the failure. Only under the test runner: a
// benchmark that uses the harness closes its own, and a hook of its own would make it print a test report.
const launched = new Set();
if (process.env.NODE_TEST_CONTEXT) after(async () => {
  for (const browser of launched) {
    const closing = browser.close().catch(() => {});
    const late = new Promise((done) => setTimeout(done, 10000).unref());
    await Promise.race([closing, late]);
    (browser.process?.() ?? browser.driver)?.kill("SIGKILL");
  }
});

// A test file's served game and one browser on a profile of its own: made before the file's tests, ended
// after them.
export async function openServedBrowser(options) {
  const { server, url } = await startServer();
  const profile = newProfile();
  return { server, url, profile, browser: await launch(profile, options) };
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
  await waitForTheStart(page, messages);
  await frames(page, 10);
  return { page, messages };
}

// Waits until the page's game has `started` (by default: its runtime runs). A start that never comes says
// how far the loading got and what the page said meanwhile (`said`, its console lines).
export async function waitForTheStart(page, said, started = () => window.Module && Module.calledRun) {
  try {
    await page.waitForFunction(started, { timeout: 60000 });
  } catch (error) {
    const loading = await page.$eval("#pwa-loading", (e) => e.textContent).catch(() => "no loading screen");
    throw new Error(`${error.message}; the loading screen reads "${loading}"; the page said: ${said.join(" | ")}`);
  }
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
  const touch = finger(page);
  await touch.touchStart(point.x, point.y);
  await frames(page, 3);
  await touch.touchEnd();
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
  const touch = finger(page);
  for (let attempt = 0; attempt < 3; ++attempt) {
    const start = { x: holder.x, y: holder.y - 60 };
    await touch.touchStart(start.x, start.y);
    for (let i = 1; i <= 15; ++i) {
      await touch.touchMove(start.x + i, start.y - i * 8);
      await frames(page, 1);
    }
    await touch.touchEnd();
    for (let i = 0; i < 120; ++i) {
      await frames(page, 1);
      const now = await seen(page, "holder");
      if (now === null) return true;
      holder = now;
    }
  }
  return false;
}

// A seeded game playing itself in a new page of `browser`: its lines once its summary is written, and what
// its console said (nothing, in an engine whose driver does not pass the console on).
export async function autoplayLines(browser, address) {
  const page = await browser.newPage();
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(m.text()));
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById("lines").textContent.includes("summary:"), {
    timeout: 240000,
    polling: 500,
  });
  const lines = (await page.$eval("#lines", (e) => e.textContent)).trim().split("\n");
  await page.close();
  return { lines, consoleLines };
}

// The headless program's lines for a seed and one stage; `program` is its command (the native build, or the
// browser build's WebAssembly run by Node).
export function headlessLines(program, seed, extra = []) {
  const folder = mkdtempSync(join(tmpdir(), "dodgeball-headless-"));
  try {
    const out = execFileSync(program[0], [...program.slice(1), "--headless", "--seed", String(seed), "--stages", "1",
      "--save", join(folder, "progress.db"), ...extra], { encoding: "utf8" });
    return out.trim().split("\n");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
