// Draws the player's own mouse cursors (the ones objects choose by their Cursor code besides the
// system's) and writes each as a 32x32 monochrome cursor file: a white shape with a black
// outline on a clear background. The build runs this program and compiles its output into the
// player's resources.
//   player_cursors <out-folder>      writes cursor148.cur ... cursor166.cur
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

using Shape = std::function<bool(double x, double y)>;

struct Point {
    double x, y;
};

Shape Polygon(std::vector<Point> points)
{
    return [points](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

Shape Box(double left, double top, double right, double bottom)
{
    return [=](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

Shape Disk(double cx, double cy, double radius)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape Ring(double cx, double cy, double outer, double inner)
{
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

// A segment of the width between two points.
Shape Stroke(Point a, Point b, double width)
{
    return [=](double x, double y) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        double t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const double px = a.x + t * dx - x, py = a.y + t * dy - y;
        return px * px + py * py <= width * width / 4;
    };
}

Shape Union(std::vector<Shape> parts)
{
    return [parts](double x, double y) {
        for (const Shape& part : parts)
            if (part(x, y))
                return true;
        return false;
    };
}

// A double-headed arrow from a to b: a shaft with a head at each end.
Shape DoubleArrow(Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length, uy = dy / length;  // along
    const double nx = -uy, ny = ux;                   // across
    auto head = [&](Point tip, double direction) {
        const Point base{tip.x - direction * ux * 7, tip.y - direction * uy * 7};
        return Polygon({tip, {base.x + nx * 6, base.y + ny * 6}, {base.x - nx * 6, base.y - ny * 6}});
    };
    return Union({head(b, 1), head(a, -1), Stroke(a, b, 3)});
}

struct Cursor {
    int resource;
    int hotX, hotY;
    Shape shape;
};

std::vector<Cursor> Cursors()
{
    const Shape arrow = Polygon({{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}});
    return {
        // An arrow with a plus.
        {148, 1, 1, Union({arrow, Box(20, 23, 30, 26), Box(23.5, 19, 26.5, 30)})},
        // A pointing hand.
        {150, 12, 1,
         Union({Box(10, 2, 14, 17), Disk(12, 2.5, 2), Box(14, 10, 17, 17), Box(17, 11, 20, 17), Box(20, 12, 23, 18),
                Polygon({{8, 16}, {3, 12}, {2, 14}, {8, 22}}), Box(8, 15, 23, 24), Polygon({{9, 24}, {22, 24}, {20, 29}, {11, 29}})})},
        // A magnifying glass.
        {151, 11, 11, Union({Ring(11, 11, 9, 6), Stroke({17.5, 17.5}, {28, 28}, 5)})},
        // Left and right.
        {156, 16, 16, DoubleArrow({2, 16}, {30, 16})},
        // Move in four directions.
        {159, 16, 16, Union({DoubleArrow({2, 16}, {30, 16}), DoubleArrow({16, 2}, {16, 30})})},
        // A pencil writing at its tip.
        {162, 2, 29, Union({Stroke({9, 23}, {25, 7}, 7), Polygon({{1, 30}, {4, 22}, {10, 28}})})},
        // An open hand.
        {163, 16, 16,
         Union({Box(8, 12, 24, 26), Stroke({10, 13}, {9, 5}, 3.5), Stroke({14, 12}, {14, 3}, 3.5),
                Stroke({18, 12}, {19, 4}, 3.5), Stroke({22, 13}, {24, 7}, 3.5), Stroke({8, 20}, {3, 14}, 3.5),
                Polygon({{9, 25}, {23, 25}, {21, 30}, {11, 30}})})},
        // Up and down.
        {164, 16, 16, DoubleArrow({16, 2}, {16, 30})},
        // A target.
        {165, 16, 16, Union({Ring(16, 16, 11, 8), Box(15, 1, 17, 31), Box(1, 15, 31, 17)})},
        // Diagonal, top left to bottom right.
        {166, 16, 16, DoubleArrow({4, 4}, {28, 28})},
    };
}

void Put16(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The cursor file: one 32x32 image of one bit per pixel, colour bits then the clear mask, rows
// from the bottom up.
std::vector<uint8_t> CursorFile(const Cursor& cursor)
{
    bool filled[kSize][kSize];
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            filled[y][x] = cursor.shape(x + 0.5, y + 0.5);
    auto isFilled = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && filled[y][x]; };

    std::vector<uint8_t> white(kSize * 4, 0), clear(kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        const int row = (kSize - 1 - y) * 4;
        for (int x = 0; x < kSize; ++x) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (!filled[y][x]) {
                clear[row + x / 8] |= bit;
                continue;
            }
            const bool edge = !isFilled(x - 1, y) || !isFilled(x + 1, y) || !isFilled(x, y - 1) || !isFilled(x, y + 1);
            if (!edge)
                white[row + x / 8] |= bit;
        }
    }

    const uint32_t imageBytes = 40 + 8 + static_cast<uint32_t>(white.size() + clear.size());
    std::vector<uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 2);  // a cursor file
    Put16(out, 1);  // one image
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(2);  // colours
    out.push_back(0);
    Put16(out, static_cast<unsigned>(cursor.hotX));
    Put16(out, static_cast<unsigned>(cursor.hotY));
    Put32(out, imageBytes);
    Put32(out, 6 + 16);
    Put32(out, 40);  // the bitmap header
    Put32(out, kSize);
    Put32(out, kSize * 2);  // colour bits and mask
    Put16(out, 1);
    Put16(out, 1);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    Put32(out, 0x000000);  // black
    Put32(out, 0xFFFFFF);  // white
    out.insert(out.end(), white.begin(), white.end());
    out.insert(out.end(), clear.begin(), clear.end());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: player_cursors <out-folder>\n");
        return 1;
    }
    for (const Cursor& cursor : Cursors()) {
        const std::string path = std::string(argv[1]) + "/cursor" + std::to_string(cursor.resource) + ".cur";
        const std::vector<uint8_t> data = CursorFile(cursor);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data.data(), 1, data.size(), file) != data.size()) {
            std::fprintf(stderr, "player_cursors: cannot write %s\n", path.c_str());
            if (file != nullptr)
                std::fclose(file);
            return 1;
        }
        std::fclose(file);
    }
    return 0;
}
