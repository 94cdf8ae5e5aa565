// CView: a child window of a frame that shows a document. It fills the frame's client area,
// joins its document when created and leaves it when destroyed, and draws through OnDraw.
// Windows build only.
#pragma once

#include "platform/classlib/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;  // leaves the document

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // Called once when the frame first shows the document; the base repaints the view.
    virtual void OnInitialUpdate();
    // Draws the view; pDC may be an off-screen surface.
    virtual void OnDraw(CDC* pDC) = 0;

protected:
    CView();

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;  // joins the document of the creation context
    void OnDestroy() override;
    // Draws through OnDraw into an off-screen bitmap of the area to paint and copies it to the
    // screen in one step, so nothing flickers; erasing the background is left to OnDraw.
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void PostNcDestroy() override;  // views live as long as their window

    CDocument* m_pDocument = nullptr;

    friend class CDocument;
};
