// A whole game played by the mouse: the help closed by a click, every board read off the screen and checked
// against the rules, the score screen showing the sum of n² of the moves; sound only after the first
// click; nothing wrong said on the console.
import {test} from "node:test";
import assert from "node:assert/strict";
import {openGame, startBrowser, startSite} from "./harness.mjs";
import {isFull, isHidden} from "./board.mjs";
import {geometry, groupPoint, kPlay, mouseClick, mouseRest, playLargest, scoreReader,
        waitForBoard, waitForPicture} from "./play.mjs";

test("a whole game by the mouse", async () => {
    const site = await startSite();
    const chromium = await startBrowser();
    try {
        const page = await openGame(chromium.browser, site.url);
        const view = await geometry(page);
        await waitForBoard(page, view, "the help over the board", isHidden);
        const audio = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? "none");
        assert.equal(await audio(), "none", "sound was set up before the player's first press");

        await mouseClick(page, view, kPlay.x, kPlay.y);
        await mouseRest(page, view);
        let board = await waitForBoard(page, view, "a full board after the help closed", isFull);
        await page.waitForFunction(() => window.Module.SDL2?.audioContext?.state === "running");

        let score = 0;
        const moves = [];
        for (;;) {
            const next = await playLargest(page, view, board, score, async (best) => {
                const p = groupPoint(best);
                await mouseClick(page, view, p.x, p.y);
                await mouseRest(page, view);
            });
            if (!next) {
                break;
            }
            moves.push(next.size);
            ({board, score} = next);
        }
        assert.ok(moves.length > 0);
        const shown = await waitForPicture(page, `the score screen with ${score}`, scoreReader(view, "scripts/menu_score.txt"),
                                           (n) => n === String(score));
        assert.equal(shown, String(moves.reduce((sum, n) => sum + n * n, 0)));
        assert.deepEqual(page.problems, []);
    } finally {
        await chromium.close();
        site.server.close();
    }
});
