// CFrameWnd: a top-level window whose client area holds one view. A frame made by a document
// template gets a creation context naming the view class and the document; its creation makes
// the view. Closing the frame closes its document. Windows build only.
#pragma once

#include "platform/classlib/wnd.h"

class CDocTemplate;
class CDocument;
class CView;

// What a frame needs to create its view.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

// Control id of the view inside its frame.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();

    // Creates the frame with the program's name as title and the icon resource nIDResource (the
    // system icon when there is none), then the view of the context. The object deletes itself
    // when the creation fails.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew);
    CDocument* GetActiveDocument() const;

    // Gives the view the whole client area.
    virtual void RecalcLayout();
    // The view's initial update, then the frame is shown (the application's show command for
    // the first frame) when bMakeVisible.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);

protected:
    // Creates the view of the context; FALSE fails the frame's creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnClose() override;
    void PostNcDestroy() override;  // frames live as long as their window

    UINT m_nIDResource = 0;

private:
    CView* m_pViewActive = nullptr;
    friend class CView;
};
