// JPEG reader over libjpeg (the 6b interface): grey, colour and CMYK pictures, read from the source
// piece by piece.
#include "platform/imaging/JpegInput.h"
#include "platform/imaging/KitImage.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>
#include <jerror.h>

#include <vector>

namespace imaging {
namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool ReachedMadeUpEnd(j_common_ptr info);

// Warnings that mean the entropy-coded data is damaged end the read: libjpeg would otherwise make
// up the rest of the picture from nothing. A scan that stops at the end marker made up for a source
// that ended early is no damage: what was read is shown. Other warnings and trace messages pass.
void Warning(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level >= 0 || (code != JWRN_HIT_MARKER && code != JWRN_HUFF_BAD_CODE && code != JWRN_MUST_RESYNC &&
                       code != JWRN_JPEG_EOF))
        return;
    if ((code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC) && ReachedMadeUpEnd(info))
        return;
    ErrorExit(info);
}

// A decompressor over a source, read 64 KB at a time; the destructor releases it. A source that
// ends early is closed with an end marker (JpegInput); reading on after it is an error.
class JpegSession {
public:
    explicit JpegSession(HISSRC source) : input(source)
    {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = ErrorExit;
        error.manager.emit_message = Warning;
        jpeg_create_decompress(&info);
        manager.init_source = InitSource;
        manager.fill_input_buffer = FillInput;
        manager.skip_input_data = SkipInput;
        manager.resync_to_restart = jpeg_resync_to_restart;
        manager.term_source = TermSource;
        info.src = &manager;
        info.client_data = this;
    }
    ~JpegSession() { jpeg_destroy_decompress(&info); }
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;

    jpeg_decompress_struct info{};
    JpegError error{};
    jpeg_source_mgr manager{};
    JpegInput input;
    std::vector<JSAMPLE> row; // CMYK rows before they are turned into RGB

private:
    static void InitSource(j_decompress_ptr) {}
    static boolean FillInput(j_decompress_ptr info)
    {
        auto* s = static_cast<JpegSession*>(info->client_data);
        const uint8_t* data = nullptr;
        size_t size = 0;
        if (!s->input.Next(data, size))
            ERREXIT(info, JERR_INPUT_EOF);
        info->src->next_input_byte = data;
        info->src->bytes_in_buffer = size;
        return TRUE;
    }
    static void SkipInput(j_decompress_ptr info, long count)
    {
        if (count <= 0)
            return;
        auto remaining = static_cast<size_t>(count);
        while (remaining > info->src->bytes_in_buffer) {
            remaining -= info->src->bytes_in_buffer;
            FillInput(info);
        }
        info->src->next_input_byte += remaining;
        info->src->bytes_in_buffer -= remaining;
    }
    static void TermSource(j_decompress_ptr) {}
};

// The JPEG start: a start-of-image marker followed by another marker.
bool IsJpeg(HISSRC source)
{
    uint8_t start[3] = {};
    return SourceStream(source).Read(start, 3) == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
}

bool ReachedMadeUpEnd(j_common_ptr info)
{
    const auto* s = static_cast<const JpegSession*>(info->client_data);
    return s->input.Closed() && reinterpret_cast<j_decompress_ptr>(info)->unread_marker == JPEG_EOI;
}

// Huffman-coded data spends at least one bit on every block of every component (a progressive
// picture in the scans of its DC coefficients, which cover every block), so a picture with more
// blocks than the unread input has bits cannot come out of it, whole or cut short. Arithmetic
// coding has no such floor: it needs some scan data only.
bool BlocksFitInput(JpegSession& s)
{
    const uint64_t unread = s.input.Unread(s.info.src->bytes_in_buffer);
    if (s.info.arith_code)
        return unread > 0;
    uint64_t blocks = 0;
    for (int i = 0; i < s.info.num_components; ++i)
        blocks += static_cast<uint64_t>(s.info.comp_info[i].width_in_blocks) * s.info.comp_info[i].height_in_blocks;
    return blocks <= unread * 8;
}

// Header and image reading; the jump frame holds no objects with destructors.
bool ReadHeader(JpegSession& s)
{
    if (setjmp(s.error.jump)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    jpeg_read_header(&s.info, TRUE);
    return true;
}

bool RunDecode(JpegSession& s, KitImage& image)
{
    if (setjmp(s.error.jump)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    jpeg_read_header(&s.info, TRUE);
    const J_COLOR_SPACE space = s.info.jpeg_color_space;
    const bool cmyk = space == JCS_CMYK || space == JCS_YCCK;
    if (cmyk)
        s.info.out_color_space = JCS_CMYK;
    else if (s.info.num_components == 1)
        s.info.out_color_space = JCS_GRAYSCALE;
    else
        s.info.out_color_space = JCS_RGB;
    const uint32_t depth = s.info.out_color_space == JCS_GRAYSCALE ? 8 : 24;
    if (!BlocksFitInput(s)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    if (!image.Allocate(s.info.image_width, s.info.image_height, depth))
        return false;
    if (depth == 8)
        image.SetGreyPalette(256);
    jpeg_start_decompress(&s.info);
    const auto components = static_cast<uint32_t>(s.info.output_components);
    if (components * 8 != depth && !(cmyk && components == 4)) {
        SetError(ISK_ERR_UNSUPPORTED);
        return false;
    }
    // Adobe's writers store CMYK inverted.
    const bool inverted = s.info.saw_Adobe_marker;
    // Grey and colour rows are decoded in place; CMYK ones go through a row of their own.
    std::vector<JSAMPLE>& row = s.row;
    if (cmyk)
        row.resize(static_cast<size_t>(image.width) * components);
    while (s.info.output_scanline < s.info.output_height) {
        const uint32_t y = s.info.output_scanline;
        uint8_t* out = &image.pixels[y * image.RowBytes()];
        JSAMPROW rows[1] = {cmyk ? row.data() : out};
        if (jpeg_read_scanlines(&s.info, rows, 1) != 1)
            break;
        if (!cmyk)
            continue;
        for (uint32_t x = 0; x < image.width; ++x) {
            const JSAMPLE* p = &row[x * 4];
            const uint32_t k = inverted ? p[3] : 255u - p[3];
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = static_cast<uint8_t>((inverted ? p[c] : 255u - p[c]) * k / 255);
        }
    }
    jpeg_finish_decompress(&s.info);
    return true;
}

bool DecodeJpeg(HISSRC source, KitImage& image)
{
    if (!IsJpeg(source)) {
        SetError(ISK_ERR_CORRUPT);
        return false;
    }
    JpegSession s(source);
    return RunDecode(s, image);
}

} // namespace
} // namespace imaging

using namespace imaging;

int32_t IS40_GetJPGDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        ImagingKitResolution* resolution)
{
    if (!source) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    if (!IsJpeg(source)) {
        SetError(ISK_ERR_CORRUPT);
        return 0;
    }
    JpegSession s(source);
    if (!ReadHeader(s))
        return 0;
    StoreDims(width, height, depth, s.info.image_width, s.info.image_height, s.info.num_components == 1 ? 8 : 24);
    if (resolution) {
        *resolution = {};
        if (s.info.saw_JFIF_marker)
            *resolution = {static_cast<double>(s.info.X_density), static_cast<double>(s.info.Y_density),
                           s.info.density_unit};
    }
    SetError(ISK_OK);
    return 1;
}

uint8_t* IS40_ReadJPG(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette)
{
    return ReadStreamWith(DecodeJpeg, source, width, height, depth, palette);
}
