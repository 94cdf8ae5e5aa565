// Keeps scripts from running while the user-interface thread is inside work that must not be
// entered again: the release or the build of a media graph waits on the graph's own threads and
// handles the messages other threads send meanwhile, and a script run from one of those could
// release, reload or destroy the very player whose work is under way. While a hold lives, the
// script runner starts no script (the event is dropped, never run inside the work). Holds nest.
// User-interface thread only.
#pragma once

class CScriptHold {
public:
    CScriptHold() { ++s_nDepth; }
    ~CScriptHold() { --s_nDepth; }
    CScriptHold(const CScriptHold&) = delete;
    CScriptHold& operator=(const CScriptHold&) = delete;

    static bool IsHeld() { return s_nDepth > 0; }

private:
    static inline int s_nDepth = 0;
};
