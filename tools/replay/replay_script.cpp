// Reading an event script line by line, with one message per malformed line.
#include "tools/replay/replay_script.h"

#include <charconv>
#include <sstream>

namespace replay {

namespace {

// What a well-formed line of each kind looks like, for the messages.
struct Verb {
    const char* word;
    Step::Kind kind;
    // ParseScript quotes this when the verb is known but its arguments do not fit.
    const char* form;
};

// A new kind needs an entry here, a case in ParseArguments and its word in ParseScript's "unknown
// event" message, which spells the list out by hand.
constexpr Verb kVerbs[] = {
    {"down", Step::kDown, "MS down X Y"},     {"up", Step::kUp, "MS up X Y"},
    {"move", Step::kMove, "MS move X Y"},     {"keydown", Step::kKeyDown, "MS keydown CODE"},
    {"keyup", Step::kKeyUp, "MS keyup CODE"}, {"char", Step::kChar, "MS char CODE"},
    {"tick", Step::kTick, "MS tick"},         {"dump", Step::kDump, "MS dump"},
    {"quit", Step::kQuit, "MS quit"},
};

// The engine's key codes by the names a bug report would use.
struct KeyName {
    const char* name;
    int32_t code;
};

constexpr KeyName kKeyNames[] = {
    {"backspace", 8}, {"tab", 9},   {"enter", 13},  {"escape", 27}, {"space", 32}, {"end", 35},
    {"home", 36},     {"left", 37}, {"up", 38},     {"right", 39},  {"down", 40},  {"delete", 46},
    {"f1", 112},      {"f11", 122}, {"shift", 160}, {"ctrl", 162},  {"alt", 164},
};

// Words of one line up to a # that starts a word (the rest is a comment).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word) {
        // Only the first character counts, so the quoted '#' of a char step, which starts with its
        // quote, is kept.
        if (word[0] == '#') {
            break;
        }
        words.push_back(word);
    }
    return words;
}

bool ParseTime(const std::string& word, uint64_t& ms) {
    if (word.empty() || word[0] < '0' || word[0] > '9') {
        return false;
    }
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, ms);
    // Requiring ptr to reach the end refuses "12ms", where reading stops at the m; a number too
    // big for 64 bits sets error instead.
    return error == std::errc() && ptr == end;
}

// Takes decimal numbers, negative ones too, but not "+5" or "0x10". After "12x" value already
// holds 12 although the result is false, so callers must drop the step on failure.
bool ParseInt(const std::string& word, int32_t& value) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && ptr == end;
}

bool ParseKey(const std::string& word, int32_t& code) {
    for (const KeyName& key : kKeyNames) {
        if (word == key.name) {
            code = key.code;
            return true;
        }
    }
    // Letter keys come as their capitals.
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') {
        // For example, "c" gives 65 + 2 = 67. A capital "C" matches neither the names nor this
        // range, and ParseInt then refuses it.
        code = 'A' + (word[0] - 'a');
        return true;
    }
    return ParseInt(word, code);
}

bool ParseCharCode(const std::string& word, int32_t& code) {
    if (word.size() == 3 && word[0] == '\'' && word[2] == '\'') {
        // Going through unsigned char keeps bytes above 127 positive: 0xE9 gives 233. A quoted
        // space never gets here, since Words splits at it; it has to be written as 32.
        code = static_cast<unsigned char>(word[1]);
        return true;
    }
    return ParseInt(word, code);
}

// The arguments after "MS VERB"; false when they do not fit the verb.
bool ParseArguments(const std::vector<std::string>& words, Step& step) {
    // Needs at least two words, or the unsigned subtraction would wrap; ParseScript checks that
    // before calling.
    const size_t count = words.size() - 2;
    switch (step.kind) {
    case Step::kDown:
    case Step::kUp:
    case Step::kMove:
        // The count is tested first, so words[2] and words[3] are read only when they exist.
        return count == 2 && ParseInt(words[2], step.a) && ParseInt(words[3], step.b);
    case Step::kKeyDown:
    case Step::kKeyUp:
        return count == 1 && ParseKey(words[2], step.a);
    case Step::kChar:
        return count == 1 && ParseCharCode(words[2], step.a);
    case Step::kTick:
    case Step::kDump:
    case Step::kQuit:
        return count == 0;
    }
    // Every Kind returns inside the switch; only a value outside the enum would come here.
    return false;
}

} // namespace

// A bad line is reported and skipped, and reading goes on, so one pass finds the errors of the
// whole script. The steps that did parse are returned even then, which is why the caller has to
// look at errors first.
Script ParseScript(std::istream& in, const std::string& name, std::vector<std::string>& errors) {
    Script script;
    script.name = name;
    // Where the last time came from, so that a step back can name both lines.
    uint64_t lastMs = 0;
    // Lines count from 1, so 0 can stand for "none yet" both here and in quitLine.
    uint64_t lastLine = 0;
    uint64_t quitLine = 0;
    bool timerAllowed = true;

    auto report = [&](uint64_t line, const std::string& what) {
        errors.push_back(name + ":" + std::to_string(line) + ": " + what);
    };

    std::string text;
    for (uint64_t line = 1; std::getline(in, text); ++line) {
        const std::vector<std::string> words = Words(text);
        if (words.empty()) {
            continue;
        }
        // Tested before anything else on the line, so each later line with words on it gets this
        // message, whatever it says.
        if (quitLine != 0) {
            report(line, "nothing may follow \"quit\" (line " + std::to_string(quitLine) + ")");
            continue;
        }
        if (words[0] == "timer") {
            uint64_t ms = 0;
            if (words.size() != 2 || !ParseTime(words[1], ms)) {
                report(line, "expected \"timer MS\"");
            } else if (!timerAllowed) {
                report(line, "\"timer\" comes once, before the first event");
            } else {
                script.startMs = ms;
                // The first step is measured from the timer's value: after "timer 5000", a step at
                // 4000 is refused as going backwards.
                lastMs = ms;
                lastLine = line;
            }
            // Cleared after a malformed timer line too, so a second, well-formed one is still
            // refused.
            timerAllowed = false;
            continue;
        }
        timerAllowed = false;

        Step step;
        step.line = line;
        if (!ParseTime(words[0], step.ms) || words.size() < 2) {
            report(line, "expected \"MS EVENT ...\" or \"timer MS\"");
            continue;
        }
        const Verb* verb = nullptr;
        for (const Verb& candidate : kVerbs) {
            // The words in kVerbs are all different, so at most one entry matches and the loop can
            // run on without a break.
            if (words[1] == candidate.word) {
                verb = &candidate;
            }
        }
        if (!verb) {
            report(line, "unknown event \"" + words[1] +
                             "\" (expected down, up, move, keydown, keyup, char, tick, dump or quit)");
            continue;
        }
        step.kind = verb->kind;
        if (!ParseArguments(words, step)) {
            report(line, std::string("expected \"") + verb->form + "\"");
            continue;
        }
        // Equal times pass, so several steps may share a millisecond. This test must stay ahead of
        // the next one, whose unsigned subtraction would wrap if time went back.
        if (step.ms < lastMs) {
            report(line, "time goes backwards: " + std::to_string(step.ms) + " after " +
                             std::to_string(lastMs) + " (line " + std::to_string(lastLine) + ")");
            continue;
        }
        // The limit itself is allowed: after a step at 1000, one at 3601000 passes and one at
        // 3601001 does not.
        if (step.ms - lastMs > kLongestSpanMs) {
            report(line, std::to_string(step.ms - lastMs) + " ms after " +
                             (lastLine == 0 ? std::string("the start") : "line " + std::to_string(lastLine)) +
                             ": no step may come more than " + std::to_string(kLongestSpanMs) +
                             " ms (an hour) after the one before");
            continue;
        }
        // Only accepted steps move these on, so a mistyped time does not bring errors on the good
        // lines after it.
        lastMs = step.ms;
        lastLine = line;
        if (step.kind == Step::kQuit) {
            quitLine = line;
        }
        script.steps.push_back(step);
    }
    return script;
}

} // namespace replay
