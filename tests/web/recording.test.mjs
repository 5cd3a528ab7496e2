// The page records the run it plays: the player downloads the recording from the page, and the native game
// replays the file as the same game, digest for digest.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  frames,
  launch,
  newProfile,
  openGame,
  passConsent,
  removeProfile,
  startServer,
  tapButton,
  throwFrom,
  waitUntilSeen,
} from "./browser.mjs";

const native = process.env.DODGEBALL_NATIVE;
let server, url, browser, profile, downloads;
before(async () => {
  ({ server, url } = await startServer());
  profile = newProfile();
  browser = await launch(profile);
  downloads = mkdtempSync(join(tmpdir(), "dodgeball-downloads-"));
});
after(async () => {
  await browser?.close();
  server?.close();
  removeProfile(profile);
  rmSync(downloads, { recursive: true, force: true });
});

const boxOf = (page, selector) =>
  page.$eval(selector, (e) => {
    const { left, top, right, bottom } = e.getBoundingClientRect();
    return { left, top, right, bottom, hidden: e.hidden };
  });
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function downloaded(timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const files = readdirSync(downloads).filter((name) => name.endsWith(".dbreplay"));
    if (files.length) return join(downloads, files[0]);
    if (Date.now() > until) throw new Error("no recording was downloaded");
    await new Promise((done) => setTimeout(done, 100));
  }
}

describe("the recording of a run in the page", () => {
  test("downloads from the page and replays natively digest for digest", { skip: !native && "no native build" }, async () => {
    const context = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: downloads } });
    const { page } = await openGame(context, url, { record: true });
    assert.equal((await boxOf(page, "#recording")).hidden, true, "no room beside a canvas that fills the page");
    await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
    await frames(page, 5);
    const [button, canvas] = [await boxOf(page, "#recording"), await boxOf(page, "#canvas")];
    assert.equal(button.hidden, false, "shown where there is room for it");
    assert.equal(overlap(button, canvas), false, "it never covers the game");

    // A run with typing, taps and a throw.
    await passConsent(page);
    await tapButton(page, "IFtext");
    await page.keyboard.type("Zoë");
    await page.keyboard.press("Enter");
    await tapButton(page, "PlayButton");
    // Whether the ball is caught again at once or not, the throw and its flight are in the recording.
    await throwFrom(page, await waitUntilSeen(page, "holder", 30000));
    await frames(page, 120);
    await page.click("#recording");
    const file = await downloaded();
    assert.match(file, /run-\d{8}-\d{6}\.dbreplay$/);
    await context.close();

    const replay = spawnSync(native, ["--replay", file, "--headless"], { encoding: "utf8", timeout: 120000 });
    assert.equal(replay.status, 0, replay.stdout + replay.stderr);
    const matched = replay.stdout.match(/every digest matched \((\d+) of (\d+)\) over (\d+) frames/);
    assert.ok(matched, replay.stdout);
    assert.equal(matched[1], matched[2]);
    assert.ok(Number(matched[1]) >= 3, `${matched[1]} digests: the run lasted some seconds`);
  });
});
