// Text between the player's ANSI strings and the wide strings (BSTR) of the controls, in the
// system's ANSI code page.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include "platform/classlib/text.h"

// A new BSTR of the text (nLength bytes, or up to the terminator when negative); a null text gives
// an empty BSTR. The caller frees it; null only when memory runs out.
BSTR AllocBstrFromAnsi(const char* psz, int nLength = -1);
// The nUnits wide characters as ANSI text; empty for none.
CString AnsiFromWide(const wchar_t* pwsz, int nUnits);
inline CString AnsiFromBstr(BSTR bstr)
{
    return AnsiFromWide(bstr, static_cast<int>(::SysStringLen(bstr)));
}
