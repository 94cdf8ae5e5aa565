// GIF reader over giflib: the first frame on the logical screen, with its transparent index.
#include "platform/imaging/KitImage.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging {
namespace {

struct GifInput {
    ByteView bytes;
    size_t position = 0;
    bool ranOut = false; // a read asked for more bytes than were left
};

int ReadProc(GifFileType* gif, GifByteType* out, int count)
{
    auto* in = static_cast<GifInput*>(gif->UserData);
    const size_t left = in->bytes.size - in->position;
    if (count <= 0)
        return 0;
    in->ranOut = in->ranOut || static_cast<size_t>(count) > left;
    if (left == 0)
        return 0;
    const size_t take = static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
    std::memcpy(out, in->bytes.data + in->position, take);
    in->position += take;
    return static_cast<int>(take);
}

// A giflib reader over the bytes, walked up to the first frame's descriptor.
class GifSession {
public:
    explicit GifSession(ByteView bytes) : m_input{bytes, 0}
    {
        int error = 0;
        m_gif = DGifOpen(&m_input, ReadProc, &error);
        if (!m_gif)
            SetError(error == D_GIF_ERR_NOT_ENOUGH_MEM ? ISK_ERR_NO_MEMORY : ISK_ERR_CORRUPT);
    }
    ~GifSession()
    {
        if (m_gif)
            DGifCloseFile(m_gif, nullptr);
    }
    GifSession(const GifSession&) = delete;
    GifSession& operator=(const GifSession&) = delete;

    // Reads the records before the first frame, keeping the transparent index of its control block.
    bool ToFirstFrame()
    {
        if (!m_gif)
            return false;
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(m_gif, &record) != GIF_OK)
                return Fail();
            if (record == IMAGE_DESC_RECORD_TYPE)
                return DGifGetImageDesc(m_gif) == GIF_OK ? true : Fail();
            if (record == TERMINATE_RECORD_TYPE)
                return Fail();
            if (record != EXTENSION_RECORD_TYPE)
                continue;
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(m_gif, &code, &block) != GIF_OK)
                return Fail();
            if (code == GRAPHICS_EXT_FUNC_CODE && block) {
                GraphicsControlBlock control{};
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparentIndex = control.TransparentColor;
            }
            while (block)
                if (DGifGetExtensionNext(m_gif, &block) != GIF_OK)
                    return Fail();
        }
    }
    GifFileType* Gif() const { return m_gif; }
    ColorMapObject* Colours() const { return m_gif->Image.ColorMap ? m_gif->Image.ColorMap : m_gif->SColorMap; }
    // The bytes not yet read, and whether a read has run past the end.
    size_t Left() const { return m_input.bytes.size - m_input.position; }
    bool RanOut() const { return m_input.ranOut; }
    int transparentIndex = NO_TRANSPARENT_COLOR;

private:
    bool Fail()
    {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    GifInput m_input;
    GifFileType* m_gif = nullptr;
};

// LZW codes are 12 bits at most, and a code of w bits stands for at most 2^w pixels (the table holds
// fewer entries than that): no more than 4096 pixels come out of every 12 bits of data.
bool FrameFitsData(const GifImageDesc& frame, size_t bytes)
{
    return static_cast<uint64_t>(frame.Width) * static_cast<uint64_t>(frame.Height) * 12 <=
           static_cast<uint64_t>(bytes) * 8 * 4096;
}

// After a frame whose data ended early, each of its rows that was not read repeats the row above
// it, so that the passes of an interlaced frame read so far stand in for those that are missing.
void RepeatRowsAbove(KitImage& image, const GifImageDesc& frame, const std::vector<uint8_t>& rowRead)
{
    const uint64_t left = static_cast<uint64_t>(frame.Left);
    if (left >= image.width)
        return;
    const uint64_t right = std::min<uint64_t>(left + static_cast<uint64_t>(frame.Width), image.width);
    for (size_t row = 1; row < rowRead.size(); ++row) {
        const uint64_t y = static_cast<uint64_t>(frame.Top) + row;
        if (y >= image.height)
            break;
        if (!rowRead[row])
            std::memcpy(&image.pixels[y * image.width + left], &image.pixels[(y - 1) * image.width + left],
                        static_cast<size_t>(right - left));
    }
}

// The first frame on the screen. A frame whose data ends early keeps the rows read; the rest show
// what the frame does not cover (the transparent or background index), or in an interlaced frame
// repeat the rows above them.
bool DecodeGif(ByteView bytes, KitImage& image, int32_t* transparentIndex)
{
    GifSession s(bytes);
    if (!s.ToFirstFrame())
        return false;
    GifFileType* gif = s.Gif();
    const GifImageDesc& frame = gif->Image;
    ColorMapObject* colours = s.Colours();
    if (!colours || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0 ||
        !FrameFitsData(frame, s.Left())) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    uint64_t width = static_cast<uint64_t>(gif->SWidth), height = static_cast<uint64_t>(gif->SHeight);
    if (width == 0 || height == 0) {
        width = static_cast<uint64_t>(frame.Left) + static_cast<uint64_t>(frame.Width);
        height = static_cast<uint64_t>(frame.Top) + static_cast<uint64_t>(frame.Height);
    }
    if (!CheckSize(frame.Width, frame.Height) || !image.Allocate(width, height, 8))
        return false;
    const int count = colours->ColorCount < 256 ? colours->ColorCount : 256;
    for (int i = 0; i < count; ++i)
        image.SetPaletteEntry(static_cast<uint32_t>(i), colours->Colors[i].Red, colours->Colors[i].Green,
                              colours->Colors[i].Blue);
    image.paletteCount = static_cast<uint32_t>(count);
    const bool transparent = s.transparentIndex >= 0 && s.transparentIndex < 256;
    if (transparent)
        image.palette[static_cast<size_t>(s.transparentIndex) * 4 + 3] = 0;
    const auto fill = static_cast<uint8_t>(transparent ? s.transparentIndex : gif->SBackGroundColor);
    std::memset(image.pixels.data(), fill, image.pixels.size());

    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    std::vector<uint8_t> rowRead(static_cast<size_t>(frame.Height));
    size_t rowsRead = 0;
    bool cut = false;
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes && !cut; ++pass) {
        const int start = frame.Interlace ? kStart[pass] : 0;
        const int step = frame.Interlace ? kStep[pass] : 1;
        for (int row = start; row < frame.Height; row += step) {
            if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) {
                if (!s.RanOut() || rowsRead == 0) {
                    SetError(ISK_ERR_CORRUPT);
                    return false;
                }
                cut = true;
                break;
            }
            rowRead[static_cast<size_t>(row)] = 1;
            ++rowsRead;
            const uint64_t y = static_cast<uint64_t>(frame.Top) + static_cast<uint64_t>(row);
            if (y >= image.height)
                continue;
            for (int x = 0; x < frame.Width; ++x) {
                const uint64_t column = static_cast<uint64_t>(frame.Left) + static_cast<uint64_t>(x);
                if (column < image.width)
                    image.pixels[y * image.width + column] = line[static_cast<size_t>(x)];
            }
        }
    }
    if (cut && frame.Interlace)
        RepeatRowsAbove(image, frame, rowRead);
    if (transparentIndex)
        *transparentIndex = transparent ? s.transparentIndex : -1;
    return true;
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetGIFDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        int32_t* transparentIndex)
{
    ByteView bytes;
    if (!SourceBytes(source, bytes))
        return 0;
    GifSession s(bytes);
    if (!s.ToFirstFrame())
        return 0;
    GifFileType* gif = s.Gif();
    const ColorMapObject* colours = s.Colours();
    if (!colours) {
        SetError(ISK_ERR_CORRUPT);
        return 0;
    }
    StoreDims(width, height, depth,
              static_cast<uint32_t>(gif->SWidth ? gif->SWidth : gif->Image.Left + gif->Image.Width),
              static_cast<uint32_t>(gif->SHeight ? gif->SHeight : gif->Image.Top + gif->Image.Height),
              static_cast<uint32_t>(colours->BitsPerPixel));
    if (transparentIndex)
        *transparentIndex = s.transparentIndex >= 0 && s.transparentIndex < 256 ? s.transparentIndex : -1;
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadGIF(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette,
                      int32_t* transparentIndex)
{
    if (transparentIndex)
        *transparentIndex = -1;
    const auto decode = [transparentIndex](ByteView bytes, KitImage& image) {
        return DecodeGif(bytes, image, transparentIndex);
    };
    return ReadWith(decode, source, width, height, depth, palette);
}
