#include "objects/AlphaHitTest.h"

#include "util/ISImageEx.h"

#include <cstddef>

bool IsAlphaAbove(const CISImageEx& image, int x, int y, int nThreshold)
{
    if (!image.IsValid() || image.GetBitDepth() != 32)
        return true;
    // A script may have resized the object since the picture was prepared.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) +
                            static_cast<std::size_t>(x)) * 4 + 3;
    return image.GetBits()[at] > nThreshold;
}
