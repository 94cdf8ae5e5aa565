// The icon of a technology in the missing-technology dialog: an image member of the data file,
// drawn at 32 by 32 pixels.
#pragma once

#include <windows.h>

#include "platform/classlib/text.h"

// A 32 by 32 pixel, 24-bit bitmap of the image member, stretched to fit; the caller deletes it.
// Null when the member is missing, cannot be extracted or is no image the system can read.
HBITMAP LoadTechnologyIcon(const CString& strArchivePath, const CString& strMember);
