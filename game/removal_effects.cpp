// Removal bursts and the blast sound of one move.
#include "game/removal_effects.h"

#include "game/stereo_pan.h"
#include "particles/part_manager.h"

namespace {

void Burst(nsPartEffect* effect, float x, float y) {
    if (!effect) {
        return;
    }
    effect->SetPos(x, y);
    for (int32_t i = 0; i < effect->GetDesc()->partCount; ++i) {
        gPartManager->Emit(effect);
    }
}

} // namespace

void nsRemovalEffects::OnRemovalBegin() {
    mSumX = 0.0f;
    mCells = 0;
    if (gPartManager) {
        mFirstEffect = gPartManager->CreateEffect(&first);
        mSecondEffect = gPartManager->CreateEffect(&second);
    }
}

void nsRemovalEffects::OnCellRemoved(int, int, TVec2 at) {
    mSumX += at.x;
    ++mCells;
    Burst(mFirstEffect, at.x, at.y);
    Burst(mSecondEffect, at.x, at.y);
}

void nsRemovalEffects::OnRemovalEnd() {
    // Released effects drain and go back to the pool by themselves.
    if (mFirstEffect) {
        mFirstEffect->Release();
        mFirstEffect = nullptr;
    }
    if (mSecondEffect) {
        mSecondEffect->Release();
        mSecondEffect = nullptr;
    }
    if (blastSound) {
        // Heard from the group's middle column.
        blastSound->PlayPanned(StereoPanAt(mCells > 0 ? mSumX / float(mCells) : 320.0f));
    }
}
