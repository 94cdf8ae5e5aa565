// Nearest palette entry search with an exact-colour table and a cache of 5 bits per channel.
#include "platform/imaging/PaletteMatch.h"

namespace imaging {

// Entries are B,G,R,A and are stored as R,G,B; excluded is never matched, unless it is the only
// entry, when entry 0 is used so a search always has a candidate.
PaletteMatch::PaletteMatch(const uint8_t* palette, uint32_t count, int32_t excluded)
{
    m_cells.fill(-1);
    bool any = false;
    for (uint32_t i = 0; i < count && i < 256; ++i) {
        m_rgb[i * 3] = palette[i * 4 + 2];
        m_rgb[i * 3 + 1] = palette[i * 4 + 1];
        m_rgb[i * 3 + 2] = palette[i * 4];
        m_usable[i] = static_cast<int32_t>(i) != excluded;
        any = any || m_usable[i];
    }
    if (!any)
        m_usable[0] = true;
    // Lowest index first, so that a colour present twice maps to its first entry.
    for (uint32_t i = count < 256 ? count : 256; i-- > 0;)
        if (m_usable[i])
            m_exact[(m_rgb[i * 3] << 16) | (m_rgb[i * 3 + 1] << 8) | m_rgb[i * 3 + 2]] = static_cast<uint8_t>(i);
}

uint8_t PaletteMatch::Search(int red, int green, int blue) const
{
    uint8_t best = 0;
    int bestDistance = -1;
    for (uint32_t i = 0; i < 256; ++i) {
        if (!m_usable[i])
            continue;
        const int dr = m_rgb[i * 3] - red;
        const int dg = m_rgb[i * 3 + 1] - green;
        const int db = m_rgb[i * 3 + 2] - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // Only a strictly smaller squared distance replaces the best, so ties keep the lower
        // index.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<uint8_t>(i);
        }
    }
    return best;
}

uint8_t PaletteMatch::Nearest(uint8_t red, uint8_t green, uint8_t blue)
{
    // Colours present in the palette map exactly rather than through a cell's centre.
    const auto exact = m_exact.find((red << 16) | (green << 8) | blue);
    if (exact != m_exact.end())
        return exact->second;
    // The top 5 bits per channel pick one of 32768 cells, searched once with the cell's centre:
    // red 200 gives (200 & 0xF8) | 4 = 204; every colour of a cell shares that answer.
    const int cell = ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
    if (m_cells[cell] < 0)
        m_cells[cell] = Search((red & 0xF8) | 4, (green & 0xF8) | 4, (blue & 0xF8) | 4);
    return static_cast<uint8_t>(m_cells[cell]);
}

} // namespace imaging
