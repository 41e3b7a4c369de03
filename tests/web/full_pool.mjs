// The busiest moment of the browser build, reached by clicks: a copy of the site whose removal sparks are
// enough to fill the particle pool from one group and live for seconds.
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

// For evaluateOnNewDocument: counts the particles each animation frame draws, from outside the game (every
// effect blends by adding, and a particle is one quad of six indices), into window.frameParticles, beside
// the callback's own time in window.frameWork. With checkDraws (a test's check; it costs the measured time)
// every draw is also checked as WebGL itself may not (a browser with robust buffer access draws nothing
// instead of failing): each index it reads names a vertex inside the buffer every attribute array on reads;
// the draws with every array off (sparks placed from their records, five 32-bit words each, in the integer
// texture on unit 1, one draw after another in order) find all their particles' records among what that
// texture took in this frame; and a GL error is kept too. What fails goes to window.drawErrors.
export function watchFrames(checkDraws) {
    const request = window.requestAnimationFrame.bind(window);
    window.frameWork = [];
    window.frameParticles = [];
    window.drawErrors = [];
    window.recordDraws = 0; // with checkDraws: the draws of sparks placed from their records
    let particles = 0, adding = false, blending = false;
    // What each buffer holds (its size; an index buffer's indices too), where each attribute array reads and
    // whether it is on, which texture each unit has, and the texels each texture took in this frame.
    const held = new Map(), bound = {}, attributes = new Map(), on = new Set(), units = new Map();
    let unit = 0, uploaded = new Map(), fromRecords = 0;
    const sizes = {0x1400: 1, 0x1401: 1, 0x1402: 2, 0x1403: 2, 0x1404: 4, 0x1405: 4, 0x1406: 4};
    // What a draw reading indices up to `last` finds wrong, else null.
    const problem = (last) => {
        if (on.size === 0) {
            ++window.recordDraws;
            const texels = uploaded.get(units.get(1)) ?? 0;
            fromRecords += Math.floor(last / 4) + 1;
            return texels < fromRecords * 5
                ? `the records of ${fromRecords} particles read from ${texels} texels taken in this frame` : null;
        }
        for (const index of on) {
            const a = attributes.get(index);
            const size = held.get(a?.buffer)?.size ?? 0;
            if (!a || a.offset + last * a.stride + a.bytes > size) {
                return `attribute ${index} reaches vertex ${last}: ${size} bytes there`;
            }
        }
        return null;
    };
    // The game's context is WebGL 2 where the browser has it, else WebGL 1.
    for (const gl of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext?.prototype].filter(Boolean)) {
        const {drawElements, blendFunc, blendFuncSeparate, enable, disable, getError, bindBuffer, bufferData,
               vertexAttribPointer, enableVertexAttribArray, disableVertexAttribArray, activeTexture, bindTexture,
               texSubImage2D} = gl;
        // An opaque draw turns blending off and leaves the blend function as it was.
        gl.enable = function (capability) {
            blending = blending || capability === this.BLEND;
            return enable.call(this, capability);
        };
        gl.disable = function (capability) {
            blending = blending && capability !== this.BLEND;
            return disable.call(this, capability);
        };
        gl.blendFunc = function (source, destination) {
            adding = destination === this.ONE;
            return blendFunc.call(this, source, destination);
        };
        gl.blendFuncSeparate = function (source, destination, sourceAlpha, destinationAlpha) {
            adding = destination === this.ONE;
            return blendFuncSeparate.call(this, source, destination, sourceAlpha, destinationAlpha);
        };
        if (checkDraws) {
            gl.bindBuffer = function (target, buffer) {
                bound[target] = buffer;
                return bindBuffer.call(this, target, buffer);
            };
            // WebGL 2 also takes a part of a view (the game's whole memory, from an offset).
            gl.bufferData = function (target, data, usage, from, length) {
                const unit = data.BYTES_PER_ELEMENT ?? 1;
                const start = typeof data === "number" ? 0 : data.byteOffset + (from ?? 0) * unit;
                const size = typeof data === "number" ? data
                    : length !== undefined && length !== 0 ? length * unit : data.byteLength - (from ?? 0) * unit;
                const indices = target === this.ELEMENT_ARRAY_BUFFER && typeof data !== "number"
                    ? new Uint16Array(data.buffer.slice(start, start + size)) : null;
                held.set(bound[target], {size, indices});
                return bufferData.apply(this, arguments);
            };
            gl.vertexAttribPointer = function (index, size, type, normalized, stride, offset) {
                const bytes = size * (sizes[type] ?? 4);
                attributes.set(index, {buffer: bound[this.ARRAY_BUFFER], stride: stride || bytes, offset, bytes});
                return vertexAttribPointer.call(this, index, size, type, normalized, stride, offset);
            };
            gl.enableVertexAttribArray = function (index) {
                on.add(index);
                return enableVertexAttribArray.call(this, index);
            };
            gl.disableVertexAttribArray = function (index) {
                on.delete(index);
                return disableVertexAttribArray.call(this, index);
            };
            gl.activeTexture = function (which) {
                unit = which - this.TEXTURE0;
                return activeTexture.call(this, which);
            };
            gl.bindTexture = function (target, texture) {
                units.set(unit, texture);
                return bindTexture.apply(this, arguments);
            };
            gl.texSubImage2D = function (target, level, x, y, width, height) {
                const texture = units.get(unit);
                uploaded.set(texture, (uploaded.get(texture) ?? 0) + width * height);
                return texSubImage2D.apply(this, arguments);
            };
        }
        gl.drawElements = function (mode, count, type, offset) {
            particles += blending && adding ? count / 6 : 0;
            if (checkDraws) {
                const indices = held.get(bound[this.ELEMENT_ARRAY_BUFFER])?.indices;
                let last = -1;
                for (let i = offset / 2; indices && i < offset / 2 + count; ++i) {
                    last = Math.max(last, indices[i]);
                }
                const wrong = problem(last);
                if (wrong) {
                    window.drawErrors.push(`${count} indices from ${offset}: ${wrong}`);
                }
            }
            const drawn = drawElements.call(this, mode, count, type, offset);
            const error = checkDraws ? getError.call(this) : 0;
            if (error !== 0) {
                window.drawErrors.push(`GL error 0x${error.toString(16)} drawing ${count} indices from ${offset}`);
            }
            return drawn;
        };
    }
    window.requestAnimationFrame = (callback) => request((time) => {
        particles = 0;
        uploaded = new Map();
        fromRecords = 0;
        const start = performance.now();
        callback(time);
        window.frameWork.push(performance.now() - start);
        window.frameParticles.push(particles);
    });
}
