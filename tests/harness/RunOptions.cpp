/*
 * Turns the runner's command line into a RunOptions value. Each argument is looked up in a table
 * that gives its number of values, and the parser checks that enough values follow before it acts
 * on the option by name. Numbers are checked against fixed ranges, and key names go through
 * ParseKeyCode. Mouse, key, wait, menu, resize, button and wait-for options are appended as input
 * steps, and the dialog options as answers, both in command-line order. TimeScale separately reads
 * the KIVORA_TIME_SCALE multiplier from the environment.
 */
#include "tests/harness/RunOptions.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace e2e {

// Help text for the runner. The value count that ValueCount gives for each option matches the
// arguments listed here.
const char* const kUsage =
    "usage: e2e_runner --player EXE [options]\n"
    "  --player EXE              player to run; lua51.dll is taken from beside it\n"
    "  --name NAME               program is copied as NAME.exe, data files as NAME.cdd (default: player)\n"
    "  --beside FILE             data file placed beside the program\n"
    "  --kivora FILE             data file placed in the \"Kivora\" sub-folder\n"
    "  --exit-code N|nonzero     expected exit code (default: 0)\n"
    "  --message TEXT            next expected message box, whole text\n"
    "  --message-contains TEXT   next expected message box, text containing TEXT\n"
    "                            (without any of these, no message box is expected)\n"
    "  --arg ARG                 extra command-line argument for the player (repeatable)\n"
    "  --timeout SECONDS         kill the player and fail after this time (default: 60), times\n"
    "                            KIVORA_TIME_SCALE where it is set\n"
    "  --close-main-window       close the main window once it shows (it must show)\n"
    "  --file-contains PATH TEXT after the run, PATH (relative to the program folder) contains TEXT\n"
    "  --file-lacks PATH TEXT    after the run, PATH is written and does not contain TEXT\n"
    "  --place FILE RELPATH      copy FILE to RELPATH in the program folder before the run\n"
    "  --keep                    keep the temporary folder\n"
    "  --view-origin PATH        once the main window shows and the input steps below have run (a\n"
    "                            --wait-for step holds it back until the player is ready), write\n"
    "                            \"X Y\", the screen point of its view's client origin, to PATH (for\n"
    "                            input sent through the X server)\n"
    "input steps, posted to the player's view in order once its main window shows (view client\n"
    "coordinates; each once the player has handled the one before and what that posted, which\n"
    "the runner waits for up to 10 s; every limit of a step is multiplied by KIVORA_TIME_SCALE;\n"
    "--close-main-window waits until all have run); while\n"
    "a project dialog is open they go to the topmost dialog's canvas instead (canvas coordinates);\n"
    "while only the intro shows, to the intro window:\n"
    "  --move X Y                the mouse moves to X,Y\n"
    "  --click X Y               the mouse moves to X,Y and the left button goes down and up there\n"
    "  --shift-click X Y         a click with the Shift key held (the button messages carry MK_SHIFT)\n"
    "  --double-click X Y        a click, then the left button goes down again as a double-click\n"
    "                            and up\n"
    "  --right-click X Y         the same as --click with the right button\n"
    "  --press X Y               the mouse moves to X,Y and the left button goes down\n"
    "  --release X Y             the mouse moves to X,Y and the left button goes up\n"
    "  --wheel X Y DELTA         the mouse moves to X,Y and the wheel turns by DELTA (120 a notch)\n"
    "  --key KEY                 a key goes down and up, to the page's control that holds the focus\n"
    "                            or else the view: a virtual-key number (12, 0x41), a letter\n"
    "                            or digit, or Tab, Enter, Escape, Space, Back, Delete, Left, Up,\n"
    "                            Right, Down, Alt, F1..F12 (Alt and F10 as system keys, as the\n"
    "                            keyboard sends them)\n"
    "  --wait-ms N               a pause of N (0 to 60000) milliseconds before the next step\n"
    "  --menu ID                 the main window gets the menu command ID (1 to 65535), as from\n"
    "                            a click on a menu item\n"
    "  --resize W H              the main window is resized so that its client area is W x H\n"
    "                            (1 to 10000 each)\n"
    "  --push-button CAPTION     the shown, enabled button with exactly this caption in another of\n"
    "                            the player's top-level windows (such as its status dialog) is\n"
    "                            pressed; the step waits for such a button up to 10 s\n"
    "  --wait-for PATH TEXT      the next step waits until PATH (relative to the program folder)\n"
    "                            contains TEXT, up to 10 s\n"
    "answers to the player's own dialogs (not message boxes) that have an OK or Cancel button, one\n"
    "each in the order the dialogs show (every answer must be used):\n"
    "  --dialog-ok TEXT          TEXT is typed into the dialog's visible edit field, then OK\n"
    "  --dialog-cancel           Cancel (also closes the system's file and folder choosers)\n"
    "  --dialog-choose TEXT      the dialog's combo box selects the entry starting with TEXT, then OK\n"
    "  --dialog-search TEXT ROW  TEXT is typed into the edit field, the default button pressed, and\n"
    "                            result ROW (from 0) of the list box double-clicked\n";

namespace {

// Base 10, and the whole text must be used: "12" and "-5" pass, while "", "12x" and "0x10" fail.
// strtol skips leading spaces, so " 5" passes too.
bool ParseInt(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

// Number of values an option takes, -1 for an unknown option.
int ValueCount(const std::string& option) {
    // Names match exactly and case-sensitively. An option missing from this table is rejected as
    // unknown before it is ever dispatched, so each option the parser handles must appear here.
    static const struct { const char* name; int values; } kOptions[] = {
        {"--player", 1}, {"--name", 1}, {"--beside", 1}, {"--kivora", 1}, {"--exit-code", 1},
        {"--message", 1}, {"--message-contains", 1}, {"--arg", 1}, {"--timeout", 1},
        {"--close-main-window", 0}, {"--file-contains", 2}, {"--file-lacks", 2}, {"--place", 2}, {"--keep", 0},
        {"--move", 2}, {"--click", 2}, {"--shift-click", 2}, {"--double-click", 2}, {"--right-click", 2}, {"--press", 2}, {"--release", 2},
        {"--wheel", 3}, {"--key", 1}, {"--wait-ms", 1}, {"--menu", 1}, {"--resize", 2},
        {"--push-button", 1}, {"--wait-for", 2}, {"--view-origin", 1},
        {"--dialog-ok", 1}, {"--dialog-cancel", 0}, {"--dialog-choose", 1}, {"--dialog-search", 2},
    };
    for (const auto& known : kOptions)
        if (option == known.name) return known.values;
    return -1;
}

// The step of a mouse option; nothing for any other option.
std::optional<InputStep::Kind> MouseStepKind(const std::string& option) {
    // The seven options here each take X and Y. --wheel is handled on its own because it takes a
    // third value.
    static const struct { const char* name; InputStep::Kind kind; } kSteps[] = {
        {"--move", InputStep::Kind::Move},       {"--click", InputStep::Kind::Click},
        {"--shift-click", InputStep::Kind::ShiftClick}, {"--double-click", InputStep::Kind::DoubleClick},
        {"--right-click", InputStep::Kind::RightClick}, {"--press", InputStep::Kind::Press},
        {"--release", InputStep::Kind::Release},
    };
    for (const auto& step : kSteps)
        if (option == step.name) return step.kind;
    return std::nullopt;
}

bool EqualNoCase(const std::string& a, const char* b) {
    // Comparing lengths first keeps a prefix such as "Ent" from matching "Enter".
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<int> ParseKeyCode(const std::string& text) {
    static const struct { const char* name; int code; } kNames[] = {
        {"Tab", VK_TAB},     {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
        {"Back", VK_BACK},   {"Delete", VK_DELETE}, {"Left", VK_LEFT},    {"Up", VK_UP},
        {"Right", VK_RIGHT}, {"Down", VK_DOWN},   {"Alt", VK_MENU},
    };
    // Names are tried first and ignore case, so "enter" and "ESCAPE" work.
    for (const auto& key : kNames)
        if (EqualNoCase(text, key.name)) return key.code;
    // A single letter or digit becomes its upper-case character, which is its virtual-key code:
    // "a" gives 0x41. A digit means the digit key, so "5" gives 0x35, not code 5.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0])))
        return std::toupper(static_cast<unsigned char>(text[0]));
    // An F followed by a digit is always a function key: "f5" gives VK_F1 + 4. "F13" and "F1x" are
    // rejected here rather than read as numbers. "Fx" does not match and falls through to the
    // number parse, which rejects it.
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f') && std::isdigit(static_cast<unsigned char>(text[1]))) {
        long number = 0;
        if (ParseInt(text.c_str() + 1, number) && number >= 1 && number <= 12)
            return VK_F1 + static_cast<int>(number) - 1;
        return std::nullopt;
    }
    // A 0x prefix switches to base 16 only when digits follow it: "0x41" gives 65. "0x" alone is
    // read as decimal, stops at the x, and fails.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    const long code = std::strtol(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
    // An empty text leaves end at the terminator with code 0, so it is rejected by the range
    // check. The explicit empty test makes that clear.
    if (text.empty() || *end != '\0' || code < 1 || code > 254) return std::nullopt;
    return static_cast<int>(code);
}

std::optional<RunOptions> ParseRunOptions(int argc, char** argv, std::string& error) {
    RunOptions options;
    // Index 0 is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const int values = ValueCount(option);
        if (values < 0) {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
        // Guards every later argv[i + n] read. With argc 3, "--place a" at index 1 needs indexes 2
        // and 3, but only 2 exists, so it is rejected.
        if (i + values > argc - 1) {
            error = option + " needs " + std::to_string(values) + " value(s)";
            return std::nullopt;
        }
        // The first value. Options with two or three values read the rest as argv[i + 2] and
        // argv[i + 3].
        const char* value = values > 0 ? argv[i + 1] : nullptr;
        if (option == "--player") options.player = value;
        else if (option == "--name") options.name = value;
        else if (option == "--beside") options.besideData = value;
        else if (option == "--kivora") options.kivoraData = value;
        else if (option == "--exit-code") {
            long code = 0;
            // "nonzero" leaves exitCode empty. A later --exit-code overrides an earlier one, as
            // with the other single-valued options.
            if (std::strcmp(value, "nonzero") == 0) options.exitCode.reset();
            else if (ParseInt(value, code)) options.exitCode = static_cast<int>(code);
            else {
                error = "--exit-code takes a number or \"nonzero\", not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
        } else if (option == "--message") options.messages.push_back({value, false});
        else if (option == "--message-contains") options.messages.push_back({value, true});
        else if (option == "--arg") options.playerArgs.push_back(value);
        else if (option == "--timeout") {
            long seconds = 0;
            // The limit is in seconds before any scaling by TimeScale.
            if (!ParseInt(value, seconds) || seconds <= 0 || seconds > 3600) {
                error = "--timeout takes 1 to 3600 seconds, not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.timeoutSeconds = static_cast<unsigned>(seconds);
        } else if (option == "--close-main-window") options.closeMainWindow = true;
        else if (option == "--keep") options.keepFolder = true;
        else if (const auto kind = MouseStepKind(option)) {
            long x = 0, y = 0;
            // Coordinates are limited to the signed 16-bit range.
            if (!ParseInt(argv[i + 1], x) || !ParseInt(argv[i + 2], y) || x < -32768 || x > 32767 ||
                y < -32768 || y > 32767) {
                error = option + " takes two whole numbers from -32768 to 32767, not \"" + argv[i + 1] +
                        "\" \"" + argv[i + 2] + "\"";
                return std::nullopt;
            }
            options.inputs.push_back({*kind, static_cast<int>(x), static_cast<int>(y)});
        } else if (option == "--wheel") {
            long x = 0, y = 0, delta = 0;
            if (!ParseInt(argv[i + 1], x) || !ParseInt(argv[i + 2], y) || !ParseInt(argv[i + 3], delta) ||
                x < -32768 || x > 32767 || y < -32768 || y > 32767 || delta < -32768 || delta > 32767) {
                error = "--wheel takes three whole numbers from -32768 to 32767";
                return std::nullopt;
            }
            // DELTA can be negative; its range matches that of the coordinates.
            options.inputs.push_back(
                {InputStep::Kind::Wheel, static_cast<int>(x), static_cast<int>(y), static_cast<int>(delta)});
        } else if (option == "--key") {
            const auto code = ParseKeyCode(value);
            if (!code) {
                error = "--key takes a key number, letter, digit or key name, not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            // The key code takes the first number slot of the step, where mouse steps keep X. Wait
            // and Menu do the same with their single number.
            options.inputs.push_back({InputStep::Kind::Key, *code, 0});
        } else if (option == "--wait-ms") {
            long ms = 0;
            if (!ParseInt(value, ms) || ms < 0 || ms > 60000) {
                error = "--wait-ms takes 0 to 60000 milliseconds, not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.inputs.push_back({InputStep::Kind::Wait, static_cast<int>(ms), 0});
        } else if (option == "--menu") {
            long id = 0;
            if (!ParseInt(value, id) || id < 1 || id > 65535) {
                error = "--menu takes a command ID from 1 to 65535, not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.inputs.push_back({InputStep::Kind::Menu, static_cast<int>(id), 0});
        } else if (option == "--resize") {
            long width = 0, height = 0;
            if (!ParseInt(argv[i + 1], width) || !ParseInt(argv[i + 2], height) || width < 1 || width > 10000 ||
                height < 1 || height > 10000) {
                error = "--resize takes a width and a height from 1 to 10000";
                return std::nullopt;
            }
            // The width and height fill the two number slots, as X and Y do for mouse steps.
            options.inputs.push_back({InputStep::Kind::Resize, static_cast<int>(width), static_cast<int>(height)});
        } else if (option == "--push-button") {
            // The caption must not be empty, because the step presses the button whose caption
            // equals it exactly.
            if (*value == '\0') {
                error = "--push-button takes a button's caption";
                return std::nullopt;
            }
            InputStep step;
            step.kind = InputStep::Kind::PushButton;
            step.text = value;
            options.inputs.push_back(step);
        } else if (option == "--wait-for") {
            // Both the path and the text must be non-empty. The step only sets a condition for the
            // step that follows it.
            if (*argv[i + 1] == '\0' || *argv[i + 2] == '\0') {
                error = "--wait-for takes a file's path and the text it is to contain";
                return std::nullopt;
            }
            InputStep step;
            step.kind = InputStep::Kind::WaitFor;
            step.path = argv[i + 1];
            step.text = argv[i + 2];
            options.inputs.push_back(step);
        } else if (option == "--view-origin") {
            options.viewOriginFile = value;
        } else if (option == "--dialog-ok") {
            // Answers are used in the order the dialogs show. An empty --dialog-ok text is
            // allowed, and Cancel carries no text.
            options.dialogAnswers.push_back({DialogAnswer::Kind::Ok, value});
        } else if (option == "--dialog-cancel") {
            options.dialogAnswers.push_back({DialogAnswer::Kind::Cancel, {}});
        } else if (option == "--dialog-choose") {
            if (*value == '\0') {
                error = "--dialog-choose takes the text of an entry, not an empty text";
                return std::nullopt;
            }
            options.dialogAnswers.push_back({DialogAnswer::Kind::Choose, value});
        } else if (option == "--dialog-search") {
            long row = 0;
            // The search text may be empty; only the row is checked, from 0 to 32767.
            if (!ParseInt(argv[i + 2], row) || row < 0 || row > 32767) {
                error = "--dialog-search takes a text and a row from 0 to 32767, not \"" + std::string(argv[i + 2]) + "\"";
                return std::nullopt;
            }
            options.dialogAnswers.push_back({DialogAnswer::Kind::Search, value, static_cast<int>(row)});
        } else if (option == "--file-contains") options.files.push_back({argv[i + 1], argv[i + 2]});
        else if (option == "--file-lacks") options.files.push_back({argv[i + 1], argv[i + 2], true});
        else if (option == "--place") {
            // Rejects empty paths, paths that start with a separator, paths with a drive colon and
            // any path containing "..", so RunFolder::Place joins a path that stays inside the run
            // folder. A name such as "a..b" is rejected as well.
            const std::string relative = argv[i + 2];
            if (relative.empty() || relative.find("..") != std::string::npos || relative.find(':') != std::string::npos ||
                relative[0] == '\\' || relative[0] == '/') {
                error = "--place takes a path inside the program folder, not \"" + relative + "\"";
                return std::nullopt;
            }
            options.extraFiles.push_back({argv[i + 1], relative});
        }
        // Skips the values this option used, so they are never read as options.
        i += values;
    }
    // --player has no default and must be given.
    if (options.player.empty()) {
        error = "--player is required";
        return std::nullopt;
    }
    // Rejects an empty name and any character Windows forbids in file names, including separators.
    // The program is copied as NAME.exe, so the name must be a single plain file name.
    if (options.name.empty() || options.name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
        error = "--name must be a plain file name without extension";
        return std::nullopt;
    }
    return options;
}

unsigned TimeScale()
{
    // An unset, non-numeric or out-of-range value gives 1. "3" gives 3, while "0" and "200" both
    // give 1.
    const char* pszScale = std::getenv("KIVORA_TIME_SCALE");
    long scale = 0;
    if (pszScale == nullptr || !ParseInt(pszScale, scale) || scale < 1 || scale > 100)
        return 1;
    return static_cast<unsigned>(scale);
}

}  // namespace e2e
