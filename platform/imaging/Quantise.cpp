// Conversions of 24 and 32-bit pixels to 8-bit palette indexes: the median-cut palette choice and
// the mapping to a palette, plain or with Floyd-Steinberg error diffusion.
#include "platform/imaging/KitPixels.h"
#include "platform/imaging/PaletteMatch.h"
#include "platform/imaging/PixelChecks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

using namespace imaging;

namespace {

// Quantise.cpp maps each pixel to an index in a B,G,R,A palette of 4-byte entries.
// IS40_QuantizeRGBTo8Bit first builds that palette, from the picture's own colours when they fit
// and by median cut when they do not. IS40_RGBTo8BitDithered takes a palette from the caller
// instead. Both pass the palette to a PaletteMatch and then to Map, which writes one index per
// pixel. Bad arguments return 0 through Require, and a failed allocation returns 0 with
// ISK_ERR_NO_MEMORY set.
bool CheckPixels(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel, const uint8_t* out,
                 const uint8_t* palette, uint32_t dither)
{
    return Require(pixels && out && palette && (bytesPerPixel == 3 || bytesPerPixel == 4) &&
                   (dither == ISK_DITHER_NONE || dither == ISK_DITHER_FLOYD_STEINBERG)) &&
           CheckPixelSize(width, height);
}

// The error carried to the next pixels, in sixteenths, brought back to whole steps.
int Sixteenths(int sum) { return sum >= 0 ? (sum + 8) / 16 : -((-sum + 8) / 16); }

// Walks the pixels in row order. Each pixel gets the nearest palette entry, either directly or
// after the error carried from earlier pixels is added.
void Map(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel, uint8_t* out,
         PaletteMatch& match, uint32_t dither, uint32_t errorLimit)
{
    // Two rows of carried error, one pixel of margin on each side.
    const size_t span = (static_cast<size_t>(width) + 2) * 3;
    // The error buffers are left empty when there is no dithering, since that path never touches
    // them. Pixel x uses slots x + 1, so slots 0 and width + 1 take the error pushed past either
    // edge.
    std::vector<int> current(dither == ISK_DITHER_NONE ? 0 : span);
    std::vector<int> next(current.size());
    // An errorLimit of 0, or above 255, means the error is not limited beyond one full step range.
    const int limit = errorLimit == 0 || errorLimit > 255 ? 255 : static_cast<int>(errorLimit);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const uint8_t* p = pixels + i * bytesPerPixel;
            if (dither == ISK_DITHER_NONE) {
                out[i] = match.Nearest(p[0], p[1], p[2]);
                continue;
            }
            int value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = std::clamp(p[c] + Sixteenths(current[(x + 1) * 3 + c]), 0, 255);
            const uint8_t index = match.Nearest(static_cast<uint8_t>(value[0]), static_cast<uint8_t>(value[1]),
                                                static_cast<uint8_t>(value[2]));
            out[i] = index;
            const uint8_t* chosen = match.Colour(index);
            for (int c = 0; c < 3; ++c) {
                // The clamped error is spread as 7/16 to the right neighbour and as 3/16, 5/16 and
                // 1/16 to the pixels below-left, below and below-right. For example, an error of
                // 16 adds 112 sixteenths, which is 7 steps, to the next pixel.
                const int error = std::clamp(value[c] - chosen[c], -limit, limit);
                current[(x + 2) * 3 + c] += error * 7;
                next[x * 3 + c] += error * 3;
                next[(x + 1) * 3 + c] += error * 5;
                next[(x + 2) * 3 + c] += error;
            }
        }
        // The next row's accumulated error becomes current. The old current row is cleared before
        // it collects again.
        current.swap(next);
        std::fill(next.begin(), next.end(), 0);
    }
}

// One bucket per colour at 5 bits a channel. It keeps the full 8-bit sums so that a box's mean
// stays exact.
struct Cell {
    uint32_t key = 0; // 5 bits per channel: red << 10 | green << 5 | blue
    uint64_t count = 0;
    uint64_t sum[3] = {0, 0, 0};
    // Channel 0 is bits 10 to 14 and channel 2 is bits 0 to 4.
    int Channel(int c) const { return static_cast<int>(key >> (10 - 5 * c)) & 31; }
};

struct Box {
    std::vector<Cell> cells;
    uint64_t count = 0;
    // The channel with the widest spread and that spread.
    int Widest(int& spread) const
    {
        int best = 0;
        spread = -1;
        for (int c = 0; c < 3; ++c) {
            int low = 31, high = 0;
            for (const Cell& cell : cells) {
                low = std::min(low, cell.Channel(c));
                high = std::max(high, cell.Channel(c));
            }
            if (high - low > spread) {
                spread = high - low;
                best = c;
            }
        }
        return best;
    }
};

// Median cut: the box with the widest channel spread is split at the pixel median of that channel
// until there are enough boxes or none can be split. Each box gives its mean colour.
uint32_t MedianCut(const uint8_t* pixels, size_t count, uint32_t bytesPerPixel, uint32_t colours, uint8_t* palette)
{
    // 32768 buckets, one for each 15-bit key.
    std::vector<Cell> cells(32768);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + i * bytesPerPixel;
        Cell& cell = cells[((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3)];
        ++cell.count;
        for (int c = 0; c < 3; ++c)
            cell.sum[c] += p[c];
    }
    std::vector<Box> boxes(1);
    // Only non-empty buckets go into the first box, in ascending key order.
    for (uint32_t key = 0; key < cells.size(); ++key)
        if (cells[key].count) {
            cells[key].key = key;
            boxes[0].cells.push_back(cells[key]);
            boxes[0].count += cells[key].count;
        }
    while (boxes.size() < colours) {
        size_t chosen = boxes.size();
        int chosenSpread = 0;
        // Only boxes of two or more cells can be chosen. Two distinct keys always differ in some
        // channel, so such a box has a spread of at least 1. On equal spreads, the first box wins.
        for (size_t b = 0; b < boxes.size(); ++b) {
            int spread = 0;
            boxes[b].Widest(spread);
            if (boxes[b].cells.size() > 1 && spread > chosenSpread) {
                chosen = b;
                chosenSpread = spread;
            }
        }
        // No box has more than one cell, so no further split is possible.
        if (chosen == boxes.size())
            break;
        Box& box = boxes[chosen];
        int spread = 0;
        const int channel = box.Widest(spread);
        // Ties are ordered by key, so the split is the same on every run.
        std::sort(box.cells.begin(), box.cells.end(), [channel](const Cell& a, const Cell& b) {
            return a.Channel(channel) != b.Channel(channel) ? a.Channel(channel) < b.Channel(channel) : a.key < b.key;
        });
        // Split after the cell that reaches half the pixels, keeping at least one cell on each side.
        size_t split = 1;
        // The first cell always goes to the lower box, and the last cell always stays in the upper
        // box. With counts 5, 1, 1, 3, seen starts at 5 and 5 × 2 is not below 10, so the lower
        // box is {5} and the upper box is {1, 1, 3} with a count of 5.
        uint64_t seen = box.cells[0].count;
        while (split + 1 < box.cells.size() && seen * 2 < box.count)
            seen += box.cells[split++].count;
        Box upper;
        upper.cells.assign(box.cells.begin() + static_cast<std::ptrdiff_t>(split), box.cells.end());
        upper.count = box.count - seen;
        box.cells.resize(split);
        box.count = seen;
        boxes.push_back(std::move(upper));
    }
    for (size_t b = 0; b < boxes.size(); ++b) {
        uint64_t sum[3] = {0, 0, 0};
        for (const Cell& cell : boxes[b].cells)
            for (int c = 0; c < 3; ++c)
                sum[c] += cell.sum[c];
        for (int c = 0; c < 3; ++c)
            palette[b * 4 + 2 - c] = static_cast<uint8_t>((sum[c] + boxes[b].count / 2) / boxes[b].count);
        palette[b * 4 + 3] = 255;
    }
    return static_cast<uint32_t>(boxes.size());
}

// The picture's own colours when there are no more than `colours`; 0 otherwise.
uint32_t ExactColours(const uint8_t* pixels, size_t count, uint32_t bytesPerPixel, uint32_t colours, uint8_t* palette)
{
    std::unordered_map<uint32_t, uint32_t> seen;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + i * bytesPerPixel;
        // The mapped value is the colour's first-seen order. emplace reports true only for a
        // colour not seen before.
        if (seen.emplace((p[0] << 16) | (p[1] << 8) | p[2], static_cast<uint32_t>(seen.size())).second) {
            // The entries already written are left in place, which is why the caller clears the
            // palette again.
            if (seen.size() > colours)
                return 0;
            uint8_t* entry = palette + (seen.size() - 1) * 4;
            entry[0] = p[2];
            entry[1] = p[1];
            entry[2] = p[0];
            entry[3] = 255;
        }
    }
    return static_cast<uint32_t>(seen.size());
}

} // namespace

int32_t IS40_QuantizeRGBTo8Bit(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                               uint8_t* out, uint8_t* palette, uint32_t colours, uint32_t dither,
                               uint32_t errorLimit)
{
    if (!CheckPixels(pixels, width, height, bytesPerPixel, out, palette, dither) ||
        !Require(colours >= 2 && colours <= 256))
        return 0;
    try {
        const size_t count = static_cast<size_t>(width) * height;
        // The palette must hold 256 entries of 4 bytes. Entries past the used count stay zero.
        std::memset(palette, 0, 1024);
        uint32_t used = ExactColours(pixels, count, bytesPerPixel, colours, palette);
        // 0 means the picture has more distinct colours than colours allows.
        if (used == 0) {
            std::memset(palette, 0, 1024);
            used = MedianCut(pixels, count, bytesPerPixel, colours, palette);
        }
        // Only the used entries are offered to the matcher.
        PaletteMatch match(palette, used);
        Map(pixels, width, height, bytesPerPixel, out, match, dither, errorLimit);
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
        return 0;
    }
    return Succeed();
}

int32_t IS40_RGBTo8BitDithered(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                               uint8_t* out, const uint8_t* palette, uint32_t count, uint32_t dither,
                               uint32_t errorLimit)
{
    if (!CheckPixels(pixels, width, height, bytesPerPixel, out, palette, dither) ||
        !Require(count >= 1 && count <= 256))
        return 0;
    try {
        // The caller's palette is used as given, with count entries.
        PaletteMatch match(palette, count);
        Map(pixels, width, height, bytesPerPixel, out, match, dither, errorLimit);
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
        return 0;
    }
    return Succeed();
}
