#!/usr/bin/env node
// The browser build's figures: the whole download (gzipped), the full particle pool's Update and Draw in
// WebAssembly under node, the first frame after navigation from a local server (median of fresh loads), and
// the game's own work per frame (each animation-frame callback) at rest, while big groups burst one after
// another, and with the particle pool full. Run after building the web preset: node bench/web/measure.mjs.
// PROFILE=file also writes a CPU profile of the full pool's frames (open it in DevTools) and prints where
// their time goes.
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
const kb = (n) => (n / 1024).toFixed(1) + " KiB";

// The download: every file the service worker keeps is every file the page fetches.
let raw = 0, packed = 0;
for (const name of readdirSync(siteDir).sort()) {
    const bytes = readFileSync(join(siteDir, name));
    const gz = gzipSync(bytes, {level: 9}).length;
    raw += statSync(join(siteDir, name)).size;
    packed += gz;
    console.log(`${name.padEnd(22)} ${kb(bytes.length).padStart(11)} ${kb(gz).padStart(11)} gzipped`);
}
console.log(`${"whole download".padEnd(22)} ${kb(raw).padStart(11)} ${kb(packed).padStart(11)} gzipped (budget 1536 KiB)`);

// The particles alone, in the same engine as the browser's but with nothing else on the thread.
const root = new URL("../..", import.meta.url).pathname;
execFileSync("cmake", ["--build", "--preset", "web", "--target", "particles_pool_bench"], {cwd: root, stdio: "ignore"});
// Debian's node runs emscripten's output only without its own fetch.
process.stdout.write(execFileSync("node", ["--no-experimental-fetch", join(root, "build/web/web/particles_pool_bench.js")]));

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
    for (let i = 0; i < loads; ++i) {
        const context = await chromium.browser.createBrowserContext(); // fresh: no cache, no worker
        const page = await newPage(context);
        await page.goto(site.url);
        await waitForGame(page, "shown");
        firsts.push(await page.evaluate(() => performance.getEntriesByName("vorpelund-first-frame")[0].startTime));
        await context.close();
    }
    firsts.sort((a, b) => a - b);
    console.log(`first frame after navigation: median ${firsts[Math.floor(loads / 2)].toFixed(0)} ms of ${loads} ` +
                `fresh loads (${firsts.map((t) => t.toFixed(0)).join(" ")}) (budget 1000 ms)`);

    let game = await timedGame(site.url);
    await frames(game.page, 120);
    report("in game at rest", (await taken(game.page)).work);
    // Each group while the last one's sparks still fly: the cells have fallen 40 frames on.
    const moves = await burst(game, 10, 40);
    await frames(game.page, (await frameCount(game.page)) + 60);
    const played = await taken(game.page);
    report(`${moves} big groups bursting (at most ${Math.max(...played.particles)} particles a frame)`, played.work);
    await checkBoard(game);
    await game.context.close();

    // The same game with every removed cell's sparks enough to fill the pool, lasting seconds: only the
    // frames that draw the whole pool count.
    const pool = fullPoolSite(siteDir, poolDir);
    const poolSite = await serveSite(poolDir, 0, isolated);
    try {
        game = await timedGame(poolSite.url);
        const client = await game.page.createCDPSession();
        if (process.env.PROFILE) {
            await client.send("Profiler.enable");
            await client.send("Profiler.setSamplingInterval", {interval: 50});
            await client.send("Profiler.start");
        }
        const made = await burst(game, 12, 20);
        await frames(game.page, (await frameCount(game.page)) + 30);
        const full = await taken(game.page);
        if (process.env.PROFILE) {
            const {profile} = await client.send("Profiler.stop");
            writeFileSync(process.env.PROFILE, JSON.stringify(profile));
            const counted = full.particles.filter((n) => n >= pool.particles).length;
            console.log(profileSummary(profile, full.work.length, counted));
        }
        const work = full.work.filter((w, i) => full.particles[i] >= pool.particles);
        if (process.env.DUMP) console.log(`particles a frame: ${full.particles.join(" ")}`);
        report(`the particle pool full (${pool.particles} particles, ${made} moves)`, work);
        await checkBoard(game);
        await game.context.close();
    } finally {
        poolSite.server.close();
    }
} finally {
    await chromium.close();
    site.server.close();
    await rm(poolDir, {recursive: true, force: true});
}
