// TIFF reader over libtiff's RGBA interface, any page of the file.
#include "platform/imaging/KitImage.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging {
namespace {

// A read cursor over the in-memory bytes for libtiff's client callbacks. A seek may leave position
// past the end.
struct TiffInput {
    ByteView bytes;
    uint64_t position = 0;
};

// Copies at most what is left. For example, size 100, position 90 and count 16 give 10 bytes. At
// or past the end, nothing is copied.
tsize_t ReadProc(thandle_t handle, tdata_t out, tsize_t count)
{
    auto* in = static_cast<TiffInput*>(handle);
    if (count <= 0 || in->position >= in->bytes.size)
        return 0;
    const uint64_t left = in->bytes.size - in->position;
    const uint64_t take = static_cast<uint64_t>(count) < left ? static_cast<uint64_t>(count) : left;
    std::memcpy(out, in->bytes.data + in->position, take);
    in->position += take;
    return static_cast<tsize_t>(take);
}
// The input is read-only, so writes report 0 bytes.
tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* in = static_cast<TiffInput*>(handle);
    uint64_t base = 0;
    // SEEK_SET uses base 0.
    if (whence == SEEK_CUR)
        base = in->position;
    else if (whence == SEEK_END)
        base = in->bytes.size;
    // An offset that would overflow the position gives -1 and leaves the position unchanged.
    // Seeking past the end is allowed, and later reads then return 0.
    if (offset > UINT64_MAX - base)
        return static_cast<toff_t>(-1);
    in->position = base + offset;
    return in->position;
}
// Closing does nothing because the bytes are not owned here.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<TiffInput*>(handle)->bytes.size; }
// Returning 0 tells libtiff the data is not mapped, so it reads through ReadProc.
int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapProc(thandle_t, tdata_t, toff_t) {}

// A libtiff handle over the bytes, set to one page; the destructor closes it.
class TiffSession {
public:
    TiffSession(ByteView bytes, uint32_t page) : m_input{bytes, 0}
    {
        // These handlers are global to libtiff, not per handle. Clearing them silences its
        // messages for every open file.
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        // In "rm", 'r' opens for reading and 'm' turns off memory mapping.
        m_tiff = TIFFClientOpen("memory", "rm", &m_input, ReadProc, WriteProc, SeekProc, CloseProc,
                                SizeProc, MapProc, UnmapProc);
        if (!m_tiff) {
            SetError(ISK_ERR_CORRUPT);
            return;
        }
        // Pages above 0xFFFF are refused before the cast so the number cannot wrap. On failure the
        // handle is closed and Tiff() gives null.
        if (page > 0xFFFF || !TIFFSetDirectory(m_tiff, static_cast<tdir_t>(page))) {
            SetError(ISK_ERR_NO_PAGE);
            TIFFClose(m_tiff);
            m_tiff = nullptr;
        }
    }
    ~TiffSession()
    {
        if (m_tiff)
            TIFFClose(m_tiff);
    }
    // libtiff keeps a pointer to m_input, so a copy would leave a handle pointing at the old
    // object.
    TiffSession(const TiffSession&) = delete;
    TiffSession& operator=(const TiffSession&) = delete;
    TIFF* Tiff() const { return m_tiff; }

private:
    TiffInput m_input;
    TIFF* m_tiff = nullptr;
};

// How the RGBA interface gives a page's alpha. It takes the first extra sample as the alpha when
// the file marks it so, and gives colours multiplied by it: as stored when the alpha is associated,
// multiplied by libtiff when not, except for 8-bit grey with its alpha beside it, passed as stored.
enum class TiffAlpha { kNone, kPremultiplied, kStraight };

// Only the first extra sample decides the result. Unassociated alpha counts as premultiplied
// except in the contiguous 8-bit grey case.
TiffAlpha AlphaOf(TIFF* tiff)
{
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0)
        return TiffAlpha::kNone;
    if (kinds[0] == EXTRASAMPLE_ASSOCALPHA)
        return TiffAlpha::kPremultiplied;
    if (kinds[0] != EXTRASAMPLE_UNASSALPHA)
        return TiffAlpha::kNone;
    uint16_t photometric = 0, planar = PLANARCONFIG_CONTIG, bits = 1;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    return grey && planar == PLANARCONFIG_CONTIG && bits == 8 ? TiffAlpha::kStraight : TiffAlpha::kPremultiplied;
}

// A colour multiplied by its alpha, divided by it again (rounded, no more than 255).
uint8_t Unpremultiply(uint32_t colour, uint32_t alpha)
{
    // Alpha 0 would divide by zero, and 255 changes nothing, so both return the colour as it is.
    // Example: colour 64, alpha 128 gives (16320+64)/128 = 128.
    if (alpha == 0 || alpha == 255)
        return static_cast<uint8_t>(colour);
    return static_cast<uint8_t>(std::min<uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
}

// Stored bits per pixel, for example 8 × 3 = 24 for RGB or 1 × 1 = 1 for bilevel. Missing tags
// take libtiff's defaults.
uint32_t StoredDepth(TIFF* tiff)
{
    uint16_t bits = 1, samples = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    return static_cast<uint32_t>(bits) * samples;
}

bool DecodePage(ByteView bytes, uint32_t page, KitImage& image)
{
    TiffSession s(bytes, page);
    TIFF* tiff = s.Tiff();
    if (!tiff)
        return false;
    // TIFFRGBAImageOK writes its reason into a 1024-byte buffer. The text is not used.
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff, message)) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    const TiffAlpha alpha = AlphaOf(tiff);
    const bool bilevel = StoredDepth(tiff) == 1;
    // The size is checked before the raster of width × height words is allocated.
    if (!CheckSize(width, height))
        return false;
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    // ORIENTATION_TOPLEFT puts the top row first. The final 0 lets the read continue past damaged
    // data instead of stopping.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    // A pixel whose red is below 128 sets its bit, most significant bit first. For x = 10 that is
    // byte 1 with mask 0x80 >> 2 = 0x20.
    if (bilevel) {
        // Black is 1, white 0, as the image class's two-entry palette has it.
        if (!image.Allocate(width, height, 1))
            return false;
        image.SetPaletteEntry(0, 255, 255, 255);
        image.SetPaletteEntry(1, 0, 0, 0);
        image.paletteCount = 2;
        const size_t row = image.RowBytes();
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                if (TIFFGetR(raster[static_cast<size_t>(y) * width + x]) < 128)
                    image.pixels[y * row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        return true;
    }
    if (!image.Allocate(width, height, alpha != TiffAlpha::kNone ? 32 : 24))
        return false;
    // The kit's pictures carry colours not multiplied by their alpha.
    const uint32_t bpp = image.depth / 8;
    for (size_t i = 0; i < raster.size(); ++i) {
        uint8_t* p = &image.pixels[i * bpp];
        // Straight and opaque pages use 255, so their colours pass through unchanged. The alpha
        // byte is still taken from the raster.
        const uint32_t a = alpha == TiffAlpha::kPremultiplied ? TIFFGetA(raster[i]) : 255;
        p[0] = Unpremultiply(TIFFGetR(raster[i]), a);
        p[1] = Unpremultiply(TIFFGetG(raster[i]), a);
        p[2] = Unpremultiply(TIFFGetB(raster[i]), a);
        if (bpp == 4)
            p[3] = static_cast<uint8_t>(TIFFGetA(raster[i]));
    }
    return true;
}

} // namespace
} // namespace imaging

using namespace imaging;

// Opens the requested page only for its tags. The reported depth is the stored depth, not the
// decoded one.
int32_t IS40_GetTIFFDims(HISSRC source, uint32_t page, uint32_t* width, uint32_t* height,
                         uint32_t* depth, ImagingKitResolution* resolution)
{
    ByteView bytes;
    if (!SourceBytes(source, bytes))
        return 0;
    TiffSession s(bytes, page);
    TIFF* tiff = s.Tiff();
    if (!tiff)
        return 0;
    uint32_t w = 0, h = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h)) {
        SetError(ISK_ERR_CORRUPT);
        return 0;
    }
    StoreDims(width, height, depth, w, h, StoredDepth(tiff));
    if (resolution) {
        *resolution = {};
        float x = 0, y = 0;
        uint16_t unit = RESUNIT_INCH;
        if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) {
            TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
            *resolution = {x, y, unit};
        }
    }
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadTIFF(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette,
                       uint32_t page)
{
    // The lambda captures page so DecodePage fits the two-argument decoder that ReadWith calls.
    const auto decode = [page](ByteView bytes, KitImage& image) { return DecodePage(bytes, page, image); };
    return ReadWith(decode, source, width, height, depth, palette);
}
