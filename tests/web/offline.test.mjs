// Installable and offline after the first visit: the browser finds nothing against installing the page, the
// service worker keeps the site, the page reloaded with the network cut plays, and a new build served at the
// same address replaces the kept one on the next visit.
import {test} from "node:test";
import assert from "node:assert/strict";
import {cp, mkdtemp, readFile, rm, writeFile} from "node:fs/promises";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {kPatience, openGame, siteDir, startBrowser, startSite, waitForGame} from "./harness.mjs";
import {clickGroup, clickPlay, geometry, playLargest} from "./play.mjs";

// Resolves once a service worker controls the page and has filled its cache.
async function kept(page) {
    await page.waitForFunction(async () => {
        if (!navigator.serviceWorker.controller) {
            return false;
        }
        const names = await caches.keys();
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 0;
    }, {timeout: kPatience, polling: 100});
    return page.evaluate(() => caches.keys());
}

test("installable; plays offline after one visit; a new build replaces the kept one", async () => {
    const site = await startSite();
    const chromium = await startBrowser();
    const second = await mkdtemp(join(tmpdir(), "vorpelund-site-"));
    try {
        const page = await openGame(chromium.browser, site.url);
        const first = await kept(page);
        // The browser would offer to install it: a manifest it reads without errors, icons, a worker.
        const client = await page.createCDPSession();
        assert.deepEqual((await client.send("Page.getAppManifest")).errors, []);
        assert.deepEqual((await client.send("Page.getInstallabilityErrors")).installabilityErrors, []);
        await client.detach();

        await page.setOfflineMode(true);
        await page.reload();
        await waitForGame(page, "shown");
        const view = await geometry(page);
        const board = await clickPlay(page, view);
        const moved = await playLargest(page, view, board, 0, clickGroup(page, view));
        assert.ok(moved, "no move could be made offline");
        await page.setOfflineMode(false);

        // Another build at the same address: its page differs, and so does its worker's cache name.
        await cp(siteDir, second, {recursive: true});
        const index = await readFile(join(second, "index.html"), "utf8");
        await writeFile(join(second, "index.html"), index.replace("<title>", '<meta name="build" content="second">\n<title>'));
        const worker = await readFile(join(second, "sw.js"), "utf8");
        await writeFile(join(second, "sw.js"), worker.replace(/const CACHE = "vorpelund-([0-9a-f]+)"/, 'const CACHE = "vorpelund-$1-second"'));
        site.serveFrom(second);
        await page.reload();
        await waitForGame(page, "shown");
        await page.waitForFunction(async (old) => {
            const names = await caches.keys();
            return names.length === 1 && names[0] !== old;
        }, {timeout: kPatience, polling: 100}, first[0]);
        await page.reload();
        await waitForGame(page, "shown");
        assert.equal(await page.$eval('meta[name="build"]', (m) => m.content), "second");
        assert.deepEqual(page.problems, []);
    } finally {
        await chromium.close();
        site.server.close();
        await rm(second, {recursive: true, force: true});
    }
});
