// The keyboard in the page: Escape closes the help, the arrows take the board cursor to a group and Space
// clears it, Tab reaches the buttons (and stays with the game) and Enter presses one; F11 takes the page
// fullscreen with the picture whole.
import {test} from "node:test";
import assert from "node:assert/strict";
import {openGame, shot, startBrowser, startSite} from "./harness.mjs";
import {afterMove, isFull, isHidden, largestGroup, text} from "./board.mjs";
import {button, geometry, mouseRest, waitForBoard, waitForPicture} from "./play.mjs";

// The focus ring around "New game" crosses the few pixels left of the button's middle.
const kNewGame = button("scripts/menu_ingame.txt", "ID_NEW");

test("the keyboard plays", async () => {
    const site = await startSite();
    const chromium = await startBrowser();
    try {
        const page = await openGame(chromium.browser, site.url);
        let view = await geometry(page);
        await waitForBoard(page, view, "the help over the board", isHidden);
        await page.keyboard.press("Escape");
        let board = await waitForBoard(page, view, "the board after Escape closed the help", isFull);

        // The panel's controls, where a focus ring may show (the clock below them changes by itself).
        const panel = (p) => {
            const values = [];
            for (let y = 100; y < kNewGame.y0 + 160; y += 2) {
                for (let x = 440; x < 630; x += 2) {
                    const d = view.toDevice(x, y);
                    values.push(Math.min(...p.at(d.x, d.y).slice(0, 3)));
                }
            }
            return values;
        };
        const ring = (p) => {
            let brightest = 0;
            for (let x = kNewGame.x0 - 4; x <= kNewGame.x0; ++x) {
                const d = view.toDevice(x, kNewGame.y);
                brightest = Math.max(brightest, Math.min(...p.at(d.x, d.y).slice(0, 3)));
            }
            return brightest;
        };
        let seen = {panel: panel(await shot(page)), ring: 0};
        assert.ok(ring(await shot(page)) < 200, "a focus ring shows before Tab");
        // Tab walks the controls one by one (the speaker may come first) until it reaches "New game".
        for (let tabs = 1; seen.ring < 200; ++tabs) {
            assert.ok(tabs <= 8, 'Tab did not reach "New game" in 8 presses');
            const before = seen.panel;
            await page.keyboard.press("Tab");
            seen = await waitForPicture(page, `the focus moving at Tab ${tabs}`,
                                        (p) => ({panel: panel(p), ring: ring(p)}),
                                        (now) => now.panel.filter((v, i) => Math.abs(v - before[i]) > 60).length > 10);
        }
        // The browser kept Tab for the game: the page's focus stayed on the game.
        assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
        await page.keyboard.press("Enter");
        await waitForBoard(page, view, "the help of a new game after Enter", isHidden);
        await page.keyboard.press("Escape");
        board = await waitForBoard(page, view, "the new game's board", isFull);

        // Home puts the cursor on the bottom-left cell; along the bottom row, then up the column.
        const best = largestGroup(board);
        await page.keyboard.press("Home");
        for (let i = 0; i < best.column; ++i) {
            await page.keyboard.press("ArrowRight");
        }
        for (let i = 0; i < 17 - best.row; ++i) {
            await page.keyboard.press("ArrowUp");
        }
        await page.keyboard.press("Space");
        // A move of the mouse hides the cursor and its lit group, which would hide the cells under them.
        await mouseRest(page, view);
        const expected = text(afterMove(board, best.cells));
        await waitForBoard(page, view, "the board after Space", (b) => text(b) === expected);

        // F11: the page's fullscreen, the picture fitted to it whole.
        await page.keyboard.press("F11");
        await page.waitForFunction(() => document.fullscreenElement !== null);
        view = await geometry(page);
        await waitForBoard(page, view, "the whole board in fullscreen", (b) => text(b) === expected);
        await page.keyboard.press("F11");
        await page.waitForFunction(() => document.fullscreenElement === null);
        assert.deepEqual(page.problems, []);
    } finally {
        await chromium.close();
        site.server.close();
    }
});
