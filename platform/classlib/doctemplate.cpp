/*
 * Builds documents, frames and views for a template from runtime classes and wires them together.
 * The constructor loads the template's document string once, and GetDocString cuts it at "\n".
 * CreateNewDocument and CreateNewFrame make the objects, and AddDocument/RemoveDocument keep the
 * document's back pointer; the single template also remembers its one document.
 * CSingleDocTemplate::OpenDocumentFile runs these steps in order: document, frame with its view,
 * new or open, then initial update. When a later step fails, it undoes what the call itself made.
 */
#include "platform/classlib/doctemplate.h"

#include "platform/classlib/document.h"
#include "platform/classlib/framewnd.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/view.h"
#include "platform/classlib/winapp.h"

namespace {

const char kFailedToCreateDoc[] = "Failed to create empty document.";

}  // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    char buffer[1024];
    // LoadStringA copies at most the buffer size less the NUL and returns the length copied. A
    // missing resource gives 0 and leaves the document string empty, so every GetDocString call
    // then returns FALSE.
    int nLength = ::LoadStringA(AfxGetInstanceHandle(), nIDResource, buffer, sizeof buffer);
    if (nLength > 0)
        m_strDocStrings = CString(buffer, nLength);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    if (m_strDocStrings.IsEmpty())
        return FALSE;
    int nStart = 0;
    // Each pass skips one separator. For "Title\nDoc\n\nFilter" and docName, the first "\n" is at
    // 5, so the part starts at 6 and ends at the next "\n" at 9, giving "Doc". fileNewName gives
    // an empty part with TRUE, and filterExt runs out of separators and gives FALSE.
    for (int i = 0; i < index; ++i) {
        nStart = m_strDocStrings.Find('\n', nStart);
        if (nStart < 0)
            return FALSE;
        ++nStart;
    }
    const int nEnd = m_strDocStrings.Find('\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // A missing class, or an object that is not a CDocument, yields null; the wrong object is
    // deleted so it does not leak.
    CObject* pObject = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(pObject);
    if (pDoc == nullptr) {
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CObject* pObject = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // The context carries the view class, the document and this template into LoadFrame for the
    // frame to use while it builds its contents.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr;  // the frame deleted itself
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pOnlyDoc;  // its views, if any are left, lose their document
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    // The one document is reused (with its frame) when it is open already.
    CDocument* pDoc = m_pOnlyDoc;
    // The existing frame is found through the document's first view; a document with no view gets
    // a new frame below.
    CFrameWnd* pFrame = nullptr;
    if (pDoc != nullptr) {
        POSITION pos = pDoc->GetFirstViewPosition();
        if (pos != nullptr)
            pFrame = pDoc->GetNextView(pos)->GetParentFrame();
    }
    const bool bCreated = pDoc == nullptr;
    if (bCreated) {
        pDoc = CreateNewDocument();
        if (pDoc == nullptr) {
            AfxMessageBox(kFailedToCreateDoc);
            return nullptr;
        }
    }
    if (pFrame == nullptr) {
        // The document must survive a frame that fails half-way (its view may come and go).
        const BOOL bAutoDelete = pDoc->m_bAutoDelete;
        pDoc->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDoc);
        pDoc->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            AfxMessageBox(kFailedToCreateDoc);
            // Only a document made by this call is deleted; a reused one stays open.
            if (bCreated)
                delete pDoc;
            return nullptr;
        }
    }
    const BOOL bOpened = lpszPathName == nullptr ? pDoc->OnNewDocument() : pDoc->OnOpenDocument(lpszPathName);
    if (!bOpened) {
        if (bCreated) {
            pFrame->DestroyWindow();  // its view leaves the document, which then deletes itself
            // If the document deleted itself, its destructor called RemoveDocument and cleared
            // m_pOnlyDoc. This test therefore tells whether it still lives, and keeps it from
            // being deleted twice.
            if (m_pOnlyDoc == pDoc)
                delete pDoc;  // a document that does not delete itself
        }
        return nullptr;
    }
    CWinApp* pApp = AfxGetApp();
    // The first frame opened becomes the application's main window when there is none yet.
    if (pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
