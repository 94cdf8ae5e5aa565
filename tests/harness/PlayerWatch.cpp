#include "tests/harness/PlayerWatch.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "tests/harness/DialogWatcher.h"
#include "tests/harness/InputDriver.h"
#include "tests/harness/PlayerWindows.h"

namespace e2e {

namespace {

// The pause between two looks.
constexpr std::chrono::milliseconds kLookInterval{50};

// Writes "X Y", the screen point of the main window's view's client origin, to the file; false
// while there is no view yet.
bool WriteViewOrigin(HWND mainWindow, const std::string& path) {
    const HWND view = mainWindow != nullptr ? GetDlgItem(mainWindow, kViewPaneId) : nullptr;
    POINT origin{0, 0};
    if (view == nullptr || !ClientToScreen(view, &origin)) return false;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fprintf(file, "%ld %ld\n", static_cast<long>(origin.x), static_cast<long>(origin.y));
        std::fclose(file);
    }
    std::printf("view origin %ld %ld\n", static_cast<long>(origin.x), static_cast<long>(origin.y));
    std::fflush(stdout);
    return true;
}

}  // namespace

struct PlayerWatch::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;      // set by the runner: no further look
    bool finished = false;  // set by the thread after its last look
    RunRecord seen;         // what the last finished look saw
};

PlayerWatch::PlayerWatch(DWORD processId, const RunOptions& options, FileReader readFile)
    : state_(std::make_shared<State>()) {
    std::thread([state = state_, processId, closeMainWindow = options.closeMainWindow,
                 answers = options.dialogAnswers, inputs = options.inputs, timeScale = options.timeScale, originFile = options.viewOriginFile,
                 readFile] {
        DialogWatcher watcher(processId, closeMainWindow, answers);
        InputDriver input(inputs, readFile, timeScale);
        bool originTold = originFile.empty();
        std::unique_lock lock(state->mutex);
        while (!state->stop) {
            lock.unlock();
            watcher.HoldClose(!input.Done());
            watcher.Poll();
            input.Poll(watcher.MainWindow(), watcher.MessageBoxShowing());
            // Input through the X server begins once the posted steps (a wait for the player's
            // readiness) are done.
            if (!originTold && watcher.MainWindowShown() && input.Done())
                originTold = WriteViewOrigin(watcher.MainWindow(), originFile);
            lock.lock();
            RunRecord& seen = state->seen;
            seen.messages = watcher.Messages();
            seen.mainWindowShown = watcher.MainWindowShown();
            seen.inputsRun = input.StepsRun();
            seen.inputFailure = input.Failure();
            seen.dialogAnswersGiven = watcher.AnswersGiven();
            seen.dialogAnswerFailures = watcher.AnswerFailures();
            // While the player works through a step, the next look comes as soon as the wait moved on.
            if (HANDLE progress = input.Progress(); progress != nullptr && !state->stop) {
                lock.unlock();
                WaitForSingleObject(progress, static_cast<DWORD>(kLookInterval.count()));
                lock.lock();
            } else {
                state->changed.wait_for(lock, kLookInterval, [&] { return state->stop; });
            }
        }
        state->finished = true;
        state->changed.notify_all();
    }).detach();
}

PlayerWatch::~PlayerWatch() {
    const std::lock_guard lock(state_->mutex);
    state_->stop = true;
    state_->changed.notify_all();
}

RunRecord PlayerWatch::Finish(DWORD waitMs) {
    std::unique_lock lock(state_->mutex);
    state_->stop = true;
    state_->changed.notify_all();
    if (!state_->changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return state_->finished; })) {
        std::printf("the look at the player's windows under way did not end within %lu ms; the one before counts\n",
                    static_cast<unsigned long>(waitMs));
        std::fflush(stdout);
    }
    return state_->seen;
}

}  // namespace e2e
