// How the project's tooltip style shows an object's tool-tip text: plain (style 0), or split at
// "|" into a text and a bold title (styles 1 and 2).
#pragma once

#include "platform/classlib/text.h"

struct TooltipTextParts {
    CString strText;   // the body of the tool tip; empty shows none
    CString strTitle;  // the bold title line; empty for none
};

// Style 0: the text as it is. Styles 1 and 2 split the text at every "|", dropping empty parts.
// Style 1: the first part is the text and the second the title (empty with fewer parts). Style 2
// with two parts or more: the second part is the title and the first the text, tabs shown as
// four blanks; with fewer parts the text stays whole, bars included.
TooltipTextParts SplitTooltipText(int nStyle, const CString& strText);
