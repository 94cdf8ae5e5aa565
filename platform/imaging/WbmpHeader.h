#pragma once
// The WBMP header, shared by the reader and the format guess.

#include "platform/imaging/KitSource.h"

namespace imaging {

struct WbmpHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    size_t pixelOffset = 0;
};
// False (with the error set) unless the bytes start with a type 0 header of a non-empty picture.
bool ReadWbmpHeader(ByteView bytes, WbmpHeader& h);

} // namespace imaging
