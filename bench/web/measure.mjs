#!/usr/bin/env node
// The browser build's figures: the whole download (gzipped), the full particle pool's Update and Draw in
// WebAssembly under node, the first frame after navigation from a local server (median of fresh loads), and
// the game's own work per frame (each animation-frame callback) at rest, while big groups burst one after
// another, and with the particle pool full. Run after building the web preset: node bench/web/measure.mjs.
// ONLY=rest,pool (any of download, node, first, rest, burst, pool) measures only those. PROFILE=prefix also
// writes a CPU profile of the frames measured at rest and with the pool full (prefix-rest.cpuprofile,
// prefix-pool.cpuprofile: open them in DevTools) and prints where their time goes. REST_FRAMES=n times n
// frames at rest (default 120).
import {mkdtemp, rm} from "node:fs/promises";
import {readdirSync, readFileSync, statSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {execFileSync} from "node:child_process";
import {serveSite} from "../../tools/serve-web.mjs";
import {newPage, siteDir, startBrowser, waitForGame} from "../../tests/web/harness.mjs";
import {afterMove, largestGroup, text} from "../../tests/web/board.mjs";
import {clickPlay, geometry, groupPoint, mouseClick, mouseRest, waitForBoard} from "../../tests/web/play.mjs";
import {fullPoolSite, watchFrames} from "../../tests/web/full_pool.mjs";
import {profileSummary} from "./profile.mjs";

const loads = Number(process.env.LOADS ?? 10);
const only = new Set((process.env.ONLY ?? "download,node,first,rest,burst,pool").split(","));
const restFrames = Number(process.env.REST_FRAMES ?? 120);
const kb = (n) => (n / 1024).toFixed(1) + " KiB";

// The download: every file the service worker keeps is every file the page fetches.
let raw = 0, packed = 0;
for (const name of only.has("download") ? readdirSync(siteDir).sort() : []) {
    const bytes = readFileSync(join(siteDir, name));
    const gz = gzipSync(bytes, {level: 9}).length;
    raw += statSync(join(siteDir, name)).size;
    packed += gz;
    console.log(`${name.padEnd(22)} ${kb(bytes.length).padStart(11)} ${kb(gz).padStart(11)} gzipped`);
}
if (only.has("download")) console.log(`${"whole download".padEnd(22)} ${kb(raw).padStart(11)} ${kb(packed).padStart(11)} gzipped (budget 1536 KiB)`);

// The particles alone, in the same engine as the browser's but with nothing else on the thread.
const root = new URL("../..", import.meta.url).pathname;
if (only.has("node")) {
    execFileSync("cmake", ["--build", "--preset", "web", "--target", "particles_pool_bench"], {cwd: root, stdio: "ignore"});
    // Debian's node runs emscripten's output only without its own fetch.
    process.stdout.write(execFileSync("node", ["--no-experimental-fetch", join(root, "build/web/web/particles_pool_bench.js")]));
}

// Cross-origin isolation gives performance.now() microseconds instead of a tenth of a millisecond.
const isolated = {"Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp"};
const site = await serveSite(siteDir, 0, isolated);
const poolDir = await mkdtemp(join(tmpdir(), "vorpelund-full-pool-"));
// WEBGL=1: the browser offers WebGL 1 only, as one without WebGL 2 would.
const chromium = await startBrowser(process.env.WEBGL === "1" ? ["--disable-webgl2"] : []);

const report = (what, work) => {
    const sorted = [...work].sort((x, y) => x - y);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(3);
    // The least and the 10th percentile show the game's own work with little of the machine's other load.
    console.log(`work per frame, ${what} (${sorted.length} frames): least ${at(0)} ms, 10th percentile ${at(0.1)} ms, median ${at(0.5)} ms, ` +
                `95th percentile ${at(0.95)} ms, 99th ${at(0.99)} ms, most ${sorted[sorted.length - 1].toFixed(3)} ms (budget 1 ms)`);
    if (process.env.DUMP) console.log(work.map((w) => w.toFixed(2)).join(" "));
};

// A page whose animation-frame callbacks are timed, and the particles each frame draws counted.
async function timedGame(url) {
    const context = await chromium.browser.createBrowserContext();
    const page = await newPage(context);
    await page.evaluateOnNewDocument(watchFrames, false);
    await page.goto(url);
    await waitForGame(page, "shown");
    const view = await geometry(page);
    const board = await clickPlay(page, view);
    // No screenshots while measuring: the browser's read-backs would stall the game's GL calls.
    await page.evaluate(() => { window.frameWork.length = 0; window.frameParticles.length = 0; });
    return {context, page, view, board};
}

// With PROFILE, a CPU profile of what runs until the returned function is called with the frames' count.
async function profiled(page, what) {
    if (!process.env.PROFILE) {
        return async () => {};
    }
    const client = await page.createCDPSession();
    await client.send("Profiler.enable");
    await client.send("Profiler.setSamplingInterval", {interval: 50});
    await client.send("Profiler.start");
    return async (frames, fullFrames = 0) => {
        const {profile} = await client.send("Profiler.stop");
        writeFileSync(`${process.env.PROFILE}-${what}.cpuprofile`, JSON.stringify(profile));
        console.log(profileSummary(profile, frames, fullFrames));
    };
}

const frameCount = (page) => page.evaluate(() => window.frameWork.length);
const frames = (page, n) => page.waitForFunction((count) => window.frameWork.length >= count, {polling: 50}, n); // not "raf": its callbacks would count
const taken = (page) => page.evaluate(() => ({work: window.frameWork.splice(0), particles: window.frameParticles.splice(0)}));

// The largest groups one after another, `wait` frames apart; the moves come from the rules, and the board
// is checked against them at the end.
async function burst(game, moves, wait) {
    let made = 0;
    for (; made < moves; ++made) {
        const best = largestGroup(game.board);
        if (!best) break;
        const p = groupPoint(best);
        const seen = await frameCount(game.page);
        await mouseClick(game.page, game.view, p.x, p.y);
        await mouseRest(game.page, game.view);
        game.board = afterMove(game.board, best.cells);
        await frames(game.page, seen + wait);
    }
    return made;
}

async function checkBoard(game) {
    const expected = text(game.board);
    await waitForBoard(game.page, game.view, "the board the rules leave", (b) => text(b) === expected);
}

try {
    const firsts = [];
    for (let i = 0; only.has("first") && i < loads; ++i) {
        const context = await chromium.browser.createBrowserContext(); // fresh: no cache, no worker
        const page = await newPage(context);
        await page.goto(site.url);
        await waitForGame(page, "shown");
        firsts.push(await page.evaluate(() => performance.getEntriesByName("vorpelund-first-frame")[0].startTime));
        await context.close();
    }
    firsts.sort((a, b) => a - b);
    if (firsts.length) {
        console.log(`first frame after navigation: median ${firsts[Math.floor(firsts.length / 2)].toFixed(0)} ms of ` +
                    `${firsts.length} fresh loads (${firsts.map((t) => t.toFixed(0)).join(" ")}) (budget 1000 ms)`);
    }

    let game = only.has("rest") || only.has("burst") ? await timedGame(site.url) : null;
    if (only.has("rest")) {
        const stop = await profiled(game.page, "rest");
        await frames(game.page, restFrames);
        const rest = (await taken(game.page)).work;
        await stop(rest.length);
        report("in game at rest", rest);
    }
    if (only.has("burst")) {
        // Each group while the last one's sparks still fly: the cells have fallen 40 frames on.
        await taken(game.page);
        const moves = await burst(game, 10, 40);
        await frames(game.page, (await frameCount(game.page)) + 60);
        const played = await taken(game.page);
        report(`${moves} big groups bursting (at most ${Math.max(...played.particles)} particles a frame)`, played.work);
        await checkBoard(game);
    }
    await game?.context.close();

    // The same game with every removed cell's sparks enough to fill the pool, lasting seconds: only the
    // frames that draw the whole pool count.
    const pool = only.has("pool") ? fullPoolSite(siteDir, poolDir) : null;
    const poolSite = pool ? await serveSite(poolDir, 0, isolated) : null;
    try {
        if (pool) {
            game = await timedGame(poolSite.url);
            const stop = await profiled(game.page, "pool");
            const made = await burst(game, 12, 20);
            await frames(game.page, (await frameCount(game.page)) + 30);
            const full = await taken(game.page);
            await stop(full.work.length, full.particles.filter((n) => n >= pool.particles).length);
            const work = full.work.filter((w, i) => full.particles[i] >= pool.particles);
            if (process.env.DUMP) console.log(`particles a frame: ${full.particles.join(" ")}`);
            report(`the particle pool full (${pool.particles} particles, ${made} moves)`, work);
            await checkBoard(game);
            await game.context.close();
        }
    } finally {
        poolSite?.server.close();
    }
} finally {
    await chromium.close();
    site.server.close();
    await rm(poolDir, {recursive: true, force: true});
}
