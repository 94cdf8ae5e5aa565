// The initial P-array and S-boxes of the Blowfish cipher, which every key schedule starts from.
#pragma once

#include <cstdint>

extern const std::uint32_t g_BlowfishInitialP[18];
extern const std::uint32_t g_BlowfishInitialS[4][256];
