#pragma once
// The end-to-end runner's command line: what to play and what to expect.

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// One expected message box: its text compared whole or as a substring.
struct MessageExpectation {
    std::string text;
    bool substring = false;
};

// A file placed in the run folder before the player starts (plug-ins, scripts, media).
struct ExtraFile {
    std::string source;
    std::string relative;  // folders are created as needed
};

// A file the player or its scripts write, relative to the run folder or absolute.
struct FileExpectation {
    std::string path;
    std::string text;
};

struct RunOptions {
    std::string player;               // the player executable to copy
    std::string name = "player";      // base name of the program and its data file
    std::string besideData;           // data file placed beside the program
    std::string kivoraData;           // data file placed in the "Kivora" sub-folder
    std::optional<int> exitCode = 0;  // empty: any non-zero code
    std::vector<MessageExpectation> messages;
    std::vector<std::string> playerArgs;
    unsigned timeoutSeconds = 60;
    bool closeMainWindow = false;
    bool keepFolder = false;
    std::vector<FileExpectation> files;
    std::vector<ExtraFile> extraFiles;
};

// Parses argv[1..]; on a bad command line returns nothing and sets error.
std::optional<RunOptions> ParseRunOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace e2e
