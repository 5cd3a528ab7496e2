// What every engine a phone runs must do with the game: its first frame and the home-screen app's tags, the
// consent notice tapped through to the menu (and sound started by that first tap), the team name typed, a
// match played by a finger (or what the engine's driver sends for one), the progress kept over a reload and a browser restart, a seeded autoplay stage
// exactly as the native game plays it, the error page without WebGL 2, the second tab, and the start
// without the network. Each engine's test file runs these; a case an engine cannot run is skipped with
// its reason, and the README's table lists them.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import {
  autoplayLines,
  dist,
  engines,
  enginesToTest,
  frames,
  headlessLines,
  launch,
  missingEngine,
  newProfile,
  openGame,
  passConsent,
  pictureOf,
  removeProfile,
  seen,
  shownText,
  startServer,
  tapButton,
  throwFrom,
  waitUntilSeen,
} from "../browser.mjs";
import { launchScreens } from "../../../app/web/pwa/icons.mjs";

const seed = 7;
const screenshots = join(dist, "..", "screenshots");
mkdirSync(screenshots, { recursive: true });

// What the game's first screen is once it runs: the consent notice, or the menu once consent was given.
async function firstScreen(page) {
  for (let i = 0; i < 200; ++i) {
    if (await seen(page, "AgreementButtonYes")) return "notice";
    if (await seen(page, "PlayButton")) return "menu";
    await frames(page, 3);
  }
  throw new Error("neither the consent notice nor the menu came up");
}

// From now on the page keeps the errors it throws (the WebDriver protocol passes none on), and the event in
// whose handler each request to start the sound came.
const watchThePage = (page) =>
  page.evaluate(() => {
    window.caughtErrors = [];
    addEventListener("error", (e) => window.caughtErrors.push(String(e.message)));
    addEventListener("unhandledrejection", (e) => window.caughtErrors.push(String(e.reason)));
    window.soundStarts = [];
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      window.soundStarts.push(window.event?.isTrusted ? window.event.type : "no event of the player's");
      return resume.call(this);
    };
  });
const caughtErrors = (page) => page.evaluate(() => window.caughtErrors);

// The lines the native game (or, without a native build, the same code as WebAssembly under Node) prints.
function nativeLines() {
  const native = process.env.DODGEBALL_NATIVE;
  if (native && existsSync(native)) return headlessLines([native], seed);
  return headlessLines(["node", "--no-experimental-fetch", join(dist, "..", "dodgeball.js")], seed);
}

const stopServer = (server) => {
  server.closeAllConnections();
  server.close();
};

export function engineCases(name) {
  const engine = engines[name];
  const notAsked = enginesToTest.includes(name) ? false : `not asked for: DODGEBALL_ENGINES=${enginesToTest.join(",")}`;

  describe(`the game in ${engine.title}`, { skip: notAsked }, () => {
    let server, url, profile, browser, page;
    before(async () => {
      const missing = missingEngine(name);
      if (missing) throw new Error(missing);
      ({ server, url } = await startServer());
      profile = newProfile();
      browser = await launch(profile, { engine: name });
    });
    after(async () => {
      await browser?.close();
      if (server) stopServer(server);
      if (profile) removeProfile(profile);
    });

    test("the first frame is the consent notice, upright and in many colours", async () => {
      ({ page } = await openGame(browser, url));
      await watchThePage(page);
      await waitUntilSeen(page, "AgreementButtonYes");
      const notice = await pictureOf(page, join(screenshots, `${name}-consent.png`));
      assert.ok(notice.height > notice.width * 1.5, `portrait: ${notice.width} x ${notice.height}`);
      assert.ok(notice.colours >= 30, `the notice has ${notice.colours} colours`);
    });

    test("the page names the home-screen app, its icon and launch images, and keeps the stage inside the safe areas", async () => {
      const app = await page.evaluate(async () => {
        const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content;
        const icon = new Image();
        icon.src = document.querySelector('link[rel="apple-touch-icon"]').href;
        await icon.decode();
        return {
          capable: meta("apple-mobile-web-app-capable"),
          title: meta("apple-mobile-web-app-title"),
          statusBar: meta("apple-mobile-web-app-status-bar-style"),
          viewport: meta("viewport"),
          icon: [icon.naturalWidth, icon.naturalHeight],
          insets: CSS.supports("top", "env(safe-area-inset-top, 0px)"),
          stageInside: document.getElementById("stage").classList.contains("pwa-safe"),
        };
      });
      assert.deepEqual(app, {
        capable: "yes",
        title: "Dodgeball",
        statusBar: "black-translucent",
        viewport: app.viewport,
        icon: [180, 180],
        insets: true,
        stageInside: true,
      });
      assert.match(app.viewport, /viewport-fit=cover/);
      // A launch image for each screen it names, at that screen's exact size in pixels.
      const launchImages = await page.evaluate(async () =>
        Promise.all(
          [...document.querySelectorAll('link[rel="apple-touch-startup-image"]')].map(async (link) => {
            const image = new Image();
            image.src = link.href;
            await image.decode();
            const [width, height, ratio] = link.media.match(/\d+/g).map(Number);
            return { width, height, ratio, pixels: [image.naturalWidth, image.naturalHeight] };
          }),
        ),
      );
      assert.deepEqual(
        launchImages,
        launchScreens.map(({ width, height, ratio }) => ({ width, height, ratio, pixels: [width * ratio, height * ratio] })),
      );
    });

    test(`the consent taps reach the menu, and the first tap starts the sound (by ${engine.input})`, async (t) => {
      await passConsent(page);
      await frames(page, 20);
      const menu = await pictureOf(page, join(screenshots, `${name}-menu.png`));
      assert.ok(menu.colours >= 60, `the menu has ${menu.colours} colours`);
      // Browsers let Web Audio play only once a touch or click has reached the page: the page asks within it.
      const starts = await page.evaluate(() => window.soundStarts);
      const playersEvent = /^(pointer|mouse|touch)(down|up|start|end)$|^(click|keydown)$/;
      for (const start of starts) assert.match(start, playersEvent, `sound asked for in ${start}`);
      // Puppeteer's scripts count as a gesture of the player's in Chromium and Firefox, so the sound may run
      // before any tap there; WebDriver's do not, and the tap has to start it.
      if (starts.length === 0) t.diagnostic("the sound ran before the first tap");
      if (name === "webkit") assert.ok(starts.length > 0, "WebKit started the sound without the page asking");
      if (engine.noSoundOutput) t.diagnostic(`whether the sound runs is not checked: ${engine.noSoundOutput}`);
      else assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running");
      assert.deepEqual(await caughtErrors(page), []);
    });

    test("the team name is typed through the hidden field: Cyrillic, and at most 12 units", async () => {
      const typingHasFocus = () => page.evaluate(() => document.activeElement?.id === "typing");
      for (const { typed, name } of [
        { typed: "Команда", name: "Команда" },
        { typed: "ABCDEFGHIJKLMNOP", name: "ABCDEFGHIJKL" },
      ]) {
        await tapButton(page, "IFtext");
        assert.ok(await typingHasFocus(), "the tap gave the hidden field the focus");
        for (let i = 0; i < 16; ++i) await page.keyboard.press("Backspace");
        await page.keyboard.type(typed);
        await frames(page, 3);
        await page.keyboard.press("Enter");
        await frames(page, 5);
        assert.equal(await shownText(page, "IFtext"), name);
        assert.equal(await typingHasFocus(), false, "Enter lets the keyboard go");
      }
    });

    // Chromium composes through its DevTools protocol (play.test.mjs); WebDriver has no input method.
    if (engine.noComposition) test("text composed by an input method reaches the name", { skip: engine.noComposition }, () => {});

    test("a match is played: a drag aims and letting go throws the ball out of the hand", async () => {
      await tapButton(page, "PlayButton");
      const holder = await waitUntilSeen(page, "holder", 30000);
      const match = await pictureOf(page, join(screenshots, `${name}-match.png`));
      assert.ok(match.middleBrightness > 80, `the court's middle is dark (${match.middleBrightness.toFixed(0)})`);
      assert.ok(await throwFrom(page, holder), "the ball is still in the thrower's hand after the release");
      // The match start asked for a vibration: an engine without one (Safari, Firefox) passes it by silently.
      assert.deepEqual(await caughtErrors(page), []);
    });

    test("the consent given survives a reload", async () => {
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
      assert.equal(await firstScreen(page), "menu");
    });

    test("a second tab on the same game says so and does not play", async () => {
      const second = await browser.newPage();
      await second.goto(url);
      await second.waitForFunction(() => document.getElementById("pwa-error")?.hidden === false, { timeout: 20000 });
      assert.match(await second.$eval("#pwa-error p", (n) => n.textContent), /open in another tab/);
      assert.equal(await second.evaluate(() => Boolean(window.Module)), false, "the game was not started");
      await second.close();
    });

    test("a seeded autoplay stage prints the native game's lines", async () => {
      const { lines } = await autoplayLines(browser, url + `?autoplay&seed=${seed}&stages=1&fast`);
      assert.match(lines.at(-1), new RegExp(`^summary: 1 stages .*seed ${seed}$`));
      assert.deepEqual(lines, nativeLines());
    });

    // A server of its own, so the offline start is the address's first visit and the others keep theirs.
    test("once visited, the game starts again with the server stopped", async () => {
      const offline = await startServer();
      const visit = await browser.newPage();
      try {
        await visit.goto(offline.url);
        await visit.waitForFunction(
          () => window.Module?.calledRun && navigator.serviceWorker.controller?.state === "activated",
          { timeout: 60000, polling: 200 },
        );
        stopServer(offline.server);
        await visit.reload();
        await visit.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
        assert.equal(await firstScreen(visit), "notice");
      } finally {
        await visit.close();
        if (offline.server.listening) stopServer(offline.server);
      }
    });

    test("the consent given survives a browser restart", { skip: engine.noRestart ?? false }, async () => {
      await browser.close();
      browser = await launch(profile, { engine: name });
      ({ page } = await openGame(browser, url));
      assert.equal(await firstScreen(page), "menu");
    });

    test("a browser with WebGL switched off gets a page that says the game needs WebGL 2", async () => {
      const bare = newProfile();
      const without = await launch(bare, { engine: name, webgl: false });
      try {
        const page = await without.newPage();
        await page.goto(url);
        await page.waitForFunction(() => document.getElementById("pwa-error")?.hidden === false, { timeout: 20000 });
        assert.match(await page.$eval("#pwa-error p", (n) => n.textContent), /needs WebGL 2/);
      } finally {
        await without.close();
        removeProfile(bare);
      }
    });
  });
}
