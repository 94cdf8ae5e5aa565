// floor_paint: the floor of a page change. It draws the objects of a benchmark page (read from the
// same layout that the page's description is made from) with only the work a paint cannot avoid:
// everything is prepared once beforehand (a font per object, pictures decoded and sized to their
// objects, button skins premultiplied at their buttons' size), and a paint then fills the
// background of one 32-bit memory bitmap, draws each object into it (labels: their text; buttons:
// their skin blended and their caption; images: their prepared picture; paragraphs: background,
// border and wrapped text; hotspots: nothing) and copies the bitmap into the shown window.
//
//   floor_paint <layouts.lua> <layout> <results>
//
// Paints 3 times to warm up, then 21 single paints and 21 double paints in turn, and writes
// "once <seconds>" and "twice <seconds>" (their medians) and "objects <count>".
#include <windows.h>

#include <lua.hpp>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"
#include "tools/bench/LayoutReader.h"

namespace {

struct Object {
    std::string kind;
    RECT rect{};
    std::string text;
    int fontHeight = 0;
    int fontWeight = 400;
    COLORREF color = 0;
    COLORREF background = 0;
    COLORREF border = 0;
    std::string picture;  // images: the picture file; buttons: the skin's folder under "Buttons"

    // Prepared once.
    HFONT font = nullptr;
    HBRUSH backgroundBrush = nullptr;
    HBRUSH borderBrush = nullptr;
    std::vector<uint32_t> pixels;  // images: B,G,R,X at the object's size
    HDC skinDC = nullptr;          // buttons: the premultiplied skin at the object's size
};

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// ---- reading the layout ----

using bench::Element;
using bench::NumberField;
using bench::StringField;

// The object of the table on the top of the stack.
Object ReadObject(lua_State* L)
{
    Object object;
    object.kind = StringField(L, "kind");
    lua_getfield(L, -1, "rect");
    if (lua_istable(L, -1))
        object.rect = RECT{Element(L, 1), Element(L, 2), Element(L, 3), Element(L, 4)};
    lua_pop(L, 1);
    object.text = StringField(L, "text");
    object.color = static_cast<COLORREF>(NumberField(L, "color"));
    object.background = static_cast<COLORREF>(NumberField(L, "background"));
    object.border = static_cast<COLORREF>(NumberField(L, "border"));
    object.picture = object.kind == "Button" ? "Buttons\\" + StringField(L, "skin") + "\\up_normal.png"
                                             : StringField(L, "picture");
    lua_getfield(L, -1, "font");
    if (lua_istable(L, -1)) {
        object.fontHeight = static_cast<int>(NumberField(L, "height"));
        object.fontWeight = static_cast<int>(NumberField(L, "weight", 400));
    }
    lua_pop(L, 1);
    return object;
}

// The page's objects and background colour from layouts.lua; false with a message when it fails.
bool ReadLayout(const char* file, const char* name, std::vector<Object>& objects, COLORREF& background)
{
    double colour = 0;
    const bool read = bench::ReadLayout("floor_paint", file, name, colour,
                                        [&objects](lua_State* L) { objects.push_back(ReadObject(L)); });
    background = static_cast<COLORREF>(colour);
    return read;
}

// ---- preparing ----

// The picture's B,G,R,A pixels at the size, the nearest source pixel for each; false when the
// file cannot be read.
bool LoadSized(const std::string& file, int width, int height, bool premultiply, std::vector<uint32_t>& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> source(PNG_IMAGE_SIZE(image) / 4);
    if (!png_image_finish_read(&image, nullptr, source.data(), 0, nullptr))
        return false;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = source.data() + static_cast<size_t>(y * static_cast<int>(image.height) / height) * image.width;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = row[x * static_cast<int>(image.width) / width];
            if (premultiply) {
                const uint32_t alpha = pixel >> 24;
                const auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
                pixel = (alpha << 24) | (scale((pixel >> 16) & 0xFF) << 16) | (scale((pixel >> 8) & 0xFF) << 8) |
                        scale(pixel & 0xFF);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = pixel;
        }
    }
    return true;
}

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A memory DC holding a 32-bit bitmap of the size with the pixels (or blank ones).
HDC MemoryBitmap(int width, int height, const std::vector<uint32_t>* pixels)
{
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        ::DeleteDC(dc);
        return nullptr;
    }
    if (pixels != nullptr)
        std::copy(pixels->begin(), pixels->end(), static_cast<uint32_t*>(bits));
    ::SelectObject(dc, bitmap);
    return dc;
}

bool Prepare(Object& object)
{
    if (object.fontHeight != 0)
        object.font = ::CreateFontA(-object.fontHeight, 0, 0, 0, object.fontWeight, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, "Arial");
    if (object.kind == "Paragraph") {
        object.backgroundBrush = ::CreateSolidBrush(object.background);
        object.borderBrush = ::CreateSolidBrush(object.border);
    } else if (object.kind == "Image") {
        if (!LoadSized(object.picture, Width(object.rect), Height(object.rect), false, object.pixels))
            return false;
    } else if (object.kind == "Button") {
        std::vector<uint32_t> skin;
        if (!LoadSized(object.picture, Width(object.rect), Height(object.rect), true, skin))
            return false;
        object.skinDC = MemoryBitmap(Width(object.rect), Height(object.rect), &skin);
        if (object.skinDC == nullptr)
            return false;
    }
    return true;
}

// ---- painting ----

void DrawObjectText(HDC dc, const Object& object, RECT box, UINT format)
{
    ::SelectObject(dc, object.font);
    ::SetTextColor(dc, object.color);
    ::DrawTextA(dc, object.text.c_str(), static_cast<int>(object.text.size()), &box, format);
}

void Draw(HDC dc, const Object& object)
{
    const RECT& r = object.rect;
    if (object.kind == "Label") {
        DrawObjectText(dc, object, r, DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
    } else if (object.kind == "Button") {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(dc, r.left, r.top, Width(r), Height(r), object.skinDC, 0, 0, Width(r), Height(r), blend);
        DrawObjectText(dc, object, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else if (object.kind == "Image") {
        const BITMAPINFO info = TopDown32(Width(r), Height(r));
        ::SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(Width(r)), static_cast<DWORD>(Height(r)), 0, 0, 0,
                            static_cast<UINT>(Height(r)), object.pixels.data(), &info, DIB_RGB_COLORS);
    } else if (object.kind == "Paragraph") {
        ::FillRect(dc, &r, object.backgroundBrush);
        ::FrameRect(dc, &r, object.borderBrush);
        DrawObjectText(dc, object, RECT{r.left + 5, r.top + 5, r.right - 5, r.bottom - 5},
                 DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    }
}

struct Surface {
    HWND window = nullptr;
    HDC dc = nullptr;  // the memory bitmap of the page's size
    HBRUSH background = nullptr;
};

void Paint(const Surface& surface, const std::vector<Object>& objects)
{
    const RECT page{0, 0, bench::kPageWidth, bench::kPageHeight};
    ::FillRect(surface.dc, &page, surface.background);
    ::SetBkMode(surface.dc, TRANSPARENT);
    for (const Object& object : objects)
        Draw(surface.dc, object);
    const HDC target = ::GetDC(surface.window);
    ::BitBlt(target, 0, 0, bench::kPageWidth, bench::kPageHeight, surface.dc, 0, 0, SRCCOPY);
    ::ReleaseDC(surface.window, target);
    ::GdiFlush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    std::vector<Object> objects;
    COLORREF background = 0;
    if (!ReadLayout(argv[1], argv[2], objects, background))
        return 1;
    for (Object& object : objects) {
        if (!Prepare(object)) {
            std::fprintf(stderr, "floor_paint: cannot prepare the %s at %ld,%ld from %s\n", object.kind.c_str(),
                         object.rect.left, object.rect.top, object.picture.c_str());
            return 1;
        }
    }
    Surface surface;
    surface.window = bench::ShowFloorWindow("FloorPaint", ::DefWindowProcA);
    surface.dc = MemoryBitmap(bench::kPageWidth, bench::kPageHeight, nullptr);
    surface.background = ::CreateSolidBrush(background);
    if (surface.window == nullptr || surface.dc == nullptr)
        return 1;
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&message);

    for (int i = 0; i < 3; ++i)
        Paint(surface, objects);
    std::vector<double> once;
    std::vector<double> twice;
    for (int i = 0; i < 21; ++i) {
        double start = bench::Clock();
        Paint(surface, objects);
        once.push_back(bench::Clock() - start);
        start = bench::Clock();
        Paint(surface, objects);
        Paint(surface, objects);
        twice.push_back(bench::Clock() - start);
    }
    const std::string text = bench::ResultLine("once", bench::Median(once)) +
                             bench::ResultLine("twice", bench::Median(twice)) +
                             bench::ResultLine("objects", static_cast<double>(objects.size()));
    return bench::WriteResults(argv[3], text) ? 0 : 1;
}
