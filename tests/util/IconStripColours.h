#pragma once
// The colour (0xRRGGBB) of the square in the test icon strip's image i.
#include <cstdint>

inline uint32_t IconColour(int i)
{
    return (uint32_t(30 + 25 * i) << 16) | (uint32_t(120) << 8) | uint32_t(220 - 25 * i);
}
