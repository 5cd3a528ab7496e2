// Lighthouse (mobile, simulated throttling) over the browser game, served compressed as a static host
// serves it, in the system's chromium:
//   node bench/web/lighthouse.mjs DIST [--runs N]
// Prints each category's score and the Total Blocking Time, medians of the runs, beside their goals, and
// the page's longest main-thread tasks of the median run.
import { createServer } from "node:http";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";
import lighthouse from "lighthouse";
import * as chromeLauncher from "chrome-launcher";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png", ".svg": "image/svg+xml",
};

// Every file of the folder, gzipped once (-9), answered with its encoding when the browser accepts it.
export function serveCompressed(dir) {
  const files = new Map();
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const file = path.join(folder, name);
      if (statSync(file).isDirectory()) walk(file);
      else {
        const body = readFileSync(file);
        files.set("/" + path.relative(dir, file).split(path.sep).join("/"), { body, gzipped: gzipSync(body, { level: 9 }) });
      }
    }
  };
  walk(dir);
  const server = createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = files.get(name);
    if (!file) return response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    response.writeHead(200, {
      "Content-Type": types[path.extname(name)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      Vary: "Accept-Encoding",
      ...(gzip ? { "Content-Encoding": "gzip" } : {}),
    });
    response.end(gzip ? file.gzipped : file.body);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

export const goals = { performance: 0.9, accessibility: 0.9, "best-practices": 1.0, pwa: 1.0, tbtMs: 200 };

export async function runLighthouse(url, runs = 3, chromePath = process.env.CHROMIUM ?? "/usr/bin/chromium") {
  const reports = [];
  for (let i = 0; i < runs; ++i) {
    const chrome = await chromeLauncher.launch({
      chromePath,
      chromeFlags: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync", "--mute-audio",
        ...(process.geteuid?.() === 0 ? ["--no-sandbox"] : [])],
    });
    try {
      const { lhr } = await lighthouse(url, {
        port: chrome.port, output: "json", logLevel: "error",
        onlyCategories: ["performance", "accessibility", "best-practices", "pwa"],
      });
      reports.push(lhr);
    } finally {
      await chrome.kill();
    }
  }
  return reports;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

export function printScores(reports, log = console.log) {
  const score = (lhr, id) => lhr.categories[id]?.score ?? NaN;
  const tbt = (lhr) => lhr.audits["total-blocking-time"].numericValue;
  const verdict = (ok) => (ok ? "met" : "MISSED");
  for (const id of ["performance", "accessibility", "best-practices", "pwa"]) {
    const value = median(reports.map((r) => score(r, id)));
    log(`goal: Lighthouse ${id} ${value.toFixed(2)} of ${reports.map((r) => score(r, id).toFixed(2)).join(", ")} (at least ${goals[id]}): ${verdict(value >= goals[id])}`);
  }
  const blocking = median(reports.map(tbt));
  log(`goal: Total Blocking Time ${blocking.toFixed(0)} ms of ${reports.map((r) => tbt(r).toFixed(0)).join(", ")} (at most ${goals.tbtMs} ms): ${verdict(blocking <= goals.tbtMs)}`);
  const middle = reports.find((r) => tbt(r) === blocking) ?? reports[0];
  for (const id of ["first-contentful-paint", "largest-contentful-paint", "speed-index", "interactive"])
    log(`  ${middle.audits[id].title}: ${middle.audits[id].displayValue}`);
  const failed = Object.values(middle.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary");
  if (failed.length) log(`  audits not passed: ${failed.map((a) => a.id).join(", ")}`);
  const tasks = middle.audits["long-tasks"]?.details?.items ?? [];
  log(`  long tasks (simulated): ${tasks.slice(0, 6).map((t) => `${path.basename(t.url || "")} ${t.duration.toFixed(0)} ms`).join(", ")}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dist, ...rest] = process.argv.slice(2);
  if (!dist) {
    console.error("usage: lighthouse.mjs DIST [--runs N]");
    process.exit(2);
  }
  const at = rest.indexOf("--runs");
  const runs = at >= 0 ? Number(rest[at + 1]) : 3;
  const { server, url } = await serveCompressed(path.resolve(dist));
  try {
    console.log(`== Lighthouse 11, mobile, simulated throttling, ${runs} runs, the folder served gzipped`);
    printScores(await runLighthouse(url, runs));
  } finally {
    server.closeAllConnections();
    server.close();
  }
}
