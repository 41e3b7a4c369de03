// Reads a number the game writes in gold (the score) off a screenshot, digit by digit, against the digits of
// the game's own font that writes it.
import {readFileSync} from "node:fs";
import {decodePng} from "./harness.mjs";

export const dataDir = process.env.VORPELUND_DATA ?? new URL("../../build/release/data", import.meta.url).pathname;

const fonts = new Map();

// font: the font description's path in the data, as "fonts/title.txt".
function loadDigits(font) {
    const description = readFileSync(`${dataDir}/${font}`, "utf8");
    const texture = /\$tex "([^"]+)"/.exec(description);
    if (!texture) {
        throw new Error(`${font} names no texture`);
    }
    const atlas = decodePng(readFileSync(`${dataDir}/${texture[1]}`));
    const found = {};
    for (const m of description.matchAll(/\$code (\d+) \$tex_id 0 \$coord (\d+) (\d+) \$size (\d+) (\d+)/g)) {
        const code = Number(m[1]);
        if (code >= 48 && code <= 57) {
            const [x, y, w, h] = m.slice(2, 6).map(Number);
            found[String.fromCharCode(code)] = {w, h, alpha: (u, v) => atlas.at(x + u, y + v)[3] / 255};
        }
    }
    if (Object.keys(found).length !== 10) {
        throw new Error(`${font} has not all ten digits`);
    }
    return found;
}

// How much of the gold text colour a pixel holds, 0 to 1: gold is far redder than blue, the plates and the
// dialog are bluish.
function ink([r, , b]) {
    return Math.min(1, Math.max(0, (r - b + 25) / 175));
}

// A glyph's alpha at (u, v) of a box w by h it is stretched over (bilinear).
function sample(glyph, w, h, u, v) {
    const x = Math.min(glyph.w - 1, Math.max(0, ((u + 0.5) * glyph.w) / w - 0.5));
    const y = Math.min(glyph.h - 1, Math.max(0, ((v + 0.5) * glyph.h) / h - 0.5));
    const x0 = Math.floor(x), y0 = Math.floor(y), fx = x - x0, fy = y - y0;
    const x1 = Math.min(glyph.w - 1, x0 + 1), y1 = Math.min(glyph.h - 1, y0 + 1);
    return (glyph.alpha(x0, y0) * (1 - fx) + glyph.alpha(x1, y0) * fx) * (1 - fy) +
           (glyph.alpha(x0, y1) * (1 - fx) + glyph.alpha(x1, y1) * fx) * fy;
}

// The digits inside the box {x0, y0, x1, y1} (device pixels) written in the font, or "" when it holds no
// gold text.
export function readNumber(picture, box, font) {
    if (!fonts.has(font)) {
        fonts.set(font, loadDigits(font));
    }
    const digits = fonts.get(font);
    const w = box.x1 - box.x0, h = box.y1 - box.y0;
    const a = (x, y) => ink(picture.at(box.x0 + x, box.y0 + y));
    const inkColumn = (x) => {
        for (let y = 0; y < h; ++y) {
            if (a(x, y) > 0.35) return true;
        }
        return false;
    };
    let result = "";
    for (let x = 0; x < w;) {
        if (!inkColumn(x)) {
            ++x;
            continue;
        }
        const left = x;
        while (x < w && inkColumn(x)) ++x;
        const right = x;
        let top = h, bottom = 0;
        for (let y = 0; y < h; ++y) {
            for (let u = left; u < right; ++u) {
                if (a(u, y) > 0.35) {
                    top = Math.min(top, y);
                    bottom = Math.max(bottom, y + 1);
                }
            }
        }
        let best = "?", error = Infinity;
        for (const [digit, glyph] of Object.entries(digits)) {
            let e = 0;
            for (let v = top; v < bottom; ++v) {
                for (let u = left; u < right; ++u) {
                    e += Math.abs(a(u, v) - sample(glyph, right - left, bottom - top, u - left, v - top));
                }
            }
            e /= (right - left) * (bottom - top);
            if (e < error) {
                error = e;
                best = digit;
            }
        }
        result += error < 0.25 ? best : "?";
    }
    return result;
}
