// A Video object's window shape: the mask picture's black pixels are cut from the player window,
// the cut-away parts are not hit, and switching the mask off gives the window its rectangle back.
#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "objects/DirectShowPlayerWnd_win.h"
#include "objects/VideoObject.h"
#include "platform/classlib/wnd.h"
#include "tests/support/TestObjectHost.h"

namespace {

class CHostWindow : public CTestHostWindow {
public:
    CHostWindow() : CTestHostWindow(WS_POPUP | WS_VISIBLE) {}
};

void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t n)
{
    bytes.push_back(static_cast<std::uint8_t>(n));
    bytes.push_back(static_cast<std::uint8_t>(n >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t n)
{
    Put16(bytes, static_cast<std::uint16_t>(n));
    Put16(bytes, static_cast<std::uint16_t>(n >> 16));
}

// A 24-bit picture of the size: black in its left half, white in its right half.
std::string WriteHalfMask(int nWidth, int nHeight)
{
    const int nStride = (nWidth * 3 + 3) & ~3;
    std::vector<std::uint8_t> bytes;
    bytes.push_back('B');
    bytes.push_back('M');
    Put32(bytes, static_cast<std::uint32_t>(54 + nStride * nHeight));
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<std::uint32_t>(nWidth));
    Put32(bytes, static_cast<std::uint32_t>(nHeight));
    Put16(bytes, 1);
    Put16(bytes, 24);
    for (int i = 0; i < 6; ++i)
        Put32(bytes, 0);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nStride; ++x)
            bytes.push_back(x < nWidth * 3 && x >= (nWidth / 2) * 3 ? 0xFF : 0x00);
    }
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const std::string strPath = std::string(szFolder) + "kivora_video_mask.bmp";
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        std::fclose(pFile);
    }
    return strPath;
}

TEST(VideoShape, TheMaskCutsThePlayerWindowAndCanBeSwitchedOff)
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CHostWindow host;
        auto pVideo = std::make_unique<CKivoraVideoObject>();
        pVideo->m_strObjectName = "V";
        pVideo->m_rect = CRect(10, 10, 110, 90);
        pVideo->m_strVideoFile = KIVORA_TEST_CLIP;
        pVideo->m_nAutoStart = 0;
        pVideo->m_strMaskFile = WriteHalfMask(50, 40).c_str();  // stretched to the object's 100 x 80
        pVideo->m_nApplyCustomMask = 1;
        pVideo->SetContainer(&host.m_page);
        pVideo->Draw(&host, nullptr, nullptr, 0);
        ASSERT_NE(pVideo->GetPlayer(), nullptr);

        // The black left half lies outside the window; the right half inside.
        EXPECT_TRUE(pVideo->IsOutsideWindowRegion(20, 50));
        EXPECT_FALSE(pVideo->IsOutsideWindowRegion(90, 50));
        EXPECT_FALSE(pVideo->HitTest(CPoint(20, 50), &host));
        EXPECT_TRUE(pVideo->HitTest(CPoint(90, 50), &host));

        // Without the mask the window is a rectangle again, hit everywhere in it.
        pVideo->m_nApplyCustomMask = 0;
        pVideo->UpdateWindowShape();
        EXPECT_FALSE(pVideo->IsOutsideWindowRegion(20, 50));
        EXPECT_TRUE(pVideo->HitTest(CPoint(20, 50), &host));

        // A mask that cannot be read leaves the window rectangular.
        pVideo->m_strMaskFile = "Z:\\no\\such\\mask.png";
        pVideo->m_nApplyCustomMask = 1;
        pVideo->UpdateWindowShape();
        EXPECT_FALSE(pVideo->IsOutsideWindowRegion(20, 50));
        pVideo->ReleaseWindow();
    }
    ::CoUninitialize();
}

}  // namespace
