// A HiDPI page: at a device scale of 2 and 3 the picture is drawn from the 2x and 3x art (as sharp as the
// device's pixels, not the 1x art stretched), and the game plays.
import {test} from "node:test";
import assert from "node:assert/strict";
import {openGame, shot, startBrowser, startSite} from "./harness.mjs";
import {isHidden} from "./board.mjs";
import {clickGroup, clickPlay, geometry, playLargest, waitForBoard} from "./play.mjs";

// Outlined shapes of the backdrop around the help, in game pixels. (Its art is not a power of two in size:
// OpenGL ES keeps such a texture, as the font atlases, at 2x at a scale of 3 so that it may repeat.)
const kShapes = [{x0: 295, y0: 5, x1: 365, y1: 60}, {x0: 30, y0: 35, x1: 100, y1: 105},
                 {x0: 525, y0: 58, x1: 595, y1: 126}];

// Squared steps between neighbouring device pixels over the box, per game pixel: art stretched from a smaller
// size spreads each edge over several pixels and gives about the 1x figure; art at the device's scale gives
// about that scale times as much.
function sharpness(picture, view) {
    const grey = (x, y) => {
        const [r, g, bl] = picture.at(x, y);
        return 0.3 * r + 0.59 * g + 0.11 * bl;
    };
    let sum = 0, area = 0;
    for (const box of kShapes) {
        const b = view.scaleOf(box.x0, box.y0, box.x1, box.y1);
        for (let y = b.y0; y < b.y1 - 1; ++y) {
            for (let x = b.x0; x < b.x1 - 1; ++x) {
                sum += (grey(x + 1, y) - grey(x, y)) ** 2 + (grey(x, y + 1) - grey(x, y)) ** 2;
            }
        }
        area += (box.x1 - box.x0) * (box.y1 - box.y0);
    }
    return sum / area;
}

async function helpSharpness(browser, url, scale) {
    const page = await openGame(browser, url, {scale});
    const view = await geometry(page);
    assert.equal(view.canvasW, 640 * scale, "the canvas is not drawn at the device's pixel ratio");
    await waitForBoard(page, view, "the help over the board", isHidden);
    return {page, view, sharpness: sharpness(await shot(page), view)};
}

test("HiDPI pages draw the sharper art and play", async () => {
    const site = await startSite();
    const chromium = await startBrowser();
    try {
        const plain = await helpSharpness(chromium.browser, site.url, 1);
        await plain.page.close();
        for (const scale of [2, 3]) {
            const {page, view, sharpness: sharp} = await helpSharpness(chromium.browser, site.url, scale);
            // Art one scale lower gives about one less.
            assert.ok(sharp > (scale - 0.5) * plain.sharpness,
                      `at scale ${scale} the picture is ${(sharp / plain.sharpness).toFixed(2)} times as sharp as at 1`);
            const board = await clickPlay(page, view);
            const moved = await playLargest(page, view, board, 0, clickGroup(page, view));
            assert.ok(moved);
            assert.deepEqual(page.problems, []);
            await page.close();
        }
    } finally {
        await chromium.close();
        site.server.close();
    }
});
