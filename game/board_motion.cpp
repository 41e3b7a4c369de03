// Falling, closing up and shaking cells: where each of the rules' cells is drawn over time.
#include "game/board_motion.h"

#include "game/board_geometry.h"

#include <cmath>

namespace {

// Fast at first, settling softly on the place.
float EaseOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Pixels of the shake at its start; it dies away over its time.
constexpr float kShakeWidth = 2.5f;
constexpr float kShakeSwings = 3.0f;
constexpr float kShakeDim = 0.35f;
constexpr float kPi = 3.14159265f;

} // namespace

nsBoardMotion::nsBoardMotion() {
    Stop();
}

void nsBoardMotion::Stop() {
    mMoving = false;
    mSlides = false;
    mRewinding = false;
    mElapsed = 0.0f;
    mPending = false;
    mShakeElapsed = kShakeTime;
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            mFrom[r][c] = CellCorner(c, r);
        }
    }
}

namespace {

// Where a cell is seen elapsed seconds into its way from one corner to another: first it falls, then it
// slides sideways.
TVec2 OnTheWay(TVec2 from, TVec2 to, float elapsed) {
    if (elapsed < nsBoardMotion::kFallTime) {
        const float k = EaseOut(elapsed / nsBoardMotion::kFallTime);
        return {from.x, from.y + (to.y - from.y) * k};
    }
    const float slid = elapsed - nsBoardMotion::kFallTime;
    if (slid < nsBoardMotion::kSlideTime) {
        const float k = EaseOut(slid / nsBoardMotion::kSlideTime);
        return {from.x + (to.x - from.x) * k, to.y};
    }
    return to;
}

// Where a move that takes the removed cells leaves the others, as the rules move them: the cells left in
// a column keep their order and settle on its bottom, and the columns left with cells keep their order
// and close up to the left. Tells to(column, row, toColumn, toRow) for every cell that stays.
template <class To>
void Settle(const int32_t (&kinds)[nsBoard::kRows][nsBoard::kColumns], const nsCellGroup& removed, To to) {
    int toColumn = 0;
    for (int c = 0; c < nsBoard::kColumns; ++c) {
        int toRow = nsBoard::kRows - 1;
        for (int r = nsBoard::kRows - 1; r >= 0; --r) {
            if (kinds[r][c] == nsCell::kEmpty || removed.Has(c, r)) {
                continue;
            }
            to(c, r, toColumn, toRow);
            --toRow;
        }
        if (toRow < nsBoard::kRows - 1) {
            ++toColumn;
        }
    }
}

} // namespace

float nsBoardMotion::Duration() const {
    return kFallTime + (mSlides ? kSlideTime : 0.0f);
}

TVec2 nsBoardMotion::Travelled(int column, int row) const {
    const TVec2 place = CellCorner(column, row);
    if (!mMoving) {
        return place;
    }
    if (mRewinding) {
        // The move's way from this place, seen from its end back to its start.
        if (mReturning.Has(column, row)) {
            return place;
        }
        return OnTheWay(place, mTo[row][column], Duration() - mElapsed);
    }
    return OnTheWay(mFrom[row][column], place, mElapsed);
}

float nsBoardMotion::Shown(int column, int row) const {
    if (!Rewinding() || !mReturning.Has(column, row)) {
        return 1.0f;
    }
    // The group comes back while the cells above it rise, the fall run backwards.
    const float left = Duration() - mElapsed;
    return left >= kFallTime ? 0.0f : 1.0f - left / kFallTime;
}

TVec2 nsBoardMotion::DrawnAt(int column, int row) const {
    TVec2 at = Travelled(column, row);
    if (Shaking() && mShaken.Has(column, row)) {
        const float t = mShakeElapsed / kShakeTime;
        at.x += kShakeWidth * (1.0f - t) * std::sin(2.0f * kPi * kShakeSwings * t);
    }
    return at;
}

float nsBoardMotion::Dim(int column, int row) const {
    if (!Shaking() || !mShaken.Has(column, row)) {
        return 0.0f;
    }
    return kShakeDim * std::sin(kPi * mShakeElapsed / kShakeTime);
}

void nsBoardMotion::BeforeMove(const nsBoard& board, const nsCellGroup& removed) {
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            mSeen[r][c] = Travelled(c, r);
            mKinds[r][c] = board.At(c, r).kind;
        }
    }
    mRemoved = removed;
    mPending = true;
}

void nsBoardMotion::AfterMove(const nsBoard& board) {
    if (!mPending) {
        return;
    }
    mPending = false;
    // What the rules should have done; the result is checked below.
    int32_t expected[nsBoard::kRows][nsBoard::kColumns];
    for (auto& row : expected) {
        for (int32_t& kind : row) {
            kind = nsCell::kEmpty;
        }
    }
    mSlides = false;
    Settle(mKinds, mRemoved, [&](int c, int r, int toColumn, int toRow) {
        expected[toRow][toColumn] = mKinds[r][c];
        mFrom[toRow][toColumn] = mSeen[r][c];
        mSlides = mSlides || mSeen[r][c].x != CellCorner(toColumn, toRow).x;
    });
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            if (expected[r][c] != board.At(c, r).kind) {
                Stop();
                return;
            }
        }
    }
    mElapsed = 0.0f;
    mMoving = true;
    mRewinding = false;
    // The refused cells of an earlier click have moved away from under their marks.
    mShakeElapsed = kShakeTime;
}

void nsBoardMotion::Rewind(const nsBoard& board, const nsCellGroup& removed) {
    const bool wasMoving = mMoving && !mRewinding;
    const float movedFor = mElapsed;
    // Where the move left each cell; the group's cells stay where they come back.
    int32_t kinds[nsBoard::kRows][nsBoard::kColumns];
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            kinds[r][c] = board.At(c, r).kind;
            mTo[r][c] = CellCorner(c, r);
        }
    }
    mSlides = false;
    Settle(kinds, removed, [&](int c, int r, int toColumn, int toRow) {
        mTo[r][c] = CellCorner(toColumn, toRow);
        mSlides = mSlides || toColumn != c;
    });
    mReturning = removed;
    mPending = false;
    mRewinding = true;
    mMoving = true;
    // Taken back while its cells still fall: they turn round where they are instead of jumping.
    mElapsed = wasMoving && movedFor < Duration() ? Duration() - movedFor : 0.0f;
    mShakeElapsed = kShakeTime;
}

void nsBoardMotion::Refuse(const nsCellGroup& group) {
    mShaken = group;
    mShakeElapsed = 0.0f;
}

void nsBoardMotion::Update(float frameTime) {
    if (mMoving) {
        mElapsed += frameTime;
        if (mElapsed >= Duration()) {
            mMoving = false;
            mRewinding = false;
        }
    }
    if (Shaking()) {
        mShakeElapsed += frameTime;
    }
}

void nsBoardMotion::OnRemovalBegin() {
    if (target) {
        target->OnRemovalBegin();
    }
}

void nsBoardMotion::OnCellRemoved(int column, int row, TVec2 at) {
    if (!target) {
        return;
    }
    // The burst goes off where the cell is seen, which differs from its place while it still falls.
    if (mPending && column >= 0 && column < nsBoard::kColumns && row >= 0 && row < nsBoard::kRows) {
        target->OnCellRemoved(column, row, BurstPoint(mSeen[row][column]));
        return;
    }
    target->OnCellRemoved(column, row, at);
}

void nsBoardMotion::OnRemovalEnd() {
    if (target) {
        target->OnRemovalEnd();
    }
}
