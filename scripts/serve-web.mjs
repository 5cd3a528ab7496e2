// Serves the browser game's static folder: `node scripts/serve-web.mjs DIR [HOST] [PORT]`.
// Any static web host does the same; this one is for playing and testing on this machine.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
};

// What the page may load and run: its own files, the game's WebAssembly compiled from them, and pictures
// made in the page. The page carries the same policy for hosts that send none (a meta tag cannot forbid
// framing, so only the header does).
export const contentSecurityPolicy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; img-src 'self' data: blob:; object-src 'none'; " +
  "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The path an address names, or null when it names none (a broken escape, "//").
function pathOf(url) {
  try {
    return decodeURIComponent(new URL(url, "http://x").pathname);
  } catch {
    return null;
  }
}

// Starts serving `dir`; resolves to the running server and its address once it listens.
export function serve(dir, host = "127.0.0.1", port = 8080) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    response.setHeader("Content-Security-Policy", contentSecurityPolicy);
    const path = pathOf(request.url);
    if (path === null) {
      response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the folder is served, whatever the address says.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": types[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      done({ server, url: `http://${host}:${bound}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node scripts/serve-web.mjs DIR [HOST] [PORT]");
    process.exit(2);
  }
  const { url } = await serve(dir, host, Number(port));
  console.log(`dodgeball: the browser game is at ${url} (Ctrl+C stops)`);
}
