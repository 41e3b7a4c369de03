// The problems the data checker found: one per line, as file:line: message.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct nsCheckProblem {
    std::string file; // relative to the data folder, as the game names it
    int line = 0;     // 1-based; 0 when the problem is the whole file's (it is missing, say)
    std::string message;
};

class nsCheckReport {
  public:
    void Add(const std::string& file, int line, const std::string& message);
    const std::vector<nsCheckProblem>& Problems() const { return mProblems; }
    bool Empty() const { return mProblems.empty(); }
    // "folder/file:line: message" per problem, in the order found; a problem of a whole file has no line.
    void Print(std::ostream& out, const std::string& dataFolder) const;

  private:
    std::vector<nsCheckProblem> mProblems;
};
