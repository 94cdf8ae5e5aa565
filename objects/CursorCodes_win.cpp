// The mouse cursors of the objects' Cursor codes.
#include "objects/CursorCodes.h"

#include <windows.h>

#include "platform/classlib/winapp.h"

void SetCursorByCode(int nCode)
{
    static const struct {
        int nCode;
        LPCSTR pszSystem;  // a system cursor, else the program's resource
        int nResource;
    } kCursors[] = {
        {0, IDC_ARROW, 0}, {1, nullptr, 150},  {2, nullptr, 163},  {3, IDC_CROSS, 0},    {4, nullptr, 151},
        {5, IDC_HELP, 0},  {6, nullptr, 162},  {7, nullptr, 148},  {8, nullptr, 159},    {9, nullptr, 156},
        {10, nullptr, 164}, {11, nullptr, 166}, {12, nullptr, 165}, {13, IDC_UPARROW, 0},
    };
    for (const auto& cursor : kCursors) {
        if (cursor.nCode != nCode)
            continue;
        HCURSOR hCursor = cursor.pszSystem != nullptr
                              ? ::LoadCursorA(nullptr, cursor.pszSystem)
                              : ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(cursor.nResource));
        if (hCursor != nullptr)
            ::SetCursor(hCursor);
        return;
    }
}
