// CISImageEx: depth conversions, resizes and crops through the imaging kit's pixel operations.
// Each in-place form builds the result in a temporary image and takes it over, so a failure leaves
// the image as it was.
#include "util/ISImageEx.h"

#include "platform/imaging/KitPixels.h"

#include <cstring>
#include <utility>

namespace {

// The kit's last error, or 5 when a kit call failed but left the code at 0, so a failure is never
// reported as success.
int KitError() {
    const int error = IS40_GetLastError();
    return error != 0 ? error : ISIMG_ERR_NO_PIXELS;
}

// Passes an int to the kit's unsigned parameters; a negative value wraps to a large one.
uint32_t U(int value) { return static_cast<uint32_t>(value); }

// The result is built in a local image and moved in by TakeOver only when convert returns 0; on
// any failure the local image is dropped and the target keeps its pixels.
template <typename Convert>
int InPlace(CISImageEx& image, Convert convert) {
    CISImageEx result;
    const int status = convert(result);
    if (status != ISIMG_OK) return status;
    return image.TakeOver(result);
}

} // namespace

int CISImageEx::ConvertTo8Bit(const uint8_t* palette, int count) {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    // Already 8-bit: nothing changes and palette and count are ignored.
    if (m_bitDepth == 8) return ISIMG_OK;
    return InPlace(*this, [&](CISImageEx& out) { return ConvertTo8Bit(out, palette, count); });
}

int CISImageEx::ConvertTo8Bit(CISImageEx& out, const uint8_t* palette, int count) const {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 8) return out.CopyFrom(*this);
    const int allocated = out.Allocate(m_width, m_height, 8);
    if (allocated != ISIMG_OK) return allocated;
    const uint8_t* bits = GetBits();
    uint8_t* outBits = out.GetBits();
    if (m_bitDepth == 1) {
        // Source rows lie GetRowBytes apart while the 8-bit rows lie width bytes apart; a width of
        // 10 gives output rows 10 bytes long.
        const size_t rowBytes = static_cast<size_t>(GetRowBytes());
        for (int y = 0; y < m_height; ++y)
            if (!IS40_UnpackBufferTo8Bit(bits + rowBytes * U(y), U(m_width), outBits + static_cast<size_t>(m_width) * U(y)))
                return KitError();
        // The unpacked values index the same entries, so the 1-bit palette carries over unchanged
        // while the count is set to 256.
        out.m_palette.CopyFrom(m_palette);
        out.m_paletteCount = 256;
    } else if (m_bitDepth == 24 || m_bitDepth == 32) {
        // 32-bit pixels are taken by their colour, the alpha dropped.
        const uint32_t bytesPerPixel = U(m_bitDepth / 8);
        if (palette != nullptr && count > 0) {
            // The count is held to 2 through 256: 1 becomes 2 and 300 becomes 256.
            const int entries = count < 2 ? 2 : count > 256 ? 256 : count;
            if (!IS40_RGBTo8BitDithered(bits, U(m_width), U(m_height), bytesPerPixel, outBits, palette, U(entries),
                                        ISK_DITHER_FLOYD_STEINBERG, 20))
                return KitError();
            uint8_t* outPalette = out.m_palette.Writable();
            // The tail is zeroed so entries past the given ones hold no colours from an earlier
            // write; 16 entries copy 64 bytes and leave 960 zero.
            std::memset(outPalette, 0, CImagePalette::kBytes);
            std::memcpy(outPalette, palette, static_cast<size_t>(entries) * 4);
            out.m_paletteCount = entries;
        } else {
            // Without a palette the kit chooses the 256 colours and writes them straight into the
            // output palette.
            if (!IS40_QuantizeRGBTo8Bit(bits, U(m_width), U(m_height), bytesPerPixel, outBits, out.m_palette.Writable(), 256,
                                        ISK_DITHER_FLOYD_STEINBERG, 20))
                return KitError();
            out.m_paletteCount = 256;
        }
    } else {
        return ISIMG_ERR_NO_PIXELS;
    }
    // Runs last, once pixels and palette are in place; it copies everything but pixels, depth,
    // size and palette.
    out.CopyDescription(*this);
    return ISIMG_OK;
}

int CISImageEx::ConvertToRGB() {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 24) return ISIMG_OK;
    return InPlace(*this, [&](CISImageEx& out) { return ConvertToRGB(out); });
}

int CISImageEx::ConvertToRGB(CISImageEx& out) const {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 24) return out.CopyFrom(*this);
    if (m_bitDepth == 1) {
        CISImageEx eight;
        // 1-bit pixels go through an 8-bit image that keeps their palette, then that image
        // converts to 24 bits; either failure is returned as is.
        const int result = ConvertTo8Bit(eight, nullptr, 0);
        return result != ISIMG_OK ? result : eight.ConvertToRGB(out);
    }
    if (m_bitDepth != 8 && m_bitDepth != 32) return ISIMG_ERR_NO_PIXELS;
    const int allocated = out.Allocate(m_width, m_height, 24);
    if (allocated != ISIMG_OK) return allocated;
    bool done;
    if (m_bitDepth == 8) {
        done = IS40_8BitToRGB(GetBits(), U(m_width), U(m_height), m_palette.Data(), out.GetBits());
    } else {
        // Transparent parts become white.
        std::memset(out.GetBits(), 255, static_cast<size_t>(out.GetRowBytes()) * U(m_height));
        // The blend covers the whole white buffer at offset 0,0 with equal sizes.
        done = IS40_AlphaBlendRGBA(GetBits(), U(m_width), U(m_height), out.GetBits(), U(m_width), U(m_height), 0, 0);
    }
    if (!done) return KitError();
    // The palette is kept, but the count of 0 marks the 24-bit pixels as not indexed.
    out.m_palette.CopyFrom(m_palette);
    out.m_paletteCount = 0;
    out.CopyDescription(*this);
    return ISIMG_OK;
}

int CISImageEx::ConvertToRGBA() {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 32) return ISIMG_OK;
    return InPlace(*this, [&](CISImageEx& out) { return ConvertToRGBA(out); });
}

void CISImageEx::ExpansionPalette(bool gifIndex, uint8_t* palette) const {
    // Starts from the stored palette (all zero if never written) and changes only alpha bytes,
    // except the GIF entry, whose colour also becomes white.
    std::memcpy(palette, m_palette.Data(), CImagePalette::kBytes);
    if (m_bitDepth == 8 && gifIndex && m_gifTransparentIndex >= 0 && m_gifTransparentIndex <= 255) {
        // The transparent index becomes clear white, every other entry opaque.
        for (int i = 0; i < 256; ++i) palette[4 * i + 3] = 255;
        std::memset(palette + 4 * m_gifTransparentIndex, 255, 3);
        palette[4 * m_gifTransparentIndex + 3] = 0;
    } else if (m_bitDepth == 8) {
        // A grey ramp, or a palette without any opaque entry, is taken as fully opaque.
        const int entries = m_paletteCount > 0 && m_paletteCount <= 256 ? m_paletteCount : 256;
        bool grey = true, allClear = true;
        for (int i = 0; i < entries; ++i) {
            const uint8_t* entry = palette + 4 * i;
            // The grey test needs B, G, R and alpha equal, so (128,128,128,128) passes while
            // (128,128,128,255) fails.
            grey = grey && entry[0] == entry[1] && entry[1] == entry[2] && entry[2] == entry[3];
            allClear = allClear && entry[3] == 0;
        }
        // Without this, a palette whose alpha bytes are all 0 would make every pixel see-through.
        if (grey || allClear)
            for (int i = 0; i < 256; ++i) palette[4 * i + 3] = 255;
    } else if (m_bitDepth == 1) {
        // Through 24 bits: the two colours, opaque.
        palette[3] = palette[7] = 255;
    }
}

int CISImageEx::ConvertToRGBA(CISImageEx& out) const {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 32) return out.CopyFrom(*this);
    // Only 1-bit pixels come here; ConvertToRGB turns them into 24 bits and its error, if any, is
    // returned.
    if (m_bitDepth != 8 && m_bitDepth != 24) {
        CISImageEx rgb;
        const int result = ConvertToRGB(rgb);
        return result != ISIMG_OK ? result : rgb.ConvertToRGBA(out);
    }
    uint8_t palette[1024];
    ExpansionPalette(false, palette);
    const int allocated = out.Allocate(m_width, m_height, 32);
    if (allocated != ISIMG_OK) return allocated;
    const bool done = m_bitDepth == 8
                          ? IS40_8BitToRGBA(GetBits(), U(m_width), U(m_height), palette, out.GetBits())
                          : IS40_RGBToRGBA(GetBits(), U(m_width), U(m_height), out.GetBits());
    if (!done) return KitError();
    // out keeps the expansion palette with its adjusted alpha bytes, not the source palette, with
    // a count of 0.
    std::memcpy(out.m_palette.Writable(), palette, sizeof palette);
    out.m_paletteCount = 0;
    out.CopyDescription(*this);
    return ISIMG_OK;
}

int CISImageEx::ConvertToRGBAWithTransparentIndex() {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 32) return ISIMG_OK;
    return InPlace(*this, [&](CISImageEx& out) { return ConvertToRGBAWithTransparentIndex(out); });
}

int CISImageEx::ConvertToRGBAWithTransparentIndex(CISImageEx& out) const {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    if (m_bitDepth == 32) return out.CopyFrom(*this);
    // Without a GIF index in 0 to 255, or with 24-bit pixels, the result is exactly that of
    // ConvertToRGBA.
    if (m_bitDepth != 8 || m_gifTransparentIndex < 0 || m_gifTransparentIndex > 255) return ConvertToRGBA(out);
    uint8_t palette[1024];
    ExpansionPalette(true, palette);
    const int allocated = out.Allocate(m_width, m_height, 32);
    if (allocated != ISIMG_OK) return allocated;
    if (!IS40_8BitToRGBA(GetBits(), U(m_width), U(m_height), palette, out.GetBits())) return KitError();
    // Unlike ConvertToRGBA, out keeps the source palette rather than the one with the cleared
    // entry.
    out.m_palette.CopyFrom(m_palette);
    out.m_paletteCount = 0;
    out.CopyDescription(*this);
    return ISIMG_OK;
}

int CISImageEx::Resize(CSize size) {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    return InPlace(*this, [&](CISImageEx& out) { return Resize(out, size); });
}

int CISImageEx::Resize(CISImageEx& out, CSize size) const {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    // An equal size goes through CopyFrom, so the resolution stays whole instead of being cut down
    // as after a real resize.
    if (size.cx == m_width && size.cy == m_height) return out.CopyFrom(*this);
    const int allocated = out.Allocate(size.cx, size.cy, m_bitDepth);
    if (allocated != ISIMG_OK) return allocated;
    const uint8_t* bits = GetBits();
    uint8_t* outBits = out.GetBits();
    const uint32_t w = U(m_width), h = U(m_height), nw = U(size.cx), nh = U(size.cy);
    bool done = false;
    if (m_bitDepth == 1) {
        // 192 by default; 64 only when shrinking both ways and 0 bits outnumber 1 bits. For
        // 100x100 to 50x50 with 7000 zeros and 3000 ones, 64 is used. If the histogram call fails,
        // 192 stays.
        uint32_t threshold = 192;
        uint32_t zeros = 0, ones = 0;
        if (w >= nw && h >= nh && IS40_GetOneBitHistogram(bits, w, h, &zeros, &ones) && zeros > ones) threshold = 64;
        done = IS40_ResizeImage1(bits, w, h, outBits, nw, nh, threshold, ISK_RESIZE_AREA);
    } else if (m_bitDepth == 8) {
        const int entries = m_paletteCount > 0 && m_paletteCount <= 256 ? m_paletteCount : 256;
        int kept = -1;
        // A GIF index takes precedence over a PNG index; with either one the masked resize is used
        // instead of the area resize.
        if (m_gifTransparentIndex >= 0 && m_gifTransparentIndex <= 255) kept = m_gifTransparentIndex;
        else if (m_pngTransparentIndex >= 0 && m_pngTransparentIndex <= 255) kept = m_pngTransparentIndex;
        done = kept >= 0 ? IS40_Resize8Masked(bits, w, h, m_palette.Data(), U(entries), outBits, nw, nh, U(kept))
                         : IS40_ResizeImage8(bits, w, h, m_palette.Data(), U(entries), outBits, nw, nh, ISK_RESIZE_AREA);
    } else {
        // 24 and 32-bit pixels are resized by their byte count, 3 or 4.
        done = IS40_ResizeImage(bits, w, h, U(m_bitDepth / 8), outBits, nw, nh);
    }
    if (!done) {
        // out is left without pixels rather than holding an unfinished picture.
        out.FreePixels();
        return KitError();
    }
    out.m_palette.CopyFrom(m_palette);
    // Palette and count carry over since the indexes keep their meaning.
    out.m_paletteCount = m_paletteCount;
    out.CopyResizedDescription(*this);
    return ISIMG_OK;
}

void CISImageEx::CopyResizedDescription(const CISImageEx& source) {
    m_sourceType = source.m_sourceType;
    // Resolutions are cut toward zero, so 72.6 becomes 72.
    m_xResolution = static_cast<double>(static_cast<int64_t>(source.m_xResolution));
    m_yResolution = static_cast<double>(static_cast<int64_t>(source.m_yResolution));
    m_resolutionUnit = source.m_resolutionUnit;
    CopyTransparency(source);
}

int CISImageEx::ResizeToRGBA(CISImageEx& out, CSize size, bool gifIndex, const ImagingKitColourKey* key) const {
    // Takes 1-bit pixels directly, with no 24-bit step as in ConvertToRGBA.
    if (!IsValid() || (m_bitDepth != 1 && m_bitDepth != 8 && m_bitDepth != 24 && m_bitDepth != 32))
        return ISIMG_ERR_NO_PIXELS;
    uint8_t palette[1024];
    // Built for every depth and handed to the kit with the depth; out keeps it even for 24 and
    // 32-bit input.
    ExpansionPalette(gifIndex, palette);
    // There is no same-size short cut: an equal size still passes through the kit.
    const int allocated = out.Allocate(size.cx, size.cy, 32);
    if (allocated != ISIMG_OK) return allocated;
    if (!IS40_ResizeToRGBA(GetBits(), U(m_width), U(m_height), U(m_bitDepth), palette, key,
                           out.GetBits(), U(size.cx), U(size.cy))) {
        out.FreePixels();
        return KitError();
    }
    std::memcpy(out.m_palette.Writable(), palette, sizeof palette);
    out.m_paletteCount = 0;
    out.CopyResizedDescription(*this);
    return ISIMG_OK;
}

int CISImageEx::Crop(CRect rect) {
    if (!IsValid()) return ISIMG_ERR_NO_PIXELS;
    // Reversed corners are put in order, so left 50 and right 10 become 10 to 50.
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    // Spans are measured in 64 bits so extreme coordinates cannot overflow; 10 to 50 on a width of
    // 30 spans 40 and is refused.
    if (static_cast<int64_t>(rect.right) - rect.left > m_width || static_cast<int64_t>(rect.bottom) - rect.top > m_height)
        return ISK_ERR_BAD_ARGUMENT;
    CISImageEx result;
    const int allocated = result.Allocate(rect.Width(), rect.Height(), m_bitDepth);
    if (allocated != ISIMG_OK) return allocated;
    // A rectangle reaching outside the picture is refused by the kit; the image stays as it was.
    if (rect.left < 0 || rect.top < 0) return ISK_ERR_BAD_ARGUMENT;
    const uint32_t w = U(m_width), h = U(m_height);
    const bool done =
        m_bitDepth == 1
            ? IS40_Crop1Bit(GetBits(), w, h, result.GetBits(), U(rect.left), U(rect.top), U(rect.Width()),
                            U(rect.Height()))
            : IS40_CropImage(GetBits(), w, h, U(m_bitDepth / 8), result.GetBits(), U(rect.left), U(rect.top),
                             U(rect.Width()), U(rect.Height()));
    if (!done) return KitError();
    result.m_palette.CopyFrom(m_palette);
    result.m_paletteCount = m_paletteCount;
    result.CopyDescription(*this);
    // Reached only after the kit succeeds, so every earlier return leaves this image unchanged.
    return TakeOver(result);
}
