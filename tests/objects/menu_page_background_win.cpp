// Pixel probes of the page background drawn into a memory surface: the colours, the gradient's end
// bands and the picture in its three modes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "objects/MenuPage.h"
#include "platform/classlib/dc.h"
#include "tests/support/ProbeSurface_win.h"
#include "tests/support/TestObjectHost.h"

namespace {

// A page shown by a host of the test, whose size the test sets instead of the view's.
class CSizedPage : public CKivoraMenuPage {
public:
    // SetHost runs in the body, after both members are built; the destructor clears it before they
    // are destroyed.
    CSizedPage() { SetHost(&m_host); }
    ~CSizedPage() override { SetHost(nullptr); }
    // Drawing takes the page size from this override, 40 x 30 unless a test changes m_size.
    CSize GetPageSize() const override { return m_size; }
    CSize m_size{40, 30};

private:
    // m_player is declared before m_host, and members are built in declaration order, so the host
    // is handed a player that already exists.
    CTestObjectPlayer m_player;
    CTestObjectHost m_host{m_player, nullptr};
};


// Writes a 24-bit picture file whose pixel (x, y) has the colour the function gives (0x00BBGGRR).
std::string WritePicture(const char* pszName, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& colourAt)
{
    // The file sits in the temp folder, and the process id in its name keeps separate test
    // processes from writing the same file.
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const std::string path = std::string(szFolder) + "kv_page_bg_" + std::to_string(::GetCurrentProcessId()) + "_" + pszName;
    // Each row is padded to a multiple of 4 bytes: a width of 10 gives 30 bytes, stored as 32.
    const int nRowBytes = (nWidth * 3 + 3) & ~3;
    const DWORD nImageBytes = static_cast<DWORD>(nRowBytes * nHeight);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixel bytes start right after the two headers.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + nImageBytes;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = nWidth;
    header.biHeight = nHeight;  // bottom-up
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = nImageBytes;
    std::vector<BYTE> pixels(nImageBytes);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF clr = colourAt(x, y);
            // Picture row y is stored at file row nHeight - 1 - y, so the top row comes last; each
            // pixel's bytes go blue, green, red.
            BYTE* p = &pixels[static_cast<size_t>((nHeight - 1 - y) * nRowBytes + x * 3)];
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    }
    FILE* pFile = std::fopen(path.c_str(), "wb");
    // The path is returned even when the file could not be created.
    if (pFile == nullptr)
        return path;
    std::fwrite(&file, sizeof(file), 1, pFile);
    std::fwrite(&header, sizeof(header), 1, pFile);
    std::fwrite(pixels.data(), 1, pixels.size(), pFile);
    std::fclose(pFile);
    return path;
}

// kFill differs from both picture colours, so a probe can tell where the picture did not cover the
// page.
constexpr COLORREF kFill = RGB(10, 20, 30);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(MenuPageBackground, IgnoresItsSettingsWithoutCustomSettings)
{
    CSizedPage page;
    page.m_nBackgroundType = CKivoraMenuPage::kBackgroundGradient;
    page.m_BackgroundColor = kFill;
    CProbeSurface surface(40, 30);
    page.DrawBackground(surface.DC(), 0, 0, CRect(0, 0, 40, 30));
    // Without custom settings the page is painted in the system button-face colour, and the
    // gradient and fill are ignored.
    EXPECT_EQ(surface.At(5, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(surface.At(5, 29), ::GetSysColor(COLOR_BTNFACE));
}

TEST(MenuPageBackground, PaintsTheGradientFromTheFillColourDown)
{
    CSizedPage page;
    page.m_bUseCustomSettings = true;
    page.m_nBackgroundType = CKivoraMenuPage::kBackgroundGradient;
    page.m_BackgroundColor = kRed;
    page.m_GradientColorTop = kBlue;
    // A 300-pixel height leaves room for a middle row that matches neither end.
    CProbeSurface surface(40, 300);
    page.DrawBackground(surface.DC(), 0, 0, CRect(0, 0, 40, 300));
    // The fill colour is at the top row and m_GradientColorTop at the bottom row.
    EXPECT_EQ(surface.At(3, 0), kRed);
    EXPECT_EQ(surface.At(3, 299), kBlue);
    const COLORREF clrMiddle = surface.At(3, 150);
    EXPECT_NE(clrMiddle, kRed);
    EXPECT_NE(clrMiddle, kBlue);
}

TEST(MenuPageBackground, DrawsThePictureInEachMode)
{
    // A 10 x 10 picture: red with a blue top-left pixel.
    const std::string path = WritePicture("mark.bmp", 10, 10, [](int x, int y) { return x == 0 && y == 0 ? kBlue : kRed; });
    const CRect rectPage(0, 0, 40, 30);
    struct Case {
        int nMode;
        int x, y;
        COLORREF clr;
    };
    // Tiles repeat every 10 pixels from (0, 0), so (10, 20) and (30, 0) hit the blue pixel.
    // Stretching 10 x 10 to 40 x 30 scales x by 4 and y by 3, so (2, 1) still falls inside the
    // blue block.
    const Case cases[] = {
        {CKivoraMenuPage::kImageNatural, 0, 0, kBlue},
        {CKivoraMenuPage::kImageNatural, 9, 9, kRed},
        {CKivoraMenuPage::kImageNatural, 10, 10, kFill},  // the rest keeps the fill
        {CKivoraMenuPage::kImageNatural, 39, 29, kFill},
        {CKivoraMenuPage::kImageTile, 10, 20, kBlue},     // tiles from the top-left corner
        {CKivoraMenuPage::kImageTile, 30, 0, kBlue},
        {CKivoraMenuPage::kImageTile, 39, 29, kRed},
        {CKivoraMenuPage::kImageStretch, 0, 0, kBlue},    // the marked pixel grows to 4 x 3
        {CKivoraMenuPage::kImageStretch, 2, 1, kBlue},
        {CKivoraMenuPage::kImageStretch, 39, 29, kRed},
    };
    // Each case gets a new page, so the picture is loaded again for every mode.
    for (const Case& c : cases) {
        CSizedPage page;
        page.m_bUseCustomSettings = true;
        page.m_nBackgroundType = CKivoraMenuPage::kBackgroundImage;
        page.m_nImageStretchMode = c.nMode;
        page.m_BackgroundColor = kFill;
        page.m_strImageFilename = path.c_str();
        CProbeSurface surface(40, 30);
        page.DrawBackground(surface.DC(), 0, 0, rectPage);
        EXPECT_EQ(page.m_nImageLoaded, 1);
        EXPECT_EQ(surface.At(c.x, c.y), c.clr) << "mode " << c.nMode << " at " << c.x << "," << c.y;
    }
    // The temporary picture file is deleted once all the cases have run.
    std::remove(path.c_str());
}

TEST(MenuPageBackground, PreparesAStretchedPictureAgainForANewPageSize)
{
    const std::string path = WritePicture("plain.bmp", 8, 8, [](int, int) { return kRed; });
    CSizedPage page;
    page.m_bUseCustomSettings = true;
    page.m_nBackgroundType = CKivoraMenuPage::kBackgroundImage;
    page.m_BackgroundColor = kFill;
    page.m_strImageFilename = path.c_str();
    CProbeSurface surface(80, 60);
    // The stretch mode is left at its default here, and the picture is prepared at the 40-pixel
    // page width.
    page.DrawBackground(surface.DC(), 0, 0, CRect(0, 0, 40, 30));
    EXPECT_EQ(page.m_BackgroundImage.GetWidth(), 40);
    // A larger page size makes the next draw prepare the picture again at 80 pixels, stretched to
    // the new bottom-right corner.
    page.m_size = CSize(80, 60);
    page.DrawBackground(surface.DC(), 0, 0, CRect(0, 0, 80, 60));
    EXPECT_EQ(page.m_BackgroundImage.GetWidth(), 80);
    EXPECT_EQ(surface.At(79, 59), kRed);
    std::remove(path.c_str());
}

TEST(MenuPageBackground, FillsThePageWhenThePictureIsMissing)
{
    CSizedPage page;
    page.m_bUseCustomSettings = true;
    page.m_nBackgroundType = CKivoraMenuPage::kBackgroundImage;
    page.m_BackgroundColor = kFill;
    page.m_strImageFilename = "no such picture.png";
    CProbeSurface surface(40, 30);
    page.DrawBackground(surface.DC(), 0, 0, CRect(0, 0, 40, 30));
    // A file that cannot be found leaves the picture unloaded, and the page gets the fill colour
    // instead.
    EXPECT_EQ(page.m_nImageLoaded, 0);
    EXPECT_EQ(surface.At(20, 15), kFill);
}

}  // namespace
