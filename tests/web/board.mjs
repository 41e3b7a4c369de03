// The board read off a screenshot, and what the game's rules make of a move: 16 columns of 18 cells, "."
// empty, "a" "b" "c" the kinds, "?" a cell that looks like neither.
export const kColumns = 16, kRows = 18;
const kLeft = 25, kTop = 15, kCell = 25;
// The kinds' colours; their art is shaded, so the middle pixel is only near them.
const kKinds = {a: [0x56, 0xB4, 0xE9], b: [0xE6, 0x9F, 0x00], c: [0xCC, 0x79, 0xA7]};
const kKindDistance = 90;
const kEmptyBrightness = 80; // the well behind the cells is dark

// Where a cell's middle lies in game pixels.
export function cellPoint(column, row) {
    return {x: kLeft + column * kCell + Math.floor(kCell / 2), y: kTop + row * kCell + Math.floor(kCell / 2)};
}

function classify(rgb) {
    let best = null, distance = Infinity;
    for (const [name, colour] of Object.entries(kKinds)) {
        const d = Math.hypot(rgb[0] - colour[0], rgb[1] - colour[1], rgb[2] - colour[2]);
        if (d < distance) {
            distance = d;
            best = name;
        }
    }
    if (distance < kKindDistance) {
        return best;
    }
    return Math.max(rgb[0], rgb[1], rgb[2]) < kEmptyBrightness ? "." : "?";
}

// view: where the game's picture lies on the shot (geometry() of play.mjs).
export function readBoard(picture, view) {
    const board = [];
    for (let row = 0; row < kRows; ++row) {
        const line = [];
        for (let column = 0; column < kColumns; ++column) {
            const p = cellPoint(column, row);
            const d = view.toDevice(p.x, p.y);
            line.push(classify(picture.at(d.x, d.y)));
        }
        board.push(line);
    }
    return board;
}

// The help or score screen lies over the board: hardly a cell shows.
export function isHidden(board) {
    return board.flat().filter((cell) => cell === "a" || cell === "b" || cell === "c").length < 20;
}

export function isFull(board) {
    return board.every((row) => row.every((cell) => cell === "a" || cell === "b" || cell === "c"));
}

export function group(board, column, row) {
    const kind = board[row][column];
    const cells = new Set();
    const todo = [[column, row]];
    while (todo.length) {
        const [c, r] = todo.pop();
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows || cells.has(c + "," + r) || board[r][c] !== kind) {
            continue;
        }
        cells.add(c + "," + r);
        todo.push([c + 1, r], [c - 1, r], [c, r + 1], [c, r - 1]);
    }
    return cells;
}

// The largest group of three or more (its top-left cell first), or null when none is left.
export function largestGroup(board) {
    let best = null;
    for (let row = 0; row < kRows; ++row) {
        for (let column = 0; column < kColumns; ++column) {
            if (!(board[row][column] in kKinds)) {
                continue;
            }
            const cells = group(board, column, row);
            if (cells.size >= 3 && (!best || cells.size > best.cells.size)) {
                best = {column, row, cells};
            }
        }
    }
    return best;
}

// What the rules leave: the group gone, the cells above fallen, empty columns closed up to the left.
export function afterMove(board, cells) {
    const columns = [];
    for (let c = 0; c < kColumns; ++c) {
        const kept = [];
        for (let r = 0; r < kRows; ++r) {
            if (!cells.has(c + "," + r) && board[r][c] !== ".") {
                kept.push(board[r][c]);
            }
        }
        if (kept.length) {
            columns.push(Array(kRows - kept.length).fill(".").concat(kept));
        }
    }
    while (columns.length < kColumns) {
        columns.push(Array(kRows).fill("."));
    }
    return Array.from({length: kRows}, (_, r) => Array.from({length: kColumns}, (_, c) => columns[c][r]));
}

export function text(board) {
    return board.map((row) => row.join("")).join("\n");
}

export function isClear(board) {
    return board.every((row) => row.every((cell) => cell !== "?"));
}
