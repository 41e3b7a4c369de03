// Drawn particle sizes and colours against the curves written out from their keys: every shipped effect
// and random descriptions, keys on and off the look-up's steps, at birth, just after it, on and between
// keys and at the end of life.
#include "pflib/frame_time.h"
#include "particles/part_desc.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The lookup in doubles, as the effect files define it: the first pair of neighbours with
// k0.time < t <= k1.time interpolates; otherwise the last key holds; no keys give `none`.
template <typename Key, typename Value>
double Curve(const std::vector<Key>& keys, double t, Value value, double none) {
    if (keys.empty()) {
        return none;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const double t0 = keys[i].time;
        const double t1 = keys[i + 1].time;
        if (t0 < t && t <= t1) {
            const double f = (t - t0) / (t1 - t0);
            return value(keys[i]) + (value(keys[i + 1]) - value(keys[i])) * f;
        }
    }
    return value(keys.back());
}

double SizeCurve(const nsPartDesc& d, double t) {
    return Curve(
        d.sizeKeys, t, [](const nsPartSizeKey& k) { return double(k.value); }, 0.0);
}

// One channel's 8-bit value: times 255, truncated.
int ChannelCurve(const nsPartDesc& d, double t, int channel) {
    const double value = Curve(
        d.colorKeys, t,
        [channel](const nsPartColorKey& k) {
            const float c[4] = {k.color.r, k.color.g, k.color.b, k.color.a};
            return double(c[channel]);
        },
        1.0);
    return int(std::trunc(value * 255.0)) & 0xff;
}

// How far apart two 8-bit channels are, going round: channels wrap past 255.
int Apart(int a, int b) {
    const int d = std::abs(a - b) % 256;
    return std::min(d, 256 - d);
}

int Channel(const TColor32& c, int channel) {
    const int values[4] = {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()};
    return values[channel];
}

// Key times: on the look-up's steps, off them, shared by two keys, at the ends of the life.
float KeyTime(std::mt19937& random) {
    std::uniform_real_distribution<float> anywhere(0.0f, 1.0f);
    switch (random() % 4) {
    case 0:
        return float(random() % (nsPartDesc::kLifeSteps + 1)) / float(nsPartDesc::kLifeSteps);
    case 1:
        return random() % 2 ? 0.0f : 1.0f;
    default:
        return anywhere(random);
    }
}

nsPartDesc RandomDesc(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    nsPartDesc d;
    const int sizeKeys = 1 + int(random() % 5);
    const int colorKeys = 1 + int(random() % 5);
    for (int i = 0; i < sizeKeys; ++i) {
        d.sizeKeys.push_back({KeyTime(random), 3.0f * unit(random)});
    }
    for (int i = 0; i < colorKeys; ++i) {
        d.colorKeys.push_back({KeyTime(random), {unit(random), unit(random), unit(random), unit(random)}});
    }
    // Mostly by rising time, as files are written; now and then in the order drawn.
    if (random() % 4 != 0) {
        auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
        std::stable_sort(d.sizeKeys.begin(), d.sizeKeys.end(), byTime);
        std::stable_sort(d.colorKeys.begin(), d.colorKeys.end(), byTime);
    }
    // A shared time now and then: the curve jumps there.
    if (d.colorKeys.size() > 2 && random() % 3 == 0) {
        d.colorKeys[2].time = d.colorKeys[1].time;
    }
    return d;
}

// The moments looked at: birth, just after it, on every key and close to either side, between keys,
// and near the end.
std::vector<float> Moments(const nsPartDesc& d) {
    std::vector<float> times = {
        0.0f, 1e-7f, 1e-4f, 1.0f / 1024.0f, 1.0f / 512.0f, 1.0f / 256.0f - 1e-6f, 0.5f, 0.999f, 1.0f - 1e-6f};
    std::vector<float> keys;
    for (const nsPartSizeKey& k : d.sizeKeys) {
        keys.push_back(k.time);
    }
    for (const nsPartColorKey& k : d.colorKeys) {
        keys.push_back(k.time);
    }
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < keys.size(); ++i) {
        for (float at : {keys[i], keys[i] - 1e-5f, keys[i] + 1e-5f}) {
            times.push_back(at);
        }
        if (i + 1 < keys.size()) {
            times.push_back(0.5f * (keys[i] + keys[i + 1]));
        }
    }
    std::vector<float> inLife;
    for (float t : times) {
        if (t >= 0.0f && t < 1.0f) {
            inLife.push_back(t);
        }
    }
    return inLife;
}

struct Described {
    std::string name;
    nsPartDesc desc;
};

std::vector<Described> Descriptions() {
    std::vector<Described> all;
    headless::Reset();
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    for (const char* file : {"scripts/part_mouse.txt", "scripts/part_exp1.txt", "scripts/part_exp2.txt",
                             "scripts/part_fly.txt", "scripts/part_points.txt"}) {
        Described shipped{file, {}};
        EXPECT_TRUE(LoadPartDesc(file, shipped.desc)) << file;
        all.push_back(std::move(shipped));
    }
    // Colours far beyond 1 wrap channel by channel, and take the draw's slower, exact way.
    Described wide{"colours far out of range", {}};
    wide.desc.sizeKeys = {{0.0f, 1.0f}, {1.0f, 2.0f}};
    wide.desc.colorKeys = {{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
                           {0.4f, {20000.0f, 0.5f, -3.0f, 1.0f}},
                           {1.0f, {0.0f, 0.0f, 0.0f, 0.0f}}};
    wide.desc.BuildLifeTables();
    all.push_back(std::move(wide));
    std::mt19937 random(2311);
    for (int i = 0; i < 300; ++i) {
        Described made{"random description " + std::to_string(i), RandomDesc(random)};
        made.desc.BuildLifeTables();
        all.push_back(std::move(made));
    }
    return all;
}

// The look-up itself, t = 1 included.
TEST(PartCurves, LookUpsGiveTheCurvesValues) {
    for (const Described& d : Descriptions()) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(d.desc.HasLifeTables());
        std::vector<float> times = Moments(d.desc);
        times.push_back(1.0f);
        for (float t : times) {
            SCOPED_TRACE(::testing::Message() << "t = " << t);
            EXPECT_NEAR(d.desc.TableSizeAt(t), SizeCurve(d.desc, t), 1e-4);
            const TColor32 c = d.desc.TableColorAt(t);
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_LE(Apart(Channel(c, channel), ChannelCurve(d.desc, t, channel)), 1)
                    << "channel " << channel;
            }
        }
    }
}

// What the manager draws: one particle per moment, its quad's corners and colour.
TEST(PartCurves, DrawnQuadsShowTheCurvesValues) {
    constexpr float kSide = 20.0f;
    constexpr float kAt = 100.0f;
    constexpr float kStep = 0.5f;
    for (Described& d : Descriptions()) {
        SCOPED_TRACE(d.name);
        nsPartDesc& desc = d.desc;
        // Still, unturned squares of one size on one spot.
        desc.pos1 = desc.pos2 = desc.vel1 = desc.vel2 = {0.0f, 0.0f};
        desc.gravity = desc.angle = desc.spin = {0.0f, 0.0f};
        desc.size = {kSide, kSide};
        auto pool = std::make_unique<nsPartManager>();
        nsPartEffect* effect = pool->CreateEffect(&desc);
        ASSERT_NE(effect, nullptr);
        effect->SetPos(kAt, kAt);
        // A life of kStep / t loses t in one update of kStep; birth is a particle emitted after it.
        for (float t : Moments(desc)) {
            if (t > 0.0f) {
                desc.lifeTime = {kStep / t, kStep / t};
                pool->Emit(effect);
            }
        }
        gFrameTime = kStep;
        pool->Update();
        gFrameTime = 0.0f;
        desc.lifeTime = {1.0f, 1.0f};
        pool->Emit(effect);

        headless::ClearRecords();
        pool->DrawEffect(effect);
        const headless::RenderRecord* draw = nullptr;
        for (const headless::RenderRecord& record : headless::Records()) {
            if (record.kind == headless::RenderRecord::kDrawIndexed) {
                draw = &record;
            }
        }
        ASSERT_NE(draw, nullptr);
        // Drawn newest first, as the effect lists them.
        size_t quad = 0;
        for (const nsParticle* p = effect->FirstParticle(); p; p = p->next, ++quad) {
            const double t = 1.0 - double(p->life);
            SCOPED_TRACE(::testing::Message() << "t = " << t);
            ASSERT_LT(quad * 4 + 3, draw->vertices.size());
            const TLitVert* v = &draw->vertices[quad * 4];
            const double half = SizeCurve(desc, t) * kSide / 2.0;
            EXPECT_NEAR(v[0].pos.x, kAt - half, 0.01);
            EXPECT_NEAR(v[0].pos.y, kAt - half, 0.01);
            EXPECT_NEAR(v[2].pos.x, kAt + half, 0.01);
            EXPECT_NEAR(v[2].pos.y, kAt + half, 0.01);
            for (int k = 0; k < 4; ++k) {
                for (int channel = 0; channel < 4; ++channel) {
                    EXPECT_LE(Apart(Channel(v[k].color, channel), ChannelCurve(desc, t, channel)), 1)
                        << "corner " << k << ", channel " << channel;
                }
            }
        }
        EXPECT_EQ(quad * 4, draw->vertices.size());
    }
    headless::Reset();
}

} // namespace
