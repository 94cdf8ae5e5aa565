#pragma once
// Compares what a run produced with what the command line expects.

#include <optional>
#include <string>
#include <vector>

#include "tests/harness/RunOptions.h"

namespace e2e {

// What one run of the player produced.
struct RunRecord {
    std::vector<std::string> messages;  // texts of the message boxes the player showed, in order
    bool mainWindowShown = false;
    bool timedOut = false;
    int exitCode = 0;
    size_t inputsRun = 0;  // input steps posted before the player ended
    std::string inputFailure;  // why the input steps could not be played; empty when they could
    size_t dialogAnswersGiven = 0;
    std::vector<std::string> dialogAnswerFailures;  // one line per answer that could not be given
};

// Reads a file the run left behind; nothing when it cannot be read.
using FileReader = std::optional<std::string> (*)(const std::string& path);

// One line per expectation that did not hold; empty when the run passed.
std::vector<std::string> Judge(const RunOptions& options, const RunRecord& record, FileReader readFile);

// Where a file's content parts from a text it was expected to contain: the whole file when it is
// small, else the place where the longest start of the text that it holds parts from the rest.
std::string FileDifference(const std::string& content, const std::string& expected);
// A file's content around the byte: the whole file when it is small, else the part from a little
// before it.
std::string FileAround(const std::string& content, size_t at);

// Text quoted for a report line, with line breaks and control bytes escaped.
std::string Quote(const std::string& text);

}  // namespace e2e
