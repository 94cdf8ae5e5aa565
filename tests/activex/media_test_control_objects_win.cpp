// The PDF and QuickTime objects against their test controls on a host of the test: the control
// window holds an ID of its pool only while it lives. The ID goes back when the control cannot be
// made, when the window is released (as when the page is left) and when the object is deleted,
// so that a page shown again and again, or objects made and deleted again and again, never run
// the pool dry; a QuickTime object whose movie file is missing takes no ID at all.
#include <windows.h>

#include <ole2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "objects/PDFObject.h"
#include "objects/QuickTimeObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wnd.h"
#include "tests/support/TestObjectHost.h"

namespace {

class MediaControlIDs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};

// Sets the kit's failure switch for the life of the object.
class FailureSwitch {
public:
    explicit FailureSwitch(const char* pszList) { ::SetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", pszList); }
    ~FailureSwitch() { ::SetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", nullptr); }
};

// A movie file the QuickTime test control opens (its lines fire nothing).
std::string WriteMovie(const char* pszName)
{
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const std::string strPath = std::string(szFolder) + pszName;
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    std::fputs("\n", pFile);
    std::fclose(pFile);
    return strPath;
}

class CHolder : public CObject {};

class CHostWindow : public CTestHostWindow {
public:
    std::unique_ptr<CKivoraPDFObject> PDF()
    {
        auto pPDF = std::make_unique<CKivoraPDFObject>();
        pPDF->m_strObjectName = "Doc";
        pPDF->m_rect = CRect(10, 10, 210, 160);
        pPDF->SetContainer(&m_page);
        return pPDF;
    }
    std::unique_ptr<CKivoraQuickTimeObject> Movie(const std::string& strFile)
    {
        auto pMovie = std::make_unique<CKivoraQuickTimeObject>();
        pMovie->m_strObjectName = "Movie";
        pMovie->m_rect = CRect(10, 10, 210, 160);
        pMovie->m_strMovieFile = strFile.c_str();
        pMovie->SetContainer(&m_page);
        return pMovie;
    }
    void Paint(CKivoraBaseObject& object)
    {
        const HDC hDC = ::GetDC(GetSafeHwnd());
        CDC dc(hDC);
        object.Draw(this, &dc, nullptr, 0);
        ::ReleaseDC(GetSafeHwnd(), hDC);
    }

    // The ID the ActiveX pool gives next (given back at once).
    int NextActiveXID()
    {
        CHolder holder;
        const int nID = m_player.m_activeXPool.AllocateID(&holder);
        m_player.m_activeXPool.ReleaseID(nID);
        return nID;
    }
};

TEST_F(MediaControlIDs, PDFControlHoldsItsIDWhileItLives)
{
    CHostWindow host;
    auto pPDF = host.PDF();
    // More rounds than the pool has IDs: each release gives the ID back.
    for (int nRound = 0; nRound < 5; ++nRound) {
        host.Paint(*pPDF);
        CWnd* pWnd = pPDF->GetWnd(true);
        ASSERT_NE(pWnd, nullptr) << "round " << nRound;
        EXPECT_EQ(pWnd->GetDlgCtrlID(), 5000);
        EXPECT_EQ(host.FreeIDs(), 2);
        host.Paint(*pPDF);  // a later paint keeps the control and its one ID
        EXPECT_EQ(pPDF->GetWnd(true), pWnd);
        EXPECT_EQ(host.FreeIDs(), 2);
        pPDF->ReleaseWindow();  // the page is left
        EXPECT_EQ(pPDF->GetWnd(false), nullptr);
        EXPECT_EQ(host.FreeIDs(), 3);
    }
}

TEST_F(MediaControlIDs, PDFControlNotMadeKeepsNoID)
{
    CHostWindow host;
    auto pPDF = host.PDF();
    {
        FailureSwitch failing("PDF.create");
        for (int i = 0; i < 5; ++i)
            host.Paint(*pPDF);  // the placeholder at every paint
        EXPECT_EQ(pPDF->GetWnd(false), nullptr);
        EXPECT_EQ(host.FreeIDs(), 3);
    }
    host.Paint(*pPDF);
    ASSERT_NE(pPDF->GetWnd(true), nullptr);
    EXPECT_EQ(pPDF->GetWnd(true)->GetDlgCtrlID(), 5000);
}

TEST_F(MediaControlIDs, DeletedPDFObjectGivesItsIDBack)
{
    CHostWindow host;
    for (int i = 0; i < 5; ++i) {
        auto pPDF = host.PDF();
        host.Paint(*pPDF);
        ASSERT_NE(pPDF->GetWnd(true), nullptr);
        EXPECT_EQ(host.FreeIDs(), 2);
    }
    EXPECT_EQ(host.FreeIDs(), 3);
}

TEST_F(MediaControlIDs, InvisiblePDFObjectTakesNoID)
{
    CHostWindow host;
    auto pPDF = host.PDF();
    pPDF->m_nVisible = 0;
    host.Paint(*pPDF);
    EXPECT_EQ(pPDF->GetWnd(false), nullptr);
    EXPECT_EQ(host.FreeIDs(), 3);
}

TEST_F(MediaControlIDs, QuickTimeControlHoldsItsIDWhileItLives)
{
    const std::string strMovie = WriteMovie("kivora_ids.mov");
    CHostWindow host;
    auto pMovie = host.Movie(strMovie);
    // More rounds than the pool has IDs: each release gives the ID back.
    for (int nRound = 0; nRound < CActiveXWindowIDMgr::kSlots + 5; ++nRound) {
        host.Paint(*pMovie);
        CWnd* pWnd = pMovie->GetWnd(true);
        ASSERT_NE(pWnd, nullptr) << "round " << nRound;
        EXPECT_EQ(pMovie->GetControlID(), 5600);
        EXPECT_EQ(pWnd->GetDlgCtrlID(), 5600);
        EXPECT_EQ(host.m_player.m_activeXPool.GetObject(5600), pMovie.get());
        EXPECT_EQ(host.NextActiveXID(), 5601);
        pMovie->ReleaseWindow();  // the page is left
        EXPECT_EQ(pMovie->GetWnd(false), nullptr);
        EXPECT_EQ(pMovie->GetControlID(), 0);
        EXPECT_EQ(host.m_player.m_activeXPool.GetObject(5600), nullptr);
        EXPECT_EQ(host.NextActiveXID(), 5600);
    }
    std::remove(strMovie.c_str());
}

TEST_F(MediaControlIDs, QuickTimeControlNotMadeKeepsNoID)
{
    const std::string strMovie = WriteMovie("kivora_ids_refused.mov");
    CHostWindow host;
    auto pMovie = host.Movie(strMovie);
    {
        FailureSwitch failing("QuickTime.create");
        for (int i = 0; i < CActiveXWindowIDMgr::kSlots + 5; ++i)
            host.Paint(*pMovie);  // the placeholder at every paint
        EXPECT_EQ(pMovie->GetWnd(false), nullptr);
        EXPECT_EQ(pMovie->GetControlID(), 0);
        EXPECT_EQ(host.NextActiveXID(), 5600);
    }
    host.Paint(*pMovie);
    ASSERT_NE(pMovie->GetWnd(true), nullptr);
    EXPECT_EQ(pMovie->GetControlID(), 5600);
    std::remove(strMovie.c_str());
}

TEST_F(MediaControlIDs, QuickTimeMovieFileMissingTakesNoID)
{
    CHostWindow host;
    for (const char* pszFile : {"", "Z:\\no\\such\\movie.mov"}) {
        auto pMovie = host.Movie(pszFile);
        for (int i = 0; i < CActiveXWindowIDMgr::kSlots + 5; ++i)
            host.Paint(*pMovie);
        EXPECT_EQ(pMovie->GetWnd(false), nullptr) << pszFile;
        EXPECT_EQ(pMovie->GetControlID(), 0) << pszFile;
        EXPECT_EQ(host.NextActiveXID(), 5600) << pszFile;
    }
}

TEST_F(MediaControlIDs, DeletedQuickTimeObjectGivesItsIDBack)
{
    const std::string strMovie = WriteMovie("kivora_ids_deleted.mov");
    CHostWindow host;
    for (int i = 0; i < CActiveXWindowIDMgr::kSlots + 5; ++i) {
        auto pMovie = host.Movie(strMovie);
        host.Paint(*pMovie);
        ASSERT_NE(pMovie->GetWnd(true), nullptr) << "object " << i;
        EXPECT_EQ(pMovie->GetControlID(), 5600);
    }
    EXPECT_EQ(host.NextActiveXID(), 5600);
    std::remove(strMovie.c_str());
}

}  // namespace
