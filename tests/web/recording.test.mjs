// The page records the run it plays: the player downloads the recording from the page, or on a phone from the
// pause screen, and the native game replays the file as the same game, digest for digest.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  closeServedBrowser,
  dist,
  frames,
  openGame,
  openServedBrowser,
  passConsent,
  seen,
  tapButton,
  throwFrom,
  waitUntilSeen,
} from "./browser.mjs";

const native = process.env.DODGEBALL_NATIVE;
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const screenshots = join(dist, "..", "screenshots");
mkdirSync(screenshots, { recursive: true });
let server, url, browser, profile;
const downloadFolders = [];
before(async () => ({ server, url, profile, browser } = await openServedBrowser()));
after(async () => {
  await closeServedBrowser({ server, browser, profile });
  for (const folder of downloadFolders) rmSync(folder, { recursive: true, force: true });
});

// A browser context whose downloads land in a folder of its own.
async function downloadingContext() {
  const downloads = mkdtempSync(join(tmpdir(), "dodgeball-downloads-"));
  downloadFolders.push(downloads);
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: downloads } });
  return { context, downloads };
}

const boxOf = (page, selector) =>
  page.$eval(selector, (e) => {
    const { left, top, right, bottom } = e.getBoundingClientRect();
    return { left, top, right, bottom, hidden: e.hidden };
  });
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function downloaded(downloads, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const files = readdirSync(downloads).filter((name) => name.endsWith(".dbreplay"));
    if (files.length) return join(downloads, files[0]);
    if (Date.now() > until) throw new Error("no recording was downloaded");
    await new Promise((done) => setTimeout(done, 100));
  }
}

// The native game plays the downloaded run again and finds every recorded digest the same.
function assertReplaysNatively(file) {
  assert.match(file, /run-\d{8}-\d{6}\.dbreplay$/);
  const replay = spawnSync(native, ["--replay", file, "--headless"], { encoding: "utf8", timeout: 120000 });
  assert.equal(replay.status, 0, replay.stdout + replay.stderr);
  const matched = replay.stdout.match(/every digest matched \((\d+) of (\d+)\) over (\d+) frames/);
  assert.ok(matched, replay.stdout);
  assert.equal(matched[1], matched[2]);
  assert.ok(Number(matched[1]) >= 3, `${matched[1]} digests: the run lasted some seconds`);
}

describe("the recording of a run in the page", () => {
  test("downloads from the page and replays natively digest for digest", { skip: !native && "no native build" }, async () => {
    const { context, downloads } = await downloadingContext();
    const { page } = await openGame(context, url, { record: true });
    assert.equal((await boxOf(page, "#recording")).hidden, true, "no room beside a canvas that fills the page");
    await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
    await frames(page, 5);
    const [button, canvas] = [await boxOf(page, "#recording"), await boxOf(page, "#canvas")];
    assert.equal(button.hidden, false, "shown where there is room for it");
    assert.equal(overlap(button, canvas), false, "it never covers the game");
    assert.equal(await seen(page, "ReportProblemButton"), null, "the problem report waits on the privacy panel");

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
    const file = await downloaded(downloads);
    await context.close();
    assertReplaysNatively(file);
  });

  // A phone's canvas fills its screen and it has no F2: its player reports a problem beside the privacy
  // policy (reached from the pause too), with a thumb, and the match goes on after it as if it had only been
  // paused.
  test("downloads on a phone as a problem report beside the privacy policy", { skip: !native && "no native build" }, async () => {
    const { context, downloads } = await downloadingContext();
    const { page } = await openGame(context, url, { record: true, viewport: phone });
    assert.equal((await boxOf(page, "#recording")).hidden, true, "no room on a phone beside its canvas");
    await passConsent(page);
    await tapButton(page, "PlayButton");
    await throwFrom(page, await waitUntilSeen(page, "holder", 30000));
    await frames(page, 60);
    await page.evaluate(() => Module._dodgeball_page_pause()); // the back gesture
    await waitUntilSeen(page, "PauseResumeButton");
    await tapButton(page, "PauseSettingsButton");
    await tapButton(page, "PrivacyButton");
    await waitUntilSeen(page, "ReportProblemButton");
    const size = await page.evaluate(() => {
      const [width, height] = Module.ccall("dodgeball_inspect", "string", ["string"], ["size:ReportProblemButton"])
        .split(" ")
        .map(Number);
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return { width: (width * box.width) / canvas.width, height: (height * box.height) / canvas.height };
    });
    assert.ok(size.width >= 48 && size.height >= 48, `a thumb-sized button: ${size.width} x ${size.height} CSS px`);
    await page.screenshot({ path: join(screenshots, "report-problem-phone.png") });

    await tapButton(page, "ReportProblemButton");
    const file = await downloaded(downloads);
    assert.ok(await seen(page, "ReportProblemButton"), "still on the privacy panel after the download");
    assert.equal(await page.evaluate(() => Module._dodgeball_match_in_play()), 1, "still paused, not over");
    await tapButton(page, "PPpanelCloseButton");
    await tapButton(page, "SettingsCloseButton");
    await tapButton(page, "PauseResumeButton");
    assert.equal(await seen(page, "ReportProblemButton"), null);
    assert.equal(await page.evaluate(() => Module._dodgeball_match_in_play()), 1, "the match goes on");
    await context.close();
    assertReplaysNatively(file);
  });
});
