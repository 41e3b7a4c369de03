// A HiDPI page: at a device scale of 2 and 3 the picture is drawn from the 2x and 3x art (as sharp as the
// device's pixels, not the 1x art stretched), and the game plays; at 3 with WebGL 2, every picture's 3x art,
// and with WebGL 1 only, the 2x art of those whose size is a power of two (WebGL 1 repeats no others).
import {test} from "node:test";
import assert from "node:assert/strict";
import {readdirSync, readFileSync} from "node:fs";
import {newPage, openGame, shot, startBrowser, startSite, waitForGame} from "./harness.mjs";
import {dataDir} from "./numbers.mjs";
import {isHidden} from "./board.mjs";
import {clickGroup, clickPlay, geometry, playLargest, waitForBoard} from "./play.mjs";

// Outlined shapes of the backdrop around the help, in game pixels.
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

// Every picture of the data with 3x art whose 1x size is a power of two on both sides: {width, height} at 1x.
function powerOfTwoPictures() {
    const pictures = [];
    for (const folder of ["textures", "fonts"]) {
        for (const name of readdirSync(`${dataDir}/${folder}`)) {
            const base = /^(.*)@3x\.png$/.exec(name);
            if (!base) continue;
            const header = readFileSync(`${dataDir}/${folder}/${base[1]}.png`).subarray(16, 24);
            const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
            if ((width & (width - 1)) === 0 && (height & (height - 1)) === 0) {
                pictures.push({name: `${folder}/${base[1]}`, width, height});
            }
        }
    }
    return pictures;
}

// Opens the game at a device scale of 3 with every texture upload's size kept, and waits until the
// power-of-two pictures are uploaded at `factor` times their size.
async function uploadsAtScale3(browser, url, factor) {
    const page = await newPage(browser, {scale: 3});
    await page.evaluateOnNewDocument(() => {
        window.uploads = [];
        for (const gl of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext?.prototype].filter(Boolean)) {
            const texImage2D = gl.texImage2D;
            gl.texImage2D = function (...args) {
                if (args.length >= 8) window.uploads.push(`${args[3]}x${args[4]}`);
                return texImage2D.apply(this, args);
            };
        }
    });
    await page.goto(url);
    await waitForGame(page, "shown");
    const pictures = powerOfTwoPictures();
    assert.ok(pictures.length >= 5, `power-of-two pictures with 3x art: ${pictures.map((p) => p.name)}`);
    const wanted = pictures.map((p) => `${p.width * factor}x${p.height * factor}`);
    await page.waitForFunction((sizes) => sizes.every((size) => window.uploads.includes(size)),
                               {polling: 100}, wanted);
    return {page, pictures, uploads: await page.evaluate(() => window.uploads)};
}

for (const webgl of [2, 1]) {
    test(`at a device scale of 3 with WebGL ${webgl} the power-of-two pictures are drawn from their ${webgl === 2 ? 3 : 2}x art`,
         async () => {
        const site = await startSite();
        const chromium = await startBrowser(webgl === 1 ? ["--disable-webgl2"] : []);
        try {
            const factor = webgl === 2 ? 3 : 2;
            const {page, pictures, uploads} = await uploadsAtScale3(chromium.browser, site.url, factor);
            assert.equal(await page.evaluate(() => !!document.getElementById("canvas").getContext("webgl2")), webgl === 2);
            if (webgl === 1) {
                // None of them at 3x: WebGL 1 would not repeat it.
                for (const p of pictures) {
                    assert.ok(!uploads.includes(`${p.width * 3}x${p.height * 3}`), `${p.name} at 3x under WebGL 1`);
                }
            }
            const view = await geometry(page);
            const board = await clickPlay(page, view);
            assert.ok(await playLargest(page, view, board, 0, clickGroup(page, view)));
            assert.deepEqual(page.problems, []);
        } finally {
            await chromium.close();
            site.server.close();
        }
    });
}
