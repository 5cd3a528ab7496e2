// The work the browser game gives a phone's GPU, screen by screen, counted per frame by wrapping the page's
// WebGL 2 context (gl-counter.js), beside the budgets of a low-end phone:
//   node bench/web/gpu.mjs DIST [--shots FOLDER] [--frames N] [--seed N] [--quick] [--engine chromium|firefox]
// (--quick: the first phone and the played page only, while working on one screen; --engine firefox: in
// Firefox ESR, in a window on the display. WebKitGTK's driver cannot run the counter before the page's own
// script, which it has to be to wrap the context as the page makes it.)
// Each phone size gets two pages of play: one counting the calls (and taking the screenshots), one whose
// shaders count fragments instead of colouring them (overdraw). The played page goes through the consent,
// the menu, the settings, the statistics, the shop with its roulette, and a match: the ball held, then an
// aim held. The knock-out, the match's end and the stage's end come from the page playing itself
// (`?autoplay`), which draws with the same renderer, its frames sorted by what its screen shows.
// Overdraw: in the pages whose shaders count fragments, median over the screen's frames.
//
// measureGpuWork(launch, url, options) is the measure itself, for any browser: `launch` returns a puppeteer
// Browser.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { finger } from "../../tests/web/finger.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const counter = readFileSync(path.join(here, "gl-counter.js"), "utf8");

export const phones = [
  { name: "390 x 844 at ratio 3", width: 390, height: 844, ratio: 3 },
  { name: "360 x 800 at ratio 2", width: 360, height: 800, ratio: 2 },
];
export const budgets = { draws: 100, triangles: 100000, overdraw: 2.5 };

// Counters, in the order printed, with the budget a steady frame keeps (null: a figure only).
const columns = [
  ["draws", "draws", budgets.draws],
  ["triangles", "triangles", budgets.triangles],
  ["programBinds", "programs", null],
  ["textureBinds", "textures", null],
  ["bufferBinds", "buffers", null],
  ["vertexArrayBinds", "arrays", null],
  ["capabilityChanges", "caps", null],
  ["blendChanges", "blend", null],
  ["uniformBytes", "uniform B", null],
  ["bufferBytesStreamed", "streamed B", null],
  ["bufferAllocations", "allocs", 0],
  ["textureBytes", "texture B", 0],
  ["framebufferSwitches", "fb binds", null],
  ["invalidations", "invalid.", null],
  ["blockingQueries", "queries", 0],
];

const progress = (what) => process.stderr.write(`gpu: ${what}\n`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : NaN;
};

const inspect = (page, what) =>
  page.evaluate((name) => Module.ccall("dodgeball_inspect", "string", ["string"], [name]), what);

async function frames(page, n) {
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

async function waitUntilSeen(page, name, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const point = await seenAt(page, name);
    if (point) return point;
    if (Date.now() > until) throw new Error(`${name} was not to be seen in ${timeout} ms`);
    await frames(page, 3);
  }
}

// Where the game shows a button or the ball's holder, in CSS pixels; null when not to be seen now.
async function seenAt(page, name) {
  return page.evaluate((what) => {
    const answer = Module.ccall("dodgeball_inspect", "string", ["string"], [what]);
    if (!answer) return null;
    const [x, y] = answer.split(" ").map(Number);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, name);
}

async function tap(page, name) {
  const point = await waitUntilSeen(page, name);
  await finger(page).touchStart(point.x, point.y);
  await frames(page, 3);
  await finger(page).touchEnd();
  await frames(page, 3);
}

// The frames of one screen: a few left to settle, then `count` of them counted.
async function framesOf(page, count, overdraw) {
  await frames(page, 5);
  await page.evaluate((on) => {
    glCounts.clear();
    if (on) glCounts.measureOverdraw(true);
  }, overdraw);
  await frames(page, count);
  return page.evaluate(() => {
    glCounts.measureOverdraw?.(false);
    return glCounts.frames;
  });
}

async function openPage(browser, url, phone, overdraw) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.ratio,
    isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(`(${counter})(${overdraw});`);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 90000 });
  return { context, page };
}

// The played page's screens, each as its frames; `shot(name)` is called on each screen.
async function playedScreens(page, count, overdraw, shot) {
  const screens = {};
  const take = async (name) => {
    progress(`${overdraw ? "overdraw" : "counts"}: ${name}`);
    screens[name] = await framesOf(page, count, overdraw);
    await shot(name);
  };
  await waitUntilSeen(page, "AgreementButtonYes", 90000);
  await take("consent");
  await tap(page, "AgreementButtonYes");
  await tap(page, "AgreementButtonOk");
  await waitUntilSeen(page, "PlayButton");
  await take("menu");
  await tap(page, "SettingsButton");
  await waitUntilSeen(page, "SettingsCloseButton");
  await take("settings");
  await tap(page, "SettingsCloseButton");
  await tap(page, "StatsButton");
  await waitUntilSeen(page, "StatsCloseButton");
  await take("statistics");
  await tap(page, "StatsCloseButton");
  // The shop's roulette needs coins: two of the stand-in advertisements pay for the first draw.
  await tap(page, "ShopButton");
  await waitUntilSeen(page, "ShopCloseButton");
  for (let i = 0; i < 2; ++i) {
    const offer = async () => (await seenAt(page, "ShopAdsSkinButtonz1")) ?? seenAt(page, "ShopAdsSkinButtonZeroz1");
    let point = await offer();
    for (let tries = 0; !point && tries < 50; ++tries) {
      await frames(page, 3);
      point = await offer();
    }
    if (!point) break;
    await finger(page).touchStart(point.x, point.y);
    await frames(page, 2);
    await finger(page).touchEnd();
    const until = Date.now() + 20000;
    await frames(page, 5);
    while ((await inspect(page, "advertisement")) && Date.now() < until) await frames(page, 5);
    await frames(page, 10);
  }
  const roulette = await seenAt(page, "RandomUnlockButtonSkin1");
  if (roulette) {
    await finger(page).touchStart(roulette.x, roulette.y);
    await frames(page, 2);
    await finger(page).touchEnd();
  }
  await take(roulette ? "shop, roulette" : "shop");
  await frames(page, 120);
  await tap(page, "ShopCloseButton");
  await tap(page, "PlayButton");
  const holder = await waitUntilSeen(page, "holder", 60000);
  await take("match, ball held");
  // An aim held: the finger down ahead of the thrower and dragged toward the far side, not let go.
  const start = { x: holder.x, y: holder.y - 60 };
  await finger(page).touchStart(start.x, start.y);
  for (let i = 1; i <= 10; ++i) {
    await finger(page).touchMove(start.x + i, start.y - i * 8);
    await frames(page, 1);
  }
  await take("aiming");
  await finger(page).touchEnd();
  return screens;
}

// The page playing itself: its frames sorted by what the screen shows once each is drawn, until the
// `wanted` screens have so many frames each or the run ends. A knock-out's frames are the few drawn after an opponent leaves the
// court, while its effects play.
async function autoplayScreens(browser, url, phone, overdraw, { query, wanted, seconds, seed }) {
  const { context, page } = await openPage(browser, `${url}?autoplay&seed=${seed}${query}`, phone, overdraw);
  await frames(page, 10);
  await page.evaluate((on) => {
    window.sorted = {};
    let opponents = null;
    let knockOutFrames = 0;
    const ask = (what) => Module.ccall("dodgeball_inspect", "string", ["string"], [what]);
    const screenNow = () => {
      if (ask("shown:SemiWinPanel") || ask("shown:SemiLoosePanel")) return "match end";
      if (ask("shown:FullWinPanel") || ask("shown:FinalWinPanel") || ask("shown:FullLoosePanel")) return "stage end";
      const left = Number(ask("opponents"));
      if (opponents !== null && left < opponents && left > 0) knockOutFrames = 4;
      opponents = left;
      if (knockOutFrames > 0) return --knockOutFrames, "knock-out, effects";
      return null;
    };
    glCounts.clear();
    if (on) glCounts.measureOverdraw(true);
    const sort = () => {
      const frame = glCounts.frames.at(-1);
      const screen = screenNow();
      if (frame && screen) (window.sorted[screen] ??= []).push({ ...frame });
      glCounts.clear();
      requestAnimationFrame(sort);
    };
    requestAnimationFrame(sort);
  }, overdraw);
  const until = Date.now() + seconds * 1000;
  // Until enough frames of each screen are in, or the run has ended (its page may then be gone).
  let screens = {};
  for (;;) {
    const now = await page
      .evaluate(() => ({ sorted: window.sorted, ended: document.getElementById("lines").textContent.includes("summary:") }))
      .catch(() => null);
    if (!now) break;
    screens = now.sorted;
    const enough = Object.entries(wanted).every(([name, n]) => (screens[name]?.length ?? 0) >= n);
    if (enough || now.ended || Date.now() > until) break;
    await new Promise((r) => setTimeout(r, 1000));
  }
  screens = Object.fromEntries(Object.keys(wanted).filter((name) => screens[name]?.length).map((name) => [name, screens[name]]));
  await context.close().catch(() => {});
  return screens;
}

// At its own pace, a game frame a drawn frame, for a knock-out's effects; then 2 ms of play between drawn
// frames (unthrottled it would play a quarter of a second between them, past the ends it shows for a moment).
const autoplayPasses = [
  { query: "&stages=2", wanted: { "knock-out, effects": 8 }, seconds: 120 },
  { query: "&stages=2&fast=2", wanted: { "match end": 6, "stage end": 2 }, seconds: 240 },
];

// Per screen: the median frame's counters and overdraw, and the most draws of any of its frames.
function summarise(counted, overdrawn) {
  const rows = [];
  for (const [screen, list] of Object.entries(counted)) {
    const row = { screen, frames: list.length, maxDraws: Math.max(...list.map((f) => f.draws)) };
    for (const [key] of columns) row[key] = median(list.map((f) => f[key]));
    const fragments = (overdrawn[screen] ?? []).map((f) => f.overdraw).filter((v) => v !== undefined);
    row.overdraw = fragments.length ? median(fragments) : NaN;
    const court = (overdrawn[screen] ?? []).map((f) => f.overdrawCourt).filter((v) => v !== undefined);
    row.overdrawCourt = court.length ? median(court) : NaN;
    row.queryNames = [...new Set(list.flatMap((f) => Object.keys(f.queryNames)))];
    rows.push(row);
  }
  return rows;
}

export async function measureGpuWork(launch, url, { shots = null, count = 20, seed = 20240611, log = console.log,
  quick = false } = {}) {
  const browser = await launch();
  const results = [];
  try {
    for (const phone of quick ? phones.slice(0, 1) : phones) {
      const passes = {};
      for (const overdraw of [false, true]) {
        const { context, page } = await openPage(browser, url, phone, overdraw);
        const shot = async (name) => {
          if (!shots || overdraw || phone.ratio !== 3) return;
          await page.screenshot({ path: path.join(shots, `${name.replace(/[^a-z]+/g, "-")}.png`) });
        };
        if (!overdraw) {
          // The start's calls that waited for the GPU process (made outside any animation frame).
          const start = await page.evaluate(() => glCounts.outside);
          const names = Object.entries(start.queryNames).map(([name, n]) => `${name} ${n}`).join(", ");
          log(`${phone.name}: the start asked the GPU process ${start.blockingQueries} blocking questions (${names})`);
        }
        const played = await playedScreens(page, count, overdraw, shot);
        const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
        // What the played game's memory came to: an initial memory at least this large is never grown.
        const memoryMb = await page.evaluate(() => Module.HEAP8.length / 2 ** 20);
        if (!overdraw) log(`${phone.name}: the played page's WebAssembly memory ${memoryMb} MiB after a match begun`);
        await context.close();
        const itself = {};
        for (const pass of quick ? [] : autoplayPasses) {
          progress(`${overdraw ? "overdraw" : "counts"}: the page playing itself${pass.query}`);
          Object.assign(itself, await autoplayScreens(browser, url, phone, overdraw, { ...pass, seed }));
        }
        passes[overdraw] = { ...played, ...itself, canvas };
      }
      const canvas = passes.false.canvas;
      delete passes.false.canvas;
      delete passes.true.canvas;
      results.push({ phone, canvas, rows: summarise(passes.false, passes.true) });
    }
  } finally {
    await browser.close();
  }
  for (const { phone, canvas, rows } of results) printTable(phone, canvas, rows, log);
  return results;
}

function printTable(phone, [width, height], rows, log) {
  log(`\n== GPU work per frame, ${phone.name}: canvas ${width} x ${height} (${((width * height) / 1e6).toFixed(2)} Mpx); medians over each screen's frames`);
  const heads = ["screen", "frames", ...columns.map(([, head]) => head), "overdraw", "of it court", "most draws"];
  const widths = heads.map((h) => Math.max(h.length, 9));
  widths[0] = 20;
  const line = (cells) => log(cells.map((c, i) => String(c).padStart(widths[i])).join(" "));
  line(heads);
  for (const row of rows)
    line([row.screen, row.frames, ...columns.map(([key]) => row[key]), row.overdraw.toFixed(2), row.overdrawCourt.toFixed(2), row.maxDraws]);
  const missing = ["knock-out, effects", "match end", "stage end"].filter((name) => !rows.some((r) => r.screen === name));
  if (missing.length) log(`not reached by the page playing itself in the time given: ${missing.join(", ")}`);
  const verdict = (ok) => (ok ? "met" : "MISSED");
  const worst = (key) => rows.reduce((a, b) => (b[key] > a[key] ? b : a));
  const most = worst("maxDraws");
  const triangles = worst("triangles");
  const overdraw = rows.filter((r) => !Number.isNaN(r.overdraw)).reduce((a, b) => (b.overdraw > a.overdraw ? b : a));
  log(`goal: draws per frame, most on any screen ${most.maxDraws} (${most.screen}; at most ${budgets.draws}): ${verdict(most.maxDraws <= budgets.draws)}`);
  log(`goal: triangles per frame, median of the busiest screen ${triangles.triangles} (${triangles.screen}; at most ${budgets.triangles}): ${verdict(triangles.triangles <= budgets.triangles)}`);
  log(`goal: overdraw, fragments per canvas pixel, highest screen ${overdraw.overdraw.toFixed(2)} (${overdraw.screen}; at most ${budgets.overdraw}): ${verdict(overdraw.overdraw <= budgets.overdraw)}`);
  const steady = rows.filter((r) => r.bufferAllocations || r.textureBytes || r.blockingQueries);
  log(`goal: no upload, allocation or blocking query in a steady frame: ${steady.length ? "MISSED on " + steady.map((r) => `${r.screen} (${r.queryNames.join(", ") || "uploads"})`).join("; ") : "met"}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const [dist] = args;
  if (!dist) {
    console.error("usage: gpu.mjs DIST [--shots FOLDER] [--frames N] [--seed N] [--quick] [--engine chromium|firefox]");
    process.exit(2);
  }
  const option = (name) => {
    const at = args.indexOf(`--${name}`);
    return at >= 0 ? args[at + 1] : undefined;
  };
  process.env.DODGEBALL_WEB_DIST = path.resolve(dist);
  const { launch, newProfile, removeProfile, startServer } = await import("../../tests/web/browser.mjs");
  const { server, url } = await startServer();
  const profile = newProfile();
  try {
    await measureGpuWork(() => launch(profile, { engine: option("engine") ?? "chromium" }), url, {
      shots: option("shots") ?? null,
      count: Number(option("frames") ?? 20),
      seed: Number(option("seed") ?? 20240611),
      quick: args.includes("--quick"),
    });
  } finally {
    server.closeAllConnections();
    server.close();
    removeProfile(profile);
  }
}
