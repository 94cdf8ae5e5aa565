// Writes the placeholder test's icon strip: eight 24 x 24 images side by side on magenta (the
// transparent colour), image i a filled square (4..19, 4..19) of IconColour(i).
//   icon_strip_maker <out.bmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/util/IconStripColours.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int nWidth = 24 * 8, nHeight = 24, nRow = nWidth * 3;
    std::vector<uint8_t> file;
    file.push_back('B');
    file.push_back('M');
    Put32(file, 54 + nRow * nHeight);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, nWidth);
    Put32(file, nHeight); // bottom-up
    Put16(file, 1);
    Put16(file, 24);
    for (int i = 0; i < 6; ++i)
        Put32(file, 0);
    for (int y = nHeight - 1; y >= 0; --y) {
        for (int x = 0; x < nWidth; ++x) {
            const int nIcon = x / 24, ix = x % 24;
            const bool bSquare = ix >= 4 && ix < 20 && y >= 4 && y < 20;
            const uint32_t rgb = bSquare ? IconColour(nIcon) : 0xFF00FF;
            file.push_back(rgb & 0xFF);         // blue
            file.push_back((rgb >> 8) & 0xFF);  // green
            file.push_back((rgb >> 16) & 0xFF); // red
        }
    }
    std::FILE* pFile = std::fopen(argv[1], "wb");
    if (!pFile)
        return 1;
    const bool bWritten = std::fwrite(file.data(), 1, file.size(), pFile) == file.size();
    return std::fclose(pFile) == 0 && bWritten ? 0 : 1;
}
