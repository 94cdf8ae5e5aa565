/*
 * Keeps a document's list of views and controls its lifetime. AddView and RemoveView keep each
 * view's document pointer in step with the list and call OnChangedViewList, which closes an
 * auto-delete document once the list is empty. OnCloseDocument destroys the frames of all views
 * and may delete the object, so callers must not use it afterwards. OnOpenDocument loads the data
 * through CArchive and Serialize.
 */
#include "platform/classlib/document.h"

#include <algorithm>

#include "platform/classlib/archive.h"
#include "platform/classlib/doctemplate.h"
#include "platform/classlib/file.h"
#include "platform/classlib/framewnd.h"
#include "platform/classlib/msgbox.h"
#include "platform/classlib/view.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views are cut loose directly, not through RemoveView, so no OnChangedViewList call can start
    // a close from inside the destructor.
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        GetNextView(pos)->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

void CDocument::SetPathName(LPCSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    // The title is the text after the last slash of either kind: "C:\docs\a.txt" gives "a.txt". A
    // path with no slash gives -1 + 1 = 0, so the title is the whole path.
    const int nSlash = std::max(m_strPathName.ReverseFind('\\'), m_strPathName.ReverseFind('/'));
    SetTitle(m_strPathName.Mid(nSlash + 1));
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportLoadException(lpszPathName, error);
        return FALSE;
    }
    // The contents are emptied before Serialize so the load starts from nothing. When the open
    // itself fails above, the old contents remain.
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        DeleteContents();
        ReportLoadException(lpszPathName, e);
        return FALSE;
    }
    SetPathName(lpszPathName);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // While the frames go, their views leave the document: it must not delete itself then.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* pView = m_viewList.GetHead();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr)
            pFrame->DestroyWindow();  // destroys the view with it
        else
            pView->DestroyWindow();
        // Destroying the window normally removes the view from the list. If it is still at the
        // head it had no window, and removing it here keeps the loop from running forever.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);  // a view without a window
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

void CDocument::ReportLoadException(LPCSTR lpszPathName, const CException& e)
{
    CString strMessage;
    strMessage.Format("Failed to open document %s: %s.", lpszPathName, e.GetErrorMessage().GetString());
    AfxMessageBox(strMessage);
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
}
