// The effect file check: layout, texture, key times in order, and values that make an effect invisible.
#include "tools/check/check_particles.h"

#include "particles/part_desc.h"
#include "tools/check/check_layout.h"
#include "tools/check/item_values.h"
#include "tools/check/source_text.h"

#include <vector>

namespace {

// One key as the order check needs it: its time after clamping, and the source line to report.
struct nsTimedKey {
    float time = 0.0f;
    int line = 0;
};

// The lookups expect rising times; a key written earlier with a later time hides the ones between.
void CheckKeyOrder(const std::vector<nsTimedKey>& keys, const char* what, const std::string& file,
                   nsCheckReport& report) {
    // Only neighbours are compared, so 0, 0.8, 0.5, 0.6 gives one report, at 0.5. Equal times
    // pass, and a list of no or one key skips the loop.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) {
            report.Add(file, keys[i].line,
                       std::string(what) + " time " + NumberText(keys[i].time) +
                           " comes after the later time " + NumberText(keys[i - 1].time) + " on line " +
                           std::to_string(keys[i - 1].line) + ": keys must be in rising time order");
        }
    }
}

// Returns the time brought into 0 to 1, with a report when that changes it: 1.5 becomes 1. The
// order check works on these clamped times, so 1.4 followed by 1.2 counts as two equal times and
// gives no order report.
float TimeOf(float time, int line, const char* what, const std::string& file, nsCheckReport& report) {
    if (time < 0.0f || time > 1.0f) {
        const float clamped = time < 0.0f ? 0.0f : 1.0f;
        report.Add(file, line,
                   std::string(what) + " time " + NumberText(time) + " lies outside 0 to 1: the game takes " +
                       NumberText(clamped));
        return clamped;
    }
    return time;
}

} // namespace

// Looks first at the source text, which has line numbers, for layout, texture and key order, then
// loads the file with LoadPartDesc and judges the resulting values. A missing or empty file ends
// the check at once, as there is nothing for either part to read.
void CheckParticleFile(const std::string& name, const std::string& purpose, nsAssetCheck& assets,
                       nsCheckReport& report) {
    nsSourceText source;
    if (!source.Load(name.c_str())) {
        report.Add(name, 0, "the file is missing: " + purpose + " shows nothing");
        return;
    }
    if (source.Stripped().empty()) {
        report.Add(name, 0, "the file is empty: " + purpose + " shows nothing");
        return;
    }
    CheckLayout(source, ParticleFileRule(), name, report);
    const nsLevelItems top = TopItems(source);

    if (const nsTextItem* texture = FirstItem(top, "texture", false)) {
        if (const std::optional<std::string> texName = ItemString(source, *texture)) {
            assets.Texture(*texName, {name, source.LineOf(texture->marker), ""});
        }
    }

    std::vector<nsTimedKey> sizeKeys;
    for (const nsTextItem* key : AllItems(top, "size_key", false)) {
        const std::vector<float> numbers = ItemNumbers(source, *key, 1);
        const int line = source.LineOf(key->marker);
        // A key without a readable number is kept with time 0, so it still takes its place in the
        // order check.
        sizeKeys.push_back(
            {TimeOf(numbers.empty() ? 0.0f : numbers[0], line, "\"$size_key\"", name, report), line});
    }
    CheckKeyOrder(sizeKeys, "\"$size_key\"", name, report);
    std::vector<nsTimedKey> colorKeys;
    for (const nsTextItem* block : AllItems(top, "color_key", true)) {
        const nsLevelItems keys = ItemsOf(source, *block);
        const nsTextItem* time = FirstItem(keys, "key", false);
        const std::vector<float> numbers = time ? ItemNumbers(source, *time, 1) : std::vector<float>();
        // Takes the line of the time key when the block has one, else that of the block itself.
        const int line = source.LineOf(time ? time->marker : block->marker);
        colorKeys.push_back(
            {TimeOf(numbers.empty() ? 0.0f : numbers[0], line, "\"$color_key\"", name, report), line});
    }
    CheckKeyOrder(colorKeys, "\"$color_key\"", name, report);

    // What the game makes of the file decides whether anything shows at all.
    nsPartDesc desc;
    if (!LoadPartDesc(name.c_str(), desc)) {
        report.Add(name, 0, "the game can not read the file: " + purpose + " shows nothing");
        return;
    }
    // The tests from here on do not end the check, so an effect with several of these faults gets
    // a report for each.
    if (desc.sizeKeys.empty()) {
        report.Add(name, 0,
                   "no \"$size_key\": every particle is drawn with size 0, so " + purpose + " shows nothing");
    }
    if (desc.partCount == 0) {
        // The loaded value decides; the source item only supplies the line, and 0 is used when the
        // key is absent.
        const nsTextItem* count = FirstItem(top, "part_count", false);
        report.Add(name, count ? source.LineOf(count->marker) : 0,
                   "\"$part_count\" is 0: " + purpose + " emits no particle");
    }
    // Both have to be 0: a life time of 0 paired with any other value passes.
    if (desc.lifeTime.a == 0.0f && desc.lifeTime.b == 0.0f) {
        const nsTextItem* life = FirstItem(top, "life_time1", false);
        report.Add(name, life ? source.LineOf(life->marker) : 0,
                   "both life times are 0: every particle dies in the frame it is born");
    }
}
