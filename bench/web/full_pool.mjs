// The busiest moment of the browser build, reached by clicks: a copy of the site whose removal sparks are
// enough to fill the particle pool from one group and live for seconds, and a summary of a CPU profile.
import {cpSync, readFileSync, writeFileSync} from "node:fs";
import {join} from "node:path";

const source = (path) => readFileSync(new URL(`../../${path}`, import.meta.url), "utf8");
export const kMaxParticles = Number(/kMaxParticles = (\d+)/.exec(source("particles/particle.h"))[1]);

// What the copy's first removal burst says instead: a thousand sparks a cell that drift and stay on the board.
const kOverrides = {part_count: "1000", life_time1: "3", life_time2: "4", gravity: "20 40",
                    vel1: "-60 -60", vel2: "60 30"};

// Rewrites one packed file of the site's data in place, to the same length: the packed data's index (in the
// loader) gives every file's place.
function patchPacked(dir, name, edit) {
    const loader = readFileSync(join(dir, "vorpelund.js"), "utf8");
    const at = new RegExp(`"filename":\\s*"/data/${name}",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)`).exec(loader);
    if (!at) {
        throw new Error(`the packed data has no ${name}`);
    }
    const [start, end] = [Number(at[1]), Number(at[2])];
    const data = readFileSync(join(dir, "vorpelund.data"));
    const before = data.toString("latin1", start, end);
    const after = edit(before);
    if (after.length > before.length) {
        throw new Error(`${name} grew by ${after.length - before.length} bytes`);
    }
    data.write(after.padEnd(before.length, " "), start, "latin1");
    writeFileSync(join(dir, "vorpelund.data"), data);
}

// The site copied to dir with the removal's first burst changed; particles: how many the full pool draws.
export function fullPoolSite(siteDir, dir) {
    cpSync(siteDir, dir, {recursive: true});
    // No service worker: the copy is served fresh at another address.
    writeFileSync(join(dir, "sw.js"), "");
    patchPacked(dir, "scripts/part_exp1.txt", (text) => {
        const kept = text.split("\n").filter((line) => {
            const key = /^\$(\w+)/.exec(line);
            return !line.startsWith("//") && !(key && key[1] in kOverrides);
        });
        const added = Object.entries(kOverrides).map(([key, value]) => `$${key} ${value}`);
        return [...added, ...kept].join("\n");
    });
    return {particles: kMaxParticles};
}

// Self time by function over the profile's samples, per frame, the largest first.
export function profileSummary(profile, frames, fullFrames) {
    const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
    const self = new Map();
    const dt = profile.timeDeltas;
    for (let i = 0; i < profile.samples.length; ++i) {
        const node = nodes.get(profile.samples[i]);
        const f = node.callFrame;
        const name = `${f.functionName || "(anonymous)"} ${f.url ? f.url.replace(/.*\//, "") : ""}`.trim();
        self.set(name, (self.get(name) ?? 0) + (dt[i + 1] ?? 0) / 1000);
    }
    // "(program)" and "(idle)" are the browser's own time between the game's calls.
    const rows = [...self].sort((a, b) => b[1] - a[1]).slice(0, 25);
    const lines = [`CPU profile: ${frames} frames (${fullFrames} with the pool full); self time per frame:`];
    for (const [name, ms] of rows) {
        lines.push(`  ${(ms / frames).toFixed(3).padStart(8)} ms  ${name}`);
    }
    return lines.join("\n");
}
