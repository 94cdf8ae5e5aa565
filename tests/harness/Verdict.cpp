/*
 * Turns a finished run's record into report lines, one per expectation that failed, and formats
 * the quoted parts those lines show. Judge checks in a fixed order: a timeout ends the check at
 * once, then come the exit code, message boxes paired by position, the main window and input
 * steps, dialog answers, and last each expected file through the reader it is given. For file
 * checks, FileAround and FileDifference choose what of the file to quote: all of it up to kWhole
 * bytes, else a window of kShown bytes. Quote escapes every piece so that a report line stays on
 * one line.
 */
#include "tests/harness/Verdict.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

// Bytes are read as unsigned so that bytes of 0x80 and above fail the c < 0x20 test and pass
// through unchanged; a tab, for instance, becomes \x09, while newline and carriage return get
// their short escapes.
std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const unsigned char c : text) {
        if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else if (c == '"' || c == '\\') quoted += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20) {
            // The escape needs five bytes with its terminator, so eight leaves room.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            quoted += escape;
        } else quoted += static_cast<char>(c);
    }
    return quoted + "\"";
}

namespace {

constexpr size_t kWhole = 2048;  // a file up to this size is shown whole
constexpr size_t kShown = 300;   // else this much of it from the place that matters

}  // namespace

std::string FileAround(const std::string& content, size_t at) {
    if (content.size() <= kWhole)
        return "it holds " + Quote(content);
    // The window starts up to 100 bytes before the match, clamped at 0: a match at byte 40 is
    // shown from byte 0, one at byte 5000 from byte 4900; substr cuts the 300 bytes short at the
    // file's end.
    const size_t from = at > 100 ? at - 100 : 0;
    return "from byte " + std::to_string(from) + " it holds " + Quote(content.substr(from, kShown));
}

std::string FileDifference(const std::string& content, const std::string& expected) {
    if (content.size() <= kWhole)
        return "it holds " + Quote(content);
    // The longest start of the expected text that the file holds somewhere: every shorter start is
    // held too, so the length is found by halving.
    size_t low = 0;
    size_t high = expected.size();
    while (low < high) {
        // Rounding the middle up lets low = middle always move: with low 3 and high 4 the middle
        // is 4, where rounding down would give 3 and loop forever. Throughout, the start of length
        // low is held (length 0 always is) and no start longer than high is.
        const size_t middle = low + (high - low + 1) / 2;
        if (content.find(expected.substr(0, middle)) != std::string::npos) low = middle;
        else high = middle - 1;
    }
    if (low == 0)
        return "it holds not even its first byte (" + std::to_string(content.size()) + " bytes, beginning " +
               Quote(content.substr(0, kShown)) + ")";
    // The quote before the split reaches back at most 80 bytes and never before at, since before
    // is at most low; in the test, 26 bytes found at byte 3001 give a first quote ending at byte
    // 3026 and a second starting at byte 3027.
    const size_t at = content.find(expected.substr(0, low));
    const size_t before = std::min<size_t>(low, 80);
    return "it holds the expected text's first " + std::to_string(low) + " bytes at byte " + std::to_string(at) +
           ", then parts from it: ..." + Quote(content.substr(at + low - before, before)) + " then " +
           Quote(content.substr(at + low, kShown)) + " where " + Quote(expected.substr(low, kShown)) +
           " was expected";
}

std::vector<std::string> Judge(const RunOptions& options, const RunRecord& record, FileReader readFile) {
    std::vector<std::string> failures;
    // A timeout returns with this one line; the note that the main window showed is left out when
    // the run was told to close that window itself.
    if (record.timedOut) {
        const std::string scaled = options.timeScale > 1 ? " times the time factor " + std::to_string(options.timeScale) : "";
        failures.push_back("the player did not end within its time limit, " + std::to_string(options.timeoutSeconds) +
                           " s" + scaled + ", and was killed" +
                           (record.mainWindowShown && !options.closeMainWindow ? " (its main window showed)" : ""));
        return failures;
    }
    // With exitCode set the code must match it exactly; with it empty only 0 fails.
    if (options.exitCode && record.exitCode != *options.exitCode)
        failures.push_back("exit code " + std::to_string(record.exitCode) + ", expected " +
                           std::to_string(*options.exitCode));
    if (!options.exitCode && record.exitCode == 0)
        failures.push_back("exit code 0, expected a non-zero code");

    const auto& expected = options.messages;
    const auto& shown = record.messages;
    // Runs to the longer list, so a missing box and an extra box are each reported by their
    // 1-based position.
    for (size_t i = 0; i < expected.size() || i < shown.size(); ++i) {
        const std::string number = "message box " + std::to_string(i + 1);
        if (i >= shown.size()) {
            failures.push_back(number + ": none shown, expected " + Quote(expected[i].text));
        } else if (i >= expected.size()) {
            failures.push_back(number + ": " + Quote(shown[i]) + " shown, none expected");
        } else if (expected[i].substring ? shown[i].find(expected[i].text) == std::string::npos
                                         : shown[i] != expected[i].text) {
            failures.push_back(number + ": " + Quote(shown[i]) + ", expected " +
                               (expected[i].substring ? "text containing " : "") + Quote(expected[i].text));
        }
    }

    // Only the first of these causes is reported, since a window that never showed also explains
    // unplayed steps; inputsRun counts posted steps, so with 3 steps and 2 posted the line names
    // step 3.
    if ((options.closeMainWindow || !options.inputs.empty()) && !record.mainWindowShown)
        failures.push_back("the main window never showed");
    else if (!record.inputFailure.empty())
        failures.push_back(record.inputFailure);
    else if (record.inputsRun < options.inputs.size())
        failures.push_back("the player ended before input step " + std::to_string(record.inputsRun + 1) +
                           " was posted");

    failures.insert(failures.end(), record.dialogAnswerFailures.begin(), record.dialogAnswerFailures.end());
    if (record.dialogAnswersGiven < options.dialogAnswers.size())
        failures.push_back("dialog answer " + std::to_string(record.dialogAnswersGiven + 1) + " of " +
                           std::to_string(options.dialogAnswers.size()) + " was never given: no dialog asked for it");

    for (const auto& file : options.files) {
        const auto content = readFile(file.path);
        const size_t at = content ? content->find(file.text) : std::string::npos;
        // An unreadable file is reported as not written whether its text was to be present or
        // absent.
        if (!content) failures.push_back("file " + Quote(file.path) + " was not written");
        else if (file.absent && at != std::string::npos)
            failures.push_back("file " + Quote(file.path) + " contains " + Quote(file.text) + " at byte " +
                               std::to_string(at) + "; " + FileAround(*content, at));
        else if (!file.absent && at == std::string::npos)
            failures.push_back("file " + Quote(file.path) + " does not contain " + Quote(file.text) + "; " +
                               FileDifference(*content, file.text));
    }
    return failures;
}

}  // namespace e2e
