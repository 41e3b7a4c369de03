// The page around the game: a link button opens its site in a new tab; Exit and Ctrl+Q end the game with a
// page that offers to play again; without WebGL one clear sentence shows.
import {test} from "node:test";
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {newPage, openGame, startBrowser, startSite, waitForGame} from "./harness.mjs";
import {isHidden} from "./board.mjs";
import {button, clickPlay, geometry, mouseClick, waitForBoard} from "./play.mjs";

const kExitButton = button("scripts/menu_ingame.txt", "ID_EXIT");
const kMoreGames = button("scripts/menu_ingame.txt", "ID_MORE_GAMES");

// The games site the build was configured with.
function gamesSite() {
    const cache = new URL("../../build/web/CMakeCache.txt", import.meta.url);
    const m = /^VORPELUND_GAMES_SITE:STRING=(.*)$/m.exec(readFileSync(cache, "utf8"));
    return m ? m[1] : "https://games.vorpelund.example";
}

async function withGame(run, extraArgs = []) {
    const site = await startSite();
    const chromium = await startBrowser(extraArgs);
    try {
        await run(chromium.browser, site.url);
    } finally {
        await chromium.close();
        site.server.close();
    }
}

async function inGame(browser, url) {
    const page = await openGame(browser, url);
    const view = await geometry(page);
    await clickPlay(page, view);
    return {page, view};
}

test("a link button opens its site in a new tab", () => withGame(async (browser, url) => {
    const {page, view} = await inGame(browser, url);
    const site = new URL(gamesSite()).href;
    // The site cannot be reached from here; the tab is asked for its address all the same.
    const opened = browser.waitForTarget((t) => t.type() === "page" && t.url() === site);
    await mouseClick(page, view, kMoreGames.x, kMoreGames.y);
    const tab = await opened;
    assert.equal(tab.url(), site);
    assert.deepEqual(page.problems, []);
}, ["--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]));

const endings = [
    {name: "the Exit button", end: (page, view) => mouseClick(page, view, kExitButton.x, kExitButton.y)},
    {name: "Ctrl+Q", end: async (page) => {
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyQ");
        await page.keyboard.up("Control");
    }},
];

for (const ending of endings) {
    test(`${ending.name} ends the game with a page to play again`, () => withGame(async (browser, url) => {
        const {page, view} = await inGame(browser, url);
        await ending.end(page, view);
        await waitForGame(page, "ended");
        const button = await page.waitForSelector("#message button");
        assert.match(await page.$eval("#message", (m) => m.textContent), /ended/);
        await button.click();
        await waitForGame(page, "shown");
        await waitForBoard(page, await geometry(page), "the help of the game started again", isHidden);
        assert.deepEqual(page.problems, []);
    }));
}

test("without WebGL the page says so in one sentence", () => withGame(async (browser, url) => {
    const page = await newPage(browser);
    await page.goto(url);
    await page.waitForSelector("#message:not([hidden])");
    const said = await page.$eval("#message", (m) => m.textContent);
    assert.match(said, /^Vorpelund needs WebGL[^.]*\.$/);
    assert.equal(await page.$eval("#loading", (l) => l.hidden), true);
}, ["--disable-webgl", "--disable-3d-apis"]));
