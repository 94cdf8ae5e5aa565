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

// A file the player or its scripts write, relative to the run folder or absolute, and a text it
// holds (or, with `absent`, must not hold).
struct FileExpectation {
    std::string path;
    std::string text;
    bool absent = false;
};

// One step of input posted to the player's view (the frame's pane) once the main window shows
// and no message box is asking; each step once the player has handled the one before. Menu and Resize
// steps go to the main window itself; a PushButton step presses a button of another of the player's
// top-level windows; a WaitFor step holds the next steps until a file of the run contains a text.
struct InputStep {
    enum class Kind { Move, Click, ShiftClick, DoubleClick, RightClick, Press, Release, Wheel, Key, Wait, Menu, Resize, PushButton, WaitFor };
    Kind kind = Kind::Wait;
    int x = 0;  // view client coordinates; the virtual-key code for Key; milliseconds for Wait;
                // the command ID for Menu; the client width for Resize
    int y = 0;  // the client height for Resize
    int delta = 0;  // the wheel's turn (120 a notch away from the user)
    std::string text{};  // the button's caption for PushButton; the text waited for for WaitFor
    std::string path{};  // WaitFor: the file, relative to the run folder or absolute
};

// The answer given to one of the player's own dialogs (not a message box) that has an OK or Cancel
// button, in the order the dialogs show.
struct DialogAnswer {
    enum class Kind { Ok, Cancel, Choose, Search };
    Kind kind = Kind::Cancel;
    std::string text;  // typed (Ok, Search) or chosen (Choose)
    int row = 0;       // Search: the result double-clicked, from 0
};

struct RunOptions {
    std::string player;               // the player executable to copy
    std::string name = "player";      // base name of the program and its data file
    std::string besideData;           // data file placed beside the program
    std::string kivoraData;           // data file placed in the "Kivora" sub-folder
    std::optional<int> exitCode = 0;  // empty: any non-zero code
    std::vector<MessageExpectation> messages;
    std::vector<std::string> playerArgs;
    unsigned timeoutSeconds = 60;     // as given; the runner waits this times timeScale
    unsigned timeScale = 1;           // TimeScale() of the run
    bool closeMainWindow = false;
    bool keepFolder = false;
    std::vector<FileExpectation> files;
    std::vector<ExtraFile> extraFiles;
    std::vector<InputStep> inputs;
    std::vector<DialogAnswer> dialogAnswers;
    std::string viewOriginFile;  // where to write the view's client origin on the screen; empty: nowhere
};

// Parses argv[1..]; on a bad command line returns nothing and sets error.
std::optional<RunOptions> ParseRunOptions(int argc, char** argv, std::string& error);
// The factor the player's time limit is multiplied by: KIVORA_TIME_SCALE (1 to 100), which the
// build sets where the 32-bit player runs emulated; 1 without it.
unsigned TimeScale();

// A virtual-key code from a number (decimal or 0x hex), a single letter or digit, or one of the
// names Tab, Enter, Escape, Space, Back, Delete, Left, Up, Right, Down, Alt, F1 to F12 (any case).
std::optional<int> ParseKeyCode(const std::string& text);

extern const char* const kUsage;

}  // namespace e2e
