// The Button, Hotspot and Image kinds in play without a player around them: pixel probes of their
// drawing into a memory surface, the skin's alpha hit test, and their visual states under the
// mouse operations (no document: no script runs).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ButtonObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/wintypes.h"
#include "tests/platform/zip/ZipTestSupport.h"
#include "tests/support/ProbeSurface_win.h"

namespace {


// An uncompressed top-down 32-bit TGA whose pixel (x, y) has colour(x, y) and alpha(x, y).
template <class Colour, class Alpha>
std::string TgaOf(int w, int h, Colour colour, Alpha alpha)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(w);
    bytes[14] = static_cast<char>(h);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            bytes += std::string{static_cast<char>(GetBValue(c)), static_cast<char>(GetGValue(c)),
                                 static_cast<char>(GetRValue(c)), static_cast<char>(alpha(x, y))};
        }
    return bytes;
}

// A TGA of one colour; the first column has alpha firstAlpha.
std::string Tga(int w, int h, COLORREF colour, int firstAlpha)
{
    return TgaOf(w, h, [colour](int, int) { return colour; }, [firstAlpha](int x, int) { return x == 0 ? firstAlpha : 255; });
}

std::string StateXml(const char* name, const char* image)
{
    return std::string("<") + name + "><Image>" + image + "</Image></" + name + ">";
}

class ClickableKindsPlay : public ::testing::Test {
protected:
    // A skin whose up states are red and down states blue, each 10 x 10 with the first column's
    // alpha given; the hit threshold as given.
    std::string Skin(int nThreshold, int nFirstAlpha)
    {
        const std::string manifest = "<Ko_Button><HitThreshold>" + std::to_string(nThreshold) +
                                     "</HitThreshold><Up>" + StateXml("Normal", "up.tga") +
                                     StateXml("Highlight", "up.tga") + StateXml("Disabled", "up.tga") + "</Up><Down>" +
                                     StateXml("Normal", "down.tga") + StateXml("Highlight", "down.tga") +
                                     StateXml("Disabled", "down.tga") + "</Down></Ko_Button>";
        const std::string path = folder_ / ("skin" + std::to_string(++count_) + ".btn");
        ziptest::MakeArchive(path, {{"_manifest.xml", manifest},
                                    {"up.tga", Tga(10, 10, RGB(255, 0, 0), nFirstAlpha)},
                                    {"down.tga", Tga(10, 10, RGB(0, 0, 255), nFirstAlpha)}});
        return path;
    }

    ziptest::TempFolder folder_;
    int count_ = 0;
};

TEST_F(ClickableKindsPlay, ButtonDrawsTheStateImageAtItsRectangle)
{
    CKivoraButtonObject button;
    button.m_strButtonFile = Skin(200, 255).c_str();
    button.m_rect = CRect(5, 5, 25, 15);  // the skin stretched to 20 x 10
    CProbeSurface surface(40, 30);
    button.Draw(nullptr, surface.DC(), nullptr, 0);
    ASSERT_TRUE(button.m_nSkinLoaded);
    EXPECT_EQ(surface.At(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(24, 14), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(25, 15), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(4, 4), RGB(255, 255, 255));
    button.m_nDrawState = kStateDown;
    // Only the clipped part is drawn.
    ::IntersectClipRect(surface.DC()->GetSafeHdc(), 0, 0, 15, 30);
    button.Draw(nullptr, surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(20, 10), RGB(255, 0, 0));
    button.ReleaseWindow();
    EXPECT_FALSE(button.m_nSkinLoaded);
    EXPECT_EQ(button.m_pButtonSkin, nullptr);
}

// Buttons that show one file share its loaded skin, each at its own size; the skin goes with the
// last of them, and a file rewritten since is loaded again.
TEST_F(ClickableKindsPlay, ButtonsOfOneFileShareItsSkin)
{
    const std::string path = Skin(200, 255);
    CKivoraButtonObject small, large;
    small.m_rect = CRect(0, 0, 10, 10);
    large.m_rect = CRect(0, 20, 40, 40);
    CProbeSurface surface(40, 40);
    for (CKivoraButtonObject* pButton : {&small, &large}) {
        pButton->m_strButtonFile = path.c_str();
        pButton->Draw(nullptr, surface.DC(), nullptr, 0);
    }
    ASSERT_NE(small.m_pButtonSkin, nullptr);
    EXPECT_EQ(small.m_pButtonSkin, large.m_pButtonSkin);
    EXPECT_EQ(surface.At(9, 9), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(39, 39), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(20, 15), RGB(255, 255, 255));

    const std::weak_ptr<const CKoButton> pFirst = small.m_pButtonSkin;
    small.ReleaseWindow();
    EXPECT_FALSE(pFirst.expired());  // the large button still shows it

    // The file rewritten with green states (and a longer manifest): loaded again for the button
    // that asks now, while the large button keeps what it loaded.
    const std::string manifest = "<Ko_Button><Up>" + StateXml("Normal", "up.tga") + StateXml("Highlight", "up.tga") +
                                 StateXml("Disabled", "up.tga") + "</Up><Down>" + StateXml("Normal", "up.tga") +
                                 StateXml("Highlight", "up.tga") + StateXml("Disabled", "up.tga") +
                                 "</Down><Info><Name>rewritten</Name></Info></Ko_Button>";
    ziptest::MakeArchive(path, {{"_manifest.xml", manifest}, {"up.tga", Tga(10, 10, RGB(0, 255, 0), 255)}});
    small.Draw(nullptr, surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(5, 5), RGB(0, 255, 0));
    EXPECT_NE(small.m_pButtonSkin, large.m_pButtonSkin);
    EXPECT_EQ(large.m_pButtonSkin, pFirst.lock());
    large.ReleaseWindow();
    EXPECT_TRUE(pFirst.expired());
}

TEST_F(ClickableKindsPlay, ButtonTextOverTheSkinInTheStateColour)
{
    CKivoraButtonObject button;
    button.m_strButtonFile = Skin(200, 255).c_str();
    button.m_rect = CRect(0, 0, 60, 30);
    button.m_strText = "MMMM";
    button.m_crColorNormal = RGB(0, 255, 0);
    CProbeSurface surface(60, 30);
    button.Draw(nullptr, surface.DC(), nullptr, 0);
    int nGreen = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            nGreen += GetGValue(surface.At(x, y)) > 128 && GetRValue(surface.At(x, y)) < 128;
    EXPECT_GT(nGreen, 0);
}

// The caption's font and measured height are kept from paint to paint; after a change of one of
// their inputs the button draws as a new one with the changed inputs does.
TEST_F(ClickableKindsPlay, ButtonCaptionFollowsChangedInputs)
{
    const std::string skin = Skin(200, 255);
    const auto setUp = [&skin](CKivoraButtonObject& button) {
        button.m_strButtonFile = skin.c_str();
        button.m_rect = CRect(10, 10, 110, 60);
        button.m_strText = "Two words";
        button.m_font.m_nAntialias = 0;
        button.m_crColorNormal = RGB(0, 255, 0);
    };
    using Change = void (*)(CKivoraButtonObject&);
    const struct {
        const char* pszCase;
        Change fnChange;
    } cases[] = {
        {"text", [](CKivoraButtonObject& b) { b.m_strText = "Other"; }},
        {"wrapped text", [](CKivoraButtonObject& b) { b.m_strText = "Many more words that wrap"; }},
        {"font height", [](CKivoraButtonObject& b) { b.m_font.m_nHeight = -24; }},
        {"font weight", [](CKivoraButtonObject& b) { b.m_font.m_nWeight = 700; }},
        {"width", [](CKivoraButtonObject& b) { b.m_rect.right = b.m_rect.left + 50; }},
        {"margin", [](CKivoraButtonObject& b) { b.m_nLeftMargin = 40; }},
        {"alignment", [](CKivoraButtonObject& b) { b.m_nAlignment = 0; }},
        {"released", [](CKivoraButtonObject& b) {
             b.ReleaseWindow();
             b.m_font.m_nHeight = -24;
         }},
    };
    const CRect all(0, 0, 120, 70);
    for (const auto& c : cases) {
        CKivoraButtonObject drawn;
        setUp(drawn);
        CProbeSurface before(120, 70);
        drawn.Draw(nullptr, before.DC(), nullptr, 0);
        drawn.Draw(nullptr, before.DC(), nullptr, 0);
        c.fnChange(drawn);
        CKivoraButtonObject fresh;
        setUp(fresh);
        c.fnChange(fresh);
        CProbeSurface after(120, 70);
        CProbeSurface expected(120, 70);
        drawn.Draw(nullptr, after.DC(), nullptr, 0);
        fresh.Draw(nullptr, expected.DC(), nullptr, 0);
        EXPECT_TRUE(after.Pixels(all) == expected.Pixels(all)) << c.pszCase;
        EXPECT_FALSE(after.Pixels(all) == before.Pixels(all)) << c.pszCase << ": the change shows";
    }
}

TEST_F(ClickableKindsPlay, ButtonHitsOnlyOpaqueSkinPixels)
{
    struct Case { int threshold, alpha; bool hit; } cases[] = {{200, 200, false}, {200, 201, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        CKivoraButtonObject button;
        button.m_strButtonFile = Skin(c.threshold, c.alpha).c_str();
        button.m_rect = CRect(100, 100, 110, 110);
        button.LoadButtonFile();
        ASSERT_TRUE(button.m_nSkinLoaded);
        EXPECT_EQ(button.HitTest(CPoint(100, 105), nullptr), c.hit) << c.threshold << " " << c.alpha;
        EXPECT_TRUE(button.HitTest(CPoint(101, 105), nullptr));
        EXPECT_FALSE(button.HitTest(CPoint(110, 105), nullptr));
    }
    CKivoraButtonObject missing;  // no skin: the rectangle test
    EXPECT_TRUE(missing.HitTest(CPoint(0, 0), nullptr));
}

TEST_F(ClickableKindsPlay, ToggleButtonUnderTheMouse)
{
    CKivoraButtonObject button;
    button.m_nStyle = 1;
    button.OnMouseOver(0, 0);
    button.OnLButtonDown(0, 0);
    button.OnLButtonUp(0, 0);
    EXPECT_EQ(button.m_nToggleState, 1);
    EXPECT_EQ(button.m_nDrawState, kStateHighlighted);
    button.OnMouseOut(0, 0);
    EXPECT_EQ(button.m_nDrawState, kStateDown);
    button.m_nVisible = 0;
    button.m_nEnabled = 0;
    button.OnMouseOver(0, 0);
    EXPECT_EQ(button.m_nDrawState, kStateDownDisabled);
}

TEST_F(ClickableKindsPlay, HotspotAndImageStates)
{
    CKivoraHotspotObject hotspot;
    CKivoraImageObject image;
    struct Step { void (CKivoraBaseObject::*op)(int, int); int hotspot, image; } steps[] = {
        {&CKivoraBaseObject::OnMouseOver, 1, 1},   {&CKivoraBaseObject::OnLButtonDown, 4, 3},
        {&CKivoraBaseObject::OnMouseOver, 4, 3},   {&CKivoraBaseObject::OnLButtonUp, 1, 1},
        {&CKivoraBaseObject::OnMouseOut, 0, 0},
    };
    for (const Step& step : steps) {
        (hotspot.*step.op)(0, 0);
        (image.*step.op)(0, 0);
        EXPECT_EQ(hotspot.m_nDrawState, step.hotspot);
        EXPECT_EQ(image.m_nDrawState, step.image);
    }
}

TEST_F(ClickableKindsPlay, ImageDrawsAtItsSizeAndReloadsAfterAResize)
{
    CKivoraImageObject image;
    const std::string path = folder_ / "pic.tga";
    ziptest::WriteFileBytes(path, Tga(2, 2, RGB(0, 128, 0), 255));
    image.m_strImageFile = path.c_str();
    image.m_rect = CRect(10, 10, 20, 20);
    CProbeSurface surface(40, 40);
    image.Draw(nullptr, surface.DC(), nullptr, 0);
    ASSERT_TRUE(image.m_nImageLoaded);
    EXPECT_EQ(surface.At(10, 10), RGB(0, 128, 0));
    EXPECT_EQ(surface.At(19, 19), RGB(0, 128, 0));
    EXPECT_EQ(surface.At(20, 20), RGB(255, 255, 255));
    image.m_rect = CRect(10, 10, 30, 30);
    image.Draw(nullptr, surface.DC(), nullptr, 0);
    EXPECT_EQ(image.GetDrawnImage().GetWidth(), 20);
    EXPECT_EQ(surface.At(29, 29), RGB(0, 128, 0));
    image.ReleaseWindow();
    EXPECT_FALSE(image.m_nImageLoaded);
    EXPECT_FALSE(image.GetDrawnImage().IsValid());
}

// A picture four times the object's size is drawn shrunk into the rectangle, with its see-through
// colour letting the page show through.
TEST_F(ClickableKindsPlay, ImageShrinksALargerPictureIntoItsRectangle)
{
    const std::string path = folder_ / "large.tga";
    // Left half red, right half blue but its top quarter green.
    ziptest::WriteFileBytes(path, TgaOf(40, 40, [](int x, int y) {
        return x < 20 ? RGB(255, 0, 0) : y < 20 ? RGB(0, 255, 0) : RGB(0, 0, 255);
    }, [](int, int) { return 255; }));
    for (int nUseTransColor : {0, 1}) {
        CKivoraImageObject image;
        image.m_strImageFile = path.c_str();
        image.m_rect = CRect(10, 10, 20, 20);
        image.m_nUseTransColor = nUseTransColor;
        image.m_crTransparentColor = RGB(0, 255, 0);
        CProbeSurface surface(40, 40);
        image.Draw(nullptr, surface.DC(), nullptr, 0);
        ASSERT_TRUE(image.m_nImageLoaded);
        EXPECT_EQ(image.GetDrawnImage().GetWidth(), 10);
        EXPECT_EQ(surface.At(10, 10), RGB(255, 0, 0));
        EXPECT_EQ(surface.At(14, 19), RGB(255, 0, 0));
        EXPECT_EQ(surface.At(15, 15), RGB(0, 0, 255));
        EXPECT_EQ(surface.At(19, 19), RGB(0, 0, 255));
        EXPECT_EQ(surface.At(17, 12), nUseTransColor ? RGB(255, 255, 255) : RGB(0, 255, 0));
        EXPECT_EQ(surface.At(20, 20), RGB(255, 255, 255));
    }
}

// The tool of each kind covers the object while it shows; a hidden object's tool (and a disabled
// hotspot's) covers nothing.
TEST_F(ClickableKindsPlay, ToolRectanglesFollowVisibility)
{
    CWnd parent;
    ASSERT_TRUE(parent.Attach(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr)));
    auto* pToolTip = new CToolTipCtrl;
    ASSERT_TRUE(pToolTip->Create(&parent, 0, &pToolTip));
    const RECT start{1, 1, 2, 2};
    auto toolRect = [&](int nId) {
        TOOLINFOA info{};
        info.cbSize = sizeof info;
        info.hwnd = parent.GetSafeHwnd();
        info.uId = static_cast<UINT_PTR>(nId);
        pToolTip->SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
        return FromRECT(info.rect);
    };
    CKivoraHotspotObject hotspot;
    CKivoraImageObject image;  // no picture: the placeholder, then its tool
    CKivoraBaseObject* objects[] = {&hotspot, &image};
    CProbeSurface surface(300, 200);
    for (int i = 0; i < 2; ++i) {
        CKivoraBaseObject& object = *objects[i];
        object.m_nTooltipID = 10 + i;
        object.m_rect = CRect(20, 30, 60, 70);
        ASSERT_TRUE(pToolTip->AddTool(&parent, "tip", &start, 10 + i));
        object.Draw(&parent, surface.DC(), pToolTip, 0);
        EXPECT_EQ(toolRect(10 + i), CRect(20, 30, 60, 70)) << i;
        object.m_nVisible = 0;
        object.Draw(&parent, surface.DC(), pToolTip, 0);
        EXPECT_TRUE(toolRect(10 + i).IsRectEmpty()) << i;
    }
    hotspot.m_nVisible = 1;
    hotspot.m_nEnabled = 0;
    hotspot.Draw(&parent, surface.DC(), pToolTip, 0);
    EXPECT_TRUE(toolRect(10).IsRectEmpty());
    ::DestroyWindow(parent.Detach());
}

}  // namespace
