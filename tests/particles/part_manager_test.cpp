// The particle pool: effects and particles taken and returned, emission timing, movement and retirement.
#include "particles/part_manager.h"
#include "particles/rand_float.h"
#include "pflib/frame_time.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A null head counts as an empty list. The same walk serves the free list and an effect's own
// list, since a particle is linked through the one next field wherever it is.
int CountParticles(const nsParticle* p) {
    int n = 0;
    for (; p; p = p->next) {
        ++n;
    }
    return n;
}

int CountEffects(const nsPartEffect* e) {
    int n = 0;
    for (; e; e = e->Next()) {
        ++n;
    }
    return n;
}

// A new fixture is built for each test, so each starts with an untouched pool. An effect refers to
// the descriptor it was created with, so a test sets the fields of mDesc that it needs before it
// creates or emits.
class PartManager : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        ResetGameRand();
        gFrameTime = 0.0f;
        mDesc.partCount = 10;
        mDesc.size = {8.0f, 8.0f};
        mDesc.sizeKeys = {{0.0f, 1.0f}};
        // A hundred seconds outlasts the time these tests simulate, so particle counts only grow
        // unless a test shortens the life.
        mDesc.lifeTime = {100.0f, 100.0f};
    }
    void TearDown() override { gFrameTime = 0.0f; }

    // One frame of frameTime seconds.
    void Step(float frameTime) {
        // Update takes no argument and reads the global, so the frame time must be set first. The
        // value stays in force after the call, which is why TearDown puts it back to 0.
        gFrameTime = frameTime;
        mPool->Update();
    }

    std::unique_ptr<nsPartManager> mPool = std::make_unique<nsPartManager>();
    nsPartDesc mDesc;
};

TEST_F(PartManager, StartsWithFullPoolsHandingOutTheLastRecordFirst) {
    ASSERT_TRUE(mPool->ok);
    EXPECT_EQ(CountParticles(mPool->FreeParticles()), kMaxParticles);
    EXPECT_EQ(mPool->ActiveEffects(), nullptr);
    EXPECT_EQ(mPool->Renderer().capacity, 1000u);

    nsPartEffect* first = mPool->CreateEffect(&mDesc);
    nsPartEffect* second = mPool->CreateEffect(&mDesc);
    ASSERT_NE(first, nullptr);
    // Records are pushed onto the free list from the front of the array, which leaves the last one
    // on top. The next effect taken therefore lies one record lower.
    EXPECT_EQ(second, first - 1); // array order, filled from the front
    EXPECT_EQ(mPool->ActiveEffects(), second);
    EXPECT_FALSE(first->IsReleased());
    EXPECT_FALSE(first->IsEmitting());
    EXPECT_FALSE(first->IsHidden());
    EXPECT_EQ(first->GetDesc(), &mDesc);

    mPool->Emit(first);
    mPool->Emit(first);
    // A new particle goes to the head of its effect's list. The head is the second one taken, one
    // record below the first, so its next pointer leads to the following address.
    EXPECT_EQ(first->FirstParticle() + 1, first->FirstParticle()->next);
}

TEST_F(PartManager, EffectPoolRunsOutAtAThousand) {
    for (int i = 0; i < kMaxEffects; ++i) {
        ASSERT_NE(mPool->CreateEffect(&mDesc), nullptr) << i;
    }
    // An exhausted pool gives null and recycles no active effect: the active list still holds
    // kMaxEffects afterwards.
    EXPECT_EQ(mPool->CreateEffect(&mDesc), nullptr);
    EXPECT_EQ(mPool->CreateEffect(nullptr), nullptr);
    EXPECT_EQ(CountEffects(mPool->ActiveEffects()), kMaxEffects);
}

TEST_F(PartManager, FullParticlePoolIgnoresEmitAndReusesTheNextToDie) {
    // The brief effect takes one record and the lasting one takes the other kMaxParticles - 1.
    // Exactly one particle can then die early, and its record can be followed by address.
    nsPartDesc shortLived = mDesc;
    shortLived.lifeTime = {0.1f, 0.1f};
    nsPartEffect* brief = mPool->CreateEffect(&shortLived);
    nsPartEffect* lasting = mPool->CreateEffect(&mDesc);
    mPool->Emit(brief);
    for (int i = 1; i < kMaxParticles; ++i) {
        mPool->Emit(lasting);
    }
    ASSERT_EQ(mPool->FreeParticles(), nullptr);
    const nsParticle* newest = lasting->FirstParticle();
    mPool->Emit(lasting);
    mPool->Emit(brief);
    // The list head is compared as well as the count, because a pool that dropped an old particle
    // to make room for a new one would keep the same count.
    EXPECT_EQ(lasting->FirstParticle(), newest);
    EXPECT_EQ(CountParticles(lasting->FirstParticle()), kMaxParticles - 1);
    EXPECT_EQ(CountParticles(brief->FirstParticle()), 1);

    const nsParticle* dying = brief->FirstParticle();
    // A step of 0.2 s exceeds the 0.1 s life but costs the lasting particles only 0.2 / 100 of
    // theirs. The freed record goes on top of the free list, so the next Emit must hand it out
    // again.
    Step(0.2f);
    EXPECT_EQ(brief->FirstParticle(), nullptr);
    EXPECT_EQ(mPool->FreeParticles(), dying);
    mPool->Emit(lasting);
    EXPECT_EQ(lasting->FirstParticle(), dying);
}

TEST_F(PartManager, ReleasedEffectsDrainAndReturnToThePool) {
    // Released before any particle (the pool was empty during its burst): free after one update.
    nsPartEffect* empty = mPool->CreateEffect(&mDesc);
    empty->Release();
    mPool->Emit(empty); // released: nothing
    EXPECT_EQ(empty->FirstParticle(), nullptr);
    EXPECT_EQ(mPool->ActiveEffects(), empty);
    // Even an update without frame time retires a released effect that has no particles, so
    // retirement does not wait for the clock.
    Step(0.0f);
    EXPECT_EQ(mPool->ActiveEffects(), nullptr);
    EXPECT_EQ(mPool->FreeEffects(), empty);
    // The retired effect is handed out again at once and stays active below. The newer burst goes
    // ahead of it in the active list, and having no particles it does not disturb the final count
    // of free ones.
    EXPECT_EQ(mPool->CreateEffect(&mDesc), empty);

    // With particles it stays active, drawn, until the last one has died.
    nsPartDesc second = mDesc;
    second.lifeTime = {1.0f, 1.0f};
    nsPartEffect* burst = mPool->CreateEffect(&second);
    burst->SetPos(100.0f, 100.0f);
    for (int i = 0; i < second.partCount; ++i) {
        mPool->Emit(burst);
    }
    // Release must follow the emission, since Emit does nothing for a released effect.
    burst->Release();
    Step(0.5f);
    EXPECT_EQ(mPool->ActiveEffects(), burst);
    EXPECT_EQ(CountParticles(burst->FirstParticle()), 10);
    // The life of 1 s has 0.5 left after the first step, so 0.6 ends it. The effect goes back to
    // the pool in the same update in which its last particles die.
    Step(0.6f);
    EXPECT_EQ(mPool->FreeEffects(), burst);
    EXPECT_EQ(CountParticles(mPool->FreeParticles()), kMaxParticles);
    EXPECT_TRUE(burst->IsReleased());
}

// With 10 particles a second the interval is 0.1 s. The first update takes the countdown from 0 to
// -0.05, emits and adds 0.1, leaving 0.05. The second reaches 0 and emits again, the third stops
// at 0.05 and emits nothing, hence 1, 2, 2, 3.
TEST_F(PartManager, ContinuousEmissionTimings) {
    struct Case {
        const char* name;
        int partCount;
        float frameTime;
        std::vector<int> countAfterFrame;
    };
    const Case cases[] = {
        // The first particle on the first update, then one every 0.1 s of countdown.
        {"ten per second at 20 fps", 10, 0.05f, {1, 2, 2, 3, 3, 4, 4}},
        // Never more than one per effect and frame, however short the interval.
        {"two hundred per second at 50 fps", 200, 0.02f, {1, 2, 3, 4, 5, 6, 7, 8}},
        // An infinite interval: one particle, then no more.
        {"part count 0", 0, 0.02f, {1, 1, 1, 1}},
        {"first frame of the game", 10, 0.0f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // A new pool per case drops the effects of the case before, which still refer to mDesc and
        // would otherwise emit with the new part count.
        mPool = std::make_unique<nsPartManager>();
        mDesc.partCount = c.partCount;
        nsPartEffect* effect = mPool->CreateEffect(&mDesc);
        effect->SetPos(10.0f, 20.0f);
        effect->SetEmitting(true);
        for (size_t frame = 0; frame < c.countAfterFrame.size(); ++frame) {
            Step(c.frameTime);
            EXPECT_EQ(CountParticles(effect->FirstParticle()), c.countAfterFrame[frame])
                << c.name << ", frame " << frame + 1;
        }
    }
}

TEST_F(PartManager, EmissionAfterAPauseCatchesUpOnePerFrame) {
    mDesc.partCount = 200;
    nsPartEffect* effect = mPool->CreateEffect(&mDesc);
    effect->SetEmitting(true);
    for (int i = 0; i < 50; ++i) {
        Step(0.02f); // the countdown falls 0.015 further behind each frame
    }
    // Fifty frames leave the countdown 50 * 0.015 = 0.75 s behind, which is 150 particles at 0.005
    // s each. Switching emission off stops new particles but does not cancel that debt.
    effect->SetEmitting(false);
    Step(0.02f);
    EXPECT_EQ(CountParticles(effect->FirstParticle()), 50);
    effect->SetEmitting(true);
    // No time passes in these frames, so the five particles can only come from the debt, paid at
    // one per update.
    for (int i = 0; i < 5; ++i) {
        Step(0.0f);
    }
    EXPECT_EQ(CountParticles(effect->FirstParticle()), 55);
}

TEST_F(PartManager, ParticlesMoveByTheFrameTime) {
    // Equal bounds pin each random draw to a single value, so the results below can be worked out
    // by hand.
    mDesc.pos1 = mDesc.pos2 = {3.0f, -4.0f};
    mDesc.vel1 = mDesc.vel2 = {10.0f, -20.0f};
    mDesc.gravity = {40.0f, 40.0f};
    mDesc.angle = {0.5f, 0.5f};
    mDesc.spin = {2.0f, 2.0f};
    mDesc.lifeTime = {2.0f, 2.0f};
    nsPartEffect* effect = mPool->CreateEffect(&mDesc);
    effect->SetPos(100.0f, 200.0f);
    mPool->Emit(effect);
    const nsParticle* p = effect->FirstParticle();
    EXPECT_FLOAT_EQ(p->x, 103.0f);
    EXPECT_FLOAT_EQ(p->y, 196.0f);
    // Life counts down from 1 to 0 whatever the life time is. The rate is its reciprocal, here 1 /
    // 2 = 0.5 a second.
    EXPECT_FLOAT_EQ(p->life, 1.0f);
    EXPECT_FLOAT_EQ(p->lifeRate, 0.5f);

    // A moved emitter leaves its living particles where they are.
    effect->SetPos(0.0f, 0.0f);
    // Velocity is updated before position. Moving y by the old speed of -20 would give 196 - 10 =
    // 186, not 196.
    Step(0.5f);
    EXPECT_FLOAT_EQ(p->vy, 0.0f);    // -20 + 40 * 0.5, before it moves y
    EXPECT_FLOAT_EQ(p->x, 108.0f);   // 103 + 10 * 0.5
    EXPECT_FLOAT_EQ(p->y, 196.0f);   // the new vy is 0
    EXPECT_FLOAT_EQ(p->angle, 1.5f); // 0.5 + 2 * 0.5
    EXPECT_FLOAT_EQ(p->life, 0.75f); // 1 - 0.5 * 0.5
    mPool->Emit(effect);
    // The emitter now stands at 0, so the new particle starts at the descriptor's offset of 3
    // alone. The emitter's position is added once, at birth.
    EXPECT_FLOAT_EQ(effect->FirstParticle()->x, 3.0f);
}

// The nine reference draws must stay in the order in which Emit makes them, since each call
// advances the shared sequence. The ranges differ from field to field, so two swapped draws would
// show up as wrong values.
TEST_F(PartManager, EmitDrawsItsRandomNumbersInAFixedOrder) {
    mDesc.pos1 = {-1.0f, -2.0f};
    mDesc.pos2 = {1.0f, 2.0f};
    mDesc.vel1 = {-3.0f, -4.0f};
    mDesc.vel2 = {3.0f, 4.0f};
    mDesc.gravity = {5.0f, 6.0f};
    mDesc.size = {7.0f, 8.0f};
    mDesc.angle = {9.0f, 10.0f};
    mDesc.lifeTime = {11.0f, 12.0f};
    mDesc.spin = {13.0f, 14.0f};
    ResetGameRand();
    const float x = RandFloat(-1.0f, 1.0f);
    const float y = RandFloat(-2.0f, 2.0f);
    const float vx = RandFloat(-3.0f, 3.0f);
    const float vy = RandFloat(-4.0f, 4.0f);
    const float gravity = RandFloat(5.0f, 6.0f);
    const float size = RandFloat(7.0f, 8.0f);
    const float angle = RandFloat(9.0f, 10.0f);
    const float lifeTime = RandFloat(11.0f, 12.0f);
    const float spin = RandFloat(13.0f, 14.0f);

    // The sequence is rewound before CreateEffect, so this also fails if creating or placing an
    // effect uses up a random number.
    ResetGameRand();
    nsPartEffect* effect = mPool->CreateEffect(&mDesc);
    effect->SetPos(50.0f, 60.0f);
    mPool->Emit(effect);
    const nsParticle* p = effect->FirstParticle();
    EXPECT_FLOAT_EQ(p->x, x + 50.0f);
    EXPECT_FLOAT_EQ(p->y, y + 60.0f);
    EXPECT_FLOAT_EQ(p->vx, vx);
    EXPECT_FLOAT_EQ(p->vy, vy);
    EXPECT_FLOAT_EQ(p->gravity, gravity);
    EXPECT_FLOAT_EQ(p->size, size);
    EXPECT_FLOAT_EQ(p->angle, angle);
    EXPECT_FLOAT_EQ(p->lifeRate, 1.0f / lifeTime);
    EXPECT_FLOAT_EQ(p->spin, spin);
}

// A life time of 0 gives an infinite rate, and infinity times a frame time of 0 is NaN. Every
// ordered comparison with NaN is false, so such a life would never test as used up and the
// particle would hold its record for good.
TEST_F(PartManager, InstantParticlesDieAtTheFirstPositiveFrameTime) {
    struct Case {
        const char* name;
        float lifeTime;
    };
    const Case cases[] = {{"life time 0", 0.0f}, {"life time NaN", std::nanf("")}};
    for (const Case& c : cases) {
        mPool = std::make_unique<nsPartManager>();
        mDesc.lifeTime = {c.lifeTime, c.lifeTime};
        nsPartEffect* effect = mPool->CreateEffect(&mDesc);
        mPool->Emit(effect);
        // The first frame of the game has no frame time: the particle may live through it or not, but
        // its life must not become a number that never reaches 0.
        Step(0.0f);
        // The list is read again after the step because the particle may already be gone.
        if (const nsParticle* p = effect->FirstParticle()) {
            EXPECT_FALSE(std::isnan(p->life)) << c.name;
        }
        Step(0.016f);
        EXPECT_EQ(effect->FirstParticle(), nullptr) << c.name;
        EXPECT_EQ(CountParticles(mPool->FreeParticles()), kMaxParticles) << c.name;
    }
}

// Hiding leaves the emission countdown running, so the first update emits one particle just as for
// a visible effect.
TEST_F(PartManager, HiddenEffectsMoveAndEmitAsUsual) {
    nsPartEffect* trail = mPool->CreateEffect(&mDesc);
    trail->SetHidden(true);
    trail->SetEmitting(true);
    Step(0.02f);
    EXPECT_EQ(CountParticles(trail->FirstParticle()), 1);
    EXPECT_TRUE(trail->IsHidden());
    trail->SetHidden(false);
    EXPECT_FALSE(trail->IsHidden());
}

TEST_F(PartManager, CreatingTheSingletonTwiceKeepsTheFirst) {
    // The fixture already owns a pool here, which shows that constructing an nsPartManager
    // directly does not set the global. Only CreatePartManager is expected to do so.
    ASSERT_EQ(gPartManager, nullptr);
    CreatePartManager();
    nsPartManager* first = gPartManager;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ok);
    // The second call leaves the existing manager in place, so pointers taken after the first call
    // stay valid.
    CreatePartManager();
    EXPECT_EQ(gPartManager, first);
    DestroyPartManager();
    EXPECT_EQ(gPartManager, nullptr);
    DestroyPartManager(); // nothing left to destroy
    EXPECT_EQ(gPartManager, nullptr);
}

} // namespace
