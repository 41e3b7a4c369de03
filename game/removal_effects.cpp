// Removal bursts and the blast sound of one move.
#include "game/removal_effects.h"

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
    if (gPartManager) {
        mFirstEffect = gPartManager->CreateEffect(&first);
        mSecondEffect = gPartManager->CreateEffect(&second);
    }
}

void nsRemovalEffects::OnCellRemoved(int, int, TVec2 at) {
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
        blastSound->Play(false);
    }
}
