// The save in the browser under pressure: many saves, a full disk, a second tab where the browser has no
// Web Locks. Each case has a profile of its own.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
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
});
