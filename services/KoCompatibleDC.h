// CKoCompatibleDC: a memory device context compatible with a given one, with a bitmap selected
// into it for its whole life. When it goes, the bitmap that was selected before is put back and
// the context is deleted; the bitmap stays its owner's. Windows build only.
#pragma once

#include "platform/classlib/dc.h"

class CKoCompatibleDC : public CDC {
public:
    // Without a context to be compatible with, or when none can be made, m_hDC is null.
    CKoCompatibleDC(HDC hCompatibleTo, HBITMAP hBitmap);
    ~CKoCompatibleDC() override;

private:
    HGDIOBJ m_hOldBitmap = nullptr;
};
