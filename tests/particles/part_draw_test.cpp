// Drawing effects: the particle quad, newest-first order, hidden effects and the calls per effect.
#include "particles/part_manager.h"
#include "particles/rand_float.h"
#include "pflib/frame_time.h"
#include "pflib/headless/headless.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using headless::RenderRecord;

class PartDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        ResetGameRand();
        gFrameTime = 0.0f;
        mRoot.Copy("textures/spark.png", "tests/render/fixtures/tex64x32.png");
        mDesc.texture = TTexture::Get("textures/spark.png");
        mDesc.blendMode = TRenderer::kBlendAdd;
        mDesc.partCount = 10;
        mDesc.size = {10.0f, 10.0f};
        mDesc.lifeTime = {1.0f, 1.0f};
    }
    void TearDown() override { gFrameTime = 0.0f; }

    // An effect with one particle at (x, y), not moving.
    nsPartEffect* OneParticleAt(float x, float y, const nsPartDesc* desc = nullptr) {
        nsPartEffect* effect = mPool->CreateEffect(desc ? desc : &mDesc);
        effect->SetPos(x, y);
        mPool->Emit(effect);
        return effect;
    }

    static std::vector<const RenderRecord*> Draws() {
        std::vector<const RenderRecord*> draws;
        for (const RenderRecord& r : headless::Records()) {
            if (r.kind == RenderRecord::kDrawIndexed || r.kind == RenderRecord::kDraw) {
                draws.push_back(&r);
            }
        }
        return draws;
    }

    TempFolder mRoot;
    nsPartDesc mDesc;
    std::unique_ptr<nsPartManager> mPool = std::make_unique<nsPartManager>();
};

TEST_F(PartDraw, OneTextureOneBlendAndOneIndexedDrawPerEffect) {
    mDesc.sizeKeys = {{0.0f, 1.0f}};
    nsPartEffect* effect = OneParticleAt(100.0f, 100.0f);
    for (int i = 0; i < 1499; ++i) {
        mPool->Emit(effect);
    }
    headless::ClearRecords();
    mPool->DrawEffect(effect);

    const std::vector<RenderRecord>& records = headless::Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, RenderRecord::kSetTexture);
    EXPECT_EQ(records[0].texture, "textures/spark.png");
    EXPECT_EQ(records[1].kind, RenderRecord::kSetBlendMode);
    EXPECT_EQ(records[1].blendMode, TRenderer::kBlendAdd);
    EXPECT_EQ(records[2].kind, RenderRecord::kDrawIndexed);
    EXPECT_EQ(records[2].drawType, TRenderer::kDrawTriangles);
    EXPECT_EQ(records[2].blendMode, TRenderer::kBlendAdd);
    EXPECT_EQ(records[2].texture, "textures/spark.png");
    // 1,500 particles outgrow the starting 1,000 quads and still go in one draw.
    EXPECT_EQ(records[2].vertices.size(), 1500u * 4);
    EXPECT_EQ(records[2].indices.size(), 1500u * 6);
    EXPECT_EQ(records[3].kind, RenderRecord::kSetBlendMode);
    EXPECT_EQ(records[3].blendMode, TRenderer::kBlendNormal);
    EXPECT_EQ(mPool->Renderer().quadCount, 0u);
    EXPECT_EQ(mPool->Renderer().capacity, 1500u);
}

TEST_F(PartDraw, AnEffectWithoutParticlesTouchesNoRendererState) {
    nsPartEffect* effect = mPool->CreateEffect(&mDesc);
    headless::ClearRecords();
    mPool->DrawEffect(effect);
    mPool->Draw();
    mPool->DrawEffect(nullptr);
    EXPECT_TRUE(headless::Records().empty());
}

TEST_F(PartDraw, TheQuadIsTurnedAroundTheParticle) {
    mDesc.sizeKeys = {{0.0f, 2.0f}}; // side 20
    mDesc.colorKeys = {{0.0f, {1.0f, 0.5f, 0.0f, 1.0f}}};
    struct Case {
        const char* name;
        float angle;
        // Expected positions of corners 0..3 (top-left, bottom-left, bottom-right, top-right unturned).
        float x[4];
        float y[4];
    };
    const float kHalfPi = 1.57079632679f;
    const Case cases[] = {
        {"unturned", 0.0f, {90.0f, 90.0f, 110.0f, 110.0f}, {40.0f, 60.0f, 60.0f, 40.0f}},
        // A quarter turn: x + ly, y - lx.
        {"quarter turn", kHalfPi, {90.0f, 110.0f, 110.0f, 90.0f}, {60.0f, 60.0f, 40.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        mPool = std::make_unique<nsPartManager>();
        mDesc.angle = {c.angle, c.angle};
        nsPartEffect* effect = OneParticleAt(100.0f, 50.0f);
        headless::ClearRecords();
        mPool->DrawEffect(effect);
        const std::vector<const RenderRecord*> draws = Draws();
        ASSERT_EQ(draws.size(), 1u) << c.name;
        const std::vector<TLitVert>& v = draws[0]->vertices;
        ASSERT_EQ(v.size(), 4u) << c.name;
        const float u[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        const float w[4] = {0.0f, 1.0f, 1.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].pos.x, c.x[i], 1e-4f) << c.name << ", corner " << i;
            EXPECT_NEAR(v[i].pos.y, c.y[i], 1e-4f) << c.name << ", corner " << i;
            EXPECT_EQ(v[i].pos.z, 0.0f);
            EXPECT_EQ(v[i].uv.x, u[i]) << c.name << ", corner " << i;
            EXPECT_EQ(v[i].uv.y, w[i]) << c.name << ", corner " << i;
            EXPECT_EQ(v[i].color, TColor32(255, 127, 0, 255)) << c.name << ", corner " << i;
        }
    }
}

// A loaded description draws from its tables, four particles at a time with their turns computed
// together, reading what the last Update recorded and, before that, the particles emitted since. The
// picture must be the one its keys give (which walk the list): for every quarter of a turn, for groups
// cut short, for a turn too large for the quick way, and with bursts before, between and after Updates
// that move, turn and retire particles.
TEST_F(PartDraw, TheTabledDrawTurnsEveryParticleAsTheKeysDo) {
    mDesc.sizeKeys = {{0.0f, 2.0f}};
    mDesc.colorKeys = {{0.0f, {1.0f, 0.5f, 0.0f, 1.0f}}};
    const float angles[] = {0.0f, 0.5f,   1.5707964f, 2.5f,  3.1415927f, -0.8f, -2.4f,
                            4.0f, 5.497f, 6.2831855f, 40.0f, -1000.5f,   1.0e6f};
    mDesc.spin = {0.7f, 0.7f};
    mDesc.vel1 = {10.0f, -20.0f};
    mDesc.vel2 = {10.0f, -20.0f};
    // Every particle of one effect (and one of another effect drawn in between, which is left to die),
    // each emitted with the next angle; the pool is updated after the 5th and the 9th.
    auto corners = [&](nsPartDesc& desc) {
        ResetGameRand();
        mPool = std::make_unique<nsPartManager>();
        nsPartDesc shortLived = desc;
        shortLived.lifeTime = {0.01f, 0.01f};
        nsPartEffect* other = mPool->CreateEffect(&shortLived);
        nsPartEffect* effect = mPool->CreateEffect(&desc);
        effect->SetPos(300.0f, 200.0f);
        int emitted = 0;
        for (float angle : angles) {
            desc.angle = {angle, angle};
            mPool->Emit(effect);
            mPool->Emit(other);
            if (++emitted == 5 || emitted == 9) {
                gFrameTime = 0.05f;
                mPool->Update();
                gFrameTime = 0.0f;
            }
        }
        headless::ClearRecords();
        mPool->DrawEffect(effect);
        const std::vector<const RenderRecord*> draws = Draws();
        return draws.size() == 1 ? draws[0]->vertices : std::vector<TLitVert>();
    };
    const std::vector<TLitVert> expected = corners(mDesc);
    nsPartDesc tabled = mDesc;
    tabled.BuildLifeTables();
    const std::vector<TLitVert> got = corners(tabled);
    ASSERT_EQ(expected.size(), std::size(angles) * 4);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].pos.x, expected[i].pos.x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(got[i].pos.y, expected[i].pos.y, 1e-4f) << "vertex " << i;
        EXPECT_EQ(got[i].color, expected[i].color) << "vertex " << i;
        EXPECT_EQ(got[i].uv.x, expected[i].uv.x) << "vertex " << i;
    }
}

TEST_F(PartDraw, ANewParticleIsDrawnWithTheLastKeys) {
    // Not updated since its birth: t = 0, which lies at the first key, so the last key applies.
    mDesc.sizeKeys = {{0.0f, 2.0f}, {1.0f, 4.0f}};
    mDesc.colorKeys = {{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}}, {1.0f, {0.0f, 0.0f, 1.0f, 0.0f}}};
    nsPartEffect* effect = OneParticleAt(100.0f, 100.0f);
    headless::ClearRecords();
    mPool->DrawEffect(effect);
    ASSERT_EQ(Draws().size(), 1u);
    const std::vector<TLitVert>& v = Draws()[0]->vertices;
    EXPECT_FLOAT_EQ(v[2].pos.x - v[0].pos.x, 40.0f);
    EXPECT_EQ(v[0].color, TColor32(0, 0, 255, 0));

    // A quarter through its life: interpolated.
    gFrameTime = 0.25f;
    mPool->Update();
    headless::ClearRecords();
    mPool->DrawEffect(effect);
    const std::vector<TLitVert>& later = Draws()[0]->vertices;
    EXPECT_FLOAT_EQ(later[2].pos.x - later[0].pos.x, 25.0f); // 10 * 2.5
    EXPECT_EQ(later[0].color, TColor32(191, 0, 63, 191));
}

TEST_F(PartDraw, NoSizeKeysDrawsNothingVisible) {
    nsPartEffect* effect = OneParticleAt(100.0f, 100.0f);
    headless::ClearRecords();
    mPool->DrawEffect(effect);
    ASSERT_EQ(Draws().size(), 1u);
    const std::vector<TLitVert>& v = Draws()[0]->vertices;
    for (const TLitVert& corner : v) {
        EXPECT_FLOAT_EQ(corner.pos.x, 100.0f);
        EXPECT_FLOAT_EQ(corner.pos.y, 100.0f);
        EXPECT_EQ(corner.color, TColor32(255, 255, 255, 255));
    }
}

TEST_F(PartDraw, NewestFirstForParticlesAndForEffects) {
    mDesc.sizeKeys = {{0.0f, 1.0f}};
    nsPartEffect* older = OneParticleAt(10.0f, 10.0f);
    older->SetPos(20.0f, 10.0f);
    mPool->Emit(older);
    nsPartDesc other = mDesc;
    other.texture = TTextureRef();
    nsPartEffect* newer = OneParticleAt(300.0f, 300.0f, &other);

    headless::ClearRecords();
    mPool->Draw();
    const std::vector<const RenderRecord*> draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    // The newer effect first.
    EXPECT_EQ(draws[0]->texture, "");
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].pos.x, 295.0f);
    // Within an effect the newest particle first, so the oldest ends up on top.
    ASSERT_EQ(draws[1]->vertices.size(), 8u);
    EXPECT_FLOAT_EQ(draws[1]->vertices[0].pos.x, 15.0f);
    EXPECT_FLOAT_EQ(draws[1]->vertices[4].pos.x, 5.0f);
    (void)newer;
}

TEST_F(PartDraw, HiddenEffectsAreDrawnOnlyByTheirOwner) {
    mDesc.sizeKeys = {{0.0f, 1.0f}};
    nsPartEffect* trail = OneParticleAt(50.0f, 50.0f);
    trail->SetHidden(true);
    OneParticleAt(200.0f, 200.0f);

    headless::ClearRecords();
    mPool->Draw();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FLOAT_EQ(Draws()[0]->vertices[0].pos.x, 195.0f);

    headless::ClearRecords();
    mPool->DrawEffect(trail);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FLOAT_EQ(Draws()[0]->vertices[0].pos.x, 45.0f);
}

} // namespace
