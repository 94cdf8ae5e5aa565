// The runner's command line: input steps and their checks.

#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/RunOptions.h"

namespace {

// Puts the program name and the required --player option in front, so each case lists only the
// options it tests; the char pointers point into args, which lives until the parse returns.
std::optional<e2e::RunOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"e2e_runner", "--player", "player.exe"});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    return e2e::ParseRunOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// Every step kind appears once, in an order unlike the enum's, so the check shows steps are kept
// in command-line order; the --close-main-window flag after the last step must set closeMainWindow
// without being taken as the step's argument or becoming a step.
TEST(RunOptions, InputStepsKeepTheirOrderAndValues) {
    std::string error;
    const auto options = Parse({"--move", "5", "6", "--click", "10", "-20", "--wait-ms", "250", "--key", "Tab",
                                "--right-click", "1", "2", "--press", "3", "4", "--release", "7", "8",
                                "--wheel", "9", "10", "-120", "--menu", "101", "--resize", "640", "480",
                                "--double-click", "11", "12", "--shift-click", "13", "14", "--push-button", "Stop",
                                "--wait-for", "logs/result.txt", "done", "--close-main-window"},
                               error);
    ASSERT_TRUE(options) << error;
    using Kind = e2e::InputStep::Kind;
    // Fields a kind does not use must stay 0: Key keeps its virtual-key code in x, Wait its
    // milliseconds in x, Menu its command ID in x, and Resize its width and height in x and y,
    // while PushButton and WaitFor carry only text, checked below.
    const struct { Kind kind; int x, y, delta; } expected[] = {
        {Kind::Move, 5, 6, 0},       {Kind::Click, 10, -20, 0}, {Kind::Wait, 250, 0, 0},
        {Kind::Key, VK_TAB, 0, 0},   {Kind::RightClick, 1, 2, 0}, {Kind::Press, 3, 4, 0},
        {Kind::Release, 7, 8, 0},    {Kind::Wheel, 9, 10, -120}, {Kind::Menu, 101, 0, 0},
        {Kind::Resize, 640, 480, 0}, {Kind::DoubleClick, 11, 12, 0}, {Kind::ShiftClick, 13, 14, 0},
        {Kind::PushButton, 0, 0, 0}, {Kind::WaitFor, 0, 0, 0},
    };
    ASSERT_EQ(options->inputs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(options->inputs[i].kind, expected[i].kind) << i;
        EXPECT_EQ(options->inputs[i].x, expected[i].x) << i;
        EXPECT_EQ(options->inputs[i].y, expected[i].y) << i;
        EXPECT_EQ(options->inputs[i].delta, expected[i].delta) << i;
    }
    // Indices 12 and 13 are the PushButton and WaitFor rows of the table above.
    EXPECT_EQ(options->inputs[12].text, "Stop");
    EXPECT_EQ(options->inputs[13].path, "logs/result.txt");
    EXPECT_EQ(options->inputs[13].text, "done");
    EXPECT_TRUE(options->closeMainWindow);
}

// Names match in any case ("enter", "ESCAPE"), Alt gives VK_MENU and a lower-case letter gives its
// upper-case code; the refused texts include an empty one, F-keys outside 1 to 12, a bare 0x
// prefix, trailing characters, a negative number and a name that only begins like Tab.
TEST(RunOptions, KeyCodes) {
    const struct { const char* text; int code; } cases[] = {
        {"a", 'A'}, {"7", '7'}, {"enter", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"F1", VK_F1},
        {"f12", VK_F12}, {"0x41", 0x41}, {"13", 13}, {"Down", VK_DOWN}, {"alt", VK_MENU}, {"F10", VK_F10},
    };
    for (const auto& c : cases) {
        const auto code = e2e::ParseKeyCode(c.text);
        ASSERT_TRUE(code) << c.text;
        EXPECT_EQ(*code, c.code) << c.text;
    }
    for (const char* bad : {"", "F13", "F0", "00", "255", "0x", "12x", "Tabs", "-1", "!"})
        EXPECT_FALSE(e2e::ParseKeyCode(bad)) << bad;
}

// Each case fails for one reason: too few values, a non-number, a value out of range (a coordinate
// of 40000, a wait of -1 or 60001 ms, menu 0 or 65536, a size of 0 or 10001) or an empty text; a
// non-empty error is required too, since the runner prints it before its usage.
TEST(RunOptions, BadInputStepsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--click", "10"},         {"--click", "x", "1"},      {"--move", "1", "40000"},
        {"--key", "nothing"},      {"--wait-ms", "-1"},        {"--wait-ms", "60001"},
        {"--right-click", "1", ""}, {"--key"},                {"--wheel", "1", "2"},
        {"--wheel", "1", "2", "40000"}, {"--menu", "0"}, {"--menu", "65536"}, {"--menu", "x"},
        {"--resize", "640"}, {"--resize", "0", "480"}, {"--resize", "640", "10001"},
        {"--push-button"}, {"--push-button", ""}, {"--wait-for", "a.txt"}, {"--wait-for", "", "done"},
        {"--wait-for", "a.txt", ""},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// An input step sits among the answers to show they go to their own list, in command-line order;
// an empty text after --dialog-ok is accepted, unlike an empty choice.
TEST(RunOptions, DialogAnswersKeepTheirOrderAndValues) {
    std::string error;
    const auto options = Parse({"--dialog-ok", "hello world", "--dialog-cancel", "--dialog-choose", "Beta",
                                "--click", "1", "2", "--dialog-search", "fruit", "3", "--dialog-ok", ""},
                               error);
    ASSERT_TRUE(options) << error;
    using Kind = e2e::DialogAnswer::Kind;
    const struct { Kind kind; const char* text; int row; } expected[] = {
        {Kind::Ok, "hello world", 0}, {Kind::Cancel, "", 0}, {Kind::Choose, "Beta", 0},
        {Kind::Search, "fruit", 3},   {Kind::Ok, "", 0},
    };
    ASSERT_EQ(options->dialogAnswers.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(options->dialogAnswers[i].kind, expected[i].kind) << i;
        EXPECT_EQ(options->dialogAnswers[i].text, expected[i].text) << i;
        EXPECT_EQ(options->dialogAnswers[i].row, expected[i].row) << i;
    }
    // Answers are not input steps: the click stays the only one.
    EXPECT_EQ(options->inputs.size(), 1u);
}

// --dialog-cancel takes no value, so the following "extra" makes the line fail; the failure
// message adds args.size() to tell apart cases with the same first option.
TEST(RunOptions, BadDialogAnswersAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--dialog-ok"}, {"--dialog-choose"}, {"--dialog-choose", ""}, {"--dialog-search", "x"},
        {"--dialog-search", "x", "-1"}, {"--dialog-search", "x", "y"}, {"--dialog-search", "x", "32768"},
        {"--dialog-cancel", "extra"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << " " << args.size();
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// Only looks for each option as a substring anywhere in kUsage.
TEST(RunOptions, UsageNamesEveryDialogAnswer) {
    for (const char* option : {"--dialog-ok", "--dialog-cancel", "--dialog-choose", "--dialog-search"})
        EXPECT_NE(std::string(e2e::kUsage).find(option), std::string::npos) << option;
}

}  // namespace
