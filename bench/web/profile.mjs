// A summary of a CPU profile of the browser build's frames: self time by function.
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
