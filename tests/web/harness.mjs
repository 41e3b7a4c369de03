// What the browser tests share: the site served on 127.0.0.1, Debian's Chromium started fresh through
// puppeteer-core, the page's console watched, and screenshots read as game pixels.
import {mkdtemp, rm} from "node:fs/promises";
import {execFileSync} from "node:child_process";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {inflateSync} from "node:zlib";
import puppeteer from "puppeteer-core";
import {serveSite} from "../../tools/serve-web.mjs";

export const siteDir = process.env.VORPELUND_SITE ?? new URL("../../build/web/site", import.meta.url).pathname;

// How long anything the game is waited for may take at most on a busy machine: a bound, not a pace.
export const kPatience = 60000;

function chromium() {
    return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
}

export async function startSite() {
    return serveSite(siteDir, 0);
}

// A fresh browser with a fresh profile; extraArgs go to Chromium.
export async function startBrowser(extraArgs = []) {
    const profile = await mkdtemp(join(tmpdir(), "vorpelund-chromium-"));
    const args = ["--headless", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--disable-quic", "--enable-unsafe-swiftshader", `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) {
        args.push("--no-sandbox"); // Chromium refuses to run its sandbox as root
    }
    args.push(...extraArgs);
    const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args,
                                            userDataDir: profile, protocolTimeout: kPatience});
    return {
        browser,
        async close() {
            await browser.close();
            await rm(profile, {recursive: true, force: true});
        },
    };
}

// A new page that keeps in page.problems every error or warning the page's own code writes to the console
// and every exception it leaves uncaught. The browser's own notes (its GPU driver's, its deprecation notices)
// come apart from those, through the DevTools log, and are only kept in page.notes.
export async function newPage(browser, {scale = 1, width = 640, height = 480, mobile = false, touch = false} = {}) {
    const page = await browser.newPage();
    page.setDefaultTimeout(kPatience);
    page.problems = [];
    page.notes = [];
    const client = await page.createCDPSession();
    client.on("Runtime.consoleAPICalled", (e) => {
        if (e.type === "error" || e.type === "warning" || e.type === "assert") {
            page.problems.push(`console ${e.type}: ${e.args.map((a) => a.value ?? a.description).join(" ")}`);
        }
    });
    client.on("Runtime.exceptionThrown", (e) =>
        page.problems.push(`uncaught: ${e.exceptionDetails.exception?.description ?? e.exceptionDetails.text}`));
    client.on("Log.entryAdded", (e) => page.notes.push(`${e.entry.source} ${e.entry.level}: ${e.entry.text}`));
    await client.send("Runtime.enable");
    await client.send("Log.enable");
    await page.setViewport({width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: touch});
    return page;
}

// Opens the game in a new page (options as newPage) and waits until its first frame is on screen.
export async function openGame(browser, url, options = {}) {
    const page = await newPage(browser, options);
    await page.goto(url);
    await waitForGame(page, "shown");
    return page;
}

export async function waitForGame(page, state) {
    await page.waitForFunction((s) => document.body.dataset.game === s, {timeout: kPatience, polling: 50}, state);
}

// A picture of the page in device pixels: at(x, y) gives [r, g, b].
export async function shot(page) {
    return decodePng(await page.screenshot({type: "png"}));
}

// Decodes an 8-bit grey, RGB or RGBA PNG (Chromium's screenshots, the game's font atlases): at(x, y) gives
// [r, g, b, a].
export function decodePng(bytes) {
    const buffer = Buffer.from(bytes);
    let pos = 8;
    let width = 0, height = 0, type = 0;
    const data = [];
    while (pos < buffer.length) {
        const length = buffer.readUInt32BE(pos);
        const name = buffer.toString("latin1", pos + 4, pos + 8);
        const body = buffer.subarray(pos + 8, pos + 8 + length);
        if (name === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            type = body[9];
            if (body[8] !== 8 || ![0, 2, 4, 6].includes(type) || body[12] !== 0) {
                throw new Error("not an 8-bit picture without palette or interlace");
            }
        } else if (name === "IDAT") {
            data.push(body);
        }
        pos += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const channels = {0: 1, 2: 3, 4: 2, 6: 4}[type];
    const stride = width * channels;
    const out = Buffer.alloc(width * height * 4);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = a;
            else if (filter === 2) add = b;
            else if (filter === 3) add = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = (line[i] + add) & 255;
        }
        for (let x = 0; x < width; ++x) {
            const o = (y * width + x) * 4, i = x * channels;
            const grey = channels <= 2;
            out[o] = line[i];
            out[o + 1] = grey ? line[i] : line[i + 1];
            out[o + 2] = grey ? line[i] : line[i + 2];
            out[o + 3] = channels === 2 ? line[i + 1] : channels === 4 ? line[i + 3] : 255;
        }
        previous = line;
    }
    return {width, height, at: (x, y) => Array.from(out.subarray((y * width + x) * 4, (y * width + x) * 4 + 4))};
}
