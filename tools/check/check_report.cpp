// Collecting and printing the checker's findings.
#include "tools/check/check_report.h"

#include <ostream>

// Gathers findings into one list, in the order they arrive, and prints them. Add and Warn both end
// in Note, which sets the warning flag and drops a finding already held. Errors and Print then
// read that same list, so the counts and the printed lines agree.
void nsCheckReport::Add(const std::string& file, int line, const std::string& message) {
    Note(file, line, message, false);
}

void nsCheckReport::Warn(const std::string& file, int line, const std::string& message) {
    Note(file, line, message, true);
}

void nsCheckReport::Note(const std::string& file, int line, const std::string& message, bool warning) {
    // The same fault reached twice (a font named by several styles, say) is told once.
    for (const nsCheckProblem& problem : mProblems) {
        // The warning flag takes no part in the comparison: whichever of Add and Warn tells a
        // place and message first decides how it counts.
        if (problem.file == file && problem.line == line && problem.message == message) {
            return;
        }
    }
    mProblems.push_back({file, line, message, warning});
}

size_t nsCheckReport::Errors() const {
    size_t errors = 0;
    for (const nsCheckProblem& problem : mProblems) {
        errors += problem.warning ? 0 : 1;
    }
    return errors;
}

void nsCheckReport::Print(std::ostream& out, const std::string& dataFolder) const {
    std::string prefix = dataFolder;
    if (!prefix.empty() && prefix.back() != '/') {
        prefix += '/';
    }
    for (const nsCheckProblem& problem : mProblems) {
        out << prefix << problem.file;
        if (problem.line > 0) {
            out << ':' << problem.line;
        }
        out << ": " << (problem.warning ? "warning: " : "") << problem.message << '\n';
    }
}
