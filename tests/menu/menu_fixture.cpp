// The setting of the menu tests: data folder, managers, logging window and spy control.
#include "tests/menu/menu_fixture.h"

#include "config/parse_reader.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"

#include <filesystem>

// Sets up the world a menu test runs in and records what happens there. SetUp resets the headless
// backend, empties the shared log and fills a temporary folder with textures, fonts and sounds;
// only then does it create the font manager and the menu manager, which TearDown destroys in
// reverse order. Tests hand style and menu text to the load helpers, which write it into the
// folder and have the menu manager read it back. Logging windows and spy controls append to one
// static vector returned by reference, so entries from different objects keep their true order,
// but they also outlive a test unless cleared.
std::vector<std::string>& MenuLog() {
    static std::vector<std::string> log;
    return log;
}

// The extern declaration in the header gives this constant external linkage; without it a const
// pointer at namespace scope would be private to this file and the tests could not link to it.
const char* const kStyles = R"(
$simple_button {
    $id "b"
    $font "fonts/test.txt"
    $img_up { $texture "textures/t.png" $tex_pos 0 0 $tex_size 40 20 }
    $img_over { $texture "textures/t.png" $tex_pos 0 20 $tex_size 40 20 }
    $img_down { $texture "textures/t.png" $tex_pos 0 40 $tex_size 40 20 }
    $text_scale 2 1
    $sound_down "sounds/down.ogg"
    $sound_over "sounds/over.ogg"
}
$simple_check {
    $id "c"
    $font "fonts/test.txt"
    $img_up { $texture "textures/t.png" $tex_pos 0 0 $tex_size 20 20 }
    $img_over { $texture "textures/t.png" $tex_pos 20 0 $tex_size 20 20 }
    $img_down { $texture "textures/t.png" $tex_pos 40 0 $tex_size 20 20 }
    $img_check { $texture "textures/t.png" $tex_pos 0 20 $tex_size 20 20 }
    $text_scale 2 1
    $sound_down "sounds/down.ogg"
    $sound_over "sounds/over.ogg"
}
$simple_edit {
    $id "e"
    $font "fonts/test.txt"
    $img_up { $texture "textures/t.png" $tex_pos 0 0 $tex_size 100 20 }
    $img_over { $texture "textures/t.png" $tex_pos 0 20 $tex_size 100 20 }
    $text_scale 2 1
    $sound_over "sounds/over.ogg"
}
$spy { $id "s" }
)";

namespace {

// Builds a font description in which a glyph's step is also its width. For 'a' the line reads
// "$char { $code 97 $coord 0 0 $size 5 8 $offs 0 8 $step 5 }".
std::string FontText(const char* texture) {
    std::string text = "$version 1\n$textures { $tex \"" + std::string(texture) + "\" }\n$chars_data {\n";
    // The codes are ints so that to_string writes the number, 97, and not the letter.
    const struct {
        int code;
        int step;
    } glyphs[] = {{' ', 4}, {'_', 6}, {'a', 5}, {'b', 7}, {'c', 9}};
    for (const auto& glyph : glyphs) {
        text += "$char { $code " + std::to_string(glyph.code) + " $coord 0 0 $size " +
                std::to_string(glyph.step) + " 8 $offs 0 8 $step " + std::to_string(glyph.step) + " }\n";
    }
    return text + "}\n";
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// LogWnd

LogWnd::~LogWnd() {
    // The counter belongs to the test and must outlive the window; null means nobody counts.
    if (mDestroyed) {
        ++*mDestroyed;
    }
}

// Logging the top window along with the message shows whether the stack had already changed when
// the message was sent. With no manager or an empty stack the entry ends in "top=none".
bool LogWnd::OnMessage(const char* message) {
    nsMenuManager* menus = nsMenuManager::Get();
    nsMenuWnd* top = menus ? menus->GetTopMenu() : nullptr;
    Note(id.std() + ":" + message + " top=" + (top ? top->id.std() : "none"));
    return false;
}

bool LogWnd::OnControlMessage(nsMenuControl* control, const char* message) {
    Note(id.std() + ":" + control->id.std() + ":" + message);
    // The callback runs after the entry is written, so whatever it causes is logged behind the
    // message that caused it.
    if (onControl) {
        onControl(control);
    }
    return false;
}

void LogWnd::Note(std::string entry) const {
    // The plays are counted afresh from the backend's records for each entry, which shows whether
    // a sound came before or after a message: the first entry after two plays ends in " plays=2".
    if (notePlays) {
        int plays = 0;
        for (const headless::SoundRecord& record : headless::Sounds()) {
            plays += record.kind == headless::SoundRecord::kPlay ? 1 : 0;
        }
        entry += " plays=" + std::to_string(plays);
    }
    MenuLog().push_back(entry);
}

// ---------------------------------------------------------------------------------------------------------
// SpyControl

bool SpyControl::Load(nsParseReader* reader) {
    // When the base load fails, the size is not read and the failure is passed on.
    if (!nsMenuControl::Load(reader)) {
        return false;
    }
    SelectKey(reader, "size");
    GetVector2(reader, &size.x, &size.y);
    return true;
}

void SpyControl::OnKeyUp(int32_t key) {
    MenuLog().push_back(id.std() + ".KeyUp " + std::to_string(key));
}

void SpyControl::OnKeyDown(int32_t key, int32_t flags) {
    MenuLog().push_back(id.std() + ".KeyDown " + std::to_string(key) + " " + std::to_string(flags));
}

void SpyControl::OnChar(int32_t code) {
    MenuLog().push_back(id.std() + ".Char " + std::to_string(code));
}

void SpyControl::OnMouseUp(float x, float y) {
    // Coordinates are cut toward zero to keep expected entries short: 12.9 is logged as 12. The
    // same holds for Down and Move.
    MenuLog().push_back(id.std() + ".Up " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

void SpyControl::OnMouseDown(float x, float y) {
    MenuLog().push_back(id.std() + ".Down " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

void SpyControl::OnMouseMove(float x, float y) {
    MenuLog().push_back(id.std() + ".Move " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

void SpyControl::OnMouseEnter() {
    MenuLog().push_back(id.std() + ".Enter");
}

void SpyControl::OnMouseLeave() {
    MenuLog().push_back(id.std() + ".Leave");
}

bool SpyControl::HitTest(float x, float y) {
    // Both edges count as hits: with pos.x 10 and size.x 20, x hits from 10 to 30 inclusive. Two
    // spies that touch are therefore both hit on the shared edge.
    return pos.x <= x && x <= pos.x + size.x && pos.y <= y && y <= pos.y + size.y;
}

void SpyControl::Update(float frameTime) {
    // to_string writes a float with six decimals, so a frame time of 0.5 is logged as "0.500000".
    MenuLog().push_back(id.std() + ".Update " + std::to_string(frameTime));
}

void SpyControl::Draw() {
    MenuLog().push_back(id.std() + ".Draw");
}

// ---------------------------------------------------------------------------------------------------------
// MenuTest

void MenuTest::SetUp() {
    headless::Reset();
    // The log is static and would otherwise still hold the entries of the previous test in this
    // process.
    MenuLog().clear();
    mFolder = std::make_unique<TempFolder>();
    // One white picture serves under three names; the draws are told apart by texture name, not by
    // pixels.
    for (const char* name : {"textures/t.png", "fonts/test.png", "fonts/other.png"}) {
        mFolder->Copy(name, "tests/menu/fixtures/white64.png");
    }
    Write("fonts/test.txt", FontText("fonts/test.png"));
    Write("fonts/other.txt", FontText("fonts/other.png"));
    // The backend vets sounds as the game does: only a whole Ogg Vorbis stream is a sound.
    mFolder->Copy("sounds/over.ogg", std::filesystem::path(VORPELUND_DATA_DIR) / "sounds/menu_over.ogg");
    mFolder->Copy("sounds/down.ogg", std::filesystem::path(VORPELUND_DATA_DIR) / "sounds/menu_click.ogg");

    // The menu manager comes second and goes first, because its styles refer to fonts.
    CreateFontManager();
    nsMenuManager::Create();
}

void MenuTest::TearDown() {
    // A test may already have destroyed the manager itself; destroying it again does nothing.
    nsMenuManager::Destroy();
    DestroyFontManager();
    mFolder.reset();
}

void MenuTest::Write(const std::string& name, const std::string& text) const {
    mFolder->Write(name, text);
}

bool MenuTest::LoadStyles(const std::string& text) const {
    // A test that needs the style file to be absent must call the manager's LoadStyles directly,
    // as this helper creates the file even for empty text.
    Write(nsMenuManager::kStyleFile, text);
    return nsMenuManager::Get()->LoadStyles();
}

bool MenuTest::LoadMenu(const std::string& text, nsMenuWnd* window) {
    // The counter gives each menu of a test its own file, "scripts/menu_0.txt", then
    // "scripts/menu_1.txt", so a later menu does not overwrite one already read.
    const std::string name = "scripts/menu_" + std::to_string(mMenuFiles++) + ".txt";
    Write(name, text);
    // The manager takes the window even when loading fails, so the pointer must not be used after
    // a false result.
    return nsMenuManager::Get()->LoadMenu(name.c_str(), window);
}

nsMenuWnd* MenuTest::LastWindow() const {
    const auto& windows = nsMenuManager::Get()->windows;
    return windows.empty() ? nullptr : windows.back().Get();
}

void MenuTest::RegisterSpy() {
    // Call this before loading spy styles or menus, since style blocks of an unregistered type are
    // skipped.
    nsMenuManager::Get()->RegisterControlType(
        "spy", []() -> nsMenuControl* { return new SpyControl(); },
        []() -> nsMenuCtrlStyle* { return new nsMenuCtrlStyle(); });
}

std::vector<std::string> MenuTest::Plays() {
    std::vector<std::string> plays;
    for (const headless::SoundRecord& record : headless::Sounds()) {
        if (record.kind == headless::SoundRecord::kPlay) {
            plays.push_back(record.name);
        }
    }
    return plays;
}

std::vector<std::string> MenuTest::DrawnTextures() {
    std::vector<std::string> textures;
    for (const headless::RenderRecord& record : headless::Records()) {
        // Both kinds of draw count, and repeats are kept: two draws with one texture give two
        // entries.
        if (record.kind == headless::RenderRecord::kDraw ||
            record.kind == headless::RenderRecord::kDrawIndexed) {
            textures.push_back(record.texture);
        }
    }
    return textures;
}
