#pragma once
// Watches one player process on a thread of its own: the dialog watcher's looks and the input
// steps run there, while the runner's main thread keeps the time limit. A look may wait on the
// player (a message to one of its dialogs); a player whose window thread answers nothing then holds
// only the watch, and the runner still kills it at its limit and gives its verdict.

#include <windows.h>

#include <memory>

#include "tests/harness/RunOptions.h"
#include "tests/harness/Verdict.h"

namespace e2e {

class PlayerWatch {
public:
    // Starts looking at the process's windows; wait-for steps read the run's files with readFile.
    PlayerWatch(DWORD processId, const RunOptions& options, FileReader readFile);
    PlayerWatch(const PlayerWatch&) = delete;
    PlayerWatch& operator=(const PlayerWatch&) = delete;
    ~PlayerWatch();

    // Ends the looks, waiting up to waitMs for the one under way, and gives what the last finished
    // look saw: the message boxes, the main window, the input steps and the dialog answers (the
    // rest of the record is the runner's). A look that does not end in time is left behind.
    RunRecord Finish(DWORD waitMs);

private:
    struct State;  // shared with the watch's thread, which may outlive this object
    std::shared_ptr<State> state_;
};

}  // namespace e2e
