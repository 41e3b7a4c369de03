// Playing the game in a page: where its picture lies, waiting for boards and scores to show, and moves made
// by real mouse, key and touch events.
import {readFileSync} from "node:fs";
import {kPatience, shot} from "./harness.mjs";
import {afterMove, cellPoint, isClear, isFull, isHidden, largestGroup, readBoard, text} from "./board.mjs";
import {dataDir, readNumber} from "./numbers.mjs";

export const kGameW = 640, kGameH = 480;

function dataFile(name) {
    return readFileSync(`${dataDir}/${name}`, "utf8");
}

// A button where the screen's file puts it: {x0, y0, w, h} and its middle {x, y}, in game pixels; its size is
// its style's picture's.
export function button(screenFile, id) {
    const at = dataFile(screenFile).indexOf(`$id "${id}"`);
    if (at < 0) {
        throw new Error(`${screenFile} has no ${id}`);
    }
    const block = dataFile(screenFile).slice(at, dataFile(screenFile).indexOf("}", at));
    const style = /\$style "([^"]+)"/.exec(block)[1];
    const [, x0, y0] = /\$pos (-?\d+) (-?\d+)/.exec(block).map(Number);
    const styles = dataFile("scripts/menu_styles.txt");
    const styleAt = styles.indexOf(`$id "${style}"`);
    const [, w, h] = /\$tex_size (\d+) (\d+)/.exec(styles.slice(styleAt)).map(Number);
    return {x0, y0, w, h, x: x0 + Math.floor(w / 2), y: y0 + Math.floor(h / 2)};
}

export const kPlay = button("scripts/menu_help.txt", "ID_HELP_PLAY");
// Off the board and the score, so that the pointer's trail lies over neither.
export const kRest = {x: 630, y: 470};

// Where the game's picture lies in the page: letterboxed in the canvas as the engine fits it.
export async function geometry(page) {
    const {w, h, ratio} = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        return {w: c.width, h: c.height, ratio: c.width / c.getBoundingClientRect().width};
    });
    const scale = Math.min(w / kGameW, h / kGameH);
    const boxW = Math.min(w, Math.max(1, Math.round(kGameW * scale)));
    const boxH = Math.min(h, Math.max(1, Math.round(kGameH * scale)));
    const x0 = Math.floor((w - boxW) / 2), y0 = Math.floor((h - boxH) / 2);
    return {
        ratio, canvasW: w, canvasH: h, box: {x: x0, y: y0, w: boxW, h: boxH},
        // The device pixel over the middle of a game pixel.
        toDevice: (gx, gy) => ({x: Math.floor(x0 + ((gx + 0.5) * boxW) / kGameW),
                                y: Math.floor(y0 + ((gy + 0.5) * boxH) / kGameH)}),
        // The page point (CSS pixels) over the middle of a game pixel.
        toPage: (gx, gy) => ({x: (x0 + ((gx + 0.5) * boxW) / kGameW) / ratio,
                              y: (y0 + ((gy + 0.5) * boxH) / kGameH) / ratio}),
        scaleOf: (gx0, gy0, gx1, gy1) => {
            const a = {x: Math.floor(x0 + (gx0 * boxW) / kGameW), y: Math.floor(y0 + (gy0 * boxH) / kGameH)};
            const b = {x: Math.ceil(x0 + (gx1 * boxW) / kGameW), y: Math.ceil(y0 + (gy1 * boxH) / kGameH)};
            return {x0: a.x, y0: a.y, x1: b.x, y1: b.y};
        },
    };
}

// Takes shots until what they show passes the check; fails with the last reading after kPatience.
export async function waitForPicture(page, what, read, check) {
    const start = Date.now();
    let last;
    while (Date.now() - start < kPatience) {
        last = read(await shot(page));
        if (check(last)) {
            return last;
        }
    }
    throw new Error(`${what} never showed; the last reading was:\n${typeof last === "string" ? last : JSON.stringify(last)}`);
}

export async function waitForBoard(page, view, what, check) {
    const board = await waitForPicture(page, what, (p) => readBoard(p, view), check);
    return board;
}

export function boardText(board) {
    return text(board);
}

// Reads the score (the text IDT_SCORE) where the screen's file puts it, in the font it names: a box around
// its anchor, on the side its alignment grows to.
export function scoreReader(view, screenFile) {
    const file = dataFile(screenFile);
    const block = /\$id "IDT_SCORE"([^}]*)\}/.exec(file);
    if (!block) {
        throw new Error(`${screenFile} has no IDT_SCORE`);
    }
    const font = /\$font "([^"]+)"/.exec(block[1])[1];
    const [, x, y] = /\$pos (-?[\d.]+) (-?[\d.]+)/.exec(block[1]).map(Number);
    const align = (/\$h_align "(\w+)"/.exec(block[1]) ?? [, "left"])[1];
    const x0 = align === "right" ? x - 200 : align === "center" ? x - 150 : x - 4;
    const x1 = align === "right" ? x + 4 : align === "center" ? x + 150 : x + 200;
    const box = view.scaleOf(Math.max(0, x0), Math.max(0, y - 32), Math.min(kGameW, x1), Math.min(kGameH, y + 32));
    return (picture) => readNumber(picture, box, font);
}

export async function mouseClick(page, view, gx, gy) {
    const p = view.toPage(gx, gy);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.mouse.up();
}

export async function mouseRest(page, view) {
    const p = view.toPage(kRest.x, kRest.y);
    await page.mouse.move(p.x, p.y);
}

// A tap through the DevTools protocol's touch events.
export async function tap(page, view, gx, gy) {
    const p = view.toPage(gx, gy);
    const client = await page.createCDPSession();
    await client.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: p.x, y: p.y, id: 1}]});
    await client.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await client.detach();
}

// Plays the largest group with `move` (which gets the group) and waits until the board is what the rules
// leave and the score display shows `score` plus the group's worth. Returns the new board and score, or null
// when no group is left.
export async function playLargest(page, view, board, score, move) {
    const best = largestGroup(board);
    if (!best) {
        return null;
    }
    const expected = afterMove(board, best.cells);
    await move(best);
    const after = await waitForBoard(page, view, `the board the rules leave after a move of ${best.cells.size}`,
                                     (b) => text(b) === text(expected));
    const worth = best.cells.size * best.cells.size;
    return {board: after, score: score + worth, size: best.cells.size};
}

export function groupPoint(best) {
    return cellPoint(best.column, best.row);
}

// Closes the help over a new game by a click on Play and waits for the full board, which it returns.
export async function clickPlay(page, view) {
    await waitForBoard(page, view, "the help over the board", isHidden);
    await mouseClick(page, view, kPlay.x, kPlay.y);
    await mouseRest(page, view);
    return waitForBoard(page, view, "a full board after a click on Play", isFull);
}

// playLargest's move by the mouse: a click on the group, then the pointer off the board.
export function clickGroup(page, view) {
    return async (best) => {
        const p = groupPoint(best);
        await mouseClick(page, view, p.x, p.y);
        await mouseRest(page, view);
    };
}

export {isClear};
