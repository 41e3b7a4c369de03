// Sound in the page, heard from outside the game: every buffer SDL's audio node fills is measured as it is
// handed to the browser. A move is heard; after M the next move is silent; after M again it is heard.
import {test} from "node:test";
import assert from "node:assert/strict";
import {kPatience, newPage, startBrowser, startSite, waitForGame} from "./harness.mjs";
import {clickGroup, clickPlay, geometry, playLargest} from "./play.mjs";

// Louder than this in some sample is heard; the game's sounds peak far above it.
const kHeard = 0.01;

// Before the game's script runs: the loudest sample of every buffer the page's audio nodes fill, in
// window.soundPeaks, and the animation frames run, in window.framesRun.
function listen() {
    window.soundPeaks = [];
    window.framesRun = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
        callback(time);
        ++window.framesRun;
    });
    const make = BaseAudioContext.prototype.createScriptProcessor;
    const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
    BaseAudioContext.prototype.createScriptProcessor = function (...args) {
        const node = make.apply(this, args);
        Object.defineProperty(node, "onaudioprocess", {
            get: () => handler.get.call(node),
            set: (fill) => handler.set.call(node, fill && ((e) => {
                fill(e);
                let peak = 0;
                for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c) {
                    for (const v of e.outputBuffer.getChannelData(c)) {
                        peak = Math.max(peak, Math.abs(v));
                    }
                }
                window.soundPeaks.push(peak);
            })),
        });
        return node;
    };
}

const buffersSoFar = (page) => page.evaluate(() => window.soundPeaks.length);

// Resolves once the game has run n more frames: a key pressed before has been handled.
async function framesLater(page, n) {
    const start = await page.evaluate(() => window.framesRun);
    await page.waitForFunction((s, k) => window.framesRun >= s + k, {timeout: kPatience, polling: 20}, start, n);
}

// Waits until `count` buffers in a row after `from` are silent; returns where the quiet began.
async function quiet(page, from, count) {
    const handle = await page.waitForFunction((start, n) => {
        const peaks = window.soundPeaks;
        let run = 0;
        for (let i = start; i < peaks.length; ++i) {
            run = peaks[i] < 0.001 ? run + 1 : 0;
            if (run >= n) {
                return i + 1;
            }
        }
        return false;
    }, {timeout: kPatience, polling: 50}, from, count);
    return handle.jsonValue();
}

const loudest = (page, from) => page.evaluate((start) => Math.max(0, ...window.soundPeaks.slice(start)), from);

test("M mutes the sound and M again brings it back", async () => {
    const site = await startSite();
    const chromium = await startBrowser();
    try {
        const page = await newPage(chromium.browser);
        await page.evaluateOnNewDocument(listen);
        await page.goto(site.url);
        await waitForGame(page, "shown");
        const view = await geometry(page);
        let board = await clickPlay(page, view);
        const move = async (what) => {
            const next = await playLargest(page, view, board, 0, clickGroup(page, view));
            assert.ok(next, `no group left for ${what}`);
            board = next.board;
        };

        // A move is heard (once the press on Play has died away).
        let from = await quiet(page, await buffersSoFar(page), 10);
        await move("the first move");
        await page.waitForFunction((start, heard) => window.soundPeaks.slice(start).some((p) => p > heard),
                                   {timeout: kPatience, polling: 50}, from, kHeard);

        // Muted: the next move's blast is never heard, though buffers keep coming.
        await page.keyboard.press("m");
        // What was already playing fades within the buffer being filled as the game takes the key.
        await framesLater(page, 2);
        from = (await buffersSoFar(page)) + 1;
        await move("the muted move");
        const after = await buffersSoFar(page);
        await page.waitForFunction((n) => window.soundPeaks.length >= n, {timeout: kPatience, polling: 50}, after + 20);
        assert.ok(await loudest(page, from) < kHeard, `a muted move was heard (${await loudest(page, from)})`);

        // Unmuted: heard again.
        await page.keyboard.press("m");
        from = await buffersSoFar(page);
        await move("the move after M again");
        await page.waitForFunction((start, heard) => window.soundPeaks.slice(start).some((p) => p > heard),
                                   {timeout: kPatience, polling: 50}, from, kHeard);
        assert.deepEqual(page.problems, []);
    } finally {
        await chromium.close();
        site.server.close();
    }
});
