// The save in the browser under pressure: many saves, a full disk, a second tab where the browser has no
// Web Locks. Each case has a profile of its own.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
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

// The bytes of the files in the save folder, as the next copy into the browser's storage takes them.
const folderBytes = (page) =>
  page.evaluate(() =>
    FS.readdir("/save")
      .map((name) => FS.stat("/save/" + name))
      .filter((stat) => FS.isFile(stat.mode))
      .reduce((sum, stat) => sum + stat.size, 0));

// A browser profile on a file system of its own, which a test fills to its last byte and empties again.
function smallDisk() {
  const at = mkdtempSync(join(tmpdir(), "dodgeball-small-disk-"));
  execFileSync("mount", ["-t", "tmpfs", "-o", "size=160m", "tmpfs", at]);
  const filler = join(at, "filler");
  return {
    profile: join(at, "profile"),
    fill() {
      try {
        execFileSync("dd", ["if=/dev/zero", `of=${filler}`, "bs=1M"], { stdio: "ignore" });
      } catch (e) {} // dd stops when the disk is full
    },
    empty: () => rmSync(filler, { force: true }),
    remove() {
      execFileSync("umount", ["-l", at]);
      rmSync(at, { recursive: true, force: true });
    },
  };
}

// The mean colour of the canvas's top rows, where the game shows that the progress is not being saved.
async function topOfTheCanvas(page) {
  const clip = await page.$eval("#canvas", (c) => {
    const box = c.getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: 6 };
  });
  const shot = Buffer.from(await page.screenshot({ clip })).toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const copy = Object.assign(document.createElement("canvas"), { width: image.width, height: image.height });
    const context = copy.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
    return sum.map((s) => Math.round(s / (pixels.length / 4)));
  }, shot);
}
const notSaved = ([red, green, blue]) => red > 110 && green < 70 && blue < 70;

async function saveNow(page) {
  await page.evaluate(() => Module._dodgeball_page_hidden());
  await savedToStorage(page);
}

describe("the save in the browser under pressure", () => {
  test("the save folder stays as small as the progress, whatever the number of saves", async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      let { page } = await openGame(browser, url);
      await passConsent(page);
      await tapButton(page, "SettingsButton");
      const sizes = [];
      for (let i = 0; i < 30; ++i) {
        await tapButton(page, i % 2 === 0 ? "ZvukButtonOff" : "ZvukButtonOn");
        await saveNow(page);
        sizes.push(await folderBytes(page));
      }
      assert.ok(sizes.every((size) => size <= sizes[0]), `bytes after each save: ${sizes.join(" ")}`);
      // The last save, sound switched back on, is the one the next start reads.
      await page.reload();
      await page.waitForFunction(() => window.Module?.calledRun, { timeout: 60000 });
      await tapButton(page, "SettingsButton");
      await waitUntilSeen(page, "SettingsCloseButton");
      assert.notEqual(await seen(page, "ZvukButtonOff"), null, "the sound is on");
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  test("without Web Locks (plain http on a network address) a second tab does not play, nor a woken one save", async () => {
    const profile = newProfile();
    // The address a phone on the local network would open, resolved to the loopback server.
    const browser = await launch(profile, { args: ["--host-resolver-rules=MAP dodgeball.lan 127.0.0.1"] });
    const lanUrl = url.replace("127.0.0.1", "dodgeball.lan");
    const soundOn = async (page) => {
      await tapButton(page, "SettingsButton");
      await waitUntilSeen(page, "SettingsCloseButton");
      return (await seen(page, "ZvukButtonOff")) !== null;
    };
    try {
      const { page: first } = await openGame(browser, lanUrl);
      assert.deepEqual(await first.evaluate(() => [isSecureContext, "locks" in navigator]), [false, false]);
      await passConsent(first);

      const second = await browser.newPage();
      await second.goto(lanUrl);
      await second.waitForFunction(() => !document.getElementById("pwa-error")?.hidden, { timeout: 20000 });
      assert.match(await second.$eval("#pwa-error p", (n) => n.textContent), /open in another tab/);
      assert.equal(await second.evaluate(() => Boolean(window.Module)), false, "the game was not started");
      await second.close();

      // The first tab then misses the next tab's question, as one frozen in the background does: the next
      // tab plays and saves.
      await first.evaluate(() => (BroadcastChannel.prototype.postMessage = () => {}));
      const { page: third } = await openGame(browser, lanUrl);
      assert.equal(await soundOn(third), true);
      await tapButton(third, "ZvukButtonOff");
      await waitUntilSeen(third, "ZvukButtonOn");
      await saveNow(third);

      // Back, the first tab saves its own older folder: refused, with a word to the player.
      await saveNow(first);
      assert.match(await first.$eval("#notice", (n) => (n.hidden ? "" : n.textContent)), /another tab/);
      await third.close({ runBeforeUnload: true });
      await first.close({ runBeforeUnload: true });

      const { page: next } = await openGame(browser, lanUrl);
      assert.equal(await soundOn(next), false, "the sound switched off in the tab that played last stays off");
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  test("with localStorage full, the page says at its start that leaving the page may lose progress", async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      const { page } = await openGame(browser, url);
      await passConsent(page);
      // Another page of the site fills localStorage to its last byte.
      await page.evaluate(() => {
        for (const size of [256 * 1024, 1024, 16]) {
          const block = "x".repeat(size);
          try {
            for (let i = 0; ; ++i) localStorage.setItem(`another-page-${size}-${i}`, block);
          } catch (e) {}
        }
      });
      await page.reload();
      await page.waitForFunction(() => window.Module?.calledRun, { timeout: 60000 });
      await waitUntilSeen(page, "PlayButton");
      assert.match(await page.$eval("#notice", (n) => (n.hidden ? "" : n.textContent)), /storage for the game is full/);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  test("on a full disk a save the browser never finishes fails in time, and the last whole save stays",
    { skip: process.geteuid?.() !== 0 && "mounting the small file system needs root" }, async () => {
    const disk = smallDisk();
    let browser = await launch(disk.profile);
    const toggleSound = async (page, to) => {
      await tapButton(page, to === "off" ? "ZvukButtonOff" : "ZvukButtonOn");
      await waitUntilSeen(page, to === "off" ? "ZvukButtonOn" : "ZvukButtonOff");
    };
    try {
      let { page } = await openGame(browser, url);
      await passConsent(page);
      await tapButton(page, "SettingsButton");
      await toggleSound(page, "off");
      await saveNow(page);
      // The disk full, a change that cannot be kept: the copy the browser never finishes has counted as a
      // failed save within savedToStorage's 20 s, and the game says so.
      disk.fill();
      await toggleSound(page, "on");
      await saveNow(page);
      await frames(page, 5);
      assert.equal(notSaved(await topOfTheCanvas(page)), true, "the game says the progress is not being saved");
      await page.screenshot({ path: join(tmpdir(), "dodgeball-not-saved.png") });
      browser.process().kill("SIGKILL");
      await new Promise((done) => browser.process().once("exit", done));
      disk.empty();

      browser = await launch(disk.profile);
      ({ page } = await openGame(browser, url));
      await tapButton(page, "SettingsButton");
      await waitUntilSeen(page, "SettingsCloseButton");
      assert.notEqual(await seen(page, "ZvukButtonOn"), null, "the last whole save, with the sound off, is there");
    } finally {
      await browser.close();
      disk.remove();
    }
  });
});
