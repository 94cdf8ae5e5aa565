// floor_decode: the floor of Image.Load. It decodes a PNG (libpng) or JPEG (libjpeg) file, read
// from the disk as it goes, into one buffer of 8-bit rows with the libraries the player uses, and
// does nothing else.
//
//   floor_decode <picture> <results>
//
// Decodes once, then again while less than 2 s have passed (3 times at most), and writes
// "decode <seconds>" (the median), "peak <bytes>" (how far the first decode raised the peak working
// set above the working set before it), "width" and "height".
#include <windows.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <png.h>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"

namespace {

// Owns one decoded image: all rows sit end to end in `pixels`, each a fixed number of bytes, with
// `width` and `height` in pixels.
struct Picture {
    std::unique_ptr<unsigned char[]> pixels;
    int width = 0;
    int height = 0;
};

// Closes the file on every return from a decoder, including the error returns that follow a long
// jump back into the same function.
struct File {
    explicit File(const char* path) : handle(std::fopen(path, "rb")) {}
    ~File()
    {
        if (handle != nullptr)
            std::fclose(handle);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    FILE* handle;
};

// libpng's error handler must not return, so it jumps back to the setjmp in DecodePng, which then
// frees the structures and reports failure.
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are dropped so that nothing is printed during a timed decode.
void PngWarning(png_structp, png_const_charp) {}

bool DecodePng(const char* path, Picture& picture)
{
    File file(path);
    if (file.handle == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    // The jump target is set before the first call that can fail inside libpng.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.handle);
    png_read_info(png, info);
    // After these two transforms every sample is 8 bits: palettes, low-bit gray and transparency
    // are expanded, and 16-bit channels are reduced.
    png_set_expand(png);
    png_set_strip_16(png);
    // Must follow the transforms so that the row size below reflects them; for example, a
    // 100-pixel-wide 16-bit RGBA image gives 400 bytes a row.
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    const size_t rowBytes = png_get_rowbytes(png, info);
    // A single allocation for the whole image; the row pointers below point into it, rowBytes
    // apart.
    picture.pixels.reset(new unsigned char[rowBytes * static_cast<size_t>(picture.height)]);
    rows.resize(static_cast<size_t>(picture.height));
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = picture.pixels.get() + row * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The libjpeg manager is the first member, so the error pointer libjpeg passes to JpegExit can be
// cast back to the whole struct to reach its jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default exit on error with a jump back to DecodeJpeg.
void JpegExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool DecodeJpeg(const char* path, Picture& picture)
{
    File file(path);
    if (file.handle == nullptr)
        return false;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.handle);
    jpeg_read_header(&info, TRUE);
    // The output colour space must be chosen after the header is read and before decompression
    // starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    // For example, 640 pixels wide with 3 components gives 1920 bytes a row.
    const size_t rowBytes = size_t{info.output_width} * static_cast<size_t>(info.output_components);
    picture.pixels.reset(new unsigned char[rowBytes * info.output_height]);
    // Each call writes the next scanline at its own offset in the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.pixels.get() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Only the text is lowered, so the ending must be given in lower case; "A.JPG" matches ".jpg".
bool EndsWith(const std::string& text, const char* ending)
{
    const size_t length = std::strlen(ending);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != ending[i])
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string path = argv[1];
    // Any other name is decoded as PNG.
    const bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
    std::vector<double> times;
    double peak = 0;
    int width = 0;
    int height = 0;
    const double started = bench::Clock();
    // The first decode always runs; more run only while fewer than 3 are timed and less than 2 s
    // have passed, so a first decode of 2.5 s is the only one.
    while (times.empty() || (times.size() < 3 && bench::Clock() - started < 2.0)) {
        const bench::Memory before = bench::ProcessMemory();
        // Declared in the loop so each pass frees the previous image before decoding again.
        Picture picture;
        const double start = bench::Clock();
        if (!(jpeg ? DecodeJpeg(path.c_str(), picture) : DecodePng(path.c_str(), picture))) {
            std::fprintf(stderr, "floor_decode: cannot decode %s\n", path.c_str());
            return 1;
        }
        times.push_back(bench::Clock() - start);
        if (times.size() == 1) {
            // The peak working set only grows over the process's life, so only the first pass can
            // show what a decode raised it by; for example, 5 MB before and a 45 MB peak give 40
            // MB.
            peak = bench::ProcessMemory().peak - before.workingSet;
            width = picture.width;
            height = picture.height;
        }
    }
    const std::string text = bench::ResultLine("decode", bench::Median(times)) + bench::ResultLine("peak", peak) +
                             bench::ResultLine("width", width) + bench::ResultLine("height", height);
    return bench::WriteResults(argv[2], text) ? 0 : 1;
}
