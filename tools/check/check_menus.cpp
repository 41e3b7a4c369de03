// The menu file check: the window's three reading passes replayed block by block, then the screen's ids.
#include "tools/check/check_menus.h"

#include "config/parse_file.h"
#include "menu/menu_button.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"
#include "menu/menu_text_style.h"
#include "menu/menu_wnd.h"
#include "menu/static_text.h"
#include "render/font_manager.h"
#include "tools/check/check_image.h"
#include "tools/check/check_layout.h"
#include "tools/check/item_values.h"
#include "tools/check/real_walk.h"
#include "tools/check/source_text.h"

#include <memory>

namespace {

// Turns a block name or control type into the word used in reports. Anything not listed, the empty
// type of a static text included, gives "text", so a new control type needs its own branch here.
const char* KindName(const std::string& type) {
    if (type == "simple_button") {
        return "button";
    }
    if (type == "simple_check") {
        return "check box";
    }
    if (type == "simple_edit") {
        return "edit field";
    }
    if (type == "sound_switch") {
        return "speaker";
    }
    return "text";
}

// Checks one screen. The checks of a block work on two views of it: the reader, which loads the
// real object, and the source item, which gives line numbers and the values as written. BlockAt
// joins the two by the marker's offset. The screen is held by reference and must outlive the
// check, and so must the asset, font and report objects.
class nsScreenCheck {
  public:
    nsScreenCheck(const nsScreenFile& screen, nsAssetCheck& assets, nsFontCheck& fonts, nsCheckReport& report)
        : mScreen(screen), mFile(screen.file), mAssets(assets), mFonts(fonts), mReport(report) {}

    void Run();

  private:
    // The result points into mTop, so it holds only while mTop is unchanged. Null means that no
    // source item starts at that offset, and the walks then skip the block.
    const nsTextItem* BlockAt(size_t offset) const {
        const nsTextItem* found = nullptr;
        for (const nsTextItem& item : mTop.items) {
            found = item.marker == offset ? &item : found;
        }
        return found;
    }
    // Gives absent both when the key is missing and when its value can not be read as a string.
    std::string StringKey(const nsLevelItems& keys, const char* name, const std::string& absent) const {
        const nsTextItem* key = FirstItem(keys, name, false);
        return key ? ItemString(mSource, *key).value_or(absent) : absent;
    }
    int Line(const nsTextItem& item) const { return mSource.LineOf(item.marker); }

    void Text(nsParseReader* reader, const nsTextItem& block);
    void Image(const nsTextItem& block);
    void Control(nsParseReader* reader, const nsTextItem& block);
    void Ids();

    const nsScreenFile& mScreen;
    const std::string mFile;
    nsAssetCheck& mAssets;
    nsFontCheck& mFonts;
    nsCheckReport& mReport;
    nsSourceText mSource;
    nsLevelItems mTop;
    // Holds the controls while they are checked, as their window would.
    nsMenuWnd mOwner{"check"};
};

void nsScreenCheck::Run() {
    // Either failure leaves nothing to walk, so the screen's loss is the only thing reported;
    // Loaded tells the two apart.
    if (!mSource.Load(mFile.c_str()) || mSource.Stripped().empty()) {
        mReport.Add(mFile, 0,
                    std::string(mSource.Loaded() ? "the file is empty" : "the file is missing") + ": " +
                        mScreen.lost);
        return;
    }
    CheckLayout(mSource, MenuFileRule(), mFile, mReport);
    // Has to be filled before the walks below, as BlockAt searches it.
    mTop = TopItems(mSource);

    nsParseFile parse;
    nsParseReader* reader = parse.Open(mFile.c_str());
    WalkTopBlocks(reader, "text", [&](nsParseReader* at, size_t offset) {
        if (const nsTextItem* block = BlockAt(offset)) {
            Text(at, *block);
        }
    });
    WalkTopBlocks(reader, "image", [&](nsParseReader*, size_t offset) {
        if (const nsTextItem* block = BlockAt(offset)) {
            Image(*block);
        }
    });
    // A null name does not limit the walk to one kind of block, so texts and images turn up again
    // here and Control has to drop them.
    WalkTopBlocks(reader, nullptr, [&](nsParseReader* at, size_t offset) {
        if (const nsTextItem* block = BlockAt(offset)) {
            Control(at, *block);
        }
    });
    Ids();
}

void nsScreenCheck::Text(nsParseReader* reader, const nsTextItem& block) {
    const nsLevelItems keys = ItemsOf(mSource, block);
    // A text without an id is best known by what it says.
    const std::string id = StringKey(keys, "id", "");
    const std::string label =
        id.empty() ? "the text " + Quote(StringKey(keys, "text", ""), 30) : "text \"" + id + "\"";
    const nsTextItem* fontKey = FirstItem(keys, "font", false);
    const std::optional<std::string> fontName = fontKey ? ItemString(mSource, *fontKey) : std::nullopt;
    if (fontName) {
        mFonts.Check(*fontName);
    }
    // Loading the real object from the reader decides whether the text is usable; the source keys
    // only serve to explain a failure.
    nsStaticText text;
    if (!text.Load(reader)) {
        // Three causes are told apart: no "$font" key, a key without a quoted string, and a named
        // font that does not load.
        std::string why = "it names no font";
        if (fontKey && !fontName) {
            why = "its \"$font\" is not a quoted string";
        } else if (fontName) {
            why = "its font \"" + *fontName + "\" does not load (" + mFonts.Check(*fontName).fault + ")";
        }
        mReport.Add(mFile, Line(block), label + " has no usable font: " + why + "; the text is left out");
        return;
    }
    CheckCharacters(text.font, fontName.value_or(""), text.text.std(), label, mFile, Line(block), mReport);
}

void nsScreenCheck::Image(const nsTextItem& block) {
    const nsLevelItems keys = ItemsOf(mSource, block);
    const nsTextItem* res = FirstItem(keys, "res", true);
    bool sized = false;
    // An empty "$res" is not entered, so it counts as giving no size.
    if (res && res->begin != res->end) {
        CheckImageBlock(mSource, *res, mFile, false, mAssets, mReport);
        const nsLevelItems inside = ItemsOf(mSource, *res);
        const nsTextItem* texSize = FirstItem(inside, "tex_size", false);
        const std::vector<float> numbers = texSize ? ItemNumbers(mSource, *texSize, 2) : std::vector<float>();
        // Both sides must be given and differ from 0; "64 0" leaves sized false.
        sized = numbers.size() == 2 && numbers[0] != 0.0f && numbers[1] != 0.0f;
    }
    // Without a size of its own the image is drawn at its rectangle's size, which a missing tex_size makes 0.
    if (!sized && !FirstItem(keys, "size", false)) {
        mReport.Add(mFile, Line(block),
                    "the image has no \"$size\" and its \"$res\" no \"$tex_size\": it is drawn "
                    "with size 0, so it shows nothing");
    }
}

void nsScreenCheck::Control(nsParseReader* reader, const nsTextItem& block) {
    nsMenuManager* menus = nsMenuManager::Get();
    // A missing manager and a name it makes no control for both end in an empty pointer. The
    // unique_ptr frees the control on every way out.
    std::unique_ptr<nsMenuControl> control(menus ? menus->CreateControl(reader->current.name) : nullptr);
    if (!control) {
        return; // texts, images, and unknown blocks the layout check has told
    }
    const nsLevelItems keys = ItemsOf(mSource, block);
    const std::string id = StringKey(keys, "id", "noid");
    const std::string label = std::string(KindName(block.name)) + " \"" + id + "\"";
    // Set before Load, so the control already has its window while it loads. mOwner is a member
    // and outlives each control made here.
    control->owner = &mOwner;
    if (!control->Load(reader)) {
        const nsTextItem* styleKey = FirstItem(keys, "style", false);
        const std::string style = StringKey(keys, "style", "noid");
        // This reason is kept whole when no "$style" is given: the branch below only puts the
        // cause in front of it, and the style name then reads "noid".
        std::string why = "the style file has no " + block.name + " style \"" + style + "\"";
        if (!styleKey) {
            why = "it names no \"$style\" (so it asks for \"noid\"), and " + why;
        }
        // The speaker is the game's own addition: the game plays without it.
        if (block.name == "sound_switch") {
            mReport.Warn(mFile, Line(block), label + " is left out: " + why);
        } else {
            mReport.Add(mFile, Line(block), label + " is left out: " + why);
        }
        return;
    }
    // A style of another class makes look null, and CheckCharacters then gets a null font with an
    // empty name.
    const auto* look = dynamic_cast<const nsMenuTextStyle*>(control->style);
    const nsFont* font = look ? look->font : nullptr;
    // A control without "$text" still has characters to check: "noname" for a button, "nolabel"
    // for a check box, and none for the others.
    const char* absentText = block.name == "simple_button"  ? "noname"
                             : block.name == "simple_check" ? "nolabel"
                                                            : "";
    CheckCharacters(font, font ? font->name : "", StringKey(keys, "text", absentText), label, mFile,
                    Line(block), mReport);
    if (block.name == "simple_edit") {
        if (const nsTextItem* maxLen = FirstItem(keys, "max_len", false)) {
            const std::vector<float> numbers = ItemNumbers(mSource, *maxLen, 1);
            const float value = numbers.empty() ? 0.0f : numbers[0];
            // Written as a negated range so that a NaN is caught too. A value without a number
            // counts as 0 and is reported; 255.5 passes, because the upper bound is "below 256".
            if (!(value >= 1.0f && value < 256.0f)) {
                mReport.Add(mFile, Line(*maxLen),
                            "\"$max_len\" " + NumberText(value) +
                                " lies outside 1 to 255: the field takes 255");
            }
        }
    }
}

void nsScreenCheck::Ids() {
    nsMenuManager* menus = nsMenuManager::Get();
    if (!menus) {
        return;
    }
    // The window as the game makes it; the manager keeps it, and finds it by an id of its own.
    auto* window = new nsMenuWnd(mScreen.windowId);
    if (!menus->LoadMenu(mFile.c_str(), window)) {
        return;
    }
    for (const nsRequiredId& required : mScreen.ids) {
        // An empty type selects the search among the static texts, so type may be empty but not
        // null.
        const bool isText = required.type[0] == '\0';
        if (isText ? window->FindText(required.id) != nullptr
                   : window->FindControl(required.id, required.type) != nullptr) {
            continue;
        }
        std::string message = std::string("no ") + KindName(required.type) + " \"" + required.id + "\"";
        if (!isText) {
            message += " (" + std::string(required.type) + ")";
        }
        message += ": " + std::string(required.lost);
        // The search by type has failed here, so a hit with an empty type means that a control of
        // some other type holds the id. For a required text, the same search finds a control
        // standing where a text is expected.
        if (!isText && window->FindControl(required.id, "")) {
            message += "; a control of another type has that id";
        } else if (isText && window->FindControl(required.id, "")) {
            message += "; a control has that id, but the game looks for a \"$text\" block";
        }
        mReport.Add(mFile, 0, message);
    }
    if (mScreen.needsClosingButton) {
        bool closes = false;
        // One button with close set is enough. The cast gives null for controls that are not
        // buttons, and a window without controls is reported as well.
        for (const nsSmartPtr<nsMenuControl>& control : window->controls) {
            const auto* button = dynamic_cast<const nsMenuButton*>(control.Get());
            closes = closes || (button && button->close);
        }
        if (!closes) {
            mReport.Add(
                mFile, 0,
                "no button closes the screen (\"$close 1\"): the player can not get back to the game");
        }
    }
}

} // namespace

// Built on the first call and kept for the rest of the run, so references to its entries stay
// valid. The values of an entry follow the order of the struct's members: file, window id, loss,
// ids, closing button.
const std::vector<nsScreenFile>& GameScreens() {
    static const std::vector<nsScreenFile> screens = {
        {"scripts/menu_ingame.txt",
         "IDM_INGAME",
         "the in-game screen never opens, and the game has no board",
         {{"IDT_SCORE", "", "the score is not shown"},
          {"IDT_TIME", "", "the play time is not shown"},
          {"ID_NEW", "simple_button", "no new game can be started"},
          {"ID_EXIT", "simple_button", "the game can not be left with a button"},
          {"ID_MORE_GAMES", "simple_button", "the games site can not be opened"},
          {"ID_ONLINE", "simple_button", "the game's page can not be opened"}},
         false},
        {"scripts/menu_score.txt",
         "IDM_SCORE",
         "the score screen never opens",
         {{"IDT_SCORE", "", "the final score is not shown"},
          {"IDT_TIME", "", "the play time is not shown"},
          {"ID_YES", "simple_button", "the game's folder on the games site can not be opened"}},
         true},
        {"scripts/menu_help.txt",
         "IDM_HELP",
         "the help screen never opens",
         {{"ID_DONTSHOW", "simple_check", "the help can not be kept from showing at every new game"}},
         true},
    };
    return screens;
}

void CheckMenuFile(const nsScreenFile& screen, nsAssetCheck& assets, nsFontCheck& fonts,
                   nsCheckReport& report) {
    // A new object for each file keeps the source text, the items and the owner window of one
    // screen apart from those of the next.
    nsScreenCheck check(screen, assets, fonts, report);
    check.Run();
}
