// The busiest moment in a page: with every particle of the pool flying (a data copy whose removal sparks fill
// it), the sparks are drawn without a GL error, what is drawn after them is as before, and the board is
// what the rules leave.
import {test} from "node:test";
import assert from "node:assert/strict";
import {mkdtemp, rm} from "node:fs/promises";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {serveSite} from "../../tools/serve-web.mjs";
import {newPage, shot, siteDir, startBrowser, waitForGame} from "./harness.mjs";
import {afterMove, largestGroup, text} from "./board.mjs";
import {button, clickPlay, geometry, groupPoint, mouseClick, mouseRest, waitForBoard} from "./play.mjs";
import {fullPoolSite, watchFrames} from "./full_pool.mjs";

// The panel's title, hint and buttons, right of the board (the undo button lights up after the first move).
// Sparks add light and the panel is drawn over them as before, so no pixel of it may come out darker than
// before the move; draws made from the wrong vertices would leave most of it dark.
const kPanel = {x0: 450, y0: 20, x1: 630, y1: 330};
const kUndo = button("scripts/menu_ingame.txt", "ID_UNDO");
const kFewDarker = 0.01 * (kPanel.x1 - kPanel.x0) * (kPanel.y1 - kPanel.y0);

function panelDarker(before, after, view) {
    let darker = 0;
    for (let gy = kPanel.y0; gy < kPanel.y1; ++gy) {
        for (let gx = kPanel.x0; gx < kPanel.x1; ++gx) {
            if (gx >= kUndo.x0 && gx < kUndo.x0 + kUndo.w && gy >= kUndo.y0 && gy < kUndo.y0 + kUndo.h) {
                continue;
            }
            const p = view.toDevice(gx, gy);
            const a = before.at(p.x, p.y), b = after.at(p.x, p.y);
            darker += b[0] < a[0] - 8 || b[1] < a[1] - 8 || b[2] < a[2] - 8 ? 1 : 0;
        }
    }
    return darker;
}

test("a full particle pool is drawn, and the draws after it are whole", async () => {
    const dir = await mkdtemp(join(tmpdir(), "vorpelund-pool-test-"));
    const pool = fullPoolSite(siteDir, dir);
    const site = await serveSite(dir, 0);
    const chromium = await startBrowser();
    try {
        const page = await newPage(chromium.browser);
        await page.evaluateOnNewDocument(watchFrames, true);
        await page.goto(site.url);
        await waitForGame(page, "shown");
        const view = await geometry(page);
        let board = await clickPlay(page, view);
        await mouseRest(page, view);
        let full = false;
        const tried = [];
        // A group of ten cells or more fills the pool at once; the largest one nearly always is one.
        for (let move = 0; move < 8 && !full; ++move) {
            const best = largestGroup(board);
            assert.ok(best, "a group to play");
            const before = await shot(page);
            await page.evaluate(() => { window.frameParticles.length = 0; });
            const p = groupPoint(best);
            await mouseClick(page, view, p.x, p.y);
            await mouseRest(page, view);
            board = afterMove(board, best.cells);
            // The pool, once full, stays full for seconds: its frames are among the next sixty.
            const drawn = await page.waitForFunction((n) => {
                const most = Math.max(0, ...window.frameParticles);
                return (most >= n || window.frameParticles.length >= 60) && {most};
            }, {polling: 50}, 0.9 * pool.particles);
            // Nearly all: a few of the pool's particles may be another effect's, drawn otherwise.
            const {most} = await drawn.jsonValue();
            tried.push(`${best.cells.size} cells: ${most}`);
            full = most >= 0.9 * pool.particles;
            if (full) {
                const after = await shot(page);
                const darker = panelDarker(before, after, view);
                assert.ok(darker < kFewDarker, `the panel drawn after the sparks: ${darker} pixels darker than before`);
            }
            const expected = text(board);
            await waitForBoard(page, view, "the board the rules leave", (b) => text(b) === expected);
        }
        assert.ok(full, `no move filled the pool of ${pool.particles} (particles drawn at most: ${tried.join(", ")})`);
        assert.deepEqual(await page.evaluate(() => window.drawErrors), []);
        // Where the browser has WebGL 2, the GPU places the sparks from their records.
        assert.ok(await page.evaluate(() => window.recordDraws > 0 || !document.createElement("canvas").getContext("webgl2")),
                  "no sparks were drawn from their records");
        assert.deepEqual(page.problems, []);
    } finally {
        await chromium.close();
        site.server.close();
        await rm(dir, {recursive: true, force: true});
    }
});
