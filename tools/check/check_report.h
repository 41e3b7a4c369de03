// The problems the data checker found: one per line, as file:line: message.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

struct nsCheckProblem {
    std::string file; // relative to the data folder, as the game names it
    int line = 0;     // 1-based; 0 when the problem is the whole file's (it is missing, say)
    std::string message;
    // Data the game plays all the same: a sharper variant missing or wrong, or a file of the game's own
    // additions (the speaker, the refused click's sound) missing. Everything else is an error.
    bool warning = false;
};

class nsCheckReport {
  public:
    // An error: something the game needs of its data is broken or missing.
    void Add(const std::string& file, int line, const std::string& message);
    // A warning: the game plays the data as it is.
    void Warn(const std::string& file, int line, const std::string& message);
    const std::vector<nsCheckProblem>& Problems() const { return mProblems; }
    // Neither errors nor warnings.
    bool Empty() const { return mProblems.empty(); }
    size_t Errors() const;
    size_t Warnings() const { return mProblems.size() - Errors(); }
    // "folder/file:line: message" per problem, in the order found, "warning: " before a warning's message;
    // a problem of a whole file has no line.
    void Print(std::ostream& out, const std::string& dataFolder) const;

  private:
    void Note(const std::string& file, int line, const std::string& message, bool warning);

    std::vector<nsCheckProblem> mProblems;
};
