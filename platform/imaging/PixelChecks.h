#pragma once
// Argument checks shared by the kit's pixel operations.

#include "platform/imaging/KitSource.h"

#include <cstdint>

namespace imaging {

// A picture size the pixel operations take: both sides nonzero (ISK_ERR_BAD_ARGUMENT) and no more
// than ISK_MAX_PIXELS pixels (ISK_ERR_TOO_LARGE), so that width x height x 4 fits in size_t.
inline bool CheckPixelSize(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return false;
    }
    if (static_cast<uint64_t>(width) * height > ISK_MAX_PIXELS) {
        SetError(ISK_ERR_TOO_LARGE);
        return false;
    }
    return true;
}

// Fails with ISK_ERR_BAD_ARGUMENT when the condition does not hold.
inline bool Require(bool condition)
{
    if (!condition)
        SetError(ISK_ERR_BAD_ARGUMENT);
    return condition;
}

inline int32_t Succeed()
{
    SetError(ISK_OK);
    return 1;
}

} // namespace imaging
