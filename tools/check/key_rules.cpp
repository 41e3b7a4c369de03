// The key tables of the effect files, the font description, the style file and the menu files.
#include "tools/check/key_rules.h"

#include <map>
#include <string>

namespace {

using K = nsValueKind;

// An image view's block: the texture and the rectangle of it (also the control's size).
const nsBlockRule& ImageBlock(const char* name) {
    // Map nodes stay put, so the rules may point to them for the program's life.
    static std::map<std::string, nsBlockRule> made;
    // One rule is made for each name on its first request and shared afterwards: the button and
    // check styles point to the same "img_up" rule.
    auto found = made.find(name);
    if (found == made.end()) {
        // The map copies the name for its key, but the rule keeps the caller's pointer. The name
        // must therefore live as long as the program, as the literals passed here do.
        found =
            made.emplace(name,
                         nsBlockRule{name,
                                     {{"texture", K::kString}, {"tex_pos", K::kPair}, {"tex_size", K::kPair}},
                                     {}})
                .first;
    }
    return found->second;
}

// The keys that the button, check box and edit field styles have in common. Each call builds a new
// list, so the rules share no key storage and one can gain a key without touching the others.
std::vector<nsKeyRule> ButtonStyleKeys(bool withDownSound) {
    std::vector<nsKeyRule> keys = {{"id", K::kString},
                                   {"font", K::kString},
                                   {"text_color", K::kColour},
                                   {"text_scale", K::kPair},
                                   {"sound_over", K::kString}};
    // True for the button and the check box; the edit field's style has no "sound_down" key.
    if (withDownSound) {
        keys.push_back({"sound_down", K::kString});
    }
    return keys;
}

} // namespace

// The rules are local statics, built on the first call and kept to the program's end, so the
// returned reference and the pointers between rules stay valid. An inner rule stands before the
// rule that points to it. The outermost rule has an empty name because it describes the file's top
// level, which is no block.
const nsBlockRule& ParticleFileRule() {
    // The last value sets repeats, so every color_key block counts and not only the first. It is
    // still searched by name, which is the default.
    static const nsBlockRule colorKey{"color_key", {{"key", K::kNumber}, {"color", K::kColour}}, {}, true};
    // Among these keys only size_key repeats. For blend_mode the order of the words matters:
    // "blend" stands first, so it is what an unknown word counts as.
    static const nsBlockRule rule{"",
                                  {{"texture", K::kString},
                                   {"blend_mode", K::kWord, false, {"blend", "add", "sub", "mul"}},
                                   {"part_count", K::kNumber},
                                   {"size_scale", K::kPair},
                                   {"size_key", K::kPair, true},
                                   {"gravity", K::kPair},
                                   {"angle1", K::kNumber},
                                   {"angle2", K::kNumber},
                                   {"angle_rot", K::kPair},
                                   {"pos1", K::kPair},
                                   {"pos2", K::kPair},
                                   {"vel1", K::kPair},
                                   {"vel2", K::kPair},
                                   {"life_time1", K::kNumber},
                                   {"life_time2", K::kNumber}},
                                  {&colorKey}};
    return rule;
}

// Three levels deep: the top level holds chars_data, and that holds the char blocks. A character's
// "code" is thus found by going from the unnamed rule to chars_data, then to char, then to its
// keys.
const nsBlockRule& FontFileRule() {
    // One block with a repeating key, unlike the characters below, which are one block each.
    static const nsBlockRule textures{"textures", {{"tex", K::kString, true}}, {}};
    static const nsBlockRule character{"char",
                                       {{"code", K::kNumber},
                                        {"tex_id", K::kNumber},
                                        {"coord", K::kPair},
                                        {"size", K::kPair},
                                        {"offs", K::kPair},
                                        {"step", K::kNumber}},
                                       {},
                                       true};
    // It has no keys of its own and only groups the characters; it does not repeat, so only the
    // first chars_data block counts.
    static const nsBlockRule chars{"chars_data", {}, {&character}};
    static const nsBlockRule rule{"", {{"version", K::kNumber}}, {&textures, &chars}};
    return rule;
}

const nsBlockRule& StyleFileRule() {
    // The style file's blocks are met by a walk over every top-level block, whatever its name.
    static const nsBlockRule button{"simple_button",
                                    ButtonStyleKeys(true),
                                    {&ImageBlock("img_up"), &ImageBlock("img_over"), &ImageBlock("img_down")},
                                    true,
                                    false};
    // The button's keys and images, with "img_check" added for the mark.
    static const nsBlockRule check{
        "simple_check",
        ButtonStyleKeys(true),
        {&ImageBlock("img_up"), &ImageBlock("img_over"), &ImageBlock("img_down"), &ImageBlock("img_check")},
        true,
        false};
    // Two images only: there is no "img_down", just as there is no "sound_down".
    static const nsBlockRule edit{
        "simple_edit", ButtonStyleKeys(false), {&ImageBlock("img_up"), &ImageBlock("img_over")}, true, false};
    // Needs neither font nor text colours, so it takes its own short key list in place of
    // ButtonStyleKeys.
    static const nsBlockRule speaker{
        "sound_switch", {{"id", K::kString}}, {&ImageBlock("img_on"), &ImageBlock("img_off")}, true, false};
    // The top level has no keys, only these four block types. A new style type needs its rule
    // listed here and its name in kStyleTypes in check_styles.cpp, which passes over types it does
    // not hold.
    static const nsBlockRule rule{"", {}, {&button, &check, &edit, &speaker}};
    return rule;
}

// Text and image blocks are searched by name, while the four controls are met by the walk, so only
// the controls turn searchedByName off. All six repeat, since a menu may hold several of each.
const nsBlockRule& MenuFileRule() {
    // The first word of each alignment is the fallback: an h_align of "middle" counts as "left",
    // and the same word for v_align counts as "bottom".
    static const nsBlockRule text{"text",
                                  {{"id", K::kString},
                                   {"font", K::kString},
                                   {"text", K::kString},
                                   {"scale", K::kPair},
                                   {"color", K::kColour},
                                   {"h_align", K::kWord, false, {"left", "center", "right"}},
                                   {"v_align", K::kWord, false, {"bottom", "center", "top"}},
                                   {"pos", K::kPair}},
                                  {},
                                  true};
    // The texture and its rectangle sit one level down in "res", under the same rule shape as the
    // style images; pos, size and color belong to the image block itself.
    static const nsBlockRule image{
        "image", {{"pos", K::kPair}, {"size", K::kPair}, {"color", K::kColour}}, {&ImageBlock("res")}, true};
    // Controls are met by a walk over every top-level block, whatever its name.
    static const nsBlockRule button{"simple_button",
                                    {{"id", K::kString},
                                     {"style", K::kString},
                                     {"pos", K::kPair},
                                     {"text", K::kString},
                                     {"close", K::kNumber}},
                                    {},
                                    true,
                                    false};
    static const nsBlockRule check{"simple_check",
                                   {{"id", K::kString},
                                    {"style", K::kString},
                                    {"pos", K::kPair},
                                    {"text", K::kString},
                                    {"text_margin", K::kNumber}},
                                   {},
                                   true,
                                   false};
    // Like the check box, with max_len added.
    static const nsBlockRule edit{"simple_edit",
                                  {{"id", K::kString},
                                   {"style", K::kString},
                                   {"pos", K::kPair},
                                   {"text", K::kString},
                                   {"text_margin", K::kNumber},
                                   {"max_len", K::kNumber}},
                                  {},
                                  true,
                                  false};
    static const nsBlockRule speaker{
        "sound_switch", {{"id", K::kString}, {"style", K::kString}, {"pos", K::kPair}}, {}, true, false};
    // Besides the blocks, the top level of a menu has one key of its own, first_focus.
    static const nsBlockRule rule{
        "", {{"first_focus", K::kString}}, {&text, &image, &button, &check, &edit, &speaker}};
    return rule;
}
