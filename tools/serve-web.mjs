#!/usr/bin/env node
// Serves the browser build's site (build/web/site) on 127.0.0.1 for a player to open; PORT picks the port
// (default 8080). The tests start the same server on a free port.
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {fileURLToPath} from "node:url";

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

// Resolves with {server, url, serveFrom(root)} once listening; serveFrom switches to another folder (a new
// build at the same address). A port of 0 takes any free one. headers go with every answer.
export function serveSite(root, port = 0, headers = {}) {
    let base = resolve(root);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        let file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
        if (file !== base && !file.startsWith(base + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            // Always asked again: the service worker keeps the site, the browser's own cache need not.
            response.writeHead(200, {"Content-Type": types[extname(file)] || "application/octet-stream",
                                     "Cache-Control": "no-cache", ...headers});
            response.end(request.method === "HEAD" ? undefined : body);
        } catch {
            response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        }
    });
    return new Promise((ok, fail) => {
        server.once("error", fail);
        server.listen(port, "127.0.0.1", () => ok({
            server,
            url: `http://127.0.0.1:${server.address().port}/`,
            serveFrom: (folder) => {
                base = resolve(folder);
            },
        }));
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const root = join(fileURLToPath(new URL("..", import.meta.url)), "build", "web", "site");
    const {url} = await serveSite(root, Number(process.env.PORT ?? 8080));
    console.log(`Vorpelund is served at ${url} (Ctrl+C stops it)`);
}
