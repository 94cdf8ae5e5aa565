// How a failed file check shows the file: whole when it is small, else from where it parts from the
// expected text, so that a difference past the file's start can be seen in the report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/RunOptions.h"
#include "tests/harness/Verdict.h"

namespace {

// ReadTestFile returns this for every path; resetting it makes any file read as missing.
std::optional<std::string> g_file;
std::optional<std::string> ReadTestFile(const std::string&) { return g_file; }

// Judge runs with exit code 0 expected and a default record (exit code 0, no boxes, no inputs or
// answers), so the file check is the only one that can fail; the result is its line, or "" when it
// passed.
std::string FileFailure(const std::string& content, const std::string& expected) {
    e2e::RunOptions options;
    options.exitCode = 0;
    options.files.push_back({"video.txt", expected});
    g_file = content;
    const auto failures = e2e::Judge(options, {}, ReadTestFile);
    return failures.empty() ? "" : failures.front();
}

TEST(Verdict, ASmallFileIsShownWhole) {
    EXPECT_EQ(FileFailure("play\nplay 0 0\n", "play\nplay 2 0\n"),
              "file \"video.txt\" does not contain \"play\\nplay 2 0\\n\"; it holds \"play\\nplay 0 0\\n\"");
    EXPECT_EQ(FileFailure("play\nplay 2 0\n", "play\nplay 2 0\n"), "");
}

// The file exceeds kWhole, so the halving search is used: the held start "play\nplay 2
// 0\npause\npause " is 26 bytes and follows 3000 dots and a newline, hence byte 3001, and the file
// goes on with "0 0" where "1 0\n" was expected.
TEST(Verdict, ALargeFileIsShownWhereItPartsFromTheText) {
    const std::string filler(3000, '.');
    const std::string failure = FileFailure(filler + "\nplay\nplay 2 0\npause\npause 0 0\nstop 1\n" + filler,
                                            "play\nplay 2 0\npause\npause 1 0\n");
    EXPECT_NE(failure.find("it holds the expected text's first 26 bytes at byte 3001, then parts from it: "
                           "...\"play\\nplay 2 0\\npause\\npause \" then \"0 0\\nstop 1\\n..."),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find(" where \"1 0\\n\" was expected"), std::string::npos) << failure;

    // Not even "p" occurs among the dots, so the search ends at length 0.
    const std::string none = FileFailure(filler, "play");
    EXPECT_NE(none.find("it holds not even its first byte (3000 bytes, beginning \"....."), std::string::npos) << none;
}

TEST(Verdict, ATextAFileMustLackIsShownWhereItIs) {
    e2e::RunOptions options;
    options.exitCode = 0;
    options.files.push_back({"clicks.txt", "begin 4", true});
    g_file = "begin 3\nexit\nclose 3 2\n";
    EXPECT_TRUE(e2e::Judge(options, {}, ReadTestFile).empty());
    // The added line begins at byte 23, the length of "begin 3\n" (8), "exit\n" (5) and "close 3
    // 2\n" (10).
    g_file = *g_file + "begin 4\n";
    const auto failures = e2e::Judge(options, {}, ReadTestFile);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front(), "file \"clicks.txt\" contains \"begin 4\" at byte 23; it holds "
                                "\"begin 3\\nexit\\nclose 3 2\\nbegin 4\\n\"");
    // With the file unreadable, the absent-text check fails too.
    g_file.reset();
    EXPECT_EQ(e2e::Judge(options, {}, ReadTestFile), std::vector<std::string>{"file \"clicks.txt\" was not written"});
}

TEST(Verdict, AMissingFileIsNamed) {
    e2e::RunOptions options;
    options.exitCode = 0;
    options.files.push_back({"video.txt", "play"});
    g_file.reset();
    const auto failures = e2e::Judge(options, {}, ReadTestFile);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front(), "file \"video.txt\" was not written");
}

}  // namespace
