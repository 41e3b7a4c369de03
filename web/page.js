// The page around the game: the loading bar, the sentence when WebGL is missing, the fullscreen keys, links
// opened within the player's gesture, the page shown when the game has ended, and the offline cache.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const loading = document.getElementById("loading");
    const fill = document.getElementById("fill");
    const message = document.getElementById("message");

    function show(text, button) {
        loading.hidden = true;
        canvas.hidden = true;
        message.textContent = text;
        if (button) {
            const b = document.createElement("button");
            b.textContent = button.label;
            b.addEventListener("click", button.press);
            message.appendChild(document.createElement("br"));
            message.appendChild(b);
            b.focus();
        }
        message.hidden = false;
    }

    function hasWebGL() {
        try {
            const probe = document.createElement("canvas");
            const gl = probe.getContext("webgl") || probe.getContext("experimental-webgl");
            const lose = gl && gl.getExtension("WEBGL_lose_context");
            if (lose) {
                lose.loseContext(); // only the game's own context stays
            }
            return !!gl;
        } catch (e) {
            return false;
        }
    }

    if ("serviceWorker" in navigator && location.protocol !== "file:") {
        navigator.serviceWorker.register("sw.js", {updateViaCache: "none"}).catch(() => {});
    }

    if (!hasWebGL()) {
        show("Vorpelund needs WebGL, which this browser does not offer or has turned off.");
        return;
    }

    // F11 and Alt+Enter: a page may only go fullscreen from within the key's own handler. The game leaves
    // these keys to the page.
    window.addEventListener("keydown", (e) => {
        const enter = e.key === "Enter" && e.altKey;
        if (e.key !== "F11" && !enter) {
            return;
        }
        e.preventDefault();
        if (e.repeat) {
            return;
        }
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else {
            document.documentElement.requestFullscreen().catch(() => {});
        }
    }, true);

    // A link asked for while the player's press still counts opens at once; otherwise at the next press.
    let pendingLink = null;
    function openNow(url) {
        const tab = window.open(url, "_blank");
        if (tab) {
            tab.opener = null; // the site gets no hold on the game's page
        }
        return tab !== null;
    }
    for (const type of ["pointerup", "keyup", "touchend"]) {
        window.addEventListener(type, () => {
            if (pendingLink !== null) {
                const url = pendingLink;
                pendingLink = null;
                openNow(url);
            }
        }, true);
    }

    const game = {
        canvas: canvas,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        setStatus: (text) => {
            const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
            if (m && Number(m[2]) > 0) {
                fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
            }
        },
        // Called by the game.
        gameShown: () => {
            performance.mark("vorpelund-first-frame");
            loading.hidden = true;
            document.body.dataset.game = "shown";
            canvas.focus();
        },
        gameEnded: () => {
            document.body.dataset.game = "ended";
            show("The game has ended.", {label: "Play again", press: () => location.reload()});
        },
        openLink: (url) => {
            const active = navigator.userActivation === undefined || navigator.userActivation.isActive;
            if (!active || !openNow(url)) {
                pendingLink = url;
            }
        },
        onAbort: () => {
            show("Vorpelund stopped because of an error. Reloading the page starts it again.");
        },
    };
    window.Module = game;
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());

    const script = document.createElement("script");
    script.src = "vorpelund.js";
    script.async = true;
    script.onerror = () => show("The game could not be loaded. Reloading the page tries again.");
    document.body.appendChild(script);
})();
