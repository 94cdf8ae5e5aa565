// The icon of a technology in the missing-technology dialog: an image member of the data file,
// drawn at 32 by 32 pixels.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform/classlib/text.h"

// A 32 by 32 pixel bitmap for the screen of a picture held in memory (any format the image class
// reads), resized to fit; transparent pixels are magenta, the icon list's mask colour. The caller
// deletes it. Null when the bytes are no picture the image class reads.
HBITMAP MakeTechnologyIcon(const BYTE* pData, size_t nSize);
// The same for an image member of the data file; null when the member is missing or cannot be
// extracted.
HBITMAP LoadTechnologyIcon(const CString& strArchivePath, const CString& strMember);
