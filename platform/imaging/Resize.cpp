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
        const Axis ax(width, newWidth), ay(height, newHeight);
        const uint64_t total = static_cast<uint64_t>(width) * height;
        const uint32_t colourBytes = bytesPerPixel == 4 ? 3 : bytesPerPixel;
        for (uint32_t oy = 0; oy < newHeight; ++oy)
            for (uint32_t ox = 0; ox < newWidth; ++ox) {
                uint64_t plain[3] = {0, 0, 0}, weighted[3] = {0, 0, 0}, alpha = 0;
                Area(ax, ay, ox, oy, [&](uint32_t x, uint32_t y, uint64_t weight) {
                    const uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * bytesPerPixel;
                    const uint64_t a = bytesPerPixel == 4 ? p[3] : 255;
                    for (uint32_t c = 0; c < colourBytes; ++c) {
                        plain[c] += p[c] * weight;
                        weighted[c] += p[c] * a * weight;
                    }
                    alpha += a * weight;
                });
                uint8_t* q = out + (static_cast<size_t>(oy) * newWidth + ox) * bytesPerPixel;
                for (uint32_t c = 0; c < colourBytes; ++c)
                    q[c] = bytesPerPixel == 4 && alpha ? Rounded(weighted[c], alpha) : Rounded(plain[c], total);
                if (bytesPerPixel == 4)
                    q[3] = Rounded(alpha, total);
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
