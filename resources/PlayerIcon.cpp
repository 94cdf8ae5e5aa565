// Draws the player's icon and writes it as an icon file: a blue rounded square with a white
// "play" triangle, at 32x32 and 16x16 pixels with 32-bit colour and alpha. The build runs this
// program and compiles its output into the player's resources.
//   player_icon <out.ico>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Colour {
    double r, g, b;
};

// Shape in unit coordinates (0..1, y downwards).
bool InRoundedSquare(double x, double y)
{
    // A margin of 1/16 leaves a border of 2 pixels at 32x32 and 1 pixel at 16x16 outside the
    // square, and the corners are quarter circles of radius 0.2, so lo = 0.2625 and hi = 0.7375
    // bound the inner area with no rounding.
    const double margin = 1.0 / 16, radius = 0.2;
    const double lo = margin + radius, hi = 1.0 - margin - radius;
    if (x < margin || x > 1.0 - margin || y < margin || y > 1.0 - margin)
        return false;
    // dx and dy are the distances beyond the band [lo, hi], zero within it, so only the corner
    // regions test against the circle; for example, x = y = 0.07 gives dx = dy = 0.1925, and 0.074
    // > 0.04 puts that point outside.
    const double dx = std::max({lo - x, 0.0, x - hi});
    const double dy = std::max({lo - y, 0.0, y - hi});
    return dx * dx + dy * dy <= radius * radius;
}

bool InTriangle(double x, double y)
{
    // a and b lie on one vertical line at x = 0.38, and c points right at mid-height, forming the
    // "play" triangle.
    const double ax = 0.38, ay = 0.27, bx = 0.38, by = 0.73, cx = 0.76, cy = 0.5;
    auto side = [](double x0, double y0, double x1, double y1, double px, double py) {
        return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
    };
    const double d1 = side(ax, ay, bx, by, x, y);
    const double d2 = side(bx, by, cx, cy, x, y);
    const double d3 = side(cx, cy, ax, ay, x, y);
    // Each side value is a cross product whose sign tells which side of an edge the point lies on,
    // so a point on the same side of all three edges is inside whichever way the vertices wind;
    // points exactly on an edge count as inside.
    return (d1 <= 0 && d2 <= 0 && d3 <= 0) || (d1 >= 0 && d2 >= 0 && d3 >= 0);
}

Colour Paint(double x, double y)
{
    if (InTriangle(x, y))
        return {255, 255, 255};
    // The background blends linearly in y from the top colour to the bottom one; at y = 0.5 red is
    // (0x1E + 0x0D) / 2 = 21.5.
    const Colour top{0x1E, 0x88, 0xE5}, bottom{0x0D, 0x47, 0xA1};
    return {top.r + (bottom.r - top.r) * y, top.g + (bottom.g - top.g) * y, top.b + (bottom.b - top.b) * y};
}

// One image's pixels, bottom-up rows of blue, green, red, alpha (the icon file's order).
std::vector<uint8_t> Render(int size)
{
    // 4x4 = 16 samples per pixel smooth the edges of both shapes.
    const int samples = 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Sample centres sit at (sx + 0.5) / 4 within the pixel, then divide by size
                    // to give unit coordinates, so both sizes draw the same picture.
                    const double x = (px + (sx + 0.5) / samples) / size;
                    const double y = (py + (sy + 0.5) / samples) / size;
                    // Samples outside the rounded square add neither colour nor coverage, so
                    // colour is averaged over covered samples only and the edge softness goes into
                    // alpha alone.
                    if (!InRoundedSquare(x, y))
                        continue;
                    const Colour c = Paint(x, y);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++covered;
                }
            }
            // Icon bitmaps run bottom-up, so top row py = 0 is stored as the last row.
            uint8_t* p = &pixels[(static_cast<size_t>(size - 1 - py) * size + px) * 4];
            // A pixel with no covered sample keeps the vector's zero fill: fully transparent
            // black.
            if (covered > 0) {
                p[0] = static_cast<uint8_t>(b / covered + 0.5);
                p[1] = static_cast<uint8_t>(g / covered + 0.5);
                p[2] = static_cast<uint8_t>(r / covered + 0.5);
                // Alpha is the covered fraction; for example, 12 of 16 samples gives 255 * 0.75 +
                // 0.5 = 191.75, stored as 191.
                p[3] = static_cast<uint8_t>(255.0 * covered / (samples * samples) + 0.5);
            }
        }
    }
    return pixels;
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An icon file: the directory, then per size a bitmap header (double height: colour and mask),
// the pixels and an empty mask (the alpha channel decides).
std::vector<uint8_t> IconFile(const std::vector<int>& sizes)
{
    // The image data starts after the 6-byte directory header and 16 bytes per entry: 38 bytes for
    // the two sizes.
    const uint32_t headerSize = 6 + 16 * static_cast<uint32_t>(sizes.size());
    std::vector<uint8_t> directory, images;
    Put16(directory, 0);
    Put16(directory, 1);
    Put16(directory, static_cast<uint32_t>(sizes.size()));
    for (int size : sizes) {
        // Mask rows are padded to whole 32-bit words: both 32 and 16 pixels give 4 bytes per row.
        const uint32_t maskRow = ((static_cast<uint32_t>(size) + 31) / 32) * 4;
        const uint32_t pixelBytes = static_cast<uint32_t>(size) * size * 4;
        // At 32x32 this is 40 + 4096 + 128 = 4264 bytes; at 16x16, 40 + 1024 + 64 = 1128.
        const uint32_t imageBytes = 40 + pixelBytes + maskRow * size;
        directory.push_back(static_cast<uint8_t>(size));
        directory.push_back(static_cast<uint8_t>(size));
        directory.push_back(0);  // no palette
        directory.push_back(0);
        Put16(directory, 1);   // planes
        Put16(directory, 32);  // bits per pixel
        Put32(directory, imageBytes);
        // Each image's offset is the header size plus the bytes of the earlier images: 38 for the
        // first, 38 + 4264 = 4302 for the second.
        Put32(directory, headerSize + static_cast<uint32_t>(images.size()));

        Put32(images, 40);
        Put32(images, static_cast<uint32_t>(size));
        Put32(images, static_cast<uint32_t>(size) * 2);
        Put16(images, 1);
        Put16(images, 32);
        Put32(images, 0);  // uncompressed
        Put32(images, pixelBytes + maskRow * size);
        // These four zero words fill out the 40-byte header after the image size: the two
        // resolutions and the two colour counts.
        for (int i = 0; i < 4; ++i)
            Put32(images, 0);
        const std::vector<uint8_t> pixels = Render(size);
        images.insert(images.end(), pixels.begin(), pixels.end());
        images.insert(images.end(), static_cast<size_t>(maskRow) * size, 0);
    }
    // The images are appended after the whole directory, which is where the offsets computed from
    // headerSize point.
    directory.insert(directory.end(), images.begin(), images.end());
    return directory;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: player_icon <out.ico>\n");
        return 2;
    }
    const std::vector<uint8_t> icon = IconFile({32, 16});
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "player_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    // A close failure is checked as well, since buffered data may only fail to reach the file at
    // fclose; both failures give status 1, while a usage error gives 2.
    const bool written = std::fwrite(icon.data(), 1, icon.size(), file) == icon.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "player_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
