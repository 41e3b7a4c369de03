// What a removed group looks and sounds like: two particle bursts on every removed cell, one blast heard
// from the group's place.
#pragma once

#include "app/pflib.h"
#include "game/removal_feedback.h"
#include "particles/part_desc.h"

class nsPartEffect;

// The same two effects serve every cell of one move, however many cells it has: the bursts of a whole
// group cost two effects of the particle pool. Without a particle manager the bursts are skipped.
class nsRemovalEffects : public IRemovalFeedback {
  public:
    void OnRemovalBegin() override;
    void OnCellRemoved(int column, int row, TVec2 at) override;
    void OnRemovalEnd() override;

    // Played once per move; an empty handle plays nothing.
    TSoundRef blastSound;
    // "scripts/part_exp1.txt" and "scripts/part_exp2.txt". Effects point at them while they drain, so
    // they must outlive those effects (the particle manager goes first at shutdown).
    nsPartDesc first;
    nsPartDesc second;

  private:
    // Only set between OnRemovalBegin and OnRemovalEnd; either is null when the effect pool was empty.
    nsPartEffect* mFirstEffect = nullptr;
    nsPartEffect* mSecondEffect = nullptr;
    // The removed cells' burst points so far: their mean x places the blast in the stereo field.
    float mSumX = 0.0f;
    int mCells = 0;
};
