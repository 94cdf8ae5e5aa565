#pragma once
// Nearest palette entry for a colour, as the kit's conversions to 8 bits and 8-bit resizes need it.

#include <array>
#include <cstdint>
#include <unordered_map>

namespace imaging {

class PaletteMatch {
public:
    // The first count entries (1 to 256) of a B,G,R,A palette; the excluded entry (-1: none) is never
    // chosen unless it is the only one.
    PaletteMatch(const uint8_t* palette, uint32_t count, int32_t excluded = -1);
    // An entry of exactly this colour when there is one, else the entry nearest (squared distance) to
    // the middle of the colour's cell of 5 bits per channel.
    uint8_t Nearest(uint8_t red, uint8_t green, uint8_t blue);
    // The entry's colour as R,G,B.
    const uint8_t* Colour(uint8_t index) const { return &m_rgb[index * 3u]; }

private:
    uint8_t Search(int red, int green, int blue) const;
    std::array<uint8_t, 768> m_rgb{};
    std::array<bool, 256> m_usable{};
    std::unordered_map<uint32_t, uint8_t> m_exact;
    std::array<int16_t, 32768> m_cells;
};

} // namespace imaging
