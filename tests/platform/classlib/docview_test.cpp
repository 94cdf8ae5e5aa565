// Documents, frames and views made by a single-document template, and their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/classlib/archive.h"
#include "platform/classlib/doctemplate.h"
#include "platform/classlib/document.h"
#include "platform/classlib/file.h"
#include "platform/classlib/framewnd.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

namespace {

// Its parts, as TheDocumentStringGivesItsParts reads them, are the window title "TestTitle", the
// document name "TestDoc" and an empty file type name.
constexpr UINT IDR_TEST = 128;  // the test program's document string

// Each test class's destructor appends its tag here, so the tests can check which objects were
// destroyed and in what order.
std::vector<std::string> g_destroyed;  // classes in the order their objects went
int g_nNewDocumentCalls = 0;
// When set, CTestDoc::OnNewDocument returns FALSE without calling the base class.
bool g_bFailNewDocument = false;
int g_nInitialUpdates = 0;

}  // namespace

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)

public:
    ~CTestDoc() override { g_destroyed.push_back("doc"); }

    int m_nValue = 0;
    std::string m_strReported;

    BOOL OnNewDocument() override
    {
        ++g_nNewDocumentCalls;
        return g_bFailNewDocument ? FALSE : CDocument::OnNewDocument();
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> m_nValue;
        else
            ar << m_nValue;
    }
    // Resets the value, so a failed open leaves 0 rather than the last file's number.
    void DeleteContents() override { m_nValue = 0; }

protected:
    // Keeps the message instead of reporting it, so the open test can search it for the cause and
    // the file name.
    void ReportLoadException(LPCSTR, const CException& e) override { m_strReported = e.GetErrorMessage(); }
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

public:
    ~CTestView() override { g_destroyed.push_back("view"); }
    void OnInitialUpdate() override
    {
        ++g_nInitialUpdates;
        CView::OnInitialUpdate();
    }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTestView, CView)

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)

public:
    ~CTestFrame() override { g_destroyed.push_back("frame"); }
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

namespace {

class DocViewTest : public ::testing::Test {
protected:
    // The globals outlive each test, so they are reset here; each test also gets its own template,
    // added to its own app.
    void SetUp() override
    {
        g_destroyed.clear();
        g_nNewDocumentCalls = 0;
        g_bFailNewDocument = false;
        g_nInitialUpdates = 0;
        // Empty command line; SW_HIDE as the show command.
        app.SetStartupInfo(::GetModuleHandleA(nullptr), const_cast<char*>(""), SW_HIDE);
        pTemplate = new CSingleDocTemplate(IDR_TEST, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                           RUNTIME_CLASS(CTestView));
        app.AddDocTemplate(pTemplate);
    }
    // A frame left by a test is destroyed, and any quit messages are drained so that none reach
    // the next test's loop or TakeQuitMessage.
    void TearDown() override
    {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    // True when a quit message was waiting; that message is removed.
    static bool TakeQuitMessage()
    {
        MSG msg;
        return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    }

    // The frame's title is expected to be this app name, "DocViewApp".
    CWinApp app{"DocViewApp"};
    CSingleDocTemplate* pTemplate = nullptr;
};

TEST_F(DocViewTest, NewDocumentMakesDocumentFrameAndViewThatFillsTheFrame)
{
    ASSERT_TRUE(app.OnFileNew());
    auto* pFrame = dynamic_cast<CTestFrame*>(app.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CTestView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    auto* pDoc = dynamic_cast<CTestDoc*>(pFrame->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pView->GetDocument(), pDoc);
    EXPECT_EQ(pView->GetParentFrame(), pFrame);
    EXPECT_EQ(pTemplate->GetDocument(), pDoc);
    EXPECT_EQ(pDoc->GetDocTemplate(), pTemplate);
    EXPECT_EQ(g_nNewDocumentCalls, 1);
    EXPECT_EQ(g_nInitialUpdates, 1);
    EXPECT_STREQ(pFrame->GetWindowText(), "DocViewApp");

    // The frame is resized first, so the check shows the view following the frame's client area,
    // here inside 400 by 300.
    pFrame->MoveWindow(0, 0, 400, 300);
    CRect frameClient, viewWindow;
    pFrame->GetClientRect(&frameClient);
    pView->GetClientRect(&viewWindow);
    EXPECT_EQ(viewWindow.Width(), frameClient.Width());
    EXPECT_EQ(viewWindow.Height(), frameClient.Height());
}

TEST_F(DocViewTest, ClosingTheMainFrameClosesTheDocumentAfterTheWindowsAndEndsTheLoop)
{
    ASSERT_TRUE(app.OnFileNew());
    app.m_pMainWnd->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetDocument(), nullptr);
    // The windows go first, view before frame, and only then the document.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"view", "frame", "doc"}));
    EXPECT_TRUE(TakeQuitMessage());
}

TEST_F(DocViewTest, AFailedNewDocumentLeavesNothingBehind)
{
    g_bFailNewDocument = true;
    EXPECT_FALSE(app.OnFileNew());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetDocument(), nullptr);
    // Sorted because this path checks only that all three objects were destroyed, not their order.
    std::sort(g_destroyed.begin(), g_destroyed.end());
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"doc", "frame", "view"}));
    // The failed frame never became the main window, so closing it posts no quit message.
    EXPECT_FALSE(TakeQuitMessage());  // it never became the main window
}

TEST_F(DocViewTest, ASecondRequestReusesTheOneDocument)
{
    ASSERT_TRUE(app.OnFileNew());
    CWnd* pFrame = app.m_pMainWnd;
    CDocument* pDoc = pTemplate->GetDocument();
    ASSERT_TRUE(app.OnFileNew());
    EXPECT_EQ(pTemplate->GetDocument(), pDoc);
    EXPECT_EQ(app.m_pMainWnd, pFrame);
    // The single-document template calls OnNewDocument again on the same document and frame, and
    // destroys nothing.
    EXPECT_EQ(g_nNewDocumentCalls, 2);
    EXPECT_TRUE(g_destroyed.empty());
}

TEST_F(DocViewTest, TheDocumentStringGivesItsParts)
{
    CString part;
    EXPECT_TRUE(pTemplate->GetDocString(part, CDocTemplate::windowTitle));
    EXPECT_STREQ(part, "TestTitle");
    EXPECT_TRUE(pTemplate->GetDocString(part, CDocTemplate::docName));
    EXPECT_STREQ(part, "TestDoc");
    EXPECT_TRUE(pTemplate->GetDocString(part, CDocTemplate::regFileTypeName));
    EXPECT_STREQ(part, "");
}

// A file of the test's own making, removed at the end.
class TempFile {
public:
    // The temp folder path ends in a separator, so the name is appended directly.
    explicit TempFile(const char* name)
    {
        char folder[MAX_PATH];
        ::GetTempPathA(MAX_PATH, folder);
        m_path = std::string(folder) + name;
    }
    // Removes the file when the object goes out of scope; a file never made, or already gone,
    // makes remove fail, and the failure is ignored.
    ~TempFile() { std::remove(m_path.c_str()); }
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

TEST(DocumentOpen, ReadsTheFileThroughSerializeAndReportsWhatFailed)
{
    TempFile good("kv_docview_good.bin");
    {
        CFile file(good.Path(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // The archive's int holds 1234, which OnOpenDocument must read back through Serialize.
        ar << 1234;
        ar.Close();
    }
    TempFile empty("kv_docview_empty.bin");
    {
        // The file is left empty, so reading the int runs past the end of the archive.
        CFile file(empty.Path(), CFile::modeCreate | CFile::modeWrite);
    }

    CTestDoc doc;
    // The document lives on the stack, so it must not delete itself when closed.
    doc.m_bAutoDelete = FALSE;
    EXPECT_TRUE(doc.OnOpenDocument(good.Path()));
    EXPECT_EQ(doc.m_nValue, 1234);
    // The title is the file name without its folder.
    EXPECT_STREQ(doc.GetTitle(), "kv_docview_good.bin");

    EXPECT_FALSE(doc.OnOpenDocument(empty.Path()));
    EXPECT_EQ(doc.m_nValue, 0);
    EXPECT_NE(doc.m_strReported.find("end of archive"), std::string::npos) << doc.m_strReported;

    // The folder does not exist; the reported message must name the file.
    EXPECT_FALSE(doc.OnOpenDocument("C:\\no such folder\\no such file.bin"));
    EXPECT_NE(doc.m_strReported.find("no such file.bin"), std::string::npos) << doc.m_strReported;
}

}  // namespace
