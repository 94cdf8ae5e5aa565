// CDocument: the data a program shows in its views. A document knows its template, its views,
// its title and path. By default it deletes itself when its last view goes (auto-delete).
// Windows build only.
#pragma once

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

class CDocTemplate;
class CException;
class CView;

class CDocument : public CObject {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;  // leaves its template and its views
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    virtual void SetPathName(LPCSTR lpszPathName);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // A new, empty document: the base empties the contents.
    virtual BOOL OnNewDocument();
    // Reads the file at the path through Serialize; a file or archive error goes to
    // ReportLoadException and gives FALSE, with the contents emptied.
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    // Destroys the frames of its views, empties the contents and, with auto-delete, deletes
    // itself.
    virtual void OnCloseDocument();
    // Frees the data; the base holds none.
    virtual void DeleteContents();

    void AddView(CView* pView);
    void RemoveView(CView* pView);  // the last view gone closes an auto-delete document
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return m_viewList.GetNext(rPosition); }

    BOOL m_bAutoDelete = TRUE;

protected:
    virtual void OnChangedViewList();
    // Shows the error in a message box.
    virtual void ReportLoadException(LPCSTR lpszPathName, const CException& e);

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CTypedPtrList<CPtrList, CView*> m_viewList;

    friend class CDocTemplate;
};
