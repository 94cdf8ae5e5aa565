// Resizes of the imaging kit. The area mode weighs every source pixel by the part of the new pixel
// it covers, in exact integer arithmetic: along an axis of s source and n new pixels, new pixel o
// covers [o x s, (o + 1) x s) and source pixel i covers [i x n, (i + 1) x n).
#include "platform/imaging/KitPixels.h"
#include "platform/imaging/PaletteMatch.h"
#include "platform/imaging/PixelChecks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace imaging;

namespace {

struct Tap {
    uint32_t index;
    uint32_t weight;
};

// The source pixels under each new pixel along one axis; the weights of a new pixel add up to s.
class Axis {
public:
    Axis(uint32_t source, uint32_t target) : m_first(static_cast<size_t>(target) + 1)
    {
        const uint64_t s = source, n = target;
        for (uint64_t o = 0; o < n; ++o) {
            m_first[o] = m_taps.size();
            const uint64_t begin = o * s, end = (o + 1) * s;
            for (uint64_t i = begin / n; i * n < end; ++i) {
                const uint64_t overlap = std::min((i + 1) * n, end) - std::max(i * n, begin);
                m_taps.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(overlap)});
            }
        }
        m_first[n] = m_taps.size();
    }
    const Tap* begin(uint32_t o) const { return m_taps.data() + m_first[o]; }
    const Tap* end(uint32_t o) const { return m_taps.data() + m_first[o + 1]; }

private:
    std::vector<size_t> m_first;
    std::vector<Tap> m_taps;
};

// Calls visit(source x, source y, weight) for the source pixels under new pixel (ox, oy).
template <class Visit>
void Area(const Axis& ax, const Axis& ay, uint32_t ox, uint32_t oy, Visit&& visit)
{
    for (const Tap* ty = ay.begin(oy); ty != ay.end(oy); ++ty)
        for (const Tap* tx = ax.begin(ox); tx != ax.end(ox); ++tx)
            visit(tx->index, ty->index, static_cast<uint64_t>(tx->weight) * ty->weight);
}

// The source pixel under the new pixel's centre.
uint32_t Centre(uint32_t o, uint32_t source, uint32_t target)
{
    return static_cast<uint32_t>((2 * static_cast<uint64_t>(o) + 1) * source / (2 * static_cast<uint64_t>(target)));
}

bool CheckResize(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* out, uint32_t newWidth,
                 uint32_t newHeight)
{
    return Require(pixels && out) && CheckPixelSize(width, height) && CheckPixelSize(newWidth, newHeight);
}

uint8_t Rounded(uint64_t sum, uint64_t total) { return static_cast<uint8_t>((sum + total / 2) / total); }

bool Bit(const uint8_t* pixels, size_t rowBytes, uint32_t x, uint32_t y)
{
    return (pixels[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
}

// One source pixel as the area sums take it: up to three colour channels and the alpha.
struct Sample {
    uint32_t c[3];
    uint32_t alpha;
};

// The axes of a resize and the area each new pixel covers (width x height in the weights' units).
struct Grid {
    Grid(uint32_t width, uint32_t height, uint32_t newWidth, uint32_t newHeight)
        : ax(width, newWidth), ay(height, newHeight), width(width), newWidth(newWidth), newHeight(newHeight),
          total(static_cast<uint64_t>(width) * height)
    {
    }
    bool SameSize() const { return width == newWidth && total == static_cast<uint64_t>(newWidth) * newHeight; }
    Axis ax, ay;
    uint32_t width, newWidth, newHeight;
    uint64_t total;
};

// Adds a sample with a weight to the sums of AreaResize.
template <uint32_t kColours, bool kAlpha, uint32_t kPlain>
inline void Add(uint64_t* s, const Sample& p, uint64_t w)
{
    for (uint32_t c = 0; c < kColours; ++c)
        s[kPlain + c] += p.c[c] * w;
    if constexpr (kAlpha) {
        const uint64_t aw = p.alpha * w;
        for (uint32_t c = 0; c < kColours; ++c)
            s[c] += p.c[c] * aw;
        s[kColours] += aw;
    }
}

// At the same size every new pixel covers exactly one source pixel, whose weight is the whole area:
// the formulas of AreaResize give that pixel's channels back unchanged (the colour of a clear pixel
// is its own plain colour), so the pixels are copied as the fetch gives them.
template <uint32_t kColours, bool kAlpha, class Fetch>
void SameSizeCopy(const Grid& grid, const uint8_t* pixels, size_t rowBytes, Fetch fetch, uint8_t* out,
                  uint32_t outBytesPerPixel)
{
    for (uint32_t y = 0; y < grid.newHeight; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes;
        uint8_t* q = out + static_cast<size_t>(y) * grid.newWidth * outBytesPerPixel;
        for (uint32_t x = 0; x < grid.newWidth; ++x, q += outBytesPerPixel) {
            const Sample p = fetch(row, x);
            for (uint32_t c = 0; c < kColours; ++c)
                q[c] = static_cast<uint8_t>(p.c[c]);
            if constexpr (kAlpha)
                q[kColours] = static_cast<uint8_t>(p.alpha);
            else if (outBytesPerPixel == 4)
                q[3] = 255;
        }
    }
}

// The area resize, computed axis by axis: every source row under a new row is summed across first,
// under each new column, and those sums are added up down the new row with the row's weight. The
// sums are the same as weighing each source pixel by its covered area at once, so the results are
// exactly those of that formula:
//  - without alpha, each colour channel is its plain average;
//  - with alpha, the colour is averaged weighted by alpha (so that transparent pixels do not tint
//    their neighbours; where every pixel is transparent, the plain average), and so is the alpha.
// A store of 4 bytes a pixel without alpha sums writes alpha 255.
template <uint32_t kColours, bool kAlpha, class Fetch>
void AreaResize(const Grid& grid, const uint8_t* pixels, size_t rowBytes, Fetch fetch, uint8_t* out,
                uint32_t outBytesPerPixel)
{
    // With alpha: colour x alpha per channel, the alpha, then the plain colour.
    constexpr uint32_t kSums = kAlpha ? 2 * kColours + 1 : kColours;
    constexpr uint32_t kPlain = kAlpha ? kColours + 1 : 0;
    if (grid.SameSize()) {
        SameSizeCopy<kColours, kAlpha>(grid, pixels, rowBytes, fetch, out, outBytesPerPixel);
        return;
    }
    const uint32_t newWidth = grid.newWidth;
    std::vector<uint64_t> across(static_cast<size_t>(newWidth) * kSums), down(across.size());
    for (uint32_t oy = 0; oy < grid.newHeight; ++oy) {
        std::fill(down.begin(), down.end(), 0);
        for (const Tap* ty = grid.ay.begin(oy); ty != grid.ay.end(oy); ++ty) {
            const uint8_t* row = pixels + static_cast<size_t>(ty->index) * rowBytes;
            uint64_t* sums = across.data();
            for (uint32_t ox = 0; ox < newWidth; ++ox, sums += kSums) {
                // Every tap between the first and the last lies wholly under the new pixel, so they
                // have the full weight (the new width) and follow each other: they are summed
                // first and weighed once.
                const Tap* first = grid.ax.begin(ox);
                const Tap* last = grid.ax.end(ox) - 1;
                uint64_t inner[kSums] = {};
                for (uint32_t x = first->index + 1; x < last->index; ++x)
                    Add<kColours, kAlpha, kPlain>(inner, fetch(row, x), 1);
                for (uint32_t k = 0; k < kSums; ++k)
                    sums[k] = inner[k] * newWidth;
                Add<kColours, kAlpha, kPlain>(sums, fetch(row, first->index), first->weight);
                if (last != first)
                    Add<kColours, kAlpha, kPlain>(sums, fetch(row, last->index), last->weight);
            }
            const uint64_t rowWeight = ty->weight;
            for (size_t i = 0; i < down.size(); ++i)
                down[i] += across[i] * rowWeight;
        }
        uint8_t* q = out + static_cast<size_t>(oy) * newWidth * outBytesPerPixel;
        const uint64_t* sums = down.data();
        for (uint32_t ox = 0; ox < newWidth; ++ox, sums += kSums, q += outBytesPerPixel) {
            if constexpr (kAlpha) {
                const uint64_t alpha = sums[kColours];
                for (uint32_t c = 0; c < kColours; ++c)
                    q[c] = alpha ? Rounded(sums[c], alpha) : Rounded(sums[kPlain + c], grid.total);
                q[kColours] = Rounded(alpha, grid.total);
            } else {
                for (uint32_t c = 0; c < kColours; ++c)
                    q[c] = Rounded(sums[c], grid.total);
                if (outBytesPerPixel == 4)
                    q[3] = 255;
            }
        }
    }
}

// The colour key of IS40_ResizeToRGBA (none: nothing matches).
class Keyed {
public:
    explicit Keyed(const ImagingKitColourKey* key) : m_key(key) {}
    bool operator()(const uint8_t* rgb) const
    {
        return m_key && Near(rgb[0], m_key->red) && Near(rgb[1], m_key->green) && Near(rgb[2], m_key->blue);
    }

private:
    bool Near(int64_t value, int64_t centre) const
    {
        return value >= centre - m_key->spread && value <= centre + m_key->spread;
    }
    const ImagingKitColourKey* m_key;
};

// Palette entries (B,G,R,A) as samples with the key applied.
struct LookUp {
    LookUp(const uint8_t* palette, uint32_t count, const Keyed& keyed)
    {
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = palette + i * 4;
            const uint8_t rgb[3] = {e[2], e[1], e[0]};
            entries[i] = Sample{{rgb[0], rgb[1], rgb[2]}, keyed(rgb) ? 0u : e[3]};
            opaque = opaque && entries[i].alpha == 255;
        }
    }
    Sample entries[256] = {};
    bool opaque = true;
};

// Runs a resize body, turning a failed allocation into the kit's error.
template <class Body>
int32_t Run(Body&& body)
{
    try {
        body();
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
        return 0;
    }
    return Succeed();
}

} // namespace

int32_t IS40_ResizeImage(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                         uint8_t* out, uint32_t newWidth, uint32_t newHeight)
{
    if (!CheckResize(pixels, width, height, out, newWidth, newHeight) ||
        !Require(bytesPerPixel == 1 || bytesPerPixel == 3 || bytesPerPixel == 4))
        return 0;
    return Run([&] {
        const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
        const Grid grid(width, height, newWidth, newHeight);
        if (bytesPerPixel == 1) {
            AreaResize<1, false>(grid, pixels, rowBytes, [](const uint8_t* row, uint32_t x) {
                return Sample{{row[x], 0, 0}, 255};
            }, out, 1);
        } else if (bytesPerPixel == 3) {
            AreaResize<3, false>(grid, pixels, rowBytes, [](const uint8_t* row, uint32_t x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 3;
                return Sample{{p[0], p[1], p[2]}, 255};
            }, out, 3);
        } else {
            AreaResize<3, true>(grid, pixels, rowBytes, [](const uint8_t* row, uint32_t x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 4;
                return Sample{{p[0], p[1], p[2]}, p[3]};
            }, out, 4);
        }
    });
}

int32_t IS40_ResizeToRGBA(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t depth,
                          const uint8_t* palette, const ImagingKitColourKey* key, uint8_t* out, uint32_t newWidth,
                          uint32_t newHeight)
{
    if (!CheckResize(pixels, width, height, out, newWidth, newHeight) ||
        !Require((depth == 1 || depth == 8 || depth == 24 || depth == 32) && (depth > 8 || palette)))
        return 0;
    return Run([&] {
        const size_t rowBytes = depth == 1 ? (static_cast<size_t>(width) + 7) / 8 : static_cast<size_t>(width) * (depth / 8);
        const Grid grid(width, height, newWidth, newHeight);
        const Keyed keyed(key);
        if (depth == 24 && !key) {
            AreaResize<3, false>(grid, pixels, rowBytes, [](const uint8_t* row, uint32_t x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 3;
                return Sample{{p[0], p[1], p[2]}, 255};
            }, out, 4);
        } else if (depth == 24) {
            AreaResize<3, true>(grid, pixels, rowBytes, [&keyed](const uint8_t* row, uint32_t x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 3;
                return Sample{{p[0], p[1], p[2]}, keyed(p) ? 0u : 255u};
            }, out, 4);
        } else if (depth == 32) {
            AreaResize<3, true>(grid, pixels, rowBytes, [&keyed](const uint8_t* row, uint32_t x) {
                const uint8_t* p = row + static_cast<size_t>(x) * 4;
                return Sample{{p[0], p[1], p[2]}, keyed(p) ? 0u : p[3]};
            }, out, 4);
        } else {
            // Palette pictures: each entry is converted and keyed once.
            const LookUp table(palette, depth == 1 ? 2 : 256, keyed);
            auto index = [depth](const uint8_t* row, uint32_t x) -> uint32_t {
                return depth == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
            };
            auto fetch = [&table, &index](const uint8_t* row, uint32_t x) { return table.entries[index(row, x)]; };
            if (table.opaque)
                AreaResize<3, false>(grid, pixels, rowBytes, fetch, out, 4);
            else
                AreaResize<3, true>(grid, pixels, rowBytes, fetch, out, 4);
        }
    });
}

int32_t IS40_ResizeImage8(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                          uint32_t paletteCount, uint8_t* out, uint32_t newWidth, uint32_t newHeight, uint32_t mode)
{
    if (!CheckResize(pixels, width, height, out, newWidth, newHeight) ||
        !Require(palette && paletteCount >= 1 && paletteCount <= 256 &&
                 (mode == ISK_RESIZE_NEAREST || mode == ISK_RESIZE_AREA)))
        return 0;
    return Run([&] {
        if (mode == ISK_RESIZE_NEAREST) {
            for (uint32_t oy = 0; oy < newHeight; ++oy) {
                const uint8_t* row = pixels + static_cast<size_t>(Centre(oy, height, newHeight)) * width;
                for (uint32_t ox = 0; ox < newWidth; ++ox)
                    out[static_cast<size_t>(oy) * newWidth + ox] = row[Centre(ox, width, newWidth)];
            }
            return;
        }
        const Axis ax(width, newWidth), ay(height, newHeight);
        const uint64_t total = static_cast<uint64_t>(width) * height;
        PaletteMatch match(palette, paletteCount);
        for (uint32_t oy = 0; oy < newHeight; ++oy)
            for (uint32_t ox = 0; ox < newWidth; ++ox) {
                uint64_t sum[3] = {0, 0, 0};
                Area(ax, ay, ox, oy, [&](uint32_t x, uint32_t y, uint64_t weight) {
                    const uint8_t* entry = palette + pixels[static_cast<size_t>(y) * width + x] * 4u;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += entry[2 - c] * weight;
                });
                out[static_cast<size_t>(oy) * newWidth + ox] =
                    match.Nearest(Rounded(sum[0], total), Rounded(sum[1], total), Rounded(sum[2], total));
            }
    });
}

int32_t IS40_Resize8Masked(const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                           uint32_t paletteCount, uint8_t* out, uint32_t newWidth, uint32_t newHeight,
                           uint32_t keptIndex)
{
    if (!CheckResize(pixels, width, height, out, newWidth, newHeight) ||
        !Require(palette && paletteCount >= 1 && paletteCount <= 256 && keptIndex < 256))
        return 0;
    return Run([&] {
        const Axis ax(width, newWidth), ay(height, newHeight);
        const uint64_t total = static_cast<uint64_t>(width) * height;
        PaletteMatch match(palette, paletteCount, static_cast<int32_t>(keptIndex));
        for (uint32_t oy = 0; oy < newHeight; ++oy)
            for (uint32_t ox = 0; ox < newWidth; ++ox) {
                uint64_t sum[3] = {0, 0, 0}, kept = 0;
                Area(ax, ay, ox, oy, [&](uint32_t x, uint32_t y, uint64_t weight) {
                    const uint8_t index = pixels[static_cast<size_t>(y) * width + x];
                    if (index == keptIndex) {
                        kept += weight;
                        return;
                    }
                    for (int c = 0; c < 3; ++c)
                        sum[c] += palette[index * 4u + 2 - c] * weight;
                });
                uint8_t& q = out[static_cast<size_t>(oy) * newWidth + ox];
                if (kept * 2 >= total)
                    q = static_cast<uint8_t>(keptIndex);
                else
                    q = match.Nearest(Rounded(sum[0], total - kept), Rounded(sum[1], total - kept),
                                      Rounded(sum[2], total - kept));
            }
    });
}

int32_t IS40_ResizeImage1(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t* out, uint32_t newWidth,
                          uint32_t newHeight, uint32_t threshold, uint32_t mode)
{
    if (!CheckResize(pixels, width, height, out, newWidth, newHeight) ||
        !Require(threshold <= 255 && (mode == ISK_RESIZE_NEAREST || mode == ISK_RESIZE_AREA)))
        return 0;
    return Run([&] {
        const size_t rowIn = (static_cast<size_t>(width) + 7) / 8, rowOut = (static_cast<size_t>(newWidth) + 7) / 8;
        std::memset(out, 0, rowOut * newHeight);
        auto set = [&](uint32_t ox, uint32_t oy) {
            out[oy * rowOut + ox / 8] |= static_cast<uint8_t>(0x80 >> (ox % 8));
        };
        if (mode == ISK_RESIZE_NEAREST) {
            for (uint32_t oy = 0; oy < newHeight; ++oy)
                for (uint32_t ox = 0; ox < newWidth; ++ox)
                    if (Bit(pixels, rowIn, Centre(ox, width, newWidth), Centre(oy, height, newHeight)))
                        set(ox, oy);
            return;
        }
        const Axis ax(width, newWidth), ay(height, newHeight);
        const uint64_t total = static_cast<uint64_t>(width) * height;
        for (uint32_t oy = 0; oy < newHeight; ++oy)
            for (uint32_t ox = 0; ox < newWidth; ++ox) {
                uint64_t ones = 0;
                Area(ax, ay, ox, oy, [&](uint32_t x, uint32_t y, uint64_t weight) {
                    if (Bit(pixels, rowIn, x, y))
                        ones += weight;
                });
                if (ones * 255 >= threshold * total)
                    set(ox, oy);
            }
    });
}

int32_t IS40_GetOneBitHistogram(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t* zeros,
                                uint32_t* ones)
{
    if (!Require(pixels) || !CheckPixelSize(width, height))
        return 0;
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    uint32_t count = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            count += Bit(pixels, rowBytes, x, y);
    if (ones)
        *ones = count;
    if (zeros)
        *zeros = width * height - count;
    return Succeed();
}
