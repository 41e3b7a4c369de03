// Effect files read into particle descriptions: every key, its default, its clamp, and failures.
#include "particles/part_desc.h"
#include "pflib/headless/headless.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes small effect texts into a temporary folder, loads them by relative path and compares the
// resulting description field by field. A load that succeeds starts from defaults for absent keys
// and replaces both key lists, but a pair written with one number keeps its old second number. A
// load that fails leaves the description as it was. Because the caller passes the description in,
// a test can load twice into the same one to see what carries over.
class PartDescLoad : public ::testing::Test {
  protected:
    void SetUp() override { headless::Reset(); }

    // Loads text as an effect file into desc.
    bool Load(const std::string& text, nsPartDesc& desc) {
        // Each call writes to the same path, so a second load in one test reads the new text in
        // place of the first.
        mRoot.Write("scripts/part_test.txt", text);
        return LoadPartDesc("scripts/part_test.txt", desc);
    }

    TempFolder mRoot;
};

TEST_F(PartDescLoad, ReadsEveryKey) {
    // The image has to be in place before the load, which looks the texture up while reading the
    // description.
    mRoot.Copy("textures/spark.png", "tests/render/fixtures/tex64x32.png");
    nsPartDesc d;
    ASSERT_TRUE(Load(R"(
$texture "textures/spark.png"
$blend_mode "add"
$part_count 25
$size_scale 4 8
$size_key 0 0.5
$size_key 1 2
$gravity 10 20
$angle1 -1
$angle2 1.5
$angle_rot -3 3
$pos1 -5 -6
$pos2 5 6
$vel1 -50 -60
$vel2 50 60
$life_time1 0.25
$life_time2 0.75
$color_key { $key 0 $color 1 0.5 0 1 }
$color_key { $key 1 $color 0 0 1 0 }
)",
                     d));
    // Stops the test here if the handle is empty, since the next lines read through it. The list
    // sizes below are asserted for the same reason, before indexing.
    ASSERT_TRUE(d.texture);
    EXPECT_EQ(d.texture->GetName(), str("textures/spark.png"));
    EXPECT_EQ(d.texture->GetWidth(), 64u);
    // The blend name is stored as a number: "add" is 2, and absent or unknown names give 0.
    EXPECT_EQ(d.blendMode, 2);
    EXPECT_EQ(d.partCount, 25);
    EXPECT_FLOAT_EQ(d.size.a, 4.0f);
    EXPECT_FLOAT_EQ(d.size.b, 8.0f);
    ASSERT_EQ(d.sizeKeys.size(), 2u);
    EXPECT_FLOAT_EQ(d.sizeKeys[0].value, 0.5f);
    EXPECT_FLOAT_EQ(d.sizeKeys[1].time, 1.0f);
    EXPECT_FLOAT_EQ(d.sizeKeys[1].value, 2.0f);
    EXPECT_FLOAT_EQ(d.gravity.a, 10.0f);
    EXPECT_FLOAT_EQ(d.gravity.b, 20.0f);
    EXPECT_FLOAT_EQ(d.angle.a, -1.0f);
    EXPECT_FLOAT_EQ(d.angle.b, 1.5f);
    // The two numbers of $angle_rot land in spin, while $angle1 and $angle2 are the two ends of
    // angle. Negative angles keep their sign, unlike a negative life time or particle count.
    EXPECT_FLOAT_EQ(d.spin.a, -3.0f);
    EXPECT_FLOAT_EQ(d.spin.b, 3.0f);
    EXPECT_FLOAT_EQ(d.pos1.x, -5.0f);
    EXPECT_FLOAT_EQ(d.pos1.y, -6.0f);
    EXPECT_FLOAT_EQ(d.pos2.x, 5.0f);
    EXPECT_FLOAT_EQ(d.pos2.y, 6.0f);
    EXPECT_FLOAT_EQ(d.vel1.x, -50.0f);
    EXPECT_FLOAT_EQ(d.vel1.y, -60.0f);
    EXPECT_FLOAT_EQ(d.vel2.x, 50.0f);
    EXPECT_FLOAT_EQ(d.vel2.y, 60.0f);
    EXPECT_FLOAT_EQ(d.lifeTime.a, 0.25f);
    EXPECT_FLOAT_EQ(d.lifeTime.b, 0.75f);
    ASSERT_EQ(d.colorKeys.size(), 2u);
    EXPECT_FLOAT_EQ(d.colorKeys[0].color.g, 0.5f);
    EXPECT_FLOAT_EQ(d.colorKeys[1].time, 1.0f);
    EXPECT_FLOAT_EQ(d.colorKeys[1].color.b, 1.0f);
    EXPECT_FLOAT_EQ(d.colorKeys[1].color.a, 0.0f);
}

TEST_F(PartDescLoad, AbsentKeysTakeTheirDefaults) {
    nsPartDesc d;
    // Everything but the texture, set to something else first: a load overwrites every field.
    d.blendMode = 3;
    d.partCount = 99;
    d.gravity = {5.0f, 6.0f};
    d.angle = {1.0f, 2.0f};
    d.lifeTime = {7.0f, 8.0f};
    d.sizeKeys.push_back({0.5f, 3.0f});
    d.colorKeys.push_back({});
    // The text needs something in it, because an empty file fails to load. A key the loader
    // doesn't know is ignored and doesn't count as an error.
    ASSERT_TRUE(Load("$unrelated 1\n", d));
    EXPECT_FALSE(d.texture); // nothing is named "": the engine gives an empty handle
    EXPECT_EQ(d.blendMode, 0);
    EXPECT_EQ(d.partCount, 10);
    EXPECT_FLOAT_EQ(d.size.a, 1.0f);
    EXPECT_FLOAT_EQ(d.size.b, 1.0f);
    EXPECT_TRUE(d.sizeKeys.empty());
    EXPECT_TRUE(d.colorKeys.empty());
    EXPECT_FLOAT_EQ(d.gravity.a, 0.0f);
    EXPECT_FLOAT_EQ(d.gravity.b, 0.0f);
    EXPECT_FLOAT_EQ(d.angle.a, 0.0f);
    EXPECT_FLOAT_EQ(d.angle.b, 0.0f);
    EXPECT_FLOAT_EQ(d.lifeTime.a, 0.0f);
    EXPECT_FLOAT_EQ(d.lifeTime.b, 0.0f);
}

TEST_F(PartDescLoad, SingleNumbers) {
    // Each row writes one key and lists the defaults for the other fields (10 particles, blend 0,
    // life 0), so a key that spilled into another field would show.
    struct Case {
        const char* text;
        int partCount;
        int blendMode;
        float lifeTime1;
    };
    // A count loses its sign, is capped at 10000 and then loses its fraction: -7.9 becomes 7, and
    // -inf becomes the full 10000. NaN gives 0. Blend names must match exactly, so capitals or a
    // trailing space fall back to 0.
    const Case cases[] = {
        {"$part_count -7.9", 7, 0, 0.0f},
        {"$part_count 3.99", 3, 0, 0.0f},
        {"$part_count 0.5", 0, 0, 0.0f},
        {"$part_count nan", 0, 0, 0.0f},
        // More than the pool holds is the whole pool; the conversion stays defined.
        {"$part_count 1e30", 10000, 0, 0.0f},
        {"$part_count -inf", 10000, 0, 0.0f},
        {"$part_count", 0, 0, 0.0f}, // present without a number reads 0
        {"$life_time1 -2", 10, 0, 2.0f},
        {"$blend_mode \"add\"", 10, 2, 0.0f},
        {"$blend_mode \"sub\"", 10, 3, 0.0f},
        {"$blend_mode \"mul\"", 10, 4, 0.0f},
        {"$blend_mode \"ADD\"", 10, 0, 0.0f},
        {"$blend_mode \"add \"", 10, 0, 0.0f},
        {"$blend_mode add", 10, 0, 0.0f}, // not a string: counts as absent
        {"$blend_mode \"opaque\"", 10, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // A new description for each row keeps one row's values out of the next.
        nsPartDesc d;
        ASSERT_TRUE(Load(std::string(c.text) + "\n", d)) << c.text;
        EXPECT_EQ(d.partCount, c.partCount) << c.text;
        EXPECT_EQ(d.blendMode, c.blendMode) << c.text;
        EXPECT_FLOAT_EQ(d.lifeTime.a, c.lifeTime1) << c.text;
    }
}

TEST_F(PartDescLoad, SizeKeysAreClampedInTimeOnlyAndKeepFileOrder) {
    nsPartDesc d;
    ASSERT_TRUE(Load("$size_key 1.5 3\n$size_key -0.2 -4\n$size_key 0.5\n$size_key\n", d));
    ASSERT_EQ(d.sizeKeys.size(), 4u);
    // Times are held to 0..1, so 1.5 becomes 1 and -0.2 becomes 0, while the value -4 stays.
    // Missing numbers read as 0. The keys are not sorted by time: the one at 1 stays ahead of the
    // one at 0.
    const nsPartSizeKey expected[] = {{1.0f, 3.0f}, {0.0f, -4.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(d.sizeKeys[i].time, expected[i].time) << "key " << i;
        EXPECT_FLOAT_EQ(d.sizeKeys[i].value, expected[i].value) << "key " << i;
    }
}

TEST_F(PartDescLoad, ColorKeysFillMissingChannelsWithFull) {
    nsPartDesc d;
    ASSERT_TRUE(Load(R"(
$color_key { $key 0.25 $color 1 0 0 }
$color_key { $color 0 0.5 }
$color_key { $key 2 }
$color_key { $key -1 $color 0.1 0.2 0.3 0.4 }
)",
                     d));
    ASSERT_EQ(d.colorKeys.size(), 4u);
    // A missing channel becomes 1, unlike a missing size value, which becomes 0: "$color 0 0.5"
    // gives 0, 0.5, 1, 1. Without $color the key is opaque white, and without $key its time is 0.
    // Times are clamped as for sizes, so 2 becomes 1.
    const nsPartColorKey expected[] = {{0.25f, {1.0f, 0.0f, 0.0f, 1.0f}},
                                       {0.0f, {0.0f, 0.5f, 1.0f, 1.0f}},
                                       {1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                       {0.0f, {0.1f, 0.2f, 0.3f, 0.4f}}};
    for (size_t i = 0; i < 4; ++i) {
        const nsPartColorKey& k = d.colorKeys[i];
        EXPECT_FLOAT_EQ(k.time, expected[i].time) << "key " << i;
        EXPECT_FLOAT_EQ(k.color.r, expected[i].color.r) << "key " << i;
        EXPECT_FLOAT_EQ(k.color.g, expected[i].color.g) << "key " << i;
        EXPECT_FLOAT_EQ(k.color.b, expected[i].color.b) << "key " << i;
        EXPECT_FLOAT_EQ(k.color.a, expected[i].color.a) << "key " << i;
    }
}

TEST_F(PartDescLoad, ReloadReplacesListsAndHalfWrittenPairsKeepTheOtherEnd) {
    nsPartDesc d;
    ASSERT_TRUE(Load("$size_scale 2 3\n$pos2 4 5\n$size_key 0 1\n$size_key 0.5 2\n$size_key 1 3\n"
                     "$color_key { $key 0 }\n$color_key { $key 1 }\n",
                     d));
    ASSERT_EQ(d.sizeKeys.size(), 3u);
    // This text has fewer size keys and no colour keys, so old entries left behind by the first
    // load would show up in the counts.
    ASSERT_TRUE(Load("$size_scale 7\n$pos2 9\n$size_key 0 4\n$size_key 1 5\n", d));
    ASSERT_EQ(d.sizeKeys.size(), 2u);
    EXPECT_FLOAT_EQ(d.sizeKeys[0].value, 4.0f);
    EXPECT_TRUE(d.colorKeys.empty());
    EXPECT_FLOAT_EQ(d.size.a, 7.0f);
    // The 3 comes from the first load: $size_scale 7 sets only the first end. Had the key been
    // absent altogether, both ends would have gone back to 1.
    EXPECT_FLOAT_EQ(d.size.b, 3.0f);
    EXPECT_FLOAT_EQ(d.pos2.x, 9.0f);
    EXPECT_FLOAT_EQ(d.pos2.y, 5.0f);
}

TEST_F(PartDescLoad, UnreadableFilesFailAndTouchNothing) {
    nsPartDesc d;
    // Neither the count of 3 nor the single size key is a default, so a failed load that reset the
    // description first would be caught.
    ASSERT_TRUE(Load("$part_count 3\n$size_key 0 1\n", d));
    mRoot.Write("scripts/empty.txt", "");
    // The last name is a folder, which exists but can't be read as a file. The same description
    // goes through all five failures, so none of them may alter it.
    const char* names[] = {nullptr, "", "scripts/missing.txt", "scripts/empty.txt", "scripts"};
    for (const char* name : names) {
        EXPECT_FALSE(LoadPartDesc(name, d)) << (name ? name : "(null)");
        EXPECT_EQ(d.partCount, 3);
        EXPECT_EQ(d.sizeKeys.size(), 1u);
    }
}

TEST_F(PartDescLoad, MissingTextureStillLoads) {
    nsPartDesc d;
    // The count follows the texture line to show that reading goes on after the image isn't found;
    // only the handle stays empty.
    ASSERT_TRUE(Load("$texture \"textures/nothing.png\"\n$part_count 4\n", d));
    EXPECT_FALSE(d.texture);
    EXPECT_EQ(d.partCount, 4);
}

} // namespace
