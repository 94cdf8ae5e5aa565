// PNG reader over libpng: palette, grey, alpha and 16-bit pictures, with their transparency, read
// from the source piece by piece.
#include "platform/imaging/KitImage.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>

namespace imaging {
namespace {

// The source as libpng reads it. The chunks are followed as they pass, so that one whose length
// runs past the end of the source is refused before libpng allocates a buffer for it. The image
// data is the exception: libpng streams it through a buffer of its own, and a file that ends inside
// it is a picture cut short, read as far as it goes.
class PngInput {
public:
    explicit PngInput(HISSRC source) : m_stream(source) {}
    // Fills out with count bytes; false when the source ends first or a chunk other than image data
    // is longer than the bytes left.
    bool Read(uint8_t* out, size_t count)
    {
        if (m_stream.Read(out, count) != count) {
            m_ranOut = true;
            return false;
        }
        for (size_t i = 0; i < count;) {
            if (m_skip > 0) {
                const size_t take = static_cast<size_t>(std::min<uint64_t>(m_skip, count - i));
                m_skip -= take;
                i += take;
                continue;
            }
            m_chunk[m_chunkBytes++] = out[i++];
            if (m_chunkBytes < m_chunk.size())
                continue;
            // The length and the type; the data and the CRC follow.
            m_chunkBytes = 0;
            const uint64_t length = png_get_uint_32(m_chunk.data());
            static constexpr std::array<uint8_t, 4> kImageData = {'I', 'D', 'A', 'T'};
            const bool imageData = std::equal(kImageData.begin(), kImageData.end(), m_chunk.begin() + 4);
            m_sawImageData = m_sawImageData || imageData;
            if (length > PNG_UINT_31_MAX || (length + 4u > m_stream.Left() + (count - i) && !imageData))
                return false;
            m_skip = length + 4u;
        }
        return true;
    }
    // The bytes after those read: the most that compressed image data can take.
    uint64_t Left() const { return m_stream.Left(); }
    // Whether the source ended after the picture's data began.
    bool EndedInImageData() const { return m_ranOut && m_sawImageData; }

private:
    SourceStream m_stream;
    uint64_t m_skip = 8; // the signature
    std::array<uint8_t, 8> m_chunk{}; // a chunk's length and type as they arrive
    size_t m_chunkBytes = 0;
    bool m_sawImageData = false;
    bool m_ranOut = false;
};

constexpr size_t kImageDataPiece = 512;

void ReadCallback(png_structp png, png_bytep out, png_size_t count)
{
    if (!static_cast<PngInput*>(png_get_io_ptr(png))->Read(out, count))
        png_error(png, "truncated");
}

void Quiet(png_structp, png_const_charp) {}

void ErrorCallback(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// A libpng reader over a source, read piece by piece; the destructor releases it.
class PngSession {
public:
    explicit PngSession(HISSRC source) : m_input(source)
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorCallback, Quiet);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_png && m_info) {
            png_set_read_fn(m_png, &m_input, ReadCallback);
            png_set_user_limits(m_png, ISK_MAX_PIXELS, ISK_MAX_PIXELS);
            png_set_chunk_malloc_max(m_png, 16u * 1024u * 1024u);
            // Image data is taken in small pieces, so that a file ending inside one loses little of
            // what it holds: a piece the source cannot fill is not decoded.
            png_set_compression_buffer_size(m_png, kImageDataPiece);
            // Only the chunks the kit reads are decoded (the critical ones, tRNS and pHYs); the rest,
            // text and colour profiles among them, are skipped without a buffer.
            png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
            static const png_byte kPhys[] = {'p', 'H', 'Y', 's', 0};
            png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_AS_DEFAULT, kPhys, 1);
        }
    }
    ~PngSession() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    PngSession(const PngSession&) = delete;
    PngSession& operator=(const PngSession&) = delete;
    bool Ready() const { return m_png && m_info; }
    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }
    uint64_t InputLeft() const { return m_input.Left(); }
    bool EndedInImageData() const { return m_input.EndedInImageData(); }
    uint32_t rowsRead = 0; // outside the jump frame

private:
    PngInput m_input;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

bool IsPng(HISSRC source)
{
    png_byte signature[8] = {};
    return SourceStream(source).Read(signature, 8) == 8 && png_sig_cmp(signature, 0, 8) == 0;
}

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    ImagingKitPngInfo info;
    ImagingKitResolution resolution;
};

// Reads up to the image data. Must run inside the session's setjmp frame.
void ReadHeaderInfo(PngSession& s, PngHeader& h)
{
    png_read_info(s.Png(), s.Info());
    png_uint_32 w = 0, hgt = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(s.Png(), s.Info(), &w, &hgt, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    h.width = w;
    h.height = hgt;
    h.depth = static_cast<uint32_t>(bitDepth) * png_get_channels(s.Png(), s.Info());
    h.info.colourType = colourType;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(s.Png(), s.Info(), &alphas, &alphaCount, &key)) {
        h.info.further[3] = alphaCount;
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            for (int i = 0; i < alphaCount; ++i)
                if (alphas[i] == 0) {
                    h.info.transparentIndex = i;
                    break;
                }
        } else if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth <= 8) {
            h.info.transparentIndex = key->gray;
        } else if (colourType == PNG_COLOR_TYPE_RGB) {
            h.info.further[0] = key->red;
            h.info.further[1] = key->green;
            h.info.further[2] = key->blue;
        }
    }
    png_uint_32 xres = 0, yres = 0;
    int unit = 0;
    if (png_get_pHYs(s.Png(), s.Info(), &xres, &yres, &unit))
        h.resolution = {static_cast<double>(xres), static_cast<double>(yres), unit};
}

bool QueryHeader(HISSRC source, PngHeader& h)
{
    if (!IsPng(source)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    PngSession s(source);
    if (!s.Ready()) {
        SetError(ISK_ERR_NO_MEMORY);
        return false;
    }
    if (setjmp(png_jmpbuf(s.Png()))) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    ReadHeaderInfo(s, h);
    return true;
}

// The decoding proper; only trivially destructible locals live in this jump frame. A picture whose
// data ends early keeps the rows read: the rest stay zero (black, palette entry 0, or transparent
// where there is alpha), except that the passes of an interlaced picture read so far stand in for
// the pixels of the passes that are missing, as libpng shows them while it reads.
bool RunDecode(PngSession& s, KitImage& image)
{
    if (setjmp(png_jmpbuf(s.Png()))) {
        if (s.EndedInImageData() && s.rowsRead > 0)
            return true;
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    PngHeader h;
    ReadHeaderInfo(s, h);
    png_structp png = s.Png();
    png_infop info = s.Info();
    const int colourType = h.info.colourType;
    const int bitDepth = png_get_bit_depth(png, info);
    png_set_strip_16(png);
    uint32_t depth = 24;
    if (colourType == PNG_COLOR_TYPE_PALETTE || (colourType == PNG_COLOR_TYPE_GRAY && bitDepth <= 8)) {
        depth = 8;
        png_set_packing(png);
    } else if (colourType == PNG_COLOR_TYPE_GRAY) {
        depth = 8; // 16-bit grey, stripped to 8
    } else if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        depth = 32;
        png_set_gray_to_rgb(png);
    } else if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
        depth = 32;
    } else if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        depth = 32; // colour-keyed RGB
        png_set_tRNS_to_alpha(png);
    }
    // Deflate makes at most 1032 bytes of each byte it reads: a picture the rest of the input
    // cannot fill is refused before its rows are allocated.
    if ((static_cast<uint64_t>(h.width) * h.depth + 7) / 8 * h.height > 1032 * s.InputLeft()) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != RowBytesFor(h.width, depth)) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    if (!image.Allocate(h.width, h.height, depth))
        return false;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &entries, &count) || count > 256) {
            SetError(ISK_ERR_CORRUPT);
            return false;
        }
        for (int i = 0; i < count; ++i)
            image.SetPaletteEntry(static_cast<uint32_t>(i), entries[i].red, entries[i].green, entries[i].blue);
        image.paletteCount = static_cast<uint32_t>(count);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr))
            for (int i = 0; i < alphaCount && i < count; ++i)
                image.palette[static_cast<size_t>(i) * 4 + 3] = alphas[i];
    } else if (depth == 8) {
        image.SetGreyPalette(bitDepth <= 8 ? 1u << bitDepth : 256);
        if (h.info.transparentIndex >= 0 && h.info.transparentIndex < static_cast<int>(image.paletteCount))
            image.palette[static_cast<size_t>(h.info.transparentIndex) * 4 + 3] = 0;
    }
    // Each row goes in as a display row: a pass fills the pixels of the later passes near its own.
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < image.height; ++y) {
            png_read_row(png, nullptr, &image.pixels[y * image.RowBytes()]);
            ++s.rowsRead;
        }
    return true;
}

bool DecodePng(HISSRC source, KitImage& image)
{
    if (!IsPng(source)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    PngSession s(source);
    if (!s.Ready()) {
        SetError(ISK_ERR_NO_MEMORY);
        return false;
    }
    return RunDecode(s, image);
}

bool PngResult(bool ok)
{
    if (ok)
        SetError(ISK_OK);
    return ok;
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetPNGDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        ImagingKitPngInfo* info, ImagingKitResolution* resolution)
{
    if (!source) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    PngHeader h;
    if (!QueryHeader(source, h))
        return 0;
    StoreDims(width, height, depth, h.width, h.height, h.depth);
    if (info)
        *info = h.info;
    if (resolution)
        *resolution = h.resolution;
    return PngResult(true);
}

uint8_t* IS40_ReadPNG(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    return ReadStreamWith(DecodePng, source, width, height, depth, palette);
}

uint32_t IS40_GetPNGPalette(HISSRC source, uint8_t* palette)
{
    return PaletteStreamWith(DecodePng, source, palette);
}
