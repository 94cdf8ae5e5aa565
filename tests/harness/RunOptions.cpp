#include "tests/harness/RunOptions.h"

#include <cstdlib>
#include <cstring>

namespace e2e {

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
    "  --timeout SECONDS         kill the player and fail after this time (default: 60)\n"
    "  --close-main-window       close the main window once it shows (it must show)\n"
    "  --file-contains PATH TEXT after the run, PATH (relative to the program folder) contains TEXT\n"
    "  --place FILE RELPATH      copy FILE to RELPATH in the program folder before the run\n"
    "  --keep                    keep the temporary folder\n";

namespace {

bool ParseInt(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

// Number of values an option takes, -1 for an unknown option.
int ValueCount(const std::string& option) {
    static const struct { const char* name; int values; } kOptions[] = {
        {"--player", 1}, {"--name", 1}, {"--beside", 1}, {"--kivora", 1}, {"--exit-code", 1},
        {"--message", 1}, {"--message-contains", 1}, {"--arg", 1}, {"--timeout", 1},
        {"--close-main-window", 0}, {"--file-contains", 2}, {"--place", 2}, {"--keep", 0},
    };
    for (const auto& known : kOptions)
        if (option == known.name) return known.values;
    return -1;
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(int argc, char** argv, std::string& error) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const int values = ValueCount(option);
        if (values < 0) {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
        if (i + values > argc - 1) {
            error = option + " needs " + std::to_string(values) + " value(s)";
            return std::nullopt;
        }
        const char* value = values > 0 ? argv[i + 1] : nullptr;
        if (option == "--player") options.player = value;
        else if (option == "--name") options.name = value;
        else if (option == "--beside") options.besideData = value;
        else if (option == "--kivora") options.kivoraData = value;
        else if (option == "--exit-code") {
            long code = 0;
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
            if (!ParseInt(value, seconds) || seconds <= 0 || seconds > 3600) {
                error = "--timeout takes 1 to 3600 seconds, not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            options.timeoutSeconds = static_cast<unsigned>(seconds);
        } else if (option == "--close-main-window") options.closeMainWindow = true;
        else if (option == "--keep") options.keepFolder = true;
        else if (option == "--file-contains") options.files.push_back({argv[i + 1], argv[i + 2]});
        else if (option == "--place") {
            const std::string relative = argv[i + 2];
            if (relative.empty() || relative.find("..") != std::string::npos || relative.find(':') != std::string::npos ||
                relative[0] == '\\' || relative[0] == '/') {
                error = "--place takes a path inside the program folder, not \"" + relative + "\"";
                return std::nullopt;
            }
            options.extraFiles.push_back({argv[i + 1], relative});
        }
        i += values;
    }
    if (options.player.empty()) {
        error = "--player is required";
        return std::nullopt;
    }
    if (options.name.empty() || options.name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
        error = "--name must be a plain file name without extension";
        return std::nullopt;
    }
    return options;
}

}  // namespace e2e
