// A seeded game playing itself in the page: it plays its stage to the end, the same way every time, and
// exactly as the headless program built from the same code plays it.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { autoplayLines as linesIn, closeServedBrowser, dist, headlessLines as linesOf, openServedBrowser } from "./browser.mjs";

const seed = 7;
let server, url, browser, profile;
before(async () => ({ server, url, profile, browser } = await openServedBrowser()));
after(() => closeServedBrowser({ server, browser, profile }));
const autoplayLines = (query) => linesIn(browser, url + query);
const headlessLines = (program) => linesOf(program, seed);

describe("autoplay in the page", () => {
  test("a seeded stage plays to its end twice with the same lines, as the headless program plays it", async () => {
    const first = await autoplayLines(`?autoplay&seed=${seed}&stages=1&fast`);
    assert.ok(first.lines.some((l) => l.startsWith("match: ")), first.lines.join("\n"));
    assert.ok(first.lines.some((l) => l.startsWith("stage: ")), first.lines.join("\n"));
    assert.match(first.lines.at(-1), new RegExp(`^summary: 1 stages .*seed ${seed}$`));
    for (const line of first.lines) assert.ok(first.consoleLines.includes(line), `not on the console: ${line}`);

    const second = await autoplayLines(`?autoplay&seed=${seed}&stages=1&fast`);
    assert.deepEqual(second.lines, first.lines);

    const wasm = join(dist, "..", "dodgeball.js");
    assert.deepEqual(headlessLines(["node", "--no-experimental-fetch", wasm]), first.lines);
  });

  test("autoplay keeps its progress in memory and never opens the player's save", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url + `?autoplay&seed=${seed}&stages=1&fast`);
    await page.waitForFunction(() => document.getElementById("lines").textContent.includes("summary:"), {
      timeout: 240000,
      polling: 500,
    });
    const databases = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
    await context.close();
    assert.deepEqual(databases, []);
  });

  test("a long run shows only its last lines on the page, every one of them on the console", async () => {
    const page = await browser.newPage();
    const consoleLines = [];
    page.on("console", (m) => consoleLines.push(m.text()));
    await page.goto(url + `?autoplay&seed=${seed}`);
    await page.waitForFunction(() => window.Module?.calledRun, { timeout: 60000 });
    const shown = await page.evaluate(() => {
      for (let i = 0; i < 500; ++i) Module.page.reportLine(`line ${i}`);
      return document.getElementById("lines").textContent.trim().split("\n");
    });
    for (let i = 0; i < 50 && !consoleLines.includes("line 499"); ++i) await new Promise((r) => setTimeout(r, 100));
    await page.close();
    assert.ok(shown.length <= 200, `${shown.length} lines kept`);
    assert.equal(shown.at(-1), "line 499");
    assert.ok(shown.includes("line 320") && !shown.includes("line 200"), shown.slice(0, 3).join("\n"));
    assert.ok(consoleLines.includes("line 0") && consoleLines.includes("line 499"));
  });

  const native = process.env.DODGEBALL_NATIVE;
  test("the page plays a seed as the native headless build does", { skip: !native || !existsSync(native) }, async () => {
    const { lines } = await autoplayLines(`?autoplay&seed=${seed}&stages=1&fast`);
    assert.deepEqual(lines, headlessLines([native]));
  });
});
