#pragma once
// Answers the player's own dialogs as a person would: types into the edit field, picks an entry of
// the combo box, searches and double-clicks a result, presses OK or Cancel. Everything is posted
// or sent with a time-out, on the watch's thread (tests/harness/PlayerWatch.h), so a hung player
// cannot hang the runner.

#include <windows.h>

#include <string>

#include "tests/harness/RunOptions.h"

namespace e2e {

// Whether the dialog takes answers: it has an OK or a Cancel button.
bool TakesAnswers(HWND dialog);

enum class AnswerResult {
    Given,
    Failed,  // the dialog lacks what the answer needs: it is cancelled instead, so that the run goes on
    Gone,    // the dialog was destroyed or hidden while it was read: nothing was posted to it
};

// Gives the answer to the dialog: reads what the answer needs, then, if the dialog still shows,
// posts the answer (or, with the reason in error, the cancel of a failed one).
AnswerResult GiveAnswer(HWND dialog, const DialogAnswer& answer, std::string& error);

// The answer described for report lines, as on the command line.
std::string DescribeAnswer(const DialogAnswer& answer);

}  // namespace e2e
