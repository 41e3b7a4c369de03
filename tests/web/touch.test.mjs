// Touch on a phone-sized page held either way: a tap closes the help, a tap clears the group under the
// finger, the lifted finger leaves nothing lit, and turning the phone keeps the picture whole.
import {test} from "node:test";
import assert from "node:assert/strict";
import {openGame, startBrowser, startSite} from "./harness.mjs";
import {afterMove, cellPoint, group, isFull, isHidden, kColumns, kRows, largestGroup, text} from "./board.mjs";
import {geometry, kPlay, tap, waitForBoard, waitForPicture} from "./play.mjs";

// How much brighter a lit cell's middle is at least.
const kLitGain = 12;

function brightness(picture, view, column, row) {
    const p = cellPoint(column, row);
    let sum = 0;
    for (let dy = -3; dy <= 3; ++dy) {
        for (let dx = -3; dx <= 3; ++dx) {
            const d = view.toDevice(p.x + dx, p.y + dy);
            const [r, g, b] = picture.at(d.x, d.y);
            sum += r + g + b;
        }
    }
    return sum / (49 * 3);
}

// The group to tap: one that leaves a group of three under the lifted finger, so a hover that stuck would
// show; the largest when none does.
function groupToTap(board) {
    let pick = null;
    for (let row = 0; row < kRows; ++row) {
        for (let column = 0; column < kColumns; ++column) {
            const cells = group(board, column, row);
            if (cells.size < 3 || !"abc".includes(board[row][column])) {
                continue;
            }
            const after = afterMove(board, cells);
            if ("abc".includes(after[row][column]) && group(after, column, row).size >= 3) {
                if (!pick || cells.size > pick.cells.size) {
                    pick = {column, row, cells, after};
                }
            }
        }
    }
    if (pick) {
        return pick;
    }
    const best = largestGroup(board);
    return best && {...best, after: afterMove(board, best.cells)};
}

const phones = [
    {name: "held upright, then turned", first: {width: 360, height: 640}, turned: {width: 640, height: 360}},
    {name: "held sideways, then turned", first: {width: 740, height: 360}, turned: {width: 360, height: 740}},
];

for (const phone of phones) {
    test(`a phone ${phone.name}`, async () => {
        const site = await startSite();
        const chromium = await startBrowser();
        try {
            const page = await openGame(chromium.browser, site.url, {...phone.first, mobile: true, touch: true});
            let view = await geometry(page);
            await waitForBoard(page, view, "the help over the board", isHidden);
            await tap(page, view, kPlay.x, kPlay.y);
            let board = await waitForBoard(page, view, "a full board after the tap on Play", isFull);

            for (const size of [phone.first, phone.turned]) {
                if (size !== phone.first) {
                    await page.setViewport({...size, isMobile: true, hasTouch: true});
                    await page.waitForFunction((w) => document.getElementById("canvas").width === w, {}, size.width);
                    view = await geometry(page);
                    await waitForBoard(page, view, "the same board after the turn", (b) => text(b) === text(board));
                }
                const pick = groupToTap(board);
                const p = cellPoint(pick.column, pick.row);
                await tap(page, view, p.x, p.y);
                board = await waitForBoard(page, view, "the board the rules leave after the tap",
                                           (b) => text(b) === text(pick.after));
                // Nothing lit under the lifted finger: its group comes to look as the other cells of its kind
                // (sparks of the burst passing over a cell are gone soon; a stuck hover stays).
                const under = group(board, pick.column, pick.row);
                const kind = board[pick.row][pick.column];
                await waitForPicture(page, "the cells under the lifted finger unlit", (picture) => {
                    const plain = [];
                    for (let r = 0; r < kRows; ++r) {
                        for (let c = 0; c < kColumns; ++c) {
                            if (board[r][c] === kind && !under.has(c + "," + r)) {
                                plain.push(brightness(picture, view, c, r));
                            }
                        }
                    }
                    plain.sort((a, b) => a - b);
                    const typical = plain[Math.floor(plain.length / 2)];
                    return Math.max(...[...under].map((cell) => {
                        const [c, r] = cell.split(",").map(Number);
                        return brightness(picture, view, c, r) - typical;
                    }));
                }, (gain) => gain < kLitGain);
            }
            assert.deepEqual(page.problems, []);
        } finally {
            await chromium.close();
            site.server.close();
        }
    });
}
