// The progress in the browser's own storage: it outlives a reload and a browser restart, a browser closed
// in the middle of a save still starts the game, a hidden tab saves, and a second tab does not play.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  frames,
  launch,
  newProfile,
  openGame,
  passConsent,
  removeProfile,
  savedToStorage,
  seen,
  startServer,
  tapButton,
  waitUntilSeen,
} from "./browser.mjs";

let server, url;
before(async () => ({ server, url } = await startServer()));
after(() => server?.close());

async function consentShown(page) {
  // Either the notice or the menu comes up once the game has started.
  for (let i = 0; i < 100; ++i) {
    if (await seen(page, "AgreementButtonYes")) return true;
    if (await seen(page, "PlayButton")) return false;
    await frames(page, 3);
  }
  throw new Error("neither the consent notice nor the menu came up");
}

describe("the save in the browser", () => {
  test("the consent given survives a reload and a browser restart with the same profile", async () => {
    const profile = newProfile();
    try {
      let browser = await launch(profile);
      let { page } = await openGame(browser, url);
      assert.equal(await consentShown(page), true, "a new profile starts with the notice");
      await passConsent(page);
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.calledRun);
      assert.equal(await consentShown(page), false, "after a reload the notice stays away");
      await browser.close();

      browser = await launch(profile);
      ({ page } = await openGame(browser, url));
      assert.equal(await consentShown(page), false, "after a restart the notice stays away");
      await browser.close();
    } finally {
      removeProfile(profile);
    }
  });

  test("a browser killed in the middle of a save starts the game again from a whole save", async () => {
    const profile = newProfile();
    try {
      let browser = await launch(profile);
      let { page } = await openGame(browser, url);
      await passConsent(page);
      // A save started and the process killed at once, with no chance to finish or clean up.
      await page.evaluate(() => Module._dodgeball_page_hidden());
      browser.process().kill("SIGKILL");
      await new Promise((done) => browser.process().once("exit", done));

      browser = await launch(profile);
      let messages;
      ({ page, messages } = await openGame(browser, url));
      assert.equal(await consentShown(page), false, "the consent of the last whole save is there");
      assert.deepEqual(messages.filter((m) => /damaged|set aside|could not/i.test(m)), []);
      await browser.close();
    } finally {
      removeProfile(profile);
    }
  });

  test("a damaged save is set aside with a message, and the game starts afresh", async () => {
    const profile = newProfile();
    try {
      let browser = await launch(profile);
      let { page } = await openGame(browser, url);
      await passConsent(page);
      // The stored file's bytes replaced by others (a whole page of them: SQLite takes a file shorter than
      // its header for an empty one) and its journal gone, kept in the browser's storage, the browser then
      // gone too.
      await page.evaluate(
        () =>
          new Promise((done, failed) => {
            FS.writeFile("/save/progress.db", new Uint8Array(8192).map((_, i) => (i * 7 + 3) % 251));
            for (const journal of ["/save/progress.db-wal", "/save/progress.db-shm"])
              if (FS.analyzePath(journal).exists) FS.unlink(journal);
            FS.syncfs(false, (error) => (error ? failed(error) : done()));
          }),
      );
      browser.process().kill("SIGKILL");
      await new Promise((done) => browser.process().once("exit", done));

      browser = await launch(profile);
      let messages;
      ({ page, messages } = await openGame(browser, url));
      assert.equal(await consentShown(page), true, "a fresh game asks for consent again");
      assert.ok(messages.some((m) => /not a readable progress database.*moved it to/.test(m)), messages.join("\n"));
      const notice = await page.$eval("#notice", (n) => (n.hidden ? "" : n.textContent));
      assert.match(notice, /moved it to/, "the page says so too");
      const names = await page.evaluate(() => FS.readdir("/save"));
      assert.ok(names.some((n) => n.startsWith("progress.db.damaged-")), names.join(", "));
      await browser.close();
    } finally {
      removeProfile(profile);
    }
  });

  test("leaving the page saves what the game keeps for its next save; a browser killed instead loses it", async () => {
    // The sound switch is stored for the game's next save, which leaving the page is.
    const soundAfterSwitchingOff = async (leave) => {
      const profile = newProfile();
      try {
        let browser = await launch(profile);
        let { page } = await openGame(browser, url);
        await passConsent(page);
        await tapButton(page, "SettingsButton");
        await tapButton(page, "ZvukButtonOff");
        await waitUntilSeen(page, "ZvukButtonOn");
        browser = await leave(browser, page, profile);
        ({ page } = await openGame(browser, url));
        await tapButton(page, "SettingsButton");
        await waitUntilSeen(page, "SettingsCloseButton");
        const off = (await seen(page, "ZvukButtonOn")) !== null;
        await browser.close();
        return off ? "off" : "on";
      } finally {
        removeProfile(profile);
      }
    };
    const leaveForAnotherPage = async (browser, page) => {
      await page.goto("about:blank");
      return browser;
    };
    const closeTheTab = async (browser, page) => {
      await page.close({ runBeforeUnload: true });
      return browser;
    };
    const killTheBrowser = async (browser, page, profile) => {
      browser.process().kill("SIGKILL");
      await new Promise((done) => browser.process().once("exit", done));
      return launch(profile);
    };
    assert.equal(await soundAfterSwitchingOff(leaveForAnotherPage), "off", "kept by going to another page");
    assert.equal(await soundAfterSwitchingOff(closeTheTab), "off", "kept by closing the tab");
    assert.equal(await soundAfterSwitchingOff(killTheBrowser), "on", "without leaving, the switch was never saved");
  });

  test("a page left and come back plays on, and the folder kept on leaving never undoes its later saves", async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      let { page } = await openGame(browser, url);
      await passConsent(page);
      await tapButton(page, "SettingsButton");
      await tapButton(page, "ZvukButtonOff");
      await waitUntilSeen(page, "ZvukButtonOn");
      // Left into the back-forward cache and shown again: the sound switch is saved and kept on leaving.
      await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true })));
      await savedToStorage(page);
      await tapButton(page, "ZvukButtonOn");
      await waitUntilSeen(page, "ZvukButtonOff");
      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      await savedToStorage(page);
      // The page then dies without leaving (no second keep), and the game starts again in a new tab.
      const session = await page.target().createCDPSession();
      const crashed = new Promise((done) => page.once("error", done));
      session.send("Page.crash").catch(() => {}); // answered by nobody: the page is gone
      await crashed;
      ({ page } = await openGame(browser, url));
      await tapButton(page, "SettingsButton");
      await waitUntilSeen(page, "SettingsCloseButton");
      assert.notEqual(await seen(page, "ZvukButtonOff"), null, "the sound switched back on stays on");
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  test("a hidden tab saves at once", async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      const { page } = await openGame(browser, url);
      await passConsent(page);
      const copies = await page.evaluate(() => {
        let count = 0;
        const copy = Module.page.persistSaveFolder;
        Module.page.persistSaveFolder = () => {
          ++count;
          copy();
        };
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
        return count;
      });
      assert.equal(copies, 1, "hiding the tab starts one copy into the browser's storage");
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  test("a second tab on the same game says so and does not play", async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      await openGame(browser, url);
      const second = await browser.newPage();
      await second.goto(url);
      await second.waitForFunction(() => !document.getElementById("pwa-error").hidden, { timeout: 20000 });
      const notice = await second.$eval("#pwa-error p", (n) => n.textContent);
      assert.match(notice, /open in another tab/);
      assert.equal(await second.evaluate(() => Boolean(window.Module)), false, "the game was not started");
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  test("a browser without WebGL 2 gets a page that says so", async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === "webgl2" ? null : original.call(this, kind, ...rest);
        };
      });
      await page.goto(url);
      const notice = await page.$eval("#pwa-error", (n) => (n.hidden ? "" : n.querySelector("p").textContent));
      assert.match(notice, /needs WebGL 2/);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });
});
