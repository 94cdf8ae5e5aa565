// The imaging kit's draws on device contexts and its DC, DIB and bitmap conversions.
#include "platform/imaging/ImagingKitGdi.h"

#include "platform/imaging/KitImage.h"
#include "platform/imaging/KitSection_win.h"
#include "platform/imaging/KitSource.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

using imaging::PaddedRow;
using imaging::SectionDC;
using imaging::SetError;

// A DIB header with room for a full colour table, for top-down rows.
struct DibInfo {
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};

    DibInfo(uint32_t width, uint32_t height, uint32_t depth)
    {
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = static_cast<LONG>(width);
        // A negative height marks the rows as top-down, so row 0 of the bits is drawn at the top
        // and no flipping is needed.
        header.biHeight = -static_cast<LONG>(height);
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(depth);
        header.biCompression = BI_RGB;
    }
    // Works because the header is the first member and the colour table follows it, which is the
    // layout of a BITMAPINFO with up to 256 colours.
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// Checks a draw's arguments; false with the error set.
bool CheckPicture(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height)
{
    if (hDC == nullptr || pixels == nullptr || width == 0 || height == 0) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return false;
    }
    if (!imaging::CheckSize(width, height))
        return false;
    // Keeps width times 32, the bits in a row at the greatest depth, within 0x7FFFFFFF, so row
    // sizes and the int casts of width in the GDI calls stay positive.
    if (width > 0x7FFFFFFFu / 32) {
        SetError(ISK_ERR_TOO_LARGE);
        return false;
    }
    return true;
}

// Selects a palette for one draw and puts the previous one back.
class PaletteScope {
public:
    // Selecting with TRUE uses the palette as a background palette; RealizePalette then maps its
    // entries into the system palette before the draw.
    PaletteScope(HDC hDC, HPALETTE hPalette) : m_hDC(hDC)
    {
        if (hPalette != nullptr) {
            m_hOld = ::SelectPalette(hDC, hPalette, TRUE);
            ::RealizePalette(hDC);
        }
    }
    ~PaletteScope()
    {
        // Only a palette that was actually selected is put back; if SelectPalette failed, m_hOld
        // stays null and nothing is restored.
        if (m_hOld != nullptr)
            ::SelectPalette(m_hDC, m_hOld, TRUE);
    }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    HDC m_hDC;
    HPALETTE m_hOld = nullptr;
};

// Draws rows already padded to 4 bytes, at full size.
int32_t DrawPadded(HDC hDC, const DibInfo& info, const uint8_t* rows, uint32_t width, uint32_t height, int32_t x,
                   int32_t y, HPALETTE hPalette)
{
    // The palette stays selected until this function returns, so it covers the whole StretchDIBits
    // call.
    PaletteScope palette(hDC, hPalette);
    // Source and destination have the same size, so the rows are copied one to one; the call
    // returns the number of scan lines drawn.
    const int lines = ::StretchDIBits(hDC, x, y, static_cast<int>(width), static_cast<int>(height), 0, 0,
                                      static_cast<int>(width), static_cast<int>(height), rows, info.Info(),
                                      DIB_RGB_COLORS, SRCCOPY);
    // Any count other than the full height, including 0 on failure, is reported as a bad argument;
    // the same code is both stored and returned.
    const int32_t error = lines == static_cast<int>(height) ? ISK_OK : ISK_ERR_BAD_ARGUMENT;
    SetError(error);
    return error;
}

// Unpadded rows copied into rows padded to 4 bytes; at 24 bits R,G,B becomes B,G,R.
bool PadRows(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t depth, std::vector<uint8_t>& out)
{
    // For example, width 5 at 24 bits gives 15 input bytes and 16 output bytes per row.
    // RowBytesFor gives 0 for depths other than 1, 8, 24 and 32.
    const size_t inRow = imaging::RowBytesFor(width, depth);
    const size_t outRow = PaddedRow(width, depth);
    try {
        // Zero-filling makes the padding bytes at the end of each row zero.
        out.assign(outRow * height, 0);
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
        return false;
    }
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* in = pixels + inRow * row;
        uint8_t* line = out.data() + outRow * row;
        // At 1 and 8 bits the rows hold palette indexes and are copied unchanged; only 24-bit
        // colour needs the byte swap to the B,G,R order of a DIB.
        if (depth != 24) {
            std::memcpy(line, in, inRow);
            continue;
        }
        for (uint32_t i = 0; i < width; ++i) {
            line[i * 3] = in[i * 3 + 2];
            line[i * 3 + 1] = in[i * 3 + 1];
            line[i * 3 + 2] = in[i * 3];
        }
    }
    return true;
}

int32_t DrawIndexed(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t depth,
                    const uint8_t* palette, uint32_t count, int32_t x, int32_t y, HPALETTE hPalette)
{
    if (!CheckPicture(hDC, pixels, width, height))
        return IS40_GetLastError();
    // More than 256 entries would overrun the colours table of DibInfo.
    if (palette == nullptr || count == 0 || count > 256) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return ISK_ERR_BAD_ARGUMENT;
    }
    DibInfo info(width, height, depth);
    info.header.biClrUsed = count;
    // Each palette entry is 4 bytes in RGBQUAD order, blue, green, red, then a fourth byte.
    std::memcpy(info.colours, palette, size_t{count} * 4);
    // The fourth byte is cleared because in a DIB colour table it is reserved.
    for (uint32_t i = 0; i < count; ++i)
        info.colours[i].rgbReserved = 0;
    std::vector<uint8_t> rows;
    if (!PadRows(pixels, width, height, depth, rows))
        return IS40_GetLastError();
    return DrawPadded(hDC, info, rows.data(), width, height, x, y, hPalette);
}

} // namespace

namespace imaging {

// m_row is the padded stride of a 24-bit row of the section; ToRGB uses it to step through the
// bits.
SectionDC::SectionDC(uint32_t width, uint32_t height) : m_row(PaddedRow(width, 24))
{
    DibInfo info(width, height, 24);
    m_hDC = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // If any step fails, the handles after it stay null and nothing further is created.
    if (m_hDC != nullptr)
        m_hSection = ::CreateDIBSection(m_hDC, info.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint8_t*>(bits);
    // While the section is selected into the memory DC, drawing on that DC writes into m_bits; the
    // previous object is kept so it can be restored.
    if (m_hSection != nullptr)
        m_hOld = ::SelectObject(m_hDC, m_hSection);
}

SectionDC::~SectionDC()
{
    // The section is deselected first because GDI does not delete a bitmap that is still selected
    // into a DC.
    if (m_hOld != nullptr)
        ::SelectObject(m_hDC, m_hOld);
    if (m_hSection != nullptr)
        ::DeleteObject(m_hSection);
    if (m_hDC != nullptr)
        ::DeleteDC(m_hDC);
}

// GdiFlush makes batched GDI drawing reach the section bits before they are read. Padded B,G,R
// rows become tight R,G,B rows, so out must hold width times height times 3 bytes.
void SectionDC::ToRGB(uint32_t width, uint32_t height, uint8_t* out) const
{
    ::GdiFlush();
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* in = m_bits + m_row * row;
        uint8_t* line = out + size_t{width} * 3 * row;
        for (uint32_t i = 0; i < width; ++i) {
            line[i * 3] = in[i * 3 + 2];
            line[i * 3 + 1] = in[i * 3 + 1];
            line[i * 3 + 2] = in[i * 3];
        }
    }
}

} // namespace imaging

int32_t IS40_DrawRGB(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t x, int32_t y,
                     HPALETTE hPalette)
{
    if (!CheckPicture(hDC, pixels, width, height))
        return IS40_GetLastError();
    std::vector<uint8_t> rows;
    if (!PadRows(pixels, width, height, 24, rows))
        return IS40_GetLastError();
    return DrawPadded(hDC, DibInfo(width, height, 24), rows.data(), width, height, x, y, hPalette);
}

// The area of the DC under the target rectangle is read back, blended with the RGBA pixels, and
// the result is drawn as plain RGB.
int32_t IS40_DrawRGBA(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t x, int32_t y,
                      HPALETTE hPalette)
{
    if (!CheckPicture(hDC, pixels, width, height))
        return IS40_GetLastError();
    std::vector<uint8_t> under;
    try {
        under.resize(size_t{width} * height * 3);
    } catch (const std::bad_alloc&) {
        SetError(ISK_ERR_NO_MEMORY);
        return ISK_ERR_NO_MEMORY;
    }
    if (!IS40_DCToRGB(hDC, x, y, width, height, under.data()))
        return IS40_GetLastError();
    for (size_t i = 0, count = size_t{width} * height; i < count; ++i) {
        const uint8_t* s = pixels + i * 4;
        uint8_t* d = under.data() + i * 3;
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>((d[c] * (255 - s[3]) + s[c] * s[3] + 127) / 255);
    }
    return IS40_DrawRGB(hDC, under.data(), width, height, x, y, hPalette);
}

int32_t IS40_Draw8Bit(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                      uint32_t paletteCount, int32_t x, int32_t y, HPALETTE hPalette)
{
    return DrawIndexed(hDC, pixels, width, height, 8, palette, paletteCount, x, y, hPalette);
}

int32_t IS40_Draw1Bit(HDC hDC, const uint8_t* pixels, uint32_t width, uint32_t height, const uint8_t* palette,
                      int32_t x, int32_t y, HPALETTE hPalette)
{
    // 1-bit rows pack 8 pixels per byte and always use a two-entry palette.
    return DrawIndexed(hDC, pixels, width, height, 1, palette, 2, x, y, hPalette);
}

int32_t IS40_DCToRGB(HDC hDC, int32_t x, int32_t y, uint32_t width, uint32_t height, uint8_t* out)
{
    if (!CheckPicture(hDC, out, width, height))
        return 0;
    SectionDC section(width, height);
    // BitBlt copies from hDC at x,y into the 24-bit section, so the pixels arrive in the section's
    // B,G,R format whatever the device's format.
    if (!section.Ok() || !::BitBlt(section.Dc(), 0, 0, static_cast<int>(width), static_cast<int>(height), hDC, x,
                                   y, SRCCOPY)) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    section.ToRGB(width, height, out);
    SetError(ISK_OK);
    return 1;
}

HBITMAP IS40_RGBToHBITMAP(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t rowBytes,
                          HPALETTE hPalette, HDC hDC)
{
    if (!CheckPicture(hDC, pixels, width, height))
        return nullptr;
    // A stride smaller than a row would make the rows overlap.
    if (rowBytes < size_t{width} * 3) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return nullptr;
    }
    std::vector<uint8_t> packed;
    const uint8_t* rows = pixels;
    // PadRows expects tight rows, so rows with a wider stride are first packed to width times 3
    // bytes each.
    if (rowBytes != size_t{width} * 3) {
        try {
            packed.resize(size_t{width} * 3 * height);
        } catch (const std::bad_alloc&) {
            SetError(ISK_ERR_NO_MEMORY);
            return nullptr;
        }
        for (uint32_t row = 0; row < height; ++row)
            std::memcpy(packed.data() + size_t{width} * 3 * row, pixels + size_t{rowBytes} * row, size_t{width} * 3);
        rows = packed.data();
    }
    std::vector<uint8_t> padded;
    if (!PadRows(rows, width, height, 24, padded))
        return nullptr;
    PaletteScope palette(hDC, hPalette);
    DibInfo info(width, height, 24);
    // CreateDIBitmap makes a device-dependent bitmap compatible with hDC, with the palette still
    // selected for the colour mapping.
    HBITMAP hBitmap = ::CreateDIBitmap(hDC, &info.header, CBM_INIT, padded.data(), info.Info(), DIB_RGB_COLORS);
    SetError(hBitmap != nullptr ? ISK_OK : ISK_ERR_NO_MEMORY);
    return hBitmap;
}

int32_t IS40_DIBToRGB(const void* dib, uint32_t dibBytes, uint8_t* out, uint32_t outBytes)
{
    if (dib == nullptr || out == nullptr || dibBytes < sizeof(BITMAPINFOHEADER)) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    BITMAPINFOHEADER header;
    // The header is copied out so it is not read from a possibly unaligned pointer.
    std::memcpy(&header, dib, sizeof header);
    // A negative height means top-down rows. It is negated in 64 bits so the most negative LONG
    // does not overflow.
    const int64_t height = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
    const uint32_t depth = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > dibBytes || header.biWidth <= 0 ||
        height == 0 || header.biPlanes != 1 ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)) {
        SetError(ISK_ERR_UNSUPPORTED);
        return 0;
    }
    const uint32_t width = static_cast<uint32_t>(header.biWidth);
    if (!imaging::CheckSize(width, static_cast<uint64_t>(height)))
        return 0;
    // With biClrUsed 0, an 8-bit DIB has 256 entries. BI_BITFIELDS with a 40-byte header is
    // followed by three 4-byte masks instead.
    uint64_t colours = depth <= 8 ? (header.biClrUsed != 0 ? header.biClrUsed : 1u << depth) : 0;
    if (header.biCompression == BI_BITFIELDS)
        colours = header.biSize == sizeof(BITMAPINFOHEADER) ? 3 : 0; // later headers hold the masks
    // The pixel bits follow the header and the table: for a 40-byte header and 256 colours they
    // start at 1064.
    const uint64_t bitsAt = header.biSize + colours * 4;
    // Width 10 at 8 bits pads to 12 bytes per row, so height 5 needs 60 bytes after bitsAt.
    const uint64_t bitsSize = PaddedRow(width, depth) * static_cast<uint64_t>(height);
    if (colours > 256 || bitsAt + bitsSize > dibBytes) {
        SetError(ISK_ERR_CORRUPT);
        return 0;
    }
    if (uint64_t{width} * static_cast<uint64_t>(height) * 3 > outBytes) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    // GDI renders the DIB into the 24-bit section, handling every depth, the masks and the row
    // order given by the sign of the height.
    SectionDC section(width, static_cast<uint32_t>(height));
    const auto* bytes = static_cast<const uint8_t*>(dib);
    if (!section.Ok() ||
        ::StretchDIBits(section.Dc(), 0, 0, static_cast<int>(width), static_cast<int>(height), 0, 0,
                        static_cast<int>(width), static_cast<int>(height), bytes + bitsAt,
                        reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS, SRCCOPY) <= 0) {
        SetError(ISK_ERR_CORRUPT);
        return 0;
    }
    section.ToRGB(width, static_cast<uint32_t>(height), out);
    SetError(ISK_OK);
    return 1;
}

int32_t IS40_GetHBITMAPDimensions(HBITMAP hBitmap, uint32_t* width, uint32_t* height)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObjectA(hBitmap, sizeof bm, &bm) == 0) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    // No depth pointer is passed, so only the width and height are stored.
    imaging::StoreDims(width, height, nullptr, static_cast<uint32_t>(bm.bmWidth), static_cast<uint32_t>(bm.bmHeight),
                       0);
    SetError(ISK_OK);
    return 1;
}
