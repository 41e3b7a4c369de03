// The data checker on a clean small data folder and on that folder with one thing broken at a time.
#include "app/pflib.h"
#include "tests/check/check_folder.h"
#include "tools/check/check_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs CheckGameData on a data folder, whole or damaged, and compares the problems it leaves in an
// nsCheckReport with those expected. The call is handed no path, so the folder has to be set up,
// and its damage done, beforehand. A few tests judge a folder as a whole by its errors and
// warnings. The rest come from the kBrokenCases table: one parameterised test makes the row's
// edit, finds the expected line in the edited text and searches the report for a problem that
// fits. Printed turns the report into text for failure messages, and one test also searches that
// text.
std::string Printed(const nsCheckReport& report) {
    std::ostringstream out;
    report.Print(out, "");
    return out.str();
}

TEST(DataCheck, CleanFixtureHasNoProblem) {
    nsCheckFolder folder;
    nsCheckReport report;
    CheckGameData(report);
    EXPECT_TRUE(report.Empty()) << Printed(report);
}

TEST(DataCheck, ShippedDataHasNoProblem) {
    // The data root is state shared by the whole process, and this test points it at the build's
    // own folder instead of a scratch copy. The old root is kept and put back right after the
    // check, so that tests run later in the same process do not read from here.
    const std::string old = TFile::GetDataRoot();
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    nsCheckReport report;
    CheckGameData(report);
    TFile::SetDataRoot(old);
    EXPECT_TRUE(report.Empty()) << Printed(report);
}

// The data folder cut down to what the effect files, styles, menus and fonts name and the board needs:
// no sharper variants, none of the additions' own files. The game plays it.
void KeepThePartsFilesOnly(const nsCheckFolder& folder) {
    // Files are removed while the walk is under way. The standard leaves open whether the iterator
    // still shows an entry removed after it was created, which does no harm here: remove on a path
    // that is already gone returns false and does not throw.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.find("@2x.") != std::string::npos || name.find("@3x.") != std::string::npos) {
            std::filesystem::remove(entry.path());
        }
    }
    for (const char* addition : {"textures/speaker.png", "sounds/refuse.ogg"}) {
        std::filesystem::remove(folder.Path() / addition);
    }
}

// The scripts are left untouched and still name the removed files, which is what brings out the
// warnings. Both counts matter: no error shows that the cut-down folder passes, and at least one
// warning shows that the missing files were noticed.
TEST(DataCheck, ThePartsFilesAlonePassWithWarnings) {
    nsCheckFolder folder;
    KeepThePartsFilesOnly(folder);
    nsCheckReport report;
    CheckGameData(report);
    EXPECT_EQ(report.Errors(), 0u) << Printed(report);
    EXPECT_GT(report.Warnings(), 0u);
    const std::string printed = Printed(report);
    // Each piece is searched for on its own, anywhere in the output. The third stops at the colon
    // before the line number and the fourth starts after it, so the style file can gain or lose
    // lines without breaking this test.
    for (const char* told :
         {"textures/cells.png: warning: its 2x variant", "sounds/refuse.ogg: warning: ",
          "scripts/menu_styles.txt:", "warning: texture \"textures/speaker.png\" does not exist"}) {
        EXPECT_NE(printed.find(told), std::string::npos) << told << " in\n" << printed;
    }
}

// The counterpart of the test before: with the same files missing, a picture the board needs is
// now present but unreadable. This must count as an error, however many warnings stand around it.
TEST(DataCheck, ABrokenRequiredFileStillFails) {
    nsCheckFolder folder;
    KeepThePartsFilesOnly(folder);
    folder.Write("textures/cells.png", "not a picture");
    nsCheckReport report;
    CheckGameData(report);
    EXPECT_GT(report.Errors(), 0u) << Printed(report);
    // The error count alone could be met by a problem in some other file. So one and the same
    // entry has to name the cells texture, be an error and carry the PNG message.
    bool cells = false;
    for (const nsCheckProblem& problem : report.Problems()) {
        cells = cells || (problem.file == "textures/cells.png" && !problem.warning &&
                          problem.message.find("not a PNG image") != std::string::npos);
    }
    EXPECT_TRUE(cells) << Printed(report);
}

// kFifo puts a FIFO in the file's place, kCut keeps its first find bytes, kSparse makes it 3 GiB of nothing.
enum class Edit { kReplace, kPrepend, kAppend, kWrite, kDelete, kCopy, kFifo, kCut, kSparse };

// One row of the table: an edit, and the one problem it must lead to. Rows are filled in member
// order, so a new member belongs at the end or every row has to change. The use of find and text
// depends on edit; kDelete, kFifo and kSparse read neither.
struct BrokenCase {
    std::string name;
    // Picks the branch of the switch in IsReportedWhereItLies. A new kind of edit needs a branch
    // there, or the file stays as it was and the row tests undamaged data.
    Edit edit;
    std::string file;
    // kCut uses this too, as a decimal number in text form: "43" keeps the first 43 bytes.
    std::string find; // kReplace: the text replaced; kCopy: the data file copied over file
    std::string text; // what replaces it, or is written, prepended or appended
    // Often not the edited file: a damaged texture or sound is reported in the script that names
    // it. TextureUndecodable overwrites textures/background.png and expects the problem in
    // scripts/menu_ingame.txt.
    std::string reportedFile;
    std::string lineOf; // the first line holding this text in the edited file; "" for the whole file
    // A part of the expected message, matched as a substring, so a row can leave out wording or
    // numbers it does not care about.
    std::string message;
    // Rows that stop after message get false and so expect an error. The flag is compared both
    // ways: a warning where an error is expected fails the row as well.
    bool warning = false; // data the game plays all the same
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it, a parameter would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Holds no state of its own and only gives TEST_P its parameter. The data folder is built in the
// test body, once for each row, so a row starts from a fresh copy of the fixtures.
class BrokenData : public testing::TestWithParam<BrokenCase> {};

// Gives the 1-based line on which the first match starts, by counting the line feeds before it. In
// "a\nb\n$c" the text "$c" starts at offset 4 with two line feeds before it, so the result is 3.
// An empty or absent snippet gives 0, the line number expected of a problem that concerns the
// whole file.
int LineOf(const std::string& text, const std::string& snippet) {
    const size_t at = text.find(snippet);
    if (snippet.empty() || at == std::string::npos) {
        return 0;
    }
    int line = 1;
    for (size_t i = 0; i < at; ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

// Works in a fixed order: edit the file, find the expected line in the edited text, run the
// checker, search its report. The line can not be worked out before the edit, since kPrepend and
// some replacements move the lines below them.
TEST_P(BrokenData, IsReportedWhereItLies) {
    const BrokenCase& c = GetParam();
    nsCheckFolder folder;
    // Read before the switch because kReplace, kPrepend, kAppend and kCut build the new content
    // from the old one.
    std::string text = folder.Read(c.file);
    switch (c.edit) {
    case Edit::kReplace: {
        // Only the first match is replaced, so a row's find text has to be long enough to reach
        // the right place. A text the fixture no longer holds stops the row here; otherwise the
        // checker would run on unbroken data and be blamed for finding nothing.
        const size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << "the fixture has no " << c.find;
        text.replace(at, c.find.size(), c.text);
        folder.Write(c.file, text);
        break;
    }
    case Edit::kPrepend:
        folder.Write(c.file, c.text + text);
        break;
    case Edit::kAppend:
        folder.Write(c.file, text + c.text);
        break;
    case Edit::kWrite:
        folder.Write(c.file, c.text);
        break;
    case Edit::kDelete:
        std::filesystem::remove(folder.Path() / c.file);
        break;
    case Edit::kCopy:
        // Here find is a file name, not a text. TextureVariantOfWrongSize puts the 2x background,
        // 1280 by 960, in place of the 3x one, where 3 times 640 by 480 asks for 1920 by 1440.
        folder.Write(c.file, folder.Read(c.find));
        break;
    case Edit::kFifo:
        // mkfifo fails with EEXIST when the name is taken, so the plain file has to go first.
        std::filesystem::remove(folder.Path() / c.file);
        ASSERT_EQ(mkfifo((folder.Path() / c.file).c_str(), 0600), 0);
        break;
    case Edit::kCut:
        folder.Write(c.file, text.substr(0, std::stoul(c.find)));
        break;
    case Edit::kSparse:
        // The cast comes before the shift because 3 << 30 does not fit a 32-bit int; the result is
        // 3221225472 bytes. truncate lengthens the file without writing data, so no 3 GiB have to
        // be written, while the size alone is far beyond the 32 MiB named in the expected message.
        ASSERT_EQ(truncate((folder.Path() / c.file).c_str(), off_t(3) << 30), 0);
        break;
    }
    // This reads the reported file whole. Rows with kFifo or kSparse therefore have to name a
    // script as reportedFile: a plain read of the FIFO would wait for a writer, and the sparse
    // file would bring 3 GiB into memory.
    const int line = LineOf(folder.Read(c.reportedFile), c.lineOf);
    ASSERT_TRUE(c.lineOf.empty() || line > 0) << "the edited file has no " << c.lineOf;

    nsCheckReport report;
    CheckGameData(report);
    bool found = false;
    for (const nsCheckProblem& problem : report.Problems()) {
        // File, line, message and kind have to agree within one problem. Further problems are
        // allowed, since one edit can cause several: BlockTouchingBrace and
        // BlockTouchingBraceLosesText make the same edit, one expecting the report at the block
        // and the other the lost score text.
        found =
            found || (problem.file == c.reportedFile && problem.line == line &&
                      problem.message.find(c.message) != std::string::npos && problem.warning == c.warning);
    }
    EXPECT_TRUE(found) << "expected " << c.reportedFile << ":" << line << ": "
                       << (c.warning ? "warning: " : "") << "..." << c.message << "...\ngot:\n"
                       << Printed(report);
    // A warning is data the game plays: no error comes with it.
    if (c.warning) {
        EXPECT_EQ(report.Errors(), 0u) << Printed(report);
    }
}

const char* const kStyles = "scripts/menu_styles.txt";
const char* const kInGame = "scripts/menu_ingame.txt";
const char* const kScore = "scripts/menu_score.txt";
const char* const kHelp = "scripts/menu_help.txt";
const char* const kTrail = "scripts/part_mouse.txt";
const char* const kFont = "fonts/default.txt";

// A font of two characters on the baked font's texture, for the font cases to break.
std::string SmallFont(const std::string& texture, const std::string& firstChar) {
    return "$version 1\n$textures { $tex \"" + texture + "\" }\n$chars_data {\n    $char { " + firstChar +
           " }\n    $char { $code 49 $coord 8 0 $size 8 10 $offs 0 10 $step 8 }\n}\n";
}
// A complete block for '0' (code 48), for the rows where the texture is the broken part and the
// character must not add a problem of its own.
const char* const kDigitZero = "$code 48 $coord 0 0 $size 8 10 $offs 0 10 $step 8";

const BrokenCase kBrokenCases[] = {
    // Names the loaders do not know, and values that do not scan.
    {"KeyTypo", Edit::kReplace, kStyles, "$sound_down", "$sound_dwn", kStyles, "$sound_dwn",
     "unknown key \"$sound_dwn\" in \"$simple_button\": the game does not read it (did you mean "
     "\"$sound_down\"?)"},
    {"BlockTypo", Edit::kReplace, kInGame, "$image {", "$imagee {", kInGame, "$imagee",
     "unknown block \"$imagee\""},
    {"KeyGivenTwice", Edit::kReplace, kStyles, "$id \"b\"", "$id \"b\" $id \"bb\"", kStyles, "$id \"bb\"",
     "\"$id\" is given again: the game reads only the first, on line 3"},
    {"DecimalComma", Edit::kReplace, kTrail, "$size_scale 4 8", "$size_scale 4,8", kTrail, "$size_scale",
     "\"$size_scale\" needs 2 numbers, but \"4,8\" gives only 1"},
    {"NoNumber", Edit::kReplace, kTrail, "$part_count 5", "$part_count five", kTrail, "$part_count",
     "\"$part_count\" needs 1 number, but \"five\" does not scan as one"},
    {"TextAfterNumber", Edit::kReplace, kTrail, "$part_count 5", "$part_count 5x", kTrail, "$part_count",
     "text after the numbers of \"$part_count\" is not read: \"x\""},
    {"ColourOutOfRange", Edit::kReplace, kTrail, "$color 1 1 1 1", "$color 1 2 1 1", kTrail, "$color 1 2",
     "has the part 2, outside 0 to 1"},
    {"UnquotedString", Edit::kReplace, kTrail, "\"textures/part_glow.png\"", "textures/part_glow.png", kTrail,
     "$texture", "the value of \"$texture\" is not a quoted string"},
    {"UnknownBlendMode", Edit::kReplace, kTrail, "\"add\"", "\"Add\"", kTrail, "$blend_mode",
     "\"$blend_mode\" \"Add\" is not one of \"blend\", \"add\", \"sub\" or \"mul\": the game takes "
     "\"blend\""},
    {"KeyWithoutMarker", Edit::kPrepend, kTrail, "", "part_count 5\n", kTrail, "part_count 5",
     "text outside any key is not read: \"part_count 5\""},
    {"CommentJoinsLines", Edit::kReplace, kTrail, "$part_count 5", "$part_count 5// five\n0", kTrail,
     "// five", "the game reads \"50\" as one word"},
    {"ZeroByte", Edit::kAppend, kTrail, "", std::string("// the end\n\0$part_count 9\n", 25), kTrail,
     std::string("\0$part_count", 12), "the file holds a zero byte here: the game reads nothing after it"},
    {"UnclosedBlock", Edit::kAppend, kTrail, "", "$color_key { $key 1\n", kTrail, "$color_key { $key 1\n",
     "block \"$color_key\" has no closing \"}\""},
    {"EmptyBlock", Edit::kReplace, kStyles,
     "$img_over { $texture \"textures/menu_button.png\" $tex_pos 0 34 $tex_size 160 34 }", "$img_over {}",
     kStyles, "$img_over {}", "empty block \"$img_over\" can not be entered"},
    {"BlockTouchingBrace", Edit::kReplace, kInGame, "}\n$text { $id \"IDT_SCORE\"",
     "}$text { $id \"IDT_SCORE\"", kInGame, "$text { $id \"IDT_SCORE\"",
     "touches the \"}\" before it: the game's search steps over it"},
    {"BlockTouchingBraceLosesText", Edit::kReplace, kInGame, "}\n$text { $id \"IDT_SCORE\"",
     "}$text { $id \"IDT_SCORE\"", kInGame, "", "no text \"IDT_SCORE\": the score is not shown"},

    // Effect files that read but show nothing.
    {"SizeKeysOutOfOrder", Edit::kReplace, kTrail, "$size_key 0 1\n$size_key 1 0",
     "$size_key 1 0\n$size_key 0 1", kTrail, "$size_key 0 1",
     "\"$size_key\" time 0 comes after the later time 1 on line 5"},
    {"SizeKeyTimeClamped", Edit::kReplace, kTrail, "$size_key 1 0", "$size_key 1.5 0", kTrail,
     "$size_key 1.5", "\"$size_key\" time 1.5 lies outside 0 to 1: the game takes 1"},
    {"NoSizeKey", Edit::kReplace, kTrail, "$size_key 0 1\n$size_key 1 0\n", "", kTrail, "",
     "no \"$size_key\": every particle is drawn with size 0"},
    {"NoParticles", Edit::kReplace, kTrail, "$part_count 5", "$part_count 0", kTrail, "$part_count",
     "\"$part_count\" is 0: the mouse trail emits no particle"},
    {"EffectFileMissing", Edit::kDelete, "scripts/part_fly.txt", "", "", "scripts/part_fly.txt", "",
     "the file is missing: the trail of a flying score shows nothing"},

    // Fonts.
    {"TextWithoutFont", Edit::kReplace, kInGame, "$id \"IDT_SCORE\" $font \"fonts/default.txt\"",
     "$id \"IDT_SCORE\"", kInGame, "IDT_SCORE",
     "text \"IDT_SCORE\" has no usable font: it names no font; the text is left out"},
    {"TextFontMissing", Edit::kReplace, kHelp, "fonts/default.txt", "fonts/defualt.txt", kHelp, "defualt",
     "has no usable font: its font \"fonts/defualt.txt\" does not load (the file is missing)"},
    {"CharacterNotInFont", Edit::kReplace, kInGame, "$text \"0\"", "$text \"0$1\"", kInGame, "$text \"0$1\"",
     "uses characters the font \"fonts/default.txt\" does not have: character 1"},
    {"FontCodeOutOfRange", Edit::kWrite, kFont, "", SmallFont("fonts/default.png", "$code 300 $size 8 10"),
     kFont, "$code 300", "character code 300 is outside 0 to 255: the character is left out"},
    {"FontTexIdUnknown", Edit::kWrite, kFont, "", SmallFont("fonts/default.png", "$tex_id 1 $code 48"), kFont,
     "$tex_id 1", "\"$tex_id\" 1 names no loaded texture (the font has 1, counted from 0): '0' is left out"},
    {"FontCodeGivenTwice", Edit::kWrite, kFont, "", SmallFont("fonts/default.png", "$code 49"), kFont,
     "$code 49 $", "'1' is given again: this block replaces the one on line 4"},
    {"FontTextureMissing", Edit::kWrite, kFont, "", SmallFont("fonts/nope.png", kDigitZero), kFont, "$tex",
     "texture \"fonts/nope.png\" does not exist"},
    {"FontWithoutTexture", Edit::kWrite, kFont, "", SmallFont("fonts/nope.png", kDigitZero), kFont, "",
     "none of its textures loads: the font does not load"},
    {"FontCharacterOutsideTexture", Edit::kWrite, kFont, "",
     SmallFont("fonts/default.png", "$code 48 $coord 9000 0"), kFont, "9000",
     "'0' at 9000 0 size 0 0 reaches outside its texture"},
    {"FontMissing", Edit::kDelete, kFont, "", "", kFont, "",
     "the file is missing: the flying scores are not drawn"},

    // Styles and controls.
    {"StyleFontMissing", Edit::kReplace, kStyles, "fonts/default.txt", "fonts/none.txt", kStyles,
     "$simple_button",
     "the game drops the style \"b\" (simple_button): its font \"fonts/none.txt\" does not load (the file is "
     "missing)"},
    {"StyleWithoutUpImage", Edit::kReplace, kStyles, "$img_up { $texture \"textures/menu_check.png\"",
     "$img_upp { $texture \"textures/menu_check.png\"", kStyles, "$simple_check",
     "the game drops the style \"c\" (simple_check): it has no \"$img_up\" block"},
    {"StyleWithoutSize", Edit::kReplace, kStyles, "$tex_pos 0 0 $tex_size 160 34", "$tex_pos 0 0", kStyles,
     "$img_up",
     "\"$img_up\" gives no \"$tex_size\" width and height: the control has no size and can not be clicked"},
    {"StyleGivenTwice", Edit::kAppend, kStyles, "",
     "$simple_check {\n $id \"c\" $font \"fonts/default.txt\" $img_up { $texture \"textures/menu_check.png\" "
     "$tex_size 20 20 }\n}\n",
     kStyles, "$simple_check {\n $id",
     "style \"c\" (simple_check) is given again: controls get the one on line 10"},
    {"UnknownControlType", Edit::kAppend, kStyles, "", "$simple_slider { $id \"s\" }\n", kStyles,
     "$simple_slider", "unknown block \"$simple_slider\""},
    {"ControlStyleMissing", Edit::kReplace, kInGame, "$id \"ID_NEW\" $style \"b\"",
     "$id \"ID_NEW\" $style \"x\"", kInGame, "ID_NEW",
     "button \"ID_NEW\" is left out: the style file has no simple_button style \"x\""},
    {"ControlWithoutStyle", Edit::kReplace, kInGame, "$id \"ID_NEW\" $style \"b\"", "$id \"ID_NEW\"", kInGame,
     "ID_NEW", "it names no \"$style\" (so it asks for \"noid\")"},
    {"SoundMissing", Edit::kReplace, kStyles, "sounds/menu_click.ogg", "sounds/menu_clik.ogg", kStyles,
     "menu_clik", "sound \"sounds/menu_clik.ogg\" does not exist"},
    {"SoundUndecodable", Edit::kWrite, "sounds/menu_click.ogg", "", "OggS but no Vorbis stream follows",
     kStyles, "menu_click", "sound \"sounds/menu_click.ogg\" is not an Ogg Vorbis sound the game can decode"},
    {"BoardSoundUndecodable", Edit::kWrite, "sounds/blast.ogg", "", "OggS", "sounds/blast.ogg", "",
     "the file is not an Ogg Vorbis sound the game can decode: a removed group makes no sound"},

    // Screens and their ids.
    {"ScreenFileEmpty", Edit::kWrite, kScore, "", "", kScore, "",
     "the file is empty: the score screen never opens"},
    {"ButtonIdMissing", Edit::kReplace, kInGame, "\"ID_ONLINE\"", "\"ID_0NLINE\"", kInGame, "",
     "no button \"ID_ONLINE\" (simple_button): the game's page can not be opened"},
    {"TextIdMissing", Edit::kReplace, kScore, "\"IDT_TIME\"", "\"IDT_TIM\"", kScore, "",
     "no text \"IDT_TIME\": the play time is not shown"},
    {"CheckBoxOfWrongType", Edit::kReplace, kHelp, "$simple_check { $id \"ID_DONTSHOW\" $style \"c\"",
     "$simple_button { $id \"ID_DONTSHOW\" $style \"b\"", kHelp, "",
     "no check box \"ID_DONTSHOW\" (simple_check): the help can not be kept from showing at every new game; "
     "a "
     "control of another type has that id"},
    {"NoClosingButton", Edit::kReplace, kHelp, "$close 1", "$close 0", kHelp, "",
     "no button closes the screen (\"$close 1\"): the player can not get back to the game"},
    {"ImageShowsNothing", Edit::kReplace, kInGame, "$size 640 480", "$pos 0 0", kInGame, "$image",
     "it is drawn with size 0, so it shows nothing"},

    // Textures.
    {"TextureMissing", Edit::kReplace, kInGame, "textures/background.png", "textures/backgrnd.png", kInGame,
     "backgrnd", "texture \"textures/backgrnd.png\" does not exist"},
    {"TextureUndecodable", Edit::kWrite, "textures/background.png", "", "\x89PNG\r\n\x1a\n but cut short",
     kInGame, "background.png", "texture \"textures/background.png\" is not a PNG image the game can decode"},
    // Files the game's guarded open refuses; a checker that opened them blocking would hang here.
    {"TextureIsAFifo", Edit::kFifo, "textures/background.png", "", "", kInGame, "background.png",
     "texture \"textures/background.png\" is not a plain file"},
    {"SoundIsAFifo", Edit::kFifo, "sounds/menu_click.ogg", "", "", kStyles, "menu_click",
     "sound \"sounds/menu_click.ogg\" is not a plain file"},
    {"TextureHugeAndSparse", Edit::kSparse, "textures/background.png", "", "", kInGame, "background.png",
     "texture \"textures/background.png\" is larger than the game reads (32 MiB)"},
    {"TextureNameLeavesTheData", Edit::kReplace, kInGame, "textures/background.png",
     "textures/../textures/background.png", kInGame, "background.png",
     "texture \"textures/../textures/background.png\" leaves the data folder"},
    // Cut two bytes into the body of its bKGD chunk: libpng once re-read stale chunk headers for ever.
    {"TextureCutInsideAnAncillaryChunk", Edit::kCut, "textures/background.png", "43", "", kInGame,
     "background.png", "texture \"textures/background.png\" is not a PNG image the game can decode"},
    {"CellTextureTooSmall", Edit::kCopy, "textures/cells.png", "textures/menu_check.png", "",
     "textures/cells.png", "", "so it needs at least 96 by 64"},
    // The sharper variants beside a texture or font atlas, reported where the 1x file is named.
    {"TextureVariantMissing", Edit::kDelete, "textures/background@2x.png", "", "", kInGame, "background.png",
     "texture \"textures/background.png\": its 2x variant \"textures/background@2x.png\" is missing", true},
    {"TextureVariantOfWrongSize", Edit::kCopy, "textures/background@3x.png", "textures/background@2x.png", "",
     kInGame, "background.png",
     "its 3x variant \"textures/background@3x.png\" is 1280 by 960, not 3 times the 1x image's 640 by 480 "
     "(1920 by 1440)",
     true},
    {"TextureVariantUndecodable", Edit::kWrite, "textures/background@2x.png", "", "\x89PNG\r\n\x1a\n cut",
     kInGame, "background.png",
     "its 2x variant \"textures/background@2x.png\" is not a PNG image the game can decode", true},
    {"FontAtlasVariantMissing", Edit::kDelete, "fonts/default@3x.png", "", "", kFont, "$tex \"",
     "texture \"fonts/default.png\": its 3x variant \"fonts/default@3x.png\" is missing", true},
    {"CellVariantMissing", Edit::kDelete, "textures/cells@2x.png", "", "", "textures/cells.png", "",
     "its 2x variant \"textures/cells@2x.png\" is missing, so the 1x image is magnified", true},
    // The files of the game's own additions: the game plays without them.
    {"SpeakerTextureMissing", Edit::kDelete, "textures/speaker.png", "", "", kStyles, "speaker.png",
     "texture \"textures/speaker.png\" does not exist", true},
    {"RefusedClickSoundMissing", Edit::kDelete, "sounds/refuse.ogg", "", "", "sounds/refuse.ogg", "",
     "the file does not exist: a refused click makes no sound", true},
    {"SpeakerStyleWithoutImage", Edit::kReplace, kStyles,
     "$img_on { $texture \"textures/speaker.png\" $tex_pos 0 0 $tex_size 24 24 }", "", kStyles,
     "$sound_switch", "the game drops the style \"speaker\" (sound_switch): it has no \"$img_on\" block",
     true},
    {"SpeakerStyleMissing", Edit::kReplace, kInGame, "$style \"speaker\"", "$style \"speakr\"", kInGame,
     "$sound_switch", "speaker \"ID_SOUND\" is left out: the style file has no sound_switch style \"speakr\"",
     true},
    {"RectangleOutsideTexture", Edit::kReplace, kStyles, "$tex_pos 0 34 $tex_size 160 34",
     "$tex_pos 0 34 $tex_size 1600 34", kStyles, "$img_over", "outside its texture"},
};

// The row's name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so a new row needs a name of that form that no other
// row has.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenData, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

} // namespace
