// The page played as a person plays it on a phone: its picture, taps through the notice and the menu into a
// match, a throw by dragging, the team name typed through the page's hidden field, the browser services
// the game asks for, the sound setting, and the stand-in advertisement.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import {
  closeServedBrowser,
  dist,
  frames,
  openGame,
  openServedBrowser,
  passConsent,
  pictureOf,
  seen,
  shownText,
  tap,
  tapButton,
  throwFrom,
  waitUntilSeen,
} from "./browser.mjs";

const screenshots = join(dist, "..", "screenshots");
mkdirSync(screenshots, { recursive: true });

let server, url, browser, profile;
before(async () => ({ server, url, profile, browser } = await openServedBrowser()));
after(() => closeServedBrowser({ server, browser, profile }));

// A fresh game each time: a new browser context has storage of its own, so the consent notice comes first.
async function freshGame({ listen = false } = {}) {
  const context = await browser.createBrowserContext();
  const game = await openGame(context, url, { record: true, listen });
  return { ...game, context };
}

const recorded = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.recorded)));

describe("the page on a phone", () => {
  test("draws the consent notice, then the menu: portrait, in many colours", async () => {
    const { page, context, messages } = await freshGame();
    await waitUntilSeen(page, "AgreementButtonYes");
    const notice = await pictureOf(page, join(screenshots, "consent.png"));
    assert.ok(notice.height > notice.width * 1.5, `portrait: ${notice.width} x ${notice.height}`);
    assert.ok(notice.colours >= 30, `the notice has ${notice.colours} colours`);
    await passConsent(page);
    await frames(page, 20);
    const menu = await pictureOf(page, join(screenshots, "menu.png"));
    assert.ok(menu.colours >= 60, `the menu has ${menu.colours} colours`);
    assert.ok(await page.evaluate(() => Module.SDL2?.audioContext instanceof AudioContext), "sound goes to Web Audio");
    assert.deepEqual(messages.filter((m) => m.startsWith("page error")), []);
    await context.close();
  });

  test("taps reach a match; a drag aims and letting go throws the ball out of the hand", async () => {
    const { page, context } = await freshGame();
    await passConsent(page);
    await tapButton(page, "PlayButton");
    const holder = await waitUntilSeen(page, "holder", 30000);
    // The court is drawn into a picture of its own and stretched over the canvas: it must show beneath the
    // interface (its floor fills the screen's middle).
    const match = await pictureOf(page, join(screenshots, "match.png"));
    assert.ok(match.middleBrightness > 80, `the court's middle is dark (${match.middleBrightness.toFixed(0)})`);
    assert.ok(await throwFrom(page, holder), "the ball is still in the thrower's hand after the release");
    await context.close();
  });

  test("the team name is typed through the hidden field: Cyrillic, composed text shown as composed, and at most 12 units", async () => {
    const { page, context } = await freshGame();
    await passConsent(page);
    const cases = [
      { typed: "Команда", composed: "", name: "Команда" },
      { typed: "ABCDEFGHIJKLMNOP", composed: "", name: "ABCDEFGHIJKL" },
      { typed: "Ёж", composed: "日本", name: "Ёж日本" },
    ];
    for (const { typed, composed, name } of cases) {
      await tapButton(page, "IFtext");
      assert.equal(await page.evaluate(() => document.activeElement.id), "typing", "the hidden field has the focus");
      // Clear what the field holds, as a player would.
      for (let i = 0; i < 16; ++i) await page.keyboard.press("Backspace");
      await page.keyboard.type(typed);
      if (composed) {
        const client = await page.createCDPSession();
        await client.send("Input.imeSetComposition", { text: composed.slice(0, 1), selectionStart: 1, selectionEnd: 1 });
        await client.send("Input.imeSetComposition", { text: composed, selectionStart: 2, selectionEnd: 2 });
        await frames(page, 3);
        const composing = () =>
          page.evaluate(() => Module.ccall("dodgeball_inspect", "string", ["string"], ["composition:IFtext"]));
        assert.equal(await composing(), composed, "the word shows as it is composed");
        await client.send("Input.insertText", { text: composed });
        await client.detach();
        await frames(page, 3);
        assert.equal(await composing(), "", "committed, it is part of the name");
      }
      await frames(page, 3);
      await page.keyboard.press("Enter");
      await frames(page, 5);
      assert.equal(await shownText(page, "IFtext"), name);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), "typing", "Enter lets the keyboard go");
    }
    // The press that focuses the field selects the name, as a phone does; a second one puts the caret after
    // it. A press elsewhere (on the title) ends the edit in the game, and the keyboard goes too.
    await tapButton(page, "IFtext");
    await tapButton(page, "IFtext");
    await page.keyboard.type("!");
    const title = await page.$eval("#canvas", (c) => {
      const box = c.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height * 0.33 };
    });
    await tap(page, title);
    await frames(page, 5);
    assert.equal(await shownText(page, "IFtext"), "Ёж日本!");
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "typing", "a press elsewhere lets it go");
    await context.close();
  });

  test("the vibration is asked for exactly when the game asks, and the setting holds it back", async () => {
    const { page, context } = await freshGame();
    await passConsent(page);
    const pulses = async () => (await recorded(page)).vibrate.length;
    // A match starts with one selection pulse.
    let before = await pulses();
    await tapButton(page, "PlayButton");
    await waitUntilSeen(page, "holder", 30000);
    assert.deepEqual((await recorded(page)).vibrate.slice(before), [40]);
    await context.close();

    // With vibration switched off in the settings, the same start is still.
    const second = await freshGame();
    await passConsent(second.page);
    await tapButton(second.page, "SettingsButton");
    await tapButton(second.page, "VibrationButtonOff");
    await tapButton(second.page, "SettingsCloseButton");
    before = (await recorded(second.page)).vibrate.length;
    await tapButton(second.page, "PlayButton");
    await waitUntilSeen(second.page, "holder", 30000);
    assert.deepEqual((await recorded(second.page)).vibrate.slice(before), []);
    await second.context.close();
  });

  test("the sound setting silences the game and brings its sound back", async () => {
    const { page, context } = await freshGame({ listen: true });
    await passConsent(page);
    const heard = () => page.evaluate(() => ({ ...window.heard }));
    // Presses on buttons that sound, with the settings panel left as it was found.
    const pressAround = async () => {
      const before = await heard();
      for (let i = 0; i < 2; ++i) {
        await tapButton(page, "ShopButton");
        await tapButton(page, "ShopCloseButton");
        await waitUntilSeen(page, "PlayButton");
      }
      await frames(page, 30);
      const after = await heard();
      return { blocks: after.blocks - before.blocks, loud: after.loud - before.loud };
    };
    const switchTo = async (button, shownAfter) => {
      await tapButton(page, "SettingsButton");
      await tapButton(page, button);
      await waitUntilSeen(page, shownAfter);
      await tapButton(page, "SettingsCloseButton");
      await frames(page, 60); // what was already sounding dies away
    };
    const cases = [
      { setting: "on", heard: true },
      { setting: "off", button: "ZvukButtonOff", shownAfter: "ZvukButtonOn", heard: false },
      { setting: "on again", button: "ZvukButtonOn", shownAfter: "ZvukButtonOff", heard: true },
    ];
    for (const { setting, button, shownAfter, heard: sounds } of cases) {
      if (button) await switchTo(button, shownAfter);
      const { blocks, loud } = await pressAround();
      assert.ok(blocks > 0, `sound ${setting}: Web Audio asked the game for samples`);
      assert.equal(loud > 0, sounds, `sound ${setting}: ${loud} of ${blocks} blocks were loud`);
    }
    await context.close();
  });

  test("the stand-in advertisement counts down over the game, then pays its reward once", async () => {
    const { page, context } = await freshGame();
    await passConsent(page);
    await tapButton(page, "ShopButton");
    const close = await waitUntilSeen(page, "ShopCloseButton");
    let offer = null;
    for (let i = 0; i < 50 && !offer; ++i) {
      offer = (await seen(page, "ShopAdsSkinButtonz1")) ?? (await seen(page, "ShopAdsSkinButtonZeroz1"));
      if (!offer) await frames(page, 3);
    }
    assert.ok(offer, "the shop offers coins for an advertisement");
    const coins = Number(await shownText(page, "MoneyText"));
    const countdown = () => page.evaluate(() => Module.ccall("dodgeball_inspect", "string", ["string"], ["advertisement"]));
    await tap(page, offer);
    const shown = [];
    const until = Date.now() + 15000;
    for (let seconds = await countdown(); seconds && Date.now() < until; seconds = await countdown()) {
      if (shown.at(-1) !== seconds) shown.push(seconds);
      // The countdown covers everything: a press on the close button under it reaches nothing.
      if (shown.length === 2) await tap(page, close);
      assert.equal(Number(await shownText(page, "MoneyText")), coins, "no reward before the countdown ends");
      await frames(page, 2);
    }
    assert.deepEqual(shown, ["3", "2", "1"]);
    await frames(page, 10);
    assert.equal(Number(await shownText(page, "MoneyText")), coins + 100, "the reward once, at the end");
    assert.ok(await seen(page, "ShopCloseButton"), "still in the shop: the press under the countdown did nothing");
    await context.close();
  });

  test("the privacy policy that comes with the game opens in one new tab, named by the game after the press", async () => {
    const { page, context } = await freshGame();
    await waitUntilSeen(page, "AgreementButtonYes");
    assert.equal((await recorded(page)).open.length, 0);
    await tapButton(page, "AgreementPolicyButton");
    await frames(page, 10);
    const { open } = await recorded(page);
    assert.equal(open.length, 1, "one tab for one press");
    const policy = new URL("privacy-policy.html", page.url()).href;
    assert.equal(open[0].location.href, policy, "the page beside the game's, not an address elsewhere");
    assert.equal(open[0].closed, false);
    // It is the game's own policy, and the offline worker keeps it with the game's files.
    const { text, cached } = await page.evaluate(async (address) => ({
      text: await (await fetch(address)).text(),
      cached: (await (await fetch("sw.js")).text()).includes('"privacy-policy.html"'),
    }), policy);
    assert.match(text, /Nothing leaves your device/);
    assert.match(text, /Recordings/);
    assert.ok(cached, "the offline worker caches the policy");
    await context.close();
  });
});
