// Windows and enhanced metafiles, played by the system's graphics into a 24-bit picture.
#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/KitImage.h"
#include "platform/imaging/KitSection_win.h"
#include "platform/imaging/KitSource.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using imaging::ByteReader;
using imaging::SetError;

// Compared with the first four bytes read little-endian to recognise a placeable metafile, whose
// header of kPlaceableHeaderBytes bytes is stripped before the system is given the body.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr uint32_t kPlaceableHeaderBytes = 22;
// Record function numbers that ScanWindow looks for.
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;

// What a metafile says about its picture: its natural size in pixels and, for Windows metafiles,
// the window (logical units) it draws in.
struct Frame {
    // The natural size in pixels, before the caller's percentages scale it.
    double width = 0;
    double height = 0;
    bool hasWindow = false;
    // Origin and extent in logical units, mapped onto the whole picture when a plain metafile is
    // played.
    int32_t windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
};

int ScreenDpi(int index)
{
    HDC hScreen = ::GetDC(nullptr);
    const int dpi = hScreen != nullptr ? ::GetDeviceCaps(hScreen, index) : 0;
    if (hScreen != nullptr)
        ::ReleaseDC(nullptr, hScreen);
    // 96 is used when no screen context is got or it reports no positive value.
    return dpi > 0 ? dpi : 96;
}

// A plain Windows metafile has no size of its own: the window that its records set is taken, one
// logical unit to a pixel.
bool ScanWindow(const uint8_t* data, size_t size, Frame& frame)
{
    ByteReader reader({data, size});
    reader.Skip(2);
    const uint16_t headerWords = reader.U16LE();
    // The second header word is the header length in 16-bit words; it must cover at least 9 words
    // and lie within the data.
    if (reader.Failed() || headerWords < 9 || size_t{headerWords} * 2 > size)
        return false;
    reader.Seek(size_t{headerWords} * 2);
    bool haveExtent = false;
    while (reader.Remaining() >= 6) {
        const size_t start = reader.Position();
        const uint32_t words = reader.U32LE();
        const uint16_t function = reader.U16LE();
        // A record's size in words counts its 6 bytes of size and function, so it must be at least
        // 3 and end within the data: words * 2 <= Remaining + 6.
        if (words < 3 || words > reader.Remaining() / 2 + 3)
            break;
        // The two parameters are stored y first, then x, as signed 16-bit values; five words hold
        // both.
        if ((function == kSetWindowExt || function == kSetWindowOrg) && words >= 5) {
            const auto y = static_cast<int16_t>(reader.U16LE());
            const auto x = static_cast<int16_t>(reader.U16LE());
            if (function == kSetWindowExt) {
                frame.windowWidth = x;
                frame.windowHeight = y;
                haveExtent = true;
            } else {
                frame.windowX = x;
                frame.windowY = y;
            }
        }
        if (function == 0)
            break;
        // Jumping by the record's own size skips unknown records whole; since a record has at
        // least 3 words the scan always moves on, and a jump past the end fails the reader and
        // ends the loop.
        reader.Seek(start + size_t{words} * 2);
    }
    // When several records set the extent the last one wins; without a nonzero extent the file
    // gives no size.
    if (!haveExtent || frame.windowWidth == 0 || frame.windowHeight == 0)
        return false;
    frame.hasWindow = true;
    // An extent may be negative to flip an axis, so the pixel size uses its magnitude.
    frame.width = std::abs(frame.windowWidth);
    frame.height = std::abs(frame.windowHeight);
    return true;
}

// The natural size of an enhanced metafile: its frame (hundredths of a millimetre) on the device
// it was recorded for, else its bounds.
bool EnhancedFrame(HENHMETAFILE hEnhanced, Frame& frame)
{
    ENHMETAHEADER header{};
    if (::GetEnhMetaFileHeader(hEnhanced, sizeof header, &header) == 0)
        return false;
    const RECTL& f = header.rclFrame;
    // The frame is in hundredths of a millimetre: a 10000-unit frame on a device of 1920 pixels
    // over 320 mm gives 10000 * 1920 / 32000 = 600 pixels.
    if (f.right > f.left && f.bottom > f.top && header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0) {
        frame.width = (f.right - f.left) * double(header.szlDevice.cx) / (header.szlMillimeters.cx * 100.0);
        frame.height = (f.bottom - f.top) * double(header.szlDevice.cy) / (header.szlMillimeters.cy * 100.0);
    } else {
        // The bounds are inclusive, hence the +1.
        frame.width = double(header.rclBounds.right) - header.rclBounds.left + 1;
        frame.height = double(header.rclBounds.bottom) - header.rclBounds.top + 1;
    }
    // Sizes under half a pixel would round to 0 and are refused.
    return frame.width >= 0.5 && frame.height >= 0.5;
}

uint32_t Scaled(double natural, uint32_t percent)
{
    // A percent of 0 means 100; natural 600 at 50 gives 300, and the result is kept from 1 to
    // ISK_MAX_PIXELS per side.
    const double scaled = std::lround(natural * (percent == 0 ? 100 : percent) / 100.0);
    return scaled < 1 ? 1 : scaled > double(ISK_MAX_PIXELS) ? ISK_MAX_PIXELS : static_cast<uint32_t>(scaled);
}

// Plays the metafile into a picture of the given size on the background colour.
uint8_t* Render(HENHMETAFILE hEnhanced, HMETAFILE hPlain, const Frame& frame, uint32_t width, uint32_t height,
                COLORREF background)
{
    // CheckSize sets the error itself when the picture is too large.
    if (!imaging::CheckSize(width, height))
        return nullptr;
    imaging::SectionDC section(width, height);
    if (!section.Ok()) {
        SetError(ISK_ERR_NO_MEMORY);
        return nullptr;
    }
    HDC hDC = section.Dc();
    RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    // The background is painted first because playing draws only what the records draw.
    HBRUSH hBrush = ::CreateSolidBrush(background);
    ::FillRect(hDC, &area, hBrush);
    ::DeleteObject(hBrush);
    BOOL played = FALSE;
    // PlayEnhMetaFile stretches to the rectangle given; PlayMetaFile takes none, so an anisotropic
    // mapping of the metafile's window onto a viewport of the picture's size does the stretching.
    if (hEnhanced != nullptr) {
        played = ::PlayEnhMetaFile(hDC, hEnhanced, &area);
    } else {
        ::SetMapMode(hDC, MM_ANISOTROPIC);
        ::SetWindowOrgEx(hDC, frame.windowX, frame.windowY, nullptr);
        ::SetWindowExtEx(hDC, frame.windowWidth, frame.windowHeight, nullptr);
        ::SetViewportExtEx(hDC, static_cast<int>(width), static_cast<int>(height), nullptr);
        played = ::PlayMetaFile(hDC, hPlain);
    }
    if (!played) {
        SetError(ISK_ERR_CORRUPT);
        return nullptr;
    }
    // Three bytes a pixel for unpadded R,G,B rows, which ToRGB fills from the padded B,G,R
    // section.
    auto* buffer = static_cast<uint8_t*>(std::malloc(size_t{width} * height * 3));
    if (buffer == nullptr) {
        SetError(ISK_ERR_NO_MEMORY);
        return nullptr;
    }
    section.ToRGB(width, height, buffer);
    SetError(ISK_OK);
    return buffer;
}

} // namespace

uint8_t* IS40_ReadMetafile(const char* path, uint32_t* width, uint32_t* height, uint32_t sizeX, uint32_t sizeY,
                           uint32_t background, uint32_t flags)
{
    if (width == nullptr || height == nullptr) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return nullptr;
    }
    HISSRC source = IS40_OpenFileSource(path);
    if (source == nullptr)
        return nullptr;
    const int32_t format = IS40_GuessFileType(source);
    const uint8_t* data = source->data;
    const size_t size = source->size;
    // Only the low 24 bits of background form the colour; without the flag the picture is drawn on
    // white.
    const COLORREF fill = (flags & ISK_METAFILE_FILL_BACKGROUND) != 0 ? (background & 0xFFFFFFu) : RGB(255, 255, 255);
    Frame frame;
    HENHMETAFILE hEnhanced = nullptr;
    HMETAFILE hPlain = nullptr;
    bool sized = false;
    if (format == ISK_FMT_EMF) {
        hEnhanced = ::SetEnhMetaFileBits(static_cast<UINT>(size), data);
        sized = hEnhanced != nullptr && EnhancedFrame(hEnhanced, frame);
    } else if (format == ISK_FMT_WMF) {
        ByteReader reader({data, size});
        // After the key come 2 skipped bytes, the bounding box as signed left, top, right and
        // bottom, and the units per inch.
        if (reader.U32LE() == kPlaceableKey) {
            reader.Skip(2);
            const auto left = static_cast<int16_t>(reader.U16LE());
            const auto top = static_cast<int16_t>(reader.U16LE());
            const auto right = static_cast<int16_t>(reader.U16LE());
            const auto bottom = static_cast<int16_t>(reader.U16LE());
            const uint16_t unitsPerInch = reader.U16LE();
            if (!reader.Failed() && unitsPerInch != 0 && right != left && bottom != top &&
                size > kPlaceableHeaderBytes) {
                frame.hasWindow = true;
                frame.windowX = left;
                frame.windowY = top;
                frame.windowWidth = right - left;
                frame.windowHeight = bottom - top;
                // For example 1440 units at 1440 units per inch on a 96 dpi screen give 96 pixels.
                frame.width = std::abs(frame.windowWidth) * double(ScreenDpi(LOGPIXELSX)) / unitsPerInch;
                frame.height = std::abs(frame.windowHeight) * double(ScreenDpi(LOGPIXELSY)) / unitsPerInch;
                data += kPlaceableHeaderBytes;
                sized = true;
            }
        } else {
            sized = ScanWindow(data, size, frame);
        }
        // The body is what follows the placeable header when it was stripped, else every byte.
        const size_t body = size - static_cast<size_t>(data - source->data);
        if (sized)
            hPlain = ::SetMetaFileBitsEx(static_cast<UINT>(body), data);
        sized = sized && hPlain != nullptr;
    } else {
        // Other formats leave sized false and keep this error.
        SetError(ISK_ERR_UNSUPPORTED);
    }
    uint8_t* buffer = nullptr;
    if (sized) {
        const uint32_t w = Scaled(frame.width, sizeX);
        const uint32_t h = Scaled(frame.height, sizeY);
        buffer = Render(hEnhanced, hPlain, frame, w, h, fill);
        if (buffer != nullptr) {
            *width = w;
            *height = h;
        }
    } else if (format == ISK_FMT_EMF || format == ISK_FMT_WMF) {
        // A metafile whose size or handle could not be got is reported corrupt; a failed Render
        // has set its own error.
        SetError(ISK_ERR_CORRUPT);
    }
    if (hEnhanced != nullptr)
        ::DeleteEnhMetaFile(hEnhanced);
    if (hPlain != nullptr)
        ::DeleteMetaFile(hPlain);
    // Closing the source resets the error to ISK_OK, so the error is kept and set again
    // afterwards.
    const int32_t error = IS40_GetLastError();
    IS40_CloseSource(source);
    SetError(error);
    return buffer;
}
