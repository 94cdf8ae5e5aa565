// The mouse cursors of the objects' Cursor codes.
#include "objects/CursorCodes.h"

#include <windows.h>

#include <iterator>

#include "platform/classlib/messageserial.h"
#include "platform/classlib/winapp.h"

namespace {

struct CursorCode {
    int nCode;
    LPCSTR pszSystem;  // a system cursor, else the program's resource
    int nResource;
};
const CursorCode kCursors[] = {
    {0, IDC_ARROW, 0}, {1, nullptr, 150},  {2, nullptr, 163},  {3, IDC_CROSS, 0},    {4, nullptr, 151},
    {5, IDC_HELP, 0},  {6, nullptr, 162},  {7, nullptr, 148},  {8, nullptr, 159},    {9, nullptr, 156},
    {10, nullptr, 164}, {11, nullptr, 166}, {12, nullptr, 165}, {13, IDC_UPARROW, 0},
};

// The cursor of a code, loaded once (both kinds are shared cursors that live as long as the
// program); null for an unknown code or one that could not be loaded.
HCURSOR CursorOf(int nCode)
{
    static HCURSOR s_loaded[std::size(kCursors)] = {};
    for (std::size_t i = 0; i < std::size(kCursors); ++i) {
        const CursorCode& cursor = kCursors[i];
        if (cursor.nCode != nCode)
            continue;
        if (s_loaded[i] == nullptr)
            s_loaded[i] = cursor.pszSystem != nullptr
                              ? ::LoadCursorA(nullptr, cursor.pszSystem)
                              : ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(cursor.nResource));
        return s_loaded[i];
    }
    return nullptr;
}

}  // namespace

void SetCursorByCode(int nCode)
{
    // The cursor set last and the message count then: while no message has reached the program's
    // windows since (the mouse only moved over client areas that show no cursor of their own),
    // nothing has replaced it and setting it again would change nothing.
    static HCURSOR s_hShown = nullptr;
    static UINT s_nShownSerial = 0;
    const HCURSOR hCursor = CursorOf(nCode);
    if (hCursor == nullptr)
        return;
    const UINT nSerial = AfxGetMessageSerial();
    if (hCursor == s_hShown && nSerial == s_nShownSerial)
        return;
    ::SetCursor(hCursor);
    s_hShown = hCursor;
    s_nShownSerial = nSerial;
}
