// WebKitGTK's MiniBrowser driven through WebKitWebDriver, over the WebDriver protocol's plain HTTP. It
// offers the few calls of a puppeteer browser and page that the tests use, so the same helpers drive it.
// The driver sends touch actions; WebKitGTK on a machine without a touch screen gives them to the page as
// mouse (and mouse pointer) events, as Safari on a Mac would.
import { spawn } from "node:child_process";
import { createServer } from "node:net";

const driverProgram = process.env.WEBKIT_WEBDRIVER ?? "/usr/bin/WebKitWebDriver";
export const miniBrowser = process.env.WEBKIT_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// A port nobody listens on now, for the driver.
function freePort() {
  return new Promise((done, failed) => {
    const probe = createServer();
    probe.once("error", failed);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

class Session {
  constructor(base) {
    this.base = base;
    this.id = null;
  }

  async command(method, path, body) {
    const address = this.base + (this.id ? `/session/${this.id}` : "") + path;
    const response = await fetch(address, {
      method,
      signal: AbortSignal.timeout(120000), // no request of the tests' takes long: a browser gone quiet fails it
      headers: { "content-type": "application/json; charset=utf-8" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      const { error, message } = answer.value ?? {};
      throw new Error(`WebDriver ${method} ${path}: ${error}: ${message}`);
    }
    return answer.value;
  }
}

// Starts the driver and a browser of its own; `webgl: false` starts one with WebGL switched off.
export async function launchWebKit({ webgl = true, viewport = { width: 450, height: 800 } } = {}) {
  const port = await freePort();
  const driver = spawn(driverProgram, [`--port=${port}`, "--host=local"], { stdio: ["ignore", "ignore", "pipe"] });
  let driverSaid = "";
  driver.stderr.on("data", (chunk) => (driverSaid = (driverSaid + chunk).slice(-4000)));
  const session = new Session(`http://127.0.0.1:${port}`);
  for (let tries = 0; ; ++tries) {
    try {
      if ((await session.command("GET", "/status")).ready) break;
    } catch (error) {
      if (tries > 100 || driver.exitCode !== null) {
        driver.kill();
        throw new Error(`WebKitWebDriver did not start: ${error.message}; it said: ${driverSaid}`);
      }
    }
    await pause(50);
  }
  const args = ["--automation"];
  if (!webgl) args.push("--enable-webgl=false");
  const started = await session.command("POST", "/session", {
    capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser, args } } },
  });
  session.id = started.sessionId;
  await session.command("POST", "/timeouts", { script: 600000, pageLoad: 120000 });
  const browser = new WebKitBrowser(session, driver, await session.command("GET", "/window"));
  await browser.fitViewport(viewport);
  return browser;
}

class WebKitBrowser {
  constructor(session, driver, firstWindow) {
    this.engine = "webkit";
    this.session = session;
    this.driver = driver;
    this.unusedWindow = firstWindow; // the window the browser opened with, handed to the first newPage()
    this.current = firstWindow;
  }

  // The window is sized so that the page itself gets the viewport (the browser's own bars are above it).
  async fitViewport({ width, height }) {
    let rect = await this.session.command("POST", "/window/rect", { width, height });
    const inner = await this.session.command("POST", "/execute/sync", { script: "return [innerWidth, innerHeight]", args: [] });
    rect = { width: rect.width + width - inner[0], height: rect.height + height - inner[1] };
    await this.session.command("POST", "/window/rect", rect);
  }

  async switchTo(handle) {
    if (this.current === handle) return;
    await this.session.command("POST", "/window", { handle });
    this.current = handle;
  }

  async newPage() {
    let handle = this.unusedWindow;
    this.unusedWindow = null;
    if (!handle) ({ handle } = await this.session.command("POST", "/window/new", { type: "window" }));
    return new WebKitPage(this, handle);
  }

  async close() {
    try {
      if (this.session.id) await this.session.command("DELETE", "");
    } finally {
      this.session.id = null;
      const running = this.driver.exitCode === null && this.driver.signalCode === null;
      const ended = running && new Promise((done) => this.driver.once("exit", done));
      this.driver.kill();
      await ended;
    }
  }
}

const webDriverKeys = { Enter: "\uE007", Backspace: "\uE003" };

// The page's script is sent as text: a function with its arguments, its answer (or its failure) handed back
// through the asynchronous script's callback.
function scriptCalling(fn) {
  return `const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => (${fn})(...arguments[0])).then(
      (value) => done({ value: value === undefined ? null : value }),
      (error) => done({ error: String(error) + " at " + ((error && error.stack) || "?") }));`;
}

class WebKitPage {
  constructor(browser, handle) {
    this.owner = browser;
    this.handle = handle;
    // A finger on the screen: WebDriver keeps a pointer's state between action requests, so each part of
    // a touch is a request of its own, as puppeteer's touchscreen sends them.
    this.touchscreen = {
      touchStart: (x, y) => this.#act([{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 }]),
      touchMove: (x, y) => this.#act([{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }]),
      touchEnd: () => this.#act([{ type: "pointerUp", button: 0 }]),
    };
  }

  // Keys as WebDriver names them: a character is its own key, Enter and Backspace have codes of their own.
  keyboard = {
    type: (text) => this.#keys([...text].flatMap((key) => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }])),
    press: (name) => {
      const key = webDriverKeys[name] ?? name;
      return this.#keys([{ type: "keyDown", value: key }, { type: "keyUp", value: key }]);
    },
  };

  browser() {
    return this.owner;
  }

  #keys(actions) {
    return this.#command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  // The WebDriver protocol has no console or page-error events; the tests that read them say so.
  on() {}

  async #command(method, path, body) {
    await this.owner.switchTo(this.handle);
    return this.owner.session.command(method, path, body);
  }

  #act(actions) {
    return this.#command("POST", "/actions", {
      actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }],
    });
  }

  async goto(url) {
    await this.#command("POST", "/url", { url });
  }

  async reload() {
    await this.#command("POST", "/refresh", {});
  }

  async evaluate(fn, ...args) {
    const answer = await this.#command("POST", "/execute/async", { script: scriptCalling(fn), args: [args] });
    if (answer.error) throw new Error(`in the page: ${answer.error}`);
    return answer.value;
  }

  async $eval(selector, fn, ...args) {
    return this.evaluate(
      `(selector, ...rest) => (${fn})(document.querySelector(selector), ...rest)`,
      selector,
      ...args,
    );
  }

  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args).catch((error) => {
        // A page on its way to its next document answers nothing for a moment.
        if (/navigat|unload|no such frame|JavaScript execution context/i.test(error.message)) return null;
        throw error;
      });
      if (value) return value;
      if (Date.now() > until) throw new Error(`waiting for ${fn} failed: ${timeout} ms passed`);
      await pause(typeof polling === "number" ? polling : 100);
    }
  }

  async screenshot() {
    return Buffer.from(await this.#command("GET", "/screenshot"), "base64");
  }

  // The browser goes on with another of its pages, since WebDriver needs one to send the next command to.
  async close() {
    const left = await this.#command("DELETE", "/window");
    this.owner.current = null;
    if (left.length > 0) await this.owner.switchTo(left[0]);
  }
}
