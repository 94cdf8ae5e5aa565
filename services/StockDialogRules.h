// The small rules the stock dialogs of the Dialog library share: the icon codes, the start folder
// of the folder chooser, how a prompt widens the input box, and when a splash's time is up.
#pragma once


#include "platform/classlib/text.h"

// Icon codes: 0 none, 16 stop, 32 question, 48 exclamation, 64 information.
inline constexpr int kDialogIconNone = 0;
inline constexpr int kDialogIconStop = 16;
inline constexpr int kDialogIconQuestion = 32;
inline constexpr int kDialogIconExclamation = 48;
inline constexpr int kDialogIconInformation = 64;

// A script's icon code as one of the five: negative or above 64 gives none; 1 to 64 other than
// 16, 32 and 48 gives information.
int NormalizeDialogIcon(int nCode);

// The folder the folder chooser starts in: every trailing backslash removed, then one appended
// (an empty folder gives "\").
CString MakeBrowseStartFolder(const CString& strFolder);

// How far the input box grows for a prompt of the width (pixels, in the label's font) in a label of
// the width: lines = the prompt width divided by the label width rounded up, at least 1 (also for
// a label without width); the box and the label grow, and the field and the buttons move down, by
// the lines after the first, so the label never covers the field.
struct InputBoxGrowth {
    int nLines = 1;
    int nExtra = 0;
};
InputBoxGrowth MeasureInputBoxGrowth(int nPromptWidth, int nLabelWidth, int nLineHeight);

