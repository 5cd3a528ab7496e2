// The server `make web` runs: a request it cannot read gets 400 and the server goes on serving, and the
// page, its offline worker and the game run under the content security policy it sends and the page carries.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { connect } from "node:net";
import { join } from "node:path";
import { contentSecurityPolicy } from "../../scripts/serve-web.mjs";
import { closeServedBrowser, dist, frames, openServedBrowser } from "./browser.mjs";

let served;
before(async () => (served = await openServedBrowser()));
after(() => closeServedBrowser(served));

// The status line the server answers a raw request line with (sent as is: a client would escape it first).
function statusOf(target) {
  return new Promise((done, failed) => {
    const socket = connect(served.server.address().port, "127.0.0.1", () =>
      socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`));
    let answer = "";
    socket.on("data", (chunk) => (answer += chunk));
    socket.on("end", () => done(answer.split("\r\n")[0]));
    socket.on("error", failed);
  });
}

test("a request the server cannot read gets 400, and the server serves the next one", async () => {
  for (const target of ["/%E0%A4%A", "/%", "//", "/save-on-leaving.js%FF"])
    assert.equal(await statusOf(target), "HTTP/1.1 400 Bad Request", target);
  assert.equal(await statusOf("/index.html"), "HTTP/1.1 200 OK");
  assert.equal(await statusOf("/../../../etc/passwd"), "HTTP/1.1 404 Not Found");
});

test("the page, its offline worker and the game run under the content security policy", async () => {
  const response = await fetch(served.url);
  assert.equal(response.headers.get("content-security-policy"), contentSecurityPolicy);
  // The page's own copy is the same policy, less what only a header can say.
  const meta = readFileSync(join(dist, "index.html"), "utf8").match(/http-equiv="Content-Security-Policy" content="([^"]*)"/);
  assert.equal(meta?.[1], contentSecurityPolicy.replace(/; frame-ancestors [^;]*$/, ""));

  const page = await served.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.refused = [];
    document.addEventListener("securitypolicyviolation", (e) => window.refused.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  // From the network, then from the worker's cache (where the game's module compiles as it streams).
  await page.goto(served.url);
  await page.waitForFunction(() => window.Module?.calledRun || !document.getElementById("pwa-error").hidden,
    { timeout: 60000 });
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated",
    { timeout: 60000 });
  const refusedFromTheNetwork = await page.evaluate(() => window.refused);
  await page.reload();
  await page.waitForFunction(() => (window.Module?.calledRun && navigator.serviceWorker.controller) ||
    !document.getElementById("pwa-error").hidden, { timeout: 60000 });
  await frames(page, 10);
  assert.equal(await page.evaluate(() => document.getElementById("pwa-loading").hidden), true, "the game is up");
  assert.deepEqual({ network: refusedFromTheNetwork, cache: await page.evaluate(() => window.refused) },
    { network: [], cache: [] });
  // The worker's copy of the page carries the server's policy too.
  assert.equal(await page.evaluate(async () => (await fetch("./")).headers.get("Content-Security-Policy")),
    contentSecurityPolicy);
  await page.close();
});
