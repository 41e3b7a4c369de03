// The layout check: every level of a file walked with the reader's rules and compared with its key table.
#include "tools/check/check_layout.h"

#include "tools/check/item_values.h"

#include "config/scan_float.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace {

// Finds the first and last characters that are not blanks and keeps the text between them. Text of
// blanks alone returns early, since npos as a start would make substr throw.
std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

// Counts the fewest single letter insertions, deletions and replacements that turn a into b. One
// row of the usual table is enough: before step i, row[j] holds the distance from the first i - 1
// letters of a to the first j of b. "postion" to "position" gives 1; two swapped letters, as in
// "szie" and "size", cost 2.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The write to row[j] destroys the value the next column needs as its diagonal, so it
            // is saved first.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Walks one file level by level. Level splits a range of the stripped text into items and matches
// each with the rule's tables: known keys go to Key, which picks String or Numbers, known blocks
// go back into Level with their own rule, and the rest go to Unknown. Messages go out through Add,
// which turns offsets in the stripped text into line numbers. The members are references, so
// source, file and report must outlive the object.
class nsLayoutCheck {
  public:
    nsLayoutCheck(const nsSourceText& source, const std::string& file, nsCheckReport& report)
        : mSource(source), mText(source.Stripped()), mFile(file), mReport(report) {}

    void Level(const nsBlockRule& rule, size_t begin, size_t end);

  private:
    void Add(size_t offset, const std::string& message) {
        mReport.Add(mFile, mSource.LineOf(offset), message);
    }
    void Key(const nsKeyRule& rule, const nsTextItem& item);
    void Numbers(const nsKeyRule& rule, const nsTextItem& item);
    void String(const nsKeyRule& rule, const nsTextItem& item);
    void Unknown(const nsBlockRule& rule, const nsTextItem& item);
    void Trailing(const nsTextItem& item, size_t from, const std::string& what);

    const nsSourceText& mSource;
    const std::string& mText;
    const std::string& mFile;
    nsCheckReport& mReport;
};

void nsLayoutCheck::Level(const nsBlockRule& rule, size_t begin, size_t end) {
    const nsLevelItems level = ListItems(mText, begin, end);
    for (const nsStrayText& stray : level.stray) {
        Add(stray.begin,
            "text outside any key is not read: " + Quote(mText.substr(stray.begin, stray.end - stray.begin)) +
                " (keys and blocks start with \"$\")");
    }
    std::map<std::string, const nsTextItem*> seen;
    for (const nsTextItem& item : level.items) {
        const std::string shown = "\"$" + item.name + "\"";
        const nsKeyRule* key = nullptr;
        const nsBlockRule* block = nullptr;
        if (item.block) {
            for (const nsBlockRule* child : rule.blocks) {
                block = child->name == item.name ? child : block;
            }
        } else {
            for (const nsKeyRule& known : rule.keys) {
                key = known.name == item.name ? &known : key;
            }
        }
        if (!key && !block) {
            Unknown(rule, item);
            continue;
        }
        // The brace keeps keys and blocks apart, so a key and a block of the same name on one
        // level do not count as a repeat.
        const std::string seenName = (item.block ? "{" : "") + item.name;
        const auto earlier = seen.find(seenName);
        const bool repeats = key ? key->repeats : block->repeats;
        // Only the first item of a name is stored, so a third copy also points to the first one's
        // line. A repeated item is still checked below.
        if (earlier != seen.end() && !repeats) {
            Add(item.marker, shown + " is given again: the game reads only the first, on line " +
                                 std::to_string(mSource.LineOf(earlier->second->marker)));
        } else {
            seen.emplace(seenName, &item);
        }
        if (key) {
            Key(*key, item);
            continue;
        }
        if (!item.closed) {
            Add(item.marker, "block " + shown + " has no closing \"}\": it runs to the end of the file");
        }
        if (item.begin == item.end) {
            Add(item.marker, "empty block " + shown +
                                 " can not be entered: the game skips it and stops reading "
                                 "the blocks of this level that follow it");
            continue;
        }
        if (item.afterOtherBlock && block->searchedByName) {
            Add(item.marker, "block " + shown +
                                 " touches the \"}\" before it: the game's search steps over it; "
                                 "put a space or a line break between them");
        }
        // Blocks without a rule never get here, so an unknown block gives one message and none
        // about its contents.
        Level(*block, item.begin, item.end);
    }
}

// The names of keys and blocks go into one list, which serves both the test for the wrong form and
// the search for a near name. The wrong form is tested first, because the name would otherwise be
// suggested as its own nearest match, at distance 0.
void nsLayoutCheck::Unknown(const nsBlockRule& rule, const nsTextItem& item) {
    const std::string shown = "\"$" + item.name + "\"";
    std::vector<std::string> known;
    for (const nsKeyRule& key : rule.keys) {
        known.push_back(key.name);
    }
    for (const nsBlockRule* block : rule.blocks) {
        known.push_back(block->name);
    }
    // The right name in the wrong form: a key written as a block, or a block written as a key.
    if (std::find(known.begin(), known.end(), item.name) != known.end()) {
        Add(item.marker, item.block ? shown + " is a key here, not a block: the game does not read it"
                                    : shown + " is a block here: write it with its keys in braces");
        return;
    }
    std::string message = "unknown " + std::string(item.block ? "block " : "key ") + shown;
    if (rule.name[0] != '\0') {
        message += " in \"$" + std::string(rule.name) + "\"";
    }
    message += ": the game does not read it";
    const std::string nearest = NearestName(item.name, known);
    if (!nearest.empty()) {
        message += " (did you mean \"$" + nearest + "\"?)";
    }
    Add(item.marker, message);
}

void nsLayoutCheck::Key(const nsKeyRule& rule, const nsTextItem& item) {
    // Kinds other than these two are all scanned as numbers, so a new text kind has to be named
    // here.
    if (rule.kind == nsValueKind::kString || rule.kind == nsValueKind::kWord) {
        String(rule, item);
    } else {
        Numbers(rule, item);
    }
}

void nsLayoutCheck::Trailing(const nsTextItem& item, size_t from, const std::string& what) {
    // The guard also keeps item.end - from below from wrapping round.
    if (from >= item.end) {
        return;
    }
    const std::string rest = mText.substr(from, item.end - from);
    if (!Trimmed(rest).empty()) {
        Add(from, "text after " + what + " of \"$" + item.name + "\" is not read: " + Quote(rest));
    }
}

// Sorts a value that is no complete string into three cases and stops there. Otherwise it checks
// the length, the text left over and, for kWord, the choice of words; a long string or leftover
// text does not end the check.
void nsLayoutCheck::String(const nsKeyRule& rule, const nsTextItem& item) {
    const std::string shown = "\"$" + item.name + "\"";
    const size_t stringEnd = StringValueEnd(mText, item, item.end);
    if (stringEnd == std::string::npos) {
        const std::string value = Trimmed(mText.substr(item.tokenEnd, item.end - item.tokenEnd));
        if (!value.empty() && value[0] == '"') {
            Add(item.marker, "the string of " + shown + " has no closing quote: the game reads no value");
        } else if (value.empty()) {
            Add(item.marker, shown + " has no value: a quoted string is expected");
        } else {
            // For "$font arial 12" the advice keeps the first word only and suggests "arial" in
            // quotes.
            Add(item.marker, "the value of " + shown + " is not a quoted string: write it as \"" +
                                 value.substr(0, value.find_first_of(" \t\r\n")) + "\"");
        }
        return;
    }
    const size_t open = mText.find('"', item.tokenEnd);
    // stringEnd lies just past the closing quote, so taking off both quotes leaves the length:
    // with open at 10 and stringEnd at 15 the string has 3 characters.
    if (stringEnd - open - 2 > 255) {
        Add(item.marker, "the string of " + shown + " is longer than 255 characters: the game cuts it there");
    }
    Trailing(item, stringEnd, "the string");
    if (rule.kind != nsValueKind::kWord) {
        return;
    }
    const std::optional<std::string> value = ItemString(mSource, item);
    if (!value) {
        return;
    }
    // The match is exact, capitals included. When it fails, the first word of the rule is reported
    // as the game's choice, so the order of the list matters and it must not be empty.
    for (const char* word : rule.words) {
        if (*value == word) {
            return;
        }
    }
    std::string words;
    // Three words come out as "a", "b" or "c"; a single word gets no separator.
    for (size_t i = 0; i < rule.words.size(); ++i) {
        words += (i == 0                       ? ""
                  : i + 1 == rule.words.size() ? " or "
                                               : ", ") +
                 std::string("\"") + rule.words[i] + "\"";
    }
    Add(item.marker,
        shown + " \"" + *value + "\" is not one of " + words + ": the game takes \"" + rule.words[0] + "\"");
}

// Sets how many numbers the kind needs, then checks the count, finite values, the colour range and
// trailing text, in that order. Too few numbers or one that is not finite ends the check.
void nsLayoutCheck::Numbers(const nsKeyRule& rule, const nsTextItem& item) {
    const std::string shown = "\"$" + item.name + "\"";
    int least = 1;
    int most = 1;
    if (rule.kind == nsValueKind::kPair) {
        least = most = 2;
    } else if (rule.kind == nsValueKind::kColour) {
        least = 3;
        most = 4;
    }
    // The scan takes no more than most numbers, so surplus ones show up as trailing text instead:
    // a pair given "1 2 3" yields 1 and 2, and the 3 is reported at the end.
    const std::vector<float> numbers = ItemNumbers(mSource, item, most);
    const std::string value = mText.substr(item.tokenEnd, item.end - item.tokenEnd);
    if (int(numbers.size()) < least) {
        const std::string wanted =
            least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most);
        const std::string noun = least == 1 && most == 1 ? " number" : " numbers";
        if (numbers.empty()) {
            Add(item.marker,
                shown + " needs " + wanted + noun + ", but " + Quote(value) + " does not scan as one");
        } else {
            Add(item.marker, shown + " needs " + wanted + noun + ", but " + Quote(value) + " gives only " +
                                 std::to_string(numbers.size()));
        }
        return;
    }
    for (float number : numbers) {
        if (!std::isfinite(number)) {
            Add(item.marker, shown + " holds " + NumberText(number) + ", which is not a usable number");
            return;
        }
    }
    if (rule.kind == nsValueKind::kColour) {
        for (float number : numbers) {
            // The bounds themselves are allowed, and the break leaves one message per colour, for
            // the first part outside.
            if (number < 0.0f || number > 1.0f) {
                Add(item.marker, "the colour " + shown + " has the part " + NumberText(number) +
                                     ", outside 0 to 1: it shows as another colour");
                break;
            }
        }
    }
    // Where the scan stopped: after the last number taken.
    const char* start = value.c_str();
    // ItemNumbers gives values but no positions, so the same count is scanned again to find the
    // place. For a pair with the value " 1 2 3", p ends 4 characters in and " 3" is left over.
    const char* p = start;
    float ignored = 0.0f;
    for (size_t i = 0; i < numbers.size(); ++i) {
        p = ScanFloat(p, &ignored);
    }
    Trailing(item, item.tokenEnd + size_t(p - start), "the numbers");
}

} // namespace

std::string NearestName(const std::string& name, const std::vector<std::string>& known) {
    std::string best;
    // Starting at 3 with a strict comparison lets only distances 0 to 2 win, and keeps the earlier
    // candidate on a tie.
    size_t bestDistance = 3;
    for (const std::string& candidate : known) {
        // More than two letters longer or shorter is never close: no need to count the edits.
        if (candidate.size() + 2 < name.size() || name.size() + 2 < candidate.size()) {
            continue;
        }
        const size_t distance = EditDistance(name, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// Tells what concerns the file as a whole first, then walks the levels from the root rule over the
// full text. Neither a zero byte nor a glued word ends the check.
void CheckLayout(const nsSourceText& source, const nsBlockRule& root, const std::string& file,
                 nsCheckReport& report) {
    const std::string& text = source.Stripped();
    if (source.HasZeroByte()) {
        report.Add(file, source.ZeroByteLine(),
                   "the file holds a zero byte here: the game reads nothing after it");
    }
    // A line comment takes its line feed along: what stood before it runs into the next line.
    for (const nsGluedTokens& glued : source.Glued()) {
        if (text[glued.offset] == '$') {
            continue; // a marker starts a new item wherever it stands
        }
        // Widens from the join to the blanks on both sides. "ab" with a comment right behind it
        // and "cd" on the next line become "abcd" with the join at 2, so begin ends at 0 and end
        // at 4.
        size_t begin = glued.offset;
        while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1]))) {
            --begin;
        }
        size_t end = glued.offset;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        // The character before the join belongs to the line that holds the comment, which is the
        // one to change.
        report.Add(file, source.LineOf(glued.offset - 1),
                   "the comment here runs this line into the next: the game reads " +
                       Quote(text.substr(begin, end - begin)) +
                       " as one word; end the line before the comment with a space");
    }
    nsLayoutCheck check(source, file, report);
    check.Level(root, 0, text.size());
}
