// vorpelund-check as people run it: its exit status and its file:line lines.
#include "tests/check/check_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace {

// Starts the built checker through the shell and judges it by exit status and printed text alone.
// RunTool collects both in a RunResult, whose status stays -1 if the tool could not be started.
// The tests pin 0 for clean data or warnings alone, 1 for errors and 2 for wrong usage.
struct RunResult {
    int status = -1;
    std::string out;
};

// The arguments reach the shell unquoted, which is how "a b" becomes two arguments. Standard error
// is dropped, so out holds standard output only.
RunResult RunTool(const std::string& arguments) {
    RunResult result;
    const std::string command = std::string(VORPELUND_CHECK_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    size_t got = 0;
    // Reads to the end before pclose, so the tool can not block on a full pipe or lose its reader.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    // An end by signal has no exit status and becomes -1, which no test expects.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(CheckTool, CleanDataGivesStatusZeroAndNoOutput) {
    nsCheckFolder folder;
    const RunResult result = RunTool(folder.Path().string());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
}

TEST(CheckTool, ProblemsGiveStatusOneWithFileAndLine) {
    nsCheckFolder folder;
    // The misspelt key stands on the second line, hence the ":2:" below.
    folder.Write("scripts/part_mouse.txt",
                 "$texture \"textures/part_glow.png\"\n$part_cuont 5\n$size_key 0 1\n");
    const RunResult result = RunTool(folder.Path().string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(
        result.out.find(folder.Path().string() + "/scripts/part_mouse.txt:2: unknown key \"$part_cuont\""),
        std::string::npos)
        << result.out;
}

TEST(CheckTool, WarningsAloneGiveStatusZeroAndAreTold) {
    nsCheckFolder folder;
    std::filesystem::remove(folder.Path() / "sounds/refuse.ogg");
    std::filesystem::remove(folder.Path() / "textures/cells@3x.png");
    const RunResult result = RunTool(folder.Path().string());
    EXPECT_EQ(result.status, 0);
    for (const std::string& told :
         {folder.Path().string() + "/sounds/refuse.ogg: warning: the file does not exist",
          folder.Path().string() + "/textures/cells.png: warning: its 3x variant"}) {
        EXPECT_NE(result.out.find(told), std::string::npos) << told << " in\n" << result.out;
    }
    // With an error as well, the status is the error's.
    std::filesystem::remove(folder.Path() / "sounds/blast.ogg");
    // The two files removed above are still missing, so this run has warnings and an error
    // together.
    EXPECT_EQ(RunTool(folder.Path().string()).status, 1);
}

TEST(CheckTool, HelpTellsErrorsFromWarnings) {
    // Both streams are joined, so the test does not depend on which one carries the help.
    const std::string command = std::string(VORPELUND_CHECK_TOOL) + " --help 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string help;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        help.append(buffer, got);
    }
    pclose(pipe);
    for (const char* told : {"Errors:", "Warnings", "@2x", "textures/speaker.png", "sounds/refuse.ogg",
                             "Exit status: 0 when there is no error"}) {
        EXPECT_NE(help.find(told), std::string::npos) << told << " in\n" << help;
    }
}

TEST(CheckTool, UsageErrorsGiveStatusTwo) {
    // In turn: no folder, a folder that does not exist, and one argument too many.
    EXPECT_EQ(RunTool("").status, 2);
    EXPECT_EQ(RunTool("/nonexistent/folder").status, 2);
    EXPECT_EQ(RunTool("a b").status, 2);
}

} // namespace
