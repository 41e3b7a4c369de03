// The style file check: each style block loaded by its own class, as the menu manager loads it.
#include "tools/check/check_styles.h"

#include "config/parse_file.h"
#include "menu/menu_ctrl_style.h"
#include "menu/menu_manager.h"
#include "tools/check/check_image.h"
#include "tools/check/check_layout.h"
#include "tools/check/item_values.h"
#include "tools/check/real_walk.h"
#include "tools/check/source_text.h"

#include <map>
#include <memory>
#include <set>

namespace {

const std::set<std::string> kStyleTypes = {"simple_button", "simple_check", "simple_edit", "sound_switch"};

// Why the style's own Load refuses the block, told in the file's terms.
std::string DropReason(const nsSourceText& source, const nsLevelItems& keys, nsFontCheck& fonts,
                       const std::string& type) {
    // This type is judged by its "img_on" block alone; the font and "img_up" tests below are for
    // the other three types.
    if (type == "sound_switch") {
        const nsTextItem* on = FirstItem(keys, "img_on", true);
        return on ? "the game can not read its \"$img_on\" block" : "it has no \"$img_on\" block";
    }
    // From here the first test that fails gives the reason, so a block lacking both its font and
    // its "img_up" is told only about the font.
    const nsTextItem* font = FirstItem(keys, "font", false);
    if (!font) {
        return "it has no \"$font\"";
    }
    const std::optional<std::string> fontName = ItemString(source, *font);
    if (!fontName) {
        return "its \"$font\" is not a quoted string";
    }
    const nsFontFacts& facts = fonts.Check(*fontName);
    if (!facts.loads) {
        return "its font \"" + *fontName + "\" does not load (" + facts.fault + ")";
    }
    const nsTextItem* up = FirstItem(keys, "img_up", true);
    if (!up) {
        return "it has no \"$img_up\" block";
    }
    if (up->begin == up->end) {
        return "its \"$img_up\" block is empty";
    }
    // Reached by elimination: the font loads and the block is there with something in it, so its
    // content is what remains to blame.
    return "the game can not read its \"$img_up\" block";
}

} // namespace

void CheckStyleFile(nsAssetCheck& assets, nsFontCheck& fonts, nsCheckReport& report) {
    const std::string file = nsMenuManager::kStyleFile;
    nsMenuManager* menus = nsMenuManager::Get();
    nsSourceText source;
    // A file holding nothing but closed comments strips to nothing and counts as empty; Loaded
    // then tells that case from a missing file.
    if (!source.Load(file.c_str()) || source.Stripped().empty()) {
        report.Add(file, 0,
                   std::string(source.Loaded() ? "the file is empty" : "the file is missing") +
                       ": no style exists, so every button, check box and edit field is left out");
        return;
    }
    CheckLayout(source, StyleFileRule(), file, report);
    const nsLevelItems top = TopItems(source);

    nsParseFile parse;
    nsParseReader* reader = parse.Open(file.c_str());
    std::map<std::string, int> kept; // type and id of each style kept, with its line
    WalkTopBlocks(reader, nullptr, [&](nsParseReader* at, size_t offset) {
        const nsTextItem* block = nullptr;
        for (const nsTextItem& item : top.items) {
            // Matched by place and not by name, since many blocks share a type name. The block
            // stays null when no item begins at the reader's offset.
            block = item.marker == offset ? &item : block;
        }
        if (!block || kStyleTypes.count(block->name) == 0 || !menus) {
            return; // an unknown type: the layout check has told it
        }
        const nsLevelItems keys = ItemsOf(source, *block);
        const int line = source.LineOf(block->marker);
        const nsTextItem* idKey = FirstItem(keys, "id", false);
        // This id is only for messages and falls back to "none"; the search for repeats below uses
        // the id that the style itself loaded.
        const std::string id = idKey ? ItemString(source, *idKey).value_or("none") : "none";
        const std::string label = "style \"" + id + "\" (" + block->name + ")";

        // Done before the load, so the font is looked at whether or not the style is kept.
        // DropReason asks for the same facts again when it needs them.
        if (const nsTextItem* font = FirstItem(keys, "font", false)) {
            if (const std::optional<std::string> fontName = ItemString(source, *font)) {
                fonts.Check(*fontName);
            }
        }
        for (const nsTextItem& item : keys.items) {
            // The rfind from position 0 is a prefix test: "img_over" passes, "my_img_up" does not.
            // Empty blocks are passed over here; an empty "img_up" gets its message from
            // DropReason if the style is refused.
            if (item.block && item.begin != item.end && item.name.rfind("img_", 0) == 0) {
                CheckImageBlock(source, item, file, item.name == "img_up" || item.name == "img_on", assets,
                                report);
            } else if (!item.block && (item.name == "sound_down" || item.name == "sound_over")) {
                if (const std::optional<std::string> sound = ItemString(source, item)) {
                    assets.Sound(*sound, {file, source.LineOf(item.marker), ""});
                }
            }
        }

        // This style object lives for one visit only and serves to see whether the load succeeds
        // and which id it gives.
        std::unique_ptr<nsMenuCtrlStyle> style(menus->CreateStyle(at->current.name));
        if (!style || !style->Load(at)) {
            const std::string message = "the game drops the " + label + ": " +
                                        DropReason(source, keys, fonts, block->name) +
                                        "; the controls that name it are left out";
            // The speaker is the game's own addition: the game plays without it.
            if (block->name == "sound_switch") {
                report.Warn(file, line, message);
            } else {
                report.Add(file, line, message);
            }
            // A dropped style is not entered in kept, so a later good one with the same type and
            // id is not called a repeat of it.
            return;
        }
        // The type is part of the key, so a simple_button and a simple_check may share an id
        // without counting as repeats.
        const std::string key = block->name + "\n" + style->id.std();
        const auto earlier = kept.find(key);
        if (earlier != kept.end()) {
            report.Add(file, line,
                       label + " is given again: controls get the one on line " +
                           std::to_string(earlier->second));
        } else {
            // Only the first of its kind is entered, so a third copy also points to the first
            // one's line and not to the second's.
            kept.emplace(key, line);
        }
    });

    if (menus) {
        menus->LoadStyles();
    }
}
