#!/usr/bin/env node
// The browser build's figures: the whole download (gzipped), the first frame after navigation from a local
// server (median of fresh loads), and the game's own work per frame (each animation-frame callback) while
// big groups burst one after another. Run after building the web preset: node bench/web/measure.mjs
import {readdirSync, readFileSync, statSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {serveSite} from "../../tools/serve-web.mjs";
import {newPage, siteDir, startBrowser, waitForGame} from "../../tests/web/harness.mjs";
import {afterMove, isFull, isHidden, largestGroup, text} from "../../tests/web/board.mjs";
import {geometry, groupPoint, kPlay, mouseClick, mouseRest, waitForBoard} from "../../tests/web/play.mjs";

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

// Cross-origin isolation gives performance.now() microseconds instead of a tenth of a millisecond.
const site = await serveSite(siteDir, 0, {"Cross-Origin-Opener-Policy": "same-origin",
                                          "Cross-Origin-Embedder-Policy": "require-corp"});
const chromium = await startBrowser();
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

    const context = await chromium.browser.createBrowserContext();
    const page = await newPage(context);
    await page.evaluateOnNewDocument(() => {
        const request = window.requestAnimationFrame.bind(window);
        window.frameWork = [];
        window.requestAnimationFrame = (callback) => request((time) => {
            const start = performance.now();
            callback(time);
            window.frameWork.push(performance.now() - start);
        });
    });
    await page.goto(site.url);
    await waitForGame(page, "shown");
    const view = await geometry(page);
    await waitForBoard(page, view, "the help", isHidden);
    await mouseClick(page, view, kPlay.x, kPlay.y);
    await mouseRest(page, view);
    let board = await waitForBoard(page, view, "a full board", isFull);
    const frames = (n) => page.waitForFunction((count) => window.frameWork.length >= count, {polling: 50}, n); // not "raf": its callbacks would count
    const report = (what, work) => {
        const sorted = [...work].sort((x, y) => x - y);
        const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(3);
        console.log(`work per frame, ${what} (${sorted.length} frames): median ${at(0.5)} ms, ` +
                    `95th percentile ${at(0.95)} ms, 99th ${at(0.99)} ms, most ${sorted[sorted.length - 1].toFixed(3)} ms (budget 1 ms)`);
        if (process.env.DUMP) console.log(work.map((w) => w.toFixed(2)).join(" "));
    };
    // No screenshots while measuring: the browser's read-backs would stall the game's GL calls.
    await page.evaluate(() => { window.frameWork.length = 0; });
    await frames(120);
    report("in game at rest", await page.evaluate(() => window.frameWork.splice(0)));
    // The largest groups one after another, each while the last one's sparks still fly: the moves come
    // from the rules, and the board is checked against them at the end.
    let moves = 0;
    for (; moves < 10; ++moves) {
        const best = largestGroup(board);
        if (!best) break;
        const p = groupPoint(best);
        const seen = await page.evaluate(() => window.frameWork.length);
        await mouseClick(page, view, p.x, p.y);
        await mouseRest(page, view);
        board = afterMove(board, best.cells);
        await frames(seen + 40); // the cells have fallen by then
    }
    await frames((await page.evaluate(() => window.frameWork.length)) + 60);
    report(`${moves} big groups bursting`, await page.evaluate(() => window.frameWork.splice(0)));
    const expected = text(board);
    await waitForBoard(page, view, "the board the rules leave", (b) => text(b) === expected);
    await context.close();
} finally {
    await chromium.close();
    site.server.close();
}
