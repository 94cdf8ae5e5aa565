// Document templates: what a program's "new document" request makes, namely a document of one
// class in a frame of another class holding a view of a third, all created by class name. The
// resource id names the frame's icon and the document string (seven parts separated by "\n").
// CSingleDocTemplate keeps at most one document. Windows build only.
#pragma once

#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CObject {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // One part of the document string; FALSE (and an empty text) when the part is missing.
    BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // With a null path: a new document in a new frame with its view; the frame is shown when
    // bMakeVisible. Null when any step failed (nothing is left behind then).
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    CDocument* CreateNewDocument();
    // The frame with its view for the document; null when the creation failed.
    CFrameWnd* CreateNewFrame(CDocument* pDoc);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

protected:
    // The classes must be creatable by name (DECLARE_DYNCREATE) and derive from CDocument,
    // CFrameWnd and CView.
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;  // closes a document still open

    CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* GetDocument() const { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};
