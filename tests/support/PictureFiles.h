// Picture files written by tests: small PNGs whose pixels the test chooses.
#pragma once

#include <cstdint>
#include <vector>

namespace picturetest {

// An 8-bit PNG of the colour type (2 RGB, 3 palette, 6 RGBA) with rows of raw sample bytes, 3780
// pixels per metre; plte and trns, when not empty, are the PLTE and tRNS chunks' data.
std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, uint8_t colourType, const std::vector<uint8_t>& samples,
                             const std::vector<uint8_t>& plte = {}, const std::vector<uint8_t>& trns = {});

} // namespace picturetest
