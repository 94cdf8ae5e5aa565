// e2e_runner: plays one end-to-end case. It copies the player under the chosen name with its DLL
// into a fresh temporary folder, places the data files, runs the player while recording and
// dismissing its message boxes and answering its own dialogs, and compares the outcome with the
// expectations of the command line.
// Exit code 0: every expectation held; 1: something differed (one line per difference);
// 2: the command line was wrong.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/harness/PlayerWatch.h"
#include "tests/harness/RunFolder.h"
#include "tests/harness/RunOptions.h"
#include "tests/harness/Verdict.h"

namespace {

std::string g_runFolder;

// How long a killed player and the watch of its windows are given to end.
constexpr DWORD kEndWaitMs = 5000;

// One argument quoted the way the C run-time of the started program splits its command line.
std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::optional<std::string> ReadRunFile(const std::string& path) {
    const bool absolute = path.size() > 1 && (path[1] == ':' || path[0] == '\\' || path[0] == '/');
    std::ifstream file(absolute ? e2e::NativePath(path) : g_runFolder + "\\" + path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int Fail(const std::string& line) {
    std::printf("FAIL: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = e2e::ParseRunOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "e2e_runner: %s\n%s", error.c_str(), e2e::kUsage);
        return 2;
    }
    e2e::RunOptions& options = *parsed;
    options.timeScale = e2e::TimeScale();

    e2e::RunFolder folder;
    if (!folder.Create(error)) return Fail(error);
    if (options.keepFolder) folder.Keep();
    g_runFolder = folder.Path();

    const std::string player = e2e::NativePath(options.player);
    const std::string program = options.name + ".exe";
    const std::string data = options.name + ".cdd";
    if (!folder.Place(player, program, error) ||
        !folder.Place(e2e::FolderOf(player) + "\\lua51.dll", "lua51.dll", error) ||
        (!options.besideData.empty() && !folder.Place(e2e::NativePath(options.besideData), data, error)) ||
        (!options.kivoraData.empty() &&
         !folder.Place(e2e::NativePath(options.kivoraData), "Kivora\\" + data, error)))
        return Fail(error);
    for (const auto& extra : options.extraFiles) {
        if (!folder.Place(e2e::NativePath(extra.source), extra.relative, error)) return Fail(error);
    }

    const std::string programPath = folder.Path() + "\\" + program;
    std::string commandLine = QuoteArgument(programPath);
    for (const auto& argument : options.playerArgs) commandLine += " " + QuoteArgument(argument);
    std::printf("running %s\n", commandLine.c_str());
    std::fflush(stdout);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.Path().c_str(), &startup, &process))
        return Fail("cannot start " + programPath + ": error " + std::to_string(GetLastError()));
    CloseHandle(process.hThread);

    // The watch of the player's windows has a thread of its own; this one keeps the time limit.
    e2e::PlayerWatch watch(process.dwProcessId, options, ReadRunFile);
    bool timedOut = false;
    if (WaitForSingleObject(process.hProcess, options.timeoutSeconds * options.timeScale * 1000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, kEndWaitMs);
        timedOut = true;
    }
    e2e::RunRecord record = watch.Finish(kEndWaitMs);
    record.timedOut = timedOut;
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    record.exitCode = static_cast<int>(exitCode);
    std::printf("player ended with exit code %d\n", record.exitCode);

    const auto failures = e2e::Judge(options, record, ReadRunFile);
    for (const auto& failure : failures) Fail(failure);
    if (!failures.empty()) return 1;
    std::printf("PASS\n");
    return 0;
}
